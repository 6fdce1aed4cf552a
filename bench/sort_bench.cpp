// Times the four sorts of a 49999-row sheet (the most rows the peak reader
// takes) through their commands, and the intensity order alone on 50000 keys
// of several shapes.  Run by hand: build with -DKORVANE_BENCH=ON, then
// ./bench/sort_bench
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

namespace {

const int kRows = 49999;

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setSettingsFolder(QDir::tempPath() + "/korvane-bench-settings");
    resetProgramState();
    createFrame();
    AllowManyRows = true;  // the sort commands read through the 250-row limit here

    struct Sort {
        const char* name;
        SortKey key;
    } sorts[] = {{"two-theta", SortKey::TwoTheta},
                 {"d-spacing", SortKey::Dspacing},
                 {"intensity", SortKey::Intensity},
                 {"name", SortKey::Name}};
    for (const Sort& s : sorts) {
        fillSheet();
        const double all = millis([&] { SortCommand(s.key); });
        // The reordering alone, on the table just read.
        ReadGrid();
        const double rowsOnly = millis([&] { SortSheetRows(s.key, PeakCount); });
        std::printf("Sort %-9s %d rows: command %.1f ms (read, reorder, write), reorder alone %.1f ms\n", s.name,
                    kRows, all, rowsOnly);
    }

    const int n = 50000;
    struct Shape {
        const char* name;
        double (*key)(int);
    } shapes[] = {
        {"random, 997 values", [](int i) { return double((i * 7919) % 997); }},
        {"ascending, pairs", [](int i) { return double(i / 2); }},
        {"ascending, distinct", [](int i) { return double(i); }},
        {"all equal", [](int) { return 5.0; }},
        {"half equal, between rising", [](int i) { return i % 2 ? 1.0 : double(i); }},
        {"scan-like profile", [](int i) { return double(std::abs(i % 400 - 200) + (i * 13) % 7); }},
    };
    for (const Shape& s : shapes) {
        std::vector<double> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) keys[size_t(i)] = s.key(i);
        std::vector<int> order;
        const double t = millis([&] { order = ExchangeSortOrder(keys); });
        std::printf("Intensity order of %d keys, %-27s %.1f ms\n", n, s.name, t);
    }
    closeAllProgramWindows();
    return 0;
}
