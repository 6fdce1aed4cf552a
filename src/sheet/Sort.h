// The Sort menu: reorders the data rows of the active sheet by two-theta,
// d-spacing, intensity or crystal name.
#pragma once

#include <vector>

enum class SortKey { TwoTheta, Dspacing, Intensity, Name };

// The four sorts: read the sheet into the peak table, reorder the rows of
// SheetText (columns 1 to 8 move together) and write them back; the sheet is
// marked changed.  A sheet the reader refuses is left as it was.  Failures
// show "Sort Error" and leave the grid unchanged.
void SortTwoTheta();
void SortDspacing();
void SortIntensity();
void SortName();
// The menu items: Undo off, then the sort.
void SortCommand(SortKey key);

// Reorders SheetText rows 1..count, columns 1..8, by the key column of the
// column map: two-theta, d-spacing and name ascending, equal keys keeping
// their order; intensity descending, equal keys in the order of the
// exchange sort (each row i in turn exchanged with every later row j whose
// key is greater).  Numeric keys are the cells' leading numbers; a number
// beyond the double range throws std::overflow_error before anything moves.
void SortSheetRows(SortKey key, int count);

// The order the intensity exchange sort gives the keys: element k of the
// result is the index (0-based) of the key that ends at position k.
std::vector<int> ExchangeSortOrder(const std::vector<double>& keys);
