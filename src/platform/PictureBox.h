// A picture box: a widget that shows an image surface and keeps its drawing
// (the drawing survives repaints, resizes keep it).  Mouse and key events
// come with positions in the surface's user scale.  Two overlays, a
// rectangle outline and a line placed in user units, serve as rubber bands
// above the drawing without touching it.
#pragma once

#include <QWidget>

#include "platform/Surface.h"

namespace platform {

class PictureBox : public QWidget, public ImageSurface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Position and size in twips of the screen (15 twips to the pixel at 96
    // dpi); the drawing surface is the whole widget.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);

    // The pointer over the picture: 0 default, 2 cross, 10 up arrow (and
    // the other pointer numbers of the desktop services).
    void setMousePointer(int shape);
    int MousePointer() const { return m_pointer; }

    // Overlays in user units (a rubber band and a rubber line).
    void setBand(double x1, double y1, double x2, double y2);
    void setBandVisible(bool on);
    bool bandVisible() const { return m_bandVisible; }
    void setBandLine(double x1, double y1, double x2, double y2);
    void setBandLineVisible(bool on);
    bool bandLineVisible() const { return m_lineVisible; }

    // Repaints the widget from the kept drawing.
    void Refresh();

    // Writes the kept drawing to a bitmap (BMP) file as WriteFileReplacing
    // saves: false with the reason in `error`, an existing file unchanged.
    bool SaveBitmap(const QString& path, QString& error);

signals:
    // Buttons: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void KeyPress(int& keyAscii);
    void LostFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changed() override;
    void syncSize() override;

public:
    // The drawing surface is the whole widget, shown or not.
    QSizeF deviceSize() const override { return QSizeF(size()); }

private:
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    int m_pointer = 0;
    bool m_updatePending = false;  // a repaint has been asked for and not yet run
    bool m_bandVisible = false;
    bool m_lineVisible = false;
    double m_band[4] = {0, 0, 0, 0};
    double m_line[4] = {0, 0, 0, 0};
};

}  // namespace platform
