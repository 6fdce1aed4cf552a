// The scan window's mouse and keys on the plot: the shared drawing tools'
// steps (AnnotationTools), the pointer read-out, the zoom mode ("&Zoom..."),
// the rubber band of a box or zoom drag, and the dragged region shown
// enlarged in the zoom window.
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "peakplot/zoom/ZoomGraph.h"
#include "platform/Desktop.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "scan/Graph3.h"

using namespace platform;

void Graph3::mnuZoom_Click() {
    releaseDrawingTools();
    ZoomMode = true;
}

void Graph3::Picture1_MouseDown(int button, int shift, double x, double y) {
    if (ZoomMode) ZoomDrag = true;
    annotationMouseDown(x, y);
}

void Graph3::Picture1_MouseMove(int button, int shift, double x, double y) {
    Picture1->setMousePointer(vbCrosshair);
    MoveX = float(x);
    MoveY = float(y);
    ReadoutTwoTheta = vb::ValS(vb::Format(x > 1.0 ? x : 1.0, QStringLiteral("#0.00")));
    const float d = ScanPeakSpacing(ScanWaveValue, ReadoutTwoTheta);
    Label1->setText(vb::Format(ReadoutTwoTheta, QStringLiteral("#0.00")));
    Label2->setText(vb::Format(d, QStringLiteral("#0.000")));
    Label3->setText(vb::Format(MoveY, QStringLiteral("##0.0#")));
    const bool leftAlone = button == 1;
    annotationMouseMove(leftAlone, leftAlone, x, y);
    if (ZoomDrag) zoomBandTo(x, y);
}

void Graph3::Picture1_KeyPress(int& keyAscii) { annotationKeyPress(keyAscii); }

void Graph3::Picture1_MouseUp(int button, int shift, double x, double y) {
    annotationMouseUp(x, y);
    if (!ZoomDrag) return;
    ZoomMode = false;
    ZoomDrag = false;
    Picture1->setBandVisible(false);
    // The rectangle anchored at the press point, the same whichever way it
    // was dragged.
    BandLeft = std::min(DownX, float(x));
    BandTop = std::max(DownY, float(y));
    BandWidth = std::fabs(float(x) - DownX);
    BandHeight = std::fabs(float(y) - DownY);
    if (BandWidth == 0.0f || BandHeight == 0.0f) return;
    const double left = Picture1->ScaleLeft(), top = Picture1->ScaleTop();
    const double width = Picture1->ScaleWidth(), height = Picture1->ScaleHeight();
    const QRectF source =
        QRectF(Picture1->toDevice(BandLeft, BandTop), Picture1->toDevice(BandLeft + BandWidth, BandTop - BandHeight))
            .normalized();
    QPointer<ZoomGraph> zoom = ZoomGraph::Show();
    PictureBox* surface = zoom->Picture1;
    surface->Scale(left, top, left + width, top + height);
    surface->PaintPicture(Picture1->image(), left, top, width, height, source);
    surface->Refresh();
    surface->setFocus();
}

void Graph3::zoomBandTo(double x, double y) {
    BandTop = std::max(float(y), DownY);
    BandWidth = std::fabs(float(x) - DownX);
    BandLeft = std::min(float(x), DownX);
    BandHeight = std::fabs(float(y) - DownY);
    Picture1->setBand(BandLeft, BandTop, BandLeft + BandWidth, BandTop - BandHeight);
    Picture1->setBandVisible(true);
}
