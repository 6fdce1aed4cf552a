// The scan window's peak commands: "&Extract Peaks" (selected peaks, all
// peaks above a threshold), "&Refine Peaks...", "&Refresh Peaks" and
// "Set &Wavelength...".
#include <QLabel>

#include "app/AppState.h"
#include "match/ExtractDialogs.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "scan/Graph3.h"
#include "scan/ScanPeaks.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"

using namespace platform;

// The pointer goes back to default before the message box, so the warning is never shown under the
// hourglass, and the peak count label is updated even when extraction stopped at ScanPeakCapacity.
void Graph3::ExtractPeaks() {
    SetMousePointer(vbHourglass);
    const bool complete = ExtractPeaks2(*this);
    Label8[3]->setText(PeakCountText(*this));
    SetMousePointer(vbDefault);
    if (!complete)
        MsgBox(QStringLiteral("  Error Extracting Peaks: more than %1 peaks lie above the threshold; the first %1 "
                              "are kept.")
                   .arg(ScanPeakCapacity),
               vbExclamation, QStringLiteral("Calculation Error"));
}

void Graph3::mnuExtractPeaks2_Click(int index) {
    DefaultPointerAtEnd pointer;
    if (index == 0) {
        if (SelCount == 0) {
            MsgBox(QStringLiteral("No Peaks Are Selected"), vbExclamation, QStringLiteral("No Peaks Selected"));
            return;
        }
        SetMousePointer(vbHourglass);
        // The selected peaks replace the window's peak list. The arrays are 1-based, so only
        // entries 1..n are written, and a selection larger than ScanPeakCapacity is cut to its
        // first ScanPeakCapacity entries.
        EraseArrays(*this);
        const int n = std::min(SelCount, ScanPeakCapacity);
        for (int k = 1; k <= n; ++k) {
            ScanPeakTwoTheta[size_t(k)] = SelTwoTheta[size_t(k)];
            ScanPeakD[size_t(k)] = SelD[size_t(k)];
            ScanPeakIntensity[size_t(k)] = SelIntensity[size_t(k)];
        }
        ScanPeakCount = n;
        // The selection is used up here, so a second click reports that no peaks are selected.
        SelCount = 0;
        FillPeakGrid();
        CancelFlag = false;
        Redraw();
        Label8[3]->setText(QStringLiteral("No. of Peaks: ") + QString::number(ScanPeakCount));
        return;
    }
    SetMousePointer(vbDefault);
    ShowExtract();
    // ShowExtract signals Cancel through CancelFlag, and the flag is cleared here so the next
    // command does not see a stale cancel.
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    SelCount = 0;
    EraseArrays(*this);
    // The dialog's threshold is a percentage and the scan keeps a fraction: 5 becomes 0.05.
    ScanThreshold = Threshold / 100.0f;
    ExtractPeaks();
    FillPeakGrid();
    CancelFlag = false;
    Redraw();
}

void Graph3::mnuRefine_Click() {
    DefaultPointerAtEnd pointer;
    ShowRefine();
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    SetMousePointer(vbHourglass);
    EraseArrays(*this);
    SelCount = 0;
    ScanRefineWindow = RefineWindow;
    // RefineOn is true only while RefinePeaks2 runs and is cleared again before the redraw.
    RefineOn = true;
    RefinePeaks2(*this);
    Label8[3]->setText(PeakCountText(*this));
    // The peaks are sorted before FillPeakGrid so the grid shows the refined peaks in sorted
    // order.
    SortT(*this);
    FillPeakGrid();
    AllowManyRows = false;
    CancelFlag = false;
    RefineOn = false;
    PickPeaksFirst = false;
    Redraw();
}

void Graph3::mnuRefresh_Click() {
    DefaultPointerAtEnd pointer;
    Threshold = 0.0f;
    ExtractPeaks();
    FillPeakGrid();
    CancelFlag = false;
    // The overlays are cleared the same way as "Clear Overlay", so the single redraw below shows
    // the re-extracted peaks without them.
    OverlayCount = 0;
    ShowOverlays = false;
    OverlayNames.clear();
    Label8[5]->setText(QStringLiteral("Overlays: ") + OverlayNames);
    for (size_t j = 0; j < OverlayX.size(); ++j) {
        OverlayX[j].clear();
        OverlayY[j].clear();
        OverlayPoints[j] = 0;
    }
    Redraw();
}

void Graph3::mnuWave_Click() {
    DefaultPointerAtEnd pointer;
    // Cancel leaves the window's radiation, and the peaks found with it, as
    // they were.
    if (!ShowWave()) return;
    // The window's wavelength is taken from the dialog before GetWave2 and the extraction, so the
    // new peaks and both labels follow the chosen radiation.
    ScanWavelength = Wavelength;
    GetWave2(*this);
    ExtractPeaks();
    FillPeakGrid();
    Label8[4]->setText(QStringLiteral("Wavelength: ") + ScanWavelength);
    Label4->setText(ScanWavelength);
}
