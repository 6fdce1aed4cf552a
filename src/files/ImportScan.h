// Scan files into sheets: File > Import... (ImportScan), Help > Demo Data...,
// and the registration of the import, text import and file viewer commands.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "files/ScanReaders.h"

class Main1;

// The filter of the Import dialog; its index chooses the reader.
extern const QString ImportScanFilter;

// Shared texts of the import messages (title "Open File Error").
extern const QString OpenFileErrorTitle;    // "Open File Error"
extern const QString CannotOpenFileText;    // "Cannot Open File"
extern const QString FileTooLargeText;      // "Your file is too large (>50000 Rows). ..."
extern const QString UnableToOpenFormatText;  // "Unable to Open this File Format"

// File > Import...: asks for a file and its type and reads it into a new
// sheet.  Tab text goes in from row 1, delimited scans from row 2 as text;
// fixed-step scans become two-theta and intensity rows of the peak table.
// The sheet's caption names the file, but the sheet keeps no path of its
// own: Save asks for a name.  A failed import leaves the new sheet with
// what it got and without the path; a fixed-step scan that describes no
// diffraction scan (a point at no diffraction angle, a header start or step
// that is no number) makes no sheet.
void ImportScan();

// The demo scan shipped with the program, in the data folder.
QString DemoDataPath();
// Help > Demo Data...: the demo scan into a new sheet, with the default
// column map and headings.
void DemoData();
// The same with another file (tests).
void LoadDemoData(const QString& path);

// The file a sheet shows: its own document, or else the file it was
// imported from; empty for a sheet that came from neither.
QString SheetSourceFile(const Main1* sheet);
// Marks the sheet as imported from `path` (no document path).
void SetSheetSource(Main1* sheet, const QString& path);

// Cells pasted into a sheet's grid from grid row `firstRow` on, one row of
// cells per line; cells past a line's last field keep their text.  The
// import counted `counted` rows: when that count has reached GridRows the
// grid gets counted + 1 rows.  The caller has switched painting off.
void PasteImportRows(Main1* sheet, const scanfile::CellRows& rows, int firstRow, int counted);
// The end of an import: the grid gets the focus with row 1, column 1 as its
// current cell and paints again; the sheet's record is marked unchanged and
// the document menus are switched on.
void FinishImport(Main1* sheet);

// Hooks Import..., Import Text File..., View\Edit File... and Demo Data...
// into the frame's menus.
void registerScanImportCommands();
