// Times the redraw of a 1000-peak curve-profile pattern with labels on the
// image backend (one frame at 60 Hz is 16.7 ms): along two-theta (with its
// baseline noise) and along d-spacing, with and without labels, and the
// geometry alone; CPU times of the first run and the median.
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/curve_bench [runs]
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchSupport.h"
#include "app/ProgramState.h"
#include "peakplot/engine/CurveGeometry.h"
#include "peakplot/engine/CurvePlot.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Scale.h"
#include "peakplot/PlotSettings.h"
#include "platform/Surface.h"
#include "sheet/SheetValues.h"

namespace {

void report(const char* what, const Runs& t) {
    std::printf("%-58s first %8.2f ms   median %8.2f ms\n", what, t.first, t.median);
}

// 1000 peaks 0.11 degrees apart with mixed heights: many joins (parabolas
// and broken lines) and separated profiles.
void fill(PlotModel& m, int n) {
    m.GraphPeakCount = n;
    for (int i = 1; i <= n; ++i) {
        const size_t k = size_t(i);
        m.GraphTwoTheta[k] = 5 + 0.11f * float(i) + ((i % 7 == 0) ? 0.5f : 0.0f) * float(i % 3);
        m.GraphD[k] = 1.5406f / (2 * std::sin(m.GraphTwoTheta[k] * 3.14159265f / 360));
        m.GraphIntensity[k] = float(1 + (i * 37) % 100);
        m.GraphName[k] = "Quartz";
        m.GraphHkl[k] = "1 0 1";
        m.GraphColor[k] = float(Colors[size_t(2 + i % 40)]);
    }
    m.GraphPeakWidth = 0.005f;
    m.GraphLabelType = "TwoTheta";
    m.GraphXRDColor = 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
    resetProgramState();

    for (const char* type : {"TwoTheta", "dSpacing"}) {
        PlotModel m;
        fill(m, 1000);
        m.GraphXType = type;
        SetupPeakScale(m);
        m.PlotLeft = 68;
        size_t items = 0;
        const MemoryWatch memory;
        const Runs geometry = timeRuns(runs, [&] { items = CurveProfiles(*CurvePassOf(m, CurveRenderer::Screen)).size(); });
        char what[128];
        std::snprintf(what, sizeof what, "geometry of 1000 curve peaks along %s (%zu items)", type, items);
        report(what, geometry);
        std::printf("  memory added by the geometry: %.2f MB\n", memory.addedMb());
        check(items > 13000, "the geometry has every peak's lines");
        for (QSize size : {QSize(617, 247), QSize(1600, 800)}) {
            platform::ImageSurface s(size);
            const Runs redraw = timeRuns(runs, [&] {
                s.Cls();
                PlotCurvedTwoTheta(m, s);
                s.flush();
            });
            std::snprintf(what, sizeof what, "1000 labelled curve peaks along %s on %dx%d", type, size.width(),
                          size.height());
            report(what, redraw);
            m.GraphLabelType = "None";
            const Runs bare = timeRuns(runs, [&] {
                s.Cls();
                PlotCurvedTwoTheta(m, s);
                s.flush();
            });
            m.GraphLabelType = "TwoTheta";
            std::snprintf(what, sizeof what, "  the same without labels");
            report(what, bare);
            // The result: the picture is drawn, and the pen is the window's.
            check(s.DrawWidth() == m.GraphLineWidth && !s.image().isNull(), "the curve redraw completed");
        }
    }
    return g_benchFailed ? 1 : 0;
}
