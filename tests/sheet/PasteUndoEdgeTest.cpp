// Paste and Undo where the pasted text runs over the grid's last row or last
// column: Undo must give back exactly the cells the paste changed.
#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include "EditingFixture.h"
#include "platform/Desktop.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

class PasteAtEdgeTest : public EditingTest {
protected:
    void edit(int operation) { frame()->menuItem("mnuEdit1", operation)->trigger(); }
    // Every cell of the block holds its own name ("r,c"), so a cell given
    // back the wrong text shows.
    void fill(int col, int row, int col2, int row2) {
        for (int r = row; r <= row2; ++r)
            for (int c = col; c <= col2; ++c) grid->SetText(c, r, QString("%1,%2").arg(r).arg(c));
    }
    // The cells near the grid's first rows and its last rows.
    std::string edges() const { return (block(1, 1, 100, 6) + "#" + block(1, 4995, 100, 5000)).toStdString(); }
};

TEST_F(PasteAtEdgeTest, UndoGivesBackEveryCellAPasteChangedAtTheGridsEdge) {
    struct Case {
        const char* name;
        int copyCols, copyRows;  // the copy block taken before (0: none)
        const char* clip;        // the clipboard text pasted
        int col, row;            // the active cell the paste goes to
        bool byKey;              // the grid's own Ctrl+V, else Edit > Paste
        bool cut;                // text runs past the grid: the paste says so
    } cases[] = {
        {"menu, last row, after a copy two rows high", 1, 2, "x\ty", 1, 5000, false, false},
        {"menu, last column, after a copy two columns wide", 2, 1, "x\r\ny", 100, 3, false, false},
        {"menu, last cell, after a copy of 3 x 3", 3, 3, "a\tb\r\nc\td", 100, 5000, false, true},
        // The copy block of the case before (3 x 3) still sizes this paste:
        // its block, clipped to the last row, takes "x" and "y" only.
        {"menu, last row, no copy before", 0, 0, "x\ty\r\nz", 1, 5000, false, false},
        {"key, last cell", 0, 0, "x\ty\r\nz\tw\r\n", 100, 5000, true, true},
        {"key, one row above the last", 0, 0, "x\ty\r\nz\tw\r\nq", 99, 4999, true, true},
    };
    frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    ASSERT_EQ(grid->MaxRows(), 5000);
    ASSERT_EQ(grid->MaxCols(), 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(95, 4995, 100, 5000);
        fill(1, 1, 6, 6);
        fill(1, 4995, 6, 5000);
        fill(95, 1, 100, 6);
        if (c.copyCols > 0) {
            grid->selectBlock(1, 1, c.copyCols, c.copyRows);
            edit(0);
        }
        const std::string before = edges();
        ClipboardSetText(c.clip);
        activate(c.col, c.row);
        testing_support::DialogScript script;
        if (c.cut) script.answer(vbOK);
        if (c.byKey) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        } else {
            edit(2);
        }
        EXPECT_EQ(script.messages().size(), c.cut ? 1u : 0u);
        if (c.cut) {
            EXPECT_EQ(script.last().prompt,
                      "The text does not fit in the sheet: what lies past row 5000 or column 100 was not pasted.");
            EXPECT_EQ(script.last().title, "Paste");
        }
        ASSERT_EQ(grid->GetText(c.col, c.row), QString(c.clip).section(QRegularExpression("[\t\r\n]"), 0, 0));
        ASSERT_NE(edges(), before);
        frame()->menuItem("mnuUndo")->trigger();
        EXPECT_EQ(edges(), before);
        EXPECT_EQ(grid->MaxRows(), 5000);
        EXPECT_EQ(grid->MaxCols(), 100);
    }
}

}  // namespace

namespace {

// A scan of 6000 lines copied in another program and pasted at the sheet's
// first data cell, by the grid's Ctrl+V and by Edit > Paste: the sheet's
// 5000 rows take the first 4999 lines and the paste says that the rest was
// not pasted, instead of dropping a thousand rows in silence.
TEST_F(PasteAtEdgeTest, APasteLongerThanTheSheetSaysWhatWasLeftOut) {
    QString scan;
    for (int i = 0; i < 6000; ++i)
        scan += QString::number(10 + 0.01 * i, 'f', 2) + '\t' + QString::number(100 + i % 7) + "\r\n";
    frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Ctrl+V" : "Edit > Paste");
        fill(1, 2, 2, 5000);
        ClipboardSetText(scan);
        activate(1, 2);
        testing_support::DialogScript script;
        script.answer(vbOK);
        if (byKey) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        } else {
            edit(2);
        }
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt,
                  "The text does not fit in the sheet: what lies past row 5000 or column 100 was not pasted.");
        EXPECT_EQ(script.last().title, "Paste");
        EXPECT_EQ(script.last().style, vbExclamation);
        EXPECT_EQ(grid->GetText(1, 2), "10.00");
        EXPECT_EQ(grid->GetText(1, 5000), "59.98");  // line 4999
        EXPECT_EQ(grid->MaxRows(), 5000);
    }
    // What fits is pasted without a word.
    ClipboardSetText("26.64\t100\r\n20.86\t22\r\n");
    activate(1, 2);
    testing_support::DialogScript quiet;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(quiet.messages().empty());
    EXPECT_EQ(grid->GetText(1, 3), "20.86");
}

}  // namespace
