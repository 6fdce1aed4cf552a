/*
 * Prints a stick pattern. PrintSticks draws the axes, then one line per peak from y 0 up to its
 * top. Positions, intensities and colours come from the range lists under "Manual" and from the
 * window lists under "Auto". After each stick, PrintPeakLabel prints that peak's label above its
 * top. A failure is reported and goes through ResetAfterPlotError.
 */
#include "peakplot/print/PrintSticks.h"

#include <QString>
#include <cmath>
#include <stdexcept>

#include "peakplot/engine/Labels.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/print/PrintAxes.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Surface.h"

using namespace platform;

void PrintPeakLabel(PlotModel& m, Surface& s, int i) {
    if (m.GraphLabelType == LabelKind::None) return;
    const QString text = PeakLabelText(m, i);
    ApplyLabelFont(s);
    const bool manual = m.GraphScaleType == PlotMode::Manual;
    const float colour = manual ? m.RangeColor.at(size_t(i)) : m.GraphColor.at(size_t(i));
    s.setForeColor(uint32_t(std::llround(colour)) & 0xFFFFFF);
    const double h = s.TextHeight(QStringLiteral("1"));
    s.CurrentX = m.StickX;
    // The label starts at the stick's x, one text height of "1" off the stick top.
    s.CurrentY = m.StickTop - h;
    s.Print(text);
}

bool PrintSticks(PlotModel& m, PrintPage& page, Surface& s) {
    try {
        page.FontWarningShown = false;
        PrintAxes(m, page, s);
        s.setDrawWidth(PrinterPen(page, m.GraphLineWidth));
        const bool manual = m.GraphScaleType == PlotMode::Manual;
        const bool automatic = m.GraphScaleType == PlotMode::Auto;
        const bool d = m.GraphXType == PlotMode::dSpacing;
        // Any other scale type leaves only the axes and still counts as drawn.
        if (!manual && !automatic) return true;
        const std::vector<float>& x = manual ? (d ? m.RangeD : m.RangeTwoTheta) : (d ? m.GraphD : m.GraphTwoTheta);
        const int n = manual ? m.RangeCount : m.GraphPeakCount;
        for (int i = 1; i <= n; ++i) {
            const size_t k = size_t(i);
            const float intensity = manual ? m.RangeIntensity.at(k) : m.GraphIntensity.at(k);
            m.StickX = PeakX(m, x.at(k));
            m.StickTop = StickTopOf(m, intensity);
            // Range peak i takes the style of window peak RangeFirst + i - 1: with RangeFirst 5,
            // range peak 1 uses style 5.
            s.setDrawStyle(m.GraphStyle.at(manual ? size_t(m.RangeFirst + i - 1) : k));
            const float colour = manual ? m.RangeColor.at(k) : m.GraphColor.at(k);
            s.Line(m.StickX, 0, m.StickX, m.StickTop, uint32_t(std::llround(colour)) & 0xFFFFFF);
            PrintPeakLabel(m, s, i);
        }
        s.setDrawStyle(vbSolid);
        return true;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Plotting Error"));
        ResetAfterPlotError(m, s);
        SetMousePointer(vbDefault);
        return false;
    }
}
