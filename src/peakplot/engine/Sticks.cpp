/*
 * Draws a window's peaks as vertical sticks from the zero line to their intensity or its
 * logarithm, with x taken from the scale that SetupPeakScale set (PixelsPerUnit, the range arrays,
 * RangeFirst). Each stick gets its own colour and style and an optional label. PlotSticks draws
 * the frame first and the sticks after it, then puts back pen width 1 and the solid style. On a
 * failure it resets the picture and shows the message.
 */
#include "peakplot/engine/Sticks.h"

#include <QString>
#include <cmath>
#include <stdexcept>

#include "peakplot/engine/Axes.h"
#include "peakplot/engine/Labels.h"
#include "peakplot/engine/PlotModel.h"
#include "platform/Dialogs.h"
#include "platform/Surface.h"

using namespace platform;

float StickTopOf(const PlotModel& m, float intensity) {
    if (!m.GraphLogScale) return intensity;
    // The negated test also catches NaN, so Log10 never receives 0, a negative value or NaN.
    if (!(intensity > 0)) return 0.0f;
    // An intensity of 100 stands at 100, and 10 at 50.
    return float(50 * Log10(intensity));
}

float PeakX(const PlotModel& m, float v) {
    const bool manual = m.GraphScaleType == PlotMode::Manual;
    const bool twoTheta = m.GraphXType == PlotMode::TwoTheta;
    // The auto origin is the first sorted peak, the same value setTicks used as its start, so both
    // agree on where the first tick lies.
    const float origin = manual ? m.GraphXMin : (twoTheta ? m.GraphTwoTheta.at(1) : m.GraphD.at(1));
    // PlotLeft + 44 is the first tick. With PlotLeft 68, PixelsPerUnit 8.8 and v - origin 5, x is
    // 112 + 44 = 156.
    return float(m.PlotLeft + 44) + (v - origin) * m.PixelsPerUnit;
}

namespace {

// One pass over the window peaks ("Auto") or the range peaks ("Manual").
void stickPass(PlotModel& m, Surface& s, bool manual, const std::vector<float>& x) {
    const int count = manual ? m.RangeCount : m.GraphPeakCount;
    const bool labels = m.GraphLabelType != LabelKind::None;
    for (int i = 1; i <= count; ++i) {
        const size_t k = size_t(i);
        // Grows so that index k exists; the vector never shrinks.
        if (m.StickTops.size() < k + 1) m.StickTops.resize(k + 1);
        const float intensity = manual ? m.RangeIntensity.at(k) : m.GraphIntensity.at(k);
        m.StickTops[k] = StickTopOf(m, intensity);
        m.StickX = PeakX(m, x.at(k));
        m.StickTop = m.StickTops[k];
        // The style of the peak drawn (range peak k is window peak RangeFirst + k - 1).
        s.setDrawStyle(m.GraphStyle.at(manual ? size_t(m.RangeFirst + i - 1) : k));
        // Colours are stored as floats; each is rounded and masked to its 24 RGB bits.
        const uint32_t color =
            uint32_t(std::llround(manual ? m.RangeColor.at(k) : m.GraphColor.at(k))) & 0xFFFFFF;
        s.Line(m.StickX, 0, m.StickX, m.StickTop, color);
        if (labels) {
            const QString text = PeakLabelText(m, i);
            ApplyLabelFont(s);
            s.setForeColor(color);
            const double h = s.TextHeight(QStringLiteral("1"));
            // Puts the label one digit-height away from the stick top.
            s.CurrentY = m.StickTop - h;
            s.Print(text);
        }
    }
}

}  // namespace

// A scale type other than "Auto" or "Manual", or any other x type, draws no sticks.
void DrawStickPattern(PlotModel& m, Surface& s) {
    const uint32_t axes = uint32_t(std::llround(m.GraphAxesColor)) & 0xFFFFFF;
    const bool manual = m.GraphScaleType == PlotMode::Manual;
    const bool automatic = m.GraphScaleType == PlotMode::Auto;
    if (m.GraphXType == PlotMode::TwoTheta) {
        s.setForeColor(axes);
        s.setDrawWidth(m.GraphLineWidth);
        if (automatic) stickPass(m, s, false, m.GraphTwoTheta);
        if (manual) stickPass(m, s, true, m.RangeTwoTheta);
    }
    if (m.GraphXType == PlotMode::dSpacing) {
        s.setForeColor(axes);
        s.setDrawWidth(m.GraphLineWidth);
        if (automatic) stickPass(m, s, false, m.GraphD);
        if (manual) stickPass(m, s, true, m.RangeD);
    }
}

void PlotSticks(PlotModel& m, Surface& s) {
    try {
        DrawPlotFrame(m, s);
        DrawStickPattern(m, s);
        // Restores the pen so that later drawing does not inherit the last stick's width and
        // style.
        s.setDrawWidth(1);
        s.setDrawStyle(vbSolid);
    } catch (const std::exception& e) {
        // The picture is reset before the message is shown.
        ResetAfterPlotError(m, s);
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Plotting Error"));
    }
}
