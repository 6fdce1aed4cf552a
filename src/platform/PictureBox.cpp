/*
 * Implements a widget that is also an image surface. Drawing goes into the kept image through the
 * ImageSurface base, which calls changed() to ask for a repaint. paintEvent copies the image to
 * the screen and adds the dotted band and line overlays. Geometry is exposed in twips through the
 * surface's dpi, mouse positions reach the signals in user units, and each resize resizes the
 * image to cover the widget.
 */
#include "platform/PictureBox.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/SafeSave.h"

namespace platform {

namespace {

// Folds Qt's buttons into bits 1 left, 2 right, 4 middle; other buttons give 0.
int buttonOf(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= 1;
    if (b & Qt::RightButton) r |= 2;
    if (b & Qt::MiddleButton) r |= 4;
    return r;
}

int shiftOf(Qt::KeyboardModifiers m) {
    int r = 0;
    if (m & Qt::ShiftModifier) r |= 1;
    if (m & Qt::ControlModifier) r |= 2;
    if (m & Qt::AltModifier) r |= 4;
    return r;
}

}  // namespace

// The image starts at 1x1 and takes the widget's size at the first resize event.
// WA_OpaquePaintEvent skips clearing the background, which paintEvent covers by drawing the image.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent), ImageSurface(QSize(1, 1)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
}

PictureBox::~PictureBox() = default;

// At 96 dpi this is 1440 / 96 = 15 twips per pixel, so a widget at x = 10 has Left 150.
double PictureBox::twipsPerPixelX() const { return 1440.0 / dpiX(); }
double PictureBox::twipsPerPixelY() const { return 1440.0 / dpiY(); }

double PictureBox::Left() const { return x() * twipsPerPixelX(); }
double PictureBox::Top() const { return y() * twipsPerPixelY(); }
double PictureBox::Width() const { return width() * twipsPerPixelX(); }
double PictureBox::Height() const { return height() * twipsPerPixelY(); }
void PictureBox::setLeft(double twips) { move(int(std::lround(twips / twipsPerPixelX())), y()); }
void PictureBox::setTop(double twips) { move(x(), int(std::lround(twips / twipsPerPixelY()))); }
void PictureBox::setWidth(double twips) {
    // Rounded to whole pixels and never below 1: at 15 twips per pixel, 1500 twips gives 100
    // pixels and 5 twips gives 1.
    resize(std::max(1, int(std::lround(twips / twipsPerPixelX()))), height());
}
void PictureBox::setHeight(double twips) {
    resize(width(), std::max(1, int(std::lround(twips / twipsPerPixelY()))));
}

void PictureBox::setMousePointer(int shape) {
    m_pointer = shape;
    switch (shape) {
    case 0: unsetCursor(); break;
    case 1: setCursor(Qt::ArrowCursor); break;
    case 2: setCursor(Qt::CrossCursor); break;
    case 3: setCursor(Qt::IBeamCursor); break;
    case 10: setCursor(Qt::UpArrowCursor); break;
    case 11: setCursor(Qt::WaitCursor); break;
    // Numbers without a case show the arrow, but MousePointer still returns the number set.
    default: setCursor(Qt::ArrowCursor); break;
    }
}

void PictureBox::setBand(double x1, double y1, double x2, double y2) {
    m_band[0] = x1;
    m_band[1] = y1;
    m_band[2] = x2;
    m_band[3] = y2;
    if (m_bandVisible) update();
}

void PictureBox::setBandVisible(bool on) {
    m_bandVisible = on;
    update();
}

void PictureBox::setBandLine(double x1, double y1, double x2, double y2) {
    m_line[0] = x1;
    m_line[1] = y1;
    m_line[2] = x2;
    m_line[3] = y2;
    if (m_lineVisible) update();
}

void PictureBox::setBandLineVisible(bool on) {
    m_lineVisible = on;
    update();
}

void PictureBox::Refresh() { repaint(); }

// One repaint request covers any number of primitives drawn before it runs.
void PictureBox::changed() {
    // The flag is cleared in paintEvent, so drawing done after a paint asks for another.
    if (m_updatePending) return;
    m_updatePending = true;
    update();
}

void PictureBox::syncSize() { resizeImage(size()); }

void PictureBox::paintEvent(QPaintEvent*) {
    m_updatePending = false;
    QPainter p(this);
    p.drawImage(0, 0, image());
    if (m_bandVisible || m_lineVisible) {
        QPen pen(Qt::black);
        // A cosmetic pen stays one pixel wide whatever the painter's transform.
        pen.setCosmetic(true);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (m_bandVisible)
            p.drawRect(QRectF(toDevice(m_band[0], m_band[1]), toDevice(m_band[2], m_band[3])).normalized());
        if (m_lineVisible) p.drawLine(toDevice(m_line[0], m_line[1]), toDevice(m_line[2], m_line[3]));
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizeImage(size());
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    // button() is the one button that caused a press or release; the move handler uses buttons(),
    // the set held, so left and right held together give 3.
    emit MouseDown(buttonOf(e->button()), shiftOf(e->modifiers()), toUserX(e->position().x()),
                   toUserY(e->position().y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    emit MouseMove(buttonOf(e->buttons()), shiftOf(e->modifiers()), toUserX(e->position().x()),
                   toUserY(e->position().y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(buttonOf(e->button()), shiftOf(e->modifiers()), toUserX(e->position().x()),
                 toUserY(e->position().y()));
}

void PictureBox::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    // Keys with no text (arrows, function keys) go to the base handler; otherwise only the first
    // UTF-16 unit of the text is reported.
    if (t.isEmpty()) {
        QWidget::keyPressEvent(e);
        return;
    }
    int key = t.at(0).unicode();
    emit KeyPress(key);
}

void PictureBox::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    emit LostFocus();
}

bool PictureBox::SaveBitmap(const QString& path, QString& error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Encoding into memory first means a failed encoding never touches the file on disk.
    buffer.open(QIODevice::WriteOnly);
    if (!image().save(&buffer, "BMP")) {
        error = QStringLiteral("The picture could not be written as a bitmap.");
        return false;
    }
    if (WriteFileReplacing(path, bytes, error)) return true;
    // Keeps the reason given by WriteFileReplacing and supplies a generic one only when it leaves
    // error empty.
    if (error.isEmpty()) error = QStringLiteral("The file could not be written.");
    return false;
}

}  // namespace platform
