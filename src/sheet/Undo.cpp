/*
 * Keeps the single undo record in the program-wide values and lays it back into its sheet.
 * Recording first selects the cells on the grid, then reads their text: one cell through GetText,
 * or a block through Clip. Undo sets the same selection and writes the text back with setText or
 * setClip. A record must therefore be read back the same way it was written.
 */
#include "sheet/Undo.h"

#include <algorithm>
#include <exception>

#include "app/AppState.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"

using namespace platform;

void RecordUndoCell(Main1* sheet, int col, int row) {
    if (!sheet) return;
    platform::Grid* g = sheet->Grid1;
    // The grid's selection is moved to the cell as well, so the selection matches the record.
    g->Col = g->Col2 = col;
    g->Row = g->Row2 = row;
    UndoText = g->GetText(col, row);
    UndoCol = UndoCol2 = col;
    UndoRow = UndoRow2 = row;
    UndoKind = UndoRecordKind::Cell;
    UndoSheet = sheet;
}

void RecordUndoBlock(Main1* sheet, int col, int row, int col2, int row2) {
    if (!sheet) return;
    // Only cells of the grid are recorded, so that Undo lays the text back
    // over the same cells.
    col2 = std::min(col2, sheet->Grid1->MaxCols());
    row2 = std::min(row2, sheet->Grid1->MaxRows());
    // Example: a block from column 3 to 10 in row 5, on a grid of 3 columns, clamps to column 3
    // and is recorded as the one cell (3, 5).
    if (col2 <= col && row2 <= row) {
        RecordUndoCell(sheet, col, row);
        return;
    }
    platform::Grid* g = sheet->Grid1;
    g->Col = col;
    g->Col2 = col2;
    g->Row = row;
    g->Row2 = row2;
    // Clip reads the selection set just above, so the four selection fields must be written first.
    UndoText = g->Clip();
    UndoCol = col;
    UndoCol2 = col2;
    UndoRow = row;
    UndoRow2 = row2;
    UndoKind = UndoRecordKind::Block;
    UndoSheet = sheet;
}

void UndoEdit() {
    // The QPointer gives null once the recorded sheet has closed; Undo is then switched off and
    // nothing is written.
    Main1* sheet = UndoSheet.data();
    if (!sheet || UndoKind == UndoRecordKind::None) {
        SetUndoEnabled(false);
        return;
    }
    platform::Grid* g = sheet->Grid1;
    try {
        // An edit still open in the recorded cell is given up: its old text
        // is what comes back.
        if (g->isEditing()) g->cancelEdit();
        const bool oneCell = UndoCol == UndoCol2 && UndoRow == UndoRow2;
        // A block record that covers one cell is laid back as plain cell text.
        if (UndoKind == UndoRecordKind::Block && !oneCell) {
            g->BlockMode = true;
            g->Col = UndoCol;
            g->Col2 = UndoCol2;
            g->Row = UndoRow;
            g->Row2 = UndoRow2;
            g->setClip(UndoText);
        } else {
            g->BlockMode = false;
            g->Col = g->Col2 = UndoCol;
            g->Row = g->Row2 = UndoRow;
            g->setText(UndoText);
        }
        // Undo goes off and the sheet is marked changed only after the write succeeds; after a
        // failure Undo stays enabled.
        SetUndoEnabled(false);
        g->BlockMode = false;
        if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
    } catch (const std::exception& e) {
        g->BlockMode = false;
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Undo Error"));
    }
}
