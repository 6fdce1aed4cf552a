// Search/match from a peak-pattern window: the window's active peak list
// searched by the one search engine, with the window's own copies of the
// tolerance and the mode; the command writes the window's peaks with the
// names found into a new sheet and draws the pattern again.
#pragma once

class Graph2;
class PlotModel;

// The search of the window's active peak list (entries 1..ExtractCount):
// sorted by falling intensity and cut to its 50 strongest for good, the
// strongest 6 (50 with Multiphase) searched in DataSet with the tolerance
// and mode given; expanded mode counts every record a query returns.  With
// at least one match the searched peaks take the names found and a result
// sheet, marked changed, shows them.  A failure shows "  Search/Match Error"
// titled "Calculation Error" (with the database's reason after a failed read
// of it) and returns.  False after a failed read of the database.
bool SearchActivePeaks(PlotModel& window, float windowTolerance, int windowAccurate);

// Empties the name and hkl of every entry of the active peak list.
void EraseActiveNames(PlotModel& window);

// Options > Search/Match... of the window: the dialog, the search, the
// completion message, a new sheet of all active peaks (not marked changed)
// and the pattern drawn again; DataSet is "XRD Minerals A" afterwards.
void PatternSearchMatch(Graph2& window);

// File > Open Database of the window: the browser on "XRD Minerals A".
void PatternOpenDatabase();

// Connects the window's two menu items above, Search Mineral From
// Database... (match/MineralCheck.h), the Extract Peaks items
// (match/PatternExtract.h) and Quantitative... (match/Quant.h).
void WireMatchCommands(Graph2& window);
