/*
 * Lets a plot window draw boxes, lines and typed texts over its picture and keeps them in the
 * window's DrawingObjects as 1-based lists with counts. BoxDraw1, LineDraw1 and InsertText1 each
 * choose a tool and turn on one mode. The mouse press records DownX/DownY, and the release draws
 * and appends a box or a line, or places an empty text. Key presses then extend the newest text
 * from the insertion point. The LastWas flags tell UndoAnnotation which kind to drop before the
 * window redraws, and each kind is capped at kMaxObjects.
 */
#include "peakplot/window/AnnotationTools.h"

#include <QAction>
#include <QToolBar>
#include <cmath>
#include <stdexcept>

#include "peakplot/dialogs/Font1.h"
#include "peakplot/engine/DrawingObjects.h"
#include "peakplot/PlotSettings.h"
#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/RuntimeError.h"

using namespace platform;

namespace {

// A window keeps at most this many objects of each kind.
constexpr int kMaxObjects = 32767;

// The three checkable tools whose buttons PressToolButton presses or releases.
const char* const kDrawingTools[] = {"Line Draw", "Box Draw", "Insert Text"};

}  // namespace

AnnotationTools::~AnnotationTools() = default;

// ---- Tools ---------------------------------------------------------------------

void AnnotationTools::setTool(bool box, bool line, bool text) {
    // The LastWas flags follow the tool chosen, so Undo removes the newest object of this kind; a
    // placed label is never the last kind after a tool is chosen.
    DrawingObjects& d = drawing();
    drawingSurface().setMousePointer(vbCrosshair);
    BoxMode = box;
    LineMode = line;
    TextMode = text;
    d.LastWasBox = box;
    d.LastWasLine = line;
    d.LastWasText = text;
    d.LastWasLabel = false;
}

void AnnotationTools::BoxDraw1() {
    setTool(true, false, false);
    // Any rubber line left from an earlier line tool is hidden; Insert Text leaves it as it is.
    drawingSurface().setBandLineVisible(false);
    toolChosen(QStringLiteral("Box Draw"));
}

void AnnotationTools::LineDraw1() {
    setTool(false, true, false);
    drawingSurface().setBandLineVisible(false);
    toolChosen(QStringLiteral("Line Draw"));
}

void AnnotationTools::InsertText1() {
    setTool(false, false, true);
    toolChosen(QStringLiteral("Insert Text"));
}

void AnnotationTools::releaseDrawingTools() {
    DrawingObjects& d = drawing();
    PictureBox& p = drawingSurface();
    p.setMousePointer(vbDefault);
    // LastWasLabel is left as it was.
    BoxMode = LineMode = TextMode = false;
    d.LastWasBox = d.LastWasLine = d.LastWasText = false;
    p.setBandLineVisible(false);
    p.setBandVisible(false);
    toolChosen(QString());
}

// ---- Mouse ---------------------------------------------------------------------

void AnnotationTools::annotationMouseDown(double x, double y) {
    DownX = float(x);
    DownY = float(y);
    if (LineMode) {
        // The rubber line starts with zero length at the press point.
        drawingSurface().setBandLine(x, y, x, y);
        drawingSurface().setBandLineVisible(true);
    }
}

void AnnotationTools::annotationMouseMove(bool boxFollows, bool lineFollows, double x, double y) {
    try {
        if (boxFollows && BoxMode) followBand(x, y);
        if (lineFollows && LineMode) {
            drawingSurface().setBandLine(DownX, DownY, x, y);
            MoveX = float(x);
            MoveY = float(y);
        }
    } catch (const std::exception&) {
        // A failure while following the pointer hides the rubber band.
        drawingSurface().setBandVisible(false);
    }
}

