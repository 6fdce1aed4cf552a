// Program-wide values of the spreadsheet side: column map, number formats,
// grid options, wavelength, colour palette, the undo record and copy block.
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <vector>

// Column map: the sheet column of each peak field (0..8).
inline int TwoTCol = 1;
inline int IntensityCol = 2;
inline int DCol = 3;
inline int hklCol = 4;
inline int NameCol = 5;
inline int ColorCol = 6;

// Decimal places of d-spacing, two-theta and intensity texts (0..6).
inline int dPrec = 5;
inline int TTPrec = 3;
inline int INTPrec = 3;

// Enter-key direction: false moves down, true moves right.
inline bool Grid = false;
// Column heading style of the sheets: "Numbers" gives numbers, any other
// text letters.
inline QString Headers = "Letters";

// Sheet grid font.
inline QString GridFontName = "MS Sans Serif";
inline float GridFontSize = 9.75f;
inline bool GridFontBold = true;
inline bool GridFontItalic = false;

// Wavelength list (entries 1..WaveCount; entry 0 unused), the current entry
// and its parsed value in Angstroms.
inline std::vector<QString> Wavelengths{QString()};
inline int WaveCount = 0;
inline QString Wavelength;
inline double WavelengthValue = 0.0;

// The palette of the settings store's defaults (entries 1..43).
const std::array<long, 44>& DefaultColors();

// Colour palette, entries 1..43 (0 unused), RGB as red + 256 green + 65536 blue.
inline std::array<long, 44> Colors = DefaultColors();
inline bool AutoColors = true;

// Normalize dialog values (single precision, as typed: a column of 1.5
// shows again as 1.5 and normalises column 2).
inline float NormColumn = 1.0f;
inline float NormValue = 100.0f;

// Undo record: a block of grid cells and its text before the change.
inline int UndoCol = 0, UndoCol2 = 0, UndoRow = 0, UndoRow2 = 0;
inline QString UndoText;
// How the record's text was taken, which is how Undo puts it back: the one
// cell's text, or the block's text (tabs between cells, line ends between
// rows).
enum class UndoRecordKind { None, Cell, Block };
inline UndoRecordKind UndoKind = UndoRecordKind::None;
// The sheet the record was taken from: Undo writes into no other (null once
// that sheet has closed).
class Main1;
inline QPointer<Main1> UndoSheet;
// Copy block: the block of the last Copy or Cut (all zero before the first).
inline int CopyCol = 0, CopyCol2 = 0, CopyRow = 0, CopyRow2 = 0;

// RGB helper.
inline long RGBValue(int r, int g, int b) { return long(r) + 256L * g + 65536L * b; }

// The default column map: two-theta 1, intensity 2, d-spacing 3, hkl 4,
// name 5, colour 6.
void SetDefaultColumnMap();

// Restores these values to their start-up state.
void resetSheetValues();
