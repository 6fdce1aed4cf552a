// The Peak Options dialog: how the next peak pattern is drawn.  Shown
// modeless, a single shared instance; Plot applies the choices and plots, OK
// applies them; both close it.  The close box applies nothing.
#pragma once

#include <QDialog>
#include <array>

#include "platform/SharedWindow.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Options : public QDialog, public platform::SharedWindow<Options, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    explicit Options(QWidget* parent = nullptr);
    ~Options() override;

    // "XRD Type": 0 two-theta ascending, 1 two-theta descending, 2 d-spacing.
    std::array<QRadioButton*, 3> Graphtype{};
    // "Appear": 0 "Stick Plot", 1 "Curve Plot*".
    std::array<QRadioButton*, 2> Appear{};
    // "Labels": none, two-theta, d-spacing, intensity, crystal name, hkl.
    std::array<QRadioButton*, 6> Label{};
    // "Scale Type": 0 automatic, 1 manual; Check3D1 "log-linear".
    std::array<QRadioButton*, 2> Scaletype{};
    QCheckBox* Check3D1 = nullptr;
    // "Set Scale": X Minimum, X Maximum.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    // "XRD Width": 0 extra-wide, 1 normal; Text4 line width.
    std::array<QRadioButton*, 2> Graphwidth{};
    QLineEdit* Text4 = nullptr;
    // "XRD Title".
    QLineEdit* Text3 = nullptr;
    QPushButton* Command3D1 = nullptr;  // "Plot"
    QPushButton* Command3D2 = nullptr;  // "OK"

    // Fills the controls from the plot settings and centres the dialog.
    void Form_Load();
    void Command3D1_Click();  // Plot
    void Command3D2_Click();  // OK
    void Scaletype_Click(int index);

    // Escape and the close box: the dialog closes, applying nothing.
    void reject() override;

private:
    // Stores the choices in the plot settings; false (after its message)
    // when a value was refused, the dialog then stays open.
    bool Apply();
    void Unload();
};

// The shared instance, created (and loaded) on first use; none after it
// closed until the next use.
Options* OptionsForm();
// Shows the dialog modeless (brings the open one forward).
void ShowOptions();
