// The scan of a scan window: read from its scan file (the readers of
// files/ScanReaders) or taken from the peak table that the Scan Plot Options
// dialog read from the active sheet.
#pragma once

#include <QString>

struct ScanModel;

// Reads ScanFileName as format ScanFileType (1 RRUFF, 2 XY processed,
// 3 Sietronics, 4 DBW, 5 ScanPI) into the window's points, sets the file type
// text, the date, the x range, the raw intensity range and the plotted range
// (the raw one widened by a tenth of its span at each end); a Sietronics
// header replaces the window's radiation entry.  TTPrec becomes 3.
// A failure is reported ("Cannot Open File", or the too-large message for a
// file of more than 50000 lines, titled "Open File Error"; "Unable to Open
// this File Format" for a type outside 1..5) and gives false: the window does
// not open.  A file without a single point, or with a point at no
// diffraction angle (two-theta at or below 0 or at or above 180), fails the
// same way.
bool ReadScanFile(ScanModel& m);

// Reads `path` as overlay type `type` (1 RRUFF, 2 XY processed, 3
// Sietronics, 4 DBW, 5 ScanPI) into the window's next overlay: its points and
// their count; the RRUFF and XY processed points widen the window's y range.
// False, with nothing changed, when the file gives no points (it cannot be
// read, a value is no finite single, a point lies at no diffraction angle,
// more than an overlay holds, no overlay slot is left): the caller reports
// it.
bool ReadOverlayFile(ScanModel& m, const QString& path, int type);

// The scan from rows 1..PeakCount of the peak table (two-theta and
// intensity): the x range from the first and last row, the intensity range
// from the same rows, widened by a tenth of its span at the bottom.  False
// (nothing shown) when the table holds more points than the window.
bool ReadScanFromTable(ScanModel& m);

// Widens the raw intensity range into the plotted one as the file reader
// does.
void WidenScanRange(ScanModel& m);
