// The X-ray wavelength: the list of entries, the current entry and its value
// (Wavelengths, WaveCount, Wavelength, WavelengthValue in
// sheet/SheetValues.h), the parsing of an entry and the Set Wavelength dialog.
#pragma once

#include <QDialog>
#include <QStringList>

class QCloseEvent;
class QComboBox;
class QPushButton;

// The value of an entry (name "=" value) in Angstroms, single precision: the
// entry's leading number, or, when that is 0, the leading number of the text
// after the first "=" (0 without one).  "2nd=1.54" gives 2, "Cu Ka = 1.7902"
// gives 1.7902.
float WavelengthOf(const QString& entry);

// Sets WavelengthValue from Wavelength (hourglass meanwhile, then the default
// pointer).
void ParseWavelength();

// ParseWavelength, then true when WavelengthValue is a positive number;
// otherwise the user is told (titled `title`) that the current entry gives
// no wavelength to compute with, and false.
bool UsableWavelength(const QString& title);

// The factory wavelength list, entries 1 to 15 in order.
const QStringList& FactoryWavelengths();

// "Set Wavelength": shown modally by ShowWave; exists only while shown.
class SetWave : public QDialog {
    Q_OBJECT
public:
    explicit SetWave(QWidget* parent = nullptr);
    ~SetWave() override;
    // The dialog while it is shown, or nullptr.
    static SetWave* current();

    QComboBox* Combo1 = nullptr;       // the entries; its text is the entry to take or add
    QPushButton* Command3D1 = nullptr;  // "OK"
    QPushButton* Command3D2 = nullptr;  // "Add"
    QPushButton* Command3D3 = nullptr;  // "Delete"
    QPushButton* Command3D4 = nullptr;  // "Cancel"

    void Form_Load();
    // OK: the combo's text becomes the current entry when it holds a usable
    // number; the list is rebuilt from the combo and the status line shows it.
    void Command3D1_Click();
    // Add: appends the combo's text to the list (taken only by OK).
    void Command3D2_Click();
    // Delete: removes the selected list item.
    void Command3D3_Click();
    // Cancel: closes without taking anything.
    void Command3D4_Click();

    // The selected list item, -1 when the text shown is not an item chosen
    // from the list.
    int ListIndex() const;

    // True when the dialog was closed by an accepted OK.
    bool accepted() const { return m_accepted; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_accepted = false;
};

// Shows the Set Wavelength dialog modally and returns when it closes: true
// when an entry was taken by OK.
bool ShowWave();
