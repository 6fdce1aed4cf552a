// The printed scan: the window's plot drawn on a page in data units, its
// scale chosen from the page's orientation and the window's print size.
#pragma once

struct ScanModel;
namespace platform {
class Surface;
}

// The page scale, title, frame, ticks, labels, axis titles ("Intensity",
// "Two-Theta") and grid.  `landscape` is the page's orientation; a print
// size other than "Small" is printed as "Large".
void PDrawAxes1(ScanModel& m, platform::Surface& page, bool landscape);
// A label standing on the apex of every extracted peak, in the program's
// peak-label font, black; the placed labels, each in its own font and
// colour.  The screen's drawing (scan/ScanLabels.h) on the page, whose text
// heights run down it; nothing is stored.
void PrintLabelsAll(ScanModel& m, platform::Surface& page);
void PrintLabels1(ScanModel& m, platform::Surface& page);
// The overlays on the page, each in its colour a twentieth of the range
// below its values.  A failing overlay ends the overlays without a message.
void PrintOverlay(ScanModel& m, platform::Surface& page);
// The whole page: axes, the drawn boxes, lines and texts, the scan curve
// (every pair of points joined), the peak labels, the overlays (a twentieth
// of the range below their values) and a yellow line at every picked peak.  Thin lines are `printFactor` printer pixels wide,
// thick ones three times that.  Throws platform::RuntimeError where the
// drawing fails; the caller ends or aborts the document.
void DrawScanPage(ScanModel& m, platform::Surface& page, bool landscape, double printFactor);
