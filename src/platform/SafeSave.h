// Saving a file without risking the old one: the data go into a temporary
// file in the target's folder, which replaces the target only when it is
// complete.  The same steps serve a file that another writer fills by name
// (the PDF printer): CreateTemporaryBeside, then ReplaceWithTemporary.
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

// For a writer that fills a file by its name: a new empty temporary file in
// the folder of `path`, returned by name, or "" with the system's reason in
// `error` (a folder that cannot be written, an existing target the user may
// not write).
QString CreateTemporaryBeside(const QString& path, QString& error);

// Puts a complete temporary file from CreateTemporaryBeside in place of
// `path` with the same checked steps as WriteFileReplacing (the data synced
// to the disk, the file closed, an existing target's permissions kept, the
// rename).  On any failure the temporary file is removed, the target keeps
// its old content and the result is false with the reason in `error`.
bool ReplaceWithTemporary(const QString& temporary, const QString& path, QString& error);

// Fault injection for the write: when set, it is asked once the first half of
// the data is in the temporary file; a non-empty answer fails the write there
// with that text as its description, as a full disk or a lost network folder
// would.  For a file another writer filled (ReplaceWithTemporary) it is asked
// once, before the sync, and stands for that writer's writes.  Cleared by
// resetFileValues().
inline std::function<QString(const QString& path)> WriteFaultHook;

// Fault injection for the system calls of a save: asked before each step
// ("open", "write", "fdatasync", "close", "rename"); a non-zero answer is the
// system error number that step then fails with, as a failing disk would
// give it.  ReplaceWithTemporary asks "write" once, as above.  Cleared by
// resetFileValues().
inline std::function<int(const QString& step)> SaveStepFaultHook;
