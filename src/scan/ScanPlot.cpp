// Drawing a scan window's plot on a surface.
#include "scan/ScanPlot.h"

#include <algorithm>
#include <cmath>

#include "peakplot/PlotSettings.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "scan/ScanLabels.h"
#include "scan/ScanModel.h"

using platform::RGB;
using platform::Surface;

namespace {

const uint32_t kGridColor = RGB(105, 105, 105);
const uint32_t kBlue = RGB(0, 0, 255);

// The colour is truncated to an integer and only its low 24 bits, the RGB part, are kept.
uint32_t rgbOf(double c) { return uint32_t(int64_t(c)) & 0xFFFFFF; }

// Height of "1" in the current font, as a positive number of y units.
double lineHeight(Surface& s) { return std::fabs(s.TextHeight(QStringLiteral("1"))); }

void printAt(Surface& s, double x, double y, const QString& text) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(text);
}

}  // namespace

void MakeYLabels(ScanModel& m) {
    // Eleven labels at ScanYMin + k·step, summed in float. Example: 0..1000 gives 0, 100, … 1000.
    // TickYMin and TickYMax record the range so DrawScanAxes can skip the rebuild.
    const float step = (m.ScanYMax - m.ScanYMin) / 10.0f;
    float y = m.ScanYMin;
    for (int k = 1; k <= 11; ++k) {
        m.YTickText[size_t(k)] = vb::Format(y, QStringLiteral("#####"));
        y += step;
    }
    m.TickYMin = m.ScanYMin;
    m.TickYMax = m.ScanYMax;
}

namespace {

// Each grid position g = 0, 0.2, ... 10 (51 of them).
template <typename F>
void forEachGridStep(F&& f) {
    for (double g = 0.0; g <= 10.0; g += 0.2) f(g);
}

}  // namespace

// Applies the window font's colour, face, size, bold and italic; underline is always off.
void ApplyWinFont(Surface& s, const WinFont& f) {
    s.setForeColor(rgbOf(f.Color));
    s.setFontSize(f.Size);
    s.setFontName(f.Name);
    s.setFontSize(f.Size);
    s.setFontBold(f.Bold);
    s.setFontUnderline(false);
    s.setFontItalic(f.Italic);
}

// Returns false and changes nothing when a span or a minimum is not finite. Example: two-theta
// 10..70 gives ticks 10, 16, … 70 and PlotScaleWidth 84.
bool ComputeScanTicks(ScanModel& m) {
    const float dx = m.ScanXMax - m.ScanXMin;
    const float dy = m.ScanYMax - m.ScanYMin;
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(m.ScanXMin) || !std::isfinite(m.ScanYMin))
        return false;
    m.PlotScaleWidth = 1.4f * dx;
    m.XTick[1] = m.ScanXMin;
    for (int k = 2; k <= 11; ++k) m.XTick[size_t(k)] = m.XTick[size_t(k) - 1] + dx / 10.0f;
    for (int k = 1; k <= 11; ++k) m.XTickText[size_t(k)] = vb::Format(m.XTick[size_t(k)], QStringLiteral("#0.0"));
    MakeYLabels(m);
    return true;
}

