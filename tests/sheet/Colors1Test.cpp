// The Colors window and the colour commands of the Options menu.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "SheetCalcFixture.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/Colors1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

using namespace testing_support;
using namespace platform;

namespace {

// Delivers the pending deferred-delete events, so objects already scheduled for deletion are
// destroyed now. The OK step needs this before it asks Colors1::loaded() for null.
void flushDeletes() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Reads the Window role of swatch k's palette, which is the colour a swatch shows. k counts from 0
// and palette entries count from 1, so swatch k should show Colors[k + 1].
QColor swatchColor(const Colors1* window, int k) {
    return window->Label1[size_t(k)]->palette().color(QPalette::Window);
}

// Unpacks a packed colour: the lowest byte is red, the next is green and the third is blue. For
// example, 0x030201 gives red 1, green 2 and blue 3. The Edit test compares this form with a
// QColor built from the same three numbers.
QColor rgb(long value) { return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)); }

class ColorsTest : public SheetCalcTest {
protected:
    // Opens the window through its menu command, as a user would, then fetches the single loaded
    // instance. It uses EXPECT_NE rather than ASSERT_NE because gtest's ASSERT macros can only be
    // used in functions that return void.
    Colors1* openColors() {
        frame()->menuItem("mnuColors")->trigger();
        Colors1* window = Colors1::loaded();
        EXPECT_NE(window, nullptr);
        return window;
    }
    // Sets the grid's Col and Row, then calls Action(0). Insert writes relative to this cell, as
    // the ActiveRow and ActiveCol checks after each click show.
    void setActiveCell(int col, int row) {
        grid->Col = col;
        grid->Row = row;
        grid->Action(0);
    }
};

}  // namespace

TEST_F(ColorsTest, AssignCrystalColorsNumbersTheNamesIntoTheSheet) {
    // 43 distinct names, then the first and the 43rd again; names that differ
    // only in case or by a trailing blank are different names.
    std::vector<std::vector<QString>> rows;
    // Data rows start at grid row 2, with two-theta in column 1, intensity in column 2 and the
    // name in column 5. The colour column 6 is left empty for the command to fill.
    for (int i = 1; i <= 43; ++i) rows.push_back({QString::number(20 + i), "10", "", "", QString("mineral %1").arg(i)});
    rows.push_back({"70", "10", "", "", "mineral 1"});
    rows.push_back({"71", "10", "", "", "mineral 43"});
    rows.push_back({"72", "10", "", "", "Mineral 1"});
    rows.push_back({"73", "10", "", "", "mineral 1 "});
    fill(rows);
    SetUndoEnabled(true);
    frame()->menuItem("mnuCalcColors")->trigger();

    // The numbers are written back into the peak sheet itself and no new sheet is opened.
    EXPECT_EQ(ActiveSheet(), source);  // written back into the same sheet
    QStringList expected;
    // Colour texts carry a leading blank. Rows 1 to 42 get 2 to 43, and the 43rd distinct name
    // wraps to 2. The repeats of mineral 1 and mineral 43 both reuse 2, and "Mineral 1" and
    // "mineral 1 " count as new names, so they take 3 and 4.
    for (int i = 2; i <= 43; ++i) expected << " " + QString::number(i);
    expected << " 2" << " 2" << " 2" << " 3" << " 4";
    EXPECT_EQ(column(6, 47), expected);
    EXPECT_EQ(column(5, 2), QStringList({"mineral 1", "mineral 2"}));
    EXPECT_TRUE(SheetRecord(source)->Dirty);
    // The command turns Undo off even though it was on before, so it cannot be undone.
    EXPECT_FALSE(frame()->menuItem("mnuUndo")->isEnabled());

    // One row gets 2.
    for (int r = 3; r <= 48; ++r)
        for (int c = 1; c <= 6; ++c) grid->SetText(c, r, QString());
    // With only row 2 left, the single name gets the first number, 2.
    frame()->menuItem("mnuCalcColors")->trigger();
    EXPECT_EQ(grid->GetText(6, 2), " 2");
}

