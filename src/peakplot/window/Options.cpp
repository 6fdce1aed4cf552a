/*
 * Builds the Peak Options dialog, fills it from the program-wide plot settings and writes the
 * choices back to them. The constructor creates every control with a default choice, then calls
 * Form_Load, which overrides those defaults from GraphType, XAscending, CurvePlot, LabelType,
 * ScaleType, LogScale, GraphWidth, XMin, XMax, PlotTitle and LineWidth. Plot and OK both run Apply
 * first and close only when it accepts the values; Plot also calls PlotPeaks, which then reads the
 * settings just stored. Escape and the close box go through reject and write nothing.
 */
#include "peakplot/window/Options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "peakplot/window/PlotPeaks.h"
#include "peakplot/PlotSettings.h"
#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

using namespace platform;

namespace {
// Index i of the Label buttons maps to entry i here, both when loading and when applying, so this
// order must follow the Labels captions, where crystal name comes before hkl.
const QLatin1String kLabelTypes[6] = {LabelKind::None,      LabelKind::TwoTheta, LabelKind::dSpacing,
                                      LabelKind::Intensity, LabelKind::Name,     LabelKind::hkl};
}  // namespace

Options::Options(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Peak Options"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The vertical layout made here is the one option adds its buttons to, and the one the XRD
    // Width group later casts back to QVBoxLayout.
    auto group = [this](const QString& caption) {
        auto* g = new QGroupBox(caption, this);
        new QVBoxLayout(g);
        return g;
    };
    // Radio buttons that share a group box as parent are auto-exclusive, so each group holds
    // exactly one choice.
    auto option = [](QGroupBox* g, const QString& caption) {
        auto* b = new QRadioButton(caption, g);
        g->layout()->addWidget(b);
        return b;
    };

    QGroupBox* type = group(QStringLiteral("XRD Type"));
    Graphtype[0] = option(type, QStringLiteral("two-theta vs intensity (2....90)*"));
    Graphtype[1] = option(type, QStringLiteral("two-theta vs intensity (90....2)"));
    Graphtype[2] = option(type, QStringLiteral("d-spacing vs intensity"));
    // The captions marked with an asterisk are the constructor's defaults; Form_Load replaces them
    // from the settings.
    Graphtype[0]->setChecked(true);

    QGroupBox* appear = group(QStringLiteral("Appear"));
    Appear[0] = option(appear, QStringLiteral("Stick Plot"));
    Appear[1] = option(appear, QStringLiteral("Curve Plot*"));
    Appear[1]->setChecked(true);

    QGroupBox* labels = group(QStringLiteral("Labels"));
    const char* const labelCaptions[6] = {"none*", "two-theta", "d-spacing", "intensity", "crystal name", "hkl"};
    for (int i = 0; i < 6; ++i) Label[size_t(i)] = option(labels, QString::fromLatin1(labelCaptions[i]));
    Label[0]->setChecked(true);

    QGroupBox* scale = group(QStringLiteral("Scale Type"));
    Scaletype[0] = option(scale, QStringLiteral("automatic*"));
    Scaletype[1] = option(scale, QStringLiteral("manual"));
    Scaletype[0]->setChecked(true);
    Check3D1 = new QCheckBox(QStringLiteral("log-linear"), scale);
    scale->layout()->addWidget(Check3D1);
    // Only the manual choice enables the two X limit fields.
    for (int i = 0; i < 2; ++i)
        connect(Scaletype[size_t(i)], &QRadioButton::clicked, this, platform::Guarded([this, i] { Scaletype_Click(i); }));

    auto* setScale = new QGroupBox(QStringLiteral("Set Scale"), this);
    auto* scaleGrid = new QGridLayout(setScale);
    Text1 = new QLineEdit(setScale);
    Text2 = new QLineEdit(setScale);
    scaleGrid->addWidget(new QLabel(QStringLiteral("X Minimum:"), setScale), 0, 0);
    scaleGrid->addWidget(Text1, 0, 1);
    scaleGrid->addWidget(new QLabel(QStringLiteral("X Maximum:"), setScale), 1, 0);
    scaleGrid->addWidget(Text2, 1, 1);

    QGroupBox* width = group(QStringLiteral("XRD Width"));
    Graphwidth[0] = option(width, QStringLiteral("extra-wide width"));
    Graphwidth[1] = option(width, QStringLiteral("normal width*"));
    Graphwidth[1]->setChecked(true);
    auto* lineRow = new QHBoxLayout;
    Text4 = new QLineEdit(width);
    lineRow->addWidget(new QLabel(QStringLiteral("Line Width (1-4):"), width));
    lineRow->addWidget(Text4);
    static_cast<QVBoxLayout*>(width->layout())->addLayout(lineRow);

    auto* title = new QGroupBox(QStringLiteral("XRD Title"), this);
    auto* titleRow = new QHBoxLayout(title);
    Text3 = new QLineEdit(title);
    titleRow->addWidget(Text3);

    Command3D1 = new QPushButton(QStringLiteral("Plot"), this);
    Command3D2 = new QPushButton(QStringLiteral("OK"), this);
    // With auto-default off, Enter in a line edit does not press Plot or OK.
    Command3D1->setAutoDefault(false);
    Command3D2->setAutoDefault(false);
    connect(Command3D1, &QPushButton::clicked, this, platform::Guarded([this] { Command3D1_Click(); }));
    connect(Command3D2, &QPushButton::clicked, this, platform::Guarded([this] { Command3D2_Click(); }));

    auto* grid = new QGridLayout(this);
    grid->addWidget(type, 0, 0);
    grid->addWidget(appear, 0, 1);
    grid->addWidget(labels, 1, 0, 2, 1);
    grid->addWidget(scale, 1, 1);
    grid->addWidget(setScale, 2, 1);
    grid->addWidget(width, 3, 0);
    grid->addWidget(title, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3D1);
    buttons->addWidget(Command3D2);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // Form_Load must come last because it reads and sets every control built above.
    Form_Load();
}

