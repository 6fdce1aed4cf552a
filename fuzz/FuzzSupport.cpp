/*
 * Gives the fuzz harnesses one setup per process: a temporary run folder made on first use and
 * removed at exit, an offscreen QApplication whose settings and printouts go into that folder, a
 * frame that can be rebuilt from reset program state, dialog handlers that answer without a user,
 * and an abort when an oracle fails.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/AppState.h"
#include "app/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/Settings.h"

namespace fuzz {

namespace {
QTemporaryDir& folder() {
    // Made on first call only; the atexit handler deletes it when the process exits, and its
    // destructor removes the folder with everything written there.
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        std::atexit([] { delete &folder(); });
        return d;
    }();
    return *dir;
}
}  // namespace

QString runFolder() { return folder().path(); }

QString writeRunFile(const QString& name, const QByteArray& bytes) {
    const QString path = runFolder() + '/' + name;
    QFile file(path);
    // A failed open or a short write aborts the run; Truncate replaces a file of the same name
    // from an earlier input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("the harness could not write its file", path);
    return path;
}

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "korvane-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
    platform::setSettingsFolder(runFolder() + "/settings");
    platform::setPrintOutputFolder(runFolder());
    silenceDialogs();
}

void ensureFrame(bool renew) {
    if (frame() && !renew) return;
    // A renewed frame is rebuilt only after every program window is closed and the program state
    // is reset.
    if (frame()) destroyFrame();
    closeAllProgramWindows();
    resetProgramState();
    createFrame();
}

void silenceDialogs() {
    platform::DialogHandler h;
    h.msgBox = [](const QString& prompt, int style, const QString&) {
        messages << prompt;
        // The low three bits pick the buttons: Yes/No and Yes/No/Cancel boxes answer No, every
        // other style answers OK.
        return (style & 7) == platform::vbYesNo || (style & 7) == platform::vbYesNoCancel ? int(platform::vbNo)
                                                                                           : int(platform::vbOK);
    };
    h.fileDialog = [](const platform::FileDialogRequest&) {
        platform::FileDialogResult r;
        // An empty chosenFile reads as a cancelled dialog.
        r.cancelled = chosenFile.isEmpty();
        r.fileName = chosenFile;
        r.filterIndex = chosenFilter;
        return r;
    };
    h.showModal = [](QDialog*) { return 0; };
    h.printDialog = [](const platform::PrintDialogRequest&) { return platform::PrintDialogResult{}; };
    h.colorDialog = [](long) { return platform::ColorDialogResult{}; };
    platform::setDialogHandler(h);
}

void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "\n*** oracle failed: %s\n%s\n", what, detail.toLocal8Bit().constData());
    // Flushed before abort, so the message reaches the log.
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
