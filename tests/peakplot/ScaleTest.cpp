// Scale set-up, the sorts of the plotted peaks and the least-squares fit.
#include <gtest/gtest.h>

#include <cmath>

#include "peakplot/PlotTestSupport.h"
#include "peakplot/engine/LsqFit.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Scale.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

using namespace plot_test;
using testing_support::DialogScript;

namespace {

// A model that notes which grid fills the set-up asked for.
class NotingModel : public PlotModel {
public:
    // Each grid fill that SetupPeakScale asks for is appended here in call order, so a case can
    // compare the names joined by commas with one expected string.
    QStringList fills;
    void FillPeakGrid() override { fills << "FillPeakGrid"; }
    void LoadPeakGrid() override { fills << "LoadPeakGrid"; }
    void FillPeakGridAuto() override {
        // A call made while GraphScaleType is anything other than "Auto" leaves no trace, so this
        // name can only appear in the auto cases.
        if (GraphScaleType == "Auto") fills << "FillPeakGridAuto";
    }
};

// Five peaks out of order; d falls as two-theta rises.
std::vector<Peak> fivePeaks() {
    // Every peak has d = 10 / twoTheta, so sorting by two-theta reverses the order by d. Distinct
    // names, hkl, colours and styles let the tests see whether whole records move together. Peak
    // "a" sits at 20 degrees with style 0, and "d" at 50 degrees with style 3.
    return {{40, 0.25f, 50, "b", "1 1 0", 2, 1}, {20, 0.5f, 100, "a", "1 0 0", 1, 0}, {30, 1.0f / 3, 30, "c", "", 3, 2},
            {50, 0.2f, 10, "d", "2 0 0", 4, 3}, {25, 0.4f, 70, "e", "1 1 1", 5, 4}};
}

}  // namespace

