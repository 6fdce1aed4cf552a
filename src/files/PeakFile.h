// The own peak file (extension KVN), Tab-delimited and comma-separated peak
// text: writing a sheet's grid, and opening a peak file into a new sheet.
//
// Own peak file: line 1 "Korvane File" (a sheet) or "Korvane Peak File" (the
// scan window's peak export), line 2 the date of saving, line 3 the
// radiation entry (for example "CuKa=1.541838"), then one line per grid row:
// the row's cells from column 1, separated by Tabs.  Lines end with CR LF.
// Tab-delimited text is the same row lines without the three header lines;
// comma-separated text has for every grid row the cells of columns 1 to 8,
// each followed by ",".
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {
class Grid;
}

enum class PeakFileFormat { Own, TabText, CommaText };

inline const QString PeakFileHeader = QStringLiteral("Korvane File");
inline const QString ScanPeakFileHeader = QStringLiteral("Korvane Peak File");
// Row lines a peak file may hold; a further line of text is refused.
inline constexpr int MaxPeakFileRows = 50000;
// Columns a peak file's row lines fill; further fields are dropped.
inline constexpr int PeakFileColumns = 12;

// A cell's text as one field of a row line: a Tab or a line break in it
// would shift or split the row when the file is read again, so each is
// written as a space.
QString PeakFileField(QString text);

// The bytes of a grid written in a format (every grid row, empty ones too;
// the own format's date line is `date`).
QByteArray PeakFileBytes(const platform::Grid& grid, PeakFileFormat format, const QString& date,
                         const QString& wavelength);
// Writes a grid to `path` in a format, dated today and with the current
// Wavelength, through a temporary file (an old file survives a failure).
// False with the failure's description in `error`.
bool WritePeakFile(const platform::Grid& grid, const QString& path, PeakFileFormat format, QString& error);

// File > Open...: asks for a peak file and opens it into a new sheet.
void FileOpen();
// Opens the peak file named by FileName into a new sheet (the recent files).
void OpenPeakFile();