TEST_F(ColorsTest, AssignCrystalColorsRefusesMoreThan250Rows) {
    std::vector<std::vector<QString>> rows;
    // 251 rows is one more than the command accepts.
    for (int i = 0; i < 251; ++i) rows.push_back({QString::number(20 + i * 0.1), "10", "", "", "Quartz", "7"});
    fill(rows);
    DialogScript script;
    // Queues the answer for the refusal's message box, so the box returns at once instead of
    // waiting.
    script.answer(vbOK);
    frame()->menuItem("mnuCalcColors")->trigger();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt,
              "This Option Only Works With Peak Files.  You Need to Extract Peaks From Your Data First.");
    EXPECT_EQ(script.last().title, "Cannot Proceed");
    // A refused command writes nothing: the colour column keeps its 7, the sheet stays clean, and
    // the cursor is reset.
    EXPECT_EQ(grid->GetText(6, 2), "7");
    EXPECT_FALSE(SheetRecord(source)->Dirty);
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(ColorsTest, AutoColorsFollowsTheCheckMark) {
    QAction* item = frame()->menuItem("mnuAutoColors");
    ASSERT_TRUE(item->isChecked());
    ASSERT_TRUE(AutoColors);
    SetUndoEnabled(true);
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(AutoColors);
    EXPECT_FALSE(frame()->menuItem("mnuUndo")->isEnabled());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(AutoColors);
    // The mark decides, not the flag.
    AutoColors = false;
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(AutoColors);
}

TEST_F(ColorsTest, TheWindowShowsThePaletteInSixColumnsOfSeven) {
    Colors[1] = RGBValue(1, 2, 3);
    Colors[42] = RGBValue(250, 128, 7);
    // Entry 43 has no swatch: the window shows entries 1 to 42 only, so this value must not appear
    // below.
    Colors[43] = RGBValue(9, 9, 9);
    Colors1* window = openColors();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Colors");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->Command3D1[0]->text(), "Insert");
    EXPECT_EQ(window->Command3D1[1]->text(), "OK");
    EXPECT_EQ(window->Command3D1[2]->text(), "Edit...");
    for (int k = 0; k < 42; ++k) {
        EXPECT_EQ(swatchColor(window, k), rgb(Colors[size_t(k) + 1])) << k;
        EXPECT_FALSE(window->swatchSelected(k)) << k;
        // Numbered down each column.
        const QPoint at = window->Label1[size_t(k)]->geometry().topLeft();
        // Within a column, each swatch lies below the previous one. Every seventh swatch starts a
        // new column.
        if (k % 7 != 0) {
            EXPECT_GT(at.y(), window->Label1[size_t(k) - 1]->geometry().top()) << k;
        }
        // Swatch k sits level with swatch k - 7 and to its right. With 42 swatches this gives six
        // columns of seven.
        if (k >= 7) {
            EXPECT_EQ(at.y(), window->Label1[size_t(k) - 7]->geometry().top()) << k;
            EXPECT_GT(at.x(), window->Label1[size_t(k) - 7]->geometry().left()) << k;
        }
    }
    // A freshly opened window selects colour 1 on swatch 0, yet shows no highlight on any swatch.
    EXPECT_EQ(window->SelectedColor, 1);
    EXPECT_EQ(window->SelectedSwatch, 0);
}

