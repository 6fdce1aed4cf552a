// The frame's print commands (sheet, peak list, set-up); the print settings
// and page set-up they share with every print job are in
// platform/PrintSetup.h, the print dialog and the list print are frame
// services.
#pragma once

#include "app/FrameServices.h"
#include "platform/PrintSetup.h"

// File > Print Spreadsheet: the active sheet's grid, Copies times in one
// document.
void PrintSpread();
// File > Print Setup: the system's print set-up dialog sets the current
// printer's orientation and copies.
void PrintSetup();

// Hooks the commands above into the frame's menus and toolbar.
void registerPrintCommands();
