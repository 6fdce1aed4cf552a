// What the harnesses share: the application object for the ones that drive
// windows, a folder for their files, silent answers to every message box and
// file dialog, and the check that ends a run when an oracle fails.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// A QApplication on the offscreen platform, made once per process.
void ensureApplication();
// The frame with its first sheet, made once (ensureApplication first);
// `renew` destroys and makes it again (the sheet list only grows).
void ensureFrame(bool renew = false);
// A folder of this process, removed when it ends.
QString runFolder();
// Writes bytes to a file of the run folder and returns its path.
QString writeRunFile(const QString& name, const QByteArray& bytes);
// Message boxes answer OK (the texts are kept in `messages`), file dialogs
// choose `chosenFile` with `chosenFilter`.
void silenceDialogs();
inline QStringList messages;
inline QString chosenFile;
inline int chosenFilter = 1;

// Ends the run: libFuzzer keeps the input that made an oracle fail.
[[noreturn]] void fail(const char* what, const QString& detail);

// Takes bytes from the front of the input.
struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    QByteArray rest() const { return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)); }
};

}  // namespace fuzz

#define FUZZ_CHECK(cond, detail)                                 \
    do {                                                         \
        if (!(cond)) ::fuzz::fail(#cond, QString(detail));       \
    } while (0)
