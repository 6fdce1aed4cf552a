/*
 * Connects a desktop program to Qt for the mouse pointer, the program and data folders, twip and
 * pixel conversion for placing widgets, event handling and clipboard text and images. Each screen
 * and clipboard helper first checks that a GUI application exists. Without one it uses fixed
 * values (96 dpi, an 800 by 600 screen) or does nothing, so these functions also run without a
 * GUI.
 */
#include "platform/Desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>
#include <QMainWindow>
#include <QWidget>

namespace platform {

namespace {

// Last shape given to SetMousePointer, stored before the GUI check so MousePointer reports it even
// without a GUI.
int g_pointer = vbDefault;

// Any shape not listed, vbDefault included, maps to the arrow.
Qt::CursorShape cursorFor(int shape) {
    switch (shape) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    default: return Qt::ArrowCursor;
    }
}

// True only when the application object is a QGuiApplication or a subclass of it; a plain
// QCoreApplication, or none, gives false.
bool haveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QScreen* screen() { return haveGui() ? QGuiApplication::primaryScreen() : nullptr; }

QClipboard* clipboard() { return haveGui() ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

void SetMousePointer(int shape) {
    g_pointer = shape;
    if (!haveGui()) return;
    // Qt stacks override cursors, so vbDefault pops every level until the widgets' own cursors
    // show again. Other shapes replace the top level instead of pushing a new one.
    if (shape == vbDefault) {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(QCursor(cursorFor(shape)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(cursorFor(shape)));
    }
}

int MousePointer() { return g_pointer; }

QString ProgramFolder() {
    // applicationDirPath needs an application object, so without one the working directory is
    // used.
    if (!QCoreApplication::instance()) return QDir::currentPath();
    return QCoreApplication::applicationDirPath();
}

QString DataFolder() {
    const QString beside = ProgramFolder() + QStringLiteral("/data");
    // A data folder beside the program comes first; otherwise the data folder under the source
    // directory set at build time.
    if (QFileInfo(beside).isDir()) return beside;
    return QDir::cleanPath(QStringLiteral(KORVANE_SOURCE_DIR "/data"));
}

double TwipsPerPixelX() {
    QScreen* s = screen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    // An inch is 1440 twips, so 96 dpi gives 1440 / 96 = 15 twips per pixel. A dpi of zero or less
    // also gives 15.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double TwipsPerPixelY() {
    QScreen* s = screen();
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

int ScreenWidthTwips() {
    QScreen* s = screen();
    const int pixels = s ? s->geometry().width() : 800;
    // Example: 1920 pixels at 15 twips per pixel give 28800 twips.
    return qRound(pixels * TwipsPerPixelX());
}

int ScreenHeightTwips() {
    QScreen* s = screen();
    const int pixels = s ? s->geometry().height() : 600;
    return qRound(pixels * TwipsPerPixelY());
}

// Rounds to the nearest pixel: 100 twips at 15 per pixel is 6.67, which becomes 7.
int TwipsToPixelsX(double twips) { return qRound(twips / TwipsPerPixelX()); }
int TwipsToPixelsY(double twips) { return qRound(twips / TwipsPerPixelY()); }

// A negative width or height keeps the widget's size hint on that side.
void PlaceTwips(QWidget* w, double left, double top, double width, double height) {
    const QSize hint = w->sizeHint();
    w->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), width >= 0 ? TwipsToPixelsX(width) : hint.width(),
                   height >= 0 ? TwipsToPixelsY(height) : hint.height());
}

void ResizeTwips(QWidget* w, double width, double height) { w->resize(TwipsToPixelsX(width), TwipsToPixelsY(height)); }

void CentreOnScreen(QWidget* w, int screenWidthTwips, int screenHeightTwips) {
    const int screenW = screenWidthTwips > 0 ? screenWidthTwips : ScreenWidthTwips();
    const int screenH = screenHeightTwips > 0 ? screenHeightTwips : ScreenHeightTwips();
    const int left = TwipsToPixelsX(screenW / 2.0) - w->width() / 2;
    const int top = TwipsToPixelsY(screenH / 2.0) - w->height() / 2;
    // Clamping at 0 keeps a widget larger than the screen at the top-left corner instead of off
    // screen.
    w->move(left > 0 ? left : 0, top > 0 ? top : 0);
}

void FitAndCentreOnScreen(QWidget* dialog) {
    // Fitting first means centring uses the final size.
    dialog->adjustSize();
    CentreOnScreen(dialog);
}

QWidget* SetFixedTwipsArea(QMainWindow* window, double width, double height, int pointSize) {
    auto* area = new QWidget(window);
    // The fixed size of the central area sets the window's client size.
    area->setFixedSize(TwipsToPixelsX(width), TwipsToPixelsY(height));
    window->setCentralWidget(area);
    QFont font = area->font();
    font.setPointSize(pointSize);
    area->setFont(font);
    return area;
}

// Handles the events already waiting, then returns without waiting for more.
void DoEvents() { QCoreApplication::processEvents(); }

bool ClipboardHasText() {
    QClipboard* c = clipboard();
    if (!c) return false;
    const QMimeData* data = c->mimeData();
    return data && data->hasText();
}

QString ClipboardText() {
    QClipboard* c = clipboard();
    return c ? c->text() : QString();
}

void ClipboardSetText(const QString& text) {
    if (QClipboard* c = clipboard()) c->setText(text);
}

void ClipboardClear() {
    if (QClipboard* c = clipboard()) c->clear();
}

void ClipboardSetPicture(const QImage& image) {
    if (QClipboard* c = clipboard()) c->setImage(image);
}

QImage ClipboardPicture() {
    QClipboard* c = clipboard();
    return c ? c->image() : QImage();
}

}  // namespace platform
