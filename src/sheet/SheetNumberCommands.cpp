/*
 * Binds the number commands to their handlers under the names the frame's menus and toolbar use;
 * each menu handler receives the item index, and only the mnuCalc1 handler passes it on.
 */
#include "sheet/SheetNumberCommands.h"

#include "app/FrameServices.h"
#include "platform/CommandRegistry.h"
#include "sheet/ColumnDefs.h"
#include "sheet/Convert.h"
#include "sheet/NumberFormat.h"
#include "sheet/Wavelength.h"

using namespace platform;

void registerSheetNumberCommands() {
    registerMenuHandler("mnuFormat", [](int) { ShowPrecision(); });
    registerMenuHandler("mnuDefCols", [](int) { ShowDefCols(); });
    registerMenuHandler("mnuWave", [](int) { ShowWave(); });
    registerMenuHandler("mnuCalc1", [](int index) { mnuCalc1_Click(index); });
    registerToolbarHandler("Calculate", [] { CalculateButton_Click(); });
}
