#include "match/ExtractDialogs.h"

#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/DialogPlacement.h"
#include "sheet/SheetCalcValues.h"

using namespace platform;

namespace {

// A number the dialogs refuse: "Enter a valid number", information icon.
void refuseNumber() {
    MsgResult = MsgBox(QStringLiteral("Enter a valid number"), vbOKOnly | vbInformation,
                       QStringLiteral("Incorrect Format"));
}

QLabel* noteLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    return label;
}

template <typename Dialog>
void showFresh() {
    QPointer<Dialog> dialog = new Dialog(frame());
    ShowModal(dialog);
    // Closed without a button (or still open after a script): Cancel.
    if (dialog && !dialog->unloaded()) CancelFlag = true;
    delete dialog.data();
}

}  // namespace

// ---------------------------------------------------------------------------

PeakParameterDialog::PeakParameterDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    Frame1 = new QGroupBox(this);
}

void PeakParameterDialog::layOut(QLabel* heading, QLabel* note, QLabel* entryLabel, QLineEdit* entry,
                                 QLabel* unit, QLabel* secondNote) {
    entry->setFixedWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    entryLabel->setBuddy(entry);
    auto* line = new QHBoxLayout;
    line->addWidget(entryLabel);
    line->addWidget(entry);
    line->addWidget(unit);
    line->addStretch(1);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(note);
    frameLayout->addLayout(line);
    frameLayout->addWidget(secondNote);

    Command1[0] = new QPushButton(QStringLiteral("Continue"), this);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[0]->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    if (heading) layout->addWidget(heading);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    CentreOnScreen(this);
}

bool PeakParameterDialog::acceptValue(QLineEdit* entry, float& value) {
    value = vb::ValS(entry->text());
    if (value < 0.0f) {
        refuseNumber();
        return false;
    }
    CancelFlag = false;
    return true;
}

void PeakParameterDialog::cancel() {
    CancelFlag = true;
    unload();
}

void PeakParameterDialog::unload() {
    m_unloaded = true;
    done(QDialog::Accepted);
}

void PeakParameterDialog::reject() { Command1_Click(1); }

void PeakParameterDialog::closeEvent(QCloseEvent* event) {
    if (!m_unloaded) Command1_Click(1);
    event->accept();
}

// ---------------------------------------------------------------------------

Extract::Extract(QWidget* parent) : PeakParameterDialog(parent) {
    setObjectName(QStringLiteral("Extract"));
    setWindowTitle(QStringLiteral("Extract Peaks"));
    Label1 = noteLabel(QStringLiteral("This option will extract peaks from your scan data.  This may take a minute."),
                       Frame1);
    Label2[0] = new QLabel(QStringLiteral("Extract peaks with intensity >= than:"), Frame1);
    Text1 = new QLineEdit(QStringLiteral("10"), Frame1);
    Label3 = new QLabel(QStringLiteral("%"), Frame1);
    Label2[1] = noteLabel(QStringLiteral("Following this use Refine Peaks to filter out adjacent shoulder peaks and "
                                         "refine your data further."),
                          Frame1);
    layOut(nullptr, Label1, Label2[0], Text1, Label3, Label2[1]);
}

Extract::~Extract() = default;

void Extract::Command1_Click(int index) {
    if (unloaded()) return;
    float value = 0.0f;
    if (index == 0) {
        if (!acceptValue(Text1, value)) return;
        Threshold = value;
        unload();
    } else if (index == 1) {
        cancel();
    }
}

// ---------------------------------------------------------------------------

Refine::Refine(QWidget* parent) : PeakParameterDialog(parent) {
    setObjectName(QStringLiteral("Refine"));
    setWindowTitle(QStringLiteral("Refine Peaks"));

    Label6 = new QLabel(QStringLiteral("Refine and Filter Peaks"), this);
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    Label6->setAlignment(Qt::AlignHCenter);

    Label1 = noteLabel(
        QStringLiteral("This option will delete adjacent shoulder peaks from your data.  This may take a minute."),
        Frame1);
    Label4 = new QLabel(QStringLiteral("Delete adjacent shoulder peaks within +-:"), Frame1);
    Text2 = new QLineEdit(QStringLiteral("0.01"), Frame1);
    Label5 = new QLabel(QStringLiteral("Angstroms"), Frame1);
    Label2[1] = noteLabel(
        QStringLiteral("You should aim to reduce the number of primary peaks to <12 in order to do a search/match"),
        Frame1);
    layOut(Label6, Label1, Label4, Text2, Label5, Label2[1]);
}

Refine::~Refine() = default;

void Refine::Command1_Click(int index) {
    if (unloaded()) return;
    float value = 0.0f;
    if (index == 0) {
        if (!acceptValue(Text2, value)) return;
        RefineOn = true;
        RefineWindow = value;
        unload();
    } else if (index == 1) {
        cancel();
    }
}

// ---------------------------------------------------------------------------

void ShowExtract() { showFresh<Extract>(); }
void ShowRefine() { showFresh<Refine>(); }
