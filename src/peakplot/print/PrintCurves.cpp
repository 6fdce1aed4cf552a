#include "peakplot/print/PrintCurves.h"

#include <QString>
#include <stdexcept>

#include "peakplot/engine/CurveGeometry.h"
#include "peakplot/engine/CurvePlot.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/print/PrintAxes.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"
#include "platform/Surface.h"

using namespace platform;

bool PrintCurvedTwoTheta(PlotModel& m, PrintPage& page, Surface& s) {
    try {
        page.FontWarningShown = false;
        PrintAxes(m, page, s);
        // Profiles along d-spacing take a one-pixel pen, along two-theta the
        // window's line width.
        const bool dSpacing = m.GraphXType == PlotMode::dSpacing;
        s.setDrawWidth(PrinterPen(page, dSpacing ? 1 : m.GraphLineWidth));
        s.setDrawStyle(vbSolid);
        if (const std::optional<CurvePass> pass = CurvePassOf(m, CurveRenderer::Printer))
            DrawCurveItems(m, s, CurveProfiles(*pass));
        SetMousePointer(vbDefault);
        return true;
    } catch (const std::exception& e) {
        SetMousePointer(vbDefault);
        const auto* runtime = dynamic_cast<const RuntimeError*>(&e);
        MsgBox(runtime ? runtime->description() : QString::fromUtf8(e.what()), vbExclamation,
               QStringLiteral("Plotting Error"));
        return false;
    }
}
