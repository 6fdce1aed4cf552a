/*
 * Holds the test runner's shared machinery. runTestExecutable starts an offscreen QApplication
 * under a temporary root folder and adds CaseListener, which before each test installs dialog and
 * desktop handlers that fail the test, points settings and print output at fresh folders and, in
 * Reset mode, clears program state and runs every registered reset; after each test it closes the
 * program's windows. DialogScript installs queue-driven handlers for its lifetime: a test queues
 * answers in the order the program will ask, each dialog takes the front one, and the destructor
 * restores the previous handler and fails on answers left over.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "app/ProgramState.h"

namespace testing_support {

namespace {
// A function-local static, so the vector exists the first time registerReset is called, whenever
// that is.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
// Created in runTestExecutable before any test and deleted after the run; every folder from
// newFolderUnderRoot lives under it.
QTemporaryDir* g_tempRoot = nullptr;

// Fails any test that shows a message box or a file dialog without a script.
platform::DialogHandler unexpectedHandler() {
    platform::DialogHandler h;
    h.msgBox = [](const QString& prompt, int style, const QString& title) {
        ADD_FAILURE() << "unexpected message box: \"" << prompt.toStdString() << "\" titled \""
                      << title.toStdString() << "\"";
        // Cancel lets the command back out once the failure is recorded.
        return int(platform::vbCancel);
    };
    h.fileDialog = [](const platform::FileDialogRequest& r) {
        ADD_FAILURE() << "unexpected file dialog: " << r.title.toStdString();
        return platform::FileDialogResult{};
    };
    h.showModal = [](QDialog*) {
        ADD_FAILURE() << "unexpected modal dialog";
        return 0;
    };
    h.printDialog = [](const platform::PrintDialogRequest&) {
        ADD_FAILURE() << "unexpected print dialog";
        return platform::PrintDialogResult{};
    };
    h.colorDialog = [](long) {
        ADD_FAILURE() << "unexpected colour dialog";
        return platform::ColorDialogResult{};
    };
    return h;
}

// Fails any test that would open a web page or document, or start a program,
// on the real desktop (tests install a recording shell handler).
platform::ShellHandler unexpectedShell() {
    platform::ShellHandler h;
    h.openUrl = [](const QUrl& url) {
        ADD_FAILURE() << "unexpected desktop open: " << url.toString().toStdString();
        return false;
    };
    h.startProgram = [](const QString& program, const QStringList&) {
        ADD_FAILURE() << "unexpected program start: " << program.toStdString();
        return false;
    };
    return h;
}

// A new folder under the run's temporary root, removed with the root.
QString newFolderUnderRoot(const QString& prefix) {
    // The XXXXXX becomes a unique suffix; auto-remove is turned off so the folder outlives this
    // local object and goes only when the root is deleted.
    QTemporaryDir dir(g_tempRoot->path() + '/' + prefix + "-XXXXXX");
    dir.setAutoRemove(false);
    return dir.path();
}

class CaseListener : public ::testing::EmptyTestEventListener {
public:
    explicit CaseListener(CaseStart start) : m_start(start) {}

private:
    void OnTestStart(const ::testing::TestInfo&) override {
        platform::setDialogHandler(unexpectedHandler());
        platform::setShellHandler(unexpectedShell());
        platform::setSettingsFolder(newFolderUnderRoot(QStringLiteral("settings")));
        platform::setPrintOutputFolder(tempFolder());
        // Reset mode puts program state back before each test; the other mode depends on a fresh
        // process, so a second case in the same process is failed.
        if (m_start == CaseStart::Reset) {
            resetProgramState();
            for (auto& r : resets()) r();
        } else if (++m_cases > 1) {
            ADD_FAILURE() << "a case that starts as the program does needs a process of its own "
                             "(ctest runs each so; by hand choose one with --gtest_filter)";
        }
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Closing every window and reinstalling the failing handler keeps one test's windows and
        // handler from reaching the next.
        closeAllProgramWindows();
        platform::setDialogHandler(unexpectedHandler());
    }
    CaseStart m_start;
    int m_cases = 0;
};
}  // namespace

void registerReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

QString tempFolder() { return newFolderUnderRoot(QStringLiteral("t")); }

// KORVANE_FIXTURES is a macro fixed when the tests are built.
QString fixture(const QString& relative) { return QStringLiteral(KORVANE_FIXTURES) + "/" + relative; }
QString sharedData(const QString& relative) {
    // KORVANE_SHARED_DATA in the environment names another copy of the shared
    // data (a work tree whose neighbour folder is not the shared one).
    const QString other = qEnvironmentVariable("KORVANE_SHARED_DATA");
    return QDir::cleanPath((other.isEmpty() ? QStringLiteral(KORVANE_SHARED_DATA) : other) + "/" + relative);
}

// Empty when the file is absent, so a caller can tell that the scan is not available.
QString measuredQuartzScan() {
    const QString path = sharedData(QStringLiteral("scans/xy/powdR_quartz.xy"));
    return QFileInfo::exists(path) ? path : QString();
}

DialogScript::DialogScript() {
    platform::DialogHandler h;
    h.msgBox = [this](const QString& prompt, int style, const QString& title) {
        // Every message is recorded even when unscripted; with no answer queued the test fails and
        // the box gets OK if it has only OK, else Cancel.
        m_messages.push_back({prompt, style, title});
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected message box: \"" << prompt.toStdString() << "\" titled \""
                          << title.toStdString() << "\"";
            return (style & 7) == platform::vbOKOnly ? int(platform::vbOK) : int(platform::vbCancel);
        }
        // Answers are used first in, first out, so they must be queued in the order the program
        // asks.
        int a = m_answers.front();
        m_answers.pop_front();
        return a;
    };
    h.fileDialog = [this](const platform::FileDialogRequest& r) {
        m_fileRequests.push_back(r);
        if (m_files.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << r.title.toStdString();
            return platform::FileDialogResult{};
        }
        auto f = m_files.front();
        m_files.pop_front();
        return f;
    };
    h.printDialog = [this](const platform::PrintDialogRequest& r) {
        m_printRequests.push_back(r);
        if (m_prints.empty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return platform::PrintDialogResult{};
        }
        auto p = m_prints.front();
        m_prints.pop_front();
        return p;
    };
    h.colorDialog = [this](long initial) {
        m_colorRequests.push_back(initial);
        if (m_colors.empty()) {
            ADD_FAILURE() << "unexpected colour dialog";
            return platform::ColorDialogResult{};
        }
        auto c = m_colors.front();
        m_colors.pop_front();
        return c;
    };
    // Modal dialogs are not recorded; the queued act works the dialog and its return value becomes
    // the dialog's result.
    h.showModal = [this](QDialog* dlg) {
        if (m_modals.empty()) {
            ADD_FAILURE() << "unexpected modal dialog";
            return 0;
        }
        auto act = m_modals.front();
        m_modals.pop_front();
        return act(dlg);
    };
    // The previous handler is kept so that the listener's failing handler, or that of an enclosing
    // script, comes back when this one ends.
    m_previous = platform::setDialogHandler(h);
}

DialogScript::~DialogScript() {
    platform::setDialogHandler(m_previous);
    // An answer left over means the program asked fewer questions than the test expected.
    if (!m_answers.empty()) ADD_FAILURE() << m_answers.size() << " scripted message answer(s) not used";
    if (!m_files.empty()) ADD_FAILURE() << m_files.size() << " scripted file choice(s) not used";
    if (!m_prints.empty()) ADD_FAILURE() << m_prints.size() << " scripted print dialog answer(s) not used";
    if (!m_modals.empty()) ADD_FAILURE() << m_modals.size() << " scripted modal dialog(s) not used";
    if (!m_colors.empty()) ADD_FAILURE() << m_colors.size() << " scripted colour choice(s) not used";
}

void DialogScript::answer(int reply) { m_answers.push_back(reply); }
void DialogScript::chooseFile(const QString& path, int filterIndex) {
    platform::FileDialogResult r;
    r.cancelled = false;
    r.fileName = path;
    r.filterIndex = filterIndex;
    m_files.push_back(r);
}
// A default result stands for a cancelled dialog.
void DialogScript::cancelFile() { m_files.push_back(platform::FileDialogResult{}); }
void DialogScript::choosePrint(const QString& printerName, int copies, int orientation) {
    platform::PrintDialogResult r;
    r.cancelled = false;
    r.printerName = printerName;
    r.copies = copies;
    r.orientation = orientation;
    m_prints.push_back(r);
}
void DialogScript::cancelPrint() { m_prints.push_back(platform::PrintDialogResult{}); }
void DialogScript::chooseColor(long color) {
    platform::ColorDialogResult r;
    r.cancelled = false;
    r.color = color;
    m_colors.push_back(r);
}
void DialogScript::cancelColor() { m_colors.push_back(platform::ColorDialogResult{}); }
void DialogScript::onModal(std::function<int(QDialog*)> act) { m_modals.push_back(std::move(act)); }
// With no message shown yet, a default ShownMessage is returned instead of failing.
ShownMessage DialogScript::last() const { return m_messages.empty() ? ShownMessage{} : m_messages.back(); }

}  // namespace testing_support

int testing_support::runTestExecutable(int argc, char** argv, CaseStart start) {
    // The platform plugin must be chosen before QApplication is constructed, and offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Korvane");
    testing_support::g_tempRoot = new QTemporaryDir();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::CaseListener(start));
    int rc = RUN_ALL_TESTS();
    // Settings are written out before the root, which holds every test's settings folder, is
    // deleted.
    platform::syncSettings();
    delete testing_support::g_tempRoot;
    return rc;
}
