// Drawn annotations of the peak-pattern window: the box, line and text
// tools (menu and toolbar), the picture's mouse and key handlers with their
// rubber bands and the pointer read-out, Undo and Delete All.  Objects are
// kept in the picture's own coordinates, so every redraw puts them back
// where they were drawn.  The same handlers run the steps of a zoom drag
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

using namespace platform;

namespace {

constexpr int kMaxObjects = 32767;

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
            [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); });
    connect(Picture1, &PictureBox::MouseMove, this,
            [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); });
    connect(Picture1, &PictureBox::MouseUp, this,
            [this](int b, int s, double x, double y) { Picture1_MouseUp(b, s, x, y); });
    connect(Picture1, &PictureBox::KeyPress, this, [this](int& k) { Picture1_KeyPress(k); });
    setUndoEnabled(false);
}

void Graph2::setUndoEnabled(bool on) {
    if (QAction* a = menuItem(QStringLiteral("mnuUndo"))) a->setEnabled(on);
}

// ---- Tools ------------------------------------------------------------------

void Graph2::setTool(bool box, bool line, bool text) {
    Picture1->setMousePointer(vbCrosshair);
    BoxMode = box;
    LineMode = line;
    TextMode = text;
    LastWasBox = box;
    LastWasLine = line;
    LastWasText = text;
    LastWasLabel = false;
}

void Graph2::BoxDraw1() {
    setTool(true, false, false);
    Picture1->setBandLineVisible(false);
}

void Graph2::LineDraw1() {
    setTool(false, true, false);
    Picture1->setBandLineVisible(false);
}

void Graph2::InsertText1() { setTool(false, false, true); }

// ---- Mouse --------------------------------------------------------------------