// In the auto cases the range is the peak span. For example, 20..50 is 30 wide, so ppu = 440/30
// and the step is 30/10 = 3. In manual 22..45 only 25, 30 and 40 lie strictly inside, which gives
// 3 peaks starting at sorted entry 2 (20, 25, 30, 40, 50).
TEST(SetupPeakScale, RangeTicksExtensionsAndGridFillFollowGraphTypeScaleAndDirection) {
    struct Case {
        const char* type;
        const char* scale;
        bool ascending;
        float min, max;
        float ppu, firstTick, step;
        int rangeCount, rangeFirst;
        // Entry 0 and entry n+1 of the list lie three tick steps beyond the outer peaks. For
        // example, 20 - 3*3 = 11 and 50 + 9 = 59, or 25 - 3*2.3 = 18.1 for manual 22..45.
        float ext0, extN1;  // extension entries of the x list in use
        // The fill depends on type, scale and direction together. Auto and two-theta manual expect
        // LoadPeakGrid when descending, but dSpacing manual descending still expects FillPeakGrid.
        const char* fills;
    } cases[] = {
        {"TwoTheta", "Auto", true, 0, 0, 440.0f / 30, 20, 3, 0, 0, 11, 59, "FillPeakGridAuto"},
        {"TwoTheta", "Auto", false, 0, 0, 440.0f / 30, 20, 3, 0, 0, 11, 59, "LoadPeakGrid"},
        {"TwoTheta", "Manual", true, 22, 45, 440.0f / 23, 22, 2.3f, 3, 2, 25 - 6.9f, 40 + 6.9f, "FillPeakGrid"},
        {"TwoTheta", "Manual", false, 22, 45, 440.0f / 23, 22, 2.3f, 3, 2, 25 - 6.9f, 40 + 6.9f, "LoadPeakGrid"},
        // A peak on a limit is outside: 25 and 50 are not taken.
        {"TwoTheta", "Manual", true, 25, 50, 440.0f / 25, 25, 2.5f, 2, 3, 30 - 7.5f, 40 + 7.5f, "FillPeakGrid"},
        {"dSpacing", "Auto", true, 0, 0, 440.0f / 0.3f, 0.2f, 0.03f, 0, 0, 0.2f - 0.09f, 0.5f + 0.09f,
         "FillPeakGridAuto"},
        {"dSpacing", "Manual", false, 0.22f, 0.45f, 440.0f / 0.23f, 0.22f, 0.023f, 3, 2, 0.25f - 0.069f,
         0.4f + 0.069f, "FillPeakGrid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.scale + (c.ascending ? " ascending" : " descending"));
        NotingModel m;
        setPeaks(m, fivePeaks());
        m.GraphXType = c.type;
        m.GraphScaleType = c.scale;
        m.GraphXAscending = c.ascending;
        m.GraphXMin = c.min;
        m.GraphXMax = c.max;
        SetupPeakScale(m);

        // The tolerance is relative because ppu runs from about 14.7 to about 1913 across the
        // cases.
        EXPECT_NEAR(m.PixelsPerUnit, c.ppu, std::abs(c.ppu) * 1e-5);
        EXPECT_NEAR(m.TickValue[1], c.firstTick, 1e-5);
        // Eleven ticks give ten gaps, and each gap is a tenth of the range.
        for (int t = 2; t <= 11; ++t) EXPECT_NEAR(m.TickValue[size_t(t)] - m.TickValue[size_t(t) - 1], c.step, 1e-4);
        EXPECT_EQ(m.fills.join(","), c.fills);

        const bool twoTheta = QString(c.type) == "TwoTheta";
        const bool manual = QString(c.scale) == "Manual";
        // The window's peaks are in ascending order of the x quantity, every
        // field (the line style too) with its peak.
        const std::vector<float>& key = twoTheta ? m.GraphTwoTheta : m.GraphD;
        // Checking each neighbouring pair 1..5 with a strict comparison proves a strictly
        // ascending key.
        for (int i = 2; i <= 5; ++i) EXPECT_LT(key[size_t(i) - 1], key[size_t(i)]);
        // Sorting by ascending d puts the largest d, 0.5 of peak "a", last at entry 5.
        const int first = twoTheta ? 1 : 5;  // where the 20-degree peak "a" went
        EXPECT_EQ(m.GraphName[size_t(first)], "a");
        EXPECT_EQ(m.GraphHkl[size_t(first)], "1 0 0");
        EXPECT_EQ(m.GraphColor[size_t(first)], 1.0f);
        EXPECT_EQ(m.GraphStyle[size_t(first)], 0);
        EXPECT_EQ(m.GraphStyle[size_t(twoTheta ? 5 : 1)], 3);  // the 50-degree peak "d"

        if (manual) {
            EXPECT_EQ(m.RangeCount, c.rangeCount);
            EXPECT_EQ(m.RangeFirst, c.rangeFirst);
            for (int k = 1; k <= m.RangeCount; ++k) {
                const size_t w = size_t(m.RangeFirst + k - 1);
                EXPECT_EQ(m.RangeTwoTheta[size_t(k)], m.GraphTwoTheta[w]);
                EXPECT_EQ(m.RangeIntensity[size_t(k)], m.GraphIntensity[w]);
                EXPECT_EQ(m.RangeColor[size_t(k)], m.GraphColor[w]);
                // Names in the range list are space-padded to 50 characters, unlike the graph
                // list.
                EXPECT_EQ(m.RangeName[size_t(k)], m.GraphName[w].leftJustified(50, ' '));
            }
        }
        // A manual scale puts its extensions in the range lists, while an auto scale puts them in
        // the graph lists.
        const std::vector<float>& inUse =
            manual ? (twoTheta ? m.RangeTwoTheta : m.RangeD) : (twoTheta ? m.GraphTwoTheta : m.GraphD);
        const int n = manual ? m.RangeCount : m.GraphPeakCount;
        EXPECT_NEAR(inUse[0], c.ext0, 1e-4);
        EXPECT_NEAR(inUse[size_t(n) + 1], c.extN1, 1e-4);
    }
}

// The range 1..20 gives a step of 1.9. The expected values are built by the same repeated float
// addition, so they are compared exactly.
TEST(SetupPeakScale, ManualTicksAreRunningSingleSums) {
    NotingModel m;
    setPeaks(m, fivePeaks());
    m.GraphScaleType = "Manual";
    m.GraphXMin = 1;
    m.GraphXMax = 20;
    SetupPeakScale(m);
    float expected = 1.0f;
    const float step = 19.0f / 10.0f;
    for (int t = 1; t <= 11; ++t) {
        EXPECT_EQ(m.TickValue[size_t(t)], expected) << t;
        expected += step;
    }
    EXPECT_NE(m.TickValue[11], 20.0f);  // 19.999998: the sum, not 1 + 10 steps
    EXPECT_EQ(m.RangeCount, 0);         // the peak at 20 lies on the limit
}

// In the auto case both peaks sit at 30, so the span has zero width. In the manual case the limits
// are 30..30.
TEST(SetupPeakScale, AZeroWidthRangeIsReportedAndLeavesTheTicks) {
    struct Case {
        const char* scale;
        std::vector<Peak> peaks;
        float min, max;
    } cases[] = {
        {"Auto", {{30, 3, 100}, {30, 3, 50}}, 0, 0},
        {"Manual", fivePeaks(), 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        DialogScript script;
        // OK is queued as the answer to the single message box that is expected.
        script.answer(platform::vbOK);
        NotingModel m;
        setPeaks(m, c.peaks);
        m.GraphScaleType = c.scale;
        m.GraphXMin = c.min;
        m.GraphXMax = c.max;
        // The marker 7 shows whether the set-up wrote any ticks before it stopped.
        m.TickValue[1] = 7;
        SetupPeakScale(m);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "Check scale and data for incorrect values");
        EXPECT_EQ(script.last().title, "Plotting Error");
        EXPECT_EQ(script.last().style, platform::vbExclamation);
        EXPECT_EQ(m.TickValue[1], 7.0f);
        EXPECT_TRUE(m.fills.isEmpty());
    }
}

TEST(SetupPeakScale, AThousandPeaksSetUpCompletely) {
    for (const char* scale : {"Auto", "Manual"}) {
        SCOPED_TRACE(scale);
        NotingModel m;
        std::vector<Peak> peaks;
        // Two-theta runs from 10 to 109.9 in steps of 0.1, so every peak lies strictly inside
        // 1..120 and the manual range keeps all 1000.
        for (int i = 0; i < 1000; ++i) peaks.push_back({10 + 0.1f * float(i), 9 - 0.001f * float(i), 50});
        setPeaks(m, peaks);
        m.GraphScaleType = scale;
        m.GraphXMin = 1;
        m.GraphXMax = 120;
        SetupPeakScale(m);  // no message: the guard entry 1001 exists
        const std::vector<float>& x = QString(scale) == "Auto" ? m.GraphTwoTheta : m.RangeTwoTheta;
        EXPECT_EQ(QString(scale) == "Auto" ? m.GraphPeakCount : m.RangeCount, 1000);
        // The upper extension, written just past the 1000 peaks, must lie beyond the last one.
        EXPECT_GT(x[1001], x[1000]);
        EXPECT_EQ(m.fills.size(), 1);
    }
}

TEST(PeakSorts, StableAscendingByTheKeyWithEveryFieldMoving) {
    struct Case {
        const char* name;
        std::vector<float> keys;
        bool byD;
        std::vector<float> sorted;
    } cases[] = {
        {"none", {}, false, {}},
        {"one", {5}, false, {5}},
        {"three", {3.2f, 1.1f, 2.0f}, false, {1.1f, 2.0f, 3.2f}},
        {"already in order", {1, 2, 3, 4}, false, {1, 2, 3, 4}},
        {"by d", {3.2f, 1.1f, 2.0f}, true, {1.1f, 2.0f, 3.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlotModel m;
        std::vector<Peak> peaks;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            const float k = c.keys[i];
            // For the d sort, two-theta is 100 - k so that it runs the opposite way. Intensity,
            // name, hkl and colour derive from the key, and the style holds the input position.
            peaks.push_back({c.byD ? 100 - k : k, c.byD ? k : 100 - k, k * 10, QString("n%1").arg(k),
                             QString("h%1").arg(k), k * 100, int(i)});
        }
        setPeaks(m, peaks);
        // Entry 0 and entry n+1 are markers outside 1..n, and the sort must leave them as they
        // are.
        m.GraphName[0] = "entry 0";
        m.GraphTwoTheta[size_t(c.keys.size()) + 1] = -1;
        if (c.byD)
            SortPeaksD(m);
        else
            SortPeaksTwoTheta(m);
        for (size_t i = 0; i < c.sorted.size(); ++i) {
            const float k = c.sorted[i];
            EXPECT_EQ(c.byD ? m.GraphD[i + 1] : m.GraphTwoTheta[i + 1], k);
            EXPECT_EQ(m.GraphIntensity[i + 1], k * 10);
            EXPECT_EQ(m.GraphName[i + 1], QString("n%1").arg(k));
            EXPECT_EQ(m.GraphHkl[i + 1], QString("h%1").arg(k));
            EXPECT_EQ(m.GraphColor[i + 1], k * 100);
            // The keys within each case are distinct, so the first match gives the input position
            // that the style carried.
            const auto original = std::find(c.keys.begin(), c.keys.end(), k) - c.keys.begin();
            EXPECT_EQ(m.GraphStyle[i + 1], int(original));
        }
        EXPECT_EQ(m.GraphName[0], "entry 0");
        EXPECT_EQ(m.GraphTwoTheta[size_t(c.keys.size()) + 1], -1.0f);
    }
}

// Sorting by two-theta keeps "first" ahead of "second" at 30. The d values 2, 3, 2, 1 then sort to
// 1 (40 degrees), 2 "first", 2 "second", 3 (20 degrees), which is stable and reversed.
TEST(PeakSorts, EqualKeysKeepTheirOrderAndAnAscendingTwoThetaListReversesByD) {
    PlotModel m;
    setPeaks(m, {{30, 2, 1, "first"}, {20, 3, 1, "x"}, {30, 2, 1, "second"}, {40, 1, 1, "y"}});
    SortPeaksTwoTheta(m);
    EXPECT_EQ(m.GraphName[2], "first");
    EXPECT_EQ(m.GraphName[3], "second");
    SortPeaksD(m);
    EXPECT_EQ(m.GraphTwoTheta[1], 40.0f);
    EXPECT_EQ(m.GraphName[2], "first");
    EXPECT_EQ(m.GraphName[3], "second");
    EXPECT_EQ(m.GraphTwoTheta[4], 20.0f);
}

// The arrays are 1-based with entry 0 unused, and coef[1] is the constant. The error is
// sqrt(SS/(n-1)). For five points the residuals are 9, -22, 12, 6, -5 over 70, so SS = 11/70 and
// the error is sqrt(11/280).
TEST(LsqFit, FitsPolynomialsInPowersOfXItself) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        int degree;
        std::vector<double> coef;  // c(1).. c(degree + 1)
        double error;
    } cases[] = {
        {"parabola through three points", {0, 1, 2}, {1, 3, 7}, 2, {1, 1, 1}, 0},
        {"away from the origin", {10, 11, 12}, {1, 3, 7}, 2, {91, -19, 1}, 0},
        {"five points", {1, 2, 3, 4, 5}, {1, 4, 9.5, 16, 24}, 2, {-1, 38.0 / 35, 11.0 / 14}, std::sqrt(11.0 / 280)},
        {"straight line through three points", {0, 1, 2}, {1, 3, 7}, 1, {2.0 / 3, 3}, std::sqrt(1.0 / 3)},
        {"line through two points", {2, 5}, {1, 7}, 1, {-3, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = int(c.x.size());
        // The value 99 marks entries the fit must not touch: coef[0], and coef[3] when the degree
        // is 1.
        std::vector<double> x(size_t(n) + 1, 0.0), y(size_t(n) + 1, 0.0), coef(4, 99.0);
        for (int i = 0; i < n; ++i) {
            x[size_t(i) + 1] = c.x[size_t(i)];
            y[size_t(i) + 1] = c.y[size_t(i)];
        }
        double error = -1;
        LsqFit(n, x, y, c.degree, error, coef);
        EXPECT_EQ(coef[0], 99.0);
        for (size_t k = 0; k < c.coef.size(); ++k) EXPECT_NEAR(coef[k + 1], c.coef[k], 1e-9) << k + 1;
        for (size_t k = c.coef.size() + 1; k < coef.size(); ++k) EXPECT_EQ(coef[k], 99.0);
        EXPECT_NEAR(error, c.error, 1e-9);
    }
}

// With no points there is nothing to fit. Three points with the same x leave no unique parabola.
// In both cases the error and the coefficients keep their earlier values.
TEST(LsqFit, NoPointsOrEqualXFaultAndKeepTheOutputs) {
    struct Case {
        const char* name;
        int n;
        std::vector<double> x, y;
    } cases[] = {
        {"no points", 0, {0}, {0}},
        {"three equal x", 3, {0, 20, 20, 20}, {0, 50, 30, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> coef(4, 5.0);
        double error = 7;
        EXPECT_THROW(LsqFit(c.n, c.x, c.y, 2, error, coef), std::exception);
        EXPECT_EQ(error, 7.0);
        EXPECT_EQ(coef[1], 5.0);
    }
}

TEST(LsqFit, TheRenderersCallThroughTheExchangeValues) {
    // The shared exchange values are reset first, so no state is carried over from earlier tests.
    resetLsqFit();
    FitX = {0, 20, 20.25, 20.5};
    FitY = {0, 50, 32.5, 40};
    // Three distinct x values give an exact parabola, so every point is reproduced and the error
    // is zero.
    LsqFit(3, FitX, FitY, 2, FitResult, FitCoef);
    for (int i = 1; i <= 3; ++i) {
        const double t = FitX[size_t(i)];
        EXPECT_NEAR(FitCoef[1] + t * FitCoef[2] + t * t * FitCoef[3], FitY[size_t(i)], 1e-6);
    }
    EXPECT_NEAR(FitResult, 0, 1e-6);
}
