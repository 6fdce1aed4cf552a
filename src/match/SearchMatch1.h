// The "Search/Match" dialog: the match mode, the d-spacing window and the
// mineral table of a search/match.  A new instance for every showing (so it
// always opens with option 0, "0.01" and "XRD Minerals A"); Continue sets
// AccurateMatch, Multiphase, SearchTolerance, DataSet and clears CancelFlag,
// Cancel (and the close box, and Escape) sets CancelFlag and changes nothing
// else.
#pragma once

#include "match/AnalysisDialog.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

class SearchMatch1 : public AnalysisDialog {
    Q_OBJECT
public:
    explicit SearchMatch1(QWidget* parent = nullptr);
    ~SearchMatch1() override;

    QLabel* Label7 = nullptr;         // "Set Filter" (bold)
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1[4] = {};    // the four match modes
    QLabel* Label1 = nullptr;         // "Search for d-spacings within plus/minus:"
    QLineEdit* Text1 = nullptr;       // the tolerance, "0.01"
    QLabel* Label2 = nullptr;         // "Angstroms"
    QLabel* Label4 = nullptr;         // "Data Set to Search:"
    QComboBox* Combo1 = nullptr;      // the five data sets (a list: nothing can be typed)
    QLabel* Label3 = nullptr;         // what the search does

    // Continue (0): the tolerance is the leading number of Text1 (0 when it
    // has none); a negative one shows "Enter a valid number" and the dialog
    // stays open with nothing changed.  Otherwise the first selected option
    // gives AccurateMatch and Multiphase (none selected: accurate, single
    // phase), DataSet takes the list's text, CancelFlag is cleared and the
    // dialog closes.  Cancel (1): CancelFlag set, the dialog closes.
    void Command1_Click(int index) override;
};

// Shows the dialog modally; the caller then tests CancelFlag.
void ShowSearchMatch1();

// The five data sets of the dialogs' lists, in order.
const QStringList& MatchDataSets();

// What the Search/Match and Auto Search/Match dialogs share:
// the four match modes as radio buttons added to `into`, the first chosen;
void addMatchOptions(QRadioButton* (&Option1)[4], const char* const (&captions)[4], QVBoxLayout* into,
                     QWidget* parent);
// the index of the chosen mode (-1 when none is);
int chosenMatchOption(QRadioButton* const (&Option1)[4]);
// "Data Set to Search:" and the list of the five data sets, the first shown.
QHBoxLayout* dataSetRow(QLabel*& Label4, QComboBox*& Combo1, QWidget* parent);
