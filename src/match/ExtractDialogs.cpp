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

// The two buttons under the frame.
QHBoxLayout* buttonRow(QPushButton* (&buttons)[2], QDialog* dialog) {
    buttons[0] = new QPushButton(QStringLiteral("Continue"), dialog);
    buttons[1] = new QPushButton(QStringLiteral("Cancel"), dialog);
    buttons[0]->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buttons[0]);
    row->addWidget(buttons[1]);
    row->addStretch(1);
    return row;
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

Extract::Extract(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Extract"));
    setWindowTitle(QStringLiteral("Extract Peaks"));
    setModal(true);

    Frame1 = new QGroupBox(this);
    Label1 = noteLabel(QStringLiteral("This option will extract peaks from your scan data.  This may take a minute."),
                       Frame1);
    Label2[0] = new QLabel(QStringLiteral("Extract peaks with intensity >= than:"), Frame1);
    Text1 = new QLineEdit(QStringLiteral("10"), Frame1);
    Text1->setFixedWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    Label2[0]->setBuddy(Text1);
    Label3 = new QLabel(QStringLiteral("%"), Frame1);
    Label2[1] = noteLabel(QStringLiteral("Following this use Refine Peaks to filter out adjacent shoulder peaks and "
                                         "refine your data further."),
                          Frame1);

    auto* entry = new QHBoxLayout;
    entry->addWidget(Label2[0]);
    entry->addWidget(Text1);
    entry->addWidget(Label3);
    entry->addStretch(1);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Label1);
    frame->addLayout(entry);
    frame->addWidget(Label2[1]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow(Command1, this));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    CentreOnScreen(this);
}

Extract::~Extract() = default;

void Extract::Command1_Click(int index) {
    if (m_unloaded) return;
    if (index == 0) {
        const float value = vb::ValS(Text1->text());
        if (value < 0.0f) {
            refuseNumber();
            return;
        }
        CancelFlag = false;
        Threshold = value;
        unload();
    } else if (index == 1) {
        CancelFlag = true;
        unload();
    }
}

void Extract::unload() {
    m_unloaded = true;
    done(QDialog::Accepted);
}

void Extract::reject() { Command1_Click(1); }

void Extract::closeEvent(QCloseEvent* event) {
    if (!m_unloaded) Command1_Click(1);
    event->accept();
}

// ---------------------------------------------------------------------------

Refine::Refine(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Refine"));
    setWindowTitle(QStringLiteral("Refine Peaks"));
    setModal(true);

    Label6 = new QLabel(QStringLiteral("Refine and Filter Peaks"), this);
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    Label6->setAlignment(Qt::AlignHCenter);

    Frame1 = new QGroupBox(this);
    Label1 = noteLabel(
        QStringLiteral("This option will delete adjacent shoulder peaks from your data.  This may take a minute."),
        Frame1);
    Label4 = new QLabel(QStringLiteral("Delete adjacent shoulder peaks within +-:"), Frame1);
    Text2 = new QLineEdit(QStringLiteral("0.01"), Frame1);
    Text2->setFixedWidth(Text2->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    Label4->setBuddy(Text2);
    Label5 = new QLabel(QStringLiteral("Angstroms"), Frame1);
    Label2[1] = noteLabel(
        QStringLiteral("You should aim to reduce the number of primary peaks to <12 in order to do a search/match"),
        Frame1);

    auto* entry = new QHBoxLayout;
    entry->addWidget(Label4);
    entry->addWidget(Text2);
    entry->addWidget(Label5);
    entry->addStretch(1);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Label1);
    frame->addLayout(entry);
    frame->addWidget(Label2[1]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label6);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow(Command1, this));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    CentreOnScreen(this);
}

Refine::~Refine() = default;

void Refine::Command1_Click(int index) {
    if (m_unloaded) return;
    if (index == 0) {
        const float value = vb::ValS(Text2->text());
        if (value < 0.0f) {
            refuseNumber();
            return;
        }
        CancelFlag = false;
        RefineOn = true;
        RefineWindow = value;
        unload();
    } else if (index == 1) {
        CancelFlag = true;
        unload();
    }
}

void Refine::unload() {
    m_unloaded = true;
    done(QDialog::Accepted);
}

void Refine::reject() { Command1_Click(1); }

void Refine::closeEvent(QCloseEvent* event) {
    if (!m_unloaded) Command1_Click(1);
    event->accept();
}

// ---------------------------------------------------------------------------

void ShowExtract() { showFresh<Extract>(); }
void ShowRefine() { showFresh<Refine>(); }
