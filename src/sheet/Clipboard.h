// Edit > Copy, Cut and Paste on the active sheet through the system
// clipboard, and the copy block that sizes a paste without a selection.
#pragma once

#include <QString>

class Main1;

// operation: 0 Copy, 1 Cut, 2 Paste; other numbers only mark the sheet
// changed.  Writes the undo record and, for Copy and Cut, the copy block.
// Failures show "Edit Error".
void EditGrid(int operation);

// The size of a block text laid out in its own shape: its lines (one line
// end at the very end of the text does not start a line) and the most
// tab-separated fields of a line.  An empty text is one cell.
void ClipTextShape(const QString& text, int& cols, int& rows);

// The undo record of the grid's own paste key (Ctrl+V): the selected block,
// or without a selection the cells the clipboard text reaches from the active
// cell in its own shape.
void RecordKeyPasteUndo(Main1* sheet);
