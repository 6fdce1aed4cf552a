// The scan window's commands on the window as a whole (About, Contents,
// Copy XRD, Save XRD As, View/Edit File) and its appearance commands
// (colours, fonts, plot and axis titles, width, grid).
#include <QAction>
#include <QLabel>
#include <exception>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "files/View1.h"
#include "peakplot/PlotSettings.h"
#include "peakplot/dialogs/Font1.h"
#include "peakplot/dialogs/PlotDialogs.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "scan/AxesT.h"
#include "scan/Graph3.h"
#include "scan/ScanLabels.h"
#include "scan/ScanOptions.h"

using namespace platform;

void Graph3::mnuAbout_Click() { ShowAbout(); }

void Graph3::mnuContents_Click() { ShowScanHelp(); }

// The viewer shows the file the scan came from.
void Graph3::mnuView_Click() { ViewFile(ScanFileName); }

void Graph3::mnuCopyGraph_Click() {
    SetMousePointer(vbHourglass);
    DefaultPointerAtEnd pointer;
    // The plot is drawn on a white background so the clipboard receives it on white. PlotScan
    // draws over the picture without clearing it first.
    Picture1->setBackColor(RGB(255, 255, 255));
    PlotScan();
    ClipboardClear();
    ClipboardSetPicture(Picture1->image());
    Picture1->setBackColor(RGB(255, 255, 255));
    PlotScan();
}

void Graph3::mnuSaveAs_Click() {
    FileDialogRequest request;
    request.save = true;
    request.filter = QStringLiteral("Bitmap File (*.bmp)|*.bmp|");
    request.fileName = BitmapFile;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.cancelled) return;
    // The chosen name is kept for the next dialog even if saving fails.
    BitmapFile = chosen.fileName;
    QString error;
    if (!Picture1->SaveBitmap(BitmapFile, error)) {
        SetMousePointer(vbDefault);
        MsgBox(error, vbExclamation, QStringLiteral("Save Error"));
    }
}

void Graph3::CommonRedraw() {
    // Forcing ShowOverlays makes every appearance change redraw the overlays too, and then the
    // placed labels go on top.
    ShowOverlays = true;
    Redraw();
    drawPlacedLabels();
}

void Graph3::drawPlacedLabels() {
    // The redraw draws the placed labels only while labels are shown.
    if (ShowLabels) return;
    // A failure while drawing the labels is ignored, and the picture is still refreshed.
    try {
        PlotLabels1(*this, *Picture1);
    } catch (const std::exception&) {
    }
    Picture1->Refresh();
}

void Graph3::mnuAxesLables_Click() {
    // ChooseFont returns false on Cancel. The chosen font is kept both for this window and in the
    // stored setting.
    if (!ChooseFont()) return;
    WinAxesLFont = ChosenAxisFont();
    StoreAxesLFont(WinAxesLFont);
    CommonRedraw();
}

void Graph3::mnuAxesTitles_Click() {
    if (!ChooseFont()) return;
    WinAxesTFont = ChosenAxisFont();
    StoreAxesTFont(WinAxesTFont);
    CommonRedraw();
}

void Graph3::mnuTitle_Click() {
    ShowTitleDialog();
    // There are two ways out without a change: DialogCancel for the dialog's cancel, and OKFlag
    // unset. OKFlag is cleared only after a title has been accepted.
    if (DialogCancel) {
        DialogCancel = false;
        return;
    }
    if (!OKFlag) return;  // Cancel leaves the window's title as it was
    ScanTitle = PlotTitle;
    // When FontForTitle is set, the dialog's title font values are copied into the window and the
    // flag is reset, so a later title edit does not apply them again.
    if (FontForTitle) {
        WinTitleFont = WinFont{TitleFont,     TitleFontItalic, TitleFontUnderline,
                               TitleFontSize, TitleFontBold,   double(TitleFontColor)};
        FontForTitle = false;
    }
    CommonRedraw();
    OKFlag = false;
}

void Graph3::chooseColor(double& windowColor, long& setting) {
    // Cancel changes nothing. Otherwise the colour goes to both the window's value and the program
    // setting before the redraw.
    const ColorDialogResult chosen = ShowColorDialog(0);
    if (chosen.cancelled) return;
    windowColor = double(chosen.color);
    setting = chosen.color;
    CommonRedraw();
}

void Graph3::mnuAxesColor_Click() { chooseColor(WinAxesColor, AxesColor); }
void Graph3::mnuColor_Click() { chooseColor(WinXRDColor, XRDColor); }

void Graph3::mnuAxesT_Click() {
    // Cancel leaves the program's titles as they were.
    const std::array<QString, 2> before = AxesTitle;
    // The dialog edits the program-wide AxesTitle, so it is first filled with this window's
    // titles. CancelFlag is cleared beforehand so a stale flag cannot look like a cancel.
    AxesTitle[0] = WinAxesTitle[0];
    AxesTitle[1] = WinAxesTitle[1];
    CancelFlag = false;
    ShowAxesT();
    if (CancelFlag) {
        CancelFlag = false;
        AxesTitle = before;
        return;
    }
    WinAxesTitle[0] = AxesTitle[0];
    WinAxesTitle[1] = AxesTitle[1];
    CommonRedraw();
}

void Graph3::mnuGraphwidth2_Click(int index) {
    // Index 0 is Normal and any other index is ExtraWide; the two menu checks are kept so that
    // only one is ticked.
    menuItem(QStringLiteral("mnuGraphwidth2"), 0)->setChecked(index == 0);
    menuItem(QStringLiteral("mnuGraphwidth2"), 1)->setChecked(index != 0);
    PlotWidth = index == 0 ? PlotMode::Normal : PlotMode::ExtraWide;
    Redraw();
    drawPlacedLabels();
}

void Graph3::mnuGrid_Click() {
    // The menu check follows ShowGrid after each toggle, and the plot is redrawn to add or remove
    // the grid.
    ShowGrid = !ShowGrid;
    menuItem(QStringLiteral("mnuGrid"))->setChecked(ShowGrid);
    Redraw();
}
