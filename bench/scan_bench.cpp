// Times a scan window of 25000 points: opening it (reading the file, the
// first extraction, the grid and the first drawing), redrawing the shown
// window (one frame at 60 Hz is 16.7 ms) beside the floor of a plain
// polyline of the same points, extra-wide and with every peak labelled,
// overlays imported one by one through the menu with the redraw at 1, 10
// and 50 of them, and extracting and refining its peaks.  Runs offscreen,
// then shown on an X display ($DISPLAY, or an Xvfb of its own).
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/scan_bench
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "ScanWindowBench.h"
#include "app/AppState.h"
#include "app/ProgramState.h"
#include "files/FileCommands.h"
#include "platform/Dialogs.h"
#include "scan/Graph3.h"
#include "scan/ScanOptions.h"
#include "scan/ScanPeaks.h"
#include "scan/ScanRead.h"
#include "sheet/SheetValues.h"

namespace {

void report(const char* what, double first, double median) {
    std::printf("%-44s first %8.2f ms   median %8.2f ms\n", what, first, median);
}

template <class F>
void timed(const char* what, int n, F&& f) {
    std::vector<double> t;
    for (int i = 0; i < n; ++i) t.push_back(millis(f));
    const double first = t.front();
    std::sort(t.begin(), t.end());
    report(what, first, t[t.size() / 2]);
}

// A noisy scan of 25000 points with 60 peaks, as an XY processed file.
void writeScan(const QString& path) {
    QByteArray out;
    for (int i = 0; i < 5; ++i) out += "##HEADER\r\n";
    unsigned seed = 1;
    for (int i = 0; i < 25000; ++i) {
        const double x = 5.0 + 0.0036 * i;
        double y = 100 + 30 * std::sin(x / 7);
        for (int p = 0; p < 60; ++p) y += (1000.0 + 97 * (p % 13)) * std::exp(-std::pow((x - 6.2 - 1.43 * p) / 0.05, 2));
        seed = seed * 1103515245u + 12345u;
        y += double((seed >> 16) % 20);
        out += QByteArray::number(x, 'f', 4) + ", " + QByteArray::number(std::lround(y)) + "\r\n";
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = runBothWays(argv); status >= 0) return status;
    QApplication app(argc, argv);
    resetProgramState();
    QTemporaryDir dir;
    const QString path = dir.path() + "/scan25000.txt";
    writeScan(path);
    Wavelength = "CuKa1=1.540562";
    FileName = path;
    FileTitle = "scan25000.txt";
    ScanFilterIndex = 2;

    timed("read the file alone", 7, [&] {
        ScanModel m;
        m.ScanFileName = path;
        m.ScanFileType = 2;
        ReadScanFile(m);
    });
    timed("a window without a scan", 7, [&] { delete new Graph3; });
    std::vector<Graph3*> windows;
    timed("open and draw a 25000-point scan", 7, [&] {
        auto* w = new Graph3;
        w->resize(1200, 800);
        if (!w->Load()) std::printf("the scan did not open\n");
        windows.push_back(w);
    });
    Graph3* w = windows.back();
    std::printf("  %d points, %d peaks above 10 %%\n", w->ScanPoints, w->ScanPeakCount);
    w->show();
    settle();
    std::printf("shown window, wall clock to the display's answer (%s):\n", benchRunName());
    scanbench::print("redraw extra-wide", shownRuns(21, [&] {
                         w->PlotWidth = "ExtraWide";
                         w->Redraw();
                     }));
    w->PlotWidth = "Normal";
    // Every peak labelled with its two-theta.
    w->ScanLabelType = "TwoTheta";
    w->LabelAll = true;
    scanbench::print("redraw with every peak labelled", shownRuns(21, [&] { w->Redraw(); }));
    w->LabelAll = false;
    w->Redraw();

    QString nextFile;
    int nextFilter = 1;
    platform::DialogHandler h = benchFileDialogs([&] { return std::pair(nextFile, nextFilter); });
    platform::setDialogHandler(h);
    const scanbench::Figures f = scanbench::measure(w, dir.path(), 21, [&](const QString& file, int filter) {
        nextFile = file;
        nextFilter = filter;
    });
    scanbench::printFigures(f);
    w->mnuOverlay1_Click(1);  // Clear Overlay

    int peaks = 0;
    timed("extract above 1 % and refine (0.01 A)", 7, [&] {
        w->ScanThreshold = 0.01f;
        ExtractPeaks2(*w);
        const int extracted = w->ScanPeakCount;
        w->ScanRefineWindow = 0.01f;
        RefinePeaks2(*w);
        SortT(*w);
        peaks = extracted * 100000 + w->ScanPeakCount;
    });
    std::printf("  %d peaks extracted, %d after refinement\n", peaks / 100000, peaks % 100000);
    timed("extract every maximum (threshold 0) and refine", 3, [&] {
        w->ScanThreshold = 0.0f;
        ExtractPeaks2(*w);
        peaks = w->ScanPeakCount;
        RefinePeaks2(*w);
        SortT(*w);
    });
    std::printf("  %d maxima, %d after refinement\n", peaks, w->ScanPeakCount);
    for (Graph3* g : windows) delete g;
    if (g_benchFailed) std::printf("some checks failed\n");
    return g_benchFailed ? 1 : 0;
}
