// The scan window's redraw: the picture's width for "Normal" and
// "ExtraWide", the scroll bar, and the plot drawn on the picture.
#include <QFrame>
#include <QScrollBar>
#include <exception>

#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/RuntimeError.h"
#include "platform/Vb.h"
#include "scan/Graph3.h"
#include "scan/ScanPlot.h"

using namespace platform;

namespace {

// Runs the drawing; a failure is reported under "Plotting Error" unless
// quiet.  True when the drawing ran to its end.
template <class F>
bool drawReportingErrors(bool quiet, F&& draw) {
    // Only RuntimeError and std::exception are caught; any other exception propagates to the
    // caller.
    QString error;
    try {
        draw();
        return true;
    } catch (const RuntimeError& e) {
        error = e.description();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // The pointer is reset even when quiet, so a silent failure does not leave the hourglass
    // showing.
    SetMousePointer(vbDefault);
    if (!quiet) MsgBox(error, vbExclamation, QStringLiteral("Plotting Error"));
    return false;
}

}  // namespace

void Graph3::PlotScan(bool quiet) {
    SetMousePointer(vbHourglass);
    const double viewport = Picture2->width() * TwipsPerPixelX();  // twips
    if (PlotWidth == PlotMode::ExtraWide) {
        HScroll1->setVisible(true);
        Picture1->setWidth(2 * viewport);
        // Example: a 600-pixel viewport at 15 twips per pixel is 9000 twips. ExtraWide gives an
        // 18000-twip picture, a scroll range of 1..9000 and steps of 900 and 1800; at 9000 the
        // picture's left is -8999, which shows its right half.
        const int most = vb::CIntUnchecked(Picture1->Width() / 2);
        HScroll1->setRange(1, most);
        HScroll1->setSingleStep(vb::CIntUnchecked(most / 10.0));
        HScroll1->setPageStep(vb::CIntUnchecked(most / 5.0));
    } else {
        HScroll1->setValue(1);
        // The handler is called directly so the picture's left returns to 0 before the bar is
        // hidden.
        HScroll1_Change();
        HScroll1->setVisible(false);
        Picture1->setWidth(viewport);
    }
    Picture1->setHeight(Picture2->height() * TwipsPerPixelY());
    // PlotDrawn records whether the whole plot was drawn, and PlotOverlays relies on it to choose
    // between drawing on top and a full redraw.
    PlotDrawn = drawReportingErrors(quiet, [&] { ::PlotScan(*this, *Picture1); });
    Picture1->Refresh();
    SetMousePointer(vbDefault);
}

void Graph3::Redraw(bool quiet) {
    Picture1->Cls();
    PlotScan(quiet);
}

void Graph3::PlotOverlays(int first) {
    // Overlays are only added onto a complete plot. A failure here clears PlotDrawn, so the next
    // call redraws everything.
    if (!PlotDrawn) {
        Redraw();
        return;
    }
    SetMousePointer(vbHourglass);
    PlotDrawn = drawReportingErrors(false, [&] {
        PlotOverlay(*this, *Picture1, first);
        PlotPickedPeaks(*this, *Picture1);
    });
    Picture1->Refresh();
    SetMousePointer(vbDefault);
}

void Graph3::HScroll1_Change() { Picture1->setLeft(1 - HScroll1->value()); }

void Graph3::Form_Resize() {
    // Resizes before the window is ready are ignored, and the redraw is quiet so resizing never
    // raises message boxes.
    if (PlotReady != 1) return;
    Picture2->setGeometry(Panel3D2->contentsRect());
    Redraw(true);
}
