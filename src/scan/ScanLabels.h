// Peak labels of a scan window: a label above every extracted peak (made
// afresh at each drawing from the window's label type) and placed labels
// (one at a time for the peak current in the grid, each stored with its
// font and drawn again at each redraw).  The same drawing serves the screen
// and, through PrintLabelsAll and PrintLabels1 (scan/ScanPrint.h), the
// printed page.
#pragma once

#include <QString>

struct ScanModel;
namespace platform {
class Surface;
}

// The text of peak k for the window's label type: "Code" (k, "###"),
// "TwoTheta" ("#0.0#"), "dSpacing" ("#0.0##"), "Intensity" ("###"), "hkl",
// "Name", "Text" (UserLabel); any other type gives "".
QString ScanLabelText(const ScanModel& m, int k);

// Appends a placed label for the peak of grid row `row` in the program's
// peak-label font, black, with the text of the window's label type.  A row
// that shows no peak adds nothing (false).
bool BuildPeakLabels(ScanModel& m, int row);

// A label standing on the apex of every extracted peak, in the program's
// peak-label font, black.  Nothing is stored.
void PlotLabelsAll(ScanModel& m, platform::Surface& s);
// The placed labels, each in its own font and colour, standing on its peak.
void PlotLabels1(ScanModel& m, platform::Surface& s);

// Empties the placed labels.
void ClearPlacedLabels(ScanModel& m);
