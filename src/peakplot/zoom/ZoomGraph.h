// The zoom window: one window of the program, shared by all peak-pattern
// windows, that shows a zoomed part of a pattern on its picture.  Created on
// first use; it unloads itself when its picture loses the focus, and the next
// zoom creates it again.
#pragma once

#include <QWidget>

namespace platform {
class PictureBox;
}

class ZoomGraph : public QWidget {
    Q_OBJECT
public:
    // The window, created when there is none.
    static ZoomGraph* instance();
    // The window while it is loaded, else none.
    static ZoomGraph* loaded();
    ~ZoomGraph() override;

    platform::PictureBox* Picture1 = nullptr;  // the zoom surface

    // While set, losing the focus does not unload the window (a message box
    // shown during a drawing takes the focus from the picture).
    void setDrawing(bool on) { m_drawing = on; }

private:
    ZoomGraph();
    void Picture1_LostFocus();

    bool m_drawing = false;
};
