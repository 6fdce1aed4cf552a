// The scan window's search/match commands: "&Search/Match..." (the window's
// extracted peaks searched), "&Auto Search/Match..." (the peaks picked again
// from the scan, then searched), "Search &Mineral From Database..." (the
// mineral check of the window's peaks) and "&Open Mineral XRD Database".
// Both searches are the one search engine (match/SearchEngine.h) applied to
// the window's peaks.
#include <QLabel>
#include <algorithm>
#include <stdexcept>

#include "app/AppState.h"
#include "match/AutoSearch.h"
#include "match/AutoSearchM.h"
#include "match/MatchValues.h"
#include "match/MineralCheck.h"
#include "match/PatternSearch.h"
#include "match/SearchEngine.h"
#include "match/SearchMatch1.h"
#include "minerals/MineralData.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"
#include "platform/Vb.h"
#include "scan/Graph3.h"
#include "scan/ScanPeaks.h"
#include "sheet/Convert.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetPeaks.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

// The searched rows of SheetText rewritten from the window's peaks: the
// number texts in their columns, every other cell of columns 1..8 empty (a
// scan window has no sheet text of its own: nothing of an earlier sheet
// stays beside its peaks).
void writePeakRows(const ScanModel& m, int n) {
    for (int i = 1; i <= n; ++i) {
        const size_t k = size_t(i);
        for (int c = 1; c <= 8; ++c) SheetText(c, i).clear();
        SetPeakRowTexts(i, m.ScanPeakTwoTheta[k], m.ScanPeakIntensity[k], m.ScanPeakD[k]);
    }
}

// The window's peaks by falling intensity (two-theta and d-spacing move
// along; the names are empty then).
void sortByFallingIntensity(ScanModel& m) {
    SortByFallingIntensity(m.ScanPeakIntensity, m.ScanPeakCount, [&m](int i, int j) {
        std::swap(m.ScanPeakTwoTheta[size_t(i)], m.ScanPeakTwoTheta[size_t(j)]);
        std::swap(m.ScanPeakD[size_t(i)], m.ScanPeakD[size_t(j)]);
    });
}

// After the search: with a match, the searched peaks take the names found
// and a new sheet, marked changed, shows them; without, the names stay empty.
void writeResult(ScanModel& m, int searched) {
    WriteSearchedPeaks(searched, m.ScanPeakTwoTheta, m.ScanPeakD, m.ScanPeakIntensity, m.ScanPeakName);
}

// Threshold and PickPeaksFirst as they were before the automatic search, on
// every way out of it: the later sheet commands do not see its values.
struct RestorePickSettings {
    float threshold = Threshold;
    bool pickFirst = PickPeaksFirst;
    ~RestorePickSettings() {
        Threshold = threshold;
        PickPeaksFirst = pickFirst;
    }
};

}  // namespace

void Graph3::SearchScanPeaks(int windowAccurate, bool countRecords) {
    MatchCount = 0;
    SetMousePointer(vbHourglass);
    try {
        if (ScanPeakCount < 0 || ScanPeakCount > ScanPeakCapacity) throw std::out_of_range("Subscript out of range");
        for (int i = 1; i <= ScanPeakCount; ++i) ScanPeakName[size_t(i)].clear();
        sortByFallingIntensity(*this);
        if (ScanPeakCount > 50) ScanPeakCount = 50;
        const int searched = SearchCount(ScanPeakCount);
        writePeakRows(*this, ScanPeakCount);

        MatchSearch search = searchOfSettings(SearchTolerance);
        search.mode = windowAccurate;
        search.countRecords = countRecords;
        SearchPeaks(ScanPeakD, searched, search);
        writeResult(*this, searched);
    } catch (const std::exception& e) {
        ShowSearchFailure(e, QStringLiteral("  Search/Match Error"), QStringLiteral("Calculation Error"));
    }
}

void Graph3::SearchMatch3() { SearchScanPeaks(AccurateMatch, true); }
void Graph3::SMatch1() { SearchScanPeaks(AccurateMatch, false); }

