// The size of a text file without the padding of its rows: every line
// counted without the tabs that end it (a sheet saved as a peak file pads
// each row with tabs up to its last column), line ends included.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline double unpaddedBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = f.readAll();
    double size = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        qsizetype text = end;
        if (text > start && bytes[text - 1] == '\r') --text;
        const qsizetype ending = end - text + (next - end);  // CR and LF kept
        while (text > start && bytes[text - 1] == '\t') --text;
        size += double(text - start + ending);
        start = next;
    }
    return size;
}
