// A user's day on a 25000-point scan, end to end, in the shown frame: start-up,
// the first File > Import... of a RRUFF scan, Calc > D-spacings, Options >
// Extract Peaks..., Options > Plot Peak File... of the peaks, File > Save
// As... of the scan sheet, File > Open... of a 50000-row peak file, and
// Options > Plot Scanfile... of the scan with its redraw beside a plain
// polyline of the same points and 50 overlays imported one by one; then
// every scan reader against xylib reading the same file in this process.
// Each step through its menu item, its dialogs answered by script, the frame
// painted after it; each step's result is checked.  Prints the first run
// (the one a user pays) and the median of several, and the memory the first
// run added.  Runs offscreen, then shown on an X display ($DISPLAY, or an
// Xvfb of its own); the shown run ends the output with one line:
//   mainroad: import ratio R1, peakfile memory ratio R2, readers max ratio R3,
//   import memory ratio R4, scan redraw ratio R5, overlay import growth R6,
//   dspacing ms R7
// R1: the first import over xylib's read of the same file (median);
// R2: the memory the peak-file open adds over the file's size;
// R3: the largest read-only ratio of our readers over xylib (medians), where
// our reader takes the whole file (every target refuses 250000 points; the
// delimited scans' sheet rows take them, shown beside);
// R4: the memory File > Import adds over the file's size, the larger of a
// 25000-point and a 250000-point scan;
// R5: the shown scan window's redraw over the floor, a plain QPainter
// polyline of the same points in the same window (medians, this run);
// R6: the 50th overlay import over the first;
// R7: Calc > D-spacings on the 25000 rows, median ms.
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/mainroad
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <functional>

#include "BenchSupport.h"
#include "ImportMemory.h"
#include "ReaderTable.h"
#include "ScanFiles.h"
#include "ScanWindowBench.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "files/ScanReaders.h"
#include "match/ExtractDialogs.h"
#include "peakplot/window/Options.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Settings.h"
#include "platform/Vb.h"
#include "scan/ScanOptions.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"

