// The scan window's peak list: extraction of the local maxima of its scan,
// refinement (weaker neighbours of strong peaks removed) and the sorts.
// Pure procedures on the window's data; the window's commands (Graph3Peaks)
// add the dialogs, the grid and the redraw.
#pragma once

#include <QString>

struct ScanModel;

// Replaces the peak list by the local maxima of the scan (points 2 to n - 1
// not below either neighbour) whose intensity reaches ScanThreshold times the
// strongest of them, with d-spacings at the window's wavelength (GetWave2; a
// two-theta of 0 gives d 0).  MaxIntensity takes the strongest maximum
// (-99999 without one).  The names and hkl texts are cleared unless the
// two-theta list came out unchanged.  More than ScanPeakCapacity peaks above
// the cut keep the first ScanPeakCapacity and give false.
bool ExtractPeaks2(ScanModel& m);

// Sorts the peaks by falling intensity and removes every peak whose d-spacing
// lies within ScanRefineWindow of an earlier (stronger) one's, marked or not,
// so that chains of close peaks collapse onto the strongest.  Names stay at
// their index.
void RefinePeaks2(ScanModel& m);

// The peak list by rising two-theta (names move along, hkl texts do not);
// equal values keep their order.
void SortT(ScanModel& m);
// The quantification list by rising two-theta.
void SortT2(ScanModel& m);
// Empties every peak name and hkl text.
void EraseArrays(ScanModel& m);

// The peak-count label after an extraction or refinement:
// "No. of Peaks > 10%: 57".
QString PeakCountText(const ScanModel& m);
