// Writing numbers: the decimal digits of a value, the format patterns and
// the general number texts (Format, Str, CStr and their cell forms).
#include "platform/SingleDigits.h"
#include "platform/Vb.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace vb {

namespace {

// "00" to "99": two digits at once.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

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
            // Seven digits: one, then three pairs.
            const uint32_t high = n / 10000, low = n % 10000;
            d.digits[0] = char('0' + high / 100);
            std::memcpy(&d.digits[1], &kDigitPairs[(high % 100) * 2], 2);
            std::memcpy(&d.digits[3], &kDigitPairs[(low / 100) * 2], 2);
            std::memcpy(&d.digits[5], &kDigitPairs[(low % 100) * 2], 2);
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

void putDigits(NumberText& out, const Decimal& d, int from, int to) {
    for (int i = from; i < to; ++i) out.put(d.digitAt(i));
}

void putExponent(NumberText& out, int exponent, bool alwaysSign, int minDigits) {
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
void generalText(const Decimal& d, int significant, bool signPosition, bool leadingZero, NumberText& out) {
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
            putDigits(out, d, 1, d.count);
        }
        out.put('E');
        putExponent(out, x, true, 2);
        return;
    }
    if (d.exp10 <= 0) {
        if (leadingZero) out.put('0');
        out.put('.');
        out.put('0', -d.exp10);
        putDigits(out, d, 0, d.count);
        return;
    }
    putDigits(out, d, 0, d.exp10);
    if (d.count > d.exp10) {
        out.put('.');
        putDigits(out, d, d.exp10, d.count);
    }
}

QString nonFiniteText(double value, bool signPosition) {
    if (std::isnan(value)) return signPosition ? QStringLiteral(" NaN") : QStringLiteral("NaN");
    if (value < 0) return QStringLiteral("-Inf");
    return signPosition ? QStringLiteral(" Inf") : QStringLiteral("Inf");
}

// A digit pattern: [#0]* ( "." [0#]* )? ( [Ee][+-] [0#]+ )?
using Pattern = NumberPattern;

void readPattern(Pattern& pt) {
    const QString& pattern = pt.text;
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
        if (places == 0) return;
    }
    pt.valid = i == n && n > 0 && (pt.intPlaces + pt.decMax) > 0;
}

void formatDecimal(Decimal d, const Pattern& pt, NumberText& out) {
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
    putDigits(out, d, 0, intDigits);
    if (decimals > 0) {
        out.put('.');
        putDigits(out, d, d.exp10, d.exp10 + decimals);
    }
    if (pt.scientific) {
        out.put('E');
        putExponent(out, d.count == 0 ? 0 : exponent, pt.expAlwaysSign, pt.expMin);
    }
}

constexpr uint64_t kPow10[] = {1,         10,         100,         1000,         10000,
                               100000,    1000000,    10000000,    100000000,    1000000000,
                               10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull};

// A single by a pattern of fixed decimals ("#0.000": no exponent, every
// place after the point a '0'), in units of the pattern's last place: its
// seven digits rounded half away from zero there, the magnitude of the
// number the text writes.  False where the seven digits are not at hand.
bool fixedSingleUnits(float value, const Pattern& pt, uint64_t& units) {
    if (pt.scientific || pt.decMin != pt.decMax || pt.decMax > 6 || pt.intMin > 12) return false;
    units = 0;
    if (value != 0) {
        uint32_t n = 0;
        int power = 0;
        if (!platform::SingleToSevenDigits(std::fabs(value), n, power)) return false;
        // value ~ n x 10^power; in units of 10^-decMax: n x 10^(power + decMax),
        // the digits dropped rounded half away from zero.
        const int shift = power + pt.decMax;
        if (shift >= 0) {
            units = n * kPow10[shift];
        } else if (shift >= -7) {
            // (n + half) / 10^-shift, as a multiplication by the divisor's
            // reciprocal rounded up, which is exact for 32-bit dividends: the
            // number of places dropped varies from value to value, and a
            // division or a branch per value would cost more.
            static constexpr uint64_t kInverse[] = {0,
                                                    0x199999999999999Aull,   // 2^64 / 10, rounded up
                                                    0x028F5C28F5C28F5Dull,   // 2^64 / 100
                                                    0x004189374BC6A7F0ull,   // 2^64 / 1000
                                                    0x00068DB8BAC710CCull,   // 2^64 / 10^4
                                                    0x0000A7C5AC471B48ull,   // 2^64 / 10^5
                                                    0x000010C6F7A0B5EEull,   // 2^64 / 10^6
                                                    0x000001AD7F29ABCBull};  // 2^64 / 10^7
            const uint64_t dividend = n + 5 * kPow10[-shift - 1];
            units = uint64_t((static_cast<unsigned __int128>(dividend) * kInverse[-shift]) >> 64);
        }
        // below: rounds to zero
    }
    return true;
}

