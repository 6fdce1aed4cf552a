/*
 * Exercises the Define Columns dialog, which edits the six global column numbers TwoTCol,
 * IntensityCol, DCol, hklCol, NameCol and ColorCol. Each box in Text1 belongs to one of these
 * columns, in that order. OK rounds each box half to even and stores it. Cancel and the close box
 * store nothing and set CancelFlag. A box holding anything other than a number from 0 to 8 blocks
 * every way of closing, with an error message. Default writes 1 to 6 at once. The last test reads
 * a sheet through the new map with ReadGrid to show the map decides where later reads look.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Dialogs.h"
#include "sheet/ColumnDefs.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

class ColumnDefsTest : public ::testing::Test {
protected:
    // Each test gets a fresh frame, and the tests rely on the map reading 1 to 6 after it.
    void SetUp() override { createFrame(); }
    // Uses EXPECT_NE because ASSERT macros only work in functions returning void. A caller that
    // needs the dialog checks it again itself.
    DefCols* openDialog() {
        frame()->menuItem("mnuDefCols")->trigger();
        DefCols* dlg = DefCols::loaded();
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    // A closed dialog can still be found through loaded() until deferred deletion runs, so it
    // counts as open only while it is also visible.
    static bool dialogOpen() { return DefCols::loaded() && DefCols::loaded()->isVisible(); }
    // Box order matches map(): two-theta, intensity, d, hkl, name, colour.
    static void setBoxes(DefCols* dlg, const std::array<const char*, 6>& texts) {
        for (int i = 0; i < 6; ++i) dlg->Text1[i]->setText(QString::fromLatin1(texts[size_t(i)]));
    }
    // Returns the six globals in box order, so a comparison reads like the matching setBoxes call.
    static std::array<int, 6> map() { return {TwoTCol, IntensityCol, DCol, hklCol, NameCol, ColorCol}; }
};

TEST_F(ColumnDefsTest, TheDialogShowsTheMapWithItsLabels) {
    TwoTCol = 2;
    IntensityCol = 1;
    DefCols* dlg = openDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), "Define Columns");
    // The two columns set before opening show their values, and the other boxes show the defaults.
    const char* shown[] = {"2", "1", "3", "4", "5", "6"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dlg->Text1[i]->text(), shown[i]);
    // The label array's indexes differ from the rows.
    const std::pair<int, const char*> labels[] = {{2, "Two-Theta in Col:"}, {1, "Intensity in Col:"},
                                                  {0, "D-Spacing in Col:"}, {3, "hkl in Col:"},
                                                  {4, "Crystal Name in Col:"}, {5, "Color in Col:"}};
    // Row 0's label is Label1[2] and row 2's is Label1[0]. Each label's buddy is the box in its
    // own row.
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(dlg->Label1[labels[row].first]->text(), labels[row].second);
        EXPECT_EQ(dlg->Label1[labels[row].first]->buddy(), dlg->Text1[row]);
    }
    EXPECT_EQ(dlg->Command3D2->text(), "Default");
    EXPECT_EQ(dlg->Command3D3->text(), "OK");
    EXPECT_EQ(dlg->Command3D1->text(), "Cancel");
}

TEST_F(ColumnDefsTest, OkStoresEachBoxRoundedHalfToEven) {
    DefCols* dlg = openDialog();
    // Traced: 7.6 becomes 8, 6.5 becomes 6 (half to even), 2.5 becomes 2, 0 stays 0, " 3 " becomes
    // 3 (surrounding blanks are accepted), and 7.5 becomes 8.
    setBoxes(dlg, {"7.6", "6.5", "2.5", "0", " 3 ", "7.5"});
    CancelFlag = true;  // a flag left over from another dialog does not matter to OK
    dlg->Command3D3_Click();
    EXPECT_FALSE(dialogOpen());
    // OK clears CancelFlag whatever value it held before.
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(map(), (std::array<int, 6>{8, 6, 2, 0, 3, 8}));
}

// No check for duplicates: two-theta and d can share column 3.
TEST_F(ColumnDefsTest, TheSameColumnTwiceIsAccepted) {
    DefCols* dlg = openDialog();
    setBoxes(dlg, {"3", "2", "3", "4", "5", "6"});
    dlg->Command3D3_Click();
    EXPECT_EQ(TwoTCol, 3);
    EXPECT_EQ(DCol, 3);
}

TEST_F(ColumnDefsTest, ABoxOutsideZeroToEightRefusesEveryClose) {
    // "8.4" and "-0.4" are refused although they would round to 8 and 0, so the range is checked
    // on the number as typed. "abc", "" and "3x" are not numbers at all.
    const char* bad[] = {"9", "8.4", "-1", "-0.4", "abc", "", "3x"};
    for (const char* text : bad) {
        // The first and the last box are tried for each bad text.
        for (int box : {0, 5}) {
            SCOPED_TRACE(std::string(text) + " in box " + std::to_string(box));
            DialogScript script;
            DefCols* dlg = openDialog();
            setBoxes(dlg, {"2", "1", "4", "3", "6", "5"});
            dlg->Text1[box]->setText(QString::fromLatin1(text));
            // Each of the three close attempts raises its own message box, so each needs a queued
            // answer.
            script.answer(vbOK);
            dlg->Command3D3_Click();  // OK
            script.answer(vbOK);
            dlg->Command3D1_Click();  // Cancel
            script.answer(vbOK);
            dlg->close();  // the close box
            ASSERT_EQ(script.messages().size(), 3u);
            for (const ShownMessage& m : script.messages()) {
                EXPECT_EQ(m.prompt, "Enter a number between 0 and 8");
                EXPECT_EQ(m.title, "Error");
                EXPECT_EQ(m.style, vbExclamation);
            }
            EXPECT_TRUE(dialogOpen());
            EXPECT_EQ(map(), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
            // Corrected, the dialog closes.
            dlg->Text1[box]->setText("1");
            dlg->Command3D1_Click();
            EXPECT_FALSE(dialogOpen());
            EXPECT_EQ(map(), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
            // Destroys the closed dialog before the next round opens one.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(ColumnDefsTest, CancelAndTheCloseBoxStoreNothing) {
    DefCols* dlg = openDialog();
    setBoxes(dlg, {"2", "1", "4", "3", "6", "5"});
    dlg->Command3D1_Click();
    EXPECT_FALSE(dialogOpen());
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(map(), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));

    // CancelFlag is reset so that the close-box check below shows the close box sets the flag on
    // its own.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CancelFlag = false;
    dlg = openDialog();
    setBoxes(dlg, {"2", "1", "4", "3", "6", "5"});
    dlg->close();  // the close box counts as Cancel
    EXPECT_FALSE(dialogOpen());
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(map(), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

// Default writes 1 to 6 into both the globals and the boxes straight away. The dialog stays open,
// and a later Cancel does not take the defaults back.
TEST_F(ColumnDefsTest, DefaultStaysInForceAfterCancel) {
    TwoTCol = 3;
    DCol = 1;
    hklCol = 0;
    DefCols* dlg = openDialog();
    dlg->Command3D2_Click();
    EXPECT_EQ(map(), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(dialogOpen());
    const char* shown[] = {"1", "2", "3", "4", "5", "6"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dlg->Text1[i]->text(), shown[i]);
    dlg->Command3D1_Click();
    EXPECT_EQ(map(), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ColumnDefsTest, TheNewMapAppliesFromTheNextRead) {
    Main1* sheet = ActiveSheet();
    sheet->Grid1->SetText(1, 2, "3.3439");
    sheet->Grid1->SetText(2, 2, "100");
    sheet->Grid1->SetText(3, 2, "26.636");
    sheet->Grid1->SetText(4, 2, "1 0 1");
    DefCols* dlg = openDialog();
    // A box value of 0 means "no column", so the hkl read below gives an empty text.
    setBoxes(dlg, {"3", "2", "1", "0", "5", "6"});  // two-theta and d swapped, hkl in no column
    dlg->Command3D3_Click();
    // Changing the map moves no cells: the old heading stays where it was.
    EXPECT_EQ(sheet->Grid1->GetText(1, 1), "Two-Theta");  // no data moves
    ASSERT_TRUE(ReadGrid());
    EXPECT_FLOAT_EQ(PeakTwoTheta[1], 26.636f);
    EXPECT_FLOAT_EQ(PeakD[1], 3.3439f);
    EXPECT_EQ(PeakHkl[1], "");
}

}  // namespace
