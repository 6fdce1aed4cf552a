// Times the redraw of a 1000-peak stick plot with labels on the image
// backend (one frame at 60 Hz is 16.7 ms), and the resize of a peak-pattern
// window of 1000 peaks, which clears and redraws its picture.  Runs
// offscreen, then shown on an X display ($DISPLAY, or an Xvfb of its own);
// the window's figures are wall-clock times to the display's answer.
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/peakplot_bench
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "app/AppState.h"
#include "app/ProgramState.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Scale.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/PlotSettings.h"
#include "platform/PictureBox.h"
#include "platform/Surface.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

namespace {


void report(const char* what, const Runs& r) {
    std::printf("%-62s first %8.2f ms   median %8.2f ms\n", what, r.first, r.median);
}

void fill(PlotModel& m, int n) {
    m.GraphPeakCount = n;
    for (int i = 1; i <= n; ++i) {
        m.GraphTwoTheta[size_t(i)] = 5 + 0.11f * float(i);
        m.GraphD[size_t(i)] = 10 - 0.009f * float(i);
        m.GraphIntensity[size_t(i)] = float(1 + (i * 37) % 100);
        m.GraphName[size_t(i)] = "Quartz";
        m.GraphHkl[size_t(i)] = "1 0 1";
        m.GraphColor[size_t(i)] = float(Colors[size_t(2 + i % 40)]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = runBothWays(argv); status >= 0) return status;
    QApplication app(argc, argv);
    resetProgramState();

    for (const char* labels : {"None", "TwoTheta", "Name"}) {
        for (QSize size : {QSize(617, 247), QSize(1600, 800)}) {
            PlotModel m;
            fill(m, 1000);
            m.GraphLabelType = labels;
            SetupPeakScale(m);
            platform::ImageSurface s(size);
            const Runs ms = timeRuns(25, [&] {
                s.Cls();
                PlotSticks(m, s);
                s.flush();
            });
            char what[128];
            std::snprintf(what, sizeof what, "1000 sticks, labels %-8s on %dx%d image", labels, size.width(),
                          size.height());
            report(what, ms);
        }
    }

    // A window of 1000 peaks: every resize lays out, clears and redraws.
    createFrame();
    PeakCount = 1000;
    for (int i = 1; i <= 1000; ++i) {
        PeakTwoTheta[size_t(i)] = 5 + 0.11f * float(i);
        PeakD[size_t(i)] = 10 - 0.009f * float(i);
        PeakIntensity[size_t(i)] = float(1 + (i * 37) % 100);
        PeakName[size_t(i)] = "Quartz";
        PeakColor[size_t(i)] = float(2 + i % 40);
    }
    CurvePlot = false;
    LabelType = "TwoTheta";
    auto* w = new Graph2;
    const double load = shownMillis([&] {
        w->Load();
        w->show();
    });
    std::printf("%-62s first %8.2f ms\n", "window load and show (copy, grid of 1000 rows, scale, drawing)", load);
    int step = 0;
    report("window resize with 1000 labelled sticks (layout + redraw)", shownRuns(25, [&] {
               ++step;
               w->resize(900 + 10 * (step % 2), 650 + 10 * (step % 2));
           }));
    report("window redraw (clear, axes, 1000 labelled sticks), shown", shownRuns(25, [&] { w->Redraw(); }));
    report("window repaint of the picture", shownRuns(25, [&] { w->Picture1->repaint(); }));
    delete w;
    destroyFrame();
    return 0;
}
