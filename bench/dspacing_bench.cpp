// Calc > D-spacings on an imported 25000-point RRUFF scan, through its menu
// item in the shown frame, the new sheet painted after it: the first run and
// the median.
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/dspacing_bench [runs]
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "BenchSupport.h"
#include "ScanFiles.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"

namespace {

// The scan has 25000 points below one header row, so its last data row is kPoints + 1; both checks
// below read that row.
constexpr int kPoints = 25000;

// Runs a menu item by its handler name, with `index` for an item in a control array. A name with
// no handler is printed and fails the bench but does not stop it. settle() afterwards lets the
// frame finish painting before the next step.
void menu(const char* name, int index = -1) {
    if (!platform::runMenuHandler(QString::fromLatin1(name), index)) {
        std::printf("no menu item %s\n", name);
        g_benchFailed = true;
    }
    settle();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The run count defaults to 15; a zero, negative or non-numeric argument becomes 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QTemporaryDir dir;
    platform::setSettingsFolder(dir.path() + "/settings");
    resetProgramState();
    createFrame()->show();
    settle();

    const ScanFileFormat& rruff = kScanFileFormats[1];
    const QString scanPath = dir.path() + "/scan" + rruff.suffix;
    writeFile(scanPath, benchScanBytes(rruff, kPoints));
    platform::DialogHandler h = benchFileDialogs([&] { return std::pair(scanPath, rruff.filterIndex); });
    platform::setDialogHandler(h);
    menu("mnuImport");
    Main1* scan = ActiveSheet();
    check(scan && !scan->Grid1->GetText(1, kPoints + 1).isEmpty(), "import: every row");

    // The first closure is the timed menu command. The second checks the new sheet's third column
    // down to the last row, closes the sheet and makes the scan active again. Without that, the
    // next run would act on the result sheet instead of the scan.
    const Runs dspacings = timeRuns(
        runs, [] { menu("mnuCalc1", 1); },
        [&] {
            Main1* result = ActiveSheet();
            check(result != scan && !result->Grid1->GetText(3, kPoints + 1).isEmpty(), "D-spacings: every row");
            result->closeWithoutPrompt();
            settle();
            frame()->mdiArea->setActiveSubWindow(scan->subWindow());
            settle();
        });
    std::printf("Calc > D-spacings %d rows: first %.1f ms, median %.1f ms\n", kPoints, dspacings.first,
                dspacings.median);
    closeAllProgramWindows();
    return g_benchFailed ? 1 : 0;
}
