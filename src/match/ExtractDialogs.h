// The Extract Peaks and Refine Peaks dialogs: small modal dialogs that return
// the extraction threshold (Threshold) or the shoulder window (RefineWindow,
// RefineOn) through the program-wide values of sheet/SheetCalcValues.h, and
// CancelFlag.
#pragma once

#include "match/AnalysisDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;

// What the two dialogs share: a frame with a note, an entry line and a
// second note, above the Continue and Cancel buttons.
class PeakParameterDialog : public AnalysisDialog {
    Q_OBJECT
public:
    QGroupBox* Frame1 = nullptr;

protected:
    explicit PeakParameterDialog(QWidget* parent);
    // Lays the frame out (note, entry line, second note) with an optional
    // heading above it and the buttons below, and connects the buttons.
    void layOut(QLabel* heading, QLabel* note, QLabel* entryLabel, QLineEdit* entry, QLabel* unit,
                QLabel* secondNote);
    // Continue with the entry's leading number: refuses a negative one.
    bool acceptValue(QLineEdit* entry, float& value);
};

// "Extract Peaks".  Every showing starts with the text "10".
class Extract : public PeakParameterDialog {
    Q_OBJECT
public:
    explicit Extract(QWidget* parent = nullptr);
    ~Extract() override;

    QLabel* Label1 = nullptr;     // "This option will extract peaks from your scan data. ..."
    QLabel* Label2[2] = {};       // (0) "Extract peaks with intensity >= than:", (1) the note on Refine Peaks
    QLineEdit* Text1 = nullptr;   // the threshold in percent
    QLabel* Label3 = nullptr;     // "%"

    // Continue (0): the leading number of Text1 becomes Threshold, unless it
    // is negative ("Enter a valid number"; the dialog stays open and nothing
    // changes); clears CancelFlag and closes.  Cancel (1): sets CancelFlag and
    // closes.
    void Command1_Click(int index) override;
};

// "Refine Peaks".  Every showing starts with the text "0.01".
class Refine : public PeakParameterDialog {
    Q_OBJECT
public:
    explicit Refine(QWidget* parent = nullptr);
    ~Refine() override;

    QLabel* Label6 = nullptr;     // heading "Refine and Filter Peaks"
    QLabel* Label1 = nullptr;     // "This option will delete adjacent shoulder peaks ..."
    QLabel* Label4 = nullptr;     // "Delete adjacent shoulder peaks within +-:"
    QLineEdit* Text2 = nullptr;   // the window in Angstroms
    QLabel* Label5 = nullptr;     // "Angstroms"
    QLabel* Label2[2] = {};       // (1) "You should aim to reduce ..." ((0) unused)

    // Continue (0): the leading number of Text2 becomes RefineWindow and
    // RefineOn is set, unless the number is negative ("Enter a valid number";
    // the dialog stays open and nothing changes); clears CancelFlag and
    // closes.  Cancel (1): sets CancelFlag and closes.
    void Command1_Click(int index) override;
};

// Show the dialog modally (a fresh instance each time) and return when it has
// closed; the caller then tests CancelFlag.  A dialog closed other than by its
// buttons counts as cancelled.
void ShowExtract();
void ShowRefine();
