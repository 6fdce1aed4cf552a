/*
 * Exercises the Search and Replace dialog and the Search menu's Find Next against the grid of the
 * fixture's first sheet. Each test opens the dialog through an entry of the mnuSearch1 menu group,
 * types into its two boxes and clicks its buttons by index. It then reads the active cell, the
 * grid texts and the shared search state in FindText and StopSearch. Message boxes are answered
 * ahead of time through DialogScript, which also records each box's prompt, title and style for
 * the checks.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "EditingFixture.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/FindReplace.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

class FindReplaceTest : public EditingTest {
protected:
    // Triggers the given entry of mnuSearch1 and returns the dialog that is then loaded; if none
    // is loaded it records a failure and returns null.
    ReplaceText* openDialog(int item = 0) {
        frame()->menuItem("mnuSearch1", item)->trigger();
        ReplaceText* d = ReplaceText::loaded();
        EXPECT_NE(d, nullptr);
        return d;
    }
    // Clicks one of the Command3D1 buttons by index; the tests use 0 for Find, 1 for Replace, 2
    // for Replace All and 3 for Cancel, matching the captions checked in the first test.
    void press(ReplaceText* d, int button) { d->Command3D1[button]->click(); }
};

TEST_F(FindReplaceTest, TheDialogAsTheUserSeesIt) {
    // Cleared first so the later check proves that opening a Search entry itself sets Dirty.
    SheetRecord(sheet)->Dirty = false;
    // Entry 2 opens the dialog as a visible, modeless window.
    ReplaceText* d = openDialog(2);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->windowTitle(), "Search And Replace");
    EXPECT_EQ(d->Label1->text(), "Find What:");
    EXPECT_EQ(d->Label2->text(), "Replace With:");
    const char* captions[] = {"Find", "Replace", "Replace All", "Cancel"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d->Command3D1[i]->text(), captions[i]);
    EXPECT_TRUE(dirty()) << "every Search item marks the sheet changed";

    // The close box counts as Cancel: the find text is kept for Find Next,
    // and the next showing starts with empty boxes.
    d->Text1->setText("Ka");
    // close() stands for the window's close box; afterwards the dialog must be unloaded, FindText
    // must hold what was typed, and StopSearch must be set.
    d->close();
    EXPECT_EQ(ReplaceText::loaded(), nullptr);
    EXPECT_EQ(FindText, "Ka");
    EXPECT_TRUE(StopSearch);
    // Reopening with entry 0 gives a fresh dialog whose find box starts empty.
    d = openDialog(0);
    EXPECT_EQ(d->Text1->text(), "");
}

TEST_F(FindReplaceTest, FindWalksRowByRowAndIsCaseSensitive) {
    grid->SetText(3, 10, "CuKa1");
    grid->SetText(2, 4, "CoKa");
    grid->SetText(1, 5000, "last Ka");
    ReplaceText* d = openDialog();
    d->Text1->setText("Ka");
    activate(2, 4);  // the start cell is tested last
    press(d, 0);
    // Row 10 comes before row 5000 because the walk goes down from the start row.
    EXPECT_EQ(grid->ActiveRow(), 10);
    EXPECT_EQ(grid->ActiveCol(), 3);
    press(d, 0);
    EXPECT_EQ(grid->ActiveRow(), 5000) << "the last row is searched before row 1";
    press(d, 0);
    // After wrapping from the last row back to row 1, the walk returns to the start cell (2, 4) as
    // the third match.
    EXPECT_EQ(grid->ActiveRow(), 4);
    EXPECT_EQ(grid->ActiveCol(), 2);

    // A text only in the active cell is found again after the whole walk.
    grid->SetText(3, 10, "");
    grid->SetText(1, 5000, "");
    // With the other matches cleared, Find still lands on (2, 4): the start cell alone matches and
    // is reached at the end of the full walk.
    press(d, 0);
    EXPECT_EQ(grid->ActiveRow(), 4);
    EXPECT_EQ(grid->ActiveCol(), 2);

    // The script answers the coming Not Found box with OK; lowercase "ka" matches none of the
    // cells, which all hold "Ka".
    DialogScript script;
    script.answer(vbOK);
    d->Text1->setText("ka");
    press(d, 0);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt, "Search Text Not Found");
    EXPECT_EQ(script.last().title, "Not Found");
    EXPECT_EQ(script.last().style, vbCritical);
    // The mouse pointer must be back to the default after a failed search.
    EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(FindReplaceTest, FindNextFromTheMenuStartsAtTheAddressedCellClampedIntoTheGrid) {
    grid->SetText(5, 7, "quartz");
    FindText = "quartz";
    grid->Row = 99999;  // beyond the grid: the walk starts in the last row
    // A negative column is brought into the grid as well, so the walk still finds (5, 7).
    grid->Col = -4;
    // Entry 1 is Find Next, which searches for FindText directly, without the dialog.
    runMenuHandler("mnuSearch1", 1);
    EXPECT_EQ(grid->ActiveRow(), 7);
    EXPECT_EQ(grid->ActiveCol(), 5);

    // After the dialog's Cancel (a stop request) Find Next from the menu
    // still walks past the event points every 100 rows.
    ReplaceText* d = openDialog();
    d->Text1->setText("far");
    // Cancel leaves StopSearch set, as checked next.
    press(d, 3);
    EXPECT_TRUE(StopSearch);
    grid->SetText(2, 450, "far away");
    grid->Row = 1;
    grid->Col = 1;
    // Row 450 lies past several of the 100-row points where the walk lets events run; the leftover
    // StopSearch must not halt Find Next there, and it must be cleared afterwards.
    runMenuHandler("mnuSearch1", 1);
    EXPECT_EQ(grid->ActiveRow(), 450);
    EXPECT_EQ(grid->ActiveCol(), 2);
    EXPECT_FALSE(StopSearch);

    // An empty find text stops at the next cell holding any text.
    FindText.clear();
    grid->Row = 1;
    grid->Col = 1;
    runMenuHandler("mnuSearch1", 1);
    EXPECT_EQ(grid->ActiveRow(), 1);
    EXPECT_EQ(grid->ActiveCol(), 2);
}

TEST_F(FindReplaceTest, ReplaceAndUndo) {
    grid->SetText(3, 6, "CuKa1");
    activate(3, 6);
    ReplaceText* d = openDialog(2);
    // The find text matches nothing in the cell; the check below shows that Replace writes Text2
    // over the whole active cell anyway.
    d->Text1->setText("nothing to do with it");
    d->Text2->setText("CoKa");
    // Dirty and the Undo entry are cleared first, so the checks prove that Replace sets both.
    SheetRecord(sheet)->Dirty = false;
    SetUndoEnabled(false);
    press(d, 1);
    EXPECT_EQ(grid->GetText(3, 6), "CoKa") << "the whole cell, whatever the find text";
    EXPECT_TRUE(undoEnabled());
    EXPECT_TRUE(dirty());
    // Triggering Undo restores the cell's former text.
    frame()->menuItem("mnuUndo")->trigger();
    EXPECT_EQ(grid->GetText(3, 6), "CuKa1");
}

TEST_F(FindReplaceTest, ReplaceAllReplacesWholeCellsAndCounts) {
    grid->SetText(3, 6, "CuKa1");
    grid->SetText(7, 4000, "MoKa");
    // (2, 2) already holds the replacement and does not contain "Ka", so it is not counted.
    grid->SetText(2, 2, "Kb");
    ReplaceText* d = openDialog(2);
    d->Text1->setText("Ka");
    d->Text2->setText("Kb");
    activate(1, 1);
    // Undo starts enabled so the later check shows that Replace All turns it off.
    SetUndoEnabled(true);
    {
        DialogScript script;
        // Cancel on the warning leaves every cell unchanged.
        script.answer(vbCancel);
        press(d, 2);
        EXPECT_EQ(script.last().prompt, "This Action Cannnot Be Undone");
        EXPECT_EQ(script.last().title, "Replace All");
        EXPECT_EQ(script.last().style, vbOKCancel);
    }
    EXPECT_EQ(grid->GetText(3, 6), "CuKa1");
    SheetRecord(sheet)->Dirty = false;
    {
        DialogScript script;
        // Two answers: one for the warning and one for the count box that follows.
        script.answer(vbOK);
        script.answer(vbOK);
        press(d, 2);
        // "2 replacements": (3, 6) and (7, 4000) held "Ka", and each whole cell becomes "Kb".
        EXPECT_EQ(script.last().prompt, "2 replacements");
        EXPECT_EQ(script.last().title, "Search/Replace Completed");
        EXPECT_EQ(script.last().style, vbInformation);
    }
    EXPECT_EQ(grid->GetText(3, 6), "Kb");
    EXPECT_EQ(grid->GetText(7, 4000), "Kb");
    EXPECT_FALSE(undoEnabled());
    EXPECT_TRUE(dirty());
    EXPECT_TRUE(grid->ReDraw());
    {
        DialogScript script;
        script.answer(vbOK);
        script.answer(vbOK);
        // A second run finds no "Ka" left and reports 0.
        press(d, 2);
        EXPECT_EQ(script.last().prompt, "0 replacements");
    }
}

TEST_F(FindReplaceTest, CancelStopsALongReplaceAll) {
    // Rows 2 to 5000 of column 1 hold "x", enough for the walk to pass its event points.
    for (int r = 2; r <= 5000; ++r) grid->SetText(1, r, "x");
    ReplaceText* d = openDialog(2);
    d->Text1->setText("x");
    d->Text2->setText("y");
    activate(1, 1);
    // The user presses Cancel while the walk lets events run.
    QTimer::singleShot(0, d->Command3D1[3], &QPushButton::click);
    DialogScript script;
    // One answer, for the warning alone.
    script.answer(vbOK);
    press(d, 2);
    EXPECT_EQ(script.messages().size(), 1u) << "a stopped walk shows no count";
    // Rows before 100 were replaced before the stop took effect.
    EXPECT_EQ(grid->GetText(1, 99), "y");
    EXPECT_EQ(grid->GetText(1, 100), "x") << "the walk stops when it reaches row 100";
    EXPECT_EQ(grid->GetText(1, 5000), "x");
    // Once the walk ends, StopSearch must be reset, the dialog hidden, redraw back on and the
    // pointer at its default.
    EXPECT_FALSE(StopSearch);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(grid->ReDraw());
    EXPECT_EQ(MousePointer(), vbDefault);
    EXPECT_TRUE(dirty()) << "the replacements made stay";
}

}  // namespace
