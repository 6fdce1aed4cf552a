#include "sheet/Clipboard.h"

#include <algorithm>
#include <exception>

#include "app/AppState.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "sheet/Undo.h"

using namespace platform;

namespace {

struct EditGuard {
    platform::Grid* grid;
    ~EditGuard() {
        grid->BlockMode = false;
        grid->setReDraw(true);
    }
};

// The block a text in its own shape covers from (col, row), clipped to the
// grid.
void shapeBlock(platform::Grid* g, const QString& text, int col, int row, int& col2, int& row2) {
    int cols = 1, rows = 1;
    ClipTextShape(text, cols, rows);
    col2 = std::min(g->MaxCols(), col + cols - 1);
    row2 = std::min(g->MaxRows(), row + rows - 1);
    col2 = std::max(col, col2);
    row2 = std::max(row, row2);
}

}  // namespace

void ClipTextShape(const QString& text, int& cols, int& rows) {
    QStringView v(text);
    if (v.endsWith(u"\r\n")) v.chop(2);
    else if (v.endsWith(u'\n') || v.endsWith(u'\r')) v.chop(1);
    rows = 1;
    cols = 1;
    int fields = 1;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == u'\t') {
            cols = std::max(cols, ++fields);
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < v.size() && v[i + 1] == u'\n') ++i;
            ++rows;
            fields = 1;
        }
    }
}

void RecordKeyPasteUndo(Main1* sheet) {
    if (!sheet) return;
    platform::Grid* g = sheet->Grid1;
    const bool blockMode = g->BlockMode;
    if (g->IsBlockSelected()) {
        RecordUndoBlock(sheet, g->SelBlockCol(), g->SelBlockRow(), g->SelBlockCol2(), g->SelBlockRow2());
    } else {
        const int col = g->ActiveCol(), row = g->ActiveRow();
        int col2 = col, row2 = row;
        shapeBlock(g, ClipboardText(), col, row, col2, row2);
        RecordUndoBlock(sheet, col, row, col2, row2);
    }
    g->BlockMode = blockMode;
}

void EditGrid(int operation) {
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    platform::Grid* g = sheet->Grid1;
    // A cell still being typed into is entered first.
    if (g->isEditing()) g->commitEdit();
    try {
        EditGuard guard{g};
        g->setReDraw(false);
        g->BlockMode = true;

        // Target, copy text and undo record: the selected block, else the
        // active cell.
        const bool selected = g->IsBlockSelected();
        int col, col2, row, row2;
        if (selected) {
            col = g->SelBlockCol();
            col2 = g->SelBlockCol2();
            row = g->SelBlockRow();
            row2 = g->SelBlockRow2();
        } else {
            col = col2 = g->ActiveCol();
            row = row2 = g->ActiveRow();
        }
        RecordUndoBlock(sheet, col, row, col2, row2);
        g->Col = col;
        g->Col2 = col2;
        g->Row = row;
        g->Row2 = row2;

        switch (operation) {
        case 0:  // Copy
        case 1:  // Cut
            CopyCol = col;
            CopyCol2 = col2;
            CopyRow = row;
            CopyRow2 = row2;
            if (operation == 1) SetUndoEnabled(true);
            ClipboardClear();
            ClipboardSetText(selected ? g->Clip() : g->Text());
            if (operation == 1) g->Action(12);
            break;
        case 2: {  // Paste
            const bool hasText = ClipboardHasText();
            const QString text = ClipboardText();
            if (!selected) {
                // A block of the copy block's size from the active cell,
                // clipped to the grid as the grid lays the text out: a block
                // that is one cell after the clipping takes the text's own
                // shape.  The undo record covers exactly those cells.
                const int targetCol2 = col + (CopyCol2 - CopyCol);
                const int targetRow2 = row + (CopyRow2 - CopyRow);
                col2 = std::min(targetCol2, g->MaxCols());
                row2 = std::min(targetRow2, g->MaxRows());
                if (col2 <= col && row2 <= row) shapeBlock(g, text, col, row, col2, row2);
                RecordUndoBlock(sheet, col, row, col2, row2);
                g->Col = col;
                g->Col2 = targetCol2;
                g->Row = row;
                g->Row2 = targetRow2;
            }
            SetUndoEnabled(true);
            // Without text on the clipboard (a picture, nothing) no cell is
            // emptied.
            if (hasText) g->setClip(text);
            break;
        }
        default:
            break;
        }
        if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Edit Error"));
    }
}
