/*
 * Builds the Extract Peaks and Refine Peaks dialogs on a common base. Each subclass constructor
 * first makes its labels and entry inside Frame1, which the base constructor created, and then
 * calls layOut, which places them and makes and connects the buttons. On Continue, acceptValue
 * reads the entry's leading number, so a subclass writes its global only after that number has
 * passed the non-negative test. Both dialogs are shown through ShowAnalysisDialog, so each showing
 * starts from the default text.
 */
#include "match/ExtractDialogs.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/SheetCalcValues.h"

using namespace platform;


// ---------------------------------------------------------------------------

PeakParameterDialog::PeakParameterDialog(QWidget* parent) : AnalysisDialog(parent) {
    // Made here so that the subclass constructors can parent their labels and entry to it before
    // layOut runs.
    Frame1 = new QGroupBox(this);
}

// Meant to be called once, after every widget passed in exists: it gives Frame1 its layout and
// makes the buttons.
void PeakParameterDialog::layOut(QLabel* heading, QLabel* note, QLabel* entryLabel, QLineEdit* entry,
                                 QLabel* unit, QLabel* secondNote) {
    QHBoxLayout* line = valueRow(entryLabel, entry, unit);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(note);
    frameLayout->addLayout(line);
    frameLayout->addWidget(secondNote);

    QHBoxLayout* buttons = makeButtons();

    auto* layout = new QVBoxLayout(this);
    // Extract passes no heading, so its frame sits at the top.
    if (heading) layout->addWidget(heading);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitAndCentreOnScreen(this);
}

// CancelFlag is cleared only for an accepted value; a refused one leaves the flag and the dialog
// as they were.
bool PeakParameterDialog::acceptValue(QLineEdit* entry, float& value) {
    if (!readNonNegative(entry, value)) return false;
    CancelFlag = false;
    return true;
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
        // Returning here keeps the dialog open for another try.
        if (!acceptValue(Text1, value)) return;
        // Stored as the percent typed: an entry of 10 leaves Threshold at 10, not 0.1.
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

    Label6 = headingLabel(QStringLiteral("Refine and Filter Peaks"), this);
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
        // RefineOn is set only together with an accepted window; Cancel leaves it unchanged.
        RefineOn = true;
        RefineWindow = value;
        unload();
    } else if (index == 1) {
        cancel();
    }
}

// ---------------------------------------------------------------------------

void ShowExtract() { ShowAnalysisDialog<Extract>(); }
// Like ShowExtract, builds a new dialog for each showing, so the entry starts at 0.01 again.
void ShowRefine() { ShowAnalysisDialog<Refine>(); }
