/*
 * Runs the shared search engine over a peak-pattern window's active list and turns the result into
 * a sheet. SearchActivePeaks sorts and trims the list, writes it into sheet rows, searches it and
 * writes the names found back into ExtractName. PatternSearchMatch wraps that with the dialog, the
 * completion message, a copy into the program-wide peak arrays and the result sheet, then resets
 * DataSet to the default table.
 */
#include "match/PatternSearch.h"

#include <stdexcept>

#include "app/AppState.h"
#include "match/MatchValues.h"
#include "match/MineralCheck.h"
#include "match/PatternExtract.h"
#include "match/Quant.h"
#include "match/SearchEngine.h"
#include "match/SearchMatch1.h"
#include "minerals/MineralData.h"
#include "minerals/Minerals.h"
#include "peakplot/window/Graph2.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetPeaks.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

// The sheet columns 1..8 of a row emptied (the window has no sheet text of
// its own: nothing of an earlier sheet stays beside its peaks).
void clearRowCells(int row) {
    for (int c = 1; c <= 8; ++c) SheetText(c, row).clear();
}

}  // namespace

void EraseActiveNames(PlotModel& w) {
    // Bounded by both the vector size and PeakCapacity, so at most entries 0..PeakCapacity are
    // cleared.
    for (size_t k = 0; k < w.ExtractName.size() && k <= size_t(PeakCapacity); ++k) w.ExtractName[k].clear();
    for (size_t k = 0; k < w.ExtractHkl.size() && k <= size_t(PeakCapacity); ++k) w.ExtractHkl[k].clear();
}

bool SearchActivePeaks(PlotModel& w, float windowTolerance, int windowAccurate) {
    MatchCount = 0;
    SetMousePointer(vbHourglass);
    try {
        // Checked before the sort so that the sorter never indexes past PeakCapacity; the catch
        // below reports this like any other search failure.
        if (w.ExtractCount < 0 || w.ExtractCount > PeakCapacity) throw std::out_of_range("Subscript out of range");
        // The callback moves 2θ and d along with each exchange the sorter makes, which keeps the
        // arrays aligned with the intensities.
        SortByFallingIntensity(w.ExtractIntensity, w.ExtractCount, [&w](int i, int j) {
            std::swap(w.ExtractTwoTheta[size_t(i)], w.ExtractTwoTheta[size_t(j)]);
            std::swap(w.ExtractD[size_t(i)], w.ExtractD[size_t(j)]);
        });
        if (w.ExtractCount > 50) w.ExtractCount = 50;
        for (int i = 1; i <= w.ExtractCount; ++i) {
            clearRowCells(i);
            SetPeakRowTexts(i, w.ExtractTwoTheta[size_t(i)], w.ExtractIntensity[size_t(i)], w.ExtractD[size_t(i)]);
        }
        // The number of peaks actually searched, which can be fewer than the rows written to the
        // sheet.
        const int searched = SearchCount(w.ExtractCount);

        MatchSearch search;
        search.dataSet = DataSet;
        search.mode = windowAccurate;
        // Going through text gives the double nearest the tolerance as written, for example 0.03
        // rather than the single's 0.0299999993; the test itself uses the widened single.
        search.windowTolerance = vb::Val(vb::CStr(windowTolerance));
        search.testTolerance = double(windowTolerance);
        search.countRecords = true;
        search.completionMessage = false;  // the command shows it
        SearchPeaks(w.ExtractD, searched, search);

        WriteSearchedPeaks(searched, w.ExtractTwoTheta, w.ExtractD, w.ExtractIntensity, w.ExtractName);
    } catch (const std::exception& e) {
        // A true result from ShowSearchFailure makes this return false; in every other case the
        // failure has been reported and the function still returns true.
        if (ShowSearchFailure(e, QStringLiteral("  Search/Match Error"), QStringLiteral("Calculation Error")))
            return false;
    }
    return true;
}

void PatternSearchMatch(Graph2& w) {
    ShowSearchMatch1();
    if (CancelFlag) return;
    EraseActiveNames(w);
    // Copied right after the dialog so that the search uses this dialog's choices.
    const float WindowTolerance = SearchTolerance;
    const int WindowAccurate = AccurateMatch;
    if (!SearchActivePeaks(w, WindowTolerance, WindowAccurate)) {
        // The reference data could not be read: no count, no sheet.
        RefineOn = false;
        w.Redraw();
        DataSet = QString::fromLatin1(DefaultDataSet);
        return;
    }
    RefineOn = false;
    SetMousePointer(vbDefault);
    ShowMatchCompletion();

    // The command sheet: every active peak with its name.
    PeakCount = w.ExtractCount;
    for (int i = 1; i <= w.ExtractCount; ++i) {
        const size_t k = size_t(i);
        PeakTwoTheta.at(k) = w.ExtractTwoTheta[k];
        PeakD.at(k) = w.ExtractD[k];
        PeakIntensity.at(k) = w.ExtractIntensity[k];
        clearRowCells(i);
        SheetText(TwoTCol, i) = vb::CStr(w.ExtractTwoTheta[k]);
        SheetText(DCol, i) = vb::CStr(w.ExtractD[k]);
        SheetText(IntensityCol, i) = vb::CStr(w.ExtractIntensity[k]);
        SheetText(NameCol, i) = w.ExtractName[k];
    }
    WriteMatchSheet(false);

    w.Redraw();
    w.PeaksExtracted = false;
    DataSet = QString::fromLatin1(DefaultDataSet);
}

void PatternOpenDatabase() {
    // Set before showing so that the browser opens on the default table.
    DataSet = QString::fromLatin1(DefaultDataSet);
    Minerals* browser = Minerals::instance();
    browser->show();
    browser->raise();
}

void WireMatchCommands(Graph2& w) {
    w.onMenu(QStringLiteral("mnuSearchMatch"), [&w](int) { PatternSearchMatch(w); });
    w.onMenu(QStringLiteral("mnuSearchMin"), [&w](int) { PatternSearchMineral(w); });
    w.onMenu(QStringLiteral("mnuExtract2"), [&w](int index) { mnuExtract2_Click(w, index); });
    w.onMenu(QStringLiteral("mnuQuantitative"), [&w](int) { mnuQuantitative_Click(w); });
    w.onMenu(QStringLiteral("mnuDatabase"), [](int) { PatternOpenDatabase(); });
}
