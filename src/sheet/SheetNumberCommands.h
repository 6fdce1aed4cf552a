// The frame's commands of the sheet's numbers: Options > Format..., Define
// Columns..., Set Wavelength..., the Calc menu and the toolbar's Calculate.
#pragma once

void registerSheetNumberCommands();
