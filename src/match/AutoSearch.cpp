/*
 * Runs the automatic search/match on the active sheet. The scan read from the sheet is reduced to
 * strict local maxima above 2 % of the strongest. These are scaled to percent, sorted by falling
 * intensity, converted to d-spacings, thinned of near duplicates and capped at 50, and the
 * strongest are searched. Throughout, a scan-point vector is kept in step with the peak rows so
 * that carryUnmappedCells can move each peak's unmapped cells onto its row. AutoSearchEnd restores
 * the row switch and the mouse pointer however the search ends.
 */
#include "match/AutoSearch.h"

#include <stdexcept>

#include "app/AppState.h"
#include "match/MatchValues.h"
#include "match/SearchEngine.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"
#include "sheet/Convert.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetPeaks.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"

using namespace platform;

namespace {

// The sheet columns 1..8 that no field of the column map names.
std::vector<int> unmappedColumns() {
    std::vector<int> out;
    for (int c = 1; c <= 8; ++c)
        if (c != TwoTCol && c != IntensityCol && c != DCol && c != hklCol && c != NameCol && c != ColorCol)
            out.push_back(c);
    return out;
}

// Rows 1..n take the unmapped cells of the scan rows their peaks stand at,
// so that no row shows the text of another point beside its peak.  (The
// unmapped cells of SheetText still hold the scan as it was read.)
void carryUnmappedCells(const std::vector<int>& point, int n) {
    // All texts are read before any is written, because sorting can put a row's source point below
    // a row already being filled.
    const std::vector<int> columns = unmappedColumns();
    std::vector<QString> texts;
    texts.reserve(size_t(n) * columns.size());
    for (int k = 1; k <= n; ++k)
        for (int c : columns) texts.push_back(SheetText(c, point.at(size_t(k))));
    size_t t = 0;
    for (int k = 1; k <= n; ++k)
        for (int c : columns) SheetText(c, k) = texts[t++];
}

// Its destructor runs on a return and on an exception alike, so the hourglass pointer never
// outlives the search.
struct AutoSearchEnd {
    ~AutoSearchEnd() {
        AllowManyRows = false;
        SetMousePointer(vbDefault);
    }
};

}  // namespace

PickedPeaks PickStrongMaxima(const std::vector<float>& twoTheta, const std::vector<float>& intensity, int n,
                             float fraction, float& strongest) {
    PickedPeaks all;
    // Stops at n-1 because of the at(i + 1) look-ahead; a scan of fewer than three points gives no
    // peaks.
    for (int i = 2; i <= n - 1; ++i) {
        const float here = intensity.at(size_t(i));
        if (here > intensity.at(size_t(i) + 1) && here > intensity[size_t(i) - 1]) {
            all.twoTheta.push_back(twoTheta.at(size_t(i)));
            all.intensity.push_back(here);
            all.point.push_back(i);
        }
    }
    strongest = -99999.0f;
    for (int k = 1; k <= all.count(); ++k)
        if (all.intensity[size_t(k)] > strongest) strongest = all.intensity[size_t(k)];
    // Example: a strongest peak of 5000 with fraction 0.02 gives a cut of 100, so a maximum of 99
    // is dropped and one of 100 is kept.
    const float cut = strongest * fraction;
    PickedPeaks kept;
    for (int k = 1; k <= all.count(); ++k) {
        if (!(all.intensity[size_t(k)] >= cut)) continue;
        kept.twoTheta.push_back(all.twoTheta[size_t(k)]);
        kept.intensity.push_back(all.intensity[size_t(k)]);
        kept.point.push_back(all.point[size_t(k)]);
    }
    return kept;
}

void SetAutoSearchTolerance() {
    if (AccurateMatch == -1) SearchTolerance = 0.03f;
    else if (AccurateMatch == 0) SearchTolerance = 0.08f;
}

