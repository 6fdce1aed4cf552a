/*
 * Turns the peak table into shorter peak lists and writes each result to a new sheet. Extraction
 * reads the active sheet as a scan, keeps the local maxima above a percentage of the strongest and
 * writes them as formatted text. Refinement works on the table already read: it can pick maxima
 * first, then converts intensities to percent, sorts them, computes d-spacings and drops near
 * duplicates. Both share PeakCount, PeakTwoTheta, PeakIntensity, PeakD and SheetText, so each step
 * reads what the step before it left there. A failing step throws, and the command catches every
 * exception, reports it and makes no new sheet.
 */
#include "sheet/SheetPeaks.h"

#include <cmath>
#include <exception>

#include "app/AppState.h"
#include "files/FileCommands.h"
#include "match/ExtractDialogs.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Bragg.h"
#include "sheet/Main1.h"
#include "sheet/NumberFormat.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"

using namespace platform;

namespace {

// A step that cannot be computed (a division by zero, a value beyond the
// single range): the command's failure path.
struct CalculationFailed {};

// An infinite or NaN result goes to the failure path, so an overflowing single never reaches the
// sheet.
float checked(float value) {
    if (!std::isfinite(value)) throw CalculationFailed{};
    return value;
}

// value / largest x 100 in single precision; a largest of 0 cannot divide.
float percentOf(float value, float largest) {
    if (largest == 0.0f) throw CalculationFailed{};
    // Example: 50 of a largest 200 gives 0.25, times 100 is 25.
    const float ratio = value / largest;
    return checked(ratio * 100.0f);
}

}  // namespace

PeakCandidates PickLocalMaxima(int n) {
    PeakCandidates candidates;
    // Rows 1 and n have only one neighbour and are never candidates. PeakIntensity must hold index
    // n, or at() throws and the caller reports a failure. Example: intensities 5, 9, 9, 3 give
    // rows 2 and 3, both points of the flat top.
    for (int i = 2; i <= n - 1; ++i) {
        const float here = PeakIntensity.at(size_t(i));
        if (here >= PeakIntensity.at(size_t(i) - 1) && here >= PeakIntensity.at(size_t(i) + 1)) {
            candidates.twoTheta.push_back(PeakTwoTheta.at(size_t(i)));
            candidates.intensity.push_back(here);
        }
    }
    return candidates;
}

void SetPeakRowTexts(int row, float twoTheta, float intensity, float d) {
    SheetText(TwoTCol, row) = vb::Str(twoTheta);
    SheetText(IntensityCol, row) = vb::Str(intensity);
    SheetText(DCol, row) = vb::Str(d);
    SheetText(NameCol, row).clear();
    SheetText(ColorCol, row).clear();
    SheetText(hklCol, row).clear();
}

std::vector<char> NearDuplicateMarks(const std::vector<float>& d, int n, float window) {
    // Every row within the window of a stronger row goes, whether or not that
    // stronger row stays itself; both bounds count.
    std::vector<char> marked(size_t(n) + 1, 0);
    // Example: d-spacings 3.00, 2.97, 2.94 with a window of 0.04. Row 1 gives lo 2.96, which marks
    // 2.97 but not 2.94. Row 2, though marked, gives lo 2.93, which marks 2.94, so both later rows
    // go.
    for (int a = 1; a <= n; ++a) {
        const float lo = d.at(size_t(a)) - window;
        const float hi = window + d[size_t(a)];
        for (int b = a + 1; b <= n; ++b) {
            const float v = d.at(size_t(b));
            if (lo <= v && v <= hi) marked[size_t(b)] = 1;
        }
    }
    return marked;
}

