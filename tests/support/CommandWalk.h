// Walking every command a user can reach: the windows of the walk (the frame
// with a sheet of peaks, a scan window opened on a real scan and a
// peak-pattern window plotted from the sheet), their menu items and toolbar
// buttons, and running each through its real action with every dialog
// answered.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Shell.h"

class QAction;
class QMenuBar;
class QToolBar;
class MDIForm1;
class Main1;
class Graph2;
class Graph3;

namespace testing_support {

class DialogScript;

// A control a user can reach: "<window>/<item name>" (item arrays by their
// name) or "<window>/toolbar/<button key>", and its action.
struct Control {
    QString name;
    QPointer<QAction> action;
};

// Every menu item of a menu bar a user can reach: visible items of visible
// menus, without separators.
std::vector<Control> menuControls(QMenuBar* bar, const QString& window);
// Every visible button of a tool bar.
std::vector<Control> toolbarControls(QToolBar* bar, const QString& window);

// The windows of the walk.
struct WalkWindows {
    QPointer<MDIForm1> frame;
    QPointer<Main1> sheet;
    QPointer<Graph3> scan;
    QPointer<Graph2> plot;
};

// The frame as main() creates it, three peaks typed into its sheet, and a
// scan window opened on a real scan (Options > Plot Scan File..., Browse,
// Plot).  The peak-pattern window is opened by openWalkPlot.
WalkWindows openWalkFrameAndScan(DialogScript& script);
// The sheet's peaks plotted with the frame's Plot Peaks button.
void openWalkPlot(WalkWindows& windows);

// Answers every dialog a command opens, as a careful user backing out would:
// a message box with Cancel (else No, else OK), a file dialog to open with
// Cancel, a file dialog to save with a new file in a folder of its own, a
// modal dialog with its close box, a print dialog with the printer offered,
// a colour dialog with Cancel; the desktop opens nothing.  Records the
// messages shown; installs itself for its lifetime.
class AnswerEveryDialog {
public:
    AnswerEveryDialog();
    ~AnswerEveryDialog();
    // The messages shown (their texts) since the last call, and clears them.
    std::vector<QString> takeMessages();

private:
    platform::DialogHandler m_previousDialogs;
    platform::ShellHandler m_previousShell;
    std::vector<QString> m_messages;
    QString m_folder;
    int m_saved = 0;
};

// Runs each enabled control through its action (QAction::trigger, as a
// click does), the items that close their window (Close, Exit) last, and
// then lets the event loop run.  A control whose window has gone by then is
// skipped.  `before` (if any) is called before each control, `after` after
// each control run with its name and the messages it showed.
void runControls(std::vector<Control> controls, AnswerEveryDialog& answers,
                 const std::function<void(const QString& control, const std::vector<QString>& messages)>& after,
                 const std::function<void()>& before = {});

// The walk of every command from the state the program is in: opens the
// windows, runs every control of the scan window, the peak-pattern window
// and the frame (whose menus act on the sheet), and fails on a message of an
// unexpected error.  Returns the number of controls run.
int walkEveryCommand();

}  // namespace testing_support
