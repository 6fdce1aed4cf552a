/*
 * Checks how the precisions dPrec, TTPrec and INTPrec format the d-spacing, two-theta and
 * intensity columns of the peak table, and how the Numeric Format dialog sets those precisions.
 * The table tests put texts in the grid and call ReadGrid to fill PeakCount, the Peak arrays and
 * SheetText. They then set the precisions, call FormatPeakTable and read SheetText back. The
 * dialog tests open the dialog from the menu. Command3D1 formats the active sheet, Command3D3 only
 * stores the values, and Command3D2 closes the dialog.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/NumberFormat.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

class NumberFormatTest : public ::testing::Test {
protected:
    // Keeps the first sheet and its grid; unlike EditingTest, it does not call EnableMenus.
    void SetUp() override {
        createFrame();
        sheet = ActiveSheet();
        ASSERT_NE(sheet, nullptr);
        grid = sheet->Grid1;
    }
    // Opens the dialog as the menu does.
    Precision* openDialog() {
        frame()->menuItem("mnuFormat")->trigger();
        Precision* dlg = Precision::loaded();
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    // True only while a Precision dialog is loaded and visible.
    static bool dialogOpen() { return Precision::loaded() && Precision::loaded()->isVisible(); }
    Main1* sheet = nullptr;
    platform::Grid* grid = nullptr;
};

// The column a case targets, mapped to DCol, TwoTCol or IntensityCol in the test.
enum Field { D, TwoTheta, Intensity };

// One cell of one field formatted with one precision.  The table's number is
// what the grid read makes of the text.
struct CellCase {
    Field field;
    // Values 0 to 6 format the cell; any other value leaves the trimmed text.
    int precision;
    const char* text;
    const char* expected;
};

TEST_F(NumberFormatTest, EachPrecisionFormatsTheTextOrTheNumber) {
    // Precision 0 rounds the cell's own text and leaves a result of 0 blank: 0.4 gives empty and
    // 99.5 gives 100. Precisions 1 to 6 format the single-precision table number, so a text that
    // does not read as a number becomes 0 ("n/a" gives 0.000), while a leading number is kept
    // ("12.5 deg" gives 12.50000).
    const CellCase cases[] = {
        // 0 ("##") formats the cell's own text as a whole number.
        {D, 0, "12.3", "12"},
        {D, 0, "0.4", ""},
        {D, 0, "abc", "abc"},
        {D, 0, "", ""},
        {D, 0, "  7.77 ", "8"},
        {Intensity, 0, "99.5", "100"},
        {Intensity, 0, "12.5 counts", "12.5 counts"},  // not a number as a whole: unchanged
        {TwoTheta, 0, "-3.7", "-4"},
        // 1..6 format the table's number (single precision, halves away from zero).
        {Intensity, 1, "12.34", "12.3"},
        {Intensity, 1, "-0.26", "-0.3"},
        {D, 2, "0.123", "0.12"},
        {D, 3, "", "0.000"},
        {D, 3, "n/a", "0.000"},
        {D, 4, "1.540562", "1.5406"},
        {TwoTheta, 5, "26.6", "26.60000"},
        {TwoTheta, 5, "12.5 deg", "12.50000"},
        {D, 6, "3.3439", "3.343900"},
        {D, 6, "0.1", "0.100000"},
        {TwoTheta, 3, "1e3", "1000.000"},
        // Any other precision leaves the text, without its outer blanks.
        {D, 7, "  12.3456 ", "12.3456"},
        {Intensity, -1, " 5 ", "5"},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with precision " + std::to_string(c.precision));
        const int col = c.field == D ? DCol : c.field == TwoTheta ? TwoTCol : IntensityCol;
        grid->SetText(col, 2, QString::fromLatin1(c.text));
        grid->SetText(8, 2, "x");  // keeps the row in the table whatever the case's text
        // Column 1 is two-theta: it carries the case text for TwoTheta cases and 20 otherwise.
        grid->SetText(1, 2, c.field == TwoTheta ? QString::fromLatin1(c.text) : QStringLiteral("20"));
        ASSERT_TRUE(ReadGrid());
        ASSERT_EQ(PeakCount, 1);
        // 9 lies outside 0 to 6, so the other two columns are left as their trimmed texts.
        dPrec = c.field == D ? c.precision : 9;
        TTPrec = c.field == TwoTheta ? c.precision : 9;
        INTPrec = c.field == Intensity ? c.precision : 9;
        FormatPeakTable();
        // SheetText is indexed by table row, so grid row 2 is table row 1.
        EXPECT_EQ(SheetText(col, 1), QString::fromLatin1(c.expected));
        // Clears the cell so the next case starts without it.
        grid->SetText(col, 2, QString());
    }
}

TEST_F(NumberFormatTest, OnlyTheThreeNumberColumnsOfTheTableRowsChange) {
    // Headings with outer blanks come out trimmed, as the ColHeaders checks show.
    grid->SetText(1, 1, "  Two-Theta ");
    grid->SetText(7, 1, " Extra");
    const char* rows[][6] = {{"26.6", "100", "3.3439", "1 0 1", " Quartz ", " 5"},
                             {"20.86", "19.8", "4.2556", "1 0 0", "Quartz", "5"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c) grid->SetText(c + 1, r + 2, QString::fromLatin1(rows[r][c]));
    ASSERT_TRUE(ReadGrid());
    ASSERT_EQ(PeakCount, 2);
    SheetText(3, 4) = " beyond the table ";  // a row after PeakCount
    dPrec = 2;
    TTPrec = 1;
    INTPrec = 0;
    // With dPrec 2, TTPrec 1 and INTPrec 0: 20.86 gives 20.9, 19.8 gives 20 and 3.3439 gives 3.34,
    // while 26.6 and 100 already have those texts.
    FormatPeakTable();
    EXPECT_EQ(ColHeaders[1], "Two-Theta");
    EXPECT_EQ(ColHeaders[7], "Extra");
    EXPECT_EQ(SheetText(1, 1), "26.6");
    EXPECT_EQ(SheetText(2, 1), "100");
    EXPECT_EQ(SheetText(3, 1), "3.34");
    EXPECT_EQ(SheetText(1, 2), "20.9");
    EXPECT_EQ(SheetText(2, 2), "20");
    EXPECT_EQ(SheetText(3, 2), "4.26");
    EXPECT_EQ(SheetText(5, 1), " Quartz ");  // name and colour keep their texts
    EXPECT_EQ(SheetText(6, 1), " 5");
    EXPECT_EQ(SheetText(3, 4), " beyond the table ");
    EXPECT_FLOAT_EQ(PeakD[1], 3.3439f);  // the numbers are not rounded
}

TEST_F(NumberFormatTest, RowsOfEqualValuesGetEqualTexts) {
    // A column of one value (the d-spacings of a scan) and runs of equal
    // intensities: every row gets its own value's text.
    const char* rows[][3] = {{"20", "104", ""}, {"20.02", "104", ""}, {"20.04", "104.04", ""}, {"20.06", "7", ""}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) grid->SetText(c + 1, r + 2, QString::fromLatin1(rows[r][c]));
    ASSERT_TRUE(ReadGrid());
    ASSERT_EQ(PeakCount, 4);
    dPrec = 3;
    TTPrec = 1;
    INTPrec = 1;
    // The empty d column gives 0.000 in every row, and 20.06 with one decimal comes out as 20.1.
    FormatPeakTable();
    const char* want[][3] = {{"20.0", "104.0", "0.000"}, {"20.0", "104.0", "0.000"}, {"20.0", "104.0", "0.000"},
                             {"20.1", "7.0", "0.000"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(SheetText(c + 1, r + 1), want[r][c]) << "row " << r + 1;
}

// Rows formatted at once give each cell the text of its number, as a cell
// formatted on its own does: runs of equal values, values out of the
// seven-digit range, signs, texts that read as 0, cells changed before.
TEST_F(NumberFormatTest, EveryCellGetsTheTextOfItsOwnNumber) {
    // Includes values past seven significant digits (1e8, 9999999.5), tiny ones (1e-7, 0.000001),
    // a small negative and a text that reads as 0.
    const char* rows[][3] = {{"20", "104", "abc"},  {"20", "104", "-0.0001"}, {"1e8", "104.04", "1e-7"},
                             {"-3.5", "7", "9999999.5"}, {"0.000001", "7", ""}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) grid->SetText(c + 1, r + 2, QString::fromLatin1(rows[r][c]));
    ASSERT_TRUE(ReadGrid());
    ASSERT_EQ(PeakCount, 5);
    // Table row 2 is changed before formatting; the result must come from PeakD[2], which is 2.5,
    // not from the typed text.
    SheetText(DCol, 2) = "typed";
    PeakD[2] = 2.5f;
    dPrec = 6;
    TTPrec = 1;
    INTPrec = 3;
    FormatPeakTable();
    for (int r = 1; r <= 5; ++r) {
        // Each cell must equal vb::FormatSingle of its own table number: six decimals for d, one
        // for two-theta and three for intensity.
        EXPECT_EQ(SheetText(DCol, r), vb::FormatSingle(PeakD[size_t(r)], "#0.000000")) << r;
        EXPECT_EQ(SheetText(TwoTCol, r), vb::FormatSingle(PeakTwoTheta[size_t(r)], "#0.0")) << r;
        EXPECT_EQ(SheetText(IntensityCol, r), vb::FormatSingle(PeakIntensity[size_t(r)], "#0.000")) << r;
    }
    EXPECT_EQ(SheetText(DCol, 2), "2.500000");
    // 1e8 is written out in full with one decimal.
    EXPECT_EQ(SheetText(TwoTCol, 3), "100000000.0");
}

TEST_F(NumberFormatTest, AnEmptyTableOnlyTrimsTheHeadings) {
    grid->SetText(3, 1, " D-Spacing  ");
    ASSERT_TRUE(ReadGrid());
    ASSERT_EQ(PeakCount, 0);
    // With PeakCount 0, a text in table row 1 is left as it is; only the heading is trimmed.
    SheetText(3, 1) = " 4.5 ";
    FormatPeakTable();
    EXPECT_EQ(ColHeaders[3], "D-Spacing");
    EXPECT_EQ(SheetText(3, 1), " 4.5 ");
}

TEST_F(NumberFormatTest, FormatAppliesTheDecimalsToTheActiveSheet) {
    grid->SetText(1, 2, "26.6");
    grid->SetText(2, 2, "99.5");
    grid->SetText(3, 2, "3.3439");
    grid->SetText(1, 3, "20.856");
    grid->SetText(2, 3, "19.8");
    SetUndoEnabled(true);
    Precision* dlg = openDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), "Numeric Format");
    // The boxes open with the current precisions: Text1 for d (5), Text2 for two-theta (3) and
    // Text3 for intensity (3).
    EXPECT_EQ(dlg->Text1->text(), "5");
    EXPECT_EQ(dlg->Text2->text(), "3");
    EXPECT_EQ(dlg->Text3->text(), "3");
    dlg->Text1->setText("2");
    dlg->Text2->setText("2.6");  // rounded to 3
    dlg->Text3->setText("0");
    // Command3D1 takes the values, closes the dialog and formats the active sheet.
    dlg->Command3D1_Click();
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(dPrec, 2);
    EXPECT_EQ(TTPrec, 3);
    EXPECT_EQ(INTPrec, 0);
    // Grid column 1 is two-theta with 3 decimals (26.6 gives 26.600), column 2 is intensity as a
    // whole number (99.5 gives 100, 19.8 gives 20), and column 3 is d with 2 decimals.
    EXPECT_EQ(grid->GetText(1, 2), "26.600");
    EXPECT_EQ(grid->GetText(2, 2), "100");
    EXPECT_EQ(grid->GetText(3, 2), "3.34");
    EXPECT_EQ(grid->GetText(1, 3), "20.856");
    EXPECT_EQ(grid->GetText(2, 3), "20");
    EXPECT_EQ(grid->GetText(3, 3), "0.00");  // an empty d-spacing in a table row
    EXPECT_TRUE(SheetRecord(sheet)->Dirty);
    EXPECT_FALSE(frame()->menuItem("mnuUndo")->isEnabled());
}

TEST_F(NumberFormatTest, RefusedValuesChangeNothingAndKeepTheDialogOpen) {
    // Each case puts one bad value in one box (out of range 7, -1 or 99999, the fraction 6.6,
    // text, or empty) while the other two boxes stay valid.
    struct Case {
        int box;
        const char* text;
    } cases[] = {{1, "7"}, {2, "-1"}, {3, "6.6"}, {1, "abc"}, {2, ""}, {3, "99999"}};
    grid->SetText(3, 2, "3.3439");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DialogScript script;
        script.answer(vbOK);
        Precision* dlg = openDialog();
        ASSERT_NE(dlg, nullptr);
        dlg->Text1->setText("1");
        dlg->Text2->setText("1");
        dlg->Text3->setText("1");
        QLineEdit* boxes[] = {dlg->Text1, dlg->Text2, dlg->Text3};
        boxes[c.box - 1]->setText(QString::fromLatin1(c.text));
        dlg->Command3D1_Click();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "Enter a number between 0 and 6");
        EXPECT_EQ(script.last().title, "Incorrect Format");
        EXPECT_EQ(script.last().style, vbInformation);
        // MsgResult keeps the answer given to the box.
        EXPECT_EQ(MsgResult, vbOK);
        EXPECT_TRUE(dialogOpen());
        // The precisions keep their starting values 5, 3 and 3, and the sheet text is unchanged.
        EXPECT_EQ(dPrec, 5);
        EXPECT_EQ(TTPrec, 3);
        EXPECT_EQ(INTPrec, 3);
        EXPECT_EQ(grid->GetText(3, 2), "3.3439");
        script.answer(vbOK);
        dlg->Command3D3_Click();  // Save checks the same way
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(dPrec, 5);
        // Command3D2 closes the dialog, so the next case opens a new one.
        dlg->Command3D2_Click();
        EXPECT_FALSE(dialogOpen());
    }
}

TEST_F(NumberFormatTest, SaveTakesTheValuesWithoutTouchingTheSheetAndCancelTakesNothing) {
    grid->SetText(3, 2, "3.3439");
    Precision* dlg = openDialog();
    dlg->Text1->setText("2.5");  // half to even: 2
    dlg->Text2->setText("6");
    dlg->Text3->setText("0");
    // Command3D3 stores the precisions and closes without formatting the sheet or marking it
    // changed.
    dlg->Command3D3_Click();
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(dPrec, 2);
    EXPECT_EQ(TTPrec, 6);
    EXPECT_EQ(INTPrec, 0);
    EXPECT_EQ(grid->GetText(3, 2), "3.3439");
    EXPECT_FALSE(SheetRecord(sheet)->Dirty);

    // Lets the closed dialog be deleted, so the next open loads a fresh one showing the stored 2.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dlg = openDialog();
    EXPECT_EQ(dlg->Text1->text(), "2");
    dlg->Text1->setText("4");
    dlg->close();  // the close box: nothing taken
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(dPrec, 2);
}

TEST_F(NumberFormatTest, FormatOnASheetOverTheRowLimitFormatsNothing) {
    // Redraw is off while 300 rows are filled, then back on.
    grid->setReDraw(false);
    // Rows 2 to 301 give 300 data rows, which bring the Cannot Proceed box.
    for (int r = 2; r <= 301; ++r) grid->SetText(3, r, "1.23456");
    grid->setReDraw(true);
    DialogScript script;
    script.answer(vbOK);
    Precision* dlg = openDialog();
    dlg->Text1->setText("1");
    dlg->Command3D1_Click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "Cannot Proceed");
    EXPECT_TRUE(dialogOpen());
    // CancelFlag is false again, and neither the grid nor Dirty has changed.
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(dPrec, 1);  // taken before the read
    EXPECT_EQ(grid->GetText(3, 2), "1.23456");
    EXPECT_FALSE(SheetRecord(sheet)->Dirty);
}

}  // namespace
