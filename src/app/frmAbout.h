// The About box: the program's name, version and contact lines, and the
// button that starts the system-information program.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

#include "platform/SharedWindow.h"

class QFrame;
class QLabel;
class QPushButton;

class frmAbout : public QDialog, public platform::SharedWindow<frmAbout, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    frmAbout();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblDisclaimer = nullptr;
    std::array<QFrame*, 2> Line1{};  // grey and white: an etched separator
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    // Sets the version and contact text.
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
};

// The lines of the About box's title text.
QStringList AboutTitleLines();

// Starts the system-information program: the one named in the settings
// (Paths/SysInfo), else the first of a few common ones found on the search
// path; shows "System Information Is Unavailable At This Time" when there is
// none or it does not start.
void StartSysInfo();
// The common system-information programs looked for, in order.
const QStringList& CommonSysInfoPrograms();

// Shows the About box without blocking the caller.
void ShowAbout();
