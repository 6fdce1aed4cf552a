// The mineral information window: the [Minerals] records whose name contains
// the text the browser's More Info handed over, in a grid bound to its own
// data control, with editing and printing.  One shared instance.
#pragma once

#include <QMainWindow>

#include "platform/SharedWindow.h"

class QAction;
class QMenu;
class QPushButton;

namespace platform {
class DataControl;
class DataGrid;
}  // namespace platform

class Info : public QMainWindow, public platform::SharedWindow<Info> {
    Q_OBJECT
public:
    // Shows the shared instance (loading it first if needed; a loaded
    // window only comes to the front).
    static void showInfo();

    ~Info() override;

    platform::DataGrid* vaSpread1 = nullptr;
    platform::DataControl* Data1 = nullptr;
    QPushButton* OKButton = nullptr;

    QMenu* mnuEdit = nullptr;
    QAction* mnuEdit4 = nullptr;
    QMenu* mnuEdit2 = nullptr;
    QAction* mnuEdit3[2] = {};
    QAction* mnuEdit1[3] = {};
    QAction* mnuPrintAll = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuClose = nullptr;

    void Form_Load();
    void mnuEdit4_Click();
    void mnuEdit3_Click(int Index);
    void mnuEdit1_Click(int Index);
    void mnuPrint_Click();
    void mnuPrintAll_Click();
    void mnuClose_Click();
    void OKButton_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SharedWindow<Info>;
    Info();
    void setEditing(bool on);
    void showAll();
};
