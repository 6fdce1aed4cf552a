// The "Scan Plot Options" dialog: where a scan plot starts.  The user names a
// scan file (or ticks "Plot From Spreadsheet" for the scan in the active
// sheet), may look up the wavelength and give a title, and presses Plot: each
// Plot opens a new scan window.  A modeless single instance that stays open
// after Plot; only its Cancel button (or the close box) closes it.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/SharedWindow.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Graph3;

// Values the dialog sets for the new window's load.
inline QString FileTitle;         // the chosen file's name without its folder
inline int ScanFilterIndex = 0;   // the file type chosen in Browse (1..6), 0 before
inline bool PlotFromSheet = false;

// One shared instance (instance() creates it on first use).
class ScanOptions : public QDialog, public platform::SharedWindow<ScanOptions, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    explicit ScanOptions(QWidget* parent = nullptr);
    ~ScanOptions() override;

    QLabel* Label1 = nullptr;        // "Scan File to Plot:"
    QLineEdit* Text1 = nullptr;      // path of the scan file
    QPushButton* Command1 = nullptr;  // "Browse"
    QLabel* Label2 = nullptr;        // "Set Wavelength:"
    QLineEdit* Radiation = nullptr;  // the wavelength entry after Get
    QPushButton* Command2 = nullptr;  // "Get"
    QLabel* Label3 = nullptr;        // "Title:"
    QLineEdit* Title = nullptr;
    QGroupBox* Frame1 = nullptr;     // "Options"
    QCheckBox* Check1 = nullptr;     // "Plot From Spreadsheet"
    QPushButton* Plot[2] = {};       // (0) "Plot", (1) "Cancel"

    // Browse: the file dialog; the DBW type is refused.
    void Command1_Click();
    // Get: the Set Wavelength dialog, then the entry is shown.
    void Command2_Click();
    // Plot (0) opens a new scan window; Cancel (1) closes the dialog.
    void Plot_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Shows the shared instance modeless.
void ShowScanOptions();

// The newest scan window (Graph3Windows(Graph3Count)), or none.
Graph3* LastScanWindow();

// Help > Contents of the scan window: the program's help file.
void ShowScanHelp();

// Restores the dialog's values to their start-up state.
void resetScanValues();

// Options > Plot Scan File... and the toolbar's Plot Scanfile.
void registerScanCommands();
