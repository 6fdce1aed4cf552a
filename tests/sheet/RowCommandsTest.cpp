/*
 * Tests the row commands, reached from the Edit menu, the toolbar, DeleteAllRows and DoCommand, on
 * the shared editing fixture. Each test checks where a text in the last row ends up, along with
 * the row count, the undo state and the dirty flag. block() joins cells with "," and rows with
 * "|".
 */
#include <QApplication>

#include "EditingFixture.h"
#include "sheet/RowCommands.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

namespace {

class RowCommandsTest : public EditingTest {};

// Inserting at the headings row pushes them down to row 2 and grows the grid to 5001 rows, so
// "last" moves to row 5001; undo becomes disabled.
TEST_F(RowCommandsTest, InsertRowAtTheHeadingsKeepsTheLastRow) {
    put(1, 2, {"20.5\t100"});
    grid->SetText(3, 5000, "last");
    SetUndoEnabled(true);
    activate(2, 1);
    frame()->menuItem("mnuInsert")->trigger();
    EXPECT_EQ(grid->MaxRows(), 5001);
    EXPECT_EQ(block(1, 1, 2, 3), ",|Two-Theta,Intensity|20.5,100");
    EXPECT_EQ(grid->GetText(3, 5001), "last");
    EXPECT_FALSE(undoEnabled());
    EXPECT_TRUE(dirty());
    EXPECT_TRUE(grid->ReDraw());
    EXPECT_FALSE(grid->BlockMode);
}

TEST_F(RowCommandsTest, DeleteRowFromMenuAndToolbar) {
    put(1, 2, {"20.5\t100", "30.1\t55"});
    grid->SetText(3, 5000, "last");
    activate(1, 1);
    frame()->menuItem("mnuDelete", 0)->trigger();
    EXPECT_EQ(grid->MaxRows(), 4999);
    EXPECT_EQ(block(1, 1, 2, 2), "20.5,100|30.1,55");
    EXPECT_EQ(grid->GetText(3, 4999), "last");
    EXPECT_TRUE(dirty());

    SheetRecord(sheet)->Dirty = false;
    SetUndoEnabled(true);
    activate(1, 1);
    frame()->Toolbar1_ButtonClick("Delete Row");
    EXPECT_EQ(grid->MaxRows(), 4998);
    EXPECT_EQ(block(1, 1, 2, 1), "30.1,55");
    EXPECT_EQ(grid->GetText(3, 4998), "last");
    EXPECT_FALSE(undoEnabled());
    EXPECT_TRUE(dirty());

    frame()->Toolbar1_ButtonClick("Insert Row");
    EXPECT_EQ(grid->MaxRows(), 4999);
    EXPECT_EQ(block(1, 1, 2, 2), ",|30.1,55");
}

// The block's columns do not matter: rows 5 to 9 go, the rows below move up, and five empty rows
// are appended, so the count stays 5000. Grid row 8 is now empty because row 13 was never filled.
// Each appended row reads as 100 empty cells, which is 99 commas.
TEST_F(RowCommandsTest, DeleteAllRowsDeletesTheBlocksRowsAndKeepsTheRowCount) {
    for (int r = 2; r <= 12; ++r) grid->SetText(1, r, QString::number(r));
    grid->SetText(2, 5000, "last");
    SetUndoEnabled(true);
    grid->selectBlock(3, 5, 4, 9);  // any columns: whole rows go
    frame()->menuItem("mnuDelete", 1)->trigger();
    EXPECT_EQ(grid->MaxRows(), 5000);
    EXPECT_EQ(block(1, 4, 1, 8), "4|10|11|12|");
    EXPECT_EQ(grid->GetText(2, 4995), "last");
    for (int r = 4996; r <= 5000; ++r) EXPECT_EQ(block(1, r, 100, r), QString(99, ','));
    EXPECT_FALSE(undoEnabled());
    EXPECT_TRUE(dirty());
    EXPECT_FALSE(grid->BlockMode);
    EXPECT_TRUE(grid->ReDraw());

    // Without a selection the active row goes.
    activate(1, 2);
    DeleteAllRows();
    EXPECT_EQ(block(1, 2, 1, 3), "3|4");
    EXPECT_EQ(grid->MaxRows(), 5000);
}

// Command numbers 7 and -1 change no cell, row count or dirty flag.
TEST_F(RowCommandsTest, DoCommandIgnoresOtherNumbersAndSheetlessFrames) {
    put(1, 2, {"1", "2"});
    activate(1, 2);
    DoCommand(7);
    DoCommand(-1);
    EXPECT_EQ(block(1, 2, 1, 3), "1|2");
    EXPECT_EQ(grid->MaxRows(), 5000);
    EXPECT_FALSE(dirty());

    // No sheet open: the row commands and the toolbar do nothing.
    sheet->closeWithoutPrompt();
    // Deferred deletes are flushed so that ActiveSheet returns null before the commands run with
    // no sheet open.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ActiveSheet(), nullptr);
    DoCommand(3);
    DoCommand(4);
    DeleteAllRows();
    frame()->Toolbar1_ButtonClick("Insert Row");
}

}  // namespace
