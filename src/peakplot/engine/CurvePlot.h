// The curve-profile plot of a peak-pattern window.
#pragma once

class PlotModel;
namespace platform {
class Surface;
}

// Redraws a curve-profile window on a picture the caller has cleared.  The
// profiles themselves are not drawn yet: the frame (axes with the zero line
// raised to 4, and the annotations) is.
void PlotCurvedTwoTheta(PlotModel& m, platform::Surface& s);
