/*
 * Drives every reachable command of the program through its QAction. Menu bars and toolbars are
 * flattened into Control entries named by window and item, and openWalkFrameAndScan and
 * openWalkPlot build the windows the walk needs. AnswerEveryDialog replaces the dialog and desktop
 * handlers so that no command blocks on a dialog or opens anything on the desktop. runControls
 * triggers each control while that handler is installed and passes the messages it showed to a
 * callback; walkEveryCommand ties these together and fails on any message reporting an unexpected
 * error.
 */
#include "support/CommandWalk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMdiArea>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/Options.h"
#include "scan/Graph3.h"
#include "scan/ScanTestSupport.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

namespace testing_support {

namespace {

// Recurses into a submenu without recording the submenu's own action, and a hidden submenu is
// skipped together with all its items. An object name is cut at its first '(' so that a name such
// as mnuX(3) is recorded as mnuX.
void collectItems(const QList<QAction*>& actions, const QString& window, std::vector<Control>& out) {
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible()) continue;
        if (QMenu* m = a->menu()) {
            collectItems(m->actions(), window, out);
            continue;
        }
        QString name = a->objectName();
        const qsizetype bracket = name.indexOf('(');
        if (bracket >= 0) name.truncate(bracket);
        out.push_back({window + "/" + name, a});
    }
}

// Items that close their window.
bool closesItsWindow(const QString& control) {
    // Only the last part of the name is compared, so mnuClose and mnuExit match in any window.
    const QString item = control.section('/', -1);
    return item == QLatin1String("mnuClose") || item == QLatin1String("mnuExit");
}

int answerOf(int style) {
    // The low three bits of the style pick the button set, and the answer backs out: an OK-only
    // box gets OK, Abort/Retry/Ignore gets Abort, Yes/No gets No, and every other set gets Cancel.
    switch (style & 7) {
    case platform::vbOKOnly: return platform::vbOK;
    case platform::vbAbortRetryIgnore: return platform::vbAbort;
    case platform::vbYesNo: return platform::vbNo;
    default: return platform::vbCancel;
    }
}

}  // namespace

std::vector<Control> menuControls(QMenuBar* bar, const QString& window) {
    std::vector<Control> out;
    collectItems(bar->actions(), window, out);
    return out;
}

std::vector<Control> toolbarControls(QToolBar* bar, const QString& window) {
    std::vector<Control> out;
    // Toolbar buttons are named by their text, not by their object name.
    for (QAction* a : bar->actions())
        if (!a->isSeparator() && a->isVisible()) out.push_back({window + "/toolbar/" + a->text(), a});
    return out;
}

WalkWindows openWalkFrameAndScan(DialogScript& script) {
    WalkWindows w;
    w.frame = createFrame();
    w.frame->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.frame));
    w.sheet = ActiveSheet();
    if (!w.sheet) {
        ADD_FAILURE() << "the frame opened no sheet";
        return w;
    }
    // The three peaks go into grid rows 2 to 4.
    const char* rows[][2] = {{"20.856", "19.8"}, {"26.636", "100"}, {"50.133", "12.3"}};
    for (int r = 0; r < 3; ++r) {
        w.sheet->Grid1->SetText(TwoTCol, r + 2, QString::fromLatin1(rows[r][0]));
        w.sheet->Grid1->SetText(IntensityCol, r + 2, QString::fromLatin1(rows[r][1]));
    }
    // The zincite-anatase scan as RRUFF.
    w.scan = scan_test::plotScanFile(script, fixture(QStringLiteral("real/dara_TiO2_ZnO_2min.rruff")), 1);
    EXPECT_TRUE(w.scan) << "no scan window opened";
    return w;
}

void openWalkPlot(WalkWindows& windows) {
    // A new peak-pattern window is recognised by Graph2Count growing; the newest one is then found
    // at index Graph2Count of Graph2Windows.
    const int before = Graph2Count;
    windows.frame->toolButton(QStringLiteral("Plot Peaks"))->trigger();
    Options* options = Options::loaded();
    EXPECT_TRUE(options && options->isVisible()) << "the Plot Peaks button opened no Peak Options";
    if (options) QTest::mouseClick(options->Command3D1, Qt::LeftButton);  // Plot
    if (Graph2Count > before) windows.plot = qobject_cast<Graph2*>(Graph2Windows[size_t(Graph2Count)].data());
    EXPECT_TRUE(windows.plot) << "no peak-pattern window opened";
}

