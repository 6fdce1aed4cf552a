// The spreadsheet control: cell store, addressing, editing events, keys,
// selection, clipboard, row actions, painting switch, headers and printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "support/TestSupport.h"
#include "platform/Desktop.h"
#include "platform/CellRow.h"
#include "platform/Grid.h"

using platform::Grid;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A shown grid whose events are written into a log, one line per event.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(700, 400);
        auto* layout = new QVBoxLayout(&window);
        grid = new Grid(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setMaxCols(10);
        grid->setMaxRows(20);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        QApplication::processEvents();

        QObject::connect(grid, &Grid::KeyDown, [this](int& key, int shift) {
            log << QString("KeyDown %1 %2").arg(key).arg(shift);
            if (key == swallow) key = 0;
        });
        QObject::connect(grid, &Grid::KeyPress, [this](int& ascii) { log << QString("KeyPress %1").arg(ascii); });
        QObject::connect(grid, &Grid::EditMode, [this](int c, int r, int mode, bool changed) {
            log << QString("EditMode %1 %2 %3 %4").arg(c).arg(r).arg(mode).arg(changed);
        });
        QObject::connect(grid, &Grid::Change, [this](int c, int r) { log << QString("Change %1 %2").arg(c).arg(r); });
        QObject::connect(grid, &Grid::LeaveCell, [this](int c, int r, int nc, int nr, bool& cancel) {
            log << QString("LeaveCell %1 %2 %3 %4").arg(c).arg(r).arg(nc).arg(nr);
            cancel = cancelLeave;
        });
        QObject::connect(grid, &Grid::Advance, [this](bool next) { log << QString("Advance %1").arg(next); });
        QObject::connect(grid, &Grid::SelChange, [this](int c1, int r1, int c2, int r2, int cc, int cr) {
            log << QString("SelChange %1 %2 %3 %4 %5 %6").arg(c1).arg(r1).arg(c2).arg(r2).arg(cc).arg(cr);
        });
        QObject::connect(grid, &Grid::GotFocus, [this] { log << "GotFocus"; });
        QObject::connect(grid, &Grid::LostFocus, [this] { log << "LostFocus"; });
    }

    // Keys go where the user's keys go: to the widget with the focus.
    QWidget* focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : grid; }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), k, m); }
    void type(const QString& text) {
        for (QChar ch : text) QTest::keyClick(focus(), ch.toLatin1());
    }
    void go(int col, int row) {
        grid->Col = col;
        grid->Row = row;
        grid->Action(0);
    }
    // The log so far, without the key downs of Shift, Ctrl and Alt themselves.
    QStringList take() {
        static const QRegularExpression modifier("^KeyDown 1[678] ");
        QStringList l;
        for (const QString& line : log)
            if (!modifier.match(line).hasMatch()) l << line;
        log.clear();
        return l;
    }
    QStringList only(const QString& prefix) { return log.filter(QRegularExpression("^" + prefix)); }

    QWidget window;
    Grid* grid = nullptr;
    QLineEdit* other = nullptr;
    QStringList log;
    int swallow = -1;
    bool cancelLeave = false;
};

TEST_F(GridTest, TypingAValueAndEnterRaisesTheEventsInOrderAndStoresTheText) {
    go(2, 3);
    take();
    type("12");
    ASSERT_TRUE(grid->isEditing());
    key(Qt::Key_Return);
    EXPECT_EQ(take(), QStringList({"KeyDown 49 0", "EditMode 2 3 1 0", "KeyPress 49", "KeyDown 50 0", "KeyPress 50",
                                   "KeyDown 13 0", "Change 2 3", "EditMode 2 3 0 1"}));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->GetText(2, 3), "12");
    // The grid leaves the current cell where it was (the sheet moves it).
    EXPECT_EQ(grid->ActiveCol(), 2);
    EXPECT_EQ(grid->ActiveRow(), 3);
    EXPECT_EQ(focus(), grid);

    // Typing replaces the text; Enter without a change raises no Change.
    type("7");
    EXPECT_EQ(static_cast<QLineEdit*>(grid->editorWidget())->text(), "7");
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->GetText(2, 3), "12");
    EXPECT_EQ(only("EditMode").last(), "EditMode 2 3 0 0");
    take();
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    EXPECT_EQ(take(), QStringList({"KeyDown 113 0", "EditMode 2 3 1 0", "KeyDown 13 0", "EditMode 2 3 0 0"}));
}