int CompactPeakRows(const std::vector<char>& marked, int n) {
    int kept = 0;
    for (int c = 1; c <= n; ++c) {
        // kept never passes c, so each row is read before any write can reach it; when kept equals
        // c the row is copied onto itself.
        if (marked.at(size_t(c))) continue;
        ++kept;
        for (int column : {TwoTCol, IntensityCol, NameCol, ColorCol, hklCol})
            SheetText(column, kept) = SheetText(column, c);
        // The d text is rebuilt from the number, replacing the Str text that SetPeakRowTexts
        // wrote.
        SheetText(DCol, kept) = vb::FormatSingle(PeakD[size_t(c)], QStringLiteral("#0.000"));
        PeakD[size_t(kept)] = PeakD[size_t(c)];
        PeakTwoTheta[size_t(kept)] = PeakTwoTheta[size_t(c)];
        PeakIntensity[size_t(kept)] = PeakIntensity[size_t(c)];
    }
    return kept;
}

bool ExtractSheetPeaks() {
    // When the reader refuses the sheet, the command ends with no new sheet and the pointer
    // unchanged.
    if (!ReadScanGrid()) return false;
    SetMousePointer(vbHourglass);
    DefaultPointerAtEnd pointerBack;

    int n = 0;
    try {
        const PeakCandidates candidates = PickLocalMaxima(PeakCount);
        const int c = candidates.count();
        PeakCount = c;
        // The sentinel lies below any real intensity. With no candidates it stays, no percentage
        // is taken and n stays 0.
        MaxIntensity = -99999.0f;
        for (int k = 1; k <= c; ++k)
            if (candidates.intensity[size_t(k)] > MaxIntensity) MaxIntensity = candidates.intensity[size_t(k)];
        // Every percentage first: a failure leaves no rows half written.
        std::vector<float> percent(size_t(c) + 1, 0.0f);
        // Example: intensities 200, 50 and 10 with a Threshold of 10 give 100, 25 and 5 percent;
        // the first two become rows and the 5 is dropped.
        for (int k = 1; k <= c; ++k) percent[size_t(k)] = percentOf(candidates.intensity[size_t(k)], MaxIntensity);
        for (int k = 1; k <= c; ++k) {
            const float p = percent[size_t(k)];
            // A percentage equal to Threshold is kept.
            if (!(p >= Threshold)) continue;
            ++n;
            SheetText(TwoTCol, n) = vb::FormatSingle(candidates.twoTheta[size_t(k)], QStringLiteral("##0.000"));
            SheetText(IntensityCol, n) = vb::FormatSingle(p, QStringLiteral("###"));
            SheetText(DCol, n).clear();
            SheetText(NameCol, n).clear();
            SheetText(ColorCol, n).clear();
            SheetText(hklCol, n).clear();
        }
    } catch (...) {
        SetMousePointer(vbDefault);
        MsgBox(QStringLiteral("  Error Extracting Peaks"), vbExclamation, QStringLiteral("Calculation Error"));
        return false;
    }
    // Only after every row is written does PeakCount become the number of rows placed in
    // SheetText.
    PeakCount = n;

    Main1* sheet = FileNew();
    if (!sheet) return false;  // reported by FileNew; nothing is written
    WriteGrid2();
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
    return true;
}

