// The zoom window: one window of the program, shared by all peak-pattern
// windows, that shows a zoomed part of a pattern on its picture.  Created on
// first use; it unloads itself when its picture loses the focus, and the next
// zoom creates it again.
#pragma once

#include <QWidget>

#include "platform/SharedWindow.h"

namespace platform {
class PictureBox;
}

class ZoomGraph : public QWidget, public platform::SharedWindow<ZoomGraph, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    ~ZoomGraph() override;

    platform::PictureBox* Picture1 = nullptr;  // the zoom surface

    // While set, losing the focus does not unload the window (a message box
    // shown during a drawing takes the focus from the picture).
    void setDrawing(bool on) { m_drawing = on; }

private:
    friend class platform::SharedWindow<ZoomGraph, platform::LoadOnCreate::No>;
    ZoomGraph();
    void Picture1_LostFocus();

    bool m_drawing = false;
};
