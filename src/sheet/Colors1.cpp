/*
 * Shows the palette as a grid of clickable colour swatches, and lets the user write or edit the
 * selected colour number. Clicks on swatches reach Label1_Click through the dialog's event filter,
 * which moves the sunken look and sets SelectedColor and SelectedSwatch. The three buttons go
 * through Command3D1_Click to Insert, close or EditColor. Swatches have no colour until Form_Load
 * paints them from Colors, the same palette EditColor changes. The free functions serve the
 * Options menu: AssignCrystalColors writes PeakColor numbers into the sheet, and
 * mnuAutoColors_Click keeps AutoColors in step with its check mark.
 */
#include "sheet/Colors1.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "sheet/Colors.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "platform/CommandRegistry.h"

using namespace platform;

namespace {

constexpr int kSwatchRows = 7;

// The low byte is red, the next green and the next blue, and higher bits are dropped: 0x00FF8000
// gives red 0, green 128, blue 255.
QColor colorOf(long rgb) { return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)); }

// A failure of the window's load or buttons.
void reportColorError(const std::exception& e) {
    // The pointer is reset first so that an hourglass set before the failure does not stay up
    // behind the message.
    SetMousePointer(vbDefault);
    MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Color Error"));
}

}  // namespace

Colors1::Colors1() : QDialog(frameWidget()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Colors1"));
    setWindowTitle(QStringLiteral("Colors"));
    setModal(false);

    auto* swatches = new QGridLayout;
    swatches->setSpacing(6);
    const QSize swatchSize(fontMetrics().horizontalAdvance(QStringLiteral("00000")),
                           fontMetrics().height() + 6);
    for (int k = 0; k < SwatchCount; ++k) {
        QLabel* swatch = new QLabel(this);
        swatch->setObjectName(QStringLiteral("Label1_%1").arg(k));
        swatch->setFixedSize(swatchSize);
        swatch->setAutoFillBackground(true);
        // A QLabel has no clicked signal, so swatch clicks are caught by this dialog's
        // eventFilter.
        swatch->installEventFilter(this);
        // The swatch is stored before setSwatchBorder is called, because that method reads it back
        // through Label1.at.
        Label1[size_t(k)] = swatch;
        setSwatchBorder(k, true);
        // Swatch k goes to grid row k % 7 and column k / 7, so swatch 9 sits in row 2 of column 1.
        swatches->addWidget(swatch, k % kSwatchRows, k / kSwatchRows);
    }

    const char* captions[] = {"Insert", "OK", "Edit..."};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Command3D1[size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        buttons->addWidget(Command3D1[size_t(i)]);
        // Each lambda captures its button's index by value, so one Command3D1_Click serves all
        // three buttons.
        connect(Command3D1[size_t(i)], &QPushButton::clicked, this, platform::Guarded([this, i] { Command3D1_Click(i); }));
    }
    Command3D1[1]->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(swatches);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

Colors1::~Colors1() = default;

void Colors1::Form_Load() {
    try {
        // Each load starts with colour 1 on swatch 0 as the selection.
        SelectedColor = 1;
        SelectedSwatch = 0;
        FitAndCentreOnScreen(this);
        for (int k = 0; k < SwatchCount; ++k) paintSwatch(k);
    } catch (const std::exception& e) {
        reportColorError(e);
    }
}

void Colors1::paintSwatch(int index) {
    QLabel* swatch = Label1.at(size_t(index));
    QPalette palette = swatch->palette();
    // Setting the Window role is what autoFillBackground paints, so the whole label takes the
    // colour.
    palette.setColor(QPalette::Window, colorOf(Colors.at(size_t(index) + 1)));
    swatch->setPalette(palette);
}

// The normal look is a single-line border; the selected swatch loses it and
// shows a sunken edge instead.
void Colors1::setSwatchBorder(int index, bool border) {
    QLabel* swatch = Label1.at(size_t(index));
    if (border) {
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        swatch->setLineWidth(1);
    } else {
        swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        swatch->setLineWidth(3);
    }
}

bool Colors1::swatchSelected(int index) const {
    // Any frame shape other than the plain box counts as selected; setSwatchBorder gives the
    // selected swatch a sunken panel.
    return Label1.at(size_t(index))->frameShape() != QFrame::Box;
}

void Colors1::Label1_Click(int index) {
    // Indices outside the swatch range are ignored, so they never reach Label1.at.
    if (index < 0 || index >= SwatchCount) return;
    // The old swatch is restored before the new one is sunk, so clicking the selected swatch again
    // leaves it sunken.
    setSwatchBorder(SelectedSwatch, true);
    setSwatchBorder(index, false);
    // Colour numbers are one above swatch indices: swatch 9 selects colour 10.
    SelectedColor = index + 1;
    SelectedSwatch = index;
}

void Colors1::Command3D1_Click(int index) {
    try {
        switch (index) {
        case 0: Insert(); break;
        case 1: close(); break;
        case 2: EditColor(); break;
        default: break;
        }
    } catch (const std::exception& e) {
        reportColorError(e);
    }
}

void Colors1::Insert() {
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    platform::Grid* grid = sheet->Grid1;
    const int row = grid->ActiveRow();
    // A ColorCol of 0 or less means there is no colour column, and row 1 holds the headings, so in
    // both cases the sheet is left untouched.
    if (ColorCol <= 0 || row <= 1) return;
    grid->SetText(ColorCol, row, QString::number(SelectedColor));
    // On the last row the active cell stays where it is. Otherwise Row and Col point at the next
    // row's colour cell before Action(0), so that repeated Inserts fill the column downward.
    if (row != grid->MaxRows()) {
        grid->Row = row + 1;
        grid->Col = ColorCol;
        grid->Action(0);
    }
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
    // No undo record is made for this write, and undo is switched off.
    SetUndoEnabled(false);
}

void Colors1::EditColor() {
    // SelectedColor indexes the palette directly, and the dialog opens on the current entry.
    const ColorDialogResult chosen = ShowColorDialog(Colors.at(size_t(SelectedColor)));
    if (chosen.cancelled) return;
    Colors.at(size_t(SelectedColor)) = chosen.color;
    // The swatch index is one below the colour number: editing colour 10 repaints swatch 9.
    paintSwatch(SelectedColor - 1);
}

// Closing is never refused; because of WA_DeleteOnClose, the accepted close destroys the window.
void Colors1::closeEvent(QCloseEvent* event) { event->accept(); }

bool Colors1::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on a swatch selects it, and that event is consumed; every other
    // event goes to QDialog.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < SwatchCount; ++k) {
            if (watched == Label1[size_t(k)]) {
                Label1_Click(k);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowColors() {
    Colors1::Show();
}

// ---------------------------------------------------------------------------

void AssignCrystalColors() {
    // Undo is switched off first, even when there is no active sheet.
    SetUndoEnabled(false);
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    // When the read fails, CancelFlag is cleared, the pointer is reset and nothing is written.
    if (!ReadGrid()) {
        CancelFlag = false;
        SetMousePointer(vbDefault);
        return;
    }
    AssignColors();
    // Row i of the colour column gets PeakColor[i] as text, so colour 7 is written as " 7".
    for (int i = 1; i <= PeakCount; ++i)
        SheetText(ColorCol, i) = QStringLiteral(" ") + QString::number(int(PeakColor.at(size_t(i))));
    WriteGrid();
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
}

void mnuAutoColors_Click() {
    SetUndoEnabled(false);
    QAction* item = frameMenuItem("mnuAutoColors");
    if (!item) return;
    // The click has already moved the mark: it now shows the opposite of
    // what it showed before, which decides.
    const bool wasMarked = !item->isChecked();
    // The mark is set to what it already shows, so it stays where it is. AutoColors takes the same
    // value: a click that marks the item sets AutoColors to true.
    item->setChecked(!wasMarked);
    AutoColors = !wasMarked;
}
