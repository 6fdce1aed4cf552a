// Times the transfer between a 50000-row sheet and the peak table.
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
    createFrame();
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
    const double write = millis([] { WriteGrid(); });
    const double read = millis([] { ReadGrid(); });
    const double write2 = millis([] { WriteGrid(); });
    std::printf("WriteGrid %d rows x 8 columns: %.1f ms (again into a full grid: %.1f ms)\n", rows, write, write2);
    std::printf("ReadGrid  %d rows x 8 columns: %.1f ms (PeakCount %d)\n", rows, read, PeakCount);
    closeAllProgramWindows();
    return 0;
}