// The sheet window's handlers: painting off and on at every edit-mode event,
// and after Enter the next row becomes the active cell through Action 0.
TEST_F(GridTest, AnEditModeHandlerThatRepaintsAndMovesTheCursorWorks) {
    bool enter = false;
    QObject::connect(grid, &Grid::KeyDown, [&](int& key, int) { enter = key == 13; });
    QObject::connect(grid, &Grid::EditMode, [&](int col, int row, int mode, bool) {
        grid->setReDraw(false);
        if (mode == 1) grid->SetText(9, 9, "elsewhere");  // painting was off: announced when it comes on
        if (mode == 0 && enter) {
            grid->Col = col;
            grid->Row = row + 1;
            grid->Action(0);
        }
        grid->setReDraw(true);
    });
    go(3, 5);
    type("4.5");
    key(Qt::Key_Return);
    type("6");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetText(3, 5), "4.5");
    EXPECT_EQ(grid->GetText(3, 6), "6");
    EXPECT_EQ(grid->ActiveRow(), 7);
    EXPECT_TRUE(grid->ReDraw());
    EXPECT_EQ(focus(), grid);

    // A double click opens the editor keeping the text.
    const QRect cell = grid->visualRect(grid->cells()->index(4, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());  // a double click: press, release,
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());  // double click, release
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(static_cast<QLineEdit*>(grid->editorWidget())->text(), "4.5");
    type("0");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetText(3, 5), "4.50");
}

TEST_F(GridTest, F2KeepsTheTextAndMovingAwayCommitsTheEdit) {
    grid->SetText(1, 1, "ab");
    key(Qt::Key_F2);
    type("c");
    key(Qt::Key_Down);  // commits, then moves
    EXPECT_EQ(grid->GetText(1, 1), "abc");
    EXPECT_EQ(grid->ActiveRow(), 2);
    EXPECT_EQ(only("Change|EditMode|LeaveCell"),
              QStringList({"EditMode 1 1 1 0", "Change 1 1", "EditMode 1 1 0 1", "LeaveCell 1 1 1 2"}));
    take();

    // A click on another cell commits too; Tab moves right after committing.
    type("x");
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->GetText(1, 2), "x");
    EXPECT_EQ(grid->ActiveCol(), 2);
    type("y");
    const QRect cell = grid->visualRect(grid->model()->index(5, 4));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid->GetText(2, 2), "y");
    EXPECT_EQ(grid->ActiveCol(), 5);
    EXPECT_EQ(grid->ActiveRow(), 6);
}

TEST_F(GridTest, KeyDownCanSwallowAKeyAndKeyPressCanDropACharacter) {
    swallow = 'Q';
    type("q");
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(take(), QStringList({"KeyDown 81 0"}));

    QObject::connect(grid, &Grid::KeyPress, [](int& ascii) {
        if (ascii == 'z') ascii = 0;
    });
    type("azb");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->GetText(1, 1), "ab");
}

TEST_F(GridTest, FocusEventsTreatTheEditorAsPartOfTheGrid) {
    other->setFocus();
    QApplication::processEvents();
    take();
    grid->setFocus();
    type("5");
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(only("GotFocus|LostFocus"), QStringList({"GotFocus"}));
    take();
    other->setFocus();  // leaving the grid commits the edit
    QApplication::processEvents();
    EXPECT_EQ(take(), QStringList({"Change 1 1", "EditMode 1 1 0 1", "LostFocus"}));
    EXPECT_EQ(grid->GetText(1, 1), "5");
}

TEST_F(GridTest, BlockModeTextFillsTheBlockAndOtherwiseOneCell) {
    grid->Col = 2;
    grid->Row = 3;
    grid->Col2 = 4;
    grid->Row2 = 5;
    grid->setText("x");
    EXPECT_EQ(grid->GetText(2, 3), "x");  // not in block mode: one cell
    EXPECT_EQ(grid->GetText(3, 3), "");
    grid->BlockMode = true;
    grid->Col2 = 1;  // reversed: columns 1..2
    grid->setText("y");
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(grid->GetText(c, r), (c <= 2 && r >= 3 && r <= 5) ? "y" : "") << c << "," << r;
    EXPECT_EQ(grid->Text(), "y");
    // Outside the grid: reads give "", writes are ignored.
    EXPECT_EQ(grid->GetText(11, 1), "");
    grid->SetText(0, 1, "no");
    grid->SetText(1, 21, "no");
    EXPECT_EQ(grid->cells()->lastUsedRow(), 5);
}