void AutoSearchSheet() {
    if (!ActiveSheet()) return;
    MatchCount = 0;
    AllowManyRows = true;
    AutoSearchEnd end;  // the 250-row switch goes off again on every way out
    try {
        if (!ReadScanGrid()) {
            // Reported by the reader: no search, no sheet.
            CancelFlag = false;
            return;
        }
        SetMousePointer(vbHourglass);
        Threshold = 2.0f;
        const int points = PeakCount;
        // 2 percent becomes the fraction 0.02 that PickStrongMaxima multiplies the strongest
        // intensity by.
        Threshold = Threshold / 100.0f;
        const PickedPeaks peaks = PickStrongMaxima(PeakTwoTheta, PeakIntensity, points, Threshold, MaxIntensity);
        PeakCount = peaks.count();
        // Copied because the peaks are const, and this vector must be reordered and compacted
        // along with the peak rows.
        std::vector<int> point = peaks.point;
        for (int k = 1; k <= PeakCount; ++k) {
            PeakTwoTheta[size_t(k)] = peaks.twoTheta[size_t(k)];
            PeakIntensity[size_t(k)] = peaks.intensity[size_t(k)];
        }
        int n = PeakCount;

        // Intensities in percent of the strongest peak.
        MaxIntensity = -99999.0f;
        for (int k = 1; k <= n; ++k)
            if (PeakIntensity[size_t(k)] > MaxIntensity) MaxIntensity = PeakIntensity[size_t(k)];
        for (int k = 1; k <= n; ++k) {
            // Tested inside the loop, so an empty peak list never raises it. Example: with a
            // strongest peak of 5000, an intensity of 2500 becomes 50.
            if (MaxIntensity == 0.0f) throw RuntimeError(11, QStringLiteral("Division by zero"));
            const float ratio = PeakIntensity[size_t(k)] / MaxIntensity;
            PeakIntensity[size_t(k)] = ratio * 100.0f;
        }

        // The swap callback moves 2-theta, d and the scan point with each intensity, keeping row k
        // one peak.
        SortByFallingIntensity(PeakIntensity, n, [&point](int i, int j) {
            std::swap(PeakTwoTheta[size_t(i)], PeakTwoTheta[size_t(j)]);
            std::swap(PeakD[size_t(i)], PeakD[size_t(j)]);
            std::swap(point[size_t(i)], point[size_t(j)]);
        });

        // Checked after sorting; returning here leaves no sheet, and the end guard still resets
        // the pointer.
        if (!UsableWavelength(QStringLiteral("Search/Match Error"))) return;
        const float lambda = float(WavelengthValue);
        for (int k = 1; k <= n; ++k) {
            float d = 0;
            if (!SpacingOfTwoTheta(lambda, PeakTwoTheta[size_t(k)], d))
                throw RuntimeError(11, QStringLiteral("Division by zero"));
            PeakD[size_t(k)] = d;
        }

        RefineWindow = 0.01f;
        SetMousePointer(vbHourglass);
        for (int k = 1; k <= n; ++k)
            SetPeakRowTexts(k, PeakTwoTheta[size_t(k)], PeakIntensity[size_t(k)], PeakD[size_t(k)]);

        // Near duplicates: the weaker of two peaks within 0.01 A goes.
        const std::vector<char> marked = NearDuplicateMarks(PeakD, n, RefineWindow);
        // Moves the unmarked scan points forward in order, so the vector still matches the row
        // order once the rows are compacted.
        int kept = 0;
        for (int k = 1; k <= n; ++k)
            if (!marked[size_t(k)]) point[size_t(++kept)] = point[size_t(k)];
        n = CompactPeakRows(marked, n);
        PeakCount = n;

        // At most 50 peaks stay on the rows; SearchCount gives how many of the strongest are
        // searched.
        if (PeakCount > 50) PeakCount = 50;
        const int searched = SearchCount(PeakCount);
        for (int k = 1; k <= PeakCount; ++k)
            SetPeakRowTexts(k, PeakTwoTheta[size_t(k)], PeakIntensity[size_t(k)], PeakD[size_t(k)]);
        carryUnmappedCells(point, PeakCount);

        SetAutoSearchTolerance();
        MatchSearch search = searchOfSettings(SearchTolerance);
        search.mode = -1;  // the accurate test in both modes: the mode chose the tolerance
        SearchPeaks(PeakD, searched, search);

        if (MatchCount != 0) {
            // The match sheet then shows only the searched peaks, not all of the up to 50 kept.
            PeakCount = searched;
            WriteMatchSheet(true);
        }
    } catch (const std::exception& e) {
        ShowSearchFailure(e, QStringLiteral("  Search/Match"), QStringLiteral("Search/Match Error"));
    }
}