void Graph3::AutoSearch2() {
    MatchCount = 0;
    RestorePickSettings restore;
    try {
        PickPeaksFirst = true;
        SetMousePointer(vbHourglass);
        Threshold = 2.0f;
        EraseArrays(*this);
        Threshold = Threshold / 100.0f;
        const PickedPeaks picked = PickStrongMaxima(ScanX, ScanY, ScanPoints, Threshold, MaxIntensity);
        if (picked.count() > ScanPeakCapacity) throw std::out_of_range("Subscript out of range");
        ScanPeakCount = picked.count();
        for (int k = 1; k <= ScanPeakCount; ++k) {
            ScanPeakTwoTheta[size_t(k)] = picked.twoTheta[size_t(k)];
            ScanPeakIntensity[size_t(k)] = picked.intensity[size_t(k)];
        }
        sortByFallingIntensity(*this);

        GetWave2(*this);
        if (!(ScanWaveValue > 0.0f)) {
            SetMousePointer(vbDefault);
            MsgBox(QStringLiteral("The wavelength (") + ScanWavelength +
                       QStringLiteral(") is not a positive number.  Choose a wavelength with Set Wavelength first."),
                   vbExclamation, QStringLiteral("Search/Match Error"));
            return;
        }
        for (int k = 1; k <= ScanPeakCount; ++k) {
            float d = 0;
            if (!SpacingOfTwoTheta(ScanWaveValue, ScanPeakTwoTheta[size_t(k)], d))
                throw RuntimeError(11, QStringLiteral("Division by zero"));
            ScanPeakD[size_t(k)] = d;
        }

        RefineWindow = 0.01f;
        SetMousePointer(vbHourglass);
        // Near duplicates: the weaker of two peaks within 0.01 A goes.
        const std::vector<char> marked = NearDuplicateMarks(ScanPeakD, ScanPeakCount, RefineWindow);
        int kept = 0;
        for (int k = 1; k <= ScanPeakCount; ++k) {
            if (marked[size_t(k)]) continue;
            ++kept;
            ScanPeakTwoTheta[size_t(kept)] = ScanPeakTwoTheta[size_t(k)];
            ScanPeakD[size_t(kept)] = ScanPeakD[size_t(k)];
            ScanPeakIntensity[size_t(kept)] = ScanPeakIntensity[size_t(k)];
        }
        ScanPeakCount = std::min(kept, 50);
        const int searched = SearchCount(ScanPeakCount);
        writePeakRows(*this, ScanPeakCount);

        SetAutoSearchTolerance();
        MatchSearch search = searchOfSettings(SearchTolerance);
        search.mode = -1;  // the accurate test in both modes: the mode chose the tolerance
        SearchPeaks(ScanPeakD, searched, search);
        writeResult(*this, searched);
    } catch (const std::exception& e) {
        ShowSearchFailure(e, QStringLiteral("  Search/Match"), QStringLiteral("Search/Match Error"));
    }
}

void Graph3::showSearchResult() {
    SortT(*this);
    FillPeakGrid();
    DataSet = QString::fromLatin1(DefaultDataSet);
    SetMousePointer(vbDefault);
    Label8[3]->setText(QStringLiteral("No. of Matches: ") + QString::number(MatchCount));
    Redraw();
}

void Graph3::mnuSearchMatch_Click() {
    ShowSearchMatch1();
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    EraseArrays(*this);
    if (Multiphase) SearchMatch3();
    else SMatch1();
    RefineOn = false;
    showSearchResult();
}

void Graph3::mnuAutoSearchM_Click() {
    ShowAutoSearchM();
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    AutoSearch2();
    showSearchResult();
}

void Graph3::mnuPlotmin_Click() { WindowSearchMineral(ScanPeakD, ScanPeakCount); }

void Graph3::mnuOpenDatabase_Click() { PatternOpenDatabase(); }