void DrawScanAxes(ScanModel& m, Surface& s) {
    const double dx = double(m.ScanXMax) - double(m.ScanXMin);
    const double dy = double(m.ScanYMax) - double(m.ScanYMin);
    const bool extraWide = m.PlotWidth == PlotMode::ExtraWide;
    // A zero or non-finite span throws before the surface's scale is touched.
    if (!(dx != 0.0 && dy != 0.0 && std::isfinite(dx) && std::isfinite(dy)))
        throw platform::RuntimeError(platform::errInvalidPropertyValue,
                                     QStringLiteral("Check scale and data for incorrect values"));

    // User scale: the data with a fifth of its span around it, y upward.
    s.setScaleLeft(m.ScanXMin - 0.2 * dx);
    s.setScaleTop(m.ScanYMax + 0.2 * dy);
    // Example: x 10..70 and y 0..1000 give left −2, top 1200, width 84 and height −1400, so the
    // bottom edge is at −200.
    s.setScaleWidth(1.4 * dx);
    s.setScaleHeight(-1.4 * dy);
    m.PlotScaleWidth = float(1.4 * dx);
    // The y labels are rebuilt only when the range has changed since they were made.
    if (m.TickYMin != m.ScanYMin || m.TickYMax != m.ScanYMax) MakeYLabels(m);

    m.AxisX = vb::CIntUnchecked(m.ScanXMin);
    const double x0 = m.ScanXMin;  // the left axis stands at the first tick's value
    const double yMin = m.ScanYMin, yMax = m.ScanYMax, xMax = m.ScanXMax;
    const uint32_t axes = rgbOf(m.WinAxesColor);

    ApplyWinFont(s, m.WinAxesLFont);
    const double hLabel = lineHeight(s);
    // Tick marks are half the width of "10", or of "1" on an extra-wide plot.
    const double tick = s.TextWidth(extraWide ? QStringLiteral("1") : QStringLiteral("10")) / 2.0;

    // Title, centred over the axes with its lower edge at 1.1 x the top.
    s.setForeColor(uint32_t(TitleFontColor) & 0xFFFFFF);
    // The title uses the program-wide title font, not a font of the window.
    s.setFontSize(TitleFontSize);
    s.setFontName(TitleFont);
    s.setFontSize(TitleFontSize);
    s.setFontBold(TitleFontBold);
    s.setFontUnderline(TitleFontUnderline);
    s.setFontItalic(TitleFontItalic);
    if (!m.ScanTitle.isEmpty())
        printAt(s, x0 + dx / 2 - s.TextWidth(m.ScanTitle) / 2, 1.1 * yMax + lineHeight(s), m.ScanTitle);

    // Frame: left, bottom and right edges.
    s.setDrawWidth(3);
    // The frame is drawn three units wide; later lines go back to width 1.
    s.Line(x0, yMin, x0, yMax, axes);
    s.Line(x0, yMin, xMax, yMin, axes);
    s.Line(xMax, yMin, xMax, yMax, axes);
    s.setDrawWidth(1);

    // X tick labels and marks.
    ApplyWinFont(s, m.WinAxesLFont);
    for (int k = 0; k <= 10; ++k) {
        QString& text = m.XTickText[size_t(k) + 1];
        // Each tick text is remade from XTick, replacing the one ComputeScanTicks wrote, and
        // printed centred on its tick half a line below the axis.
        text = vb::Format(m.XTick[size_t(k) + 1], QStringLiteral("#0.0"));
        printAt(s, x0 + k * dx / 10 - s.TextWidth(text) / 2, yMin - hLabel / 2, text);
    }
    for (int k = 0; k <= 10; ++k) {
        const double x = x0 + k * dx / 10;
        s.Line(x, yMin, x, yMin - hLabel / 2, axes);
    }
    if (m.ShowGrid)
        forEachGridStep([&](double g) { s.Line(x0 + g * dx / 10, yMin, x0 + g * dx / 10, yMax, kGridColor); });

    // Axis titles.
    ApplyWinFont(s, m.WinAxesTFont);
    const double hTitle = lineHeight(s);
    // The y title is positioned by the width of "Intensity", whatever its actual text.
    if (!m.WinAxesTitle[1].isEmpty())
        printAt(s, x0 - s.TextWidth(QStringLiteral("Intensity")) / 2, yMax + hLabel / 2 + hTitle, m.WinAxesTitle[1]);
    if (!m.WinAxesTitle[0].isEmpty())
        printAt(s, x0 + dx / 2 - s.TextWidth(QStringLiteral("Two-Theta")) / 2, yMin - 0.1 * dy, m.WinAxesTitle[0]);

    // Y tick labels on both sides, and marks.
    ApplyWinFont(s, m.WinAxesLFont);
    // Half a line lift for the y labels, stored in the model as well.
    m.YLabelOffset = float(hLabel / 2);
    const double gap = (extraWide ? 0.02 : 0.025) * dx;
    for (int k = 0; k <= 10; ++k) {
        const QString& text = m.YTickText[size_t(k) + 1];
        // A tick with no label text is skipped; its mark is still drawn below.
        if (text.isEmpty()) continue;
        const double y = yMin + k * dy / 10 + m.YLabelOffset;
        printAt(s, x0 - gap - s.TextWidth(text), y, text);
        printAt(s, xMax + gap, y, text);
    }
    for (int k = 0; k <= 10; ++k) {
        const double y = yMin + k * dy / 10;
        // Marks stick out of both vertical edges by the tick length.
        s.Line(xMax, y, xMax + tick, y, axes);
        s.Line(x0, y, x0 - tick, y, axes);
    }
    if (m.ShowGrid)
        forEachGridStep([&](double g) { s.Line(x0, yMin + g * dy / 10, xMax, yMin + g * dy / 10, kGridColor); });
}