void AnnotationTools::annotationMouseUp(double x, double y) {
    DrawingObjects& d = drawing();
    PictureBox& p = drawingSurface();
    try {
        // setTool turns on one mode at a time, so normally only one of the three branches runs.
        if (BoxMode) {
            d.LastWasBox = true;
            d.LastWasLine = d.LastWasText = d.LastWasLabel = false;
            setUndoEnabled(true);
            p.setDrawStyle(vbSolid);
            // The box is drawn in colour 0 with a solid style, from the press point to the release
            // point.
            p.Line(DownX, DownY, x, y, 0u, LineShape::Box);
            p.setBandVisible(false);
            // The cap is checked after drawing: at 32767 boxes the box stays on the picture, the
            // throw is swallowed below, and nothing is stored.
            if (d.BoxCount >= kMaxObjects) throw std::overflow_error("Overflow");
            const size_t n = size_t(++d.BoxCount);
            // Element 0 of each list is unused; growing every list to n + 1 makes index n valid
            // for the new box.
            for (auto* list : {&d.BoxX1, &d.BoxY1, &d.BoxX2, &d.BoxY2}) list->resize(n + 1);
            d.BoxX1[n] = DownX;
            d.BoxY1[n] = DownY;
            d.BoxX2[n] = float(x);
            d.BoxY2[n] = float(y);
        }
        if (LineMode) {
            d.LastWasLine = true;
            d.LastWasBox = d.LastWasText = d.LastWasLabel = false;
            setUndoEnabled(true);
            // The line kept is the line drawn: press point to release point.
            p.setDrawStyle(vbSolid);
            p.Line(DownX, DownY, x, y, 0u);
            p.setBandLineVisible(false);
            if (d.LineCount >= kMaxObjects) throw std::overflow_error("Overflow");
            const size_t n = size_t(++d.LineCount);
            for (auto* list : {&d.LineX1, &d.LineY1, &d.LineX2, &d.LineY2}) list->resize(n + 1);
            d.LineX1[n] = DownX;
            d.LineY1[n] = DownY;
            d.LineX2[n] = float(x);
            d.LineY2[n] = float(y);
        }
        if (TextMode) {
            d.LastWasText = true;
            d.LastWasBox = d.LastWasLine = d.LastWasLabel = false;
            setUndoEnabled(true);
            // The line of text is centred on the click.
            const double h = applyNewTextFont();
            DownY = float(DownY - h / 2);
            addText();
        }
    } catch (const std::exception&) {
        // The release ends where it failed; nothing is reported.
    }
}

// ---- Texts ---------------------------------------------------------------------

double AnnotationTools::applyNewTextFont() {
    const DrawingObjects& d = drawing();
    PictureBox& p = drawingSurface();
    p.setForeColor(uint32_t(std::llround(d.DrawFontColor)) & 0xFFFFFF);
    p.setFontSize(d.DrawFontSize);
    p.setFontName(d.DrawFontName);
    p.setFontSize(d.DrawFontSize);
    p.setFontBold(d.DrawFontBold);
    p.setFontItalic(d.DrawFontItalic);
    p.setFontUnderline(false);
    // The height of "A" in the new-text font, in the picture's scale.
    return p.TextHeight(QStringLiteral("A"));
}

void AnnotationTools::addText() {
    DrawingObjects& d = drawing();
    // The count is raised only after the cap test, so a full list leaves the counts and lists
    // unchanged.
    if (d.TextCount >= kMaxObjects) throw std::overflow_error("Overflow");
    const size_t n = size_t(++d.TextCount);
    d.TextString.resize(n + 1);
    d.TextX.resize(n + 1);
    d.TextY.resize(n + 1);
    d.TextFontName.resize(n + 1);
    d.TextFontSize.resize(n + 1);
    d.TextFontBold.resize(n + 1);
    d.TextFontItalic.resize(n + 1);
    d.TextColor.resize(n + 1);
    d.TextFontName[n] = d.DrawFontName;
    d.TextFontSize[n] = d.DrawFontSize;
    d.TextFontBold[n] = d.DrawFontBold;
    d.TextFontItalic[n] = d.DrawFontItalic;
    // The colour is kept as a 24-bit value, the same mask used when it is applied to the picture.
    d.TextColor[n] = long(std::llround(d.DrawFontColor)) & 0xFFFFFF;
    d.TextX[n] = DownX;
    d.TextY[n] = DownY;
    d.TextString[n].clear();
    drawingSurface().CurrentX = DownX;
    drawingSurface().CurrentY = DownY;
}

