// The automatic search/match of a measured scan: the peaks picked from the
// scan points in one pass (strict local maxima above 2 % of the strongest),
// sorted by falling intensity, near duplicates within 0.01 Angstrom dropped,
// the 50 strongest kept, and the strongest 6 (or 50) searched by the accurate
// test of the search engine with a fixed tolerance.
#pragma once

#include <vector>

// Local maxima picked from scan points 1..n.
struct PickedPeaks {
    // Entries 1..count() (entry 0 unused).
    std::vector<float> twoTheta{0.0f};
    std::vector<float> intensity{0.0f};
    // The scan point each peak stands at.
    std::vector<int> point{0};
    int count() const { return int(intensity.size()) - 1; }
};

// The points 2..n-1 whose intensity is strictly above both neighbours' (the
// first and last points are never peaks; a flat top of equal points gives
// none), keeping, in point order, those whose intensity reaches `fraction`
// of the strongest of them (the product taken in single precision).
// `strongest` receives that strongest intensity (-99999 when there is none).
PickedPeaks PickStrongMaxima(const std::vector<float>& twoTheta, const std::vector<float>& intensity, int n,
                             float fraction, float& strongest);

// The fixed tolerance of an automatic search by AccurateMatch: 0.03 for -1,
// 0.08 for 0; any other value leaves SearchTolerance as it is.
void SetAutoSearchTolerance();

// Options > Auto Search/Match... on the active sheet: reads the sheet as a
// scan (any number of rows), picks the peaks in percent of the strongest,
// computes their d-spacings at the current wavelength, drops near duplicates,
// keeps the 50 strongest and searches the strongest 6 (or 50) in DataSet;
// with at least one match a new sheet, marked changed, shows the searched
// peaks with their names.  Leaves Threshold 0.02, RefineWindow 0.01 and
// SearchTolerance 0.03 or 0.08.  A failure shows "  Search/Match" titled
// "Search/Match Error"; a wavelength of 0 or below stops it with a message.
void AutoSearchSheet();
