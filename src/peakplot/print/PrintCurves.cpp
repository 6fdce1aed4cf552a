/*
 * Prints curve profiles onto a printer page. PrintCurvedTwoTheta prints the axes and then draws
 * the profiles through DrawCurvePass with the printer renderer. A d-spacing window is drawn at a
 * one-pixel pen through PrintCurved; any other window is drawn at its own line width. An exception
 * is shown under "Plotting Error" and makes the result false.
 */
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

void PrintCurved(PlotModel& m, PrintPage& page, Surface& s) {
    s.setDrawWidth(PrinterPen(page, 1));
    s.setDrawStyle(vbSolid);
    DrawCurvePass(m, s, CurveRenderer::Printer);
}

bool PrintCurvedTwoTheta(PlotModel& m, PrintPage& page, Surface& s) {
    try {
        page.FontWarningShown = false;
        PrintAxes(m, page, s);
        if (m.GraphXType == PlotMode::dSpacing) {
            PrintCurved(m, page, s);
        } else {
            s.setDrawWidth(PrinterPen(page, m.GraphLineWidth));
            s.setDrawStyle(vbSolid);
            DrawCurvePass(m, s, CurveRenderer::Printer);
        }
        SetMousePointer(vbDefault);
        return true;
    } catch (const std::exception& e) {
        SetMousePointer(vbDefault);
        // A RuntimeError supplies its own description; any other exception shows its what() text.
        const auto* runtime = dynamic_cast<const RuntimeError*>(&e);
        MsgBox(runtime ? runtime->description() : QString::fromUtf8(e.what()), vbExclamation,
               QStringLiteral("Plotting Error"));
        return false;
    }
}
