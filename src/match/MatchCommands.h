// The frame's search/match commands: Options > Search/Match... and Options >
// Auto Search/Match..., and the steps the toolbar's SearchM and AutoSearchM
// buttons run.
#pragma once

// Options > Search/Match...: the dialog, then (unless cancelled) the search of
// the active sheet; afterwards the sheet then active shows long names.
void mnuSearchMatch_Click();
// Options > Auto Search/Match...: the dialog, then (unless cancelled, which
// clears CancelFlag) the automatic search of the active sheet, after which
// DataSet is "XRD Minerals A" again.
void mnuAutoSearchM_Click();

// (Options > Search Mineral From Database... is mnuSearchMin_Click of
// match/MineralCheck.h.)

// Registers the commands above and the toolbar's steps with the frame.
void registerMatchCommands();