TEST_F(GridTest, ClipReadsTabsAndCrLfAndSetsBackTheSameCells) {
    grid->SetText(1, 1, "a");
    grid->SetText(2, 1, "b");
    grid->SetText(2, 2, "d");
    grid->Col = 1, grid->Row = 1, grid->Col2 = 2, grid->Row2 = 3;
    EXPECT_EQ(grid->Clip(), "a\tb\r\n\td\r\n\t");

    // A block's own text, whose last row is one empty cell, sets it back too.
    grid->Col = 2, grid->Row = 1, grid->Col2 = 2, grid->Row2 = 3;
    const QString column = grid->Clip();
    EXPECT_EQ(column, "b\r\nd\r\n");
    grid->SetText(2, 3, "changed");
    grid->setClip(column);
    EXPECT_EQ(grid->GetText(2, 3), "");
    EXPECT_EQ(grid->GetText(2, 1), "b");

    // Text from another spreadsheet program (trailing line end) into one
    // cell: its own shape, nothing written below it.
    grid->SetText(5, 7, "keep");
    grid->Col = grid->Col2 = 4, grid->Row = grid->Row2 = 5;
    grid->setClip("1\t2\r\n3\t4\r\n5\t6\r\n");
    EXPECT_EQ(grid->GetText(4, 5), "1");
    EXPECT_EQ(grid->GetText(5, 7), "6");
    EXPECT_EQ(grid->GetText(4, 8), "");
    // CR or LF alone separate rows as well; a block clips the text.
    grid->Col = 7, grid->Row = 1, grid->Col2 = 8, grid->Row2 = 2;
    grid->setClip("p\tq\tr\rs\nt\nu");
    EXPECT_EQ(grid->GetText(7, 1), "p");
    EXPECT_EQ(grid->GetText(8, 1), "q");
    EXPECT_EQ(grid->GetText(9, 1), "");
    EXPECT_EQ(grid->GetText(7, 2), "s");
    EXPECT_EQ(grid->GetText(7, 3), "");
    // One cell at the grid's edge: clipped to the grid, and what did not
    // fit is reported.
    grid->Col = grid->Col2 = 10, grid->Row = grid->Row2 = 20;
    {
        testing_support::DialogScript script;
        script.answer(platform::vbOK);
        grid->setClip("e\tf\r\ng");
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt,
                  "The text does not fit in the sheet: what lies past row 20 or column 10 was not pasted.");
        EXPECT_EQ(script.last().title, "Paste");
    }
    EXPECT_EQ(grid->GetText(10, 20), "e");
    EXPECT_EQ(grid->cells()->maxRows(), 20);
}

TEST_F(GridTest, RowActionsKeepTheRowCountAndClearClearsTheBlock) {
    for (int r = 1; r <= 20; ++r) grid->SetText(1, r, QString::number(r));
    grid->SetText(3, 10, "c");
    grid->BlockMode = true;
    grid->Row = 5, grid->Row2 = 9;  // delete rows 5..9
    grid->Action(5);
    EXPECT_EQ(grid->MaxRows(), 20);
    EXPECT_EQ(grid->GetText(1, 4), "4");
    EXPECT_EQ(grid->GetText(1, 5), "10");
    EXPECT_EQ(grid->GetText(3, 5), "c");
    EXPECT_EQ(grid->GetText(1, 15), "20");
    EXPECT_EQ(grid->GetText(1, 16), "");

    grid->Row = 2, grid->Row2 = 3;  // insert two rows before row 2
    grid->Action(7);
    EXPECT_EQ(grid->MaxRows(), 20);
    EXPECT_EQ(grid->GetText(1, 1), "1");
    EXPECT_EQ(grid->GetText(1, 2), "");
    EXPECT_EQ(grid->GetText(1, 3), "");
    EXPECT_EQ(grid->GetText(1, 4), "2");
    EXPECT_EQ(grid->GetText(1, 17), "20");

    // Insert at the top of a full grid: the last row falls off.
    for (int r = 1; r <= 20; ++r) grid->SetText(2, r, QString::number(r));
    grid->BlockMode = false;
    grid->Row = 1;
    grid->Action(7);
    EXPECT_EQ(grid->GetText(2, 1), "");
    EXPECT_EQ(grid->GetText(2, 20), "19");

    grid->BlockMode = true;
    grid->Col = 1, grid->Col2 = 2, grid->Row = 4, grid->Row2 = 5;
    grid->Action(12);
    EXPECT_EQ(grid->GetText(1, 4), "");
    EXPECT_EQ(grid->GetText(2, 5), "");
    EXPECT_EQ(grid->GetText(1, 6), "3");
    grid->BlockMode = false;
    grid->Col = 2, grid->Row = 6;
    grid->Action(12);  // one cell
    EXPECT_EQ(grid->GetText(2, 6), "");
    EXPECT_EQ(grid->GetText(2, 7), "6");

    grid->selectBlock(1, 1, 3, 3);
    take();
    grid->Col = 4, grid->Row = 12;
    grid->Action(0);
    EXPECT_EQ(grid->ActiveCol(), 4);
    EXPECT_EQ(grid->ActiveRow(), 12);
    EXPECT_FALSE(grid->IsBlockSelected());
    EXPECT_EQ(take(), QStringList({"LeaveCell 1 1 4 12"}));
}

