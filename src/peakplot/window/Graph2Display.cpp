// The display commands of the peak-pattern window's Edit and Options menus:
// line width, axes and pattern colours, Clear XRD, the x quantity, the
// width, grid lines, the logarithmic intensity axis, the print size and the
// wavelength.  Each changes the window's own copy of a setting (some also the
// program-wide setting that later windows start from) and redraws.
#include <QAction>
#include <QLabel>
#include <cmath>
#include <optional>

#include "app/AppState.h"
#include "peakplot/engine/Scale.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"

using namespace platform;

namespace {

// Radians per degree as the x-type conversion has it (not the exact pi/180).
constexpr double kRadiansPerDegree = 0.017453;

// Two-theta (degrees) of a d-spacing; none where there is no angle (d of 0,
// or d at or below half the wavelength).
std::optional<float> twoThetaOf(double lambda, float d) {
    if (d == 0.0f) return std::nullopt;
    const float s = float(lambda / (2.0 * double(d)));
    const double c = 1.0 - double(s) * double(s);
    if (!(c > 0)) return std::nullopt;
    const double theta = std::atan(double(s) / std::sqrt(c));
    return float(2.0 * (theta / kRadiansPerDegree));
}

// d-spacing of a two-theta (degrees); none for an angle whose sine is 0.
std::optional<float> dSpacingOf(double lambda, float twoTheta) {
    const double sine = std::sin(double(twoTheta) / 2.0 * kRadiansPerDegree);
    if (sine == 0.0) return std::nullopt;
    return float(lambda / (2.0 * sine));
}

void missingData() {
    MsgBox(QStringLiteral("There is missing data.  Check your data before retrying this operation "), vbExclamation,
           QStringLiteral("Bad Data"));
}

}  // namespace

void Graph2::wireDisplayCommands() {
    onCommand(QStringLiteral("mnu1"), [this](int i) { mnu1_Click(i); });
    onCommand(QStringLiteral("mnuAxesColor"), [this](int) { mnuAxesColor_Click(); });
    onCommand(QStringLiteral("mnuColor"), [this](int) { mnuColor_Click(); });
    onCommand(QStringLiteral("mnuClear"), [this](int) { mnuClear_Click(); });
    onCommand(QStringLiteral("mnuLogScale"), [this](int) { mnuLogScale_Click(); });
    onCommand(QStringLiteral("mnuWave"), [this](int) { mnuWave_Click(); });
    onCommand(QStringLiteral("mnuGrid"), [this](int) { mnuGrid_Click(); });
    onCommand(QStringLiteral("mnuSize2"), [this](int i) { mnuSize2_Click(i); });
    onCommand(QStringLiteral("mnuGraphtype2"), [this](int i) { mnuGraphtype2_Click(i); });
    onCommand(QStringLiteral("mnuGraphWidth2"), [this](int i) { mnuGraphWidth2_Click(i); });
}

void Graph2::setChecked(const QString& name, int index, bool on) {
    if (QAction* a = menuItem(name, index)) a->setChecked(on);
}
bool Graph2::isChecked(const QString& name, int index) const {
    const QAction* a = menuItem(name, index);
    return a && a->isChecked();
}

void Graph2::ClearPlacedLabels() {
    LabelCount = 0;
    for (auto* list : {&LabelText, &LabelFontName}) list->resize(1);
    for (auto* list : {&LabelX, &LabelY}) list->resize(1);
    LabelSize.resize(1);
    LabelBold.resize(1);
    LabelItalic.resize(1);
    LabelUnderline.resize(1);
    LabelColor.resize(1);
}

void Graph2::mnu1_Click(int index) {
    GraphLineWidth = index;
    LineWidth = index;
    Redraw();
    ReplayLabels();
}

void Graph2::mnuAxesColor_Click() {
    const ColorDialogResult chosen = ShowColorDialog(0);
    if (chosen.cancelled) return;
    GraphAxesColor = double(chosen.color);
    AxesColor = chosen.color;
    Redraw();
    ReplayLabels();
}

void Graph2::mnuColor_Click() {
    const ColorDialogResult chosen = ShowColorDialog(0);
    if (chosen.cancelled) return;
    GraphXRDColor = double(chosen.color);
    XRDColor = chosen.color;
    // Every peak drawn takes the colour: the range peaks under a manual
    // scale, the window's peaks otherwise.
    if (GraphScaleType == PlotMode::Manual) {
        for (int i = 1; i <= RangeCount; ++i) RangeColor.at(size_t(i)) = float(chosen.color);
    } else {
        for (int i = 1; i <= GraphPeakCount; ++i) GraphColor.at(size_t(i)) = float(chosen.color);
    }
    Redraw();
    ReplayLabels();
}

