// The font commands of the peak-pattern window: the fonts of the axis
// numbers and of the axis titles (Edit menu) and the font of new annotation
// texts (toolbar, AnnotationTools), each chosen through the shared Fonts
// dialog.
#include "app/AppState.h"
#include "peakplot/dialogs/Font1.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

using namespace platform;

void Graph2::wireFontCommands() {
    onCommand(QStringLiteral("mnuAxesLabels"), [this](int) { mnuAxesLabels_Click(); });
    onCommand(QStringLiteral("mnuAxesTitles"), [this](int) { mnuAxesTitles_Click(); });
}

void Graph2::mnuAxesLabels_Click() {
    if (!ChooseFont()) return;
    GraphAxesLFont = ChosenAxisFont();
    StoreAxesLFont(GraphAxesLFont);
    Redraw();
    ReplayLabels();
}

void Graph2::mnuAxesTitles_Click() {
    if (!ChooseFont()) return;
    GraphAxesTFont = ChosenAxisFont();
    StoreAxesTFont(GraphAxesTFont);
    Redraw();
    ReplayLabels();
}
