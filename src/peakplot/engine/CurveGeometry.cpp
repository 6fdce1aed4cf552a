#include "peakplot/engine/CurveGeometry.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <exception>

#include "peakplot/engine/LsqFit.h"
#include "peakplot/engine/PlotModel.h"
#include "platform/Random.h"
#include "platform/Vb.h"

namespace {

// Points of a flank: f of HalfWidth from the foot towards the peak's x, g of
// the peak's intensity; the apex (1, 1) is the peak's own x and intensity.
constexpr double FlankF[10] = {0, 0.15, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
constexpr double FlankG[10] = {0, 0.2, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 1};
// Points of one side of a broken-line join: a of the distance and b of the
// rise from the valley; the sixth segment ends on the top itself.
constexpr double JoinA[6] = {0, 0.15, 0.3, 0.7, 0.8, 0.9};
constexpr double JoinB[6] = {0, 0.1, 0.2, 0.8, 0.9, 0.95};
// Tops closer than this are joined by a parabola.
constexpr double ParabolaLimit = 15;
// The most samples a parabola join takes: ten per picture unit of the whole
// 440-unit pattern, far more than any join of real peaks needs (a join is a
// few picture units wide); only a pattern stretched by a mistyped x (counts
// pasted into the two-theta column) reaches it, and then takes wider steps.
constexpr double MaxJoinSamples = 4400;

class Builder {
public:
    explicit Builder(const CurvePass& p) : pass(p), map(p.map), w(CurveWidthsOf(p.peakSpan, p.peakwidth)) {
        out.reserve(p.peaks.size() * 22 + 4);
    }

    std::vector<CurveItem> build() {
        const int n = int(pass.peaks.size());
        const uint32_t baseline = RGBOf(pass.baselineColor);
        const double base = 0;
        if (n == 0) {
            // Nothing to draw but the baseline across the frame.
            line(0, baseline, float(map.plotLeft - 44), map.y(base), float(map.plotLeft + 484), map.y(base));
            return std::move(out);
        }
        for (int i = 1; i <= n; ++i) {
            const bool leftClear = i == 1 || gap(i - 1, i) >= w.clearance;
            const bool rightClear = i == n || gap(i, i + 1) >= w.clearance;
            if (pass.noise && i > 1) noiseRun(i, baseline);
            if (leftClear) {
                if (!pass.noise && i > 1)
                    line(i, baseline, map.x(x(i - 1) + w.halfWidth), map.y(base), map.x(x(i) - w.halfWidth),
                         map.y(base));
                flank(i, -1);
            } else {
                join(i);
            }
            if (rightClear) flank(i, +1);
            if (pass.labels) {
                CurveItem label;
                label.kind = CurveItem::Label;
                label.peak = i;
                label.x1 = label.x2 = map.x(x(i));
                label.y1 = label.y2 = map.y(intensity(i));
                label.color = color(i);
                out.push_back(label);
            }
        }
        line(0, baseline, float(map.plotLeft - 44), map.y(base), map.x(x(1) - w.halfWidth), map.y(base));
        line(0, baseline, float(map.plotLeft + 484), map.y(base), map.x(x(n) + w.halfWidth), map.y(base));
        return std::move(out);
    }

private:
    const CurvePass& pass;
    const CurveMapping& map;
    const CurveWidths w;
    std::vector<CurveItem> out;

    float x(int i) const { return pass.peaks[size_t(i) - 1].x; }
    float intensity(int i) const { return pass.peaks[size_t(i) - 1].intensity; }
    uint32_t color(int i) const { return RGBOf(pass.peaks[size_t(i) - 1].color); }
    float gap(int a, int b) const { return x(b) - x(a); }

    void line(int peak, uint32_t rgb, float x1, float y1, float x2, float y2) {
        out.push_back(CurveItem{CurveItem::Segment, peak, x1, y1, x2, y2, rgb});
    }

    // The flank of peak i on its left (side -1) or right (side +1), from the
    // foot up to the apex.
    void flank(int i, int side) {
        const float foot = side < 0 ? x(i) - w.halfWidth : x(i) + w.halfWidth;
        const double height = intensity(i);
        const uint32_t rgb = color(i);
        float px = map.x(foot), py = map.y(0);
        for (int k = 1; k <= 9; ++k) {
            const double v = k == 9 ? double(x(i)) : double(foot) - side * FlankF[k] * double(w.halfWidth);
            const double h = k == 9 ? height : FlankG[k] * height;
            const float qx = map.x(v), qy = map.y(h);
            line(i, rgb, px, py, qx, qy);
            px = qx;
            py = qy;
        }
    }

    // Noise over the gap before peak i: one step per unit of x, each rising
    // from the baseline to a random height below twice the baseline just
    // before t and falling back just after it.  A step is never narrower
    // than one picture unit: a pattern wider than the picture's 440 units
    // (x values no two-theta can have, a mistyped cell) gets one step per
    // picture unit instead of millions that no screen could show.
    void noiseRun(int i, uint32_t rgb) {
        const float upper = x(i);
        const float base = float(map.plotBase);
        const float step = map.pixelsPerUnit > 0.0f && map.pixelsPerUnit < 1.0f ? 1.0f / map.pixelsPerUnit : 1.0f;
        for (float t = x(i - 1); t <= upper;) {
            const float r1 = pass.random ? pass.random() : 0.0f;
            line(i, rgb, map.x(t - step + w.halfWidth), base, map.x(t - w.halfWidth), base + base * r1);
            const float r2 = pass.random ? pass.random() : 0.0f;
            line(i, rgb, map.x(t + w.halfWidth), base + base * r2, map.x(t + step - w.halfWidth), base);
            const float next = t + step;
            if (!(next > t)) break;  // x so large that a step no longer moves it
            t = next;
        }
    }

    // The join of the close neighbours i - 1 and i, drawn from the left top
    // to the right top; the pen of the pass goes on in the colour of peak i.
    void join(int i) {
        const double x1 = x(i - 1), y1 = intensity(i - 1);
        const double x3 = x(i), y3 = intensity(i);
        const double half = double(gap(i - 1, i)) / 2;
        const float d = intensity(i) - intensity(i - 1);
        const double valley = d > 0 ? 0.65 * y1 : 0.65 * y3;
        const uint32_t left = color(i - 1), right = color(i);
        if (std::abs(d) >= ParabolaLimit) {
            brokenLine(i, x1, y1, x3, y3, x1 + half + (d > 0 ? -0.4 : 0.4) * half, valley);
            return;
        }
        if (!(x3 > x1)) {
            // Two tops at one x: no parabola passes through them.
            line(i, right, map.x(x1), map.y(y1), map.x(x3), map.y(y3));
            return;
        }
        std::vector<double> fx{0, x1, x1 + half, x3}, fy{0, y1, valley, y3}, coef(4, 0.0);
        double error = 0;
        try {
            LsqFit(3, fx, fy, 2, error, coef);
        } catch (const std::exception&) {
            // Tops so close that the fit is only rounding: a straight join.
            line(i, right, map.x(x1), map.y(y1), map.x(x3), map.y(y3));
            return;
        }
        const float end = float(x3);
        const float step = std::max(pass.joinStep, float((x3 - x1) / MaxJoinSamples));
        const float midSingle = float(fx[2]);
        double px = x1, py = y1;
        uint32_t rgb = left;
        for (float t = float(x1); t <= end;) {
            const double value = coef[3] * (double(t) * double(t)) + (double(t) * coef[2] + coef[1]);
            const double sample = pass.doubleJoinSamples ? value : double(float(value));
            rgb = (pass.doubleJoinSamples ? double(t) < fx[2] : t < midSingle) ? left : right;
            line(i, rgb, map.x(px), map.y(py), map.x(t), map.y(sample));
            px = t;
            py = sample;
            const float next = t + step;
            if (!(next > t)) break;  // x so large that a step no longer moves it
            t = next;
        }
        line(i, rgb, map.x(px), map.y(py), map.x(x3), map.y(y3));
    }

    // Two sides from the valley (vx, v): first up to the right top in the
    // colour of peak i, then up to the left top in the colour of peak i - 1.
    void brokenLine(int i, double x1, double y1, double x3, double y3, double vx, double v) {
        for (int side : {+1, -1}) {
            const double topX = side > 0 ? x3 : x1, topY = side > 0 ? y3 : y1;
            const double span = std::abs(topX - vx), rise = std::abs(topY - v);
            const uint32_t rgb = side > 0 ? color(i) : color(i - 1);
            float px = map.x(vx), py = map.y(v);
            for (int k = 1; k <= 6; ++k) {
                const double qxv = k == 6 ? topX : vx + side * JoinA[k] * span;
                const double qyv = k == 6 ? topY : v + JoinB[k] * rise;
                const float qx = map.x(qxv), qy = map.y(qyv);
                line(i, rgb, px, py, qx, qy);
                px = qx;
                py = qy;
            }
        }
    }
};

// The mapping of the window's pattern: the origin is the first window peak
// ("Auto") or the manual minimum.
CurveMapping mappingOf(const PlotModel& m) {
    CurveMapping map;
    map.plotLeft = m.PlotLeft + 44;
    map.plotBase = 4;
    map.pixelsPerUnit = m.PixelsPerUnit;
    const bool dSpacing = m.GraphXType == PlotMode::dSpacing;
    if (m.GraphScaleType == PlotMode::Manual)
        map.origin = m.GraphXMin;
    else
        map.origin = dSpacing ? m.GraphD.at(1) : m.GraphTwoTheta.at(1);
    return map;
}

}  // namespace

uint32_t RGBOf(double value) {
    int32_t v = 0;
    if (!vb::TryCLng(value, v)) return 0;
    return uint32_t(v) & 0xFFFFFFu;
}

CurveWidths CurveWidthsOf(float peakSpan, float peakwidth) {
    CurveWidths w;
    w.profileWidth = peakSpan * peakwidth;
    w.halfWidth = w.profileWidth / 2.0f;
    w.clearance = 2.0f * (peakwidth * peakSpan);
    return w;
}

std::vector<CurveItem> CurveProfiles(const CurvePass& pass) { return Builder(pass).build(); }

std::optional<CurvePass> CurvePassOf(const PlotModel& m, CurveRenderer who) {
    const bool twoTheta = m.GraphXType == PlotMode::TwoTheta;
    const bool dSpacing = m.GraphXType == PlotMode::dSpacing;
    const bool automatic = m.GraphScaleType == PlotMode::Auto;
    const bool manual = m.GraphScaleType == PlotMode::Manual;
    if (!(twoTheta || dSpacing) || !(automatic || manual)) return std::nullopt;

    const std::vector<float>& all = twoTheta ? m.GraphTwoTheta : m.GraphD;
    const int windowCount = std::clamp(m.GraphPeakCount, 0, PeakCapacity);
    CurvePass pass;
    pass.peakSpan = windowCount >= 1 ? all.at(size_t(windowCount)) - all.at(1) : 0.0f;
    pass.peakwidth = m.GraphPeakWidth;
    pass.map = mappingOf(m);
    pass.joinStep = twoTheta ? 0.01f : 0.001f;
    pass.baselineColor = m.GraphXRDColor;
    pass.labels = m.GraphLabelType != LabelKind::None;
    pass.noise = who == CurveRenderer::Screen && twoTheta && automatic;
    if (pass.noise) pass.random = platform::Rnd;
    pass.doubleJoinSamples = who == CurveRenderer::Printer;

    const int count = manual ? std::clamp(m.RangeCount, 0, PeakCapacity) : windowCount;
    const std::vector<float>& x = manual ? (twoTheta ? m.RangeTwoTheta : m.RangeD) : all;
    const std::vector<float>& intensity = manual ? m.RangeIntensity : m.GraphIntensity;
    const std::vector<float>& color = manual ? m.RangeColor : m.GraphColor;
    pass.peaks.reserve(size_t(count));
    for (int i = 1; i <= count; ++i) {
        const size_t k = size_t(i);
        pass.peaks.push_back(CurvePeak{x.at(k), intensity.at(k), color.at(k)});
    }
    return pass;
}

PeakPoint CurveApexOf(const PlotModel& m, float v, float intensity) {
    const CurveMapping map = mappingOf(m);
    return PeakPoint{map.x(v), map.y(intensity)};
}
