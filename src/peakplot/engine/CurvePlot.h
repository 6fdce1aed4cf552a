// The curve-profile plot of a peak-pattern window.
#pragma once

#include <vector>

class PlotModel;
struct CurveItem;
enum class CurveRenderer;
namespace platform {
class Surface;
}

// Redraws a curve-profile window on a picture the caller has cleared: the
// frame (axes with zero intensity at 4, the annotations), then the profiles
// of the window's peaks along two-theta or d-spacing with their labels, at
// the window's line width, which the pen keeps afterwards.  A failure keeps
// what was drawn and is reported with the title "Plotting Error"; along
// two-theta it also resets what ResetAfterPlotError resets.
void PlotCurvedTwoTheta(PlotModel& m, platform::Surface& s);
// The profiles of a "dSpacing" window with their labels, drawn by
// PlotCurvedTwoTheta after its frame; nothing of the frame.
void PlotCurved(PlotModel& m, platform::Surface& s);

// Draws curve items in order: each line in its colour (as the pen colour),
// each label (the text of its peak by the window's label type, in the
// program-wide label font) standing on its anchor.
void DrawCurveItems(const PlotModel& m, platform::Surface& s, const std::vector<CurveItem>& items);
// The profiles of the window's pass (CurvePassOf) as `who` draws them;
// nothing where the window has no pass.
void DrawCurvePass(const PlotModel& m, platform::Surface& s, CurveRenderer who);
