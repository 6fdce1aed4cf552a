// The font commands of the peak-pattern window: the fonts of the axis
// numbers and of the axis titles (Edit menu) and the font of new annotation
// texts (toolbar), each chosen through the shared Fonts dialog.
#include "app/AppState.h"
#include "peakplot/dialogs/Font1.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

using namespace platform;

namespace {

// The Fonts dialog's choice as a window font record, never underlined.
FontSpec chosenFont() {
    return FontSpec{ChosenFontName, ChosenFontItalic, false, float(ChosenFontSize), ChosenFontBold,
                    double(ChosenFontColor)};
}

}  // namespace

void Graph2::wireFontCommands() {
    onCommand(QStringLiteral("mnuAxesLabels"), [this](int) { mnuAxesLabels_Click(); });
    onCommand(QStringLiteral("mnuAxesTitles"), [this](int) { mnuAxesTitles_Click(); });
}

void Graph2::mnuAxesLabels_Click() {
    if (!ChooseFont()) return;
    GraphAxesLFont = chosenFont();
    AxesLFont = ChosenFontName;
    AxesLFontItalic = ChosenFontItalic;
    AxesLFontUnderline = false;
    AxesLFontSize = float(ChosenFontSize);
    AxesLFontBold = ChosenFontBold;
    AxesLFontColor = ChosenFontColor;
    Redraw();
    ReplayLabels();
}

void Graph2::mnuAxesTitles_Click() {
    if (!ChooseFont()) return;
    GraphAxesTFont = chosenFont();
    AxesTFont = ChosenFontName;
    AxesTFontItalic = ChosenFontItalic;
    AxesTFontUnderline = false;
    AxesTFontSize = float(ChosenFontSize);
    AxesTFontBold = ChosenFontBold;
    AxesTFontColor = ChosenFontColor;
    Redraw();
    ReplayLabels();
}

void Graph2::ChooseAnnotationFont() {
    if (!ChooseFont()) {
        SetMousePointer(vbDefault);
        return;
    }
    DrawFontName = ChosenFontName;
    DrawFontSize = float(ChosenFontSize);
    DrawFontBold = ChosenFontBold;
    DrawFontItalic = ChosenFontItalic;
    DrawFontColor = double(ChosenFontColor);
    FontColor = ChosenFontColor;
    try {
        Picture1->setFontSize(DrawFontSize);
        Picture1->setFontName(DrawFontName);
        Picture1->setFontSize(DrawFontSize);
        Picture1->setFontBold(DrawFontBold);
        Picture1->setFontItalic(DrawFontItalic);
        Picture1->setForeColor(uint32_t(ChosenFontColor));
    } catch (const RuntimeError& e) {
        if (e.number() == errInvalidPropertyValue)
            MsgBox(DrawFontName + QStringLiteral(" is not available for drawing.  Select a true type font"),
                   vbExclamation, QStringLiteral("Font Error"));
        else
            MsgBox(e.description(), vbExclamation, QStringLiteral("Font Error"));
        SetMousePointer(vbDefault);
    }
}
