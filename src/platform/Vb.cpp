#include "platform/Vb.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace vb {

namespace {

// ---------------------------------------------------------------------------
// Reading numbers

bool isValBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isOuterBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The powers of ten that doubles hold exactly.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Collects the significant digits of a decimal number without allocating and
// turns them into a correctly rounded double.  At most kMaxSig digits are
// kept; a non-zero digit beyond them is remembered as a sticky digit, which is
// enough for correct rounding.
class DecimalCollector {
public:
    void integerDigit(char16_t d) {
        m_anyDigit = true;
        if (m_count == 0 && d == u'0') return;
        if (m_count < kMaxSig) {
            m_digits[m_count++] = char(d);
        } else {
            ++m_scale;
            if (d != u'0') m_sticky = true;
        }
    }
    void fractionDigit(char16_t d) {
        m_anyDigit = true;
        if (m_count == 0 && d == u'0') {
            --m_scale;
            return;
        }
        if (m_count < kMaxSig) {
            m_digits[m_count++] = char(d);
            --m_scale;
        } else if (d != u'0') {
            m_sticky = true;
        }
    }
    bool anyDigit() const { return m_anyDigit; }

    // The value digits x 10^(scale + exponent); overflow gives the largest
    // double, underflow 0.
    double value(bool negative, long long exponent) const {
        if (m_count == 0) return 0.0;
        // Up to 15 digits times a power of ten up to 10^22: both are exact
        // doubles, so one multiplication or division rounds correctly.
        const long long exact = m_scale + exponent;
        if (!m_sticky && m_count <= 15 && exact >= -22 && exact <= 22) {
            long long mantissa = 0;
            for (int i = 0; i < m_count; ++i) mantissa = mantissa * 10 + (m_digits[size_t(i)] - '0');
            double v = double(mantissa);
            v = exact >= 0 ? v * kPowers[exact] : v / kPowers[-exact];
            return negative ? -v : v;
        }
        std::array<char, kMaxSig + 32> buf;
        int n = m_count;
        std::memcpy(buf.data(), m_digits.data(), size_t(n));
        long long scale = m_scale + exponent;
        if (m_sticky) {
            buf[size_t(n++)] = '1';
            --scale;
        }
        // Far outside the double range either way: decide without parsing.
        const long long magnitude = scale + n;  // value < 10^magnitude
        double v;
        if (magnitude > 400) {
            v = DBL_MAX;
        } else if (magnitude < -400) {
            return 0.0;
        } else {
            buf[size_t(n++)] = 'e';
            auto [end, ec] = std::to_chars(buf.data() + n, buf.data() + buf.size(), scale);
            (void)ec;
            v = 0.0;
            auto res = std::from_chars(buf.data(), end, v);
            if (res.ec == std::errc::result_out_of_range || !std::isfinite(v))
                v = magnitude > 0 ? DBL_MAX : 0.0;
            if (v == 0.0) return 0.0;
        }
        return negative ? -v : v;
    }

private:
    static constexpr int kMaxSig = 100;
    std::array<char, kMaxSig> m_digits{};
    int m_count = 0;
    long long m_scale = 0;
    bool m_sticky = false;
    bool m_anyDigit = false;
};

// Reads characters, skipping the blanks of the leading-number rule when asked.
struct Cursor {
    const QChar* p;
    const QChar* end;
    bool skipBlanks;

