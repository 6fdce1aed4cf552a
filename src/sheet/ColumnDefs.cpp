/*
 * Edits the six column-number settings in a non-modal dialog of six boxes, each tied by kMap to
 * one global value. Form_Load fills the boxes from those values, and Default refills them after
 * SetDefaultColumnMap. OK and Cancel set CancelFlag and m_buttonClose before calling close().
 * Every close passes through closeEvent, including the close box and Escape (through reject).
 * closeEvent calls QueryUnload, which keeps the dialog open while any box is bad and otherwise
 * stores the boxes unless CancelFlag is set.
 */
#include "sheet/ColumnDefs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/SheetValues.h"
#include "platform/CommandRegistry.h"

using namespace platform;

namespace {

// The value each box edits, in box order.
int* const kMap[6] = {&TwoTCol, &IntensityCol, &DCol, &hklCol, &NameCol, &ColorCol};
// The label of each box row: Label1 index of rows 1..6.
const int kLabelOfRow[6] = {2, 1, 0, 3, 4, 5};
// These texts are indexed by Label1 index, not by box row; kLabelOfRow maps rows to them.
const char* const kLabelTexts[6] = {"D-Spacing in Col:", "Intensity in Col:", "Two-Theta in Col:",
                                    "hkl in Col:",       "Crystal Name in Col:", "Color in Col:"};

}  // namespace

DefCols::DefCols() : QDialog(frameWidget()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("DefCols"));
    setWindowTitle(QStringLiteral("Define Columns"));
    setModal(false);

    Frame1 = new QGroupBox(this);
    auto* grid = new QGridLayout(Frame1);
    // Labels are made in kLabelTexts order, so Label1[i] carries text i.
    for (int i = 0; i < 6; ++i) Label1[i] = new QLabel(QString::fromLatin1(kLabelTexts[i]), Frame1);
    for (int row = 0; row < 6; ++row) {
        Text1[row] = new QLineEdit(Frame1);
        // The box is wide enough for about four digits plus a margin.
        Text1[row]->setMaximumWidth(Text1[row]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        // Row 0 takes Label1[2], "Two-Theta in Col:", so each label sits beside the box of the
        // value it names.
        QLabel* label = Label1[kLabelOfRow[row]];
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(Text1[row]);
        grid->addWidget(label, row, 0);
        grid->addWidget(Text1[row], row, 1);
    }
    Command3D2 = new QPushButton(QStringLiteral("Default"), this);
    Command3D3 = new QPushButton(QStringLiteral("OK"), this);
    Command3D1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command3D3->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3D2);
    buttons->addWidget(Command3D3);
    buttons->addWidget(Command3D1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command3D2, &QPushButton::clicked, this, platform::Guarded([this] { Command3D2_Click(); }));
    connect(Command3D3, &QPushButton::clicked, this, platform::Guarded([this] { Command3D3_Click(); }));
    connect(Command3D1, &QPushButton::clicked, this, platform::Guarded([this] { Command3D1_Click(); }));
}

DefCols::~DefCols() = default;

void DefCols::showValues() {
    // Box i shows the value kMap[i] points at, so boxes and map stay in the same order.
    for (int i = 0; i < 6; ++i) Text1[i]->setText(QString::number(*kMap[i]));
}

void DefCols::Form_Load() {
    showValues();
    FitAndCentreOnScreen(this);
}

void DefCols::Command3D2_Click() {
    // showValues then reads the new values back into the boxes through kMap.
    SetDefaultColumnMap();
    showValues();
}

void DefCols::Command3D3_Click() {
    CancelFlag = false;
    // m_buttonClose stops closeEvent from turning this close into a Cancel. It is cleared
    // afterwards so that a later close-box close counts as Cancel again. If QueryUnload refuses,
    // the dialog stays open with CancelFlag false.
    m_buttonClose = true;
    close();
    m_buttonClose = false;
}

void DefCols::Command3D1_Click() {
    // Cancel still goes through QueryUnload's check, so a box holding 9 keeps the dialog open even
    // here.
    CancelFlag = true;
    m_buttonClose = true;
    close();
    m_buttonClose = false;
}

bool DefCols::QueryUnload() {
    // Every box must hold a number from 0 to 8 (fractions allowed) before
    // anything is stored.
    double values[6] = {};
    for (int i = 0; i < 6; ++i) {
        // The bounds are inclusive: "8" and "2.5" pass, while "8.1", "-1" and non-numbers fail.
        if (!vb::TryCDbl(Text1[i]->text(), values[i]) || values[i] < 0 || values[i] > 8) {
            MsgBox(QStringLiteral("Enter a number between 0 and 8"), vbExclamation, QStringLiteral("Error"));
            return false;
        }
    }
    // All six boxes are checked before this point, so a store never happens with only some boxes
    // valid.
    if (CancelFlag) return true;
    // Each value passes through vb::CIntUnchecked before it replaces its setting.
    for (int i = 0; i < 6; ++i) *kMap[i] = vb::CIntUnchecked(values[i]);
    return true;
}

// Escape counts as Cancel.
void DefCols::reject() { Command3D1_Click(); }

void DefCols::closeEvent(QCloseEvent* event) {
    // The close box counts as Cancel.
    if (!m_buttonClose) CancelFlag = true;
    // Ignoring the event keeps the dialog shown. An accepted close deletes it because of
    // WA_DeleteOnClose.
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
}

void ShowDefCols() {
    DefCols::Show();
}
