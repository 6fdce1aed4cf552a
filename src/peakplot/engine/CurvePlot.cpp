#include "peakplot/engine/CurvePlot.h"

#include <QString>
#include <stdexcept>

#include "peakplot/engine/Labels.h"
#include "peakplot/engine/PlotModel.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Surface.h"

using namespace platform;

void PlotCurvedTwoTheta(PlotModel& m, Surface& s) {
    try {
        m.PlotTopOffset = 4;
        DrawPlotFrame(m, s);
        s.setDrawStyle(vbSolid);
    } catch (const std::exception& e) {
        SetMousePointer(vbDefault);
        ResetAfterPlotError(m, s);
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Plotting Error"));
    }
}
