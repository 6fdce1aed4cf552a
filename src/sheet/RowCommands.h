// Row commands on the active sheet and the numbered command entry through
// which the frame's Edit menu and toolbar start them.
#pragma once

// Runs one command on the active sheet: 0 open a peak file, 1 save, 2 print
// the peak list, 3 delete the active row, 4 insert a row at the active row,
// 5 convert in the direction of the Calc item with the check mark, 6 plot the
// peaks; any other number does nothing.
void DoCommand(int command);

// Inserts a blank row at the active row (the grid grows by one row first, so
// no row is pushed out).
void InsertRow();
// Deletes the active row (the grid ends one row shorter).
void DeleteRow();
// Edit > Delete All Rows: deletes every row of the selected block (the
// active row without a selection); the grid keeps its row count.
void DeleteAllRows();

// The Edit menu's row items: Delete Row (index 0), Delete All Rows (1),
// Insert Row.
void mnuDelete_Click(int index);
void mnuInsert_Click();
