// The stick pattern on the printer and the labels printed with it: one
// vertical line per peak from the zero line to its top, each followed by the
// peak's label, on the page the printer axes have set up.
#pragma once

class PlotModel;
struct PrintPage;
namespace platform {
class Surface;
}

// Axes, then the sticks at the window's line width scaled to the printer,
// each in its colour and line style and with its label.  A failure is
// reported with the title "Plotting Error", resets what a failed screen
// plot resets, and ends the sticks: the result is then false.
bool PrintSticks(PlotModel& m, PrintPage& page, platform::Surface& s);

// The label of stick i (window peak i under "Auto", range peak i under
// "Manual") standing on the top of the stick just drawn (StickX, StickTop),
// in the peak's colour and the program-wide label font.  Nothing for the
// label type "None".
void PrintPeakLabel(PlotModel& m, platform::Surface& s, int i);