AnswerEveryDialog::AnswerEveryDialog() : m_folder(tempFolder()) {
    platform::DialogHandler h;
    h.msgBox = [this](const QString& prompt, int style, const QString&) {
        m_messages.push_back(prompt);
        return answerOf(style);
    };
    // An open request gets the default result, the same one DialogScript::cancelFile queues for a
    // cancelled dialog.
    h.fileDialog = [this](const platform::FileDialogRequest& r) {
        platform::FileDialogResult result;
        if (!r.save) return result;
        QString ext = r.defaultExt;
        if (ext.isEmpty()) {
            // The first pattern of the filter chosen: "Desc|*.kvn|..." gives kvn.
            const QStringList parts = r.filter.split('|');
            // Filter index n points at the pattern half of the nth description|pattern pair, and
            // an index below 1 counts as 1. For "Text|*.txt;*.dat|All|*.*", index 1 gives
            // "*.txt;*.dat", then "*.txt", then "txt"; index 2 gives "*", which contains '*' and
            // so falls back to txt.
            const qsizetype k = 2 * (qMax(r.filterIndex, 1) - 1) + 1;
            if (k < parts.size()) ext = parts[k].section(';', 0, 0).section('.', -1);
            if (ext.contains('*') || ext.isEmpty()) ext = QStringLiteral("txt");
        }
        result.cancelled = false;
        // The counter gives each save a new name, walk1, walk2 and so on, so no command overwrites
        // another's file.
        result.fileName = m_folder + QStringLiteral("/walk%1.").arg(++m_saved) + ext;
        result.filterIndex = qMax(r.filterIndex, 1);
        return result;
    };
    h.showModal = [](QDialog* dialog) {
        dialog->show();
        dialog->close();  // its close box
        return dialog->result();
    };
    h.printDialog = [](const platform::PrintDialogRequest& r) {
        platform::PrintDialogResult result;
        result.cancelled = false;
        // An empty printer name is replaced by Print to PDF so the command still gets a printer.
        result.printerName = r.printerName.isEmpty() ? QStringLiteral("Print to PDF") : r.printerName;
        result.copies = 1;
        result.orientation = r.orientation;
        return result;
    };
    h.colorDialog = [](long) { return platform::ColorDialogResult{}; };
    // The handlers in place before are kept and put back by the destructor, so this object can
    // live inside a scope that already installed its own.
    m_previousDialogs = platform::setDialogHandler(h);
    platform::ShellHandler shell;
    shell.openUrl = [](const QUrl&) { return false; };
    shell.startProgram = [](const QString&, const QStringList&) { return false; };
    m_previousShell = platform::setShellHandler(shell);
}

AnswerEveryDialog::~AnswerEveryDialog() {
    platform::setDialogHandler(m_previousDialogs);
    platform::setShellHandler(m_previousShell);
}

std::vector<QString> AnswerEveryDialog::takeMessages() {
    std::vector<QString> out;
    out.swap(m_messages);
    return out;
}

void runControls(std::vector<Control> controls, AnswerEveryDialog& answers,
                 const std::function<void(const QString&, const std::vector<QString>&)>& after,
                 const std::function<void()>& before) {
    // stable_partition keeps the order within each group while moving the Close and Exit items
    // behind all others, so a window is not closed while other controls of it remain.
    std::stable_partition(controls.begin(), controls.end(),
                          [](const Control& c) { return !closesItsWindow(c.name); });
    for (const Control& c : controls) {
        if (before) before();
        // The QPointer becomes null once the action is deleted with its window; before still ran
        // for such a control.
        if (!c.action || !c.action->isEnabled()) continue;
        c.action->trigger();
        // Events posted by the command are handled before its messages are collected.
        QApplication::processEvents();
        after(c.name, answers.takeMessages());
    }
}

int walkEveryCommand() {
    WalkWindows windows;
    {
        // The script answers the dialogs of opening the scan and, when this scope ends, checks
        // that all its answers were used, before AnswerEveryDialog takes over.
        DialogScript script;
        windows = openWalkFrameAndScan(script);
    }
    if (!windows.scan) return 0;
    AnswerEveryDialog answers;
    int run = 0;
    auto check = [&run](const QString& control, const std::vector<QString>& messages) {
        ++run;
        for (const QString& m : messages)
            EXPECT_FALSE(m.startsWith(QLatin1String("Unexpected error")))
                << control.toStdString() << " failed: " << m.toStdString();
    };
    auto controlsOf = [](QMenuBar* bar, QToolBar* tools, const QString& window) {
        std::vector<Control> all = menuControls(bar, window);
        for (Control& c : toolbarControls(tools, window)) all.push_back(c);
        return all;
    };
    // After each window's walk the frame is checked again, since a command may have closed it.
    runControls(controlsOf(windows.scan->menuBar(), windows.scan->Toolbar1, "Graph3"), answers, check);
    EXPECT_TRUE(windows.frame) << "the frame went";
    if (!windows.frame) return run;
    openWalkPlot(windows);
    if (windows.plot)
        runControls(controlsOf(windows.plot->menuBar(), windows.plot->Toolbar1, "Graph2"), answers, check);
    EXPECT_TRUE(windows.frame) << "the frame went";
    if (!windows.frame) return run;
    // The frame's commands act on the sheet of peaks while it is open.
    auto sheetOfPeaks = [&windows] {
        if (windows.frame && windows.sheet && ActiveSheet() != windows.sheet.data())
            windows.frame->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(windows.sheet->parentWidget()));
    };
    runControls(controlsOf(windows.frame->menuBar(), windows.frame->Toolbar1, "MDIForm1"), answers, check,
                sheetOfPeaks);
    return run;
}

}  // namespace testing_support
