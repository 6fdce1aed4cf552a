#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include "EditingFixture.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/Clipboard.h"
#include "sheet/SheetValues.h"
#include "sheet/Undo.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

class ClipboardTest : public EditingTest {
protected:
    void edit(int operation) { frame()->menuItem("mnuEdit1", operation)->trigger(); }
    void undo() { runMenuHandler("mnuUndo"); }
};

TEST_F(ClipboardTest, CopiedBlockTravelsAsTabbedLinesAndSizesAPasteWithoutSelection) {
    put(2, 3, {"a\tb\tc", "d\t\tf", "g\th\ti", "\t\t"});
    grid->selectBlock(2, 3, 4, 6);
    edit(0);
    EXPECT_EQ(ClipboardText(), "a\tb\tc\r\nd\t\tf\r\ng\th\ti\r\n\t\t");
    EXPECT_EQ(CopyCol, 2);
    EXPECT_EQ(CopyCol2, 4);
    EXPECT_EQ(CopyRow, 3);
    EXPECT_EQ(CopyRow2, 6);
    EXPECT_FALSE(undoEnabled()) << "Copy leaves Undo as it was";
    EXPECT_TRUE(dirty());

    // A paste without a selection covers the copy block's size from the
    // active cell, the empty cells and the empty last row included.
    put(2, 10, {"x\tx\tx\tx", "x\tx\tx\tx", "x\tx\tx\tx", "x\tx\tx\tx", "x\tx\tx\tx"});
    activate(2, 10);
    edit(2);
    EXPECT_EQ(block(2, 10, 5, 14), "a,b,c,x|d,,f,x|g,h,i,x|,,,x|x,x,x,x");
    EXPECT_TRUE(undoEnabled());
    EXPECT_FALSE(grid->BlockMode);
    EXPECT_TRUE(grid->ReDraw());

    // Undo without a selection gives every cell its own text back.
    activate(7, 20);
    undo();
    EXPECT_EQ(block(2, 10, 5, 14), "x,x,x,x|x,x,x,x|x,x,x,x|x,x,x,x|x,x,x,x");
    EXPECT_FALSE(undoEnabled());

    // Paste into a selected block whatever the copy block's size.
    grid->selectBlock(6, 30, 7, 31);
    edit(2);
    EXPECT_EQ(block(6, 30, 8, 32), "a,b,|d,,|,,");
}

TEST_F(ClipboardTest, TextFromASpreadsheetProgramPastesInItsOwnShape) {
    // Another program's rows: CR LF line ends, one after the last row too.
    ClipboardSetText("26.64\t100\tQuartz\r\n29.41\t55\tCalcite\r\n");
    ASSERT_EQ(CopyCol, 0);  // no copy in this run yet
    put(1, 5, {"o\to\to\to", "o\to\to\to", "o\to\to\to"});
    activate(1, 5);
    edit(2);
    EXPECT_EQ(block(1, 5, 4, 7), "26.64,100,Quartz,o|29.41,55,Calcite,o|o,o,o,o");
    // Undo brings back every cell the paste wrote.
    undo();
    EXPECT_EQ(block(1, 5, 4, 7), "o,o,o,o|o,o,o,o|o,o,o,o");

    // Into a selected block of the same size; single line ends (LF) too.
    ClipboardSetText("1\t2\n3\t4\n");
    grid->selectBlock(2, 20, 3, 21);
    edit(2);
    EXPECT_EQ(block(2, 20, 3, 22), "1,2|3,4|,");

    // Back out: a copy of the block is what another program receives.
    edit(0);
    EXPECT_EQ(ClipboardText(), "1\t2\r\n3\t4");
}

TEST_F(ClipboardTest, CutEmptiesTheBlockAndUndoBringsItBack) {
    put(1, 2, {"a\tb", "c\td"});
    grid->selectBlock(1, 2, 2, 3);
    edit(1);
    EXPECT_EQ(block(1, 2, 2, 3), ",|,");
    EXPECT_EQ(ClipboardText(), "a\tb\r\nc\td");
    EXPECT_TRUE(undoEnabled());
    undo();
    EXPECT_EQ(block(1, 2, 2, 3), "a,b|c,d");
    EXPECT_TRUE(dirty());

    // Cut then Copy: the record now holds the copied (empty) block.
    edit(1);
    edit(0);
    undo();
    EXPECT_EQ(block(1, 2, 2, 3), ",|,");

    // Copy and Cut of the active cell alone.
    grid->SetText(4, 4, "only");
    activate(4, 4);
    edit(0);
    EXPECT_EQ(ClipboardText(), "only");
    edit(1);
    EXPECT_EQ(grid->GetText(4, 4), "");
    undo();
    EXPECT_EQ(grid->GetText(4, 4), "only");
}

