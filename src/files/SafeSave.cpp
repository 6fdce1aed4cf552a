/*
 * Writes bytes through QSaveFile, so the file at `path` is replaced only when commit succeeds and
 * an old file survives any failure; each failure leaves its description in `error`.
 */
#include "files/SafeSave.h"

#include <QSaveFile>

bool WriteFileReplacing(const QString& path, const QByteArray& data, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // The bytes go out in two writes so that the hook runs with part of the file written; 5 bytes
    // go out as 2, then 3.
    const qsizetype half = data.size() / 2;
    if (file.write(data.constData(), half) != half) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // A non-empty text from the hook abandons the write as a failed write would.
    if (WriteFaultHook) {
        const QString fault = WriteFaultHook(path);
        if (!fault.isEmpty()) {
            error = fault;
            file.cancelWriting();
            return false;
        }
    }
    const qsizetype rest = data.size() - half;
    if (file.write(data.constData() + half, rest) != rest) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
