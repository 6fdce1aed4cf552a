/*
 * Binds the sheet-calculation menu names to their commands. Each handler ignores the index it
 * receives and calls one function.
 */
#include "sheet/SheetCalcCommands.h"

#include "app/FrameServices.h"
#include "platform/CommandRegistry.h"
#include "sheet/Colors1.h"
#include "sheet/IntensityScaling.h"
#include "sheet/SheetPeaks.h"

using namespace platform;

// These names answer the frame's menu only after this has run, so it must be called before those
// menu items are used.
void registerSheetCalcCommands() {
    registerMenuHandler("mnuNormalize", [](int) { ShowNormalize(); });
    registerMenuHandler("mnuPercent", [](int) { IntensityToPercentage(); });
    registerMenuHandler("mnuExtract", [](int) { mnuExtract_Click(); });
    registerMenuHandler("mnuRefinePeaks", [](int) { mnuRefinePeaks_Click(); });
    registerMenuHandler("mnuColors", [](int) { ShowColors(); });
    registerMenuHandler("mnuCalcColors", [](int) { AssignCrystalColors(); });
    registerMenuHandler("mnuAutoColors", [](int) { mnuAutoColors_Click(); });
}
