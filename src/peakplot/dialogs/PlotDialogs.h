// The appearance dialogs of the plot windows: Title, Set Peak Width and Peak
// Labels.  They work only on program-wide values (the plot settings and the
// results below) and know nothing of the window that opened them, so the
// peak-pattern and scan windows share them.  Each is modal, created when it
// is shown and gone when OK or Cancel closes it.  Their values take effect
// only on OK; Cancel, Escape and the close box leave everything as it was.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

#include "peakplot/dialogs/Font1.h"

#include "peakplot/PlotSettings.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Peak Labels results ShowLabels (set by OK; Cancel leaves it) and
// LabelAllPeaks are plot settings (peakplot/PlotSettings.h).

// "Title": the plot title and, through its Font button, the title font.
class SETTITLE : public QDialog {
    Q_OBJECT
public:
    explicit SETTITLE(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;          // "Title:"
    QLineEdit* Text1 = nullptr;
    QPushButton* Command3D1 = nullptr;  // "OK"
    std::array<QPushButton*, 2> Command3D2{};  // (0) "Cancel", (1) "Font"

    void Form_Load();
    // OK: OKFlag set, PlotTitle from the field; a font chosen with Font
    // becomes the title font and FontForTitle is set.
    void Command3D1_Click();
    void Command3D2_Click(int index);
    void reject() override;

private:
    std::optional<FontChoice> m_font;  // chosen with the Font button
};

// "Set Peak Width": the width of curve profiles, 0.005 to 0.02.
class SetPeak : public QDialog {
    Q_OBJECT
public:
    explicit SetPeak(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QPushButton*, 2> Command3D1{};  // (0) "OK", (1) "Default"
    QPushButton* Command3D2 = nullptr;          // "Cancel"

    void Form_Load();
    // OK takes a width of 0.005 to 0.02 into Peakwidth and sets OKFlag;
    // another value is refused with a message and the dialog stays open.
    void Command3D1_Click(int index);
    void Command3D2_Click();
    void reject() override;
};

// "Peak Labels": what labels show, every peak or the current one, a free
// text and the label font.
class SetLabels : public QDialog {
    Q_OBJECT
public:
    explicit SetLabels(QWidget* parent = nullptr);
    QLineEdit* Text1 = nullptr;                 // the user label
    std::array<QRadioButton*, 7> LabelOpt{};    // 1..6
    std::array<QRadioButton*, 2> Option3D1{};   // (0) "all peaks", (1) "current peak"
    std::array<QPushButton*, 3> Command3D2{};   // (0) "Cancel", (1) "OK", (2) "Font..."

    void Form_Load();
    void LabelOpt_Click(int index);
    void Option3D1_Click(int index);
    void Command3D2_Click(int index);
    void reject() override;

    // The choice the dialog holds until OK.
    QString chosenType() const { return m_type; }
    bool chosenAll() const { return m_all; }

private:
    QString m_type = LabelKind::None;
    bool m_all = true;
    std::optional<FontChoice> m_font;  // chosen with the Font button
};

// Show the dialogs modally; each returns when its dialog has closed.  The
// callers then test OKFlag (Title, Set Peak Width); the Peak Labels dialog
// answers true when it was left with OK.
void ShowTitleDialog();
void ShowPeakWidthDialog();
bool ShowLabelsDialog();