TEST_F(GridTest, SelectionBlocksFromKeysHeadersAndCode) {
    go(2, 2);
    take();
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(grid->IsBlockSelected());
    EXPECT_EQ(QList<int>({grid->SelBlockCol(), grid->SelBlockRow(), grid->SelBlockCol2(), grid->SelBlockRow2()}),
              QList<int>({2, 2, 3, 3}));
    EXPECT_EQ(only("SelChange"), QStringList({"SelChange 2 2 3 2 3 2", "SelChange 2 2 3 3 3 3"}));

    // A click on row header 4 selects the whole row.
    QHeaderView* rows = grid->verticalHeader();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      QPoint(rows->width() / 2, rows->sectionViewportPosition(3) + rows->sectionSize(3) / 2));
    EXPECT_TRUE(grid->IsBlockSelected());
    EXPECT_EQ(QList<int>({grid->SelBlockCol(), grid->SelBlockRow(), grid->SelBlockCol2(), grid->SelBlockRow2()}),
              QList<int>({1, 4, 10, 4}));
    EXPECT_EQ(only("SelChange").last(), "SelChange 1 4 10 4 1 4");

    // A mouse drag selects the block from the pressed cell.
    const QRect from = grid->visualRect(grid->cells()->index(5, 1)), to = grid->visualRect(grid->cells()->index(7, 3));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from.center());
    QMouseEvent move(QEvent::MouseMove, to.center(), grid->viewport()->mapToGlobal(to.center()), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to.center());
    EXPECT_EQ(QList<int>({grid->SelBlockCol(), grid->SelBlockRow(), grid->SelBlockCol2(), grid->SelBlockRow2()}),
              QList<int>({2, 6, 4, 8}));
    EXPECT_EQ(only("SelChange").last(), "SelChange 2 6 4 8 2 6");

    grid->selectBlock(5, 9, 3, 7);  // normalised
    EXPECT_EQ(QList<int>({grid->SelBlockCol(), grid->SelBlockRow(), grid->SelBlockCol2(), grid->SelBlockRow2()}),
              QList<int>({3, 7, 5, 9}));
    grid->clearSelection();
    EXPECT_FALSE(grid->IsBlockSelected());
    EXPECT_EQ(grid->SelBlockRow2(), grid->ActiveRow());
}

TEST_F(GridTest, AdvanceAtTheEdgesAndLeaveCellCancel) {
    go(3, 20);
    take();
    key(Qt::Key_Down);
    EXPECT_EQ(take(), QStringList({"KeyDown 40 0", "Advance 1"}));
    EXPECT_EQ(grid->ActiveRow(), 20);

    go(10, 20);
    take();
    key(Qt::Key_Tab);
    EXPECT_EQ(take(), QStringList({"KeyDown 9 0", "Advance 1"}));
    go(10, 4);
    key(Qt::Key_Tab);  // wraps to the next row
    EXPECT_EQ(grid->ActiveCol(), 1);
    EXPECT_EQ(grid->ActiveRow(), 5);

    go(1, 1);
    take();
    key(Qt::Key_Up);
    key(Qt::Key_Backtab);
    EXPECT_EQ(only("Advance"), QStringList({"Advance 0", "Advance 0"}));

    cancelLeave = true;
    key(Qt::Key_Right);
    cancelLeave = false;
    EXPECT_EQ(grid->ActiveCol(), 1);
    EXPECT_EQ(only("LeaveCell"), QStringList({"LeaveCell 1 1 2 1"}));
}

