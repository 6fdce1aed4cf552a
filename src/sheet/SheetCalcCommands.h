// The frame's commands of the sheet calculations: Options > Normalize...,
// Intensity to Percentage..., Extract Peaks..., Refine Peaks..., Colors...,
// Assign Crystal Colors and Auto Colors.
#pragma once

void registerSheetCalcCommands();
