// Scale set-up of a peak-pattern window and the sorts of its peaks.
#pragma once

class PlotModel;

// Sorts the window's peaks by the graph type's x quantity, takes the peaks
// inside a manual range, computes the eleven tick values and the picture
// units per x unit, writes the extension entries and refills the window's
// peak grid.  A failure shows "Check scale and data for incorrect values"
// (title "Plotting Error") and ends the set-up where it stood.
void SetupPeakScale(PlotModel& m);

// Stable sorts of the window's peaks 1..GraphPeakCount, ascending by
// two-theta or by d-spacing; every field of a peak (its line style too)
// moves with it.  A failure shows its description titled "Sort Error".
void SortPeaksTwoTheta(PlotModel& m);
void SortPeaksD(PlotModel& m);
