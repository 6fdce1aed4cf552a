// Shared test support: the application object, a private settings folder,
// the program-state reset before each test, and scripted dialogs.
#pragma once

#include <QString>
#include <cerrno>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"

namespace testing_support {

// The failures of a save's system calls that a user meets (full disk, no
// rights, a failing device, a full quota, another file system), by the
// step the save's fault hook names, with the text the system gives.
struct SaveFault {
    const char* step;
    int error;
    const char* reason;
};
inline constexpr SaveFault kSaveFaults[] = {
    {"open", EACCES, "Permission denied"},
    {"write", ENOSPC, "No space left on device"},
    {"fdatasync", EIO, "Input/output error"},
    {"close", EDQUOT, "Disk quota exceeded"},
    {"rename", EXDEV, "Invalid cross-device link"},
};

// A message box that was shown.
struct ShownMessage {
    QString prompt;
    int style = 0;
    QString title;
};

// Scripted dialogs: every message box, file dialog, print dialog and colour
// dialog is
// answered from the queues below and recorded.  A message box with no queued answer fails the
// running test (a message nobody expected) and answers vbCancel/vbOK.
class DialogScript {
public:
    DialogScript();   // installs itself
    ~DialogScript();  // restores the previous handler

    // Queues the answer of the next message box (vbYes, vbNo, vbOK ...).
    void answer(int reply);
    // Queues the answer of the next file dialog.
    void chooseFile(const QString& path, int filterIndex = 1);
    void cancelFile();
    // Queues what the next modal dialog does: the function receives the
    // dialog and returns its result code (it may set controls and press
    // buttons).
    void onModal(std::function<int(QDialog*)> act);
    // Queues the answer of the next system print or print set-up dialog.
    void choosePrint(const QString& printerName, int copies = 1, int orientation = 1);
    void cancelPrint();
    // Queues the answer of the next colour dialog (a colour as red + 256
    // green + 65536 blue).
    void chooseColor(long color);
    void cancelColor();

    const std::vector<ShownMessage>& messages() const { return m_messages; }
    const std::vector<platform::FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    const std::vector<platform::PrintDialogRequest>& printRequests() const { return m_printRequests; }
    // The colours the colour dialogs were opened on.
    const std::vector<long>& colorRequests() const { return m_colorRequests; }
    // The last message shown, or an empty one.
    ShownMessage last() const;
    void clear() { m_messages.clear(); m_fileRequests.clear(); }

private:
    platform::DialogHandler m_previous;
    std::deque<int> m_answers;
    std::deque<platform::FileDialogResult> m_files;
    std::deque<std::function<int(QDialog*)>> m_modals;
    std::vector<ShownMessage> m_messages;
    std::vector<platform::FileDialogRequest> m_fileRequests;
    std::deque<platform::PrintDialogResult> m_prints;
    std::vector<platform::PrintDialogRequest> m_printRequests;
    std::deque<platform::ColorDialogResult> m_colors;
    std::vector<long> m_colorRequests;
};

// A temporary folder that lives for the test.  (Each test also gets a fresh
// print output folder: every printed document goes into a PDF file there,
// see platform::setPrintOutputFolder and platform::printedFiles.)
QString tempFolder();

// Path of a fixture under tests/fixtures and of a file under ../shared/data.
QString fixture(const QString& relative);
QString sharedData(const QString& relative);

// The measured quartz scan (an XY file).  Its licence (GPL) keeps it out of
// the repository: it is read from ../shared/data, and is "" when that is
// absent; a test then skips with kNoQuartzScan.
QString measuredQuartzScan();
inline constexpr const char* kNoQuartzScan =
    "the measured quartz scan (GPL, not copied into the repository) is read from ../shared/data, which is absent";

// How each case of a test executable starts: from the union of the resets,
// resetProgramState() (every suite but one), or as the program's main()
// leaves the program, with no reset (tests/fresh; one case per process, as
// ctest runs them).  Each case gets its own settings and print folders.
enum class CaseStart { Reset, AsProgram };
// The test executable's main(): runs the selected cases.
int runTestExecutable(int argc, char** argv, CaseStart start);

// Functions run before each test to restore the program's start-up state;
// each module's reset registers itself here (see resetProgramState()).
void registerReset(std::function<void()> reset);

}  // namespace testing_support
