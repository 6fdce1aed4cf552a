// The quantification dialogs shared by the graph windows: "Quantitative
// Analysis" asks for the background (automatic or entered), the results
// window shows the total area, the area of the picked peaks and their
// percentage.  Results go through the program-wide values below.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The background intensity of the areas (0: computed by the window), held in
// 32 bits so that a computed background of a strong scan fits.
inline int32_t Background = 0;
// Results of the last quantification.  A value the last run could not
// compute is NaN and is shown as an empty text, never as an older result.
inline float TotalArea = 0.0f;
inline float PeakArea = 0.0f;
inline float QuantPercent = 0.0f;

// The background dialog.  Neither option is chosen when it opens, and the
// entry holds "0".
class Quant : public QDialog {
    Q_OBJECT
public:
    explicit Quant(QWidget* parent = nullptr);
    ~Quant() override;

    QGroupBox* Frame1 = nullptr;             // "Set BackGround"
    std::array<QRadioButton*, 2> Auto1{};    // "Automatic", "Enter background intensity:"
    QLineEdit* Text1 = nullptr;
    QPushButton* Command3D1 = nullptr;       // "Calculate"
    QPushButton* Command3D2 = nullptr;       // "Cancel"

    // Calculate: "Automatic" gives Background 0; otherwise the entry, a
    // number of 0 or more, rounded to a whole number.  A negative, non-numeric
    // or too large entry is refused ("Bad Data"): the dialog stays open and
    // Background keeps its value.  Sets OKFlag, clears CancelFlag, closes.
    void Command3D1_Click();
    // Cancel (also Escape and the close box): CancelFlag set, OKFlag cleared.
    void Command3D2_Click();
    bool unloaded() const { return m_unloaded; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_unloaded = false;
};

// The results window: "Total Area: ", "Peak Area: " and "Percentage: " with
// their values; OK closes it.
class QuantResults : public QDialog {
    Q_OBJECT
public:
    explicit QuantResults(QWidget* parent = nullptr);
    ~QuantResults() override;

    QGroupBox* Frame1 = nullptr;         // "Results"
    QLabel* Label1 = nullptr;            // "Using Selected Peaks"
    std::array<QLabel*, 3> Label2{};     // the three results
    QPushButton* Command1 = nullptr;     // "OK"
};

// Shows the background dialog modally; afterwards CancelFlag tells whether
// the user went on.
void ShowQuant();
// Shows the results modally.
void ShowQuantResults();
// Marks the three results as not computed (NaN).
void ClearQuantResults();
// Restores the values above to their start-up state.
void resetQuantValues();
