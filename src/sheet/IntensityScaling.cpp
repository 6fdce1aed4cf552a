/*
 * Scales values of the active sheet and writes them into a new sheet through two dialogs.
 * Normalize is a shared modeless dialog: its Calculate reads the grid, finds the largest value of
 * the chosen column, divides every row by largest over target and writes the texts back before
 * FileNew and WriteGrid. IntensityToPercentage reads the grid and proposes the largest intensity
 * in a modal Percent dialog, which hands the confirmed limit back through UpperLimit and
 * CancelFlag. Both paths keep AllowManyRows set while they read and write the grid, and both
 * format values with ScaledValueText.
 */
#include "sheet/IntensityScaling.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "files/FileCommands.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetValues.h"
#include "platform/CommandRegistry.h"

using namespace platform;

namespace {

const QString kBadData = QStringLiteral("Bad Data");
const QString kAmountText = QStringLiteral("The amount is incorrect.  Enter a value greater than zero");
const QString kColumnText =
    QStringLiteral("The amount is incorrect.  Enter a value greater than zero and less than 100");
const QString kNoValuesText = QStringLiteral("The column holds no values that can be normalized.");

// AllowManyRows and the pointer come back on every way out.
struct ManyRowsScope {
    // Made after the hourglass is set, so each return, including the early ones after a failed
    // read or a refused column, clears AllowManyRows and restores the default pointer.
    ManyRowsScope() { AllowManyRows = true; }
    ~ManyRowsScope() {
        AllowManyRows = false;
        SetMousePointer(vbDefault);
    }
};

// The stretch pushes both buttons to the right edge, and first becomes the left button.
QHBoxLayout* buttonRow(QPushButton* first, QPushButton* second) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

}  // namespace

QString ScaledValueText(float value) { return vb::FormatSingle(value, QStringLiteral("########0.0#")); }

// ---------------------------------------------------------------------------

Normalize::Normalize() : QDialog(frameWidget()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Normalize"));
    setWindowTitle(QStringLiteral("Normalize"));
    setModal(false);

    Label2 = new QLabel(QStringLiteral("Column to Normalize:"), this);
    Text2 = new QLineEdit(this);
    Label1 = new QLabel(QStringLiteral("Normalize to:"), this);
    Text1 = new QLineEdit(this);
    Command3D2 = new QPushButton(QStringLiteral("Calculate"), this);
    Command3D1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command3D2->setDefault(true);

    auto* boxes = new QGridLayout;
    // Each box is nine digits wide plus 16 pixels of margin.
    const int boxWidth = Text1->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16;
    QLabel* labels[] = {Label2, Label1};
    QLineEdit* edits[] = {Text2, Text1};
    for (int i = 0; i < 2; ++i) {
        labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels[i]->setBuddy(edits[i]);
        edits[i]->setMaximumWidth(boxWidth);
        boxes->addWidget(labels[i], i, 0);
        boxes->addWidget(edits[i], i, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttonRow(Command3D2, Command3D1));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command3D2, &QPushButton::clicked, this, platform::Guarded([this] { Command3D2_Click(); }));
    connect(Command3D1, &QPushButton::clicked, this, platform::Guarded([this] { Command3D1_Click(); }));
}

Normalize::~Normalize() = default;

void Normalize::Form_Load() {
    // The boxes show the last accepted NormValue and NormColumn, which change only after a
    // complete scaling.
    CancelFlag = false;
    Text1->setText(vb::CStr(NormValue));
    Text2->setText(vb::CStr(NormColumn));
    FitAndCentreOnScreen(this);
}

void Normalize::Command3D2_Click() {
    float value = 0.0f;
    // Written as !(value > 0) so that a NaN is refused too, because any comparison with NaN is
    // false.
    if (!vb::TryCSng(Text1->text(), value) || !(value > 0.0f)) {
        MsgBox(kAmountText, vbExclamation, kBadData);
        return;
    }
    float column = 0.0f;
    int16_t c = 0;
    // Cell texts hold columns 0 to 12; 0 is never a sheet column.
    if (!vb::TryCSng(Text2->text(), column) || !(column > 0.0f && column < 100.0f) || !vb::TryCInt(column, c) ||
        c < 1 || c >= SheetTextCols) {
        // The column must parse, lie strictly between 0 and 100, convert to an integer and be at
        // least 1 and below SheetTextCols.
        MsgBox(kColumnText, vbExclamation, kBadData);
        return;
    }
    if (!ActiveSheet()) return;

    SetMousePointer(vbHourglass);
    ManyRowsScope scope;
    // After a failed read, CancelFlag is cleared and the dialog stays open.
    if (!ReadGrid()) {
        CancelFlag = false;
        return;
    }

    const int n = PeakCount;
    // When PeakCount is 0 the loop does not run and nothing is scaled, but a new sheet is still
    // made.
    float largest = -9999.0f;
    for (int i = 1; i <= n; ++i) {
        const float v = vb::ValS(SheetText(c, i));
        if (v > largest) largest = v;
    }
    // For example, if the largest value is 250 and the target is 100, the factor is 2.5, so 50
    // becomes 20 and 250 becomes 100.
    const float factor = largest / value;
    // Every text is built before any cell changes, so a non-finite result partway through leaves
    // the column as it was. Index 0 is unused.
    std::vector<QString> texts(size_t(n) + 1);
    if (n > 0) {
        // A column that is empty or all 0 has nothing to scale by.
        if (factor == 0.0f || !std::isfinite(factor)) {
            SetMousePointer(vbDefault);
            MsgBox(kNoValuesText, vbExclamation, kBadData);
            return;
        }
        for (int i = 1; i <= n; ++i) {
            const float scaled = vb::ValS(SheetText(c, i)) / factor;
            if (!std::isfinite(scaled)) {
                SetMousePointer(vbDefault);
                MsgBox(kNoValuesText, vbExclamation, kBadData);
                return;
            }
            texts[size_t(i)] = ScaledValueText(scaled);
        }
    }
    // The values are stored only after every row scaled.
    NormValue = value;
    NormColumn = column;
    for (int i = 1; i <= n; ++i) SheetText(c, i) = texts[size_t(i)];

    Main1* sheet = FileNew();
    // The grid is written and marked changed only when FileNew returns a sheet.
    if (!sheet) return;  // reported by FileNew; nothing is written
    WriteGrid();
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
    // WA_DeleteOnClose makes this close delete the dialog.
    close();
}

