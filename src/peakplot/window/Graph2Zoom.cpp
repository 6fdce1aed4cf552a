// The zoom request: what a released drag in zoom mode leads to.  The mouse
// side (the fixed corner, the rubber band, ZoomWidth and ZoomHeight) is in
// Graph2Annotations.cpp; the zoom view draws the accepted selection.
#include <QAction>
#include <cstdlib>

#include "peakplot/window/Graph2.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

using namespace platform;

void Graph2::ZoomRequest() {
    if (std::abs(ZoomWidth) >= 10 && std::abs(ZoomHeight) >= 4) {
        Picture1->setBandVisible(false);
        // Hook of the zoom view: it draws the region ZoomStartX, ZoomStartY,
        // ZoomWidth, ZoomHeight of this window enlarged.
        if (ZoomViewHook) ZoomViewHook(*this);
        ZoomMode = false;
        return;
    }
    MsgBox(QStringLiteral("Zoom a larger area"), vbExclamation, QStringLiteral("Zoom Error"));
    if (QAction* zoom = menuItem(QStringLiteral("mnuZoom"))) zoom->setChecked(false);
    ZoomMode = false;
    Picture1->setBandVisible(false);
}
