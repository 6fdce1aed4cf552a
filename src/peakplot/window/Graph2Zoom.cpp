// Zoom mode of the peak-pattern window: the Zoom menu item, the rubber band
// dragged over the picture and the zoom request made when it is released.
#include <QAction>
#include <cmath>

#include "peakplot/window/Graph2.h"
#include "peakplot/zoom/ZoomView.h"
#include "platform/Desktop.h"
#include "platform/PictureBox.h"

using namespace platform;

// The picture's mouse handlers (Graph2Annotations.cpp) run the zoom steps
// below along with the drawing tools.
void Graph2::wireZoom() { onMenu(QStringLiteral("mnuZoom"), [this](int) { mnuZoom_Click(); }); }

void Graph2::mnuZoom_Click() {
    // The menu has already turned the check mark over: zoom mode follows it.
    QAction* item = menuItem(QStringLiteral("mnuZoom"));
    ZoomMode = item->isChecked();
    Picture1->setMousePointer(ZoomMode ? vbUpArrow : vbCrosshair);
}

void Graph2::ToggleZoomTool() {
    QAction* item = menuItem(QStringLiteral("mnuZoom"));
    item->setChecked(!item->isChecked());
    mnuZoom_Click();
    releaseDrawingTools();
}

void Graph2::ZoomMouseDown(int button, int shift, double x, double y) {
    if (!ZoomMode) return;
    ZoomStartX = int(std::nearbyint(x));  // halves to even
    ZoomStartY = int(std::nearbyint(y));
    // A click without a drag has no rectangle.
    ZoomDrag = ZoomBand{ZoomStartX, ZoomStartY, 0, 0};
}

void Graph2::ZoomMouseMove(int button, int shift, double x, double y) {
    Picture1->setMousePointer(ZoomMode ? vbUpArrow : vbCrosshair);
    if (!ZoomMode || !(button & 1)) return;
    ZoomDrag = ZoomBandOf(ZoomStartX, ZoomStartY, x, y, GraphXAscending);
    ZoomWidth = ZoomDrag.width;
    ZoomHeight = ZoomDrag.height;
    Picture1->setBand(ZoomDrag.left, ZoomDrag.top, ZoomDrag.left + ZoomDrag.width, ZoomDrag.top - ZoomDrag.height);
    Picture1->setBandVisible(true);
}

void Graph2::ZoomMouseUp(int button, int shift, double x, double y) {
    if (!ZoomMode) return;
    const ZoomResult result = ZoomRequest(*this, ZoomDrag);
    Picture1->setBandVisible(false);
    // Zoom mode has ended; its check mark goes with it.
    menuItem(QStringLiteral("mnuZoom"))->setChecked(ZoomMode);
    if (result == ZoomResult::Drawn) Picture1->setMousePointer(vbCrosshair);
}
