// The mineral check: are the three d-spacings a chosen mineral has in the
// table [xray 2012] all found among the current peaks?  The "Mineral Search"
// dialog (Plotmin) picks the mineral and the tolerance; the "Mineral Match"
// window (MinMatch1) shows the outcome.  The frame checks the active sheet's
// d-spacings, a peak-pattern window its active peaks, a scan window its
// peaks.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "platform/SharedWindow.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class PlotModel;

namespace platform {
class DataControl;
class DataGrid;
}  // namespace platform

// The chosen mineral, its lines and the peaks the last check found.
inline float MinD1 = 0, MinD2 = 0, MinD3 = 0;
inline QString MinName;
inline int MinMatchCount = 0;
inline float MinPeak1 = 0, MinPeak2 = 0, MinPeak3 = 0;

void resetMineralCheckValues();

// "Mineral Search": one shared instance, hidden (not unloaded) by its
// buttons, so that the chosen mineral and the tolerance stay for the next
// check.  Every check first reads the database afresh: one that cannot be
// read is reported once, and no list is shown (nor kept for a later check).
class Plotmin : public QDialog, public platform::SharedWindow<Plotmin> {
    Q_OBJECT
public:
    // The shared instance is created (and loaded) on first use; Unload
    // destroys it.
    static void Unload();
    ~Plotmin() override;

    QGroupBox* Frame1 = nullptr;          // "Select Mineral"
    QLineEdit* Text1 = nullptr;           // the name of the current record (read only)
    platform::DataGrid* vaSpread1 = nullptr;  // the minerals by name
    platform::DataControl* Data1 = nullptr;
    QLabel* Label1 = nullptr;             // "Search for d-spacings within plus/minus:"
    QLineEdit* Text2 = nullptr;           // the tolerance, "0.01"
    QLabel* Label2 = nullptr;             // "Angstroms"
    QPushButton* Command1[2] = {};        // "Find", "Cancel"

    // Opens the database on [xray 2012] by name; a failure shows "Database
    // Error" with the database's reason (the check then ends: no list).
    void Form_Load();
    // True when the last load could not read the database.
    bool loadFailed() const { return m_loadFailed; }
    // Find (0): the current record's d1, d2, d3 and name and the tolerance
    // (a negative one is refused with "Enter a valid number" and nothing
    // changes; without a current record nothing happens); clears CancelFlag
    // and hides.  Cancel (1): sets CancelFlag and hides.
    void Command1_Click(int index);
    // True once a button has hidden the dialog in this showing.
    bool answered() const { return m_answered; }
    void beginShowing() { m_answered = false; }

protected:
    void reject() override;                        // Escape: Cancel
    void closeEvent(QCloseEvent* event) override;  // the close box: Cancel

private:
    friend class platform::SharedWindow<Plotmin>;
    Plotmin();
    bool m_answered = false;
    bool m_loadFailed = false;
};

// "Mineral Match": one shared instance, shown without waiting; its text is
// rebuilt from the check's values every time a check shows it.
class MinMatch1 : public QDialog, public platform::SharedWindow<MinMatch1, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    ~MinMatch1() override;

    QLabel* Label1 = nullptr;
    QPushButton* OKButton = nullptr;

    // The result text from MinName, MinMatchCount and the three peaks (lines
    // separated by a carriage return).
    static QString ResultText();
    // Shows the current result.
    void Form_Load();
    void OKButton_Click();

private:
    friend class platform::SharedWindow<MinMatch1, platform::LoadOnCreate::No>;
    MinMatch1();
};

// Counts, for each of MinD1, MinD2, MinD3 in turn, the first of the d-spacings
// d[1..n] that lies strictly within SearchTolerance of it (the bounds in
// single precision); sets MinMatchCount and MinPeak1..3.
void CheckMineral(const std::vector<float>& d, int n);

// The frame's Options > Search Mineral From Database... (the active sheet's
// d-spacings as they stand), the peak-pattern window's (its active peaks)
// and the scan window's (its peaks, WindowSearchMineral): the dialog, then
// (unless cancelled) the check and its window.
void mnuSearchMin_Click();
void PatternSearchMineral(PlotModel& window);
// The check of a window's own d-spacings d[1..count], as they stand once the
// dialog has been answered.
void WindowSearchMineral(const std::vector<float>& d, const int& count);
