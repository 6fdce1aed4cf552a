// Saving a file without risking the old one: the data go into a temporary
// file in the target's folder, which replaces the target only when it is
// complete.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Writes `data` to `path` through a temporary file beside it that is renamed
// over the target at the end, once every byte is written, synced to the disk
// and the file closed, each step checked.  On any failure the temporary file
// is removed, an existing target keeps its old content, and the result is
// false with the system's description of the failure in `error` ("No space
// left on device").  An existing target keeps its permissions; a symbolic
// link keeps pointing at the file it names, which is replaced.
bool WriteFileReplacing(const QString& path, const QByteArray& data, QString& error);

// Fault injection for the write: when set, it is asked once the first half of
// the data is in the temporary file; a non-empty answer fails the write there
// with that text as its description, as a full disk or a lost network folder
// would.  Cleared by resetFileValues().
inline std::function<QString(const QString& path)> WriteFaultHook;

// Fault injection for the system calls of a save: asked before each step
// ("open", "write", "fdatasync", "close", "rename"); a non-zero answer is the
// system error number that step then fails with, as a failing disk would
// give it.  Cleared by resetFileValues().
inline std::function<int(const QString& step)> SaveStepFaultHook;