TEST_F(ClipboardTest, PasteWithoutTextOnTheClipboardEmptiesNothing) {
    ClipboardClear();
    grid->SetText(2, 2, "keep");
    activate(2, 2);
    SetUndoEnabled(false);
    edit(2);
    EXPECT_EQ(grid->GetText(2, 2), "keep");
    EXPECT_TRUE(undoEnabled());
}

// Undo puts back the cells that Cut or Paste took, at the place they were
// taken from and into the sheet they came from only: never into the sheet
// that is active when Undo is chosen, and nowhere once their sheet has closed.
TEST_F(ClipboardTest, UndoWritesOnlyIntoTheSheetTheRecordCameFrom) {
    put(1, 2, {"a\tb", "c\td"});
    grid->selectBlock(1, 2, 2, 3);
    edit(1);
    Main1* other = FileNew();
    ASSERT_NE(other, nullptr);
    other->Grid1->SetText(1, 2, "other");
    other->Grid1->selectBlock(1, 2, 2, 3);
    SetUndoEnabled(true);
    undo();
    EXPECT_EQ(block(1, 2, 2, 3), "a,b|c,d");
    EXPECT_EQ(block(1, 2, 2, 3, other->Grid1), "other,|,");
    EXPECT_FALSE(SheetRecord(other)->Dirty);

    // Once the record's sheet has closed, Undo writes nowhere.
    frame()->mdiArea->setActiveSubWindow(sheet->subWindow());
    ASSERT_EQ(ActiveSheet(), sheet);
    grid->selectBlock(1, 2, 2, 3);
    edit(1);
    sheet->closeWithoutPrompt();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ActiveSheet(), other);
    SetUndoEnabled(true);
    undo();
    EXPECT_EQ(block(1, 2, 2, 3, other->Grid1), "other,|,");
    EXPECT_FALSE(undoEnabled());
}

class UndoKeysTest : public ClipboardTest {
protected:
    void SetUp() override {
        ClipboardTest::SetUp();
        frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        grid->setFocus();
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(target, Qt::Key(k), m);
    }
    void type(const char* text) {
        for (const char* p = text; *p; ++p) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            QTest::keyClick(target, *p);
        }
    }
};

TEST_F(UndoKeysTest, TypedEditComesBack) {
    grid->SetText(2, 3, "old");
    activate(2, 3);
    grid->setFocus();
    type("new");
    key(Qt::Key_Return);
    ASSERT_EQ(grid->GetText(2, 3), "new");
    EXPECT_TRUE(undoEnabled());
    SheetRecord(sheet)->Dirty = false;
    frame()->menuItem("mnuUndo")->trigger();
    EXPECT_EQ(grid->GetText(2, 3), "old");
    EXPECT_FALSE(undoEnabled());
    EXPECT_TRUE(dirty()) << "Undo changes the sheet";
}

TEST_F(UndoKeysTest, GridPasteKeyFromAnotherProgramIsUndoneWhole) {
    put(3, 4, {"o\to", "o\to", "o\to"});
    activate(3, 4);
    grid->setFocus();
    ClipboardSetText("1\t2\r\n3\t4\r\n5\t6\r\n");
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(block(3, 4, 4, 6), "1,2|3,4|5,6");
    EXPECT_TRUE(undoEnabled());
    undo();
    EXPECT_EQ(block(3, 4, 4, 6), "o,o|o,o|o,o");

    // Into a selection: the selected block is recorded.
    grid->selectBlock(3, 4, 4, 5);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(block(3, 4, 4, 6), "1,2|3,4|o,o");
    undo();
    EXPECT_EQ(block(3, 4, 4, 6), "o,o|o,o|o,o");
}

TEST_F(UndoKeysTest, DeleteKeyIsUndoneWithoutTouchingTheEarlierEdit) {
    activate(1, 2);
    grid->setFocus();
    type("5");
    key(Qt::Key_Return);
    ASSERT_EQ(grid->GetText(1, 2), "5");
    put(2, 3, {"a\tb", "c\td"});
    grid->selectBlock(2, 3, 3, 4);
    grid->setFocus();
    key(Qt::Key_Delete);
    ASSERT_EQ(block(2, 3, 3, 4), ",|,");
    EXPECT_TRUE(undoEnabled());
    undo();
    EXPECT_EQ(block(2, 3, 3, 4), "a,b|c,d");
    EXPECT_EQ(grid->GetText(1, 2), "5");
}

}  // namespace