void Graph2::mnuClear_Click() {
    SetMousePointer(vbHourglass);
    ExtractCount = 0;
    QuantPeakCount = 0;
    PickedCount = 0;
    PeaksExtracted = false;
    CancelFlag = false;
    ClearPlacedLabels();
    GraphLabelType = LabelKind::None;
    DeleteAll();
    Redraw();
    // The grid lists the peaks again in the order the plot maps its rows by.
    if (GraphXType == PlotMode::TwoTheta && !GraphXAscending)
        LoadPeakGrid();
    else
        FillPeakGrid();
    SetMousePointer(vbDefault);
}

void Graph2::mnuGraphtype2_Click(int index) {
    // Everything is checked before anything changes: the window's first peak,
    // and the new limits in the other x quantity.
    if (GraphPeakCount < 1 || GraphIntensity.at(1) == 0.0f) {
        missingData();
        return;
    }
    const bool convert = !isChecked(QStringLiteral("mnuGraphtype2"), index);
    const double lambda = WavelengthValue;
    std::optional<float> newMax, newMin;
    if (convert) {
        const bool toTwoTheta = index == 0;
        const float first = toTwoTheta ? GraphTwoTheta.at(1) : GraphD.at(1);
        if (first == 0.0f || !(lambda > 0)) {
            missingData();
            return;
        }
        // The smaller limit of one quantity gives the larger of the other.
        newMax = toTwoTheta ? twoThetaOf(lambda, GraphXMin) : dSpacingOf(lambda, GraphXMin);
        newMin = toTwoTheta ? twoThetaOf(lambda, GraphXMax) : dSpacingOf(lambda, GraphXMax);
        if (!newMax || !newMin) {
            missingData();
            return;
        }
    }

    MsgResult = MsgBox(QStringLiteral("All Drawing Objects and Labels will be deleted"), vbOKCancel + vbInformation,
                       QStringLiteral("Warning"));
    if (MsgResult == vbCancel) return;
    GraphLabelType = LabelKind::None;
    ClearPlacedLabels();
    DeleteAll();
    if (convert) {
        if (index == 0) {
            GraphXType = PlotMode::TwoTheta;
            GraphXAscending = TwoThetaAscending;
        } else {
            GraphXType = PlotMode::dSpacing;
            GraphXAscending = true;
        }
        setChecked(QStringLiteral("mnuGraphtype2"), 0, index == 0);
        setChecked(QStringLiteral("mnuGraphtype2"), 1, index == 1);
        GraphXMax = *newMax;
        GraphXMin = *newMin;
    }
    Picture1->Cls();
    SetupPeakScale(*this);
    Redraw();
}

void Graph2::mnuGraphWidth2_Click(int index) {
    setChecked(QStringLiteral("mnuGraphWidth2"), 0, index == 0);
    setChecked(QStringLiteral("mnuGraphWidth2"), 1, index == 1);
    GraphWidthMode = index == 0 ? PlotMode::Normal : PlotMode::ExtraWide;
    Redraw();
    ReplayLabels();
}

void Graph2::mnuGrid_Click() {
    ShowGrid = !ShowGrid;
    setChecked(QStringLiteral("mnuGrid"), -1, ShowGrid);
    Redraw();
    ReplayLabels();
}

void Graph2::mnuLogScale_Click() {
    MsgResult = MsgBox(QStringLiteral("Any Labels will be deleted"), vbOKCancel + vbInformation,
                       QStringLiteral("Warning"));
    if (MsgResult == vbCancel) return;
    GraphLabelType = LabelKind::None;
    ClearPlacedLabels();
    GraphLogScale = !GraphLogScale;
    setChecked(QStringLiteral("mnuLogScale"), -1, GraphLogScale);
    Redraw();
}

void Graph2::mnuSize2_Click(int index) {
    PrintSize = index == 0 ? QStringLiteral("Large") : QStringLiteral("Small");
    setChecked(QStringLiteral("mnuSize2"), 0, index == 0);
    setChecked(QStringLiteral("mnuSize2"), 1, index == 1);
}

void Graph2::mnuWave_Click() {
    ShowWave();
    ParseWavelength();
    Label4->setText(Wavelength);
    GraphWavelength = Wavelength;
    SetMousePointer(vbDefault);
}