TEST_F(ColorsTest, InsertWritesTheSelectedNumberAndMovesDown) {
    Colors1* window = openColors();
    ASSERT_NE(window, nullptr);
    // A click on swatch 8 selects colour 9.
    QTest::mouseClick(window->Label1[8], Qt::LeftButton);
    EXPECT_EQ(window->SelectedColor, 9);
    EXPECT_EQ(window->SelectedSwatch, 8);
    EXPECT_TRUE(window->swatchSelected(8));
    // Calling the click handler directly moves the highlight just as a mouse click does.
    window->Label1_Click(3);
    EXPECT_FALSE(window->swatchSelected(8));
    EXPECT_TRUE(window->swatchSelected(3));
    EXPECT_EQ(window->SelectedColor, 4);

    activate(source);
    setActiveCell(2, 3);
    SetUndoEnabled(true);
    // Each Insert writes into ColorCol (6) of the active row, whatever column is active, then
    // moves down one row and over to the colour column. Two clicks from (2, 3) fill rows 3 and 4
    // and leave the cursor at (6, 5).
    window->Command3D1[0]->click();
    window->Command3D1[0]->click();
    EXPECT_EQ(grid->GetText(6, 3), "4");
    EXPECT_EQ(grid->GetText(6, 4), "4");
    EXPECT_EQ(grid->ActiveRow(), 5);
    EXPECT_EQ(grid->ActiveCol(), 6);
    EXPECT_TRUE(SheetRecord(source)->Dirty);
    EXPECT_FALSE(frame()->menuItem("mnuUndo")->isEnabled());

    // The last row: written, and the active cell stays.
    setActiveCell(6, grid->MaxRows());
    window->Command3D1[0]->click();
    EXPECT_EQ(grid->GetText(6, grid->MaxRows()), "4");
    EXPECT_EQ(grid->ActiveRow(), grid->MaxRows());

    // The headings row, or no colour column: nothing.
    SheetRecord(source)->Dirty = false;
    // Row 1 holds the headings, so Insert leaves "Color" in place.
    setActiveCell(6, 1);
    window->Command3D1[0]->click();
    EXPECT_EQ(grid->GetText(6, 1), "Color");
    setActiveCell(2, 6);
    // With no colour column, Insert writes nothing in any of the eight columns and the sheet stays
    // clean.
    ColorCol = 0;
    window->Command3D1[0]->click();
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(grid->GetText(c, 6), "") << c;
    EXPECT_FALSE(SheetRecord(source)->Dirty);

    // OK closes; the next showing starts again at colour 1.
    ColorCol = 6;
    window->Command3D1[1]->click();
    flushDeletes();
    EXPECT_EQ(Colors1::loaded(), nullptr);
    // The reopened window starts again at colour 1, so the earlier selection of 4 is not carried
    // over.
    window = openColors();
    EXPECT_EQ(window->SelectedColor, 1);
    setActiveCell(2, 7);
    window->Command3D1[0]->click();
    EXPECT_EQ(grid->GetText(6, 7), "1");
}

TEST_F(ColorsTest, EditChangesThePaletteThroughTheColourDialog) {
    Colors1* window = openColors();
    ASSERT_NE(window, nullptr);
    // Swatch 41 is palette entry 42.
    window->Label1_Click(41);
    const long before = Colors[42];
    DialogScript script;
    // A cancelled colour dialog leaves the entry and its swatch unchanged and shows no message.
    script.cancelColor();
    window->Command3D1[2]->click();
    EXPECT_EQ(Colors[42], before);
    EXPECT_EQ(swatchColor(window, 41), rgb(before));
    EXPECT_TRUE(script.messages().empty());

    script.chooseColor(RGBValue(12, 200, 99));
    window->Command3D1[2]->click();
    // Both dialog openings are recorded, the cancelled one and the chosen one. The first was
    // seeded with the entry's current colour.
    ASSERT_EQ(script.colorRequests().size(), 2u);
    EXPECT_EQ(script.colorRequests()[0], before);  // opened on the entry's colour
    EXPECT_EQ(Colors[42], RGBValue(12, 200, 99));
    EXPECT_EQ(swatchColor(window, 41), QColor(12, 200, 99));
    EXPECT_EQ(Colors[43], DefaultColors()[43]);  // no swatch, never edited here
}
