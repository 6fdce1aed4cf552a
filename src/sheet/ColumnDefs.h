// The Define Columns dialog: edits the column map (TwoTCol, IntensityCol,
// DCol, hklCol, NameCol, ColorCol in sheet/SheetValues.h).
#pragma once

#include <QDialog>

#include "platform/SharedWindow.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Define Columns": one shared instance, shown without waiting.
class DefCols : public QDialog, public platform::SharedWindow<DefCols> {
    Q_OBJECT
public:
    ~DefCols() override;

    QGroupBox* Frame1 = nullptr;
    // Boxes, top to bottom: two-theta, intensity, d-spacing, hkl, crystal
    // name, colour.
    QLineEdit* Text1[6] = {};
    // Labels: (0) "D-Spacing in Col:" (row 3), (1) "Intensity in Col:"
    // (row 2), (2) "Two-Theta in Col:" (row 1), (3) "hkl in Col:",
    // (4) "Crystal Name in Col:", (5) "Color in Col:".
    QLabel* Label1[6] = {};
    QPushButton* Command3D2 = nullptr;  // "Default"
    QPushButton* Command3D3 = nullptr;  // "OK"
    QPushButton* Command3D1 = nullptr;  // "Cancel"

    void Form_Load();
    // "Default": the map 1 to 6 at once; the dialog stays open.
    void Command3D2_Click();
    // "OK": closes, storing the boxes.
    void Command3D3_Click();
    // "Cancel": closes, storing nothing.
    void Command3D1_Click();
    // The closing check: false (after the message) when a box does not hold
    // a number from 0 to 8; otherwise stores the boxes unless CancelFlag is
    // set, and returns true.
    bool QueryUnload();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SharedWindow<DefCols>;
    DefCols();
    void showValues();
    bool m_buttonClose = false;
};

// Options > Define Columns...: shows the shared dialog.
void ShowDefCols();