void Graph2::Picture1_MouseDown(int button, int shift, double x, double y) {
    try {
        DownX = float(x);
        DownY = float(y);
        ZoomMouseDown(button, shift, x, y);
        if (BoxMode) {
            ZoomStartX = wholeUnits(x);
            ZoomStartY = wholeUnits(y);
        }
        if (LineMode) {
            Picture1->setBandLine(x, y, x, y);
            Picture1->setBandLineVisible(true);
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
        const bool left = button & 1;
        ZoomMouseMove(button, shift, x, y);
        if (left && BoxMode) followBand(x, y);
        if (LineMode) {
            Picture1->setBandLine(DownX, DownY, x, y);
            MoveX = float(x);
            MoveY = float(y);
        }
    } catch (const std::exception&) {
        Picture1->setBandVisible(false);
    }
}

void Graph2::Picture1_MouseUp(int button, int shift, double x, double y) {
    try {
        if (BoxMode) {
            LastWasBox = true;
            LastWasLine = LastWasText = LastWasLabel = false;
            setUndoEnabled(true);
            Picture1->setDrawStyle(vbSolid);
            Picture1->Line(DownX, DownY, x, y, 0u, LineShape::Box);
            Picture1->setBandVisible(false);
            if (BoxCount >= kMaxObjects) throw std::overflow_error("Overflow");
            const size_t n = size_t(++BoxCount);
            for (auto* list : {&BoxX1, &BoxY1, &BoxX2, &BoxY2}) list->resize(n + 1);
            BoxX1[n] = DownX;
            BoxY1[n] = DownY;
            BoxX2[n] = float(x);
            BoxY2[n] = float(y);
        }
        if (LineMode) {
            LastWasLine = true;
            LastWasBox = LastWasText = LastWasLabel = false;
            setUndoEnabled(true);
            // The line kept is the line drawn: press point to release point.
            Picture1->setDrawStyle(vbSolid);
            Picture1->Line(DownX, DownY, x, y, 0u);
            Picture1->setBandLineVisible(false);
            if (LineCount >= kMaxObjects) throw std::overflow_error("Overflow");
            const size_t n = size_t(++LineCount);
            for (auto* list : {&LineX1, &LineY1, &LineX2, &LineY2}) list->resize(n + 1);
            LineX1[n] = DownX;
            LineY1[n] = DownY;
            LineX2[n] = float(x);
            LineY2[n] = float(y);
        }
        if (TextMode) {
            LastWasText = true;
            LastWasBox = LastWasLine = LastWasLabel = false;
            setUndoEnabled(true);
            const double h = applyNewTextFont();
            DownY = float(DownY - h / 2);
            addText();
        }
        ZoomMouseUp(button, shift, x, y);
    } catch (const std::exception&) {
        // The release ends where it failed; nothing is reported.
    }
}

// ---- Texts --------------------------------------------------------------------

double Graph2::applyNewTextFont() {
    PictureBox& p = *Picture1;
    p.setForeColor(uint32_t(std::llround(DrawFontColor)) & 0xFFFFFF);
    p.setFontSize(DrawFontSize);
    p.setFontName(DrawFontName);
    p.setFontSize(DrawFontSize);
    p.setFontBold(DrawFontBold);
    p.setFontItalic(DrawFontItalic);
    p.setFontUnderline(false);
    return p.TextHeight(QStringLiteral("A"));
}

void Graph2::addText() {
    if (TextCount >= kMaxObjects) throw std::overflow_error("Overflow");
    const size_t n = size_t(++TextCount);
    TextString.resize(n + 1);
    TextX.resize(n + 1);
    TextY.resize(n + 1);
    TextFontName.resize(n + 1);
    TextFontSize.resize(n + 1);
    TextFontBold.resize(n + 1);
    TextFontItalic.resize(n + 1);
    TextColor.resize(n + 1);
    TextFontName[n] = DrawFontName;
    TextFontSize[n] = DrawFontSize;
    TextFontBold[n] = DrawFontBold;
    TextFontItalic[n] = DrawFontItalic;
    TextColor[n] = long(std::llround(DrawFontColor)) & 0xFFFFFF;
    TextX[n] = DownX;
    TextY[n] = DownY;
    TextString[n].clear();
    Picture1->CurrentX = DownX;
    Picture1->CurrentY = DownY;
}

void Graph2::Picture1_KeyPress(int& keyAscii) {
    // Keys count only while the text tool is on and a text has been placed.
    if (!TextMode || keyAscii == 8 || TextCount < 1) return;
    try {
        PictureBox& p = *Picture1;
        if (keyAscii == 13) {
            const QString previous = TextString.at(size_t(TextCount));
            const double h = applyNewTextFont();
            DownX = float(DownX - p.TextWidth(previous));
            // The new line starts under the one before.
            DownY = float(DownY + h);
            addText();
            return;
        }
        // The character goes on in the font of the text it belongs to.
        const size_t n = size_t(TextCount);
        p.setForeColor(uint32_t(TextColor.at(n)));
        p.setFontSize(TextFontSize.at(n));
        p.setFontName(TextFontName.at(n));
        p.setFontSize(TextFontSize.at(n));
        p.setFontBold(TextFontBold.at(n));
        p.setFontItalic(TextFontItalic.at(n));
        p.setFontUnderline(false);
        const QString c = QString(QChar(char16_t(keyAscii)));
        const double w = p.TextWidth(c);
        p.CurrentX = DownX;
        p.CurrentY = DownY;
        p.Print(c);
        TextString[n] += c;
        DownX = float(DownX + w);
    } catch (const std::exception&) {
        // A key that cannot be drawn is dropped.
    }
}

// ---- Undo and Delete All -----------------------------------------------------

void Graph2::UndoAnnotation() {
    try {
        SetMousePointer(vbHourglass);
        Picture1->Cls();
        Picture1->setForeColor(0);
        if (LastWasBox && BoxCount > 0) --BoxCount;
        if (LastWasLine && LineCount > 0) --LineCount;
        if (LastWasText && TextCount > 0) --TextCount;
        if (LastWasLabel && LabelCount > 0) --LabelCount;
        if (BoxCount == 0 && LineCount == 0 && TextCount == 0 && LabelCount == 0) setUndoEnabled(false);
        TextString.resize(size_t(TextCount) + 1);
        Redraw();
    } catch (const std::exception&) {
    }
    SetMousePointer(vbDefault);
}

void Graph2::DeleteAll() {
    Picture1->setMousePointer(vbDefault);
    setUndoEnabled(false);
    ExtractCount = 0;
    QuantPeakCount = 0;
    PickedCount = 0;
    ExtractDone = false;
    ClearPlacedLabels();
    BoxCount = LineCount = TextCount = 0;
    BoxMode = LineMode = TextMode = false;
    for (auto* list : {&BoxX1, &BoxY1, &BoxX2, &BoxY2, &LineX1, &LineY1, &LineX2, &LineY2, &TextX, &TextY})
        list->resize(1);
    TextString.resize(1);
    const size_t keep = std::min<size_t>(TextFontName.size(), 2);
    TextFontName.resize(keep);
    TextFontSize.resize(keep);
    TextFontBold.resize(keep);
    TextFontItalic.resize(keep);
    TextColor.resize(keep);
    Redraw();
    SetMousePointer(vbDefault);
}
