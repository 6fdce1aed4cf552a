// The plot command: the active sheet's peak list into a new peak-pattern
// window, and the registration of the frame's commands that start it.
#pragma once

// Reads the active sheet into the peak table, numbers the crystal colours
// (AutoColors), turns the intensities into percent of the strongest,
// checks the first row and a manual scale, and with at least two peaks
// opens a new peak-pattern window in Graph2Windows(Graph2Count).
void PlotPeaks();

// Every intensity of the peak table as percent of the largest (kept in
// MaxIntensity), also into the intensity texts of SheetText.
void PercentIntensity();

// Options > "Plot& Peak File..." and the toolbar button "Plot Peaks" show the
// Peak Options dialog.
void registerPeakPlotCommands();