TEST_F(GridTest, RedrawOffMakesBulkWritesSilentAndOnAnnouncesThemOnce) {
    QSignalSpy changed(grid->cells(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(grid->cells(), &QAbstractItemModel::modelReset);
    go(3, 4);
    grid->setReDraw(false);
    EXPECT_FALSE(grid->ReDraw());
    grid->setMaxRows(50000);
    for (int r = 1; r <= 50000; ++r)
        for (int c = 1; c <= 8; ++c) grid->SetText(c, r, "v");
    EXPECT_EQ(changed.count(), 0);
    grid->setReDraw(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(grid->ActiveCol(), 3);  // the view was not reset
    EXPECT_EQ(grid->ActiveRow(), 4);
    EXPECT_EQ(grid->GetText(8, 50000), "v");
    EXPECT_EQ(grid->cells()->lastUsedRow(), 50000);
    EXPECT_EQ(grid->cells()->lastUsedCol(), 8);

    // With painting on, each write is announced; shrinking drops the rows.
    changed.clear();
    grid->SetText(1, 1, "w");
    EXPECT_EQ(changed.count(), 1);
    grid->setMaxRows(10);
    EXPECT_EQ(grid->GetText(1, 11), "");
    EXPECT_EQ(grid->cells()->lastUsedRow(), 10);
    grid->setMaxRows(20);
    EXPECT_EQ(grid->GetText(1, 11), "");
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(GridTest, HeadersShowLettersOrNumbersAndWidthsAreInCharacters) {
    grid->setMaxCols(100);
    auto header = [&](int col) { return grid->cells()->headerData(col - 1, Qt::Horizontal).toString(); };
    EXPECT_EQ(grid->ColHeaderDisplay(), 2);
    EXPECT_EQ(header(1), "A");
    EXPECT_EQ(header(26), "Z");
    EXPECT_EQ(header(27), "AA");
    EXPECT_EQ(header(52), "AZ");
    EXPECT_EQ(header(53), "BA");
    grid->setColHeaderDisplay(1);
    EXPECT_EQ(header(27), "27");
    EXPECT_EQ(grid->cells()->headerData(4, Qt::Vertical).toString(), "5");

    const double zero = QFontMetricsF(grid->font()).horizontalAdvance('0');
    grid->setColWidth(1, 10);
    grid->setColWidth(0, 6);
    EXPECT_EQ(grid->ColWidth(1), 10);
    EXPECT_EQ(grid->ColWidth(0), 6);
    EXPECT_NEAR(grid->columnWidth(0), 10 * zero, 10);
    EXPECT_GT(grid->columnWidth(0), 10 * zero);
    // A bigger font keeps the width in characters.
    QFont f = grid->font();
    f.setPointSizeF(f.pointSizeF() * 2);
    grid->setFont(f);
    EXPECT_EQ(grid->ColWidth(1), 10);
    EXPECT_GT(grid->columnWidth(0), 10 * QFontMetricsF(f).horizontalAdvance('0'));
}

TEST_F(GridTest, ClipboardKeysCopyCutPasteAndDeleteAfterKeyDown) {
    grid->SetText(1, 1, "a");
    grid->SetText(2, 1, "b");
    grid->SetText(1, 2, "c");
    grid->SetText(2, 2, "d");
    grid->selectBlock(1, 1, 2, 2);
    take();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(platform::ClipboardText(), "a\tb\r\nc\td");
    EXPECT_EQ(take(), QStringList({"KeyDown 67 2", "KeyPress 3"}));

    go(4, 5);
    take();
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(take(), QStringList({"KeyDown 86 2", "KeyPress 22", "Change 4 5"}));
    EXPECT_EQ(grid->GetText(4, 5), "a");
    EXPECT_EQ(grid->GetText(5, 6), "d");

    // Another program's text ends with a line end: nothing below is touched.
    grid->SetText(4, 9, "keep");
    platform::ClipboardSetText("x\ty\r\nz\tw\r\n");
    go(4, 7);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->GetText(5, 8), "w");
    EXPECT_EQ(grid->GetText(4, 9), "keep");
    // Into a selected block: clipped to the block.
    grid->selectBlock(7, 1, 7, 1);
    grid->selectBlock(7, 1, 8, 1);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->GetText(7, 1), "x");
    EXPECT_EQ(grid->GetText(8, 1), "y");
    EXPECT_EQ(grid->GetText(7, 2), "");

    grid->selectBlock(4, 5, 5, 6);
    take();
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(take(), QStringList({"KeyDown 88 2", "KeyPress 24", "Change 4 5"}));
    EXPECT_EQ(platform::ClipboardText(), "a\tb\r\nc\td");
    EXPECT_EQ(grid->GetText(4, 5), "");
    EXPECT_EQ(grid->GetText(5, 6), "");

    go(1, 2);
    take();
    key(Qt::Key_Delete);
    EXPECT_EQ(take(), QStringList({"KeyDown 46 0", "Change 1 2"}));
    EXPECT_EQ(grid->GetText(1, 2), "");
    EXPECT_EQ(grid->GetText(1, 1), "a");
}

TEST_F(GridTest, OverflowingTextIsDrawnOverEmptyCellsToTheRight) {
    grid->SetText(1, 1, QString(40, QChar('W')));
    go(5, 10);
    const QRect b1 = grid->visualRect(grid->cells()->index(0, 1)).adjusted(3, 3, -3, -3);
    auto inkIn = [&](const QRect& r) {
        const QImage img = grid->viewport()->grab().toImage();
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) dark += qGray(img.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_EQ(inkIn(b1), 0);
    grid->setAllowCellOverflow(true);
    EXPECT_GT(inkIn(b1), 0);
    grid->SetText(2, 1, " ");  // a filled neighbour stops it
    EXPECT_EQ(inkIn(b1), 0);
}

// Pages of a PDF file.
int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    static const QRegularExpression page("/Type\\s*/Page[^s]");
    return int(QString::fromLatin1(pdf).count(page));
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(path);
    return printer;
}

TEST(GridPrint, ActionPrintsTheUsedRowsOverPagesIntoOneOrMoreDocuments) {
    Grid grid;
    grid.setMaxCols(100);
    grid.setMaxRows(5000);
    for (int c = 1; c <= 8; ++c) grid.SetText(c, 1, QString("Head %1").arg(c));
    for (int r = 2; r <= 21; ++r)
        for (int c = 1; c <= 8; ++c) grid.SetText(c, r, QString::number(r * 1.25 + c));
    grid.PrintMarginLeft = grid.PrintMarginTop = grid.PrintMarginRight = grid.PrintMarginBottom = 600;
    grid.PrintColor = false;
    grid.PrintColHeaders = grid.PrintRowHeaders = false;

    const QString dir = testing_support::tempFolder();
    auto print = [&](const QString& name) {
        auto printer = pdfPrinter(dir + "/" + name);
        grid.PrintTarget = printer.get();
        grid.Action(32);
        EXPECT_TRUE(grid.PrintOk);
        printer.reset();
        return pdfPages(dir + "/" + name);
    };
    // 21 used rows of 5000: one page.
    EXPECT_EQ(print("short.pdf"), 1);

    for (int r = 22; r <= 150; ++r) grid.SetText(1, r, QString::number(r));
    const int pages = print("long.pdf");
    EXPECT_GE(pages, 3);
    EXPECT_LE(pages, 5);
    for (int r = 151; r <= 300; ++r) grid.SetText(1, r, QString::number(r));
    EXPECT_GE(print("double.pdf"), 2 * pages - 1);
    for (int r = 151; r <= 300; ++r) grid.SetText(1, r, "");

    // Three copies into a document the print job opened: one file.
    {
        auto printer = pdfPrinter(dir + "/copies.pdf");
        QPainter job(printer.get());
        grid.PrintTarget = printer.get();
        for (int copy = 1; copy <= 3; ++copy) {
            if (copy > 1) printer->newPage();
            grid.Action(32);
            EXPECT_TRUE(grid.PrintOk);
        }
        job.end();
    }
    EXPECT_EQ(pdfPages(dir + "/copies.pdf"), 3 * pages);

    // Without a printer nothing is printed and the action says so.
    grid.PrintTarget = nullptr;
    grid.Action(32);
    EXPECT_FALSE(grid.PrintOk);
}

TEST(GridModelTest, LargeSparseGridStoresOnlyRowsInUse) {
    platform::GridModel model;
    model.setMaxCols(100);
    model.setMaxRows(50000);
    model.setCell(100, 50000, "last");
    model.setCell(1, 1, "first");
    EXPECT_EQ(model.cell(100, 50000), "last");
    EXPECT_EQ(model.data(model.index(49999, 99)).toString(), "last");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString(), "first");
    EXPECT_FALSE(model.data(model.index(5, 5)).isValid());
    EXPECT_EQ(model.lastUsedRow(), 50000);
    model.setCell(100, 50000, "");
    EXPECT_EQ(model.lastUsedRow(), 1);
    EXPECT_EQ(model.lastUsedCol(), 1);
    model.setMaxCols(0);
    EXPECT_EQ(model.lastUsedRow(), 0);
}


// Cells keep their exact texts whatever the row mixes: Latin-1 and wider
// characters, a row over 65535 characters, a cell emptied in the middle or
// at the end, a cell written past the end of its row, narrower columns.
TEST(GridModelTest, RowsKeepEveryTextThroughMixedWritesAndTrims) {
    platform::GridModel model;
    model.setMaxCols(8);
    model.setMaxRows(4);
    const QString wide = QStringLiteral("2\u03b8 \u00c5ngstr\u00f6m \u2013 \U0001F52C");
    const QString longText(70000, u'x');
    struct Step {
        int col;
        QString text;
        QStringList row;  // columns 1.. afterwards, up to the last text
    } steps[] = {
        {1, "12.345", {"12.345"}},
        {3, "caf\u00e9", {"12.345", "", "caf\u00e9"}},
        {2, wide, {"12.345", wide, "caf\u00e9"}},
        {2, "", {"12.345", "", "caf\u00e9"}},  // back to Latin-1 only
        {5, longText, {"12.345", "", "caf\u00e9", "", longText}},
        {6, wide, {"12.345", "", "caf\u00e9", "", longText, wide}},
        {5, "", {"12.345", "", "caf\u00e9", "", "", wide}},
        {6, "", {"12.345", "", "caf\u00e9"}},
        {1, "", {"", "", "caf\u00e9"}},
    };
    for (const Step& s : steps) {
        model.setCell(s.col, 2, s.text);
        SCOPED_TRACE(s.col);
        for (int c = 1; c <= 8; ++c) EXPECT_EQ(model.cell(c, 2), c <= s.row.size() ? s.row[c - 1] : QString());
        EXPECT_EQ(model.lastUsedCol(), int(s.row.size()));
    }
    const QStringView views[] = {u"1", u"", u"caf\u00e9", u"4.5"};
    model.setRowCells(3, 6, views, 4);  // the last one falls past column 8
    EXPECT_EQ(model.cell(6, 3), "1");
    EXPECT_EQ(model.cell(8, 3), "caf\u00e9");
    QString row[5];
    model.rowTexts(3, 5, row, 5);  // columns 5..9 of 8
    EXPECT_EQ(QStringList(row, row + 5), QStringList({"", "1", "", "caf\u00e9", ""}));
    model.rowTexts(4, 1, row, 2);  // a row never written
    EXPECT_TRUE(row[0].isEmpty() && row[1].isEmpty());
    model.setMaxCols(7);
    EXPECT_EQ(model.cell(6, 3), "1");
    EXPECT_EQ(model.lastUsedCol(), 6);
    model.setMaxCols(3);
    EXPECT_EQ(model.lastUsedRow(), 2);
    EXPECT_EQ(model.cell(3, 2), "caf\u00e9");
}

// A short Latin-1 row is kept in the row's handle, a longer or wider one in a
// block of its own: texts stay exact when a row crosses between the two
// either way (15 bytes hold the characters and one byte per cell but the
// last; up to 7 cells), and when rows move as rows are deleted or inserted.
TEST(GridModelTest, RowsKeepTheirTextsAcrossTheInlineBoundary) {
    platform::GridModel model;
    model.setMaxCols(9);
    model.setMaxRows(6);
    struct Step {
        int col;
        QString text;
        QStringList row;  // columns 1.. afterwards, up to the last text
    } steps[] = {
        {1, "24.28000", {"24.28000"}},
        {2, "123456", {"24.28000", "123456"}},            // 14 characters and 1 end: full
        {2, "1234567", {"24.28000", "1234567"}},          // one byte over
        {2, "12345", {"24.28000", "12345"}},              // back within
        {1, "", {"", "12345"}},                           // an empty first cell
        {1, "123456789", {"123456789", "12345"}},         // full again
        {2, "θ", {"123456789", "θ"}},           // a wide character
        {2, "é", {"123456789", "é"}},           // Latin-1 again
        {2, "", {"123456789"}},                           // one cell
        {1, "123456789012345", {"123456789012345"}},      // 15 characters in one cell
        {1, "1234567890123456", {"1234567890123456"}},    // 16
        {1, "a", {"a"}},
        {3, "c", {"a", "", "c"}},
        {4, "d", {"a", "", "c", "d"}},
        {7, "g", {"a", "", "c", "d", "", "", "g"}},       // 7 cells
        {8, "h", {"a", "", "c", "d", "", "", "g", "h"}},  // 8 cells
        {8, "", {"a", "", "c", "d", "", "", "g"}},
        {7, "", {"a", "", "c", "d"}},
    };
    for (const Step& s : steps) {
        model.setCell(s.col, 2, s.text);
        SCOPED_TRACE(s.text.toStdString());
        QString row[9];
        model.rowTexts(2, 1, row, 9);
        for (int c = 1; c <= 9; ++c) {
            const QString want = c <= s.row.size() ? s.row[c - 1] : QString();
            EXPECT_EQ(model.cell(c, 2), want);
            EXPECT_EQ(row[c - 1], want);
        }
        EXPECT_EQ(model.lastUsedCol(), int(s.row.size()));
    }
    const QStringView inlineRow[] = {u"5.00000", u"100"};
    const QStringView heapRow[] = {u"5.00000", u"1234567890"};
    model.setRowCells(1, 1, inlineRow, 2);
    model.setRowCells(3, 1, heapRow, 2);
    model.insertRowsBefore(1, 1);
    model.deleteRows(3, 3);  // row 2 of before
    EXPECT_EQ(QStringList({model.cell(1, 1), model.cell(1, 2), model.cell(2, 2), model.cell(2, 3)}),
              QStringList({"", "5.00000", "100", "1234567890"}));
    model.setMaxCols(1);
    EXPECT_EQ(QStringList({model.cell(1, 2), model.cell(2, 2), model.cell(1, 3)}), QStringList({"5.00000", "", "5.00000"}));
}

// A row copied into another grid (a sheet's rows into the peak table and
// back) shares its block until one of the two changes; each keeps its own
// texts, also once the other is gone.
TEST(GridModelTest, ACopiedRowKeepsItsTextsWhicheverSideChanges) {
    auto source = std::make_unique<platform::GridModel>();
    platform::GridModel copy;
    for (platform::GridModel* m : {source.get(), &copy}) {
        m->setMaxCols(10);
        m->setMaxRows(5);
    }
    const QStringList rows[] = {{"24.28", "100"},                                 // in the handle
                                {"24.28000", "1234567890", "3.66543"},            // a block
                                {"Quartz θ", "", "1 0 1"},                        // a wide block
                                {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}};  // past the 8 copied
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= rows[r - 1].size(); ++c) source->setCell(c, r, rows[r - 1][c - 1]);
    copy.setCell(9, 4, "kept");  // a row with text: the copy writes its cells 1..8 only
    for (int r = 1; r <= 4; ++r) copy.setRowCopy(r, *source->storedRow(r), 8);
    copy.setRowCopy(5, *source->storedRow(1), 8);
    source->setCell(2, 2, "changed");
    copy.setCell(1, 3, "also changed");
    EXPECT_EQ(source->cell(1, 3), "Quartz θ");
    source.reset();
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 10; ++c) {
            QString want = c <= 8 && c <= rows[r - 1].size() ? rows[r - 1][c - 1] : QString();
            if (r == 3 && c == 1) want = "also changed";
            if (r == 4 && c == 9) want = "kept";
            EXPECT_EQ(copy.cell(c, r), want) << r << "," << c;
        }
    EXPECT_EQ(copy.cell(2, 5), "100");
}