// Overlay 1 is green, 2 magenta, 3 blue and 4 red; every other index is yellow.
uint32_t OverlayColor(int j) {
    switch (j) {
    case 1: return RGB(0, 255, 0);
    case 2: return RGB(255, 0, 255);
    case 3: return RGB(0, 0, 255);
    case 4: return RGB(255, 0, 0);
    default: return RGB(255, 255, 0);
    }
}

void PlotTrace(Surface& s, const std::vector<float>& x, const std::vector<float>& y, int first, int last,
               double shift, uint32_t color, std::optional<float> floor) {
    // last is clamped to the shorter array's last index; first is not checked.
    last = std::min(last, int(std::min(x.size(), y.size())) - 1);
    std::vector<QPointF> points;
    points.reserve(size_t(std::max(0, last - first + 1)));
    auto flush = [&] {
        s.Polyline(points, color);
        points.clear();
    };
    for (int i = first; i <= last; ++i) {
        const size_t p = size_t(i);
        // A point below the floor ends the current polyline, and the next point starts a new one.
        points.emplace_back(x[p], y[p] - shift);
        // A segment that starts below the floor is left out: the line breaks.
        if (floor && i < last && y[p] < *floor) flush();
    }
    flush();
}

void PlotOverlay(ScanModel& m, Surface& s, int first) {
    s.setDrawWidth(1);
    // Overlays are lowered by 3% of the y span. Example: a span of 1000 shifts them down 30.
    const double shift = 0.03 * (double(m.ScanYMax) - double(m.ScanYMin));
    for (int j = std::max(1, first); j <= m.OverlayCount; ++j)
        PlotTrace(s, m.OverlayX.at(size_t(j)), m.OverlayY.at(size_t(j)), 1, m.OverlayPoints.at(size_t(j)), shift,
                  OverlayColor(j));
}

void PlotPickedPeaks(ScanModel& m, Surface& s) {
    s.setDrawWidth(1);
    for (int k = 1; k <= m.SelCount; ++k) {
        const double x = m.SelTwoTheta.at(size_t(k));
        // Each picked peak gets a full-height blue line.
        s.Line(x, m.ScanYMax, x, m.ScanYMin, kBlue);
    }
}

void PlotScan(ScanModel& m, Surface& s) {
    // Sets the scale first and throws on a bad range, so nothing else is drawn in that case.
    DrawScanAxes(m, s);

    // The drawn boxes, lines and texts, under the curve.
    s.setDrawWidth(1);
    DrawDrawnObjects(m, s);

    // The scan curve.
    s.setDrawWidth(1);
    // The floor is ScanYMin, so the curve breaks wherever it dips below the plotted range.
    PlotTrace(s, m.ScanX, m.ScanY, 1, m.ScanPoints, 0.0, rgbOf(m.WinXRDColor), m.ScanYMin);

    if (m.LabelAll) PlotLabelsAll(m, s);
    // Placed labels follow the global ShowLabels, not a field of the window.
    if (ShowLabels) PlotLabels1(m, s);
    if (m.ShowOverlays) PlotOverlay(m, s);
    // Drawn last, so picked-peak lines lie over the curve, labels and overlays.
    PlotPickedPeaks(m, s);
}
