// Drawing a scan window's plot on a printed page.
#include "scan/ScanPrint.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Surface.h"
#include "platform/Vb.h"
#include "peakplot/PlotSettings.h"
#include "scan/ScanLabels.h"
#include "scan/ScanModel.h"
#include "scan/ScanPlot.h"

using platform::RGB;
using platform::Surface;

namespace {

// Grid lines on the page are grey, and the picked-peak markers drawn last are yellow.
const uint32_t kGrey = RGB(105, 105, 105);
const uint32_t kYellow = RGB(255, 255, 0);

// Rounds the print factor to whole printer pixels and never goes below 1. For example, 2.6 gives
// 3, and 0.3 rounds to 0 and is raised to 1.
int lineWidth(double factor) { return std::max(1, vb::CIntUnchecked(factor)); }

// Text is placed by moving the surface's current point first, since Print draws from there.
void printAt(Surface& s, double x, double y, const QString& text) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(text);
}

// Steps g from 0 by 0.2 while it stays at or below 10, so a grid line falls at each fiftieth of
// the span. The steps are summed in double.
template <typename F>
void forEachGridStep(F&& f) {
    for (double g = 0.0; g <= 10.0; g += 0.2) f(g);
}

}  // namespace

void PDrawAxes1(ScanModel& m, Surface& s, bool landscape) {
    const double xs = double(m.ScanXMax) - double(m.ScanXMin);
    const double ys = double(m.ScanYMax) - double(m.ScanYMin);
    // A zero or non-finite span is refused before any scale is set. For example, ScanXMin equal to
    // ScanXMax raises the error.
    if (!(xs != 0.0 && ys != 0.0 && std::isfinite(xs) && std::isfinite(ys)))
        throw platform::RuntimeError(platform::errInvalidPropertyValue,
                                     QStringLiteral("Check scale and data for incorrect values"));
    // Page scale: margin and height factor by orientation and size.
    const bool small = m.PrintSize == QLatin1String("Small");
    // Landscape Large keeps margin 0.2 and height 1.4, and landscape Small gets 0.5 and 2.0.
    // Portrait Large gets 0.2 and 3.0, and portrait Small gets 0.3 and 4.0.
    double margin = 0.2, height = 1.4;
    if (landscape && small) margin = 0.5, height = 2.0;
    if (!landscape) height = small ? 4.0 : 3.0;
    if (!landscape && small) margin = 0.3;
    // The margin is a fraction of each span, and the negative height makes y run upward. For
    // example, x from 10 with span 60 and margin 0.2 gives left -2 and width 84.
    s.setScaleLeft(m.ScanXMin - margin * xs);
    s.setScaleTop(m.ScanYMax + margin * ys);
    s.setScaleWidth((1 + 2 * margin) * xs);
    s.setScaleHeight(-height * ys);
    // The y labels belong to the range they were made for, so they are rebuilt only when TickYMin
    // or TickYMax differ from the current range.
    if (m.TickYMin != m.ScanYMin || m.TickYMax != m.ScanYMax) MakeYLabels(m);

    const double x0 = m.ScanXMin;  // the left axis stands at the first tick's value
    const double yMin = m.ScanYMin, yMax = m.ScanYMax, xMax = m.ScanXMax;
    // Only the low 24 bits of the stored colour are kept.
    const uint32_t axes = uint32_t(int64_t(m.WinAxesColor)) & 0xFFFFFF;
    // The caller's width is the thin width. The frame is drawn at three times it, and the thin
    // width is restored afterwards.
    const int thin = s.DrawWidth();

    ApplyWinFont(s, m.WinAxesLFont);
    const double h = s.TextHeight(QStringLiteral("1")) / 2;  // negative: text runs down
    const double w1 = s.TextWidth(QStringLiteral("1"));

    ApplyWinFont(s, m.WinTitleFont);
    if (!m.ScanTitle.isEmpty())
        printAt(s, x0 + xs / 2 - s.TextWidth(m.ScanTitle) / 2, 1.1 * yMax - s.TextHeight(QStringLiteral("1")),
                m.ScanTitle);
    m.AxisX = vb::CIntUnchecked(m.ScanXMin);

    // Only the left, bottom and right sides are drawn; the frame has no top line.
    s.setDrawWidth(3 * thin);
    s.Line(x0, yMin, x0, yMax, axes);
    s.Line(x0, yMin, xMax, yMin, axes);
    s.Line(xMax, yMin, xMax, yMax, axes);
    s.setDrawWidth(thin);

    ApplyWinFont(s, m.WinAxesLFont);
    for (int v = 0; v <= 10; ++v) {
        // The tick values are XTick 1..11 with one decimal, so 12.345 shows as 12.3. Each label is
        // centred under its tick.
        const QString text = vb::Format(m.XTick[size_t(v) + 1], QStringLiteral("#0.0"));
        printAt(s, x0 + v * xs / 10 - s.TextWidth(text) / 2, yMin + 1.5 * h, text);
    }
    // The tick marks run from the axis by h, half a label height, in the same direction as the
    // labels.
    for (int v = 0; v <= 10; ++v) s.Line(x0 + v * xs / 10, yMin, x0 + v * xs / 10, yMin + h, axes);
    if (m.ShowGrid) forEachGridStep([&](double g) { s.Line(x0 + g * xs / 10, yMin, x0 + g * xs / 10, yMax, kGrey); });

    ApplyWinFont(s, m.WinAxesLFont);
    // The label height is measured in the label font, so the axis titles clear the label row.
    const double th = s.TextHeight(QStringLiteral("1"));
    ApplyWinFont(s, m.WinAxesTFont);
    const QString yTitle = QStringLiteral("Intensity"), xTitle = QStringLiteral("Two-Theta");
    printAt(s, x0 - s.TextWidth(yTitle) / 2, yMax - th - s.TextHeight(QStringLiteral("1")), yTitle);
    printAt(s, x0 + xs / 2 - s.TextWidth(xTitle) / 2, yMin + th + 1.5 * h, xTitle);

    ApplyWinFont(s, m.WinAxesLFont);
    // The label is shifted by half its height so that its middle lines up with the tick.
    const double yoff = -s.TextHeight(QStringLiteral("1")) / 2;
    for (int v = 0; v <= 10; ++v) {
        const QString& text = m.YTickText[size_t(v) + 1];
        // An empty text skips only its labels; the tick marks below are still drawn.
        if (text.isEmpty()) continue;
        const double y = yMin + v * ys / 10 + yoff;
        // The left label is right-aligned to end one character plus 1 % of the span before the
        // axis. The right label starts the same distance past the right side.
        printAt(s, x0 - 0.01 * xs - s.TextWidth(text) - w1, y, text);
        printAt(s, xMax + 0.01 * xs + w1, y, text);
    }
    for (int v = 0; v <= 10; ++v) {
        const double y = yMin + v * ys / 10;
        s.Line(xMax, y, xMax + w1, y, axes);
        s.Line(x0, y, x0 - w1, y, axes);
    }
    if (m.ShowGrid) forEachGridStep([&](double g) { s.Line(x0, yMin + g * ys / 10, xMax, yMin + g * ys / 10, kGrey); });
}

