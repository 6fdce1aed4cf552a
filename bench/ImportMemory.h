// The memory File > Import... adds, over the size of the file: a RRUFF
// scan of 25000 and of 250000 points, each imported once through the menu
// item into a new sheet of the shown frame (which must exist), the sheet
// checked and closed again.  The memory is the larger of the peak resident
// growth and the heap the sheet keeps (MemoryWatch).
#pragma once

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"
#include "ScanFiles.h"
#include "app/AppState.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"

// Imports `path` under the filter entry `filterIndex` through File >
// Import...; the memory it added in MB.  The sheet must hold `rows` data
// rows from grid row 2; it is closed afterwards.
inline double importMemoryMb(const QString& path, int filterIndex, int rows) {
    platform::DialogHandler h = platform::dialogHandler();
    h.fileDialog = [&](const platform::FileDialogRequest&) {
        platform::FileDialogResult r;
        r.cancelled = false;
        r.fileName = path;
        r.filterIndex = filterIndex;
        return r;
    };
    h.msgBox = [](const QString& prompt, int, const QString&) {
        std::printf("unexpected message: %s\n", prompt.toUtf8().constData());
        g_benchFailed = true;
        return int(platform::vbOK);
    };
    const platform::DialogHandler previous = platform::setDialogHandler(h);
    ClearSheetText();  // as the import does: what it frees must not hide what it adds
    settle();
    MemoryWatch mem;
    platform::runMenuHandler(QStringLiteral("mnuImport"));
    settle();
    const double added = mem.addedMb();
    Main1* sheet = ActiveSheet();
    check(sheet && !sheet->Grid1->GetText(1, rows + 1).isEmpty() && sheet->Grid1->GetText(1, rows + 2).isEmpty(),
          "import: every row");
    if (sheet) sheet->closeWithoutPrompt();
    settle();
    platform::setDialogHandler(previous);
    return added;
}

// File > Import... of a RRUFF scan of 25000 and of 250000 points, files
// written into the folder `dir` (ending in "/"): prints the memory each
// added against the file's size and returns the larger ratio (R4 of
// bench/mainroad).
inline double importMemoryRatio(const QString& dir) {
    const ScanFileFormat& rruff = kScanFileFormats[1];
    double worst = 0;
    for (int n : {25000, 250000}) {
        const QString path = dir + "memory" + QString::number(n) + rruff.suffix;
        writeFile(path, benchScanBytes(rruff, n));
        const double bytes = double(QFileInfo(path).size());
        const double mb = importMemoryMb(path, rruff.filterIndex, n);
        const double ratio = mb * 1048576 / bytes;
        std::printf("File > Import... RRUFF %6d points (%.2f MB): memory added %.2f MB, %.2f x the file\n", n,
                    bytes / 1048576, mb, ratio);
        worst = std::max(worst, ratio);
    }
    return worst;
}
