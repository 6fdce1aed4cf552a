#include "peakplot/print/PrintCurves.h"

#include "peakplot/engine/PlotModel.h"
#include "peakplot/print/PrintAxes.h"

bool PrintCurvedTwoTheta(PlotModel& m, PrintPage& page, platform::Surface& s) {
    page.FontWarningShown = false;
    PrintAxes(m, page, s);
    // The profiles follow the screen's curve geometry; until it draws them
    // the printed curve window holds its frame, as the screen does.
    return true;
}
