// Desktop shell services: open a web page or a document with the program the
// desktop associates with it, and start a program with an argument list.
// Every call reports a result code in the shell's convention: above 32 means
// success, 32 or less is the failure code (see ShellResultMessage).  No text is
// ever handed to a command interpreter.
//
// The two actions that reach the desktop go through a replaceable handler,
// like the dialog services, so that tests record them instead of opening a
// browser or starting a program.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace platform {

// Result codes.
enum ShellResult : int {
    shellUnknownError = 0,
    shellFileNotFound = 2,
    shellPathNotFound = 3,
    shellAccessDenied = 5,
    shellInvalidExe = 11,
    shellNoAssociation = 31,
    shellSuccess = 42,
};

// Opens a target: an https address in the web browser; otherwise the target
// is a local file or folder, opened through its file URL.  A missing file
// gives shellFileNotFound (shellPathNotFound when its folder is missing too),
// an address of another scheme (http, ftp, file, javascript ...) is refused
// with shellAccessDenied, and a desktop that cannot open it gives
// shellNoAssociation.
int ShellOpen(const QString& target);
// Opens an https address (anything else is refused with shellAccessDenied).
int ShellOpenUrl(const QUrl& url);
// Starts a program, detached, with its arguments passed as a list.  The file
// must exist (shellFileNotFound / shellPathNotFound) and be an executable
// file (shellAccessDenied); a program that cannot be started gives
// shellInvalidExe.  Nothing is started when a check fails.
int ShellStart(const QString& program, const QStringList& arguments = {});

// True for a result that means success.
inline bool ShellSucceeded(int result) { return result > 32; }

// The handler behind the services.  A function left empty falls back to the
// real desktop.
struct ShellHandler {
    std::function<bool(const QUrl& url)> openUrl;
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
};

ShellHandler& shellHandler();
// Installs a handler; returns the one it replaces.
ShellHandler setShellHandler(const ShellHandler& handler);
// The real desktop: QDesktopServices::openUrl and QProcess::startDetached.
ShellHandler realShellHandler();

}  // namespace platform
