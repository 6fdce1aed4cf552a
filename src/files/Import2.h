// Delimited text import: the "Import File" dialog (Import2) and ImportText,
// which pastes a text file into a new sheet, splitting its lines at the
// chosen separator, from a chosen first line.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "files/ScanReaders.h"
#include "platform/SharedWindow.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The dialog's choice, kept until the program ends: "," " " ";" a tab,
// "notreq" (fields already separated by tabs) or "fixed" (runs of blanks
// separate the fields); and the text of "Begin Import at Row#:".
inline QString ImportDelimiter;
inline QString ImportStartRow;

// A line turned into tab-separated cells for the separator: a one-character
// separator becomes a tab wherever it stands; "notreq" changes nothing;
// "fixed" turns a blank into a tab when it is followed by another character
// or ends the line (a run of blanks ends one field; its other blanks stay at
// the end of that field).
QString SeparatorsToTabs(const QString& line, const QString& delimiter);

// The rows of a text import: line s (the leading number of `startRow`; 1
// when below 1) as it stands, then every later non-empty line without its
// leading blanks, each split into at most 100 cells.  CannotOpen when the
// file has no line s or s is beyond a 16-bit count.  There is no row limit.
scanfile::ScanRows ImportTextRows(const QStringList& lines, const QString& startRow, const QString& delimiter);

// Asks for the file (its filter entry overrides the separator) and imports
// it into a new sheet: line s in the heading row, later lines from row 2.
void ImportText();

class Import2 : public QDialog, public platform::SharedWindow<Import2, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    ~Import2() override;

    QLabel* Label3 = nullptr;          // "To Import a Text File Select the Following Options:"
    QLabel* Label1 = nullptr;          // "Delimiter:"
    QRadioButton* Option1[5] = {};     // Comma, Space, Tab, Semi Colon, Fixed Width
    QLineEdit* Text2 = nullptr;        // sample line of the chosen separator
    QLabel* Label2 = nullptr;          // "Begin Import at Row#:"
    QLineEdit* Text1 = nullptr;        // the first line to import
    QLabel* Label4 = nullptr;          // "in Order to Skip File Headings"
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Form_Load();
    void Option1_Click(int index);
    // Takes the separator and the start row and runs ImportText; the dialog
    // stays open.
    void OKButton_Click();
    // Closes the dialog; the next one starts from the opening values.
    void CancelButton_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SharedWindow<Import2, platform::LoadOnCreate::No>;
    Import2();
};

// File > Import Text File...: shows the dialog without waiting.
void ShowImport2();

void resetImportValues();
