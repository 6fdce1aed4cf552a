/*
 * Fills a window's 1-based active peak list (the Extract arrays), either from the peaks picked in
 * its grid or from every graph peak at or above a threshold. Both paths clear PickedCount, then
 * redraw the labels with PlaceText4 and set PeaksExtracted; an early return or an exception caught
 * here skips those last steps.
 */
#include "match/PatternExtract.h"

#include <exception>

#include "app/AppState.h"
#include "match/ExtractDialogs.h"
#include "match/PatternSearch.h"
#include "peakplot/window/Graph2.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"

using namespace platform;

void ExtractPeaks2(PlotModel& w, float fraction) {
    SetMousePointer(vbHourglass);
    w.PeaksExtracted = false;
    try {
        MaxIntensity = 100.0f;
        // Window intensities are percentages of the largest, so the maximum is fixed at 100; for
        // example, a fraction of 0.25 gives a cut of 25.
        const float cut = MaxIntensity * fraction;
        int n = 0;
        for (int i = 1; i <= w.GraphPeakCount; ++i) {
            const size_t k = size_t(i);
            // Written as a negated test so that NaN intensities are skipped as well.
            if (!(w.GraphIntensity.at(k) >= cut)) continue;
            ++n;
            w.ExtractTwoTheta.at(size_t(n)) = w.GraphTwoTheta[k];
            w.ExtractD.at(size_t(n)) = w.GraphD.at(k);
            w.ExtractIntensity.at(size_t(n)) = w.GraphIntensity[k];
        }
        // Assigned only after the loop, so a throw from at() partway through keeps the earlier
        // count even though some entries may already be overwritten.
        w.ExtractCount = n;
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("  Error Extracting Peaks"), vbExclamation, QStringLiteral("Calculation Error"));
    }
    SetMousePointer(vbDefault);
}

void mnuExtract2_Click(Graph2& w, int index) {
    try {
        if (index == 0) {
            SetMousePointer(vbHourglass);
            if (w.PickedCount == 0) {
                MsgBox(QStringLiteral("No Peaks Are Selected"), vbExclamation, QStringLiteral("No Peaks Selected"));
                SetMousePointer(vbDefault);
                return;
            }
            EraseActiveNames(w);
            for (int i = 1; i <= w.PickedCount; ++i) {
                const size_t k = size_t(i);
                w.ExtractTwoTheta.at(k) = w.PickedTwoTheta.at(k);
                w.ExtractD.at(k) = w.PickedD.at(k);
                w.ExtractIntensity.at(k) = w.PickedIntensity.at(k);
            }
            w.ExtractCount = w.PickedCount;
            // The picked peaks are used up, so a second Selected Peaks without new picks reports
            // that none are selected.
            w.PickedCount = 0;
        } else if (index == 1) {
            ShowExtract();
            if (CancelFlag) {
                CancelFlag = false;
                SetMousePointer(vbDefault);
                return;
            }
            w.PickedCount = 0;
            EraseActiveNames(w);
            // Threshold is a percentage from the dialog; for example, 40 gives 0.4.
            const float fraction = Threshold / 100.0f;
            ExtractPeaks2(w, fraction);
        } else {
            return;
        }
        w.PlaceText4();
        CancelFlag = false;
        w.PeaksExtracted = true;
        SetMousePointer(vbDefault);
    } catch (const std::exception&) {
        SetMousePointer(vbDefault);
        MsgBox(QStringLiteral("  Error Extracting Peaks"), vbExclamation, QStringLiteral("Error"));
    }
}
