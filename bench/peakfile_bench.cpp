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
#include "PaddedRows.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "files/FileCommands.h"
#include "files/PeakFile.h"
#include "files/TextLines.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"


int main(int argc, char** argv) {
    // An existing platform setting is kept, so the bench can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The settings folder and the saved file both live in the temporary folder, which
    // QTemporaryDir removes when main returns.
    startShownFrame(dir.path() + "/settings");

    const int rows = 50000;
    Main1* sheet = ActiveSheet();
    platform::Grid* g = sheet->Grid1;
    g->setMaxRows(rows);
    g->setReDraw(false);
    // Row 1 is left as it is, so the sheet holds rows - 1 data rows; row 2, for example, gets
    // two-theta 5.002, intensity 2 and d 1.50020.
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

    // Each step seven times: the first run (the one a user pays) and the
    // median; the memory the first save and the first open added.
    constexpr int kRuns = 7;
    // A value of -1 means not yet measured, so only the first save and the first open record the
    // memory they added.
    double saveMem = -1, openMem = -1;
    const Runs save = timeRuns(kRuns, [&] {
        MemoryWatch mem;
        FileSave(sheet);
        if (saveMem < 0) saveMem = mem.addedMb();
    });
    // Only the text of the file is built here, with a fixed date and wavelength, and nothing is
    // written to disk.
    const Runs build = timeRuns(kRuns, [&] { PeakFileBytes(*g, PeakFileFormat::Own, "01/01/2024", "CuKa=1.541838"); });
    const Runs open = timeRuns(
        kRuns,
        [&] {
            MemoryWatch mem;
            FileName = path;
            // OpenPeakFile takes its file from the global FileName set just above.
            OpenPeakFile();
            if (openMem < 0) openMem = mem.addedMb();
        },
        [&] {
            // The opened sheet must differ from the source sheet and hold the last row; closing it
            // keeps sheets from piling up over the seven runs.
            Main1* opened = ActiveSheet();
            check(opened != sheet && opened->Grid1->GetText(5, rows) == "Quartz", "open: every row");
            opened->closeWithoutPrompt();
        });
    // The lines as the open reads them: in pieces, one at a time.
    const Runs read = timeRuns(kRuns, [&] {
        FileLineStream lines;
        QStringView line;
        qsizetype n = 0;
        if (lines.open(path))
            while (lines.next(line)) ++n;
        check(n == rows + 3 && lines.lineCount() == n, "read: every line");
    });
    const double bytes = double(QFileInfo(path).size());
    std::printf("Save %d rows x %d columns (%.1f MB): first %.1f ms, median %.1f ms, memory added %.1f MB\n", rows,
                g->MaxCols(), bytes / 1048576, save.first, save.median, saveMem);
    std::printf("  of which the file text: first %.1f ms, median %.1f ms\n", build.first, build.median);
    const double unpadded = unpaddedBytes(path);
    // The ratios divide the memory by the file size; for example, 30 MB added for a 6 MB file
    // prints 5.0 x.
    std::printf("Open %d rows: first %.1f ms, median %.1f ms, memory added %.1f MB (%.1f x the file as saved, "
                "%.1f x the same rows without padding, %.1f MB)\n",
                rows, open.first, open.median, openMem, openMem * 1048576 / bytes, openMem * 1048576 / unpadded,
                unpadded / 1048576);
    std::printf("  of which reading the lines: first %.1f ms, median %.1f ms\n", read.first, read.median);
    closeAllProgramWindows();
    // The exit status is 1 if any check failed.
    return g_benchFailed ? 1 : 0;
}
