/*
 * Holds the shared base of the analysis dialogs and the layout helpers they use. makeButtons sends
 * both button clicks to the subclass's Command1_Click. cancel and unload both close by accepting
 * the dialog and set m_unloaded, so Escape (reject) and the close box reach Command1_Click(1) only
 * while no button has closed it.
 */
#include "match/AnalysisDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Vb.h"
#include "platform/CommandRegistry.h"

AnalysisDialog::AnalysisDialog(QWidget* parent) : QDialog(parent) { setModal(true); }

QHBoxLayout* AnalysisDialog::makeButtons() {
    Command1[0] = new QPushButton(QStringLiteral("Continue"), this);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, platform::Guarded([this] { Command1_Click(0); }));
    connect(Command1[1], &QPushButton::clicked, this, platform::Guarded([this] { Command1_Click(1); }));
    return centredRow({Command1[0], Command1[1]});
}

void AnalysisDialog::cancel() {
    CancelFlag = true;
    unload();
}

void AnalysisDialog::unload() {
    m_unloaded = true;
    // Accepted is used for Continue and Cancel alike: the outcome travels through CancelFlag, and
    // ShowAnalysisDialog tells a button close from any other close by unloaded().
    done(QDialog::Accepted);
}

void AnalysisDialog::reject() { Command1_Click(1); }

void AnalysisDialog::closeEvent(QCloseEvent* event) {
    // Skipped once a button has closed the dialog, so Cancel does not run a second time.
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
    // At least 48 widths of 'x' in the label's own font, so the wrapped note is not squeezed into
    // a narrow column.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    return label;
}

QHBoxLayout* centredRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch(1);
    return row;
}

QLabel* headingLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QHBoxLayout* valueRow(QLabel* label, QLineEdit* entry, QLabel* unit) {
    // Seven zeros' advance plus 16 pixels of room for the entry's frame and margins.
    entry->setFixedWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    label->setBuddy(entry);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(entry);
    row->addWidget(unit);
    row->addStretch(1);
    return row;
}

bool readNonNegative(const QLineEdit* entry, float& value) {
    value = vb::ValS(entry->text());
    // Zero passes; only a value below zero is refused, and then the caller keeps the dialog open.
    if (!(value < 0.0f)) return true;
    AnalysisDialog::refuseNumber();
    return false;
}