Options::~Options() = default;

void Options::Form_Load() {
    FitAndCentreOnScreen(this);

    Text4->setText(QString::number(LineWidth));
    // A two-theta type maps to button 0 when ascending and button 1 otherwise; every other type
    // shows as d-spacing.
    if (GraphType == PlotMode::TwoTheta && XAscending)
        Graphtype[0]->setChecked(true);
    else if (GraphType == PlotMode::TwoTheta)
        Graphtype[1]->setChecked(true);
    else
        Graphtype[2]->setChecked(true);
    Appear[CurvePlot ? 1 : 0]->setChecked(true);
    // A LabelType matching none of the six entries re-checks no button, so the constructor's
    // "none*" stays checked.
    for (int i = 0; i < 6; ++i)
        if (LabelType == kLabelTypes[i]) Label[size_t(i)]->setChecked(true);
    const bool manual = ScaleType == PlotMode::Manual;
    Scaletype[manual ? 1 : 0]->setChecked(true);
    Check3D1->setChecked(LogScale);
    // Any width other than Normal shows as extra-wide.
    Graphwidth[GraphWidth == PlotMode::Normal ? 1 : 0]->setChecked(true);
    Text1->setText(vb::CStr(XMin));
    Text2->setText(vb::CStr(XMax));
    Text1->setEnabled(manual);
    Text2->setEnabled(manual);
    Text3->setText(PlotTitle);
}

void Options::Scaletype_Click(int index) {
    Text1->setEnabled(index == 1);
    Text2->setEnabled(index == 1);
}

// Apply checks that the texts parse as numbers before storing anything, but the 1 to 105 range
// check comes after the other settings, including XMin and XMax, are already stored.
bool Options::Apply() {
    const bool manual = Scaletype[1]->isChecked();
    // Numbers are checked before anything changes.  Under "Auto" the X
    // limits are not used and not read.
    float xMin = XMin, xMax = XMax;
    // Under automatic the || short-circuits and neither limit text is parsed; xMin and xMax keep
    // the current limits.
    if (manual && (!vb::TryCSng(Text1->text(), xMin) || !vb::TryCSng(Text2->text(), xMax))) {
        MsgBox(QStringLiteral("Your scale is incorrect.  You must use values between 1 and 105"), vbExclamation,
               QStringLiteral("Bad Data"));
        return false;
    }
    double lineWidth = 0;
    // The line width is parsed here only so that text which is not a number is refused; its range
    // is settled at the end.
    if (!vb::TryCDbl(Text4->text(), lineWidth)) {
        MsgBox(QStringLiteral("Enter a number between 1 and 4"), vbExclamation, QStringLiteral("Incorrect Format"));
        return false;
    }

    LogScale = Check3D1->isChecked();
    for (int i = 0; i < 6; ++i)
        if (Label[size_t(i)]->isChecked()) LabelType = kLabelTypes[i];
    if (Graphtype[0]->isChecked()) {
        GraphType = PlotMode::TwoTheta;
        XAscending = true;
    } else if (Graphtype[1]->isChecked()) {
        GraphType = PlotMode::TwoTheta;
        XAscending = false;
    } else {
        GraphType = PlotMode::dSpacing;
        XAscending = true;
    }
    ScaleType = manual ? PlotMode::Manual : PlotMode::Auto;
    GraphWidth = Graphwidth[0]->isChecked() ? PlotMode::ExtraWide : PlotMode::Normal;
    CurvePlot = Appear[1]->isChecked();
    // A curve plot always turns the log scale off, whatever the check box says.
    if (CurvePlot) LogScale = false;
    if (manual) {
        XMin = xMin;
        XMax = xMax;
        // Only the lower bound of XMin and the upper bound of XMax are tested, not their order: 20
        // and 10 pass.
        if (!(XMin >= 1 && XMax <= 105)) {
            MsgBox(QStringLiteral("Your scale is incorrect.  You must use values between 1 and 105"), vbExclamation,
                   QStringLiteral("Bad Data"));
            return false;
        }
    }
    PlotTitle = Text3->text();
    int16_t width = 0;
    // A width that TryCInt refuses, or that falls outside 1 to 4, becomes 1: "7" stores 1, "3"
    // stores 3.
    LineWidth = vb::TryCInt(lineWidth, width) && width >= 1 && width <= 4 ? width : 1;
    return true;
}

// The dialog is hidden at once and freed later by the event loop.
void Options::reject() {
    hide();
    deleteLater();
}

// With WA_DeleteOnClose set, close() also deletes the dialog.
void Options::Unload() {
    hide();
    close();
}

void Options::Command3D1_Click() {
    SetMousePointer(vbHourglass);
    if (!Apply()) {
        SetMousePointer(vbDefault);
        return;
    }
    // The hourglass goes back before PlotPeaks, so plotting runs with the default pointer.
    SetMousePointer(vbDefault);
    PlotPeaks();
    Unload();
}

void Options::Command3D2_Click() {
    if (!Apply()) return;
    Unload();
}

Options* OptionsForm() {
    return Options::instance();
}

void ShowOptions() { Options::Show(); }
