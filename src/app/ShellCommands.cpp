/*
 * Starts external programs and web pages, and turns shell results into messages. The web-page
 * items pass a strictly parsed URL to ShellOpenUrl. ConvertFile and OpenExternalDatabase start a
 * program path and show a path dialog, whose cancel is read from the shared CancelFlag. Each
 * failed start goes through ReportShellResult, and an exception is shown in an Open File Error
 * box. resetShellValues puts the path and page values back to what they held at start.
 */
#include "app/ShellCommands.h"

#include <exception>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/PathDialogs.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/StartValues.h"

using namespace platform;

QString DefaultDataBasePath() { return ProgramFolder() + QStringLiteral("/ruvaldo.exe"); }
QString DefaultConvertPath() { return ProgramFolder() + QStringLiteral("/zelvor.exe"); }

// A result above 32 counts as success and gives an empty text. A listed code gets its own text,
// and any other value of 32 or less, such as 0, 1 or 4, gives Unknown error.
QString ShellResultMessage(int result) {
    if (result > 32) return QString();
    switch (result) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 5: return QStringLiteral("Access denied");
    case 8: return QStringLiteral("Out of memory");
    case 11: return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26: return QStringLiteral("A sharing violation occurred");
    case 27: return QStringLiteral("Incomplete or invalid file association");
    case 28: return QStringLiteral("DDE Time out");
    case 29: return QStringLiteral("DDE transaction failed");
    case 30: return QStringLiteral("DDE busy");
    case 31: return QStringLiteral("No association for file extension");
    case 32: return QStringLiteral("DLL not found");
    default: return QStringLiteral("Unknown error");
    }
}

bool ReportShellResult(int result) {
    if (ShellSucceeded(result)) return true;
    MsgBox(ShellResultMessage(result), vbOKOnly);
    return false;
}

void OpenWebPage(const QString& address) {
    // Web pages only: an address of any other kind is refused.
    ReportShellResult(ShellOpenUrl(QUrl(address.trimmed(), QUrl::StrictMode)));
}

namespace {

void reportError(const std::exception& e) {
    MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Open File Error"));
}

}  // namespace

void ConvertFile() {
    try {
        // Paths are case-sensitive here: the program folder's path is kept as it is.
        Convert = DefaultConvertPath();
        // The converter is first tried at its default path in the program folder. Only when that
        // fails is the path dialog shown, and the second start uses whatever Convert holds after
        // the dialog.
        if (ShellSucceeded(ShellStart(Convert))) return;
        ConvertX* dlg = ConvertX::instance();
        dlg->Form_Load();
        ShowModal(dlg);
        // CancelFlag is cleared on a cancel so it does not carry over into the next command.
        if (CancelFlag) {
            CancelFlag = false;
            return;
        }
        ReportShellResult(ShellStart(Convert));
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void OpenExternalDatabase() {
    try {
        // Paths are case-sensitive here: the database path is kept as it is.
        dbases* dlg = dbases::instance();
        dlg->Form_Load();
        ShowModal(dlg);
        if (CancelFlag) {
            CancelFlag = false;
            return;
        }
        // The dialog is always shown first here, and DataBase is started with the value it holds
        // after the dialog.
        ReportShellResult(ShellStart(DataBase));
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void registerShellCommands() {
    registerMenuHandler(QStringLiteral("mnuAmeriMin"), [](int) { OpenWebPage(kAmericanMineralogistPage); });
    registerMenuHandler(QStringLiteral("mnuRuff"), [](int) { OpenWebPage(kRruffPage); });
    registerMenuHandler(QStringLiteral("mnuWeb"), [](int) { OpenWebPage(HomePage); });
    registerMenuHandler(QStringLiteral("mnuUpdate2"), [](int) { OpenWebPage(UpdatePage); });
    registerMenuHandler(QStringLiteral("mnuConvert"), [](int) { ConvertFile(); });
    registerMenuHandler(QStringLiteral("mnuDatabase"), [](int) { OpenExternalDatabase(); });
    registerMenuHandler(QStringLiteral("mnuDatabase2"), [](int) { OpenExternalDatabase(); });
}

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(DataBase, Convert, HomePage, UpdatePage, SysInfo);
}  // namespace

// Puts DataBase, Convert, HomePage, UpdatePage and SysInfo back to the values recorded in
// kAtStart.
void resetShellValues() {
    kAtStart.restore();
}