// The same single's text, straight from its units: the text formatDecimal
// writes, without the digit string.  False (nothing written) where the
// seven digits are not at hand.
bool fixedSingleText(float value, const Pattern& pt, NumberText& out) {
    uint64_t units = 0;
    if (!fixedSingleUnits(value, pt, units)) return false;
    // The digits of `units` two at a time from the last, then the text:
    // sign, the zeros the pattern asks before the point, the whole digits,
    // the point and the decimals (led by zeros where the value is below 1).
    // Pieces are copied 16 or 8 bytes at a time, of which only their own
    // count is kept: both buffers have the room.
    char digits[48];
    char* const last = digits + 24;
    char* d = last;
    for (; units >= 100; units /= 100) {
        d -= 2;
        std::memcpy(d, &kDigitPairs[(units % 100) * 2], 2);
    }
    if (units >= 10) {
        d -= 2;
        std::memcpy(d, &kDigitPairs[units * 2], 2);
    } else if (units > 0) {
        *--d = char('0' + units);
    }
    const int count = int(last - d);  // at most 14
    const int whole = std::max(0, count - pt.decMax);
    const int zeros = std::max(0, pt.intMin - whole);  // at most 12
    if (whole + zeros == 0 && pt.decMax == 0) return true;
    char* const text = out.room(64);
    if (!text) return false;
    char* o = text;
    if (value < 0) *o++ = '-';
    std::memset(o, '0', 16);
    o += zeros;
    std::memcpy(o, d, 16);
    o += whole;
    if (pt.decMax > 0) {
        *o++ = '.';
        const int shown = count - whole;  // decimals among the digits, at most 6
        std::memset(o, '0', 8);
        o += pt.decMax - shown;
        std::memcpy(o, d + whole, 8);
        o += shown;
    }
    out.grow(int(o - text));
    return true;
}

// Writes the value by the pattern (nothing for a non-finite value).
template <typename T>
void formatValue(T value, const Pattern& pt, int significant, NumberText& out) {
    if (!std::isfinite(value)) return;
    if constexpr (std::is_same_v<T, float>)
        if (pt.valid && significant == 7 && fixedSingleText(value, pt, out)) return;
    if (!pt.valid) generalText(toDecimal(value, significant), significant, false, true, out);
    else formatDecimal(toDecimal(value, significant), pt, out);
}

template <typename T>
void formatValue(T value, const QString& pattern, int significant, NumberText& out) {
    if (!std::isfinite(value)) return;
    // A column is formatted cell by cell with one pattern: the last one read
    // is kept.
    thread_local Pattern last{QString()};
    if (pattern != last.text) last = Pattern(pattern);
    formatValue(value, last, significant, out);
}

}  // namespace

QString Format(double value, const QString& pattern) {
    NumberText out;
    formatValue(value, pattern, 15, out);
    return out.text();
}

QString FormatSingle(float value, const QString& pattern) {
    NumberText out;
    formatValue(value, pattern, 7, out);
    return out.text();
}

void FormatSingleInto(QString& cell, float value, const QString& pattern) {
    NumberText out;
    formatValue(value, pattern, 7, out);
    out.assignTo(cell);
}

void FormatSingleTo(NumberText& out, float value, const QString& pattern) {
    out.clear();
    formatValue(value, pattern, 7, out);
}

void FormatSingleTo(NumberText& out, float value, const NumberPattern& pattern) {
    out.clear();
    formatValue(value, pattern, 7, out);
}

float ReadBackSingle(float value, const NumberPattern& pattern) {
    // Fixed decimals: the text's digits over the power of ten of its
    // decimals, which is how the leading-number rule reads such a text, so
    // the text itself need not be written.
    uint64_t units = 0;
    if (pattern.valid && std::isfinite(value) && fixedSingleUnits(value, pattern, units)) {
        if (units == 0) return 0.0f;
        const double magnitude = double(units) / double(kPow10[pattern.decMax]);
        return float(value < 0 ? -magnitude : magnitude);
    }
    NumberText text;
    FormatSingleTo(text, value, pattern);
    float out = 0.0f;
    TryValS(QLatin1StringView(text.data(), text.size()), out);
    return out;
}

NumberPattern::NumberPattern(const QString& pattern) : text(pattern) { readPattern(*this); }

void NumberText::assignTo(QString& cell) const {
    const qsizetype n = m_n;
    if (cell.size() == n) {
        const QChar* c = cell.constData();
        qsizetype i = 0;
        while (i < n && c[i].unicode() == char16_t(uchar(m_chars[i]))) ++i;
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
    for (qsizetype i = 0; i < n; ++i) out[i] = QChar(uchar(m_chars[i]));
}

QString FormatText(const QString& text, const QString& pattern) {
    double v;
    if (!TryCDbl(text, v)) return text;
    return Format(v, pattern);
}

void FormatTextInto(QString& cell, const QString& pattern) {
    double v;
    if (!TryCDbl(cell, v)) return;
    NumberText out;
    formatValue(v, pattern, 15, out);
    out.assignTo(cell);
}

QString Str(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value, true);
    NumberText out;
    generalText(toDecimal(value, 7), 7, true, false, out);
    return out.text();
}

QString StrD(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value, true);
    NumberText out;
    generalText(toDecimal(value, 15), 15, true, false, out);
    return out.text();
}

QString CStr(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value, false);
    NumberText out;
    generalText(toDecimal(value, 7), 7, false, true, out);
    return out.text();
}

void CStrInto(QString& cell, float value) {
    if (!std::isfinite(value)) {
        cell = nonFiniteText(value, false);
        return;
    }
    NumberText out;
    generalText(toDecimal(value, 7), 7, false, true, out);
    out.assignTo(cell);
}

QString CStrD(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value, false);
    NumberText out;
    generalText(toDecimal(value, 15), 15, false, true, out);
    return out.text();
}

}  // namespace vb
