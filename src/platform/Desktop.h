// Small desktop services: the mouse pointer, the program folder, the screen,
// the event pump and the clipboard's text and pictures.
#pragma once

#include <QImage>
#include <QResizeEvent>
#include <QWidget>
#include <functional>
#include <QString>

class QMainWindow;
class QWidget;

namespace platform {

// Mouse pointer values used by the sheet code.
enum PointerShape : int {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbUpArrow = 10,
    vbHourglass = 11,
};

// Sets the application's pointer (a set, not a stack: vbDefault removes any
// override, any other value replaces it).
void SetMousePointer(int shape);
int MousePointer();

// Puts the default pointer back when it goes out of scope: a command that
// shows the hourglass holds one, so the pointer returns however it ends.
struct DefaultPointerAtEnd {
    DefaultPointerAtEnd() = default;
    DefaultPointerAtEnd(const DefaultPointerAtEnd&) = delete;
    DefaultPointerAtEnd& operator=(const DefaultPointerAtEnd&) = delete;
    ~DefaultPointerAtEnd() { SetMousePointer(vbDefault); }
};

// The folder of the program's executable (no trailing separator).
QString ProgramFolder();
// The folder of the data shipped with the program.
QString DataFolder();

// Screen size in twips (1440 to the inch at the screen's logical DPI).
int ScreenWidthTwips();
int ScreenHeightTwips();
// Twips per pixel on the screen (15 at 96 dpi).
double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);

// Places a widget at (left, top) with the given size, all in twips; a
// negative width or height keeps the widget's size hint for it.
void PlaceTwips(QWidget* w, double left, double top, double width = -1, double height = -1);
// Resizes a widget to width x height twips.
void ResizeTwips(QWidget* w, double width, double height);
// Centres a window at its current size on a screen of the given size in
// twips (the screen's own size when 0), never left of or above its corner.
void CentreOnScreen(QWidget* w, int screenWidthTwips = 0, int screenHeightTwips = 0);
// Sizes a dialog to its contents first, then centres it on the screen.
void FitAndCentreOnScreen(QWidget* dialog);
// Gives a main window a client area of width x height twips that does not
// resize, its controls in a font of the given size (the size their places
// were made for), and returns the area.
QWidget* SetFixedTwipsArea(QMainWindow* window, double width, double height, int pointSize);

// Lets pending window events run (keeps a long loop responsive).
void DoEvents();

// Clipboard text.
bool ClipboardHasText();
QString ClipboardText();
void ClipboardSetText(const QString& text);
void ClipboardClear();
// Clipboard picture: the image replaces whatever the clipboard held.
void ClipboardSetPicture(const QImage& image);
QImage ClipboardPicture();

// A window's client area that lays its controls out whenever its size
// changes.
class ResizingArea : public QWidget {
public:
    explicit ResizingArea(std::function<void()> onResize) : m_onResize(std::move(onResize)) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (m_onResize) m_onResize();
    }

private:
    std::function<void()> m_onResize;
};

}  // namespace platform
