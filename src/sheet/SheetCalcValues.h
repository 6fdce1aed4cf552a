// Program-wide values of the sheet calculations: the parameters of peak
// extraction and refinement (set by the Extract Peaks and Refine Peaks
// dialogs, read by the sheet and scan commands) and the upper limit of
// Intensity to Percentage.
#pragma once

// Extract: minimum intensity in percent of the strongest local maximum.
inline float Threshold = 0.0f;
// Refine: half-width (Angstroms) of the d-spacing window in which weaker
// shoulder peaks are deleted.
inline float RefineWindow = 0.0f;
// True after the Refine dialog's Continue: the refined rows are rebuilt and
// shoulder peaks deleted.
inline bool RefineOn = false;
// True: the sheet's Refine first picks the local maxima of the sheet's rows
// (set by the scan window's automatic search, cleared by every Refine).
inline bool PickPeaksFirst = false;
// Intensity to Percentage: the intensity that becomes 100 percent.
inline float UpperLimit = 0.0f;

// Restores these values to their start-up state.
void resetSheetCalcValues();
