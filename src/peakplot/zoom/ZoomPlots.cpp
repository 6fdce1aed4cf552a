// The zoomed pattern: the window's sticks or curve profiles drawn again on
// the zoom surface, in the window's picture units, under the zoom axes.
#include <QString>
#include <exception>

#include "peakplot/engine/CurveGeometry.h"
#include "peakplot/engine/CurvePlot.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/PlotSettings.h"
#include "peakplot/zoom/ZoomView.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"
#include "platform/Surface.h"

using namespace platform;

namespace {

void zoomAxes(PlotModel& m, Surface& s, const ZoomBand& band) {
    s.setBackColor(RGB(255, 255, 255));
    if (m.GraphXAscending)
        ZoomAxesAscending(m, s, band);
    else
        ZoomAxesDescending(m, s, band);
}

// A failed zoom drawing: its cause is reported and zoom mode ends.
void zoomFailed(PlotModel& m, const std::exception& e) {
    const auto* runtime = dynamic_cast<const RuntimeError*>(&e);
    MsgBox(runtime ? runtime->description() : QString::fromUtf8(e.what()), vbExclamation,
           QStringLiteral("Zoom Error"));
    m.ZoomMode = false;
    SetMousePointer(vbDefault);
}

}  // namespace

bool PlotZoomSticks(PlotModel& m, Surface& s, const ZoomBand& band) {
    try {
        m.PlotLeft = 68;
        zoomAxes(m, s, band);
        DrawStickPattern(m, s);
        s.setDrawWidth(1);
        return true;
    } catch (const std::exception& e) {
        zoomFailed(m, e);
        return false;
    }
}

void PlotZoomCurved(PlotModel& m, Surface& s) { DrawCurvePass(m, s, CurveRenderer::Zoom); }

bool PlotZoomCurvedTwoTheta(PlotModel& m, Surface& s, const ZoomBand& band) {
    try {
        m.PlotTopOffset = 4;
        zoomAxes(m, s, band);
        s.setDrawWidth(m.GraphLineWidth);
        if (m.GraphXType == PlotMode::dSpacing)
            PlotZoomCurved(m, s);
        else
            DrawCurvePass(m, s, CurveRenderer::Zoom);  // along two-theta; nothing for another x type
        return true;
    } catch (const std::exception& e) {
        zoomFailed(m, e);
        return false;
    }
}