// Rows written in a batch (a table written at once) share chunks of memory;
// each row keeps its texts when the batch ends, when the rows written
// beside it go, and when its copies change, in any order.
TEST(GridModelTest, RowsWrittenInABatchOutliveItAndEachOther) {
    constexpr int kRows = 6000;  // several chunks
    auto text = [](int r, int c) {
        if (r % 1000 == 7 && c == 3) return QString(700, QChar(u'a' + r % 26));  // a block of its own
        if (r % 500 == 3 && c == 2) return QStringLiteral("θ %1").arg(r);    // a wide row
        return QStringLiteral("%1.%2").arg(r).arg(c * 1111);
    };
    auto first = std::make_unique<platform::GridModel>();
    platform::GridModel second;
    for (platform::GridModel* m : {first.get(), &second}) {
        m->setMaxCols(8);
        m->setMaxRows(kRows);
    }
    {
        const platform::CellRow::Batch batch;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= 3; ++c) first->setCell(c, r, text(r, c));
    }
    for (int r = 1; r <= kRows; r += 2) second.setRowCopy(r, *first->storedRow(r), 8);
    for (int r = 1; r <= kRows; r += 4) first->setCell(1, r, "changed");
    first.reset();
    for (int r = 3; r <= kRows; r += 4) second.setCell(2, r, "also changed");
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 3; ++c) {
            const QString want = r % 2 == 0 ? QString() : (r % 4 == 3 && c == 2) ? QStringLiteral("also changed") : text(r, c);
            ASSERT_EQ(second.cell(c, r), want) << r << "," << c;
        }
}

}  // namespace
