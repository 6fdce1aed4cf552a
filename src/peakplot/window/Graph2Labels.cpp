// The title, peak-width and label commands of the peak-pattern window: the
// Title, Set Peak Width and Peak Labels dialogs, and the six label buttons.
// A placed label marks the peak of the grid's current row and stays until
// the labels are cleared.
#include <QPushButton>

#include "app/AppState.h"
#include "peakplot/dialogs/Font1.h"
#include "peakplot/dialogs/PlotDialogs.h"
#include "peakplot/engine/CurvePlot.h"
#include "peakplot/engine/Labels.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/PlotSettings.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "platform/CommandRegistry.h"

void Graph2::wireLabelCommands() {
    onCommand(QStringLiteral("mnuTitle"), [this](int) { mnuTitle_Click(); });
    onCommand(QStringLiteral("mnuPeakWidth"), [this](int) { mnuPeakWidth_Click(); });
    onCommand(QStringLiteral("mnuLabels2"), [this](int i) { mnuLabels2_Click(i); });
    for (int i = 0; i < 6; ++i)
        connect(Command3D5[size_t(i)], &QPushButton::clicked, this, platform::Guarded([this, i] { Command3D5_Click(i); }));
}

void Graph2::mnuTitle_Click() {
    ShowTitleDialog();
    if (DialogCancel) {
        DialogCancel = false;
        return;
    }
    if (!OKFlag) return;  // Cancel changes nothing
    GraphTitle = PlotTitle;
    if (FontForTitle) {
        GraphTitleFont = FontSpec{TitleFont,     TitleFontItalic, TitleFontUnderline,
                                  TitleFontSize, TitleFontBold,   double(TitleFontColor)};
        FontForTitle = false;
    }
    Redraw();
    OKFlag = false;
}

void Graph2::mnuPeakWidth_Click() {
    ShowPeakWidthDialog();
    if (OKFlag) {
        GraphPeakWidth = Peakwidth;
        Picture1->Cls();
        PlotCurvedTwoTheta(*this, *Picture1);
    }
    OKFlag = false;
}

void Graph2::mnuLabels2_Click(int index) {
    if (index == 0) {
        if (!ShowLabelsDialog()) return;
        GraphLabelType = LabelType;
        if (LabelAllPeaks) {
            ClearPlacedLabels();
            Redraw();
        } else {
            DrawPeakLabels();
        }
    } else {
        // The labels of every peak go; the placed labels stay.
        GraphLabelType = LabelKind::None;
        Redraw();
    }
}

void Graph2::Command3D5_Click(int index) {
    static const QLatin1String types[6] = {LabelKind::None,      LabelKind::TwoTheta, LabelKind::dSpacing,
                                           LabelKind::Intensity, LabelKind::hkl,      LabelKind::Name};
    if (index < 0 || index > 5) return;
    if (index == 0) {
        ClearPlacedLabels();
        GraphLabelType = LabelKind::None;
        QuantPeakCount = 0;
        PickedCount = 0;
        Redraw();
        return;
    }
    GraphLabelType = types[index];
    DrawPeakLabels();
}

void Graph2::DrawPeakLabels() {
    const int before = LabelCount;
    ::DrawPeakLabels(*this, *Picture1, Grid1->ActiveRow());
    if (LabelCount > before) {
        LastWasLabel = true;
        LastWasBox = LastWasLine = LastWasText = false;
        setUndoEnabled(true);
    }
}
