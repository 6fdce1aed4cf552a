// The program's print dialog "Print": printer, paper size, orientation,
// colour mode and copies.  It hands its choice back through the print
// settings (app/PrintSupport.h) and switches the current printer.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

class PrintDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialog1(QWidget* parent = nullptr);
    ~PrintDialog1() override;

    QLabel* Label3 = nullptr;       // "Printer:"
    QComboBox* Combo1 = nullptr;    // the printers
    QLabel* Label1 = nullptr;       // "Paper Size:"
    QListWidget* List1 = nullptr;   // the nine paper texts
    QLabel* Label2 = nullptr;       // "Paper Orientation:"
    QRadioButton* Option1[2] = {};  // "Portrait", "LandScape"
    QLabel* Label4 = nullptr;       // "Color:"
    QWidget* Picture1 = nullptr;    // holds the colour buttons
    QRadioButton* Option2[2] = {};  // "Monochrome", "Color"
    QLabel* Label5 = nullptr;       // "Number of Copies:"
    QLineEdit* Text1 = nullptr;     // copies
    QPushButton* OKButton = nullptr;      // "Print"
    QPushButton* CancelButton = nullptr;  // "Cancel"

    // The paper texts at List1 indexes 0 to 8.
    static const QStringList& paperTexts();

    // Handlers.
    void Form_Load();
    void Combo1_Click();
    void Option2_Click(int index);
    void OKButton_Click();
    void CancelButton_Click();

    // True when the dialog was closed by a confirmed OK.
    bool confirmed() const { return m_confirmed; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showColorMode();
    bool m_loading = false;
    bool m_confirmed = false;
    bool m_cancelled = false;
};
