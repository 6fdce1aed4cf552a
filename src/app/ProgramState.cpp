/*
 * Holds the two calls that tests run around each case. One brings every subsystem's shared values
 * back to their start-up state; the other tears down every window.
 */
#include "app/ProgramState.h"

#include <QApplication>
#include <QWidget>

#include "app/AppState.h"
#include "app/PrintSupport.h"
#include "app/ShellCommands.h"
#include "files/FileCommands.h"
#include "files/Import2.h"
#include "match/MatchValues.h"
#include "minerals/MineralData.h"
#include "peakplot/dialogs/Font1.h"
#include "peakplot/engine/LsqFit.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Random.h"
#include "scan/ScanOptions.h"
#include "sheet/FindReplace.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetValues.h"

void resetProgramState() {
    resetPeakTableState();
    resetSheetValues();
    resetAppState();
    resetPrintSettings();
    resetFileValues();
    resetImportValues();
    resetPlotSettings();
    resetFontChoice();
    resetLsqFit();
    resetMineralState();
    resetFindReplaceValues();
    resetShellValues();
    resetSheetCalcValues();
    resetScanValues();
    resetMatchValues();
    platform::resetRnd();
}

// The frame is destroyed first. Then every remaining top-level widget is hidden, and each one
// without a parent is scheduled for deletion.
void closeAllProgramWindows() {
    destroyFrame();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isWindow() && w->isVisible()) w->hide();
        if (!w->parent()) w->deleteLater();
    }
    // Sending the posted DeferredDelete events at once makes those deletions happen before this
    // function returns, not on a later pass of the event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pointer is set back to the default, so no busy pointer carries over to the next case.
    platform::SetMousePointer(platform::vbDefault);
}
