#include "app/Commands.h"

#include "app/PrintSupport.h"
#include "files/FileCommands.h"
#include "files/ImportScan.h"
#include "match/MatchCommands.h"
#include "minerals/Minerals.h"
#include "peakplot/window/PlotPeaks.h"
#include "scan/ScanOptions.h"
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
}