void Normalize::Command3D1_Click() { close(); }

// Escape and the close box count as Cancel.
void Normalize::reject() { Command3D1_Click(); }

void Normalize::closeEvent(QCloseEvent* event) {
    // Every way of closing disables Undo.
    SetUndoEnabled(false);
    event->accept();
}

void ShowNormalize() {
    Normalize::Show();
}

// ---------------------------------------------------------------------------

Percent::Percent(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Percent"));
    setWindowTitle(QStringLiteral("Convert Intensity"));
    // Modal, and it exists only while IntensityToPercentage waits on it. The box shows the
    // MaxIntensity found before the dialog was created.
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Upper intensity limit:"), this);
    Text1 = new QLineEdit(this);
    Text1->setMaximumWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 16);
    Label1->setBuddy(Text1);
    Command3D2 = new QPushButton(QStringLiteral("Calculate"), this);
    Command3D1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command3D2->setDefault(true);

    auto* entry = new QHBoxLayout;
    entry->addWidget(Label1);
    entry->addWidget(Text1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(buttonRow(Command3D2, Command3D1));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command3D2, &QPushButton::clicked, this, platform::Guarded([this] { Command3D2_Click(); }));
    connect(Command3D1, &QPushButton::clicked, this, platform::Guarded([this] { Command3D1_Click(); }));

    // Load.
    CancelFlag = false;
    Text1->setText(vb::CStr(MaxIntensity));
    FitAndCentreOnScreen(this);
}

Percent::~Percent() = default;

void Percent::Command3D2_Click() {
    // After unload has called done, a further click does nothing.
    if (m_unloaded) return;
    float limit = 0.0f;
    // A limit of 0 is refused. Each peak's ratio times 100 must also be finite: a limit of 1e-38
    // with a peak of 1e5 overflows to infinity and is refused.
    bool usable = vb::TryCSng(Text1->text(), limit) && limit != 0.0f;
    for (int i = 1; usable && i <= PeakCount; ++i) {
        const float ratio = PeakIntensity.at(size_t(i)) / limit;
        usable = std::isfinite(ratio * 100.0f);
    }
    if (!usable) {
        MsgBox(kAmountText, vbExclamation, kBadData);
        return;
    }
    UpperLimit = limit;
    unload();
}

void Percent::Command3D1_Click() {
    if (m_unloaded) return;
    CancelFlag = true;
    unload();
}

void Percent::unload() {
    // The flag is set first so that the closeEvent started by done does not run Cancel again. The
    // result is always Accepted, and CancelFlag tells the caller which button was used.
    m_unloaded = true;
    SetUndoEnabled(false);
    done(QDialog::Accepted);
}

void Percent::reject() { Command3D1_Click(); }

void Percent::closeEvent(QCloseEvent* event) {
    // Closing with the close box before any button counts as Cancel.
    if (!m_unloaded) Command3D1_Click();
    event->accept();
}

// ---------------------------------------------------------------------------

bool IntensityToPercentage() {
    if (!ActiveSheet()) return false;
    SetMousePointer(vbHourglass);
    // MaxIntensity starts at -99999, so the first larger peak replaces it.
    MaxIntensity = -99999.0f;
    ManyRowsScope scope;
    if (!ReadGrid()) {
        CancelFlag = false;
        return false;
    }
    const int n = PeakCount;
    for (int i = 1; i <= n; ++i)
        if (PeakIntensity.at(size_t(i)) > MaxIntensity) MaxIntensity = PeakIntensity[size_t(i)];

    SetMousePointer(vbDefault);
    {
        // The QPointer is checked before use because the dialog may already be deleted when
        // ShowModal returns.
        QPointer<Percent> dialog = new Percent(frameWidget());
        ShowModal(dialog);
        // Closed without a button: Cancel.
        if (dialog && !dialog->unloaded()) dialog->Command3D1_Click();
        delete dialog.data();
    }
    if (CancelFlag) {
        // Cleared so that the next command starts with CancelFlag unset.
        CancelFlag = false;
        return false;
    }

    SetMousePointer(vbHourglass);
    // For example, with a limit of 500 an intensity of 125 gives a ratio of 0.25, which becomes
    // 25. Both PeakIntensity and the intensity column get the new value.
    MaxIntensity = UpperLimit;
    for (int i = 1; i <= n; ++i) {
        const float ratio = PeakIntensity[size_t(i)] / MaxIntensity;
        const float percent = ratio * 100.0f;
        PeakIntensity[size_t(i)] = percent;
        SheetText(IntensityCol, i) = ScaledValueText(percent);
    }
    Main1* sheet = FileNew();
    if (!sheet) return false;  // reported by FileNew; nothing is written
    WriteGrid();
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
    return true;
}
