#include "platform/Vb.h"

#include "platform/SingleDigits.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

namespace vb {

namespace {

// ---------------------------------------------------------------------------
// Reading numbers

bool isValBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isOuterBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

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
            static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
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

char16_t localeDecimalPoint() {
    const QString point = QLocale().decimalPoint();
    if (point.size() != 1) return 0;
    const char16_t c = point.at(0).unicode();
    return c == u'.' ? 0 : c;
}

// ---------------------------------------------------------------------------
// Writing numbers

// A decimal value: 0.d1 d2 ... dn x 10^exp10, no leading zero digit, no
// trailing zero digits; n == 0 is zero.
struct Decimal {
    std::array<char, 40> digits{};
    int count = 0;
    int exp10 = 0;
    bool negative = false;

    void trimZeros() {
        while (count > 0 && digits[size_t(count - 1)] == '0') --count;
        if (count == 0) exp10 = 0;
    }
    char digitAt(int index) const {
        return index >= 0 && index < count ? digits[size_t(index)] : '0';
    }

    // Keeps `keep` digits (counted from the first), rounding half away from
    // zero on the decimal digits.
    void roundToDigits(int keep) {
        if (keep >= count) return;
        if (keep < 0) {
            count = 0;
            trimZeros();
            return;
        }
        const bool up = digits[size_t(keep)] >= '5';
        count = keep;
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[size_t(i)] == '9') {
                digits[size_t(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                // 999 -> 1000: one digit "1" a place higher
                digits[0] = '1';
                count = 1;
                ++exp10;
            }
        }
        trimZeros();
    }
    // Rounds to `decimals` places after the point.
    void roundToDecimals(int decimals) { roundToDigits(exp10 + decimals); }
};

// The value written with `significant` significant digits (the decimal text
// the program sees of a single (7) or of a double (15)).
template <typename T>
Decimal toDecimal(T value, int significant) {
    Decimal d;
    d.negative = value < 0;
    if (value == 0 || !std::isfinite(value)) return d;
    if constexpr (std::is_same_v<T, float>) {
        uint32_t n = 0;
        int power = 0;
        if (significant == 7 && platform::SingleToSevenDigits(std::fabs(value), n, power)) {
            const bool carried = n == 10000000u;  // 9999999.5 -> 10000000
            if (carried) n = 1000000u;
            for (int i = 6; i >= 0; --i, n /= 10) d.digits[size_t(i)] = char('0' + n % 10);
            d.count = 7;
            d.exp10 = power + (carried ? 8 : 7);
            d.trimZeros();
            return d;
        }
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, significant - 1);
    (void)ec;
    // "d.ddddde+XX"
    const char* p = buf;
    while (p != end && *p != 'e') {
        if (*p != '.') d.digits[size_t(d.count++)] = *p;
        ++p;
    }
    int exponent = 0;
    if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    d.exp10 = exponent + 1;
    d.trimZeros();
    return d;
}

// A number's text is built in a fixed buffer of characters and becomes a
// QString once, at the end.
class TextBuffer {
public:
    void put(char c) {
        if (m_n < kSize) m_chars[size_t(m_n++)] = c;
    }
    void put(char c, int times) {
        for (int i = 0; i < times; ++i) put(c);
    }
    void putDigits(const Decimal& d, int from, int to) {
        for (int i = from; i < to; ++i) put(d.digitAt(i));
    }
    QString text() const { return m_n == 0 ? QString() : QString::fromLatin1(m_chars.data(), m_n); }
    // Gives `cell` this text: a cell that holds it already keeps its string,
    // and a cell's own buffer that is large enough is written over; only
    // otherwise is a new string made.
    void assignTo(QString& cell) const {
        const qsizetype n = m_n;
        if (cell.size() == n) {
            const QChar* c = cell.constData();
            qsizetype i = 0;
            while (i < n && c[i].unicode() == char16_t(uchar(m_chars[size_t(i)]))) ++i;
            if (i == n) return;
        }
        if (n == 0) {
            cell.clear();
            return;
        }
        if (!cell.isDetached() || cell.capacity() < n) {
            cell = text();
            return;
        }
        cell.resize(n);
        QChar* out = cell.data();
        for (qsizetype i = 0; i < n; ++i) out[i] = QChar(uchar(m_chars[size_t(i)]));
    }

private:
    // Digits are at most ~40 significant ones plus the zeros of an exponent
    // up to about 330 in either direction, signs, point and exponent.
    static constexpr int kSize = 400;
    std::array<char, kSize> m_chars;
    int m_n = 0;
};

void putExponent(TextBuffer& out, int exponent, bool alwaysSign, int minDigits) {
    if (exponent < 0) out.put('-');
    else if (alwaysSign) out.put('+');
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::abs(exponent));
    (void)ec;
    const int count = int(end - digits);
    out.put('0', minDigits - count);
    for (const char* p = digits; p != end; ++p) out.put(*p);
}

// General form: at most `significant` digits, no trailing zeros, exponent
// form when the decimal exponent (of d.ddd) is below -4 or not below
// `significant`, as the C %G form does.
void generalText(const Decimal& d, int significant, bool signPosition, bool leadingZero, TextBuffer& out) {
    if (d.negative && d.count > 0) out.put('-');
    else if (signPosition) out.put(' ');
    if (d.count == 0) {
        out.put('0');
        return;
    }
    const int x = d.exp10 - 1;  // exponent of the d.ddd form
    if (x < -4 || x >= significant) {
        out.put(d.digits[0]);
        if (d.count > 1) {
            out.put('.');
            out.putDigits(d, 1, d.count);
        }
        out.put('E');
        putExponent(out, x, true, 2);
        return;
    }
    if (d.exp10 <= 0) {
        if (leadingZero) out.put('0');
        out.put('.');
        out.put('0', -d.exp10);
        out.putDigits(d, 0, d.count);
        return;
    }
    out.putDigits(d, 0, d.exp10);
    if (d.count > d.exp10) {
        out.put('.');
        out.putDigits(d, d.exp10, d.count);
    }
}

QString nonFiniteText(double value, bool signPosition) {
    if (std::isnan(value)) return signPosition ? QStringLiteral(" NaN") : QStringLiteral("NaN");
    if (value < 0) return QStringLiteral("-Inf");
    return signPosition ? QStringLiteral(" Inf") : QStringLiteral("Inf");
}

// A digit pattern: [#0]* ( "." [0#]* )? ( [Ee][+-] [0#]+ )?
struct Pattern {
    bool valid = false;
    int intMin = 0;       // '0' placeholders before the point
    int intPlaces = 0;    // all placeholders before the point
    int decMin = 0;       // '0' placeholders after the point
    int decMax = 0;       // all placeholders after the point
    bool scientific = false;
    bool expAlwaysSign = false;
    int expMin = 0;
};

Pattern parsePattern(const QString& pattern) {
    Pattern pt;
    int i = 0;
    const int n = int(pattern.size());
    auto at = [&](int k) { return k < n ? pattern.at(k).unicode() : u'\0'; };
    for (; at(i) == u'#' || at(i) == u'0'; ++i) {
        ++pt.intPlaces;
        if (at(i) == u'0') ++pt.intMin;
    }
    if (at(i) == u'.') {
        ++i;
        for (; at(i) == u'#' || at(i) == u'0'; ++i) {
            ++pt.decMax;
            if (at(i) == u'0') pt.decMin = pt.decMax;  // a '0' after '#' forces those before it
        }
    }
    if ((at(i) == u'E' || at(i) == u'e') && (at(i + 1) == u'+' || at(i + 1) == u'-')) {
        pt.scientific = true;
        pt.expAlwaysSign = at(i + 1) == u'+';
        i += 2;
        int places = 0;
        for (; at(i) == u'#' || at(i) == u'0'; ++i) {
            ++places;
            if (at(i) == u'0') ++pt.expMin;
        }
        if (places == 0) return pt;
    }
    pt.valid = i == n && n > 0 && (pt.intPlaces + pt.decMax) > 0;
    return pt;
}

void formatDecimal(Decimal d, const Pattern& pt, TextBuffer& out) {
    const bool negative = d.negative;
    int exponent = 0;
    if (pt.scientific) {
        const int intDigits = std::max(1, pt.intPlaces);
        if (d.count > 0) {
            d.roundToDigits(intDigits + pt.decMax);
            // Place intDigits digits before the point.
            exponent = d.exp10 - intDigits;
            d.exp10 = intDigits;
        }
    } else {
        d.roundToDecimals(pt.decMax);
    }

    // Integer part: the digits before the point, led by zeros up to the
    // pattern's '0' places.
    const int intDigits = std::max(0, d.exp10);
    const int minInt = pt.scientific ? std::max(1, pt.intMin) : pt.intMin;
    const int leadingZeros = std::max(0, minInt - intDigits);

    // Decimal part, trailing zeros dropped down to the required places.
    int decimals = pt.decMax;
    while (decimals > pt.decMin && d.digitAt(d.exp10 + decimals - 1) == '0') --decimals;

    if (intDigits + leadingZeros == 0 && decimals == 0 && !pt.scientific) return;
    if (negative) out.put('-');
    out.put('0', leadingZeros);
    out.putDigits(d, 0, intDigits);
    if (decimals > 0) {
        out.put('.');
        out.putDigits(d, d.exp10, d.exp10 + decimals);
    }
    if (pt.scientific) {
        out.put('E');
        putExponent(out, d.count == 0 ? 0 : exponent, pt.expAlwaysSign, pt.expMin);
    }
}

// Writes the value by the pattern (nothing for a non-finite value).
template <typename T>
void formatValue(T value, const QString& pattern, int significant, TextBuffer& out) {
    if (!std::isfinite(value)) return;
    // A column is formatted cell by cell with one pattern: the last one read
    // is kept.
    thread_local QString lastText;
    thread_local Pattern last = parsePattern(lastText);
    if (pattern != lastText) {
        last = parsePattern(pattern);
        lastText = pattern;
    }
    const Pattern& pt = last;
    if (!pt.valid) generalText(toDecimal(value, significant), significant, false, true, out);
    else formatDecimal(toDecimal(value, significant), pt, out);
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

bool TryValS(QStringView text, float& out) {
    const double v = Val(text);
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
    // The common case read at once: a sign, at most 15 significant digits
    // with at most one point and at most 22 after it, no exponent; the
    // digits times a power of ten, both exact, round correctly.
    {
        const QChar* q = begin;
        const bool negative = q->unicode() == u'-';
        if (negative || q->unicode() == u'+') ++q;
        uint64_t mantissa = 0;
        int significant = 0, decimals = 0;
        bool point = false, digit = false, plain = true;
        for (; q != end && plain; ++q) {
            const char16_t ch = q->unicode();
            if (isDigit(ch)) {
                digit = true;
                if (point) ++decimals;
                if (mantissa == 0 && ch == u'0') continue;
                mantissa = mantissa * 10 + uint64_t(ch - u'0');
                plain = ++significant <= 15;
            } else if (ch == u'.' && !point) {
                point = true;
            } else {
                plain = false;
            }
        }
        if (plain && digit && decimals <= 22) {
            static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            const double v = double(mantissa) / kPowers[decimals];
            out = mantissa == 0 ? 0.0 : negative ? -v : v;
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

QString Format(double value, const QString& pattern) {
    TextBuffer out;
    formatValue(value, pattern, 15, out);
    return out.text();
}

QString FormatSingle(float value, const QString& pattern) {
    TextBuffer out;
    formatValue(value, pattern, 7, out);
    return out.text();
}

void FormatSingleInto(QString& cell, float value, const QString& pattern) {
    TextBuffer out;
    formatValue(value, pattern, 7, out);
    out.assignTo(cell);
}

QString FormatText(const QString& text, const QString& pattern) {
    double v;
    if (!TryCDbl(text, v)) return text;
    return Format(v, pattern);
}

void FormatTextInto(QString& cell, const QString& pattern) {
    double v;
    if (!TryCDbl(cell, v)) return;
    TextBuffer out;
    formatValue(v, pattern, 15, out);
    out.assignTo(cell);
}

QString Str(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value, true);
    TextBuffer out;
    generalText(toDecimal(value, 7), 7, true, false, out);
    return out.text();
}

QString StrD(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value, true);
    TextBuffer out;
    generalText(toDecimal(value, 15), 15, true, false, out);
    return out.text();
}

QString CStr(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value, false);
    TextBuffer out;
    generalText(toDecimal(value, 7), 7, false, true, out);
    return out.text();
}

void CStrInto(QString& cell, float value) {
    if (!std::isfinite(value)) {
        cell = nonFiniteText(value, false);
        return;
    }
    TextBuffer out;
    generalText(toDecimal(value, 7), 7, false, true, out);
    out.assignTo(cell);
}

QString CStrD(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value, false);
    TextBuffer out;
    generalText(toDecimal(value, 15), 15, false, true, out);
    return out.text();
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
