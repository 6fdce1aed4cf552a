// A manual x range that holds no peak: the set-up and the stick plot go on
// quietly with what the range leaves them.
#include <gtest/gtest.h>

#include "peakplot/PlotTestSupport.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Scale.h"
#include "peakplot/engine/Sticks.h"
#include "platform/Surface.h"

using namespace plot_test;
using platform::Drawn;
using platform::RecordingSurface;

TEST(ManualRange, ARangeWithoutPeaksDrawsNoStickAndShowsNoMessage) {
    struct Case {
        const char* name;
        float min, max;
        float ppu, step;
    } cases[] = {
        {"between two peaks", 31, 39, 440.0f / 8, 0.8f},
        {"limits the wrong way round", 45, 22, -440.0f / 23, -2.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlotModel m;
        setPeaks(m, {{20, 4, 100}, {30, 3, 50}, {40, 2, 70}, {50, 1, 20}});
        m.GraphScaleType = "Manual";
        m.RangeFirst = 3;         // left by an earlier set-up
        m.RangeTwoTheta[1] = 33;  // likewise
        m.GraphXMin = c.min;
        m.GraphXMax = c.max;
        SetupPeakScale(m);  // any message box would fail the test

        EXPECT_EQ(m.RangeCount, 0);
        EXPECT_EQ(m.RangeFirst, 3);
        EXPECT_FLOAT_EQ(m.PixelsPerUnit, c.ppu);
        EXPECT_FLOAT_EQ(m.TickValue[1], c.min);
        EXPECT_NEAR(m.TickValue[2], c.min + c.step, 1e-5);
        // Entry 0 is three steps before entry 1, which is written back from it.
        EXPECT_NEAR(m.RangeTwoTheta[0], 33 - 3 * c.step, 1e-4);
        EXPECT_NEAR(m.RangeTwoTheta[1], 33, 1e-4);

        m.GraphLineWidth = 2;
        RecordingSurface s(QSize(840, 400));
        PlotSticks(m, s);
        int sticks = 0, frame = 0;
        for (const Drawn& d : lines(s)) {
            if (d.width == 2) ++sticks;
            if (d.width == 3) ++frame;
        }
        EXPECT_EQ(sticks, 0);
        EXPECT_EQ(frame, 3);  // the axes still stand
    }
}
