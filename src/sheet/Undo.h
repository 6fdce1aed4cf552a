// One-level undo of the sheets: the record of the last typed edit, cut,
// paste or single replacement (SheetValues.h holds it) and Edit > Undo.
#pragma once

class Main1;

// Write the undo record (all its fields) from the sheet's grid: one cell and
// its text, or a block and its block text.  A block of one cell is recorded
// as that cell.
void RecordUndoCell(Main1* sheet, int col, int row);
void RecordUndoBlock(Main1* sheet, int col, int row, int col2, int row2);

// Edit > Undo: puts the recorded text back, the way it was taken (a cell's
// text into that cell, a block's text into that block), into the sheet it
// was taken from, marks that sheet changed and switches Undo off.  Nothing
// is written when that sheet has closed.  Failures show "Undo Error".
void UndoEdit();
