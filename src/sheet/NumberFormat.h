// Number formats of the peak texts: the decimals of d-spacing, two-theta and
// intensity (dPrec, TTPrec, INTPrec in sheet/SheetValues.h), the rewriting of
// the table's texts to those decimals, and the Numeric Format dialog.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/SharedWindow.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The pattern of a precision: 0 "##", 1 "#0.0" ... 6 "#0.000000"; an empty
// text for any other value (the text is then left as it is).
QString PrecisionPattern(int precision);
// True for the precisions (1 to 6) at which FormatPeakTable writes the
// table's number whatever text the cell held.
bool FormatWritesNumber(int precision);

// Rewrites the d-spacing, two-theta and intensity texts of SheetText rows
// 1..PeakCount to the chosen decimals: precision 0 formats the cell's own
// (trimmed) text as a whole number, 1 to 6 format the table's number of the
// row (PeakD, PeakTwoTheta, PeakIntensity), any other value leaves the trimmed
// text.  The headings in ColHeaders lose their outer blanks.  The grid is not
// touched: the caller follows with WriteGrid.
void FormatPeakTable();

// The "Numeric Format" dialog: one shared instance, shown without waiting.
class Precision : public QDialog, public platform::SharedWindow<Precision> {
    Q_OBJECT
public:
    ~Precision() override;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;  // "d-spacing:"
    QLineEdit* Text1 = nullptr;  // dPrec
    QLabel* Label4 = nullptr;  // "decimal places"
    QLabel* Label2 = nullptr;  // "two-theta:"
    QLineEdit* Text2 = nullptr;  // TTPrec
    QLabel* Label5 = nullptr;  // "decimal places"
    QLabel* Label3 = nullptr;  // "intensity:"
    QLineEdit* Text3 = nullptr;  // INTPrec
    QLabel* Label6 = nullptr;  // "decimal places"
    QPushButton* Command3D1 = nullptr;  // "Format"
    QPushButton* Command3D3 = nullptr;  // "Save"
    QPushButton* Command3D2 = nullptr;  // "Cancel"

    void Form_Load();
    // "Format": takes the three values and applies them to the active sheet.
    void Command3D1_Click();
    // "Save": takes the three values for the next formatting.
    void Command3D3_Click();
    // "Cancel".
    void Command3D2_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SharedWindow<Precision>;
    Precision();
    // Takes the three boxes over when each holds a number that rounds to
    // 0..6; otherwise shows the message and changes nothing.
    bool takeValues();
};

// Options > Format...: shows the shared dialog.
void ShowPrecision();
