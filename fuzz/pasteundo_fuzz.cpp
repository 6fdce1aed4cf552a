// Paste then Undo on a sheet, anywhere in the grid (its last row and column
// included), by Edit > Paste or by the grid's Ctrl+V, with or without a
// selected block and a copy block.  Oracle: Undo gives every cell back.
#include <QApplication>
#include <QKeyEvent>

#include "FuzzSupport.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Desktop.h"
#include "platform/Grid.h"
#include "sheet/Clipboard.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"

namespace {

// The cells a paste from `row` down can reach (`lines` rows at most) and
// the filled bands at the top and the bottom of the grid.
QStringList cellsOf(platform::Grid* g, int row, int lines) {
    QStringList out;
    out << QString::number(g->cells()->lastUsedRow()) << QString::number(g->cells()->lastUsedCol())
        << QString::number(g->MaxRows()) << QString::number(g->MaxCols());
    const auto band = [&](int from, int to) {
        for (int r = std::max(1, from); r <= std::min(g->MaxRows(), to); ++r)
            for (int c = 1; c <= g->MaxCols(); ++c) out << g->GetText(c, r);
    };
    band(1, 10);
    band(row - 1, row + lines + 1);
    band(g->MaxRows() - 10, g->MaxRows());
    return out;
}

// A row or column near either edge of the grid.
int near(uint8_t b, int last) { return (b & 0x80) ? last - (b & 7) : 1 + (b & 7); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::Grid* grid = [] {
        fuzz::ensureApplication();
        fuzz::ensureFrame();
        platform::Grid* g = ActiveSheet()->Grid1;
        for (int r : {1, 2, 3, 4, 5, 6, 7, 8, 9, 4991, 4992, 4993, 4994, 4995, 4996, 4997, 4998, 4999, 5000})
            for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 92, 93, 94, 95, 96, 97, 98, 99, 100})
                g->SetText(c, r, QString("%1:%2").arg(r).arg(c));
        return g;
    }();
    fuzz::Input in{data, size};
    const int col = near(in.byte(), grid->MaxCols()), row = near(in.byte(), grid->MaxRows());
    const uint8_t shape = in.byte(), how = in.byte();
    const QString text = QString::fromUtf8(in.rest());
    platform::ClipboardSetText(text);
    int cols = 1, lines = 1;
    ClipTextShape(text, cols, lines);
    lines = std::max(lines, 8);

    // The copy block of an earlier copy, which sizes a paste without a
    // selection.
    CopyCol = CopyRow = 1;
    CopyCol2 = 1 + (shape & 3);
    CopyRow2 = 1 + ((shape >> 2) & 3);
    grid->clearSelection();
    grid->Col = col;
    grid->Row = row;
    grid->Action(0);
    if (how & 2) grid->selectBlock(col, row, col + ((shape >> 4) & 3), row + ((shape >> 6) & 3));

    const QStringList before = cellsOf(grid, row, lines);
    if (how & 1) {
        grid->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(grid, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(grid, &release);
    } else {
        EditGrid(2);
    }
    platform::runMenuHandler(QStringLiteral("mnuUndo"));
    const QStringList after = cellsOf(grid, row, lines);
    if (after != before) {
        QString diff;
        for (qsizetype i = 0; i < std::min(before.size(), after.size()) && diff.size() < 400; ++i)
            if (before[i] != after[i]) diff += QString("[%1] \"%2\" -> \"%3\"\n").arg(i).arg(before[i], after[i]);
        fuzz::fail("Undo did not give every cell back",
                   QString("paste at column %1 row %2, %3\n").arg(col).arg(row).arg(how & 1 ? "Ctrl+V" : "menu") +
                       diff);
    }
    return 0;
}
