// Intensity scaling of the active sheet into a new sheet: Options >
// Normalize... (one column scaled so that its largest value becomes a chosen
// value) and Options > Intensity to Percentage... (intensities in percent of
// an upper limit).  NormColumn and NormValue are in sheet/SheetValues.h,
// UpperLimit in sheet/SheetCalcValues.h.
#pragma once

#include <QDialog>

#include "platform/SharedWindow.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// "Normalize": one shared instance, shown without waiting; Calculate works
// on the sheet that is active when it is pressed.
class Normalize : public QDialog, public platform::SharedWindow<Normalize> {
    Q_OBJECT
public:
    ~Normalize() override;

    QLabel* Label2 = nullptr;   // "Column to Normalize:"
    QLineEdit* Text2 = nullptr;  // NormColumn
    QLabel* Label1 = nullptr;   // "Normalize to:"
    QLineEdit* Text1 = nullptr;  // NormValue
    QPushButton* Command3D2 = nullptr;  // "Calculate"
    QPushButton* Command3D1 = nullptr;  // "Cancel"

    void Form_Load();
    // "Calculate": checks the two boxes, then scales the column of the active
    // sheet into a new sheet marked changed and closes.  A refused value, a
    // column without values, no sheet or a failed read change nothing and
    // leave the dialog open.
    void Command3D2_Click();
    // "Cancel": closes.
    void Command3D1_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SharedWindow<Normalize>;
    Normalize();
};

// "Convert Intensity": shown modally by IntensityToPercentage; exists only
// while shown.
class Percent : public QDialog {
    Q_OBJECT
public:
    explicit Percent(QWidget* parent = nullptr);
    ~Percent() override;

    QLabel* Label1 = nullptr;   // "Upper intensity limit:"
    QLineEdit* Text1 = nullptr;  // proposed: MaxIntensity
    QPushButton* Command3D2 = nullptr;  // "Calculate"
    QPushButton* Command3D1 = nullptr;  // "Cancel"

    // "Calculate": the box becomes UpperLimit and the dialog closes, unless it
    // holds no number, 0, or a limit that puts a peak of the table beyond the
    // number range ("Bad Data"; the dialog stays open).
    void Command3D2_Click();
    // "Cancel": sets CancelFlag and closes.
    void Command3D1_Click();
    bool unloaded() const { return m_unloaded; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void unload();
    bool m_unloaded = false;
};

// Options > Normalize...: shows the shared dialog and returns at once.
void ShowNormalize();
// Options > Intensity to Percentage...: reads the active sheet, proposes its
// largest intensity as the upper limit in the Convert Intensity dialog and
// writes the intensities in percent of the confirmed limit into a new sheet
// marked changed.  True when the new sheet was made.
bool IntensityToPercentage();

// The texts of the scaled values: "########0.0#".
QString ScaledValueText(float value);
