#include "files/TextLines.h"

#include <QFile>
#include <QStringDecoder>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdint>
#include <algorithm>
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

// Eight bytes of a line at a time: a byte at or below CR (CR, LF and NUL
// among them) sets its top bit in the result; a byte above it may too, but
// only after one that is (the borrow runs upwards).
inline std::uint64_t lowBytes(std::uint64_t word) {
    return (word - 0x0E0E0E0E0E0E0E0Eull) & ~word & 0x8080808080808080ull;
}

// Where the line from `i` ends: at the first CR or LF, or at `n`.
qsizetype findLineEnd(const char* data, qsizetype i, qsizetype n) {
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (lowBytes(word) == 0) continue;
        for (int k = 0; k < 8; ++k)
            if (data[i + k] == '\r' || data[i + k] == '\n') return i + k;
    }
    for (; i < n; ++i)
        if (data[i] == '\r' || data[i] == '\n') return i;
    return n;
}

// One line's bytes (without its end) decoded into `buffer`: a leading
// byte-order mark dropped, a NUL byte noted in `nul`.  `isUtf8()` tells the
// file's encoding; it is asked only for a line holding a byte beyond ASCII
// (ASCII reads alike in both encodings).  The view of the line.
template <class IsUtf8>
QStringView decodeLine(const char* data, qsizetype length, std::vector<char16_t>& buffer, bool& nul,
                       IsUtf8 isUtf8) {
    if (length >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        data += 3;
        length -= 3;
    }
    if (buffer.size() < size_t(length)) buffer.resize(size_t(length) + 64);
    char16_t* out = buffer.data();
    // Widened as Latin-1 (which ASCII is too), eight bytes at a time, noting
    // bytes beyond ASCII and NUL bytes on the way.
    std::uint64_t high = 0, zero = 0;
    qsizetype i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        high |= word;
        zero |= (word - 0x0101010101010101ull) & ~word;
#if defined(__SSE2__)
        const __m128i bytes = _mm_cvtsi64_si128(static_cast<long long>(word));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
#else
        for (int k = 0; k < 8; ++k) out[i + k] = char16_t(uchar(data[i + k]));
#endif
    }
    uchar tailHigh = 0;
    bool tailZero = false;
    for (; i < length; ++i) {
        const uchar c = uchar(data[i]);
        tailHigh |= c;
        tailZero |= c == 0;
        out[i] = c;
    }
    high |= tailHigh;
    if (tailZero) zero |= 0x80;
    if (zero & 0x8080808080808080ull) nul = true;
    if ((high & 0x8080808080808080ull) && isUtf8()) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QChar* start = reinterpret_cast<QChar*>(out);
        return QStringView(start, decoder.appendToBuffer(start, QByteArrayView(data, length)) - start);
    }
    return QStringView(out, length);
}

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
    const qsizetype from = m_pos;
    const qsizetype to = findLineEnd(data, from, n);
    m_pos = to;
    if (m_pos < n) m_pos += data[m_pos] == '\r' && m_pos + 1 < n && data[m_pos + 1] == '\n' ? 2 : 1;
    line = decodeLine(data + from, to - from, m_buffer, m_nul, [this] {
        if (m_encoding == Encoding::Unknown)
            m_encoding = isValidUtf8(m_bytes) ? Encoding::Utf8 : Encoding::Latin1;
        return m_encoding == Encoding::Utf8;
    });
    return true;
}

bool FileLineStream::open(const QString& path, QString* error, bool countLines) {
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("No file name");
        return false;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error) *error = m_file.errorString();
        return false;
    }
    m_size = qsizetype(m_file.size());
    if (!countLines) return true;
    // First reading: the lines, and whether the bytes read as UTF-8.
    QByteArray chunk(kPiece, Qt::Uninitialized);
    Utf8Check utf8;
    bool high = false, lastCr = false, open = false;
    for (;;) {
        const qint64 got = m_file.read(chunk.data(), kPiece);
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
    m_encoding = high && utf8.valid() ? Encoding::Utf8 : Encoding::Latin1;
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
    m_bytes.resize(had + kPiece);
    const qint64 got = m_file.read(m_bytes.data() + had, kPiece);
    if (got < 0) m_failed = true;
    m_bytes.resize(had + std::max<qint64>(got, 0));
    if (got <= 0) m_end = true;
    return got > 0;
}

// Whether the file reads as UTF-8, learnt at a line from `from` in the bytes
// read: every line before it was ASCII (or a byte-order mark), so the bytes
// from there to the end of the file decide.
bool FileLineStream::restIsUtf8(qsizetype from) {
    Utf8Check check;
    check.add(m_bytes.constData() + from, m_bytes.size() - from);
    if (!m_end) {
        const qint64 at = m_file.pos();
        QByteArray piece(kPiece, Qt::Uninitialized);
        for (;;) {
            const qint64 got = m_file.read(piece.data(), kPiece);
            if (got < 0) m_failed = true;
            if (got <= 0) break;
            check.add(piece.constData(), qsizetype(got));
        }
        if (!m_file.seek(at)) m_failed = true;
    }
    return check.valid();
}

QStringView FileLineStream::decode(qsizetype from, qsizetype to) {
    return decodeLine(m_bytes.constData() + from, to - from, m_buffer, m_nul, [this, from] {
        if (m_encoding == Encoding::Unknown) m_encoding = restIsUtf8(from) ? Encoding::Utf8 : Encoding::Latin1;
        return m_encoding == Encoding::Utf8;
    });
}

bool FileLineStream::next(QStringView& line) {
    for (;;) {
        const char* data = m_bytes.constData();
        const qsizetype n = m_bytes.size();
        const qsizetype to = findLineEnd(data, m_scan, n);
        m_scan = to;
        if (to < n && !(data[to] == '\r' && to + 1 == n && !m_end)) {
            // A line end (a CR at the end of the bytes read waits for the
            // next piece: it may be the first half of CR LF).
            const qsizetype from = m_pos;
            m_pos = to + (data[to] == '\r' && to + 1 < n && data[to + 1] == '\n' ? 2 : 1);
            m_scan = m_pos;
            m_given += m_pos - from;
            line = decode(from, to);
            return !m_failed;
        }
        if (refill()) continue;
        if (m_failed) return false;
        if (m_pos >= m_bytes.size()) return false;
        if (to < n) continue;  // the last CR of the file
        // The last line, without its end.
        const qsizetype from = m_pos;
        m_pos = m_scan = m_bytes.size();
        m_given += m_pos - from;
        line = decode(from, m_pos);
        return !m_failed;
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
