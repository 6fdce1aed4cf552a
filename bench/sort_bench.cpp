// Times the four sorts of the Sort menu on a sheet of 250 rows, the most the
// menu's commands take (a 251st row is refused), in the shown frame: first
// run and median, each result checked.  Run by hand: build with
// -DKORVANE_BENCH=ON, then ./bench/sort_bench
#include <QApplication>
#include <QDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchSupport.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/Sort.h"
#include "platform/Grid.h"
#include "platform/Vb.h"

namespace {

const int kRows = 250;

// A peak list in SheetText and in the grid: two-theta falling, intensities
// with many ties, d-spacings rising, a few names.
void fillSheet() {
    ReadGrid();  // the headings
    const char* names[] = {"Quartz", "Calcite", "albite", "Dolomite", "Halite"};
    for (int r = 1; r <= kRows; ++r) {
        SheetText(1, r) = QString::number(90.0 - r * 0.0017, 'f', 4);
        SheetText(2, r) = QString::number((r * 7919) % 997);
        SheetText(3, r) = QString::number(1.0 + ((r * 104729LL) % 50000) * 0.0001, 'f', 5);
        SheetText(4, r) = "1 0 1";
        SheetText(5, r) = QString::fromLatin1(names[(r * 31) % 5]);
        SheetText(6, r) = QString::number(r % 43);
        SheetText(7, r) = "x";
        SheetText(8, r) = QString::number(r);
    }
    PeakCount = kRows;
    WriteGrid();
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setSettingsFolder(QDir::tempPath() + "/korvane-bench-settings");
    resetProgramState();
    createFrame()->show();
    settle();

    struct Sort {
        const char* name;
        const char* menu;
        int column;      // the key's column
        bool numeric;
        bool descending;
    } sorts[] = {{"two-theta", "mnuTwoTheta", 1, true, false},
                 {"d-spacing", "mnuDspacing", 3, true, false},
                 {"intensity", "mnuIntensity", 2, true, true},
                 {"name", "mnuName", 5, false, false}};
    fillSheet();
    for (const Sort& s : sorts) {
        const Runs r = timeRuns(
            7,
            [&] {
                platform::runMenuHandler(QString::fromLatin1(s.menu));
                settle();
            },
            [&] {
                platform::Grid* g = ActiveSheet()->Grid1;
                bool ordered = true;
                for (int row = 3; row <= kRows + 1; ++row) {
                    const QString a = g->GetText(s.column, row - 1), b = g->GetText(s.column, row);
                    const int cmp = s.numeric ? (vb::Val(a) < vb::Val(b) ? -1 : vb::Val(a) > vb::Val(b))
                                              : QString::compare(a, b);
                    if (s.descending ? cmp < 0 : cmp > 0) ordered = false;
                }
                check(ordered, "the rows in order");
                fillSheet();
            });
        std::printf("Sort %-9s %d rows: first %.2f ms, median %.2f ms\n", s.name, kRows, r.first, r.median);
    }
    closeAllProgramWindows();
    return g_benchFailed ? 1 : 0;
}
