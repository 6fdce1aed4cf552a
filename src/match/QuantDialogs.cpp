/*
 * Builds the two modal quantification dialogs and the functions that show them. Quant asks for the
 * background, writes Background and sets OKFlag and CancelFlag on Calculate or Cancel, then marks
 * itself unloaded so that later clicks, Escape or the close box change nothing. ShowQuant treats
 * any other way out as Cancel. QuantResults reads TotalArea, PeakArea and QuantPercent only while
 * it is being built, so the calculation must store them before ShowQuantResults is called.
 * ClearQuantResults and resetQuantValues set those program-wide values.
 */
#include "match/QuantDialogs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "app/AppState.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

using namespace platform;

namespace {
// A NaN left by ClearQuantResults, or an infinite value, becomes empty text, so a value that was
// not computed never shows as a number.
QString resultText(float v) { return std::isfinite(v) ? vb::CStr(v) : QString(); }
}  // namespace

Quant::Quant(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Quant"));
    setWindowTitle(QStringLiteral("Quantitative Analysis"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Set BackGround"), this);
    Auto1[0] = new QRadioButton(QStringLiteral("Automatic"), Frame1);
    Auto1[1] = new QRadioButton(QStringLiteral("Enter background intensity:"), Frame1);
    // With auto-exclusivity off, both buttons can start unchecked; the toggled handlers below keep
    // at most one of them checked.
    for (QRadioButton* b : Auto1) b->setAutoExclusive(false);  // neither is chosen at first
    Text1 = new QLineEdit(QStringLiteral("0"), Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto* frameLayout = new QGridLayout(Frame1);
    frameLayout->addWidget(Auto1[0], 0, 0);
    frameLayout->addWidget(Auto1[1], 1, 0);
    frameLayout->addWidget(Text1, 1, 1);
    // Choosing one option takes the other off.
    for (int i = 0; i < 2; ++i)
        connect(Auto1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // Unchecking the other button emits its toggled(false), which this handler ignores, so
            // the two handlers do not set each other off in a loop.
            if (on) Auto1[size_t(1 - i)]->setChecked(false);
        });
    Command3D1 = new QPushButton(QStringLiteral("Calculate"), this);
    Command3D2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command3D1->setAutoDefault(false);
    Command3D2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command3D1);
    buttons->addWidget(Command3D2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    connect(Command3D1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    connect(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
}

Quant::~Quant() = default;

void Quant::Command3D1_Click() {
    // Set once Calculate or Cancel has finished, so a second click has no effect.
    if (m_unloaded) return;
    int32_t value = 0;
    // The entered text is used unless "Automatic" is checked, so with neither option chosen the
    // initial "0" gives Background 0.
    if (!Auto1[0]->isChecked()) {
        double entered = 0;
        int32_t rounded = 0;
        // Text that TryCDbl cannot read, a negative number, or one that TryCLng will not convert
        // is refused; a refused value leaves Background unchanged and keeps the dialog open.
        if (!vb::TryCDbl(Text1->text(), entered) || entered < 0 || !vb::TryCLng(entered, rounded)) {
            OKFlag = false;
            MsgBox(QStringLiteral("The background is incorrect.  You must use a value > 0 "), vbExclamation,
                   QStringLiteral("Bad Data"));
            return;
        }
        value = rounded;
    }
    Background = value;
    CancelFlag = false;
    OKFlag = true;
    // Set before done(), so a later Escape or close box finds it set and does not overwrite the
    // flags with Cancel.
    m_unloaded = true;
    done(QDialog::Accepted);
}

void Quant::Command3D2_Click() {
    if (m_unloaded) return;
    OKFlag = false;
    CancelFlag = true;
    m_unloaded = true;
    done(QDialog::Rejected);
}

// Escape goes through reject(); routing it here makes it set the Cancel flags.
void Quant::reject() { Command3D2_Click(); }

void Quant::closeEvent(QCloseEvent* event) {
    Command3D2_Click();
    // Accepting the event lets the window close once the Cancel flags are set.
    event->accept();
}

QuantResults::QuantResults(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QuantResults"));
    setWindowTitle(QStringLiteral("Quantitative Analysis"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Results"), this);
    Label1 = new QLabel(QStringLiteral("Using Selected Peaks"), Frame1);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Label1);
    // The values are read once, here; a calculation made while the window is open does not update
    // its labels.
    const float values[3] = {TotalArea, PeakArea, QuantPercent};
    const char* const captions[3] = {"Total Area: ", "Peak Area: ", "Percentage: "};
    for (int i = 0; i < 3; ++i) {
        Label2[size_t(i)] = new QLabel(QString::fromLatin1(captions[i]) + resultText(values[i]), Frame1);
        Label2[size_t(i)]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        frameLayout->addWidget(Label2[size_t(i)]);
    }
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

QuantResults::~QuantResults() = default;

void ShowQuant() {
    // The QPointer becomes null if the dialog is deleted while it is shown, so the check and the
    // delete below then do nothing.
    QPointer<Quant> dialog = new Quant;
    ShowModal(dialog);
    // Closed other than by its buttons: Cancel.
    if (dialog && !dialog->unloaded()) {
        OKFlag = false;
        CancelFlag = true;
    }
    delete dialog.data();
}

void ShowQuantResults() {
    QPointer<QuantResults> dialog = new QuantResults;
    ShowModal(dialog);
    delete dialog.data();
}

void ClearQuantResults() {
    // NaN marks a result as not computed; resultText turns it into an empty label.
    TotalArea = PeakArea = QuantPercent = std::numeric_limits<float>::quiet_NaN();
}

// Unlike ClearQuantResults, this sets 0 rather than NaN, so a results window built after a reset
// shows numbers, not empty text.
void resetQuantValues() {
    Background = 0;
    TotalArea = PeakArea = QuantPercent = 0.0f;
}
