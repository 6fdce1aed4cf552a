// Quantitative analysis in the peak-pattern window: the share of the picked
// peaks in the total intensity above a background.  The "Quantitative
// Analysis" background dialog (Quant) and results window (QuantResults) also
// serve the scan window's quantification.
#pragma once

#include <vector>

#include "match/AnalysisDialog.h"

class Graph2;
class PlotModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The background dialog: a new instance for every showing, with neither
// option chosen and "0" in the text box.
class Quant : public AnalysisDialog {
    Q_OBJECT
public:
    explicit Quant(QWidget* parent = nullptr);
    ~Quant() override;

    QGroupBox* Frame1 = nullptr;      // "Set BackGround"
    QRadioButton* Auto1[2] = {};      // "Automatic", "Enter background intensity:"
    QLineEdit* Text1 = nullptr;       // the background, "0"
    // Command1[0] is "Calculate", Command1[1] "Cancel".

    // Calculate (0): "Automatic" gives Background 0; otherwise the text, a
    // number of 0 up to 2147483647 rounded half to even, gives it; any other text
    // shows "The background is incorrect.  You must use a value > 0 " (Bad
    // Data), clears OKFlag and keeps the dialog open with nothing changed.
    // Calculate clears CancelFlag and sets OKFlag; Cancel (1) clears OKFlag
    // and sets CancelFlag.
    void Command1_Click(int index) override;
};

// The results window: "Using Selected Peaks" and the three values of the
// last calculation (a value the calculation did not reach is left empty).
class QuantResults : public QDialog {
    Q_OBJECT
public:
    explicit QuantResults(QWidget* parent = nullptr);
    ~QuantResults() override;

    QGroupBox* Frame1 = nullptr;  // "Results"
    QLabel* Label1 = nullptr;     // "Using Selected Peaks"
    QLabel* Label2[3] = {};       // total area, peak area, percentage
    QPushButton* Command1 = nullptr;  // "OK"
};

void ShowQuant();
void ShowQuantResults();

// The three steps of the calculation on a window, with the quantification
// list (entries 1..n, entry 0 unused) of two-theta, d-spacing and intensity:
// sorted by two-theta (bubble passes, equal values keep their order); the
// two-theta values of the list, the range peaks and the window's peaks
// rounded to three decimals; the areas and the percentage (Background 0:
// the automatic background).  A failure of the last shows "  Error
// Quantifying Peaks" titled "Calculation Error".
struct QuantList {
    std::vector<float> twoTheta{0.0f}, d{0.0f}, intensity{0.0f};
    int count() const { return int(twoTheta.size()) - 1; }
};
void SortT2(QuantList& list);
void FormatData1(PlotModel& window, QuantList& list);
void Quantitative1(const PlotModel& window, const QuantList& list);

// Options > Quantitative... of the window.
void mnuQuantitative_Click(Graph2& window);
