// Times the spreadsheet control on a 50000-row sheet: cell writes and reads,
// a bulk fill with painting off, block text, row actions, growing the grid,
// typing and scrolling.
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/grid_bench
#include <QApplication>
#include <QKeyEvent>
#include <chrono>
#include <cstdio>

#include "BenchSupport.h"
#include "platform/Grid.h"

namespace {


// One line per measurement: the label left-aligned in 58 columns, then the milliseconds.
void report(const char* what, double ms) { std::printf("%-58s %10.1f ms\n", what, ms); }

// A key as the user types it, to whichever widget has the focus.
void press(QWidget* fallback, int key, const QString& text = QString()) {
    // A key goes to whichever widget has the focus, as real typing would; `fallback` is used only
    // when nothing has focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

void typeText(QWidget* fallback, const QString& text) {
    // The key code is the upper-case character's Unicode value, which matches Qt's key codes for
    // letters, digits and '.'. For example, '1' becomes 0x31 (Qt::Key_1), with "1" as the text.
    for (QChar ch : text) press(fallback, ch.toUpper().unicode(), QString(ch));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = 50000, cols = 8;

    platform::Grid grid;
    grid.resize(900, 600);
    // The grid holds 100 columns but only the first 8 are filled, so row work covers columns that
    // stay empty.
    grid.setMaxCols(100);
    grid.setMaxRows(rows);
    grid.show();
    // Processes pending events so that showing and the first paint happen before any timing
    // starts.
    QApplication::processEvents();

    report("SetText 50000 x 8, painting on (shown grid)", millis([&] {
               for (int r = 1; r <= rows; ++r)
                   for (int c = 1; c <= cols; ++c) grid.SetText(c, r, QString::number(r * 10 + c));
           }));
    // `total` sums the lengths of every text that is read, so the reads have a visible effect; it
    // is printed as the checksum at the end.
    size_t total = 0;
    report("GetText 50000 x 8", millis([&] {
               for (int r = 1; r <= rows; ++r)
                   for (int c = 1; c <= cols; ++c) total += size_t(grid.GetText(c, r).size());
           }));
    report("Row/Col/Text read 50000 x 8", millis([&] {
               for (int r = 1; r <= rows; ++r) {
                   grid.Row = r;
                   for (int c = 1; c <= cols; ++c) {
                       grid.Col = c;
                       total += size_t(grid.Text().size());
                   }
               }
           }));
    // The new values r * 7 + c differ from the earlier r * 10 + c in every cell, so each write
    // changes a text. The time includes the repaint that processEvents runs after ReDraw comes
    // back on.
    report("ReDraw off, SetText 50000 x 8 (new texts), ReDraw on, paint", millis([&] {
               grid.setReDraw(false);
               for (int r = 1; r <= rows; ++r)
                   for (int c = 1; c <= cols; ++c) grid.SetText(c, r, QString::number(r * 7 + c));
               grid.setReDraw(true);
               QApplication::processEvents();
           }));
    grid.BlockMode = true;
    // The block spans every filled cell: columns 1 to 8, rows 1 to 50000.
    grid.Col = 1, grid.Col2 = cols, grid.Row = 1, grid.Row2 = rows;
    QString clip;
    report("Clip of 50000 x 8", millis([&] { clip = grid.Clip(); }));
    report("setClip of 50000 x 8 (same texts)", millis([&] { grid.setClip(clip); }));
    grid.Action(12);
    report("setClip of 50000 x 8 into an empty block", millis([&] { grid.setClip(clip); }));
    // The block shrinks to row 1 alone for the row delete and row insert.
    grid.Row = 1, grid.Row2 = 1;
    report("Action 5: delete row 1 of 50000", millis([&] { grid.Action(5); }));
    report("Action 7: insert a row before row 1", millis([&] { grid.Action(7); }));
    grid.BlockMode = false;

    // Grows the grid one row at a time while it is shown; processEvents brings the resulting
    // painting into the timing.
    report("MaxRows + 1, 1000 times (painting on)", millis([&] {
               for (int i = 0; i < 1000; ++i) grid.setMaxRows(grid.MaxRows() + 1);
               QApplication::processEvents();
           }));
    // Shrinks the grid by the 1000 rows added above.
    report("MaxRows back to 50000", millis([&] { grid.setMaxRows(rows); }));

    // Gives the grid focus, so press() delivers its keys to the grid.
    grid.setFocus();
    report("scroll to the bottom and paint", millis([&] {
               grid.scrollToBottom();
               grid.repaint();
           }));
    // Puts the cursor at column 3 of the last row, where the typed value goes.
    grid.Col = 3, grid.Row = rows;
    grid.Action(0);
    report("type \"12.345\" and Enter in the last row, paint", millis([&] {
               typeText(&grid, QStringLiteral("12.345"));
               press(&grid, Qt::Key_Return);
               grid.repaint();
           }));
    report("Page Up 100 times with painting", millis([&] {
               for (int i = 0; i < 100; ++i) {
                   press(&grid, Qt::Key_PageUp);
                   grid.repaint();
               }
           }));

    // A bare model without a view: 50000 × 100 = 5 million cell writes, with no painting.
    platform::GridModel wide;
    wide.setMaxCols(100);
    wide.setMaxRows(rows);
    report("GridModel 50000 x 100 fill (no view)", millis([&] {
               for (int r = 1; r <= rows; ++r)
                   for (int c = 1; c <= 100; ++c) wide.setCell(c, r, QStringLiteral("x"));
           }));
    // Prints the checksum and column 3 of the last row, the cell where "12.345" was typed.
    std::printf("(checksum %zu, last cell \"%s\")\n", total, qPrintable(grid.GetText(3, rows)));
    return 0;
}
