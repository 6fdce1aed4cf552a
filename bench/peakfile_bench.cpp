// Times saving and opening a 50000-row own peak file.
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/peakfile_bench
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "BenchSupport.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "files/FileCommands.h"
#include "files/PeakFile.h"
#include "files/TextLines.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"


int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::setSettingsFolder(dir.path() + "/settings");
    resetProgramState();
    createFrame();

    const int rows = 50000;
    Main1* sheet = ActiveSheet();
    platform::Grid* g = sheet->Grid1;
    g->setMaxRows(rows);
    g->setReDraw(false);
    for (int r = 2; r <= rows; ++r) {
        g->SetText(1, r, QString::number(5 + r * 0.001, 'f', 3));
        g->SetText(2, r, QString::number(r % 997));
        g->SetText(3, r, QString::number(1.5 + r * 0.0001, 'f', 5));
        g->SetText(4, r, "1 0 1");
        g->SetText(5, r, "Quartz");
        g->SetText(6, r, "2");
    }
    g->setReDraw(true);
    const QString path = dir.path() + "/big.kvn";
    sheet->FilePath = path;

    // Each step five times: the best and the worst run (a busy machine
    // shows in the worst).
    constexpr int kRuns = 5;
    double save[kRuns], open[kRuns], build[kRuns], read[kRuns];
    for (int i = 0; i < kRuns; ++i) {
        save[i] = millis([&] { FileSave(sheet); });
        open[i] = millis([&] {
            FileName = path;
            OpenPeakFile();
        });
        build[i] = millis([&] { PeakFileBytes(*g, PeakFileFormat::Own, "01/01/2024", "CuKa=1.541838"); });
        QStringList lines;
        read[i] = millis([&] { ReadTextLines(path, lines); });
    }
    const auto range = [](const double* v) {
        return std::pair{*std::min_element(v, v + kRuns), *std::max_element(v, v + kRuns)};
    };
    const auto [saveMin, saveMax] = range(save);
    const auto [openMin, openMax] = range(open);
    const auto [buildMin, buildMax] = range(build);
    const auto [readMin, readMax] = range(read);
    std::printf("Save %d rows x %d columns (%lld bytes): best %.1f ms, worst %.1f ms\n", rows, g->MaxCols(),
                static_cast<long long>(QFileInfo(path).size()), saveMin, saveMax);
    std::printf("  of which the file text: best %.1f ms, worst %.1f ms\n", buildMin, buildMax);
    std::printf("Open %d rows (grid rows %d): best %.1f ms, worst %.1f ms\n", rows, ActiveSheet()->Grid1->MaxRows(),
                openMin, openMax);
    std::printf("  of which reading the lines: best %.1f ms, worst %.1f ms\n", readMin, readMax);
    closeAllProgramWindows();
    return 0;
}
