/*
 * Runs a modal dialog that edits the two program-wide axis titles in AxesTitle. Form_Load copies
 * the titles into the two boxes. OK writes the boxes back. Cancel, Escape and the close box set
 * CancelFlag instead. ShowAxesT builds the dialog, loads it and shows it modally. It then treats
 * any ending other than an accepted result as a cancel, and deletes the dialog.
 */
#include "scan/AxesT.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/AppState.h"
#include "peakplot/PlotSettings.h"
#include "platform/Dialogs.h"
#include "platform/CommandRegistry.h"

AxesT::AxesT(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AxesT"));
    setWindowTitle(QStringLiteral("Axes Titles"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    const char* const captions[2] = {"X-axis Title:", "Y-axis Title:"};
    for (int i = 0; i < 2; ++i) {
        Label1[size_t(i)] = new QLabel(QString::fromLatin1(captions[i]), this);
        Text1[size_t(i)] = new QLineEdit(this);
        Text1[size_t(i)]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[size_t(i)]->setMinimumWidth(240);
        grid->addWidget(Label1[size_t(i)], i, 0);
        grid->addWidget(Text1[size_t(i)], i, 1);
    }
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(OKButton, &QPushButton::clicked, this, platform::Guarded([this] { OKButton_Click(); }));
    connect(CancelButton, &QPushButton::clicked, this, platform::Guarded([this] { CancelButton_Click(); }));
}

AxesT::~AxesT() = default;

void AxesT::Form_Load() {
    Text1[0]->setText(AxesTitle[0]);
    Text1[1]->setText(AxesTitle[1]);
}

void AxesT::OKButton_Click() {
    // Escape, the close box and both buttons all end up here or in OKButton_Click. The flag lets
    // only the first of them act, so a later reject or close cannot set CancelFlag after an
    // accepted OK.
    if (m_done) return;
    m_done = true;
    AxesTitle[0] = Text1[0]->text();
    AxesTitle[1] = Text1[1]->text();
    done(QDialog::Accepted);
}

void AxesT::CancelButton_Click() {
    if (m_done) return;
    m_done = true;
    CancelFlag = true;
    done(QDialog::Rejected);
}

void AxesT::reject() { CancelButton_Click(); }

void AxesT::closeEvent(QCloseEvent* event) {
    CancelButton_Click();
    event->accept();
}

void ShowAxesT() {
    // QPointer becomes null if the dialog is destroyed while it is shown. The result check and the
    // delete below then see null instead of a freed object, and deleting null does nothing.
    QPointer<AxesT> dialog = new AxesT;
    dialog->Form_Load();
    platform::ShowModal(dialog);
    // Closed other than by OK: Cancel.
    if (!dialog || dialog->result() != QDialog::Accepted) CancelFlag = true;
    delete dialog.data();
}
