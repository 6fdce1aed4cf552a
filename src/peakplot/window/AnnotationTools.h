// The drawing tools of a plot window, shared by the peak-pattern window and
// the scan window: the box, line and text tools, the steps of the picture's
// mouse and key handlers that draw and store boxes, lines and typed texts,
// Undo, the annotation part of Delete All, the font of new texts, and the
// tool bar that offers them.  A window inherits AnnotationTools, hands it
// its DrawingObjects and picture, and adds what is its own (zoom, read-out,
// what else Delete All clears).
//
// Positions are in the picture's user scale; text heights are measured with
// the sign of the scale, so the same steps serve a picture whose y grows
// downward (peak-pattern window) and one whose y grows upward (scan window).
#pragma once

#include <QHash>
#include <QString>
#include <functional>

struct DrawingObjects;
class QAction;
class QToolBar;
class QWidget;
namespace platform {
class PictureBox;
}

class AnnotationTools {
public:
    virtual ~AnnotationTools();

    // ---- The tools and the pointer ---------------------------------------
    bool BoxMode = false, LineMode = false, TextMode = false;
    float DownX = 0, DownY = 0;  // the last press; while typing, the insertion point
    float MoveX = 0, MoveY = 0;  // the last pointer position

    // Box Draw, Line Draw, Insert Text: the tool on (the others off), the
    // crosshair, and the kind Undo removes.
    void BoxDraw1();
    void LineDraw1();
    void InsertText1();
    // Removes the newest object of the kind last chosen (placed labels only
    // where the window made a label the last kind) and redraws; Undo is
    // switched off once nothing is left.
    void UndoAnnotation();
    // The Fonts dialog; OK makes its choice the font and colour of new texts
    // (and the program's peak-label colour).  Texts placed keep their font.
    void ChooseAnnotationFont();

protected:
    // Every line of a typed text starts this many text heights below the one
    // before.
    explicit AnnotationTools(double textLineStep) : m_textLineStep(textLineStep) {}

    // What the window provides.
    virtual DrawingObjects& drawing() = 0;
    virtual platform::PictureBox& drawingSurface() = 0;
    virtual void setUndoEnabled(bool on) = 0;
    // Clears the picture and draws the window again (annotations included).
    virtual void redrawAnnotated() = 0;
    // The box tool's rubber band follows the pointer at (x, y).
    virtual void followBand(double x, double y) = 0;
    // A drawing tool was chosen (none: all released).
    virtual void toolChosen(const QString& key) {}

    // Steps of the picture's handlers.  The press records the point (and
    // shows the rubber line); the move moves the rubber line with the
    // pointer where `lineFollows` and the rubber band where `boxFollows`;
    // the release draws and stores a box or a line, or places a new empty
    // text centred on the click; a key extends the newest text (Enter
    // starts a new line; Backspace and keys before any text are ignored).
    // Each step ends silently where it fails.
    void annotationMouseDown(double x, double y);
    void annotationMouseMove(bool boxFollows, bool lineFollows, double x, double y);
    void annotationMouseUp(double x, double y);
    void annotationKeyPress(int& keyAscii);
    // No boxes, lines or texts, no tool on; the last kind stays.
    void clearAnnotations();
    // No drawing tool: the default pointer, no tool on and no last kind of
    // box, line or text, the rubber line and band hidden, the tool buttons
    // released.
    void releaseDrawingTools();

private:
    void setTool(bool box, bool line, bool text);
    double applyNewTextFont();
    void addText();

    double m_textLineStep;
};

// The annotation tool bar: "Delete All", "Undo", "Line Draw", "Box Draw",
// "Insert Text", "Font" (keys, shown as the button texts; tool tips "Delete
// All", "Undo", "Insert Line", "Insert Box", "Insert Text", "Fonts").  With
// `grouped`, separators stand before "Line Draw" and before "Font", and the
// three drawing-tool buttons stay pressed when clicked.  Each button calls
// `click` with its key; `buttons` receives the buttons by key.
QToolBar* BuildAnnotationToolbar(QWidget* parent, bool grouped, QHash<QString, QAction*>& buttons,
                                 std::function<void(const QString&)> click);

// Presses the drawing-tool button of `key` ("Line Draw", "Box Draw", "Insert
// Text") and releases the other two; any other key releases all three.
void PressToolButton(const QHash<QString, QAction*>& buttons, const QString& key);
