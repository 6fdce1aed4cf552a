// The scan window's overlays: further scans read into the window and drawn
// over its own scan ("&Overlay" > "&Import Overlay...", "&Clear Overlay").
#include <QFileInfo>
#include <QLabel>

#include "app/AppState.h"
#include "files/FileCommands.h"
#include "files/ImportScan.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "scan/Graph3.h"
#include "scan/ScanOptions.h"
#include "scan/ScanRead.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

const QString kOverlayFilter = QStringLiteral(
    "RRuff file (*.rruff)|*.rruff|XY Processed File (*.txt)|*.txt|Sietronics file (*.cpi)|*.cpi|"
    "DBW Type file (*.dat)|*.dat|ScanPI file (*.dat)|*.dat|All files (*.*)|*.*|");

}  // namespace

Graph3::OverlayRead Graph3::ImportOverlay() {
    SetMousePointer(vbHourglass);
    DefaultPointerAtEnd pointer;
    FileDialogRequest request;
    request.filter = kOverlayFilter;
    request.filterIndex = CMDialog1FilterIndex;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.cancelled) {
        CancelFlag = true;
        return OverlayRead::Cancelled;
    }
    CMDialog1FilterIndex = chosen.filterIndex;
    const int type = chosen.filterIndex;
    auto fail = [](const QString& text) {
        SetMousePointer(vbDefault);
        MsgBox(text, vbExclamation, OpenFileErrorTitle);
        return OverlayRead::Failed;
    };
    if (type < 1 || type > 5) return fail(UnableToOpenFormatText);
    if (OverlayCount >= OverlayCapacity)
        return fail(QStringLiteral("No more than %1 overlays can be shown in one window.").arg(OverlayCapacity));
    TTPrec = 3;

    if (!ReadOverlayFile(*this, chosen.fileName, type)) return fail(CannotOpenFileText);
    OverlayNames += u' ' + QFileInfo(chosen.fileName).fileName();
    Label8[5]->setText(QStringLiteral("Overlays: ") + OverlayNames);
    return OverlayRead::Added;
}

void Graph3::mnuOverlay1_Click(int index) {
    if (index == 0) {
        const bool shown = ShowOverlays;
        const float yMin = ScanYMin, yMax = ScanYMax;
        CancelFlag = false;
        const OverlayRead read = ImportOverlay();
        if (read == OverlayRead::Cancelled) CancelFlag = false;
        if (read != OverlayRead::Added) {
            ShowOverlays = shown;
            return;
        }
        ShowOverlays = true;
        // A range widened by the overlay moves the frame and its labels: the
        // whole plot again.  Otherwise the overlays not yet on the picture
        // are drawn over it (all of them when they were left out before).
        if (ScanYMin != yMin || ScanYMax != yMax)
            Redraw();
        else
            PlotOverlays(shown ? OverlayCount : 1);
        return;
    }
    ShowOverlays = false;
    OverlayCount = 0;
    for (size_t j = 0; j < OverlayX.size(); ++j) {
        OverlayX[j].clear();
        OverlayY[j].clear();
        OverlayPoints[j] = 0;
    }
    Redraw();
    OverlayNames.clear();
    Label8[5]->setText(QStringLiteral("Overlays: "));
}
