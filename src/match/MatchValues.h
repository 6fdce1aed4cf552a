// Program-wide values of search/match: the choices of the Search/Match and
// Auto Search/Match dialogs, read by every search, and the count of the last
// search.  The mineral table is `DataSet` (minerals/MineralData.h).
#pragma once

// -1: accurate mode (a record's d1, d2 and d3 must all match); 0: expanded
// mode (any one of d1, d2, d3 in the window suffices); any other value runs
// neither.  The automatic searches always run the accurate test and take
// this only to choose their tolerance (0.03 for -1, 0.08 for 0).
inline int AccurateMatch = -1;
// True: the strongest 50 peaks are searched; false: the strongest 6.
inline bool Multiphase = false;
// Half-width in Angstroms of every d-spacing window.
inline float SearchTolerance = 0.0f;
// The count of the last search (32-bit: a wide search cannot overflow it).
inline int MatchCount = 0;

// Quantification: the background (0: automatic) chosen in the Quantitative
// Analysis dialog, and the areas and percentage of the last calculation (not
// a number where the calculation did not get so far).
inline int Background = 0;
inline float TotalArea = 0.0f;
inline float PeakArea = 0.0f;
inline float QuantPercent = 0.0f;

// The value of `DataSet` a search from a graph window or the frame's Auto
// Search/Match leaves behind.
inline constexpr const char* DefaultDataSet = "XRD Minerals A";

// The match option of the dialogs' lists: 0 accurate single phase, 1
// accurate multiphase, 2 expanded single phase, 3 expanded multiphase; any
// other (none chosen) accurate single phase.  Sets AccurateMatch and
// Multiphase.
void SetMatchOption(int option);

// Restores these values to their start-up state.
void resetMatchValues();
