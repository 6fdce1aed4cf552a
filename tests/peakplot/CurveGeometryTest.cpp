// The geometry of curve profiles: points, colours and sample counts of the
// flanks, joins, baseline and noise, as every renderer receives them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "peakplot/PlotTestSupport.h"
#include "peakplot/engine/CurveGeometry.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Scale.h"

using namespace plot_test;

namespace {

const uint32_t Red = 0x0000FF, Blue = 0xFF0000, Green = 0x008000, Grey = 0x808080;

// A pass with the origin at 0 and one picture unit per x unit, so that a
// point (v, h) lies at (112 + v, 4 + h).
CurvePass passOf(std::vector<CurvePeak> peaks, float span, float peakwidth, float step = 0.01f) {
    CurvePass p;
    p.peaks = std::move(peaks);
    p.peakSpan = span;
    p.peakwidth = peakwidth;
    p.map.origin = 0;
    p.map.pixelsPerUnit = 1;
    p.joinStep = step;
    p.baselineColor = Grey;
    return p;
}

std::vector<CurveItem> segmentsOf(const std::vector<CurveItem>& items, int peak) {
    std::vector<CurveItem> out;
    for (const CurveItem& c : items)
        if (c.kind == CurveItem::Segment && c.peak == peak) out.push_back(c);
    return out;
}

int countColour(const std::vector<CurveItem>& items, uint32_t rgb) {
    int n = 0;
    for (const CurveItem& c : items) n += c.color == rgb;
    return n;
}

// The segments form one chain from (x, y) point to point, in picture units.
void expectChain(const std::vector<CurveItem>& segs, const std::vector<std::pair<double, double>>& points,
                 double tol = 1e-4) {
    ASSERT_EQ(segs.size() + 1, points.size());
    for (size_t k = 0; k < segs.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(segs[k].x1, 112 + points[k].first, tol);
        EXPECT_NEAR(segs[k].y1, 4 + points[k].second, tol);
        EXPECT_NEAR(segs[k].x2, 112 + points[k + 1].first, tol);
        EXPECT_NEAR(segs[k].y2, 4 + points[k + 1].second, tol);
    }
}

}  // namespace

