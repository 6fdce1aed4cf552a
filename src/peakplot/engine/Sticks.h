// The stick plot of a peak-pattern window.
#pragma once

class PlotModel;
namespace platform {
class Surface;
}

// The top of a stick of the given intensity: the intensity itself, or 50 x
// log10(intensity) on the logarithmic scale, where an intensity of 0 or
// below stands at 0 (no logarithm is taken).
float StickTopOf(const PlotModel& m, float intensity);

// The x of a peak on the picture: (PlotLeft + 44) + (v - origin) x
// PixelsPerUnit, in single precision; the origin is the first window peak
// under "Auto" and GraphXMin under "Manual".
float PeakX(const PlotModel& m, float v);

// The sticks of the window's peaks (those inside a manual range) with their
// labels, on a picture whose axes are drawn: pen colour the axes colour, the
// window's line width, each stick in its colour and line style.  StickTops,
// StickX and StickTop follow the sticks drawn.
void DrawStickPattern(PlotModel& m, platform::Surface& s);

// Redraws the whole pattern as sticks on a picture the caller has cleared:
// axes, annotations, then one stick per peak in its colour and line style at
// the window's line width, each with its label.  A failure keeps what was
// drawn, resets what ResetAfterPlotError resets and is reported with the
// title "Plotting Error".
void PlotSticks(PlotModel& m, platform::Surface& s);
