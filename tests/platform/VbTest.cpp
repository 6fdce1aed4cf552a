// Number and text conversions: the leading-number rule, whole-text
// conversion, rounding to integers, format patterns and general number texts.
#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <string>
#include <cmath>
#include <limits>

#include "platform/SingleDigits.h"
#include "platform/Vb.h"

namespace {

// One row of the leading-number table: the text handed to Val and the double it must give,
// compared exactly rather than within a tolerance.
struct ValCase {
    const char* text;
    double expected;
};

// Val reads the longest number at the start of the text and ignores what follows: "1,5" stops at
// the comma and gives 1, and "1 e 2" skips the blanks and reads 1e2 = 100. A hex text that fits 16
// bits is read as a signed 16-bit value, so "&HFFFF" gives -1, while "&H10000" needs 32 bits and
// gives 65536.
TEST(VbVal, LeadingNumberRule) {
    const ValCase cases[] = {
        // cell texts of a sheet
        {"12.5 deg", 12.5}, {"1,5", 1}, {"abc", 0}, {"", 0}, {".5", 0.5}, {"26.6389", 26.6389},
        // blanks, tabs and line feeds are skipped anywhere, carriage returns are not
        {"1 2.5", 12.5}, {" - 3", -3}, {"\t1\n2", 12}, {"1 e 2", 100}, {"1\r2", 1}, {"\r5", 0},
        // sign, point, exponent
        {"+.5", 0.5}, {"-.25", -0.25}, {"--1", 0}, {"1-2", 1}, {"1.2.3", 1.2}, {".", 0},
        {"1.5D2", 150}, {"1.5d-1", 0.15}, {"2E3", 2000}, {"2e+3x", 2000}, {"1e", 1}, {"1E+", 1},
        {"12%", 12}, {"0.1", 0.1}, {"CuKa=1.54", 0}, {"1.54=CuKa", 1.54},
        // hexadecimal and octal, 16-bit when the value fits, else 32-bit
        {"&HFF", 255}, {"&hff", 255}, {" & H 1 0", 16}, {"&HFFFF", -1}, {"&H8000", -32768},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&H7FFFFFFF", 2147483647}, {"&O17", 15},
        {"&O177777", -1}, {"&HFF.5", 255}, {"&H", 0}, {"&HG", 0}, {"&17", 0},
        // many digits are rounded correctly, at and past the short forms read at once
        {"123456789012345678901234567890", 1.2345678901234568e29}, {"1234567890123456", 1234567890123456.0},
        {"-12.75,3", -12.75}, {"5.00000, 100", 5}, {"0.0000000000000000000001", 1e-22},
        {"0.00000000000000000000001", 1e-23}, {"-0.000", 0},
    };
    // Each row is checked three ways: Val on the text, then TryValS on the same text as a QString
    // and as a Latin-1 view, which must agree both on success and on the float they leave.
    for (const auto& c : cases) {
        // Exact equality: the expected doubles are the nearest doubles to the decimal texts, so a
        // thirty-digit text must land on exactly 1.2345678901234568e29.
        EXPECT_EQ(vb::Val(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
        // A cell kept as Latin-1 bytes reads as its text does.
        float fromText = 0, fromBytes = 0;
        // The QString result serves as the reference for the Latin-1 overload, including rows
        // where TryValS returns false.
        const bool okText = vb::TryValS(QString::fromUtf8(c.text), fromText);
        EXPECT_EQ(vb::TryValS(QLatin1StringView(c.text), fromBytes), okText) << '"' << c.text << '"';
        EXPECT_EQ(fromBytes, fromText) << '"' << c.text << '"';
    }
}

// Out-of-range exponents clamp to plus or minus DBL_MAX instead of infinity, and underflow gives
// zero with a positive sign even when the text is negative.
TEST(VbVal, ExtremesStayFinite) {
    EXPECT_EQ(vb::Val("1E400"), DBL_MAX);
    EXPECT_EQ(vb::Val("-1E400"), -DBL_MAX);
    // An exponent with fourteen digits is still expected to clamp to DBL_MAX.
    EXPECT_EQ(vb::Val("1E99999999999999"), DBL_MAX);
    EXPECT_EQ(vb::Val("1E-400"), 0.0);
    EXPECT_FALSE(std::signbit(vb::Val("-1E-400")));
    EXPECT_FALSE(std::signbit(vb::Val("-0")));

    // A digit far beyond the kept ones still decides the rounding:
    // 2^53 + 1 rounds to even (2^53), a little more rounds up (2^53 + 2).
    EXPECT_EQ(vb::Val("9007199254740993"), 9007199254740992.0);
    // The trailing 1 after 150 zeros puts the value a hair above the halfway point, so it must
    // round up to 2^53 + 2 even though that digit lies far past the seventeenth.
    const QString justAbove = "9007199254740993." + QString(150, u'0') + "1";
    EXPECT_EQ(vb::Val(justAbove), 9007199254740994.0);
    // The digits alone are 5 times 10^-301 and the exponent is 301; together they must give
    // exactly 5.
    EXPECT_EQ(vb::Val("0." + QString(300, u'0') + "5E301"), 5.0);
}

// ValS and TryValS read into a float; TryValS returns false when the value is beyond float range
// and leaves plus or minus FLT_MAX in its output.
TEST(VbVal, SinglePrecision) {
    EXPECT_EQ(vb::ValS("12.5 deg"), 12.5f);
    EXPECT_EQ(vb::ValS("0.1"), 0.1f);

    float out = 0;
    EXPECT_TRUE(vb::TryValS("3E38", out));
    EXPECT_EQ(out, 3e38f);
    EXPECT_FALSE(vb::TryValS("1E39", out));
    EXPECT_EQ(out, FLT_MAX);
    EXPECT_FALSE(vb::TryValS("-1E400", out));
    EXPECT_EQ(out, -FLT_MAX);
    EXPECT_FALSE(vb::TryValS(QLatin1StringView("-1E400"), out));
    EXPECT_EQ(out, -FLT_MAX);
    // The digits of this text are larger than those of FLT_MAX on the next line, so it fails,
    // while the exact FLT_MAX text succeeds.
    EXPECT_FALSE(vb::TryValS(QLatin1StringView("340282356779733661637539395458142568448"), out));
    EXPECT_TRUE(vb::TryValS(QLatin1StringView("340282346638528859811704183484516925440.0"), out));
    EXPECT_EQ(out, FLT_MAX);
    EXPECT_EQ(vb::ValS("1E39"), FLT_MAX);

    // A finite single, or no number at all: names of non-finite values fail.
    const std::pair<const char*, bool> finite[] = {
        {"12.5 deg", true}, {"abc", true}, {"", true}, {"0", true}, {"1E-60", true}, {"na", true},
        {"NaN", false},     {" -inf", false}, {"+ Infinity", false}, {"nan(ind)", false}, {"1E39", false},
        {"-1E400", false},
    };
    // TryFiniteValS succeeds for any finite single, including texts with no number at all (read as
    // 0). It fails for names of non-finite values and for overflow.
    for (const auto& [text, ok] : finite) EXPECT_EQ(vb::TryFiniteValS(QString::fromLatin1(text), out), ok) << text;
}

// A whole-text conversion row: whether conversion must succeed and, if so, the value. Rows that
// fail expect the output left untouched.
struct WholeCase {
    const char* text;
    bool ok;
    double expected;
};

// Unlike Val, TryCDbl needs the whole text, apart from surrounding blanks and tabs, to be one
// number. So "12.5 deg", "1 2" and "- 3" fail although Val reads them. Hex still converts, and
// "1E400" fails instead of clamping.
TEST(VbConvert, WholeTextNumber) {
    const WholeCase cases[] = {
        {" 2.5 ", true, 2.5}, {"\t7\t", true, 7}, {"-.5", true, -0.5}, {"+5.", true, 5},
        {"1e3", true, 1000}, {"1D2", true, 100}, {"2.5E-1", true, 0.25}, {"&HFF", true, 255},
        {"", false, 0}, {"   ", false, 0}, {"abc", false, 0}, {"12.5 deg", false, 0},
        {"1 2", false, 0}, {"1,000", false, 0}, {".", false, 0}, {"-", false, 0},
        {"1e", false, 0}, {"1.2.3", false, 0}, {"&H", false, 0}, {"1E400", false, 0},
        {"- 3", false, 0},
    };
    for (const auto& c : cases) {
        // The sentinel -12345 must survive each failing row, which shows that TryCDbl writes
        // nothing when it returns false.
        double out = -12345;
        EXPECT_EQ(vb::TryCDbl(QString::fromUtf8(c.text), out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.expected : -12345) << '"' << c.text << '"';
    }
}

TEST(VbConvert, WholeTextNumberAcceptsTheLocaleDecimalSeparator) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    double out = 0;
    EXPECT_TRUE(vb::TryCDbl("1,5", out));
    EXPECT_EQ(out, 1.5);
    // Under the German locale the full stop is still accepted beside the comma.
    EXPECT_TRUE(vb::TryCDbl("2.25", out));
    EXPECT_EQ(out, 2.25);
    // A grouping separator before the decimal comma is not accepted.
    EXPECT_FALSE(vb::TryCDbl("1.000,5", out));
    QLocale::setDefault(previous);
    EXPECT_FALSE(vb::TryCDbl("1,5", out)) << "with the period locale a comma is no number";
}

// TryCSng fails on float overflow in either sign, while an underflowing 1E-50 succeeds as zero.
TEST(VbConvert, WholeTextSingleFailsOnOverflow) {
    float out = 0;
    EXPECT_TRUE(vb::TryCSng("3E38", out));
    EXPECT_EQ(out, 3e38f);
    EXPECT_FALSE(vb::TryCSng("1E39", out));
    EXPECT_FALSE(vb::TryCSng("-1E39", out));
    EXPECT_TRUE(vb::TryCSng("1E-50", out));
    EXPECT_EQ(out, 0.0f);
}

// TryFileNumber takes the whole text with only a full stop as decimal point: no hex, no "inf", no
// comma. "1e-400" gives 0 but "1e999" fails, and "\r5" fails because a carriage return is not
// skipped as a blank. Each row runs under the C and the German locale, so the result must not
// depend on the default locale.
TEST(VbConvert, FileNumberTakesTheWholeTextWithAFullStopInAnyLocale) {
    const WholeCase cases[] = {
        {"  123", true, 123}, {"1946\t", true, 1946}, {"-2.5", true, -2.5}, {"+7", true, 7},
        {"1.5E2", true, 150}, {"1D-1", true, 0.1},   {".5", true, 0.5},    {"5.", true, 5},
        {"1e-400", true, 0},  {"", false, 0},        {"   ", false, 0},    {"12a", false, 0},
        {"1,5", false, 0},    {"1 2", false, 0},     {"1e", false, 0},     {"1e+", false, 0},
        {"&H10", false, 0},   {"inf", false, 0},     {"1e999", false, 0},  {".", false, 0},
        {"- 3", false, 0},    {"1.2.3", false, 0},   {"\r5", false, 0},
    };
    const QLocale previous;
    for (const QLocale& locale : {QLocale(QLocale::C), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            double out = -12345;
            EXPECT_EQ(vb::TryFileNumber(QString::fromUtf8(c.text), out), c.ok);
            EXPECT_EQ(out, c.ok ? c.expected : -12345);
        }
    }
    QLocale::setDefault(previous);
    // A part of a longer text reads in place.
    double out = 0;
    // first(10) is "   1946.5 ", which ends before the 7, so reading must stop at the view's end
    // and not see the rest of the buffer.
    EXPECT_TRUE(vb::TryFileNumber(QStringView(u"   1946.5   7").first(10), out));
    EXPECT_EQ(out, 1946.5);

    float f = 0;
    // TryFileSingle applies the same float overflow rule as TryCSng.
    EXPECT_FALSE(vb::TryFileSingle("1e39", f));
    EXPECT_TRUE(vb::TryFileSingle("3e38", f));
    EXPECT_EQ(f, 3e38f);
}

// Rounding is half to even: 2.5 gives 2, 3.5 gives 4. For the 16-bit range, 32767.5 ties to 32768
// and fails, -32768.5 ties to -32768 and succeeds, and -32768.6 fails.
TEST(VbConvert, IntegerRoundingHalfToEven) {
    const std::pair<double, int> halves[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {6.5, 6},
        {7.6, 8}, {2.6, 3}, {-2.6, -3}, {2.4999, 2}, {32767.4, 32767}, {-32768.5, -32768},
    };
    // Every value here fits 16 bits, so TryCInt, TryCLng and CIntUnchecked must all give the same
    // result.
    for (auto [value, expected] : halves) {
        int16_t i = 0;
        ASSERT_TRUE(vb::TryCInt(value, i)) << value;
        EXPECT_EQ(i, expected) << value;
        int32_t l = 0;
        ASSERT_TRUE(vb::TryCLng(value, l)) << value;
        EXPECT_EQ(l, expected) << value;
        EXPECT_EQ(vb::CIntUnchecked(value), expected) << value;
    }
    // 2.5f as a single rounds the same way
    int16_t i = 0;
    // The float overload rounds the same way; 2.5f is exact, so this is a true tie going to 2.
    ASSERT_TRUE(vb::TryCInt(2.5f, i));
    EXPECT_EQ(i, 2);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {32767.5, 32768.0, -32768.6, 1e10, nan, inf, -inf})
        EXPECT_FALSE(vb::TryCInt(bad, i)) << bad;

    int32_t l = 0;
    EXPECT_TRUE(vb::TryCLng(2147483647.4, l));
    EXPECT_EQ(l, 2147483647);
    EXPECT_TRUE(vb::TryCLng(-2147483648.5, l));
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int before
    // negation.
    EXPECT_EQ(l, -2147483647 - 1);
    for (double bad : {2147483647.5, -2147483649.0, nan, inf}) EXPECT_FALSE(vb::TryCLng(bad, l)) << bad;

    // CIntUnchecked never fails: it saturates to the int limits and gives 0 for NaN.
    EXPECT_EQ(vb::CIntUnchecked(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(vb::CIntUnchecked(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(vb::CIntUnchecked(nan), 0);
}

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

// "#" patterns without a point round half away from zero (0.5 gives 1, -12.6 gives -13) and write
// nothing when the result is zero. Optional digits after "0.0" appear only when nonzero, so
// "#0.0#" gives 2.0 and 1.26. A required "0" keeps the sign of a negative value that rounds to
// zero, giving "-0". With "E-00", positive exponents carry no plus, so 1e5 gives "1.0E05".
TEST(VbFormat, Patterns) {
    const FormatCase cases[] = {
        // "##", "###", "#####", "######": whole numbers, nothing for zero
        {0, "##", ""}, {0.4, "##", ""}, {-0.4, "##", ""}, {0.5, "##", "1"}, {12.3, "##", "12"},
        {99.5, "##", "100"}, {-12.6, "##", "-13"}, {0, "###", ""}, {1234.5, "###", "1235"},
        {-3.2, "#####", "-3"}, {0.49, "######", ""}, {987654.5, "######", "987655"},
        // fixed decimals of the precision table
        {26.6, "#0.0", "26.6"}, {0.05, "#0.0", "0.1"}, {0.95, "#0.0", "1.0"},
        {1.005, "#0.00", "1.01"}, {2.675, "#0.00", "2.68"}, {0, "#0.000", "0.000"},
        {3.3434, "#0.000", "3.343"}, {1.0005, "#0.000", "1.001"}, {-0.0001, "#0.000", "-0.000"},
        {1.54056, "#0.0000", "1.5406"}, {26.6, "#0.00000", "26.60000"},
        {1.5405625, "#0.000000", "1.540563"}, {1e20, "#0.0", "100000000000000000000.0"},
        // optional decimals
        {1.5, "#0.0#", "1.5"}, {1.257, "#0.0#", "1.26"}, {2, "#0.0#", "2.0"}, {2.25, "#0.0#", "2.25"},
        {26.6389, "#0.0#", "26.64"}, {12, "#0.0#", "12.0"}, {-0.004, "#0.0#", "-0.0"},
        {3.5, "#0.0##", "3.5"}, {3.3434, "#0.0##", "3.343"}, {2.1255, "#0.0##", "2.126"},
        {1.5405, "#0.0#####", "1.5405"}, {0.1234567, "#0.0#####", "0.123457"},
        {25, "########0.0#", "25.0"}, {12.5, "########0.0#", "12.5"}, {-200, "########0.0#", "-200.0"},
        {123456789.125, "########0.0#", "123456789.13"}, {9.9996, "##0.000", "10.000"},
        {26.63, "##0.000", "26.630"}, {33.3333333, "##0.0#", "33.33"},
        // required digits
        {7, "0", "7"}, {0.5, "0", "1"}, {-0.5, "0", "-1"}, {-0.4, "0", "-0"}, {0, "0", "0"},
        {1.5, "0.0", "1.5"}, {0.001, "0.00", "0.00"}, {-0.0001, "0.000", "-0.000"},
        {0.0005, "0.000", "0.001"}, {5, "00", "05"}, {0.25, "#.00", ".25"}, {5, "#.##", "5"},
        // exponent patterns
        {12345.678, "0.0000E+00", "1.2346E+04"}, {0.00012345, "0.00E+00", "1.23E-04"},
        {0, "0.00E+00", "0.00E+00"}, {9.999, "0.00E+00", "1.00E+01"}, {-5, "0.0E+00", "-5.0E+00"},
        {12345, "00.00E+00", "12.35E+03"}, {1e-5, "0.0E-00", "1.0E-05"}, {1e5, "0.0E-00", "1.0E05"},
        // no usable pattern: the general text
        {1.5, "", "1.5"}, {0.25, "abc", "0.25"},
    };
    // An empty pattern, or one with no digit placeholders such as "abc", falls back to the general
    // number text.
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(c.value, c.pattern), QString::fromUtf8(c.expected))
            << c.value << " with \"" << c.pattern << '"';

    // NaN and infinity give empty text whatever the pattern.
    EXPECT_EQ(vb::Format(std::numeric_limits<double>::quiet_NaN(), "#0.0"), "");
    EXPECT_EQ(vb::Format(std::numeric_limits<double>::infinity(), "##"), "");
}

// Huge values are written in full with no exponent: 1e300 as a 1 followed by 300 zeros. -DBL_MAX
// shows 15 significant digits followed by 294 zeros, 309 digits in all.
TEST(VbFormat, NumbersAtTheEndsOfTheDoubleRangeAreWrittenWhole) {
    EXPECT_EQ(vb::Format(1e300, "#0.0"), "1" + QString(300, u'0') + ".0");
    EXPECT_EQ(vb::Format(-DBL_MAX, "0"), "-179769313486232" + QString(294, u'0'));
    EXPECT_EQ(vb::Format(DBL_MIN, "0.00E+00"), "2.23E-308");
    // DBL_MIN is far below half of the sixth decimal, so six fixed decimals show only zeros.
    EXPECT_EQ(vb::Format(DBL_MIN, "#0.000000"), "0.000000");
    EXPECT_EQ(vb::StrD(-DBL_MAX), "-1.79769313486232E+308");
    EXPECT_EQ(vb::CStr(-FLT_MIN), "-1.175494E-38");
}

TEST(VbFormat, SinglesRoundOnTheirSevenDigitText) {
    // 2.675f is 2.67499995... in binary; its single text is 2.675.
    EXPECT_EQ(vb::FormatSingle(2.675f, "#0.00"), "2.68");
    // Overload resolution sends a float argument to the single path.
    EXPECT_EQ(vb::Format(2.675f, "#0.00"), "2.68") << "a float argument takes the single path";
    EXPECT_EQ(vb::Format(double(2.675f), "#0.00"), "2.67");
    EXPECT_EQ(vb::FormatSingle(1.0005f, "#0.000"), "1.001");
    EXPECT_EQ(vb::FormatSingle(0.125f, "#0.00"), "0.13");
    EXPECT_EQ(vb::FormatSingle(-0.125f, "#0.00"), "-0.13");
    EXPECT_EQ(vb::FormatSingle(26.6f, "#0.000000"), "26.600000");
    // 123456789.0f is stored as 123456792; its seven digits 1234568 are padded with zeros to the
    // integer width.
    EXPECT_EQ(vb::FormatSingle(123456789.0f, "0"), "123456800");
    EXPECT_EQ(vb::FormatSingle(99.5f, "##"), "100");
    // 50 / (200 / 100) and the like, as the scaling commands compute them
    EXPECT_EQ(vb::Format(50.0f / (200.0f / 100.0f), "########0.0#"), "25.0");
    EXPECT_EQ(vb::Format(25.0f / 200.0f * 100.0f, "########0.0#"), "12.5");
    // whole numbers
    EXPECT_EQ(vb::Format(5, "#0.0"), "5.0");
    EXPECT_EQ(vb::Format(int16_t(-3), "0"), "-3");
    EXPECT_EQ(vb::Format(0, "###"), "");
}

// Calls f with positive singles from `from` up to `to`, every `stride`-th
// bit pattern.
template <class F>
void forEachSingle(float from, float to, uint32_t stride, F&& f) {
    // Positive floats compare in the same order as their bit patterns, so stepping the pattern
    // walks the range upward. The pattern of `to` itself is never visited.
    uint32_t lo, hi;
    std::memcpy(&lo, &from, 4);
    std::memcpy(&hi, &to, 4);
    // The counter is 64-bit so that adding stride near the top of the 32-bit range cannot wrap
    // below hi.
    for (uint64_t bits = lo; bits < hi; bits += stride) {
        float v;
        const uint32_t b = uint32_t(bits);
        std::memcpy(&v, &b, 4);
        f(v);
    }
}

// The seven digits of a single, taken without a general conversion where
// that is exact, are those of the single's whole decimal expansion rounded
// half to even: checked against the library's exact conversion on singles
// spread over the whole range of the short path and at its edges.
TEST(VbFormat, SevenDigitsOfASingleMatchTheExactConversion) {
    // to_chars in scientific form with six fraction digits gives seven significant digits. For
    // example "2.675000e+00" becomes digits 2675000 with power 0 - 6 = -6.
    auto exact = [](float v, uint32_t& digits, int& power) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
        (void)ec;
        std::string text(buf, end);
        const size_t e = text.find('e');
        digits = uint32_t(std::stoul(text.substr(0, 1) + text.substr(2, e - 2)));
        power = std::stoi(text.substr(e + 1)) - 6;
    };
    auto check = [&](float v) {
        uint32_t n = 0, want = 0;
        int p = 0, wantPower = 0;
        if (!platform::SingleToSevenDigits(v, n, p)) return false;
        // Rounding can carry into an eighth digit. 10000000 is brought to 1000000 with the power
        // one higher, the form to_chars writes.
        if (n == 10000000u) {
            n = 1000000u;
            ++p;
        }
        exact(v, want, wantPower);
        EXPECT_EQ(n, want) << v;
        EXPECT_EQ(p, wantPower) << v;
        return true;
    };
    int taken = 0;
    // About 43 binades lie between 1e-6 and 1e7, roughly 3.6e8 bit patterns, so a stride of 1009
    // visits about 357000 singles. That count is what the threshold on the next line relies on.
    forEachSingle(1e-6f, 1e7f, 1009, [&](float v) { taken += check(v); });
    EXPECT_GT(taken, 300000);
    for (float v : {1e-6f, 1e7f, 9999999.0f, 9999999.5f, 999999.94f, 0.1f, 1.0f, 2.675f, 1.0005f, 8388607.5f, 16777215.0f})
        check(v);
    // Neighbours just below and above each range end and each power of ten, where the digit count
    // changes.
    for (float v : {1e-6f, 1e7f, 1.0f, 10.0f}) {
        check(std::nextafter(v, 0.0f));
        check(std::nextafter(v, 2e7f));
    }
    uint32_t n;
    int p;
    EXPECT_FALSE(platform::SingleToSevenDigits(1.5e7f, n, p));
    EXPECT_FALSE(platform::SingleToSevenDigits(5e-7f, n, p));
    // Written with at most seven significant digits, 9999999.5f is expected in exponent form.
    EXPECT_EQ(vb::CStr(9999999.5f), "1E+07");
}

// Fixed decimals ("#0.000" and the like) of singles: the seven-digit text of
// the single rounded half away from zero on its decimal digits, checked
// against that rounding done on the text itself, for singles spread over
// the whole range and every number of decimals the tables use.
TEST(VbFormat, FixedDecimalsOfSinglesRoundTheirSevenDigitText) {
    // Builds the expected text by hand from the seven to_chars digits and rounds half away from
    // zero on the first dropped digit. For 2.675f at two places: digits 2675000, whole "2",
    // fraction "675"; the 5 rounds "267" up to "268", giving "2.68".
    auto reference = [](float v, int places, int intMin) {
        std::string whole, fraction;
        if (v != 0) {
            char buf[64];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 6);
            (void)ec;
            const std::string text(buf, end);
            const size_t e = text.find('e');
            const std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
            // A point at or below zero means leading zeros after the decimal point; 0.00012 gives
            // 1.200000e-04, so point is -3 and fraction is "000" followed by the digits.
            const int point = std::stoi(text.substr(e + 1)) + 1;  // digits before the point
            if (point <= 0) fraction = std::string(size_t(-point), '0') + digits;
            else if (point >= int(digits.size())) whole = digits + std::string(size_t(point) - digits.size(), '0');
            else whole = digits.substr(0, size_t(point)), fraction = digits.substr(size_t(point));
        }
        // resize pads with zeros or truncates, leaving exactly one digit past the places to decide
        // the rounding.
        fraction.resize(size_t(places) + 1, '0');
        const bool up = fraction.back() >= '5';
        fraction.pop_back();
        std::string all = whole + fraction;
        if (up) {
            int i = int(all.size()) - 1;
            // A carry turns trailing nines into zeros and prepends a 1 when every digit was a
            // nine. For 9.9995 at three places, "9999" becomes "10000", then "10.000".
            for (; i >= 0 && all[size_t(i)] == '9'; --i) all[size_t(i)] = '0';
            if (i >= 0) ++all[size_t(i)];
            else all.insert(all.begin(), '1');
        }
        whole = all.substr(0, all.size() - size_t(places));
        fraction = all.substr(all.size() - size_t(places));
        // Leading zeros are stripped, then padded back to the count the pattern requires: 1 for
        // "#0.x", 0 for "##", 4 for "0000.00".
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
        if (int(whole.size()) < intMin) whole.insert(0, size_t(intMin) - whole.size(), '0');
        // "##" of a value that rounds to zero is empty, matching 0.4 giving "" in the pattern
        // table.
        if (whole.empty() && places == 0) return std::string();
        // The sign comes from v < 0, so -0.0004 at three places gives "-0.000" but -0.0f gives
        // "0.000".
        return (v < 0 ? "-" : "") + whole + (places > 0 ? "." + fraction : "");
    };
    // Index equals the number of decimals; index 0 is "##". The parsed patterns below follow the
    // same order.
    const char* patterns[] = {"##", "#0.0", "#0.00", "#0.000", "#0.0000", "#0.00000", "#0.000000"};
    const vb::NumberPattern pattern[] = {
        vb::NumberPattern("##"),       vb::NumberPattern("#0.0"),    vb::NumberPattern("#0.00"),
        vb::NumberPattern("#0.000"),   vb::NumberPattern("#0.0000"), vb::NumberPattern("#0.00000"),
        vb::NumberPattern("#0.000000")};
    int checked = 0;
    bool failed = false;
    // A stride of 7919 over 1e-8 to 2e7, each value taken with both signs and all seven place
    // counts.
    forEachSingle(1e-8f, 2e7f, 7919, [&](float v) {
        for (float value : {v, -v}) {
            // Once a mismatch is found, failed stays true and every later iteration is skipped, so
            // one fault reports once.
            for (int places = 0; places <= 6 && !failed; ++places) {
                const std::string want = reference(value, places, places == 0 ? 0 : 1);
                const QString got = vb::FormatSingle(value, QString::fromLatin1(patterns[places]));
                // The same pattern read once for a column writes the same text.
                vb::NumberText column;
                // FormatSingleTo writes with the pattern parsed once and must produce the same
                // characters as FormatSingle.
                vb::FormatSingleTo(column, value, pattern[places]);
                // The value read back from that text, taken without writing it.
                const float readBack = vb::ReadBackSingle(value, pattern[places]);
                failed = got.toStdString() != want || column.text() != got || readBack != vb::ValS(got);
                EXPECT_FALSE(failed) << value << " " << patterns[places] << ": " << got.toStdString() << " want " << want
                                     << ", read back " << readBack;
                ++checked;
            }
        }
    });
    EXPECT_GT(checked, 500000);
    // Edge values, including NaN. The hand-built reference is compared only for finite values, and
    // the read-back agreement for all of them.
    for (float v : {0.0f, -0.0f, 9.9995f, 9999999.5f, 0.0000005f, 0.00000049f, 2.675f, 99.5f, -0.0004f, 1.5e7f, 3e-9f,
                    28.9415f, std::numeric_limits<float>::quiet_NaN()})
        for (int places = 0; places <= 6; ++places) {
            const QString text = vb::FormatSingle(v, QString::fromLatin1(patterns[places]));
            if (std::isfinite(v)) {
                EXPECT_EQ(text.toStdString(), reference(v, places, places == 0 ? 0 : 1)) << v << " " << patterns[places];
            }
            EXPECT_EQ(vb::ReadBackSingle(v, pattern[places]), vb::ValS(text)) << v << " " << patterns[places];
        }
    // Read back by the scan window's three decimals: a value stored just
    // below the half rounds up, as its text does.
    EXPECT_EQ(vb::ReadBackSingle(28.9415f, vb::NumberPattern("##0.000")), 28.942f);
    EXPECT_EQ(vb::ReadBackSingle(-28.9415f, vb::NumberPattern("##0.000")), -28.942f);
    EXPECT_EQ(vb::ReadBackSingle(5.5f, vb::NumberPattern("0.00E+00")), 5.5f);
    // Zeros asked before the point, as many as the pattern gives.
    for (float v : {0.0f, -1.5f, 123.456f, 9999999.0f}) {
        EXPECT_EQ(vb::FormatSingle(v, "0000.00").toStdString(), reference(v, 2, 4)) << v;
        EXPECT_EQ(vb::FormatSingle(v, "0000000000000000.00").toStdString(), reference(v, 2, 16)) << v;
    }
}

// FormatSingleInto writes into an existing QString and must give FormatSingle's text whatever the
// cell held before.
TEST(VbFormat, FormattingIntoACellGivesTheSameTextAndLeavesSharedCopiesAlone) {
    const struct {
        float value;
        const char* pattern;
    } cases[] = {{1.2345f, "#0.000"}, {26.64f, "#0.0000"}, {104.f, "##"}, {0.4f, "##"}, {-0.0001f, "0.000"},
                 {1e10f, ""}, {3.5f, "0.0000E+00"}, {std::numeric_limits<float>::infinity(), "#0.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const QString pattern = QString::fromLatin1(c.pattern);
        const QString want = vb::FormatSingle(c.value, pattern);
        for (const QString& start : {QString(), QString("x"), QString("a much longer text than any number")}) {
            QString cell = start;
            // After detach the cell owns its buffer, so the copy on the next line shares exactly
            // that buffer; the sharer must still read its old text afterwards.
            cell.detach();
            const QString sharer = cell;
            vb::FormatSingleInto(cell, c.value, pattern);
            EXPECT_EQ(cell, want);
            EXPECT_EQ(sharer, start);
            // The same write into a cell that nobody else shares.
            QString own = start;
            own.detach();
            vb::FormatSingleInto(own, c.value, pattern);
            EXPECT_EQ(own, want);
        }
        QString cell;
        // CStrInto must equal CStr for every case, including infinity.
        vb::CStrInto(cell, c.value);
        EXPECT_EQ(cell, vb::CStr(c.value));
    }
    // A cell that holds the text already keeps its string.
    QString cell = vb::FormatSingle(2.5f, "#0.000");
    // When the cell already holds the wanted text, its data pointer must not change.
    const QChar* before = cell.constData();
    vb::FormatSingleInto(cell, 2.5f, "#0.000");
    EXPECT_EQ(cell.constData(), before);
    // A cell's text read as a number, as FormatText does; other texts stay.
    for (const char* text : {" 12.3", "0.4", "", "abc", "104"}) {
        QString into = QString::fromLatin1(text);
        vb::FormatTextInto(into, "##");
        EXPECT_EQ(into, vb::FormatText(QString::fromLatin1(text), "##")) << text;
    }
}

// FormatText reformats a cell only when its whole blank-trimmed text is a number. "12.5 deg",
// "1,5" and "  " come back unchanged, while "0.4" with "##" becomes empty.
TEST(VbFormat, CellTexts) {
    const struct {
        const char* text;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"12.3", "##", "12"}, {" 12.3 ", "##", "12"}, {"0.4", "##", ""}, {"", "##", ""},
        {"abc", "##", "abc"}, {"99.5", "##", "100"}, {"12.5 deg", "##", "12.5 deg"},
        {"1,5", "##", "1,5"}, {"  ", "##", "  "}, {"-7.25", "#0.0", "-7.3"}, {"n/a", "#0.000", "n/a"},
        {"", "#0.000", ""}, {"1E3", "##", "1000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::FormatText(QString::fromUtf8(c.text), c.pattern), QString::fromUtf8(c.expected))
            << '"' << c.text << "\" with \"" << c.pattern << '"';
}

// A float with its Str text and its CStr text.
struct StrCase {
    float value;
    const char* str;
    const char* cstr;
};

// Str puts a blank before non-negative numbers and drops the zero before the point (" .5"); CStr
// adds no blank and keeps "0.5". Seven significant digits are used: 9999999 stays fixed, 12345678
// becomes "1.234568E+07", and 1e-5 switches to exponent form while 0.0001 does not.
TEST(VbText, GeneralNumberTexts) {
    const StrCase cases[] = {
        {0.5f, " .5", "0.5"}, {-0.25f, "-.25", "-0.25"}, {12.5f, " 12.5", "12.5"}, {0, " 0", "0"},
        {-0.0f, " 0", "0"}, {2.25f, " 2.25", "2.25"}, {100, " 100", "100"}, {0.1f, " .1", "0.1"},
        {-1234.5f, "-1234.5", "-1234.5"}, {1234567.0f, " 1234567", "1234567"},
        {9999999.0f, " 9999999", "9999999"}, {12345678.0f, " 1.234568E+07", "1.234568E+07"},
        {99999999.0f, " 1E+08", "1E+08"}, {1e10f, " 1E+10", "1E+10"}, {-1.5e10f, "-1.5E+10", "-1.5E+10"},
        {0.0001f, " .0001", "0.0001"}, {0.00012f, " .00012", "0.00012"}, {1e-5f, " 1E-05", "1E-05"},
        {-1.5e-10f, "-1.5E-10", "-1.5E-10"}, {3.4e38f, " 3.4E+38", "3.4E+38"},
        {1.541838f, " 1.541838", "1.541838"}, {26.63891f, " 26.63891", "26.63891"},
        {1.0f / 3.0f, " .3333333", "0.3333333"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::Str(c.value), QString::fromUtf8(c.str)) << c.value;
        EXPECT_EQ(vb::CStr(c.value), QString::fromUtf8(c.cstr)) << c.value;
    }

    // StrD uses 15 significant digits, so 0.1 + 0.2 reads " .3", and 1e15, which needs sixteen,
    // takes an exponent.
    EXPECT_EQ(vb::StrD(0.1 + 0.2), " .3");
    EXPECT_EQ(vb::StrD(1.0 / 3.0), " .333333333333333");
    EXPECT_EQ(vb::CStrD(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(vb::StrD(123456789012345.0), " 123456789012345");
    EXPECT_EQ(vb::StrD(1e15), " 1E+15");
    EXPECT_EQ(vb::StrD(-2.5), "-2.5");
    EXPECT_EQ(vb::CStrD(1e100), "1E+100");
    EXPECT_EQ(vb::CStrD(1.541838), "1.541838");

    // Infinities are written "Inf" with the usual sign place, and NaN as "NaN".
    EXPECT_EQ(vb::Str(std::numeric_limits<float>::infinity()), " Inf");
    EXPECT_EQ(vb::CStr(-std::numeric_limits<float>::infinity()), "-Inf");
    EXPECT_EQ(vb::CStrD(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

// Both general texts must read back to the same single, within a relative millionth of the
// original.
TEST(VbText, GeneralTextsReadBack) {
    for (float v : {0.5f, -0.25f, 1.541838f, 1e-5f, 12345678.0f, 3.4e38f, -1.5e-10f}) {
        EXPECT_EQ(vb::ValS(vb::Str(v)), vb::ValS(vb::CStr(v))) << v;
        EXPECT_NEAR(vb::ValS(vb::Str(v)), v, std::fabs(v) * 1e-6) << v;
    }
}

// DateText follows the short date form of the default QLocale, set for each row; TimeText is
// always two-digit 24-hour fields.
TEST(VbText, DatesAndTimes) {
    // The date in the short form of the system's locale.
    const QLocale before;
    const struct {
        QLocale locale;
        const char* text;
    } dates[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "3/5/24"},
                 {QLocale(QLocale::German, QLocale::Germany), "05.03.24"},
                 {QLocale(QLocale::English, QLocale::UnitedKingdom), "05/03/2024"}};
    for (const auto& d : dates) {
        QLocale::setDefault(d.locale);
        EXPECT_EQ(vb::DateText(QDate(2024, 3, 5)), d.text) << d.locale.name().toStdString();
    }
    QLocale::setDefault(before);
    EXPECT_EQ(vb::TimeText(QTime(7, 4, 9)), "07:04:09");
    EXPECT_EQ(vb::TimeText(QTime(23, 59, 0)), "23:59:00");
}

TEST(VbText, TextHelpers) {
    // Trim removes only spaces, so the inner tabs stay.
    EXPECT_EQ(vb::Trim("  \tab c\t  "), "\tab c\t");
    EXPECT_EQ(vb::LTrim("  a  "), "a  ");
    EXPECT_EQ(vb::RTrim("  a  "), "  a");
    EXPECT_EQ(vb::Trim("   "), "");
    EXPECT_EQ(vb::UCase("Quartz hkl"), "QUARTZ HKL");

    // InStr counts from 1 and returns 0 when nothing is found. A start past the end gives 0, an
    // empty needle returns the start, and a start of 0 searches from the first character.
    EXPECT_EQ(vb::InStr("abcabc", "c"), 3);
    EXPECT_EQ(vb::InStr("abcabc", "c", 4), 6);
    EXPECT_EQ(vb::InStr("abcabc", "C"), 0);
    EXPECT_EQ(vb::InStr("abc", "x"), 0);
    EXPECT_EQ(vb::InStr("abc", "c", 10), 0);
    EXPECT_EQ(vb::InStr("abc", "", 2), 2);
    EXPECT_EQ(vb::InStr("abc", "a", 0), 1);
    EXPECT_EQ(vb::InStr("CuKa = 1.79", "="), 6);

    // Mid counts from 1 and clips its length to the text; a start past the end gives an empty
    // text. Left with a negative length also gives empty text.
    EXPECT_EQ(vb::Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(vb::Mid("abcdef", 3), "cdef");
    EXPECT_EQ(vb::Mid("abcdef", 5, 10), "ef");
    EXPECT_EQ(vb::Mid("abc", 5), "");
    EXPECT_EQ(vb::Left("abc", 5), "abc");
    EXPECT_EQ(vb::Left("abc", 2), "ab");
    EXPECT_EQ(vb::Left("abc", -1), "");
    EXPECT_EQ(vb::Right("abc", 2), "bc");
    EXPECT_EQ(vb::Right("abc", 0), "");
}

}  // namespace
