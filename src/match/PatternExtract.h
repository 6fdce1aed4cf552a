// Options > Extract Peaks of the peak-pattern window: the active peak list
// replaced by the peaks picked in the window grid, or by every window peak
// at or above a percentage of the strongest.  (The window keeps the submenu
// hidden and switched off; its items work when it is shown.)
#pragma once

class Graph2;
class PlotModel;

// The window's peaks whose intensity (percent of the largest) reaches
// `fraction` x 100, in window order, become the active list; the entries
// above the new count stay as they were.  A failure shows "  Error Extracting
// Peaks" titled "Calculation Error" and leaves the count as it was.
void ExtractPeaks2(PlotModel& window, float fraction);

// Extract Peaks > Selected Peaks... (0) and All Peaks Above... (1).
void mnuExtract2_Click(Graph2& window, int index);