bool RefineSheetPeaks() {
    SetMousePointer(vbHourglass);
    DefaultPointerAtEnd pointerBack;
    try {
        // The count is checked against the table size before any row is indexed.
        if (PeakCount < 0 || PeakCount > MaxPeakRows) throw CalculationFailed{};

        if (PickPeaksFirst) {
            const PeakCandidates candidates = PickLocalMaxima(PeakCount);
            const int c = candidates.count();
            PeakCount = c;
            // Threshold is changed in place from a percentage into a fraction, so 10 becomes 0.1.
            Threshold = Threshold / 100.0f;
            MaxIntensity = -99999.0f;
            for (int k = 1; k <= c; ++k)
                if (candidates.intensity[size_t(k)] > MaxIntensity) MaxIntensity = candidates.intensity[size_t(k)];
            // Example: with a strongest of 200 and a Threshold of 0.1 the cut is 20, and
            // candidates of at least 20 stay.
            const float cut = checked(MaxIntensity * Threshold);
            int kept = 0;
            for (int k = 1; k <= c; ++k) {
                if (candidates.intensity[size_t(k)] < cut) continue;
                ++kept;
                PeakTwoTheta.at(size_t(kept)) = candidates.twoTheta[size_t(k)];
                PeakIntensity.at(size_t(kept)) = candidates.intensity[size_t(k)];
            }
            PeakCount = kept;
        }
        const int n = PeakCount;

        // Intensities in percent of the strongest.
        MaxIntensity = -99999.0f;
        // The maximum is taken over the rows now in the table, whether or not picking ran.
        for (int i = 1; i <= n; ++i)
            if (PeakIntensity.at(size_t(i)) > MaxIntensity) MaxIntensity = PeakIntensity[size_t(i)];
        for (int i = 1; i <= n; ++i) PeakIntensity[size_t(i)] = percentOf(PeakIntensity[size_t(i)], MaxIntensity);

        // Falling intensity, by the exchange sort (rows of equal intensity
        // end in the order this procedure gives them).
        SortByFallingIntensity(PeakIntensity, n, [](int i, int j) {
            std::swap(PeakTwoTheta[size_t(i)], PeakTwoTheta[size_t(j)]);
            std::swap(PeakD[size_t(i)], PeakD[size_t(j)]);
        });

        // d-spacings at the current wavelength.
        ParseWavelength();
        const float lambda = float(WavelengthValue);
        for (int i = 1; i <= n; ++i) {
            double d = 0;
            // When the Bragg conversion refuses a two-theta, the whole refinement fails.
            if (!BraggSpacingSingleFraction(lambda, PeakTwoTheta[size_t(i)], d)) throw CalculationFailed{};
            PeakD[size_t(i)] = checked(float(d));
        }

        if (RefineOn) {
            SetMousePointer(vbHourglass);
            // The texts are rewritten from the refined numbers first, so the compaction moves
            // texts that match the numbers.
            for (int i = 1; i <= n; ++i)
                SetPeakRowTexts(i, PeakTwoTheta[size_t(i)], PeakIntensity[size_t(i)], PeakD[size_t(i)]);
            // The marks come from d-spacings already in falling-intensity order, so an earlier row
            // is always the stronger one.
            PeakCount = CompactPeakRows(NearDuplicateMarks(PeakD, n, RefineWindow), n);
        }
    } catch (...) {
        SetMousePointer(vbDefault);
        MsgBox(QStringLiteral("  Error Refining Peaks"), vbExclamation, QStringLiteral("Calculation Error"));
        return false;
    }
    return true;
}

void mnuExtract_Click() {
    // With no active sheet the dialog is not shown.
    if (!ActiveSheet()) return;
    ShowExtract();
    // If CancelFlag is set after the dialog, everything is left as it was.
    if (CancelFlag) return;
    // AllowManyRows is on only during this extraction, and both flags are cleared whatever the
    // result.
    AllowManyRows = true;
    ExtractSheetPeaks();
    CancelFlag = false;
    AllowManyRows = false;
    SetMousePointer(vbDefault);
}

void mnuRefinePeaks_Click() {
    if (!ActiveSheet()) return;
    ShowRefine();
    if (CancelFlag) return;
    if (!ReadScanGrid()) {
        // Refused at its row limit (CancelFlag stays set) or failed.
        SetMousePointer(vbDefault);
        return;
    }
    // FlagsOff's destructor clears the flags and resets the pointer on every return below,
    // including after a failed refinement or a failed FileNew.
    struct FlagsOff {
        ~FlagsOff() {
            AllowManyRows = false;
            CancelFlag = false;
            RefineOn = false;
            PickPeaksFirst = false;
            SetMousePointer(vbDefault);
        }
    } flagsOff;
    if (!RefineSheetPeaks()) return;  // reported; no sheet
    FormatPeakTable();
    Main1* sheet = FileNew();
    if (!sheet) return;
    WriteGrid();
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
}
