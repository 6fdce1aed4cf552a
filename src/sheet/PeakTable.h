// The program-wide peak table: the working copy of one peak list, with the
// text of the sheet cells it came from, and its transfer to and from the
// active sheet's grid.
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <vector>

// Capacity of the table: rows 0..MaxPeakRows (row 0 unused).
inline constexpr int MaxPeakRows = 50000;
// Columns of SheetText / PrintText: 0..12.
inline constexpr int SheetTextCols = 13;

// Entries 0..MaxPeakRows from the start (a command may store into any).
inline std::vector<float> PeakTwoTheta(MaxPeakRows + 1);   // degrees
inline std::vector<float> PeakD(MaxPeakRows + 1);          // Angstroms
inline std::vector<float> PeakIntensity(MaxPeakRows + 1);
inline std::vector<QString> PeakName(MaxPeakRows + 1);
inline std::vector<float> PeakColor(MaxPeakRows + 1);      // colour number into Colors
inline std::vector<QString> PeakHkl(MaxPeakRows + 1);
inline int PeakCount = 0;
inline float MaxIntensity = 0.0f;

// Cell texts of the active sheet: column c (0..12), table row r (0..50000),
// i.e. grid column c of grid row r + 1.  Indexes outside the table raise
// std::out_of_range (a read failure).  Memory is held only for the rows in
// use (columns 1..8 of a row in one compact block, as the grid keeps them; a
// cell handed out here gets a string of its own); a cell keeps its address
// until the table is cleared.
QString& SheetText(int c, int r);
QString& PrintText(int c, int r);
// Cells (columns[k], r) of SheetText set to texts[k], k < n <= 8, as that many
// assignments would, without a string per cell (a table of many rows).
void SetSheetTexts(int r, const int* columns, const QLatin1StringView* texts, int n);
// Empties every cell of SheetText (every cell an empty text) and gives its
// memory back.
void ClearSheetText();
void ClearPrintText();

inline std::vector<QString> ColHeaders;  // 0..n; index 0 unused

inline int GridRows = 5000;       // rows of a new sheet grid
inline bool GridBusy = false;     // a transfer is working on a grid
inline bool AllowManyRows = false;  // lifts the 250-row limit of the readers

// Readers: the active sheet's grid into the table.  They return false when
// the read was refused or failed (CancelFlag is set for the row-limit and the
// size stops).
bool ReadGrid();
bool ReadScanGrid();
bool ReadScanGridForPlot();
bool ReadGridPrint();
// Writers: the table's headings and texts into the active sheet's grid.
bool WriteGrid();
bool WriteGrid2();
void EmptyStartHook();
void EmptyEndHook();

// Restores the table and its flags to their start-up state.
void resetPeakTableState();