void PrintLabelsAll(ScanModel& m, Surface& s) { PlotLabelsAll(m, s); }

void PrintLabels1(ScanModel& m, Surface& s) { PlotLabels1(m, s); }

void PrintOverlay(ScanModel& m, Surface& s) {
    // A failing overlay ends the overlays alone; the page goes on.
    try {
        // Each overlay is lowered by a twentieth of the range. For example, 0..1000 gives 50.
        const double shift = (double(m.ScanYMax) - double(m.ScanYMin)) / 20;
        // The .at calls throw on a missing slot, and the catch below then skips the remaining
        // overlays.
        for (int j = 1; j <= m.OverlayCount; ++j)
            PlotTrace(s, m.OverlayX.at(size_t(j)), m.OverlayY.at(size_t(j)), 1, m.OverlayPoints.at(size_t(j)),
                      shift, OverlayColor(j));
    } catch (const std::exception&) {
    }
}

void DrawScanPage(ScanModel& m, Surface& s, bool landscape, double printFactor) {
    // Thin lines take the page's pixel width, and the axes frame is three times that.
    const int thin = lineWidth(printFactor);
    s.setDrawWidth(thin);
    PDrawAxes1(m, s, landscape);
    s.setDrawWidth(thin);
    DrawDrawnObjects(m, s);

    const uint32_t curve = uint32_t(int64_t(m.WinXRDColor)) & 0xFFFFFF;
    // The curve takes points 1..ScanPoints with no shift and no floor.
    PlotTrace(s, m.ScanX, m.ScanY, 1, m.ScanPoints, 0.0, curve);

    // LabelAll comes from the model, while ShowLabels is shared program state.
    if (m.LabelAll) PrintLabelsAll(m, s);
    if (ShowLabels) PrintLabels1(m, s);
    if (m.ShowOverlays) PrintOverlay(m, s);

    s.setDrawWidth(thin);
    // Each picked two-theta gets a full-height line, drawn last so that it lies over everything
    // else.
    for (int k = 1; k <= m.SelCount; ++k)
        s.Line(m.SelTwoTheta.at(size_t(k)), m.ScanYMax, m.SelTwoTheta.at(size_t(k)), m.ScanYMin, kYellow);
}
