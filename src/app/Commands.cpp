#include "app/Commands.h"

#include "app/AppState.h"
#include "app/PrintSupport.h"
#include "files/FileCommands.h"
#include "files/ImportScan.h"
#include "match/MatchCommands.h"
#include "minerals/Minerals.h"
#include "peakplot/window/PlotPeaks.h"
#include "platform/CommandRegistry.h"
#include "platform/Grid.h"
#include "scan/ScanOptions.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcCommands.h"
#include "sheet/SheetEditing.h"
#include "sheet/SheetNumberCommands.h"

// Each subsystem declares its registration function in its own header and
// adds one line here.

void registerAllCommands() {
    registerPeakFileCommands();
    registerScanImportCommands();
    registerPrintCommands();
    registerMineralCommands();
    registerPeakPlotCommands();
    registerScanCommands();
    registerSheetEditingCommands();
    registerSheetNumberCommands();
    registerSheetCalcCommands();
    registerMatchCommands();
    // A command ended by an unexpected error leaves no grid unpainted or
    // busy and no row limit lifted.
    platform::setUnexpectedErrorCleanup([] {
        GridBusy = false;
        AllowManyRows = false;
        for (const QPointer<Main1>& sheet : Sheets)
            if (sheet) sheet->Grid1->setReDraw(true);
    });
}