namespace {

constexpr int kRuns = 7;
constexpr int kPoints = 25000;
constexpr int kPeakFileRows = 50000;

void line(const char* what, const Runs& r, double memMb = -1) {
    if (memMb >= 0)
        std::printf("%-44s first %8.1f ms   median %8.1f ms   memory added %7.1f MB\n", what, r.first, r.median,
                    memMb);
    else
        std::printf("%-44s first %8.1f ms   median %8.1f ms\n", what, r.first, r.median);
}

// File dialogs answer with the next path and filter; dialogs shown modally
// go to `modal`; any message box is a failure of the step.
struct Script {
    QString path;
    int filterIndex = 1;
    std::function<int(QDialog*)> modal;
};
Script g_script;

void installScript() {
    platform::DialogHandler h = benchFileDialogs([] { return std::pair(g_script.path, g_script.filterIndex); });
    h.showModal = [](QDialog* d) {
        if (g_script.modal) return g_script.modal(d);
        std::printf("unexpected dialog: %s\n", d->windowTitle().toUtf8().constData());
        g_benchFailed = true;
        return 0;
    };
    platform::setDialogHandler(h);
}

void menu(const char* name, int index = -1) {
    if (!platform::runMenuHandler(QString::fromLatin1(name), index)) {
        std::printf("no menu item %s\n", name);
        g_benchFailed = true;
    }
    settle();
}

void activate(Main1* sheet) {
    frame()->mdiArea->setActiveSubWindow(sheet->subWindow());
    settle();
}

void closeSheet(Main1* sheet) {
    if (sheet) sheet->closeWithoutPrompt();
    settle();
}

double sumColumn(platform::Grid* g, int col, int firstRow, int lastRow) {
    double s = 0;
    for (int r = firstRow; r <= lastRow; ++r) s += vb::Val(g->GetText(col, r));
    return s;
}

QByteArray peakFileBytes(int rows) {
    QByteArray out = "Korvane File\r\n01/01/2024\r\nCuKa=1.540562\r\nTwo-theta\tIntensity\tD-spacing\thkl\tName\r\n";
    out.reserve(qsizetype(rows) * 144);
    static const char* names[] = {"Quartz", "Calcite", "Albite", "Dolomite"};
    // As the program saves a sheet of 100 columns: tabs up to the last one.
    const QByteArray tabs(94, '\t');
    for (int r = 1; r < rows; ++r) {
        out += QByteArray::number(5 + r * 0.001, 'f', 3) + '\t' + QByteArray::number(r % 997) + '\t' +
               QByteArray::number(1.5 + r * 0.0001, 'f', 5) + "\t1 0 1\t" + names[r % 4] + "\t2" + tabs + "\r\n";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = runBothWays(argv); status >= 0) return status;
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::setSettingsFolder(dir.path() + "/settings");
    const QString d = dir.path() + "/";

    // ---- Start-up, beside a bare Qt window -----------------------------------
    const Runs bare = timeRuns(kRuns, [] {
        QMainWindow w;
        w.resize(800, 600);
        w.show();
        settle();
    });
    double startupMem = 0;
    const Runs startup = timeRuns(
        kRuns,
        [&] {
            MemoryWatch mem;
            resetProgramState();
            createFrame()->show();
            settle();
            if (startupMem == 0) startupMem = mem.addedMb();
        },
        [] { destroyFrame(); });
    line("start-up (bare Qt window)", bare);
    line("start-up (frame shown)", startup, startupMem);
    resetProgramState();
    createFrame()->show();
    settle();
    installScript();
    check(ActiveSheet() != nullptr, "start-up shows a sheet");

    // ---- File > New: a new sheet window, shown and painted --------------------
    const Runs fileNew = timeRuns(
        kRuns, [] { menu("mnuNew"); },
        [] {
            Main1* s = ActiveSheet();
            check(s && s->isVisible() && s->Grid1->GetText(1, 1) == "Two-Theta", "File > New: a shown sheet");
            closeSheet(s);
        });
    line("File > New (sheet shown)", fileNew);

    // ---- First import of a 25000-point RRUFF scan ----------------------------
    const ScanFileFormat& rruff = kScanFileFormats[1];
    const QString scanPath = d + "scan" + rruff.suffix;
    writeFile(scanPath, benchScanBytes(rruff, kPoints));
    const double scanBytes = double(QFileInfo(scanPath).size());
    g_script.path = scanPath;
    g_script.filterIndex = rruff.filterIndex;
    Main1* scanSheet = nullptr;
    double importMem = 0;
    std::vector<double> importTimes;
    for (int i = 0; i < kRuns; ++i) {
        ClearSheetText();  // as the import does
        MemoryWatch mem;
        importTimes.push_back(cpuMillis([] { menu("mnuImport"); }));
        if (i == 0) importMem = mem.addedMb();
        Main1* s = ActiveSheet();
        platform::Grid* g = s->Grid1;
        check(g->MaxRows() >= kPoints + 1 && !g->GetText(1, kPoints + 1).isEmpty() && g->GetText(1, kPoints + 2).isEmpty(),
              "import: every row");
        if (i == 0) {
            check(nearlyEqual(sumColumn(g, 2, 2, kPoints + 1), benchSumY(kPoints)), "import: intensity sum");
            scanSheet = s;
        } else {
            closeSheet(s);
        }
    }
    const Runs import{importTimes.front(), medianOf(importTimes)};
    Runs xylibImport;
    if (haveXylib()) {
        const double wantSumY = benchSumY(kPoints);  // made before the timing
        xylibImport = timeRuns(kRuns, [&] {
            const ReadSummary s = xylibRead(scanPath, rruff.xylibFormat);
            check(s.points == kPoints && nearlyEqual(s.sumY, wantSumY), "xylib: the RRUFF points");
        });
    }
    char what[96];
    std::snprintf(what, sizeof what, "File > Import... RRUFF %d points (%.0f KB)", kPoints, scanBytes / 1024);
    line(what, import, importMem);
    line("  xylib reading the same file", xylibImport);

    // ---- Calc > D-spacings ----------------------------------------------------
    activate(scanSheet);
    double calcMem = 0;
    std::vector<double> dspacingTimes;
    // The timed runs, then one more for the memory the command adds: the
    // watch gives the heap back to the system before it starts, so that a
    // run it watches pays for touching fresh pages, which a timed run would
    // count as the command's own.
    for (int i = 0; i <= kRuns; ++i) {
        const bool watched = i == kRuns;
        std::optional<MemoryWatch> mem;
        if (watched) mem.emplace();
        const double ms = cpuMillis([] { menu("mnuCalc1", 1); });
        if (watched)
            calcMem = mem->addedMb();
        else
            dspacingTimes.push_back(ms);
        Main1* result = ActiveSheet();
        check(result != scanSheet && result->Grid1->GetText(3, kPoints + 1) != "", "D-spacings: every row");
        closeSheet(result);
        activate(scanSheet);
    }
    const Runs dspacings{dspacingTimes.front(), medianOf(dspacingTimes)};
    line("Calc > D-spacings", dspacings, calcMem);

    // ---- Options > Extract Peaks... ------------------------------------------
    g_script.modal = [](QDialog* dlg) {
        auto* e = dynamic_cast<Extract*>(dlg);
        if (!e) return 0;
        e->Command1[0]->click();  // Continue, at the default 10 %
        return 1;
    };
    Main1* peakSheet = nullptr;
    int peaks = 0;
    const Runs extract = timeRuns(
        kRuns, [] { menu("mnuExtract"); },
        [&] {
            Main1* result = ActiveSheet();
            int n = 0;
            while (!result->Grid1->GetText(1, n + 2).isEmpty()) ++n;
            check(result != scanSheet && n >= 5 && n <= 250, "Extract Peaks: the peaks of the scan");
            if (!peakSheet) {
                peakSheet = result;
                peaks = n;
            } else {
                closeSheet(result);
            }
            activate(scanSheet);
        });
    std::snprintf(what, sizeof what, "Options > Extract Peaks... (%d peaks)", peaks);
    line(what, extract);

    // ---- Options > Plot Peak File... -----------------------------------------
    activate(peakSheet);
    const Runs plot = timeRuns(
        kRuns,
        [] {
            const size_t before = Graph2Windows.size();
            menu("mnuGraphOptions");  // the options window, not modal
            OptionsForm()->Command3D1->click();  // Plot
            settle();
            check(Graph2Windows.size() == before + 1 && Graph2Windows.back() && Graph2Windows.back()->isVisible(),
                  "Plot: a shown peak-pattern window");
        },
        [&] {
            if (QWidget* w = Graph2Windows.back()) w->close();
            settle();
            activate(peakSheet);
        });
    line("Options > Plot Peak File..., Plot (window shown)", plot);
    g_script.modal = nullptr;

    // ---- File > Save As... of the scan sheet ---------------------------------
    activate(scanSheet);
    const QString savedPath = d + "scan.kvn";
    g_script.path = savedPath;
    g_script.filterIndex = 1;
    const Runs save = timeRuns(kRuns, [] { menu("mnuSaveAs"); });
    check(QFileInfo(savedPath).size() > qint64(scanBytes / 2), "Save As: the file");
    line("File > Save As... of the scan sheet", save);

    // ---- File > Open... of a 50000-row peak file -----------------------------
    const QString peakPath = d + "big.kvn";
    writeFile(peakPath, peakFileBytes(kPeakFileRows));
    const double peakBytes = double(QFileInfo(peakPath).size());
    g_script.path = peakPath;
    g_script.filterIndex = 1;
    double openMem = 0;
    std::vector<double> openTimes;
    for (int i = 0; i < kRuns; ++i) {
        ClearSheetText();  // as the open does: what it frees must not hide what it adds
        MemoryWatch mem;
        openTimes.push_back(cpuMillis([] { menu("mnuOpen"); }));
        if (i == 0) openMem = mem.addedMb();
        Main1* s = ActiveSheet();
        check(s->Grid1->GetText(5, kPeakFileRows) == "Dolomite" && s->Grid1->GetText(1, 2) == "5.001",
              "Open: every row");
        closeSheet(s);
    }
    const Runs open{openTimes.front(), medianOf(openTimes)};
    std::snprintf(what, sizeof what, "File > Open... %d rows (%.1f MB)", kPeakFileRows, peakBytes / 1048576);
    line(what, open, openMem);

    // ---- Options > Plot Scanfile...: the scan window, redrawn, 50 overlays --
    std::printf("\nscan window shown, wall clock to the display's answer (%s):\n", benchRunName());
    menu("mnuPlotScan");
    ScanOptions* scanOptions = ScanOptions::instance();
    g_script.path = scanPath;
    g_script.filterIndex = rruff.filterIndex;
    scanOptions->Command1->click();  // Browse
    const int windowsBefore = Graph3Count;
    const double scanOpen = shownMillis([&] { scanOptions->Plot[0]->click(); });
    Graph3* scanWindow = LastScanWindow();
    check(Graph3Count == windowsBefore + 1 && scanWindow && scanWindow->isVisible(), "Plot Scanfile: a shown window");
    if (scanWindow) std::printf("  %d points in a %dx%d picture\n", scanWindow->ScanPoints, scanWindow->Picture1->width(),
                                scanWindow->Picture1->height());
    std::printf("%-52s first %8.2f ms\n", "Options > Plot Scanfile..., Plot (window shown)", scanOpen);
    scanbench::Figures scanFigures;
    if (scanWindow) {
        scanFigures = scanbench::measure(scanWindow, dir.path(), 21, [](const QString& path, int filter) {
            g_script.path = path;
            g_script.filterIndex = filter;
        });
        scanbench::printFigures(scanFigures);
    }
    scanOptions->close();

    // ---- Readers, read-only, against xylib ------------------------------------
    std::printf("\n");
    const double worst = readerTable(d, kRuns);
    std::printf("\n");
    const double importMemRatio = importMemoryRatio(d);

    closeAllProgramWindows();
    const double r5 = scanFigures.scan.floor.median > 0 ? scanFigures.scan.redraw.median / scanFigures.scan.floor.median : 0;
    const double r6 = scanFigures.imports.size() == size_t(OverlayCapacity)
                          ? scanFigures.imports.back() / scanFigures.imports.front()
                          : 0;
    std::printf("\n%s: import ratio %.1f, peakfile memory ratio %.1f, readers max ratio %.2f, import memory ratio "
                "%.1f, scan redraw ratio %.2f, overlay import growth %.2f, dspacing ms %.1f\n",
                benchShown() ? "mainroad" : "mainroad (offscreen run)",
                haveXylib() ? import.first / xylibImport.median : 0.0, openMem * 1048576 / peakBytes, worst,
                importMemRatio, r5, r6, dspacings.median);
    if (g_benchFailed) std::printf("some checks failed\n");
    return g_benchFailed ? 1 : 0;
}
