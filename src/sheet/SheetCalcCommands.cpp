#include "sheet/SheetCalcCommands.h"

#include "app/MDIForm1.h"
#include "sheet/Colors1.h"
#include "sheet/IntensityScaling.h"
#include "sheet/SheetPeaks.h"

void registerSheetCalcCommands() {
    registerMenuHandler("mnuNormalize", [](int) { ShowNormalize(); });
    registerMenuHandler("mnuPercent", [](int) { IntensityToPercentage(); });
    registerMenuHandler("mnuExtract", [](int) { mnuExtract_Click(); });
    registerMenuHandler("mnuRefinePeaks", [](int) { mnuRefinePeaks_Click(); });
    registerMenuHandler("mnuColors", [](int) { ShowColors(); });
    registerMenuHandler("mnuCalcColors", [](int) { AssignCrystalColors(); });
    registerMenuHandler("mnuAutoColors", [](int) { mnuAutoColors_Click(); });
}
