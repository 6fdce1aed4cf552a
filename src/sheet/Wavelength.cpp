/*
 * Parses wavelength entries and runs the Set Wavelength dialog, which edits the program-wide list
 * and the current entry. WavelengthOf turns an entry into a number, and ParseWavelength and
 * UsableWavelength apply it to Wavelength. The dialog works on a copy of the list held in its
 * combo box: Add and Delete change only that copy. OK copies the combo's items back to Wavelengths
 * and WaveCount and sets the current entry; Cancel, Escape and the close box leave the stored
 * values unchanged.
 */
#include "sheet/Wavelength.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "platform/CommandRegistry.h"

using namespace platform;

float WavelengthOf(const QString& entry) {
    const float leading = vb::ValS(entry);
    // Example: "1.54" returns 1.54 here. "CuKa=1.541838" has a leading number of 0, so the text
    // after the first '=' is read instead, giving 1.541838.
    if (leading != 0.0f) return leading;
    const int eq = vb::InStr(entry, QStringLiteral("="));
    // A result of 0 means the entry holds no '=', so the whole entry counts as 0.
    if (eq == 0) return 0.0f;
    return vb::ValS(vb::Mid(entry, eq + 1));
}

void ParseWavelength() {
    SetMousePointer(vbHourglass);
    WavelengthValue = WavelengthOf(Wavelength);
    SetMousePointer(vbDefault);
}

bool UsableWavelength(const QString& title) {
    ParseWavelength();
    // Zero and negative values are refused with a message that shows the entry.
    if (WavelengthValue > 0.0f) return true;
    MsgBox(QStringLiteral("The wavelength (") + Wavelength +
               QStringLiteral(") is not a positive number.  Choose a wavelength with Set Wavelength first."),
           vbExclamation, title);
    return false;
}

const QStringList& FactoryWavelengths() {
    // The list is built once, on the first call; each entry is a name, an '=' and the number that
    // WavelengthOf reads.
    static const QStringList list{
        "CuKa=1.541838", "CuKa1=1.540562", "CuKa2=1.544390", "CoKa=1.790260", "CoKa1=1.788965",
        "CoKa2=1.792850", "FeKa=1.937355", "FeKa1=1.936042", "FeKa2=1.939980", "CrKa=2.291002",
        "CrKa1=2.28970",  "CrKa2=2.293606", "MoKa=0.710730",  "MoKa1=0.709300", "MoKa2=0.713590"};
    return list;
}

// ---------------------------------------------------------------------------

namespace {
// Points at the open dialog while ShowWave runs, and becomes null when the dialog is destroyed.
QPointer<SetWave> g_setWave;
}

SetWave* SetWave::current() { return g_setWave; }

SetWave::SetWave(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SetWave"));
    setWindowTitle(QStringLiteral("Set Wavelength"));
    setModal(true);

    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);  // Add appends; Enter does not
    Combo1->setCompleter(nullptr);  // what is typed is what is taken or added
    Combo1->setMaxVisibleItems(16);
    Combo1->setMinimumContentsLength(22);
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Command3D1 = new QPushButton(QStringLiteral("OK"), this);
    Command3D2 = new QPushButton(QStringLiteral("Add"), this);
    Command3D3 = new QPushButton(QStringLiteral("Delete"), this);
    Command3D4 = new QPushButton(QStringLiteral("Cancel"), this);
    Command3D1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3D1);
    buttons->addWidget(Command3D2);
    buttons->addWidget(Command3D3);
    buttons->addWidget(Command3D4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Combo1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command3D1, &QPushButton::clicked, this, platform::Guarded([this] { Command3D1_Click(); }));
    connect(Command3D2, &QPushButton::clicked, this, platform::Guarded([this] { Command3D2_Click(); }));
    connect(Command3D3, &QPushButton::clicked, this, platform::Guarded([this] { Command3D3_Click(); }));
    connect(Command3D4, &QPushButton::clicked, this, platform::Guarded([this] { Command3D4_Click(); }));
}