void AnnotationTools::annotationKeyPress(int& keyAscii) {
    DrawingObjects& d = drawing();
    // Keys count only while the text tool is on and a text has been placed.
    if (!TextMode || keyAscii == 8 || d.TextCount < 1) return;
    try {
        PictureBox& p = drawingSurface();
        if (keyAscii == 13) {
            // On Enter, the previous line's width is measured in the new-text font and taken off
            // DownX, which each typed character advanced. For example, "ab" typed from x 2 at 0.3
            // per letter leaves DownX at 2.6 and brings it back to 2.
            const QString previous = d.TextString.at(size_t(d.TextCount));
            const double h = applyNewTextFont();
            DownX = float(DownX - p.TextWidth(previous));
            // The new line starts under the one before, at its left edge.
            DownY = float(DownY + h * m_textLineStep);
            // The new line is a text entry of its own, so Undo removes one line at a time.
            addText();
            return;
        }
        // The character goes on in the font of the text it belongs to.
        const size_t n = size_t(d.TextCount);
        p.setForeColor(uint32_t(d.TextColor.at(n)));
        p.setFontSize(d.TextFontSize.at(n));
        p.setFontName(d.TextFontName.at(n));
        p.setFontSize(d.TextFontSize.at(n));
        p.setFontBold(d.TextFontBold.at(n));
        p.setFontItalic(d.TextFontItalic.at(n));
        p.setFontUnderline(false);
        // The key code is taken as one UTF-16 character.
        const QString c = QString(QChar(char16_t(keyAscii)));
        const double w = p.TextWidth(c);
        p.CurrentX = DownX;
        p.CurrentY = DownY;
        p.Print(c);
        d.TextString[n] += c;
        // The insertion point moves right by the character's width, so the next key draws after
        // it.
        DownX = float(DownX + w);
    } catch (const std::exception&) {
        // A key that cannot be drawn is dropped.
    }
}

// ---- Undo, Delete All, font ------------------------------------------------------

void AnnotationTools::UndoAnnotation() {
    DrawingObjects& d = drawing();
    try {
        SetMousePointer(vbHourglass);
        drawingSurface().Cls();
        drawingSurface().setForeColor(0);
        // Only the counts decide what is left: entries past a lowered count stay in their lists,
        // and only TextString is trimmed to the new text count.
        if (d.LastWasBox && d.BoxCount > 0) --d.BoxCount;
        if (d.LastWasLine && d.LineCount > 0) --d.LineCount;
        if (d.LastWasText && d.TextCount > 0) --d.TextCount;
        if (d.LastWasLabel && d.LabelCount > 0) --d.LabelCount;
        // Undo is switched off only when all four kinds are empty, placed labels included.
        if (d.BoxCount == 0 && d.LineCount == 0 && d.TextCount == 0 && d.LabelCount == 0) setUndoEnabled(false);
        d.TextString.resize(size_t(d.TextCount) + 1);
        redrawAnnotated();
    } catch (const std::exception&) {
    }
    // The pointer is restored whether or not the undo failed.
    SetMousePointer(vbDefault);
}

