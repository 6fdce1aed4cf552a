// Curve profiles on the printer: the axes with the zero line raised to 4,
// then the profiles of the window's peaks along two-theta or d-spacing.
#pragma once

class PlotModel;
struct PrintPage;
namespace platform {
class Surface;
}

// False when the drawing failed (after its message).  Profiles along
// two-theta take the window's line width; a "dSpacing" window is drawn by
// PrintCurved.
bool PrintCurvedTwoTheta(PlotModel& m, PrintPage& page, platform::Surface& s);
// The profiles of a "dSpacing" window with their labels at a one-pixel pen,
// on the page PrintCurvedTwoTheta has set up (axes drawn).
void PrintCurved(PlotModel& m, PrintPage& page, platform::Surface& s);
