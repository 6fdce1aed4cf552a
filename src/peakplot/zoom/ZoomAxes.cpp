// The zoom axes: the scale that maps the dragged rectangle onto the zoom
// surface, the plot frame with its ticks and a light grey grid over the
// rectangle.  No tick labels and no titles.
#include <cmath>

#include "peakplot/engine/Axes.h"
#include "peakplot/engine/CurveGeometry.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/zoom/ZoomView.h"
#include "platform/Surface.h"

using namespace platform;

namespace {

// The band's width and height can be negative on a descending x axis, so tick lengths use their
// magnitude; a band 200 wide and 40 high gives 3-unit intensity ticks, 1.2-unit x ticks and grid
// cells of 20 by 4.
void zoomAxes(PlotModel& m, Surface& s, const ZoomBand& b, bool ascending) {
    const double tickH = std::abs(0.015 * b.width);   // intensity ticks
    const double tickV = std::abs(0.03 * b.height);   // x ticks
    const double gridX = b.width / 10.0, gridY = b.height / 10.0;

    s.setScaleLeft(b.left);
    s.setScaleTop(b.top);
    s.setScaleWidth(b.width);
    // A negative scale height makes y grow upward from the band's top edge, as in the window's
    // picture units.
    s.setScaleHeight(-b.height);
    m.PlotLeft = 68;
    const int left = m.PlotLeft, right = m.PlotLeft + 528, base = m.PlotTopOffset;
    const uint32_t axes = RGBOf(m.GraphAxesColor);

    s.setForeColor(axes);
    s.setDrawWidth(3);
    s.Line(left, 0, right, 0);
    s.Line(left, 0, left, base + 100);
    s.Line(right, 0, right, base + 100);
    s.setDrawWidth(1);
    // Eleven x ticks, every 44 units from 112 to 552, hang below the axis.
    for (int k = 0; k <= 10; ++k) s.Line(left + 44 + 44 * k, 0, left + 44 + 44 * k, -tickV);

    s.setForeColor(RGB(160, 160, 160));
    for (int i = 0; i <= 10; ++i) {
        s.Line(b.left + gridX * i, b.top, b.left + gridX * i, b.top - b.height);
        s.Line(b.left, b.top - gridY * i, b.left + b.width, b.top - gridY * i);
    }

    auto tickPair = [&](double y, bool rightFirst) {
        if (rightFirst) {
            s.Line(right, y, right + tickH, y);
            s.Line(left, y, left - tickH, y);
        } else {
            s.Line(left, y, left - tickH, y);
            s.Line(right, y, right + tickH, y);
        }
    };
    if (!m.GraphLogScale) {
        // Only the ascending form returns to the axes colour; descending linear ticks stay in the
        // grid's grey, as do all log ticks.
        if (ascending) s.setForeColor(axes);
        for (int k = 10; k <= 100; k += 10) tickPair(base + k, ascending);
    } else {
        // Log ticks ignore PlotTopOffset: 50 × Log10 puts k = 1 at 0 and k = 10 at 50, and the
        // second loop spreads 10 to 100 over 50 to 100.
        for (int k = 1; k <= 10; ++k) tickPair(50 * Log10(k), false);
        for (int k = 10; k <= 100; k += 10) tickPair(50 * Log10(k), true);
    }
}

}  // namespace

void ZoomAxesAscending(PlotModel& m, Surface& s, const ZoomBand& band) { zoomAxes(m, s, band, true); }

void ZoomAxesDescending(PlotModel& m, Surface& s, const ZoomBand& band) { zoomAxes(m, s, band, false); }