void AnnotationTools::clearAnnotations() {
    DrawingObjects& d = drawing();
    // LabelCount and the LastWas flags are left as they are.
    d.BoxCount = d.LineCount = d.TextCount = 0;
    BoxMode = LineMode = TextMode = false;
    for (auto* list : {&d.BoxX1, &d.BoxY1, &d.BoxX2, &d.BoxY2, &d.LineX1, &d.LineY1, &d.LineX2, &d.LineY2, &d.TextX,
                       &d.TextY})
        list->resize(1);
    d.TextString.resize(1);
    // The font lists keep at most their first two entries, index 0 and 1.
    const size_t keep = std::min<size_t>(d.TextFontName.size(), 2);
    d.TextFontName.resize(keep);
    d.TextFontSize.resize(keep);
    d.TextFontBold.resize(keep);
    d.TextFontItalic.resize(keep);
    d.TextColor.resize(keep);
}

void AnnotationTools::ChooseAnnotationFont() {
    // When ChooseFont returns false nothing changes.
    if (!ChooseFont()) {
        SetMousePointer(vbDefault);
        return;
    }
    DrawingObjects& d = drawing();
    d.DrawFontName = ChosenFontName;
    d.DrawFontSize = float(ChosenFontSize);
    d.DrawFontBold = ChosenFontBold;
    d.DrawFontItalic = ChosenFontItalic;
    d.DrawFontColor = double(ChosenFontColor);
    // FontColor is the program-wide value that each peak-pattern window's Load copies into
    // DrawFontColor.
    FontColor = ChosenFontColor;
    PictureBox& p = drawingSurface();
    try {
        p.setFontSize(d.DrawFontSize);
        p.setFontName(d.DrawFontName);
        p.setFontSize(d.DrawFontSize);
        p.setFontBold(d.DrawFontBold);
        p.setFontItalic(d.DrawFontItalic);
        p.setForeColor(uint32_t(ChosenFontColor));
    } catch (const RuntimeError& e) {
        // The new font is already stored when the picture refuses it; the message reports the
        // refusal, but the choice stays.
        if (e.number() == errInvalidPropertyValue)
            MsgBox(d.DrawFontName + QStringLiteral(" is not available for drawing.  Select a true type font"),
                   vbExclamation, QStringLiteral("Font Error"));
        else
            MsgBox(e.description(), vbExclamation, QStringLiteral("Font Error"));
        SetMousePointer(vbDefault);
    }
}

// ---- Tool bar --------------------------------------------------------------------

QToolBar* BuildAnnotationToolbar(QWidget* parent, bool grouped, QHash<QString, QAction*>& buttons,
                                 std::function<void(const QString&)> click) {
    static const char* const tools[][2] = {{"Delete All", "Delete All"},   {"Undo", "Undo"},
                                           {"Line Draw", "Insert Line"},   {"Box Draw", "Insert Box"},
                                           {"Insert Text", "Insert Text"}, {"Font", "Fonts"}};
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setIconSize(QSize(16, 16));
    for (const auto& tool : tools) {
        const QString key = QString::fromLatin1(tool[0]);
        const bool drawingTool = key == QLatin1String("Line Draw") || key == QLatin1String("Box Draw") ||
                                 key == QLatin1String("Insert Text");
        if (grouped && (key == QLatin1String("Line Draw") || key == QLatin1String("Font"))) bar->addSeparator();
        QAction* a = bar->addAction(key);
        a->setToolTip(QString::fromLatin1(tool[1]));
        a->setObjectName(QStringLiteral("Toolbar1:") + key);
        a->setCheckable(grouped && drawingTool);
        buttons.insert(key, a);
        // Each button passes its own key, captured by value, to click.
        QObject::connect(a, &QAction::triggered, bar, platform::Guarded([click, key] { click(key); }));
    }
    return bar;
}

void PressToolButton(const QHash<QString, QAction*>& buttons, const QString& key) {
    // Buttons that are not checkable, as on an ungrouped bar, are left alone; a key such as "Undo"
    // releases all three.
    for (const char* tool : kDrawingTools)
        if (QAction* a = buttons.value(QString::fromLatin1(tool)); a && a->isCheckable())
            a->setChecked(key == QLatin1String(tool));
}
