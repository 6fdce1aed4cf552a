#include "match/AnalysisDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>


AnalysisDialog::AnalysisDialog(QWidget* parent) : QDialog(parent) { setModal(true); }

QHBoxLayout* AnalysisDialog::makeButtons() {
    Command1[0] = new QPushButton(QStringLiteral("Continue"), this);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[0]->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    buttons->addStretch(1);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    return buttons;
}

void AnalysisDialog::cancel() {
    CancelFlag = true;
    unload();
}

void AnalysisDialog::unload() {
    m_unloaded = true;
    done(QDialog::Accepted);
}

void AnalysisDialog::reject() { Command1_Click(1); }

void AnalysisDialog::closeEvent(QCloseEvent* event) {
    if (!m_unloaded) Command1_Click(1);
    event->accept();
}

void AnalysisDialog::refuseNumber() {
    MsgResult = platform::MsgBox(QStringLiteral("Enter a valid number"), platform::vbOKOnly | platform::vbInformation,
                                 QStringLiteral("Incorrect Format"));
}

QLabel* AnalysisDialog::noteLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    return label;
}