    void skip() {
        if (skipBlanks)
            while (p != end && isValBlank(p->unicode())) ++p;
    }
    char16_t peek() {
        skip();
        return p == end ? u'\0' : p->unicode();
    }
    void advance() { ++p; }
};

// &H / &O numbers follow the classic two's complement rule: a value that fits
// in 16 bits is read as a 16-bit integer (&HFFFF is -1), a larger one as a
// 32-bit integer (&HFFFFFFFF is -1, &H10000 is 65536); digits beyond 32 bits
// keep only the low 32 bits.  Returns false when the text does not start
// with &H or &O and a digit (the cursor then stands where it was).
bool readRadixNumber(Cursor& c, double& out) {
    Cursor start = c;
    if (c.peek() != u'&') return false;
    c.advance();
    const char16_t kind = c.peek();
    int radix;
    if (kind == u'H' || kind == u'h') {
        radix = 16;
    } else if (kind == u'O' || kind == u'o') {
        radix = 8;
    } else {
        c = start;
        return false;
    }
    c.advance();
    uint32_t acc = 0;
    int count = 0;
    for (;;) {
        const char16_t ch = c.peek();
        int d;
        if (isDigit(ch)) d = ch - u'0';
        else if (radix == 16 && ch >= u'a' && ch <= u'f') d = ch - u'a' + 10;
        else if (radix == 16 && ch >= u'A' && ch <= u'F') d = ch - u'A' + 10;
        else break;
        if (d >= radix) break;
        acc = acc * uint32_t(radix) + uint32_t(d);
        ++count;
        c.advance();
    }
    if (count == 0) {
        c = start;
        return false;
    }
    if (acc <= 0xFFFFu) out = double(int16_t(uint16_t(acc)));
    else out = double(int32_t(acc));
    return true;
}

// Sign, digits with at most one decimal point, optional exponent (E or D,
// optional sign, digits).  An exponent letter not followed by digits is not
// part of the number.  Returns false when no digit was read.
bool readDecimalNumber(Cursor& c, char16_t altPoint, double& out) {
    bool negative = false;
    char16_t ch = c.peek();
    if (ch == u'+' || ch == u'-') {
        negative = ch == u'-';
        c.advance();
    }
    DecimalCollector digits;
    bool seenPoint = false;
    for (;;) {
        ch = c.peek();
        if (isDigit(ch)) {
            if (seenPoint) digits.fractionDigit(ch);
            else digits.integerDigit(ch);
            c.advance();
        } else if (!seenPoint && (ch == u'.' || (altPoint != 0 && ch == altPoint))) {
            seenPoint = true;
            c.advance();
        } else {
            break;
        }
    }
    if (!digits.anyDigit()) return false;

    long long exponent = 0;
    ch = c.peek();
    if (ch == u'E' || ch == u'e' || ch == u'D' || ch == u'd') {
        Cursor mark = c;
        c.advance();
        bool expNegative = false;
        ch = c.peek();
        if (ch == u'+' || ch == u'-') {
            expNegative = ch == u'-';
            c.advance();
        }
        if (!isDigit(c.peek())) {
            c = mark;  // "1e", "1e+": the letter ends the number
        } else {
            while (isDigit(ch = c.peek())) {
                if (exponent < 100000000) exponent = exponent * 10 + (ch - u'0');
                c.advance();
            }
            if (expNegative) exponent = -exponent;
        }
    }
    out = digits.value(negative, exponent);
    return true;
}

// A plain decimal read at once from `p`: a sign, at most 15 significant
// digits with at most one point and at most 22 digits after it; `p` is left
// at the first character after it.  The digits times a power of ten, both
// exact, round correctly.  False when the text there is not of that form (no
// digit, too many digits): it is then read the general way.
// A character's code, of a UTF-16 text or of Latin-1 bytes.
char16_t unitOf(const QChar* p) { return p->unicode(); }
char16_t unitOf(const unsigned char* p) { return *p; }

template <class Ch>
bool readPlainDecimal(const Ch*& p, const Ch* end, double& out) {
    const bool negative = p != end && unitOf(p) == u'-';
    if (p != end && (negative || unitOf(p) == u'+')) ++p;
    uint64_t mantissa = 0;
    int significant = 0;
    // The digits from p on; false when more than 15 of them are significant
    // (the mantissa is then of no use).
    auto readDigits = [&] {
        if (mantissa == 0)
            while (p != end && unitOf(p) == u'0') ++p;  // zeros before the first significant digit
        const Ch* first = p;
        for (; p != end; ++p) {
            const unsigned d = unsigned(unitOf(p)) - u'0';
            if (d > 9) break;
            mantissa = mantissa * 10 + d;
        }
        significant += int(p - first);
        return significant <= 15;
    };
    const Ch* start = p;
    if (!readDigits()) return false;
    bool digit = p != start;
    int decimals = 0;
    if (p != end && unitOf(p) == u'.') {
        const Ch* fraction = ++p;
        if (!readDigits()) return false;
        decimals = int(p - fraction);
        digit = digit || decimals > 0;
    }
    if (!digit || decimals > 22) return false;
    const double v = double(mantissa) / kPowers[decimals];
    out = mantissa == 0 ? 0.0 : negative ? -v : v;
    return true;
}

// Whether the leading-number rule reads on at this character after digits.
bool continuesNumber(char16_t c) {
    return isValBlank(c) || c == u'E' || c == u'e' || c == u'D' || c == u'd';
}

// Val's common case read at once: blanks, then a plain decimal ended by the
// text's end or by a character that cannot continue it.  False where the
// general rule must read the text.
template <class Ch>
bool plainVal(const Ch* p, const Ch* end, double& out) {
    while (p != end && isValBlank(unitOf(p))) ++p;
    if (p == end) {
        out = 0.0;  // no number at all
        return true;
    }
    return readPlainDecimal(p, end, out) && (p == end || !continuesNumber(unitOf(p)));
}

// A value read as a single: false beyond the single range, `out` then the
// largest single of its sign.
bool storedAsSingle(double v, float& out) {
    if (v > double(FLT_MAX) || v < -double(FLT_MAX)) {
        const float f = static_cast<float>(v);
        if (std::isinf(f)) {
            out = v > 0 ? FLT_MAX : -FLT_MAX;
            return false;
        }
        out = f;
        return true;
    }
    out = static_cast<float>(v);
    return true;
}

char16_t localeDecimalPoint() {
    const QString point = QLocale().decimalPoint();
    if (point.size() != 1) return 0;
    const char16_t c = point.at(0).unicode();
    return c == u'.' ? 0 : c;
}

// Rounds half to even; false for non-finite values.
bool roundHalfEven(double value, double& out) {
    if (!std::isfinite(value)) return false;
    const double f = std::floor(value);
    const double diff = value - f;
    if (diff > 0.5) out = f + 1;
    else if (diff < 0.5) out = f;
    else out = std::fmod(f, 2.0) == 0 ? f : f + 1;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

double Val(QStringView text) {
    {
        double v;
        if (plainVal(text.data(), text.data() + text.size(), v)) return v;
    }
    Cursor c{text.data(), text.data() + text.size(), true};
    double v = 0;
    if (readRadixNumber(c, v)) return v;
    if (readDecimalNumber(c, 0, v)) return v;
    return 0.0;
}

float ValS(QStringView text) {
    float out;
    TryValS(text, out);
    return out;
}

bool TryValS(QStringView text, float& out) { return storedAsSingle(Val(text), out); }

bool TryValS(QLatin1StringView text, float& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    double v;
    if (plainVal(p, p + text.size(), v)) return storedAsSingle(v, out);
    return TryValS(QStringView(QString(text)), out);
}

bool TryFiniteValS(QStringView text, float& out) {
    if (!TryValS(text, out)) return false;
    if (out != 0.0f) return true;
    // Read as 0: no name of a non-finite value where the number would start.
    const QChar* p = text.data();
    const QChar* end = p + text.size();
    while (p != end && isValBlank(p->unicode())) ++p;
    if (p != end && (p->unicode() == u'+' || p->unicode() == u'-')) ++p;
    while (p != end && isValBlank(p->unicode())) ++p;
    if (end - p < 3) return true;
    const QStringView word(p, 3);
    return word.compare(u"nan", Qt::CaseInsensitive) != 0 && word.compare(u"inf", Qt::CaseInsensitive) != 0;
}

bool TryCDbl(QStringView text, double& out) {
    const QChar* begin = text.data();
    const QChar* end = begin + text.size();
    while (begin != end && isOuterBlank(begin->unicode())) ++begin;
    while (end != begin && isOuterBlank((end - 1)->unicode())) --end;
    if (begin == end) return false;
    Cursor c{begin, end, false};
    double v = 0;
    if (!readRadixNumber(c, v)) {
        c = Cursor{begin, end, false};
        if (!readDecimalNumber(c, localeDecimalPoint(), v)) return false;
        if (std::fabs(v) == DBL_MAX) return false;  // beyond the double range
    }
    if (c.p != end) return false;
    out = v;
    return true;
}

bool TryCSng(QStringView text, float& out) {
    double v;
    if (!TryCDbl(text, v)) return false;
    const float f = static_cast<float>(v);
    if (std::isinf(f)) return false;
    out = f;
    return true;
}

bool TryFileNumber(QStringView text, double& out) {
    const QChar* begin = text.data();
    const QChar* end = begin + text.size();
    while (begin != end && isOuterBlank(begin->unicode())) ++begin;
    while (end != begin && isOuterBlank((end - 1)->unicode())) --end;
    if (begin == end) return false;
    // The common case read at once: a plain decimal and nothing after it.
    {
        const QChar* q = begin;
        double v;
        if (readPlainDecimal(q, end, v) && q == end) {
            out = v;
            return true;
        }
    }
    Cursor c{begin, end, false};
    double v = 0;
    // No &H / &O and no locale separator; an exponent letter without digits
    // ends the number early and so fails the whole-text test.
    if (!readDecimalNumber(c, 0, v) || c.p != end) return false;
    if (std::fabs(v) == DBL_MAX) return false;  // beyond the double range
    out = v;
    return true;
}

bool TryFileSingle(QStringView text, float& out) {
    double v;
    if (!TryFileNumber(text, v)) return false;
    const float f = static_cast<float>(v);
    if (std::isinf(f)) return false;
    out = f;
    return true;
}

bool TryCInt(double value, int16_t& out) {
    double r;
    if (!roundHalfEven(value, r) || r < -32768.0 || r > 32767.0) return false;
    out = int16_t(r);
    return true;
}

bool TryCLng(double value, int32_t& out) {
    double r;
    if (!roundHalfEven(value, r) || r < -2147483648.0 || r > 2147483647.0) return false;
    out = int32_t(r);
    return true;
}

int CIntUnchecked(double value) {
    double r;
    if (!roundHalfEven(value, r)) return 0;
    if (r <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (r >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(r);
}

QString DateText(const QDate& date) { return QLocale().toString(date, QLocale::ShortFormat); }

QString TimeText(const QTime& time) { return time.toString(QStringLiteral("hh:mm:ss")); }

QString Trim(const QString& text) { return RTrim(LTrim(text)); }

QString LTrim(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ') ++i;
    return text.mid(i);
}

QString RTrim(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ') --n;
    return text.left(n);
}

QString UCase(const QString& text) { return text.toUpper(); }

int InStr(const QString& text, const QString& find, int start) {
    if (start < 1) start = 1;
    if (start > text.size() + (find.isEmpty() ? 1 : 0)) return 0;
    if (find.isEmpty()) return start;
    const qsizetype at = text.indexOf(find, start - 1, Qt::CaseSensitive);
    return at < 0 ? 0 : int(at) + 1;
}

QString Mid(const QString& text, int start, int length) {
    if (start < 1) start = 1;
    if (start > text.size()) return QString();
    if (length < 0) return text.mid(start - 1);
    return text.mid(start - 1, length);
}

QString Left(const QString& text, int length) { return length <= 0 ? QString() : text.left(length); }

QString Right(const QString& text, int length) { return length <= 0 ? QString() : text.right(length); }

}  // namespace vb
