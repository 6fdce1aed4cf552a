#include "platform/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The steps, each checked: a temporary file beside the target (created new,
// with the target's permissions when it exists), every byte written (a short
// write is continued, so a full disk ends in the system's own error), the
// data synced to the disk, the file closed, and only then renamed over the
// target.  A file another writer filled by name (CreateTemporaryBeside) goes
// through the same last steps.  The folder is synced last so the new name lasts too; that step
// cannot fail the save any more, the new file being complete by then.

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The injected failure of a step, 0 for none.
int injected(const char* step) { return SaveStepFaultHook ? SaveStepFaultHook(QString::fromLatin1(step)) : 0; }

bool writeAll(int fd, const char* data, qsizetype size, int& error) {
    while (size > 0) {
        if ((error = injected("write")) != 0) return false;
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) {  // no progress and no reason given: the disk is full
            error = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The file a save writes to: the target of a symbolic link, else the path.
QString finalPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

// A new temporary file beside `target`; -1 with `error` set on failure.
int createTemporary(const QByteArray& target, QByteArray& name, int& error) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash == 0 ? 1 : slash);
    const QByteArray base = target.mid(slash + 1);
    if ((error = injected("open")) != 0) return -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + (folder.endsWith('/') ? "" : "/") + '.' + base + '.' +
               QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = errno;
    return -1;
}

void syncFolderOf(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash == 0 ? 1 : slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file a save replaces, and what it is now.
struct Target {
    QByteArray name;
    struct stat existing {};
    bool exists = false;
};

// False with the reason when `path` may not be replaced: no name, or an
// existing file the user may not write (not replaced behind his back).
bool resolveTarget(const QString& path, Target& t, QString& error) {
    if (path.isEmpty()) {
        error = QStringLiteral("No file name");
        return false;
    }
    t.name = QFile::encodeName(finalPath(path));
    t.exists = ::stat(t.name.constData(), &t.existing) == 0;
    if (t.exists && ::access(t.name.constData(), W_OK) != 0) {
        error = systemError(errno);
        return false;
    }
    return true;
}

// The steps after the last byte, on the temporary file open on `fd`: an
// existing target's permissions, the sync, the close and the rename.  On
// failure the temporary file is removed.
bool finishReplacing(int fd, const QByteArray& temporary, const Target& t, QString& error) {
    const auto fail = [&](const QString& why) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.constData());
        error = why;
        return false;
    };
    if (t.exists && S_ISREG(t.existing.st_mode) && ::fchmod(fd, t.existing.st_mode & 07777) != 0)
        return fail(systemError(errno));
    int err = 0;
    if ((err = injected("fdatasync")) != 0 || ::fdatasync(fd) != 0) return fail(systemError(err ? err : errno));
    // The descriptor is gone after close() whatever it answers.
    err = injected("close");
    const int closed = ::close(fd);
    fd = -1;
    if (err != 0 || closed != 0) return fail(systemError(err ? err : errno));

    if ((err = injected("rename")) != 0 || ::rename(temporary.constData(), t.name.constData()) != 0)
        return fail(systemError(err ? err : errno));
    syncFolderOf(t.name);
    return true;
}

}  // namespace

bool WriteFileReplacing(const QString& path, const QByteArray& data, QString& error) {
    Target t;
    if (!resolveTarget(path, t, error)) return false;
    int err = 0;
    QByteArray temporary;
    const int fd = createTemporary(t.name, temporary, err);
    if (fd < 0) {
        error = systemError(err);
        return false;
    }
    const auto fail = [&](const QString& why) {
        ::close(fd);
        ::unlink(temporary.constData());
        error = why;
        return false;
    };
    const qsizetype half = data.size() / 2;
    if (!writeAll(fd, data.constData(), half, err)) return fail(systemError(err));
    if (WriteFaultHook) {
        const QString fault = WriteFaultHook(path);
        if (!fault.isEmpty()) return fail(fault);
    }
    if (!writeAll(fd, data.constData() + half, data.size() - half, err)) return fail(systemError(err));
    return finishReplacing(fd, temporary, t, error);
}

QString CreateTemporaryBeside(const QString& path, QString& error) {
    Target t;
    if (!resolveTarget(path, t, error)) return QString();
    int err = 0;
    QByteArray temporary;
    const int fd = createTemporary(t.name, temporary, err);
    if (fd < 0) {
        error = systemError(err);
        return QString();
    }
    ::close(fd);
    return QFile::decodeName(temporary);
}

bool ReplaceWithTemporary(const QString& temporary, const QString& path, QString& error) {
    const QByteArray name = QFile::encodeName(temporary);
    const auto drop = [&](const QString& why) {
        ::unlink(name.constData());
        error = why;
        return false;
    };
    Target t;
    QString refused;
    if (!resolveTarget(path, t, refused)) return drop(refused);
    // The writer's writes, as the fault hooks stand for them.
    if (const int err = injected("write")) return drop(systemError(err));
    if (WriteFaultHook) {
        const QString fault = WriteFaultHook(path);
        if (!fault.isEmpty()) return drop(fault);
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return drop(systemError(errno));
    return finishReplacing(fd, name, t, error);
}
