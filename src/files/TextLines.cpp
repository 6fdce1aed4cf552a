#include "files/TextLines.h"

#include <QFile>
#include <QStringDecoder>
#include <cstring>
#include <new>

namespace {

bool hasHighBytes(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

}  // namespace

bool ReadsAsUtf8(const QByteArray& bytes) { return hasHighBytes(bytes) && isValidUtf8(bytes); }

QString DecodeFileText(const QByteArray& bytes) {
    if (ReadsAsUtf8(bytes)) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    return QString::fromLatin1(bytes);
}

QByteArray EncodeFileText(const QString& text) {
    bool latin1 = true;
    for (QChar c : text) {
        if (c.unicode() > 0xFF) {
            latin1 = false;
            break;
        }
    }
    if (latin1) {
        QByteArray bytes = text.toLatin1();
        // Latin-1 bytes that happen to form valid UTF-8 ("Ã©") would be read
        // back as other characters: write those texts as UTF-8.
        if (!ReadsAsUtf8(bytes)) return bytes;
    }
    return text.toUtf8();
}

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    const QChar* data = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        lines.append(QString(data + start, i - start));
        if (c == u'\r' && i + 1 < n && data[i + 1].unicode() == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(QString(data + start, n - start));
    return lines;
}

QStringList FileTextLines(const QByteArray& bytes) {
    QStringList lines;
    // Line ends are the same bytes in both encodings: split first, then
    // decode each line.
    const bool utf8 = ReadsAsUtf8(bytes);
    const char* data = bytes.constData();
    const qsizetype n = bytes.size();
    const auto add = [&](qsizetype from, qsizetype to) {
        if (to - from >= 3 && std::memcmp(data + from, "\xEF\xBB\xBF", 3) == 0) from += 3;
        lines.append(utf8 ? QString::fromUtf8(data + from, to - from) : QString::fromLatin1(data + from, to - from));
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n') continue;
        add(start, i);
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) add(start, n);
    return lines;
}

bool ReadTextLines(const QString& path, QStringList& lines, QString* error) {
    lines.clear();
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("No file name");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    try {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            if (error) *error = file.errorString();
            return false;
        }
        lines = FileTextLines(bytes);
    } catch (const std::bad_alloc&) {
        lines.clear();
        if (error) *error = QStringLiteral("Out of memory");
        return false;
    }
    return true;
}
