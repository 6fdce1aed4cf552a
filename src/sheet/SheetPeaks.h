// Peak extraction and refinement on the active sheet: Options > Extract
// Peaks... turns a measured scan into a peak list, Options > Refine Peaks...
// turns a peak list into a shorter one without shoulder peaks; both show the
// result in a new sheet.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The local maxima of rows 1..n of the peak table's two-theta and intensity:
// every row 2..n-1 whose intensity is not below either neighbour's (so every
// point of a flat top counts), in row order.  The lists are numbered from 1
// (entry 0 unused).
struct PeakCandidates {
    std::vector<float> twoTheta{0.0f};
    std::vector<float> intensity{0.0f};
    int count() const { return int(intensity.size()) - 1; }
};
PeakCandidates PickLocalMaxima(int n);

// Exchange sort of rows 1..n by falling intensity: for each i and each later
// j, rows i and j change places when the intensity of i is the smaller
// (strictly; equal intensities never change places, and the order they end in
// is the one this procedure gives).  `swapRows(i, j)` exchanges every other
// field of the two rows.
template <class SwapRows>
void SortByFallingIntensity(std::vector<float>& intensity, int n, SwapRows&& swapRows) {
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (intensity[std::size_t(i)] < intensity[std::size_t(j)]) {
                std::swap(intensity[std::size_t(i)], intensity[std::size_t(j)]);
                swapRows(i, j);
            }
        }
    }
}

// The texts of a peak row rebuilt from its numbers: the Str texts of
// two-theta, intensity and d-spacing in their columns of SheetText, the
// name, colour and hkl cells emptied.
void SetPeakRowTexts(int row, float twoTheta, float intensity, float d);

// Near duplicates among rows 1..n of d-spacings sorted by falling intensity:
// row b is marked when some earlier row a (marked or not) lies within
// `window` of it, both bounds included (lo = d(a) - window and hi = window +
// d(a) in single precision).  Entry 0 unused.
std::vector<char> NearDuplicateMarks(const std::vector<float>& d, int n, float window);
// Moves the unmarked rows 1..n of the peak table up in order: two-theta,
// d-spacing and intensity, and the two-theta, intensity, name, colour and hkl
// texts of SheetText, the d-spacing text written as "#0.000".  Returns the
// number of rows kept.
int CompactPeakRows(const std::vector<char>& marked, int n);

// Reads the active sheet as a scan (ReadScanGrid: the caller sets
// AllowManyRows), keeps the local maxima whose intensity is at least
// Threshold percent of the strongest one, and writes them into a new sheet
// (two-theta "##0.000", intensity in whole percent "###", the d-spacing,
// name, colour and hkl cells empty), which is marked changed.  A failure
// ("  Error Extracting Peaks") makes no sheet.  True when the sheet was made.
bool ExtractSheetPeaks();

// Works on the peak table just read: (with PickPeaksFirst, the local maxima
// above Threshold percent first), intensities as percent of the strongest,
// sorted by falling intensity, d-spacings from two-theta at the current
// wavelength; with RefineOn, the text rows rebuilt from the numbers and every
// row within RefineWindow (d-spacing, bounds included) of a stronger row
// deleted.  False after a failure, reported as "  Error Refining Peaks".
bool RefineSheetPeaks();

// Options > Extract Peaks...: the Extract dialog, then the extraction.
void mnuExtract_Click();
// Options > Refine Peaks...: the Refine dialog, then the refinement of the
// active sheet (at most 250 peaks) into a new sheet marked changed.
void mnuRefinePeaks_Click();
