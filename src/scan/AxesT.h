// The "Axes Titles" dialog of the scan window: the x-axis and y-axis title
// texts, passed in and out through the program-wide AxesTitle.
#pragma once

#include <QDialog>
#include <array>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class AxesT : public QDialog {
    Q_OBJECT
public:
    explicit AxesT(QWidget* parent = nullptr);
    ~AxesT() override;

    std::array<QLabel*, 2> Label1{};     // "X-axis Title:", "Y-axis Title:"
    std::array<QLineEdit*, 2> Text1{};   // the x and y titles
    QPushButton* OKButton = nullptr;     // "OK"
    QPushButton* CancelButton = nullptr;  // "Cancel"

    // The boxes show AxesTitle(0) and (1).
    void Form_Load();
    // OK: the boxes into AxesTitle(0) and (1), as typed; closes.
    void OKButton_Click();
    // Cancel (also Escape and the close box): CancelFlag set; closes.
    void CancelButton_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_done = false;
};

// Shows the dialog modally; afterwards CancelFlag tells whether it was
// cancelled.
void ShowAxesT();
