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

void Graph3::PlotScan(bool quiet) {
    SetMousePointer(vbHourglass);
    const double viewport = Picture2->width() * TwipsPerPixelX();  // twips
    if (PlotWidth == PlotMode::ExtraWide) {
        HScroll1->setVisible(true);
        Picture1->setWidth(2 * viewport);
        const int most = vb::CIntUnchecked(Picture1->Width() / 2);
        HScroll1->setRange(1, most);
        HScroll1->setSingleStep(vb::CIntUnchecked(most / 10.0));
        HScroll1->setPageStep(vb::CIntUnchecked(most / 5.0));
    } else {
        HScroll1->setValue(1);
        HScroll1_Change();
        HScroll1->setVisible(false);
        Picture1->setWidth(viewport);
    }
    Picture1->setHeight(Picture2->height() * TwipsPerPixelY());
    try {
        ::PlotScan(*this, *Picture1);
    } catch (const RuntimeError& e) {
        SetMousePointer(vbDefault);
        if (!quiet) MsgBox(e.description(), vbExclamation, QStringLiteral("Plotting Error"));
    } catch (const std::exception& e) {
        SetMousePointer(vbDefault);
        if (!quiet) MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Plotting Error"));
    }
    Picture1->Refresh();
    SetMousePointer(vbDefault);
}

void Graph3::Redraw(bool quiet) {
    Picture1->Cls();
    PlotScan(quiet);
}

void Graph3::HScroll1_Change() { Picture1->setLeft(1 - HScroll1->value()); }

void Graph3::Form_Resize() {
    if (PlotReady != 1) return;
    Picture2->setGeometry(Panel3D2->contentsRect());
    Redraw(true);
}
