/*
 * Routes every desktop action through one handler held in a function-local static, which starts as
 * the real desktop and can be swapped by tests. ShellOpen decides between a web address and a
 * local path. Local paths are checked on disk, and a missing one is classed by whether its folder
 * exists. ShellStart checks that the program file exists and is executable before starting it.
 * Both report ShellResult codes, and a handler with an empty function falls back to the real call.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace platform {

namespace {

// Made on first call, so a handler installed by setShellHandler replaces it for all later calls.
ShellHandler& handlerSlot() {
    static ShellHandler handler = realShellHandler();
    return handler;
}

bool realOpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool realStartProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

// An empty openUrl in an installed handler still reaches the desktop.
bool openUrl(const QUrl& url) {
    const ShellHandler& h = handlerSlot();
    return h.openUrl ? h.openUrl(url) : realOpenUrl(url);
}

// A missing file: "path not found" when its folder is missing too.
int missingFileResult(const QFileInfo& info) {
    return info.absoluteDir().exists() ? shellFileNotFound : shellPathNotFound;
}

// A text that begins with a URL scheme ("https:", "mailto:" ...).
bool hasScheme(const QString& target) {
    // The pattern matches a letter followed by letters, digits, '+', '.' or '-' and then a colon
    // at the start.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(target).hasMatch();
}

}  // namespace

// Only https with a host passes. "https:foo" parses but has no host, so it is refused with
// shellAccessDenied.
int ShellOpenUrl(const QUrl& url) {
    if (!url.isValid() || url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        return shellAccessDenied;
    return openUrl(url) ? shellSuccess : shellNoAssociation;
}

// Surrounding blanks are dropped first, so "  " counts as empty. An empty target gives
// shellFileNotFound without touching the desktop.
int ShellOpen(const QString& target) {
    const QString t = target.trimmed();
    if (t.isEmpty()) return shellFileNotFound;
    if (hasScheme(t)) return ShellOpenUrl(QUrl(t, QUrl::StrictMode));
    const QFileInfo info(t);
    if (!info.exists()) return missingFileResult(info);
    return openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? shellSuccess : shellNoAssociation;
}

// Checks run in order: blank name, then existence, then executable file. A folder exists but is
// not a file, so it gives shellAccessDenied.
int ShellStart(const QString& program, const QStringList& arguments) {
    if (program.trimmed().isEmpty()) return shellFileNotFound;
    const QFileInfo info(program);
    if (!info.exists()) return missingFileResult(info);
    if (!info.isFile() || !info.isExecutable()) return shellAccessDenied;
    const ShellHandler& h = handlerSlot();
    const QString path = info.absoluteFilePath();
    const bool started = h.startProgram ? h.startProgram(path, arguments) : realStartProgram(path, arguments);
    return started ? shellSuccess : shellInvalidExe;
}

ShellHandler& shellHandler() { return handlerSlot(); }

// Copies the old handler out before overwriting the slot, so the caller can put it back later.
ShellHandler setShellHandler(const ShellHandler& handler) {
    ShellHandler previous = handlerSlot();
    handlerSlot() = handler;
    return previous;
}

ShellHandler realShellHandler() {
    ShellHandler h;
    h.openUrl = realOpenUrl;
    h.startProgram = realStartProgram;
    return h;
}

}  // namespace platform
