// Curve profiles on the printer: the axes with the zero line raised to 4,
// then the profiles of the window's peaks along two-theta or d-spacing.
#pragma once

class PlotModel;
struct PrintPage;
namespace platform {
class Surface;
}

// False when the drawing failed (after its message).
bool PrintCurvedTwoTheta(PlotModel& m, PrintPage& page, platform::Surface& s);
