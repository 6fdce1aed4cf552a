#include "files/TextLines.h"

#include <QFile>
#include <QStringDecoder>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Eight bytes at a time: a byte of 0x80 or above sets its top bit.
bool hasHighBytes(const char* data, qsizetype n) {
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ull) return true;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80) return true;
    return false;
}
bool hasHighBytes(const QByteArray& bytes) { return hasHighBytes(bytes.constData(), bytes.size()); }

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

FileLineReader::FileLineReader(const QByteArray& bytes) : m_bytes(bytes), m_utf8(ReadsAsUtf8(bytes)) {}

bool FileLineReader::next(QStringView& line) {
    // Line ends are the same bytes in both encodings: split first, then
    // decode the line.
    const char* data = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    if (m_pos >= n) return false;
    qsizetype from = m_pos, to = from;
    while (to < n && data[to] != '\r' && data[to] != '\n') ++to;
    m_pos = to;
    if (m_pos < n) m_pos += data[m_pos] == '\r' && m_pos + 1 < n && data[m_pos + 1] == '\n' ? 2 : 1;
    if (to - from >= 3 && std::memcmp(data + from, "\xEF\xBB\xBF", 3) == 0) from += 3;

    const qsizetype length = to - from;
    if (m_buffer.size() < length) m_buffer.resize(length);
    QChar* out = m_buffer.data();
    qsizetype count = length;
    // A line of ASCII bytes reads alike in both encodings.
    if (m_utf8 && hasHighBytes(data + from, length)) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        count = decoder.appendToBuffer(out, QByteArrayView(data + from, length)) - out;
    } else {
        for (qsizetype i = 0; i < length; ++i) out[i] = QChar(uchar(data[from + i]));
    }
    line = QStringView(out, count);
    return true;
}

qsizetype FileLineReader::linesLeft() const {
    const char* data = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    qsizetype count = 0;
    for (qsizetype i = m_pos; i < n; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n') continue;
        ++count;
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
    }
    // A last line without its end.
    if (n > m_pos && data[n - 1] != '\r' && data[n - 1] != '\n') ++count;
    return count;
}

QStringList FileTextLines(const QByteArray& bytes) {
    QStringList lines;
    FileLineReader reader(bytes);
    QStringView line;
    while (reader.next(line)) lines.append(line.toString());
    return lines;
}

bool ReadFileBytes(const QString& path, QByteArray& bytes, QString* error) {
    bytes.clear();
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
        bytes = file.readAll();
    } catch (const std::bad_alloc&) {
        bytes.clear();
        if (error) *error = QStringLiteral("Out of memory");
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool ReadTextLines(const QString& path, QStringList& lines, QString* error) {
    lines.clear();
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    try {
        lines = FileTextLines(bytes);
    } catch (const std::bad_alloc&) {
        lines.clear();
        if (error) *error = QStringLiteral("Out of memory");
        return false;
    }
    return true;
}
