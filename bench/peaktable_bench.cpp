// Times the transfer between a 50000-row sheet and the peak table (a path
// the menus take with the 250-row limit lifted: Calc, Extract Peaks).
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/peaktable_bench
#include <QApplication>
#include <QDir>
#include <chrono>
#include <cstdio>

#include "BenchSupport.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"


int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setSettingsFolder(QDir::tempPath() + "/korvane-bench-settings");
    resetProgramState();
    createFrame()->show();
    settle();
    const int rows = 49999;
    ReadGrid();  // sizes the headings
    for (int r = 1; r <= rows; ++r) {
        SheetText(1, r) = QString::number(5 + r * 0.001, 'f', 3);
        SheetText(2, r) = QString::number(r % 997);
        SheetText(3, r) = QString::number(1.5 + r * 0.0001, 'f', 5);
        SheetText(4, r) = "1 0 1";
        SheetText(5, r) = "Quartz";
        SheetText(6, r) = "2";
        SheetText(7, r) = "x";
        SheetText(8, r) = "y";
    }
    PeakCount = rows;
    AllowManyRows = true;
    // First run and median of each; the memory the first run added.
    double writeMem = -1, readMem = -1;
    const Runs write = timeRuns(7, [&] {
        MemoryWatch mem;
        WriteGrid();
        if (writeMem < 0) writeMem = mem.addedMb();
    });
    const Runs read = timeRuns(7, [&] {
        MemoryWatch mem;
        ReadGrid();
        if (readMem < 0) readMem = mem.addedMb();
        check(PeakCount == rows && PeakIntensity[size_t(rows)] == float(rows % 997), "ReadGrid: every row");
    });
    std::printf("WriteGrid %d rows x 8 columns: first %.1f ms, median %.1f ms, memory added %.1f MB\n", rows,
                write.first, write.median, writeMem);
    std::printf("ReadGrid  %d rows x 8 columns: first %.1f ms, median %.1f ms, memory added %.1f MB\n", rows,
                read.first, read.median, readMem);
    closeAllProgramWindows();
    return g_benchFailed ? 1 : 0;
}
