/*
 * Holds the shared zoom window and the two steps that lead to it. ZoomBandOf turns a drag into a
 * rectangle in whole units. ZoomRequest rejects small rectangles, shows the window, clears its
 * picture and draws the sticks or curves. The drawing flag is set around the draw so that losing
 * the focus does not close the window partway through.
 */
#include "peakplot/zoom/ZoomGraph.h"

#include <QPointer>
#include <cmath>

#include "peakplot/engine/PlotModel.h"
#include "peakplot/zoom/ZoomView.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/CommandRegistry.h"

using namespace platform;

namespace {

// The picture's size in pixels; the window leaves a margin around it.
constexpr int PictureWidth = 760, PictureHeight = 480, Margin = 8;

// Whole units, halves to even (as the drag's start point is kept).
int wholeUnits(double v) { return int(std::nearbyint(v)); }

}  // namespace

ZoomGraph::ZoomGraph() : QWidget(nullptr, Qt::Window) {
    // The window is deleted on close, so any caller that keeps it across a drawing needs a guarded
    // pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zoom"));
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->resize(PictureWidth, PictureHeight);
    resize(PictureWidth + 2 * Margin, PictureHeight + 2 * Margin);
    connect(Picture1, &PictureBox::LostFocus, this, platform::Guarded([this] { Picture1_LostFocus(); }));
}

ZoomGraph::~ZoomGraph() = default;

void ZoomGraph::Picture1_LostFocus() {
    if (!m_drawing) close();
}

ZoomBand ZoomBandOf(int startX, int startY, double x, double y, bool ascending) {
    const bool ahead = ascending ? x > startX : x < startX;
    if (!ahead) return ZoomBand{startX, startY, 0, 0};
    ZoomBand b;
    b.left = startX;
    // A drag from (100, 50) with the pointer at (130.4, 62.5) gives width 30, height 12 (12.5
    // halves to even) and top 62; on a descending axis a pointer at x 70 gives width -30.
    b.width = wholeUnits(std::abs(x - startX));
    if (!(x > startX)) b.width = -b.width;
    b.height = wholeUnits(std::abs(y - startY));
    b.top = y > startY ? startY + b.height : startY;
    return b;
}

ZoomResult ZoomRequest(PlotModel& m, const ZoomBand& band) {
    if (std::abs(band.width) < 10 || std::abs(band.height) < 4) {
        MsgBox(QStringLiteral("Zoom a larger area"), vbExclamation, QStringLiteral("Zoom Error"));
        m.ZoomMode = false;
        return ZoomResult::TooSmall;
    }
    // A QPointer is used because the window deletes itself on close, which can happen during the
    // drawing.
    QPointer<ZoomGraph> zoom = ZoomGraph::Show();
    PictureBox* surface = zoom->Picture1;
    surface->setLeft(50);
    surface->setTop(50);
    surface->Cls();
    surface->setFocus();
    zoom->setDrawing(true);
    const bool drawn = m.GraphCurvePlot ? PlotZoomCurvedTwoTheta(m, *surface, band) : PlotZoomSticks(m, *surface, band);
    if (zoom) {
        zoom->setDrawing(false);
        surface->flush();
    }
    m.ZoomMode = false;
    return drawn ? ZoomResult::Drawn : ZoomResult::Failed;
}
