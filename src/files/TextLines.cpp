#include "files/TextLines.h"

#include <QFile>
#include <QStringDecoder>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <limits>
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

bool isValidUtf8(QByteArrayView bytes) {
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

namespace {

// One line's bytes decoded into `buffer` (a leading byte-order mark
// dropped); the view of it.
QStringView decodeLine(const char* data, qsizetype length, bool utf8, QString& buffer) {
    if (length >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        data += 3;
        length -= 3;
    }
    if (buffer.size() < length) buffer.resize(length);
    QChar* out = buffer.data();
    qsizetype count = length;
    // A line of ASCII bytes reads alike in both encodings.
    if (utf8 && hasHighBytes(data, length)) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        count = decoder.appendToBuffer(out, QByteArrayView(data, length)) - out;
    } else {
        for (qsizetype i = 0; i < length; ++i) out[i] = QChar(uchar(data[i]));
    }
    return QStringView(out, count);
}

// The rest of an open file.
bool readOpenFile(QFile& file, QByteArray& bytes, QString* error) {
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

constexpr qsizetype kChunk = qsizetype(1) << 18;

// Whether bytes given in pieces are valid UTF-8 as a whole: each piece is
// checked up to its last whole character, the bytes of a character cut by
// the end of a piece go with the next one.
class Utf8Check {
public:
    void add(const char* data, qsizetype n) {
        QByteArray piece = m_carry;
        piece.append(data, n);
        qsizetype cut = piece.size();
        for (qsizetype back = 1; back <= 3 && back <= piece.size(); ++back) {
            const uchar c = uchar(piece[piece.size() - back]);
            if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
            const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (length > back) cut = piece.size() - back;
            break;
        }
        m_carry = piece.sliced(cut);
        if (!isValidUtf8(piece.first(cut))) m_valid = false;
    }
    bool valid() const { return m_valid && m_carry.isEmpty(); }

private:
    QByteArray m_carry;
    bool m_valid = true;
};

}  // namespace

bool FileLineReader::next(QStringView& line) {
    // Line ends are the same bytes in both encodings: split first, then
    // decode the line.
    const char* data = m_bytes.data();
    const qsizetype n = m_bytes.size();
    if (m_pos >= n) return false;
    qsizetype from = m_pos;
    qsizetype to = from;
    uchar seen = 0;  // the bits of every byte of the line
    for (; to < n; ++to) {
        const uchar c = uchar(data[to]);
        if (c <= '\r') {
            if (c == '\r' || c == '\n') break;
            if (c == 0) m_nul = true;
        }
        seen |= c;
    }
    m_pos = to;
    if (m_pos < n) m_pos += data[m_pos] == '\r' && m_pos + 1 < n && data[m_pos + 1] == '\n' ? 2 : 1;
    if (to - from >= 3 && std::memcmp(data + from, "\xEF\xBB\xBF", 3) == 0) {
        from += 3;
        seen = hasHighBytes(data + from, to - from) ? 0x80 : 0;
    }
    const qsizetype length = to - from;
    if (m_buffer.size() < length) m_buffer.resize(length);
    QChar* out = m_buffer.data();
    if (seen & 0x80) {
        if (m_encoding == Encoding::Unknown)
            m_encoding = isValidUtf8(m_bytes) ? Encoding::Utf8 : Encoding::Latin1;
        if (m_encoding == Encoding::Utf8) {
            QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            line = QStringView(out, decoder.appendToBuffer(out, QByteArrayView(data + from, length)) - out);
            return true;
        }
    }
    // Latin-1, or ASCII, which reads alike in both encodings.
    for (qsizetype i = 0; i < length; ++i) out[i] = QChar(uchar(data[from + i]));
    line = QStringView(out, length);
    return true;
}

bool FileBytes::open(const QString& path, QString* error) {
    m_data = nullptr;
    m_size = 0;
    m_read.clear();
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("No file name");
        return false;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        if (error) *error = m_file.errorString();
        return false;
    }
    const qint64 size = m_file.size();
    if (size > 0 && size <= std::numeric_limits<qsizetype>::max()) {
        if (uchar* mapped = m_file.map(0, size)) {
            m_data = reinterpret_cast<const char*>(mapped);
            m_size = qsizetype(size);
            return true;
        }
    }
    // Files the system does not map (a pipe, a file of /proc) are read.
    if (!readOpenFile(m_file, m_read, error)) return false;
    m_data = m_read.constData();
    m_size = m_read.size();
    return true;
}

bool FileLineStream::open(const QString& path, QString* error) {
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("No file name");
        return false;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error) *error = m_file.errorString();
        return false;
    }
    // First reading: the lines, and whether the bytes read as UTF-8.
    QByteArray chunk(kChunk, Qt::Uninitialized);
    Utf8Check utf8;
    bool high = false, lastCr = false, open = false;
    for (;;) {
        const qint64 got = m_file.read(chunk.data(), kChunk);
        if (got < 0) {
            if (error) *error = m_file.errorString();
            return false;
        }
        if (got == 0) break;
        const char* data = chunk.constData();
        for (qint64 i = 0; i < got; ++i) {
            const char c = data[i];
            if (c == '\n') {
                if (!lastCr) ++m_lines;
                open = false;
            } else if (c == '\r') {
                ++m_lines;
                open = false;
            } else {
                open = true;
            }
            lastCr = c == '\r';
        }
        if (hasHighBytes(data, got)) high = true;
        if (high) utf8.add(data, qsizetype(got));
    }
    if (open) ++m_lines;
    m_utf8 = high && utf8.valid();
    if (!m_file.seek(0)) {
        if (error) *error = m_file.errorString();
        return false;
    }
    return true;
}

bool FileLineStream::refill() {
    if (m_end) return false;
    m_bytes.remove(0, m_pos);
    m_scan -= m_pos;
    m_pos = 0;
    const qsizetype had = m_bytes.size();
    m_bytes.resize(had + kChunk);
    const qint64 got = m_file.read(m_bytes.data() + had, kChunk);
    if (got < 0) m_failed = true;
    m_bytes.resize(had + std::max<qint64>(got, 0));
    if (got <= 0) m_end = true;
    return got > 0;
}

bool FileLineStream::next(QStringView& line) {
    for (;;) {
        const char* data = m_bytes.constData();
        const qsizetype n = m_bytes.size();
        qsizetype to = m_scan;
        while (to < n && data[to] != '\r' && data[to] != '\n') ++to;
        m_scan = to;
        if (to < n && !(data[to] == '\r' && to + 1 == n && !m_end)) {
            // A line end (a CR at the end of the bytes read waits for the
            // next piece: it may be the first half of CR LF).
            const qsizetype from = m_pos;
            m_pos = to + (data[to] == '\r' && to + 1 < n && data[to + 1] == '\n' ? 2 : 1);
            m_scan = m_pos;
            line = decodeLine(data + from, to - from, m_utf8, m_buffer);
            return true;
        }
        if (refill()) continue;
        if (m_failed) return false;
        if (m_pos >= m_bytes.size()) return false;
        if (to < n) continue;  // the last CR of the file
        // The last line, without its end.
        const qsizetype from = m_pos;
        m_pos = m_scan = m_bytes.size();
        line = decodeLine(m_bytes.constData() + from, m_pos - from, m_utf8, m_buffer);
        return true;
    }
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
    return readOpenFile(file, bytes, error);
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