SetWave::~SetWave() = default;

void SetWave::Form_Load() {
    m_accepted = false;
    Combo1->clear();
    // Entries 1..WaveCount are loaded, stopping early if the list holds fewer.
    for (int k = 1; k <= WaveCount && k < int(Wavelengths.size()); ++k) Combo1->addItem(Wavelengths[size_t(k)]);
    const int match = Combo1->findText(Wavelength, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // findText gives -1 when the current wavelength is not in the list, so no item is selected,
    // but the edit text still shows the wavelength.
    Combo1->setCurrentIndex(match);
    Combo1->setEditText(Wavelength);
    FitAndCentreOnScreen(this);
}

int SetWave::ListIndex() const {
    const int i = Combo1->currentIndex();
    // Returns -1 when the typed text differs from the selected item, so Delete removes an item
    // only while it is shown unchanged.
    if (i < 0 || Combo1->itemText(i) != Combo1->currentText()) return -1;
    return i;
}

void SetWave::Command3D1_Click() {
    const QString entry = Combo1->currentText();
    // The entry is taken only when it holds a usable number.
    SetMousePointer(vbHourglass);
    const float value = WavelengthOf(entry);
    SetMousePointer(vbDefault);
    // Any nonzero value is taken, negative ones too. Only 0, which includes text with no number,
    // is refused, and the dialog stays open.
    if (value == 0.0f) {
        MsgBox(QStringLiteral("Enter a valid wavelength"), vbExclamation, QStringLiteral("Wavelength Not Set"));
        SetMousePointer(vbDefault);
        return;
    }
    Wavelength = entry;
    WavelengthValue = value;
    const int n = Combo1->count();
    // The list only grows; entries past n remain, but WaveCount leaves them out.
    if (int(Wavelengths.size()) < n + 1) Wavelengths.resize(size_t(n) + 1);
    for (int k = 1; k <= n; ++k) Wavelengths[size_t(k)] = Combo1->itemText(k - 1);
    WaveCount = n;
    // ShowFrameWavelength and ShowFrameCell run only when a frame exists, and ShowFrameCell only
    // when there is also an active sheet.
    if (frameWidget()) {
        ShowFrameWavelength();
        if (Main1* sheet = ActiveSheet()) ShowFrameCell(sheet->Grid1->ActiveRow(), sheet->Grid1->ActiveCol());
    }
    // m_accepted is set before done, so a close event after OK does not turn into a rejection.
    m_accepted = true;
    done(QDialog::Accepted);
}

// Duplicates and empty text are added as they stand.
void SetWave::Command3D2_Click() {
    // The text joins the working list as it stands; the current entry changes
    // only with an accepted OK.
    Combo1->addItem(Combo1->currentText());
}

void SetWave::Command3D3_Click() {
    const int i = ListIndex();
    if (i < 0) return;
    Combo1->removeItem(i);
    // The selection and edit text are cleared, so the deleted entry is no longer shown.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

void SetWave::Command3D4_Click() { done(QDialog::Rejected); }

// Escape and the close box count as Cancel.
void SetWave::reject() { Command3D4_Click(); }

void SetWave::closeEvent(QCloseEvent* event) {
    // A close without OK is a rejection, as with Cancel.
    if (!m_accepted) QDialog::reject();
    event->accept();
}

bool ShowWave() {
    try {
        SetWave dialog(frameWidget());
        // The pointer is set before showing, so SetWave::current finds the dialog while it is
        // modal. The dialog lives in this stack frame, so the pointer becomes null when ShowWave
        // returns.
        g_setWave = &dialog;
        dialog.Form_Load();
        ShowModal(&dialog);
        return dialog.accepted();
    } catch (const std::exception& e) {
        // A failure while creating or showing the dialog is reported and counts as not accepted.
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Set Wavelength Error"));
        return false;
    }
}
