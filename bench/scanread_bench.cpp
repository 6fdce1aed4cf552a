// File > Import... of a 25000-point scan of each format into a new sheet of
// the shown frame (the sheet closed again after each run), beside xylib
// reading the same file; the memory File > Import... of a RRUFF scan of
// 25000 and 250000 points adds over the file's size; then every reader
// (the scan window's and the overlays' too), read-only, against xylib at
// 25000 and 250000 points.  First run and median; memory the first import
// added.
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/scanread_bench
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "ImportMemory.h"
#include "ReaderTable.h"
#include "ScanFiles.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Settings.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    startShownFrame(dir.path() + "/settings");
    const QString d = dir.path() + "/";
    constexpr int kRuns = 7;
    constexpr int n = 25000;

    std::printf("%-13s %8s %22s %12s %20s %7s\n", "import", "KB", "first/median (ms)", "memory (MB)",
                "xylib first/median", "ratio");
    for (const ScanFileFormat& f : kScanFileFormats) {
        const QString path = d + "scan" + f.suffix;
        writeFile(path, benchScanBytes(f, n));
        platform::DialogHandler handler;
        handler.fileDialog = [&](const platform::FileDialogRequest&) {
            platform::FileDialogResult r;
            r.cancelled = false;
            r.fileName = path;
            r.filterIndex = f.filterIndex;
            return r;
        };
        handler.msgBox = [](const QString& prompt, int, const QString&) {
            std::printf("unexpected message: %s\n", prompt.toUtf8().constData());
            g_benchFailed = true;
            return int(platform::vbOK);
        };
        platform::setDialogHandler(handler);

        // The memory watch is set before the timing (it trims the heap and
        // reads the system's figures, which are no part of an import).
        double mem = -1;
        const double wantSumY = benchSumY(n);
        std::vector<double> times;
        for (int i = 0; i < kRuns; ++i) {
            MemoryWatch watch;
            times.push_back(cpuMillis([] {
                platform::runMenuHandler(QStringLiteral("mnuImport"));
                settle();
            }));
            if (mem < 0) mem = watch.addedMb();
            Main1* s = ActiveSheet();
            // Every intensity in column 2 of grid rows 2 on (under the
            // headings, or the tab file's own first line).
            double sum = 0;
            for (int r = 2; r < 2 + n; ++r) sum += vb::Val(s->Grid1->GetText(2, r));
            check(nearlyEqual(sum, wantSumY), "import: the intensities in the sheet");
            s->closeWithoutPrompt();
            settle();
        }
        const Runs sheet{times.front(), medianOf(times)};
        Runs xy;
        if (f.xylibFormat && haveXylib())
            xy = timeRuns(kRuns, [&] { check(xylibRead(path, f.xylibFormat).points >= n, "xylib: the points"); });
        char xyText[32] = "-", ratio[16] = "-";
        if (xy.median > 0) {
            std::snprintf(xyText, sizeof xyText, "%.1f/%.1f", xy.first, xy.median);
            std::snprintf(ratio, sizeof ratio, "%.1f", sheet.median / xy.median);
        }
        std::printf("%-13s %8.0f %13.1f/%-8.1f %12.1f %20s %7s\n", f.name, double(QFileInfo(path).size()) / 1024,
                    sheet.first, sheet.median, mem, xyText, ratio);
    }
    std::printf("\n");
    const double memoryRatio = importMemoryRatio(d);
    std::printf("\n");
    const double readers = readerTable(d, kRuns);
    std::printf("\nscanread: readers max ratio %.2f, import memory ratio %.2f\n", readers, memoryRatio);
    closeAllProgramWindows();
    if (g_benchFailed) std::printf("some checks failed\n");
    return g_benchFailed ? 1 : 0;
}
