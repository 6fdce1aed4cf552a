// The "Auto Search/Match" dialog: the match mode and the mineral table of an
// automatic search.  A new instance for every showing (option 0 and "XRD
// Minerals A"); Continue sets AccurateMatch, Multiphase and DataSet and
// clears CancelFlag; Cancel (and the close box, and Escape) sets CancelFlag
// and changes nothing else.
#pragma once

#include "match/AnalysisDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class AutoSearchM : public AnalysisDialog {
    Q_OBJECT
public:
    explicit AutoSearchM(QWidget* parent = nullptr);
    ~AutoSearchM() override;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;         // what the search does
    QLabel* Label6 = nullptr;         // "Set Filter" (bold)
    QRadioButton* Option1[4] = {};    // the four match modes
    QLabel* Label4 = nullptr;         // "Data Set to Search:"
    QComboBox* Combo1 = nullptr;      // the five data sets (a list: nothing can be typed)

    // Continue (0): CancelFlag cleared, AccurateMatch and Multiphase from the
    // selected option, DataSet from the list; the dialog closes.  Cancel (1):
    // CancelFlag set, the dialog closes.
    void Command1_Click(int index) override;
};

// Shows the dialog modally; the caller then tests CancelFlag.
void ShowAutoSearchM();
