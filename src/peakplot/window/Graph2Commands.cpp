// How the window's commands are reached: menu items, buttons, toolbar and
// the picture's mouse and keys, each connected by the file of its concern.
#include <QAction>

#include "peakplot/engine/CurvePlot.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/window/Graph2.h"
#include "platform/PictureBox.h"

void Graph2::wireCommands() {
    wireDisplayCommands();
    wirePictureCommands();
    wireLabelCommands();
    wireFontCommands();
    wireAnnotationCommands();
    wirePrintCommands();
}

void Graph2::onCommand(const QString& name, std::function<void(int)> handler) {
    onMenu(name, [this, name, handler = std::move(handler)](int index) {
        // The click has toggled a checkable item; the command sets the mark.
        if (QAction* a = menuItem(name, index); a && a->isCheckable()) a->setChecked(!a->isChecked());
        handler(index);
    });
}

void Graph2::DrawPattern() {
    if (GraphCurvePlot)
        PlotCurvedTwoTheta(*this, *Picture1);
    else
        PlotSticks(*this, *Picture1);
}