TEST(CurveGeometry, ASeparatedPeakIsTwoFlanksFromItsFeetToTheApexBetweenBaselineEnds) {
    // Span 100 at width 0.02: profile width 2, half width 1.
    CurvePass p = passOf({{10, 80, float(Red)}}, 100, 0.02f);
    p.labels = true;
    const std::vector<CurveItem> items = CurveProfiles(p);
    const std::vector<CurveItem> peak = segmentsOf(items, 1);
    ASSERT_EQ(peak.size(), 18u);
    const std::vector<double> f{0, 0.15, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
    const std::vector<double> g{0, 0.2, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 1};
    std::vector<std::pair<double, double>> left, right;
    for (size_t k = 0; k < f.size(); ++k) {
        left.emplace_back(9 + f[k], 80 * g[k]);
        right.emplace_back(11 - f[k], 80 * g[k]);
    }
    expectChain({peak.begin(), peak.begin() + 9}, left);
    expectChain({peak.begin() + 9, peak.end()}, right);
    EXPECT_EQ(countColour(peak, Red), 18);

    // The label stands on the apex, then the baseline runs from the axis
    // start (68) to the left foot and from the axis end (596) to the right foot.
    ASSERT_EQ(items.size(), 21u);
    EXPECT_EQ(items[18].kind, CurveItem::Label);
    EXPECT_FLOAT_EQ(items[18].x1, 122);
    EXPECT_FLOAT_EQ(items[18].y1, 84);
    EXPECT_EQ(items[18].color, Red);
    for (const auto& [item, from, to] :
         {std::tuple{items[19], 68.0, 121.0}, std::tuple{items[20], 596.0, 123.0}}) {
        EXPECT_EQ(item.color, Grey);
        EXPECT_FLOAT_EQ(item.x1, from);
        EXPECT_FLOAT_EQ(item.x2, to);
        EXPECT_FLOAT_EQ(item.y1, 4);
        EXPECT_FLOAT_EQ(item.y2, 4);
    }
}

TEST(CurveGeometry, NeighboursTwoProfileWidthsApartStandClearAndAHairCloserAreJoined) {
    // Profile width 2: neighbours 4 apart keep their flanks with a baseline
    // piece of one profile width between the feet.
    const std::vector<CurveItem> clear =
        CurveProfiles(passOf({{10, 50, float(Red)}, {14, 60, float(Blue)}}, 100, 0.02f));
    EXPECT_EQ(segmentsOf(clear, 1).size(), 18u);
    const std::vector<CurveItem> second = segmentsOf(clear, 2);
    ASSERT_EQ(second.size(), 19u);
    EXPECT_EQ(second[0].color, Grey);
    EXPECT_FLOAT_EQ(second[0].x1, 112 + 11);
    EXPECT_FLOAT_EQ(second[0].x2, 112 + 13);
    EXPECT_FLOAT_EQ(second[0].y1, 4);

    const float closer = std::nextafter(14.0f, 0.0f);
    const std::vector<CurveItem> joined =
        CurveProfiles(passOf({{10, 50, float(Red)}, {closer, 60, float(Blue)}}, 100, 0.02f));
    EXPECT_EQ(segmentsOf(joined, 1).size(), 9u);  // no right flank: the join covers that side
    const std::vector<CurveItem> join = segmentsOf(joined, 2);
    EXPECT_EQ(countColour(join, Grey), 0);        // no baseline piece under a join
    EXPECT_NEAR(join.front().x1, 122, 1e-4);      // from the left top ...
    EXPECT_NEAR(join.front().y1, 54, 1e-4);
    EXPECT_NEAR(join[join.size() - 10].x2, 112 + closer, 1e-4);  // ... to the right top
    EXPECT_NEAR(join[join.size() - 10].y2, 64, 1e-4);
}

TEST(CurveGeometry, ParabolaJoinSampleCountsFollowSinglePrecisionSteps) {
    // Tops 100 and 90, 0.5 apart, profile width 0.4: the parabola through
    // both tops and the valley at 58.5 in the middle.  The steps of 0.01
    // accumulated in single precision overshoot: 50 samples from 20, 51
    // from 2; 0.001 steps along d-spacing give about 50 over a gap of 0.05.
    struct Case {
        float left;
        float gap;
        float step;
        int samples;
    };
    for (const Case& c : {Case{20, 0.5f, 0.01f, 50}, Case{2, 0.5f, 0.01f, 51}, Case{1.5f, 0.05f, 0.001f, 50}}) {
        SCOPED_TRACE(c.left);
        const float right = c.left + c.gap;
        const float span = 40;
        const float width = 0.4f / span;
        const std::vector<CurveItem> items =
            CurveProfiles(passOf({{c.left, 100, float(Red)}, {right, 90, float(Blue)}}, span, width, c.step));
        const std::vector<CurveItem> join = segmentsOf(items, 2);
        ASSERT_EQ(join.size(), size_t(c.samples) + 1 + 9);  // samples, closing segment, right flank
        // The first sample lies on the left top; the last falls short of the
        // right top by less than a step, and the closing segment reaches it.
        EXPECT_NEAR(join[0].x2, 112 + c.left, 1e-4);
        EXPECT_NEAR(join[0].y2, 104, 1e-3);
        const CurveItem& last = join[size_t(c.samples) - 1];
        EXPECT_LE(last.x2, 112 + right);
        EXPECT_GT(last.x2, 112 + right - c.step * 1.01);
        const CurveItem& closing = join[size_t(c.samples)];
        EXPECT_FLOAT_EQ(closing.x2, 112 + right);
        EXPECT_FLOAT_EQ(closing.y2, 94);
        // The valley: 0.65 of the lower top in the middle of the gap.
        const double mid = 112 + c.left + c.gap / 2;
        const CurveItem* nearest = &join[0];
        for (const CurveItem& s : join)
            if (std::abs(s.x2 - mid) < std::abs(nearest->x2 - mid)) nearest = &s;
        EXPECT_LE(std::abs(nearest->x2 - mid), c.step / 2 + 1e-4);
        EXPECT_NEAR(nearest->y2, 4 + 58.5, 0.2);
        if (c.left == 20) {
            // Samples left of the midpoint take the left peak's colour.
            std::vector<CurveItem> chain(join.begin(), join.begin() + 51);
            EXPECT_EQ(countColour(chain, Red), 25);
            EXPECT_EQ(countColour(chain, Blue), 26);
            EXPECT_EQ(chain.back().color, Blue);
        }
    }
}

TEST(CurveGeometry, TopsDifferingByFifteenOrMoreAreJoinedByBrokenLinesFromAShiftedValley) {
    // Tops 100 at 0 and 40 at 10, profile width 6: the valley moves from 5
    // to 7, at 26; the right side in the right peak's colour first.
    const std::vector<CurveItem> items =
        CurveProfiles(passOf({{0, 100, float(Red)}, {10, 40, float(Blue)}}, 300, 0.02f));
    const std::vector<CurveItem> join = segmentsOf(items, 2);
    ASSERT_EQ(join.size(), 12u + 9u);
    expectChain({join.begin(), join.begin() + 6},
                {{7, 26}, {7.45, 27.4}, {7.9, 28.8}, {9.1, 37.2}, {9.4, 38.6}, {9.7, 39.3}, {10, 40}});
    expectChain({join.begin() + 6, join.begin() + 12},
                {{7, 26}, {5.95, 33.4}, {4.9, 40.8}, {2.1, 85.2}, {1.4, 92.6}, {0.7, 96.3}, {0, 100}});
    EXPECT_EQ(countColour({join.begin(), join.begin() + 6}, Blue), 6);
    EXPECT_EQ(countColour({join.begin() + 6, join.begin() + 12}, Red), 6);

    // A difference of exactly 15 is a broken line; 14.9 a parabola.
    for (const auto& [second, broken] : {std::pair{55.0f, true}, std::pair{54.9f, false}}) {
        const std::vector<CurveItem> j =
            segmentsOf(CurveProfiles(passOf({{0, 40, float(Red)}, {1, second, float(Blue)}}, 300, 0.02f)), 2);
        EXPECT_EQ(j.size() == 21u, broken) << second;
    }
}

TEST(CurveGeometry, TwoTopsAtOneXAreJoinedStraightAndTheDrawingGoesOn) {
    CurvePass p = passOf({{10, 50, float(Red)}, {10, 60, float(Blue)}, {30, 70, float(Green)}}, 20, 0.02f);
    p.labels = true;
    const std::vector<CurveItem> items = CurveProfiles(p);
    const std::vector<CurveItem> second = segmentsOf(items, 2);
    ASSERT_EQ(second.size(), 1u + 9u);  // one straight join, then its right flank
    EXPECT_FLOAT_EQ(second[0].x1, 122);
    EXPECT_FLOAT_EQ(second[0].y1, 54);
    EXPECT_FLOAT_EQ(second[0].x2, 122);
    EXPECT_FLOAT_EQ(second[0].y2, 64);
    EXPECT_EQ(segmentsOf(items, 3).size(), 19u);
    int labels = 0;
    for (const CurveItem& c : items) labels += c.kind == CurveItem::Label;
    EXPECT_EQ(labels, 3);

    // Tops far apart at one x: two vertical broken lines, no fit needed.
    const std::vector<CurveItem> broken =
        segmentsOf(CurveProfiles(passOf({{10, 20, float(Red)}, {10, 90, float(Blue)}}, 20, 0.02f)), 2);
    ASSERT_EQ(broken.size(), 21u);
    for (size_t k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(broken[k].x1, 122);
}

TEST(CurveGeometry, NoiseRunsOneStepPerDegreeBetweenBaselineAndTwiceIt) {
    // Peaks at 10, 13.5 and 13.8: three steps before the second peak (t =
    // 10, 11, 12, 13), one before the third (a gap under a degree).
    CurvePass p = passOf({{10, 50, float(Red)}, {13.5f, 60, float(Blue)}, {13.8f, 40, float(Green)}}, 3.8f, 0.01f);
    p.noise = true;
    std::vector<float> values{0, 0.5f, 0.999f, 0.25f};
    size_t next = 0;
    p.random = [&] { return values[next++ % values.size()]; };
    const std::vector<CurveItem> items = CurveProfiles(p);
    const float hw = 3.8f * 0.01f / 2;
    std::vector<CurveItem> noise;
    for (const CurveItem& c : segmentsOf(items, 2))
        if (c.color == Grey) noise.push_back(c);
    ASSERT_EQ(noise.size(), 8u);  // rises and falls at t = 10, 11, 12, 13
    for (size_t s = 0; s < 4; ++s) {
        const float t = 10.0f + float(s);
        const CurveItem& rise = noise[2 * s];
        const CurveItem& fall = noise[2 * s + 1];
        EXPECT_NEAR(rise.x1, 112 + (t - 1 + hw), 1e-4);
        EXPECT_NEAR(rise.x2, 112 + (t - hw), 1e-4);
        EXPECT_FLOAT_EQ(rise.y1, 4);
        EXPECT_FLOAT_EQ(rise.y2, 4 + 4 * values[(2 * s) % 4]);
        EXPECT_NEAR(fall.x1, 112 + (t + hw), 1e-4);
        EXPECT_FLOAT_EQ(fall.y1, 4 + 4 * values[(2 * s + 1) % 4]);
        EXPECT_FLOAT_EQ(fall.y2, 4);
        EXPECT_GE(rise.y2, 4);
        EXPECT_LT(rise.y2, 8);
    }
    // Noise stands in for the baseline pieces: none of the second peak's
    // segments runs from the first peak's right foot.
    EXPECT_EQ(next, 8u + 2u);  // the third peak's gap, under a degree, takes one step
    EXPECT_EQ(segmentsOf(items, 1).size(), 18u);  // the first peak gets no noise
}

TEST(CurveGeometry, HugeXValuesNeverStallTheSampling) {
    // Beyond 2^18 a step of 0.01 no longer moves a single-precision x, and
    // beyond 2^24 neither does a degree: the sampling ends, the join still
    // reaches the right top.
    CurvePass p = passOf({{300000.0f, 50, float(Red)}, {300000.5f, 55, float(Blue)}}, 1000000, 0.02f);
    const std::vector<CurveItem> join = segmentsOf(CurveProfiles(p), 2);
    ASSERT_GE(join.size(), 10u);
    EXPECT_FLOAT_EQ(join[join.size() - 10].x2, 112 + 300000.5f);
    CurvePass n = passOf({{2e7f, 50, float(Red)}, {2.1e7f, 60, float(Blue)}}, 1e6f, 0.02f);
    n.noise = true;
    n.random = [] { return 0.5f; };
    EXPECT_FALSE(CurveProfiles(n).empty());
}

TEST(CurveGeometry, EveryRendererGetsItsPassFromTheWindow) {
    PlotModel m;
    setPeaks(m, {{20, 4.4f, 100, "a", "", float(Red)},
                 {20.3f, 4.37f, 95, "b", "", float(Blue)},
                 {30, 2.98f, 40, "c", "", float(Green)},
                 {60, 1.54f, 70, "d", "", float(Red)}});
    m.GraphPeakWidth = 0.01f;
    m.GraphXRDColor = Grey;
    m.GraphLabelType = "TwoTheta";
    SetupPeakScale(m);
    m.PlotLeft = 68;  // as the axes leave it

    const std::optional<CurvePass> screen = CurvePassOf(m, CurveRenderer::Screen);
    const std::optional<CurvePass> zoom = CurvePassOf(m, CurveRenderer::Zoom);
    const std::optional<CurvePass> printer = CurvePassOf(m, CurveRenderer::Printer);
    ASSERT_TRUE(screen && zoom && printer);
    EXPECT_TRUE(screen->noise);
    EXPECT_FALSE(zoom->noise || printer->noise);
    EXPECT_EQ(screen->map.plotLeft, 112);
    EXPECT_FLOAT_EQ(screen->map.origin, 20);
    EXPECT_FLOAT_EQ(screen->peakSpan, 40);
    ASSERT_EQ(screen->peaks.size(), 4u);
    EXPECT_FLOAT_EQ(screen->joinStep, 0.01f);

    // Without noise the zoom and the printer draw the same lines; the
    // printer's double-precision samples agree to single precision.
    const std::vector<CurveItem> z = CurveProfiles(*zoom), pr = CurveProfiles(*printer);
    ASSERT_EQ(z.size(), pr.size());
    for (size_t k = 0; k < z.size(); ++k) {
        EXPECT_EQ(z[k].color, pr[k].color);
        EXPECT_NEAR(z[k].y2, pr[k].y2, 1e-4);
        EXPECT_NEAR(z[k].x2, pr[k].x2, 1e-4);
    }

    // Along d-spacing: steps of 0.001, origin the smallest d, no noise.
    m.GraphXType = "dSpacing";
    SetupPeakScale(m);
    const std::optional<CurvePass> d = CurvePassOf(m, CurveRenderer::Screen);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->noise);
    EXPECT_FLOAT_EQ(d->joinStep, 0.001f);
    EXPECT_FLOAT_EQ(d->map.origin, 1.54f);
    EXPECT_FLOAT_EQ(d->peaks.front().x, 1.54f);

    for (const char* type : {"twotheta", "Other"}) {
        m.GraphXType = type;
        EXPECT_FALSE(CurvePassOf(m, CurveRenderer::Screen)) << type;
    }
    m.GraphXType = "TwoTheta";
    m.GraphScaleType = "auto";
    EXPECT_FALSE(CurvePassOf(m, CurveRenderer::Screen));
}

TEST(CurveGeometry, AManualRangeKeepsTheWholeWindowsWidthAndFullFlanksAtItsEnds) {
    // Peaks every 10 degrees from 10 to 90 (span 80, width 0.02: profile
    // width 1.6); a range of 2 degrees around 50 puts the guards only 0.6
    // from the one peak inside, closer than two profile widths, and the
    // peak still gets both flanks.
    PlotModel m;
    std::vector<Peak> peaks;
    for (int i = 1; i <= 9; ++i) peaks.push_back({float(10 * i), 1, float(10 * i), "", "", float(Red)});
    setPeaks(m, peaks);
    m.GraphPeakWidth = 0.02f;
    m.GraphXRDColor = Grey;
    m.GraphScaleType = "Manual";
    m.GraphXMin = 49;
    m.GraphXMax = 51;
    SetupPeakScale(m);
    m.PlotLeft = 68;
    ASSERT_EQ(m.RangeCount, 1);
    const std::optional<CurvePass> pass = CurvePassOf(m, CurveRenderer::Screen);
    ASSERT_TRUE(pass);
    EXPECT_FALSE(pass->noise);
    EXPECT_FLOAT_EQ(pass->peakSpan, 80);
    EXPECT_FLOAT_EQ(pass->map.origin, 49);
    const std::vector<CurveItem> items = CurveProfiles(*pass);
    EXPECT_EQ(segmentsOf(items, 1).size(), 18u);
    EXPECT_EQ(countColour(segmentsOf(items, 1), Red), 18);  // no join to a phantom black neighbour

    // A range with no peak is one baseline across the frame.
    m.GraphXMin = 51;
    m.GraphXMax = 52;
    SetupPeakScale(m);
    ASSERT_EQ(m.RangeCount, 0);
    const std::vector<CurveItem> empty = CurveProfiles(*CurvePassOf(m, CurveRenderer::Zoom));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_FLOAT_EQ(empty[0].x1, 68);
    EXPECT_FLOAT_EQ(empty[0].x2, 596);
    EXPECT_FLOAT_EQ(empty[0].y1, 4);
    EXPECT_FLOAT_EQ(empty[0].y2, 4);
}

TEST(CurveGeometry, AThousandPeaksAreDrawnCompletely) {
    PlotModel m;
    std::vector<Peak> peaks;
    for (int i = 1; i <= PeakCapacity; ++i) peaks.push_back({5 + 0.11f * float(i), 1, float(1 + (i * 37) % 100)});
    setPeaks(m, peaks);
    m.GraphPeakWidth = 0.005f;
    m.GraphLabelType = "Code";
    SetupPeakScale(m);
    m.PlotLeft = 68;
    const std::vector<CurveItem> items = CurveProfiles(*CurvePassOf(m, CurveRenderer::Printer));
    int labels = 0;
    for (const CurveItem& c : items) labels += c.kind == CurveItem::Label;
    EXPECT_EQ(labels, PeakCapacity);
    ASSERT_GE(items.size(), 2u);
    EXPECT_FLOAT_EQ(items.back().x1, 596);  // the baseline end after the last peak
    EXPECT_EQ(segmentsOf(items, PeakCapacity).back().x2, CurveApexOf(m, m.GraphTwoTheta[PeakCapacity], 1).x);
}
