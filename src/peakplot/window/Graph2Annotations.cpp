// Drawn annotations of the peak-pattern window: the box, line and text
// tools (menu and toolbar) and the picture's mouse and key handlers, which
// run the shared drawing tools (AnnotationTools) with the window's zoom
// steps and pointer read-out, and Delete All.  Objects are kept in the
// picture's own coordinates, so every redraw puts them back where they were
// drawn.  The same handlers run the steps of a zoom drag
// (Graph2Zoom.cpp), which end in the zoom view's request.
#include <QAction>
#include <QLabel>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "peakplot/window/Graph2.h"
#include "platform/Desktop.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "sheet/Bragg.h"
#include "sheet/SheetValues.h"
#include "platform/CommandRegistry.h"

using namespace platform;

namespace {

// A whole number of picture units, halves to the even neighbour; a value
// past the 16-bit range fails.
int wholeUnits(double v) {
    int16_t out = 0;
    if (!vb::TryCInt(v, out)) throw std::overflow_error("Overflow");
    return out;
}

}  // namespace

void Graph2::wireAnnotationCommands() {
    onCommand(QStringLiteral("mnuBoxDraw"), [this](int) { BoxDraw1(); });
    onCommand(QStringLiteral("mnuInsertText"), [this](int) { InsertText1(); });
    onCommand(QStringLiteral("mnuLineDraw"), [this](int) { LineDraw1(); });
    onCommand(QStringLiteral("mnuUndo"), [this](int) { UndoAnnotation(); });
    onToolButton(QStringLiteral("Delete All"), [this] { DeleteAll(); });
    onToolButton(QStringLiteral("Undo"), [this] { UndoAnnotation(); });
    onToolButton(QStringLiteral("Line Draw"), [this] { LineDraw1(); });
    onToolButton(QStringLiteral("Box Draw"), [this] { BoxDraw1(); });
    onToolButton(QStringLiteral("Insert Text"), [this] { InsertText1(); });
    onToolButton(QStringLiteral("Font"), [this] { ChooseAnnotationFont(); });
    connect(Picture1, &PictureBox::MouseDown, this,
            platform::Guarded([this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); }));
    connect(Picture1, &PictureBox::MouseMove, this,
            platform::Guarded([this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); }));
    connect(Picture1, &PictureBox::MouseUp, this,
            platform::Guarded([this](int b, int s, double x, double y) { Picture1_MouseUp(b, s, x, y); }));
    connect(Picture1, &PictureBox::KeyPress, this, platform::Guarded([this](int& k) { Picture1_KeyPress(k); }));
    setUndoEnabled(false);
}

void Graph2::setUndoEnabled(bool on) {
    if (QAction* a = menuItem(QStringLiteral("mnuUndo"))) a->setEnabled(on);
}

// ---- Mouse --------------------------------------------------------------------

void Graph2::Picture1_MouseDown(int button, int shift, double x, double y) {
    try {
        annotationMouseDown(x, y);
        ZoomMouseDown(button, shift, x, y);
        if (BoxMode) {
            ZoomStartX = wholeUnits(x);
            ZoomStartY = wholeUnits(y);
        }
    } catch (const std::exception&) {
        // The press ends where it failed; nothing is reported.
    }
}

void Graph2::Readout(double x, double y) {
    if (!(x > 111 && x < 553)) return;
    double v = GraphLogScale ? std::pow(10.0, y / 50.0) : y;
    if (!(v > 0)) v = 0;
    if (PixelsPerUnit == 0.0f) return;
    const bool twoTheta = GraphXType == PlotMode::TwoTheta;
    const float origin = GraphScaleType == PlotMode::Auto ? (twoTheta ? GraphTwoTheta.at(1) : GraphD.at(1))
                                                                 : GraphXMin;
    const double u = (x - PlotLeft - 44) / double(PixelsPerUnit) + double(origin);
    const double lambda = WavelengthValue;
    QString first, second;
    if (twoTheta) {
        const float readout = float(vb::Val(vb::Format(u, QStringLiteral("#0.00"))));
        double d = 0;
        if (!BraggSpacingDouble(lambda, double(readout), d)) return;
        ReadoutX = readout;
        first = vb::Format(readout, QStringLiteral("#0.00"));
        second = vb::Format(d, QStringLiteral("#0.000"));
    } else {
        const float readout = float(vb::Val(vb::Format(u, QStringLiteral("#0.000"))));
        double angle = 0;
        // No angle for d at or below half the wavelength.
        if (!BraggTwoThetaDouble(lambda, double(readout), angle)) return;
        ReadoutX = readout;
        first = vb::Format(angle, QStringLiteral("#0.00"));
        second = vb::Format(readout, QStringLiteral("#0.000"));
    }
    Label1->setText(first);
    Label2->setText(second);
    Label3->setText(vb::Format(GraphCurvePlot ? v - PlotTopOffset : v, QStringLiteral("##0.0#")));
}

void Graph2::followBand(double x, double y) {
    const ZoomBand band = ZoomBandOf(ZoomStartX, ZoomStartY, x, y, GraphXAscending);
    Picture1->setBand(band.left, band.top, band.left + band.width, band.top - band.height);
    Picture1->setBandVisible(true);
}

void Graph2::Picture1_MouseMove(int button, int shift, double x, double y) {
    MoveX = float(x);
    MoveY = float(y);
    // A position without a value (no angle, no scale yet) leaves the read-out
    // as it stood; the rubber bands still follow.
    Readout(x, y);
    try {
        ZoomMouseMove(button, shift, x, y);
    } catch (const std::exception&) {
        Picture1->setBandVisible(false);
    }
    annotationMouseMove(button & 1, true, x, y);
}

void Graph2::Picture1_MouseUp(int button, int shift, double x, double y) {
    annotationMouseUp(x, y);
    try {
        ZoomMouseUp(button, shift, x, y);
    } catch (const std::exception&) {
        // The release ends where it failed; nothing is reported.
    }
}

void Graph2::Picture1_KeyPress(int& keyAscii) { annotationKeyPress(keyAscii); }

// ---- Delete All ----------------------------------------------------------------

void Graph2::DeleteAll() {
    Picture1->setMousePointer(vbDefault);
    setUndoEnabled(false);
    ExtractCount = 0;
    QuantPeakCount = 0;
    PickedCount = 0;
    PeaksExtracted = false;
    ClearPlacedLabels();
    clearAnnotations();
    Redraw();
    SetMousePointer(vbDefault);
}
