// Basic conversions between texts and numbers, as the sheet code uses them.
// One place for every number rule of the program.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <type_traits>

namespace vb {

// Leading-number rule: blanks, tabs and line feeds (not carriage returns) are
// skipped wherever they stand ("1 2.5" is 12.5, " - 3" is -3); then an
// optional sign, digits with at most one period as decimal point, an optional
// exponent (E or D, optional sign, digits; a letter without digits ends the
// number: "1e" is 1, "12.5 deg" is 12.5).  A leading &H or &O introduces
// hexadecimal or octal digits, read as a 16-bit integer when the value fits
// in 16 bits and as a 32-bit one otherwise ("&HFFFF" is -1, "&H10000" is
// 65536; digits beyond 32 bits keep the low 32 bits).  Reading stops at the
// first character that cannot continue the number; no leading number gives 0
// ("abc", "", "1,5" is 1).  Never infinite: a number beyond the double range
// gives the largest double of its sign, one too small for it gives 0.
// Allocation-free; a view of part of a text reads in place.
double Val(QStringView text);
inline double Val(const QString& text) { return Val(QStringView(text)); }
// The same, stored as single precision: a number beyond the single range gives
// the largest single of its sign.
float ValS(QStringView text);
inline float ValS(const QString& text) { return ValS(QStringView(text)); }
// The same; false when the number lies beyond the single range (where the
// classic conversion to a single overflowed); `out` then holds the clamped value.
bool TryValS(QStringView text, float& out);
inline bool TryValS(const QString& text, float& out) { return TryValS(QStringView(text), out); }
bool TryValS(QLatin1StringView text, float& out);
// The same, and false also when the text names a value that is no finite
// number where its number would start ("NaN", "Inf", "Infinity" in any case,
// after blanks and a sign), which the leading-number rule reads as 0: a
// value in a data file that is not a finite single.
bool TryFiniteValS(QStringView text, float& out);

// Whole-text conversion (a number typed into a dialog box): surrounding
// blanks and tabs allowed, the whole rest must be a number (sign, digits, one
// decimal separator, optional E or D exponent, or &H / &O digits); accepts the
// period and the decimal separator of the default QLocale; no thousands
// separators.  Returns false on anything else (empty text included) and on a
// value beyond the double range; `out` is then unchanged.
bool TryCDbl(QStringView text, double& out);
inline bool TryCDbl(const QString& text, double& out) { return TryCDbl(QStringView(text), out); }
bool TryCSng(QStringView text, float& out);  // also fails on single overflow
inline bool TryCSng(const QString& text, float& out) { return TryCSng(QStringView(text), out); }

// Whole-text conversion of a number in a data file: blanks and tabs around
// it allowed, then an optional sign, digits with at most one full stop
// (whatever the locale), an optional exponent (E or D, optional sign,
// digits).  False on anything else (empty text, &H / &O digits, a value
// beyond the double range included); `out` is then unchanged.  A value too
// small for a double is 0.  Allocation-free.
bool TryFileNumber(QStringView text, double& out);
inline bool TryFileNumber(const QString& text, double& out) { return TryFileNumber(QStringView(text), out); }
// The same as a single: also false beyond the single range.
bool TryFileSingle(QStringView text, float& out);
inline bool TryFileSingle(const QString& text, float& out) { return TryFileSingle(QStringView(text), out); }

// Rounding half to even to a 16-bit integer; false on overflow or non-finite.
bool TryCInt(double value, int16_t& out);
// Rounding half to even to a 32-bit integer; false on overflow or non-finite.
bool TryCLng(double value, int32_t& out);
// Rounding half to even; values beyond int are clamped to its range and a
// non-finite value gives 0.
int CIntUnchecked(double value);

// Single-precision rounding of a double (a value beyond the single range
// becomes infinite: callers that must refuse it test before converting).
inline float CSng(double value) { return static_cast<float>(value); }

// Formats a number with a digit pattern: placeholders "#" (a digit written
// only when significant) and "0" (a digit always written), an optional "."
// followed by "0"s then "#"s, an optional exponent "E+00" / "E-00".  Examples:
// "##", "###", "#####", "#0.0" ... "#0.000000", "##0.000", "#0.0#", "#0.0##",
// "#0.0#####", "########0.0#", "0", "0.00", "0.0000E+00".
// - The value is first written as decimal text (15 significant digits for a
//   double, 7 for a single), then rounded half away from zero to the
//   pattern's last place: "##" of 99.5 is "100", "#0.0#" of 1.257 is "1.26".
// - "#" places drop trailing zeros ("#0.0#" of 2 is "2.0"), "0" places never.
// - A pattern of "#" only gives "" when the value rounds to 0 ("##" of 0 or
//   of -0.4); a minus sign is written for every negative value that prints a
//   digit, also when it rounds to zero ("0.000" of -0.0001 is "-0.000").
// - No thousands separators; the decimal separator is always a period.
// - A point that no decimal follows is not written.
// - A non-finite value gives ""; an empty or unknown pattern gives the
//   general text (CStrD / CStr).
QString Format(double value, const QString& pattern);
QString FormatSingle(float value, const QString& pattern);
// A single argument takes the single-precision path of FormatSingle.
inline QString Format(float value, const QString& pattern) { return FormatSingle(value, pattern); }
template <typename T>
    requires std::is_integral_v<T>
QString Format(T value, const QString& pattern) {
    return Format(static_cast<double>(value), pattern);
}
// Formatting applied to a cell's text: a text that reads as a number as a
// whole (TryCDbl: surrounding blanks allowed) is formatted as that number
// (a double); any other text, the empty text included, comes back unchanged.
// So "##" turns " 12.3" into "12", "0.4" into "", "" into "" and "abc" into
// "abc".
QString FormatText(const QString& text, const QString& pattern);
// The same written into a cell's text, for tables of many cells: the cell
// gets the text the function above gives, but a cell that holds it already
// keeps its string and a cell's own large enough buffer is written over, so
// that no string is made where none is needed.
void FormatSingleInto(QString& cell, float value, const QString& pattern);
void FormatTextInto(QString& cell, const QString& pattern);

// A number's text built in a fixed buffer of Latin-1 characters, which a
// table of many cells reuses from cell to cell.
class NumberText {
public:
    void clear() { m_n = 0; }
    void put(char c) {
        if (m_n < kSize) m_chars[m_n++] = c;
    }
    void put(char c, int times) {
        for (int i = 0; i < times; ++i) put(c);
    }
    // Room for n more characters after the text (null where there is not):
    // grow(k) then takes the first k written there.
    char* room(int n) { return n <= kSize - m_n ? m_chars + m_n : nullptr; }
    void grow(int n) { m_n += n; }
    const char* data() const { return m_chars; }
    int size() const { return m_n; }
    QString text() const { return m_n == 0 ? QString() : QString::fromLatin1(m_chars, m_n); }
    // Gives `cell` this text: a cell that holds it already keeps its string,
    // and a cell's own buffer that is large enough is written over; only
    // otherwise is a new string made.
    void assignTo(QString& cell) const;

private:
    // Digits are at most ~40 significant ones plus the zeros of an exponent
    // up to about 330 in either direction, signs, point and exponent.
    static constexpr int kSize = 400;
    char m_chars[kSize];
    int m_n = 0;
};
// A digit pattern of Format ("#0.000", "0.00E+00"), read once for a column
// of cells formatted by it.
struct NumberPattern {
    explicit NumberPattern(const QString& pattern);
    QString text;
    bool valid = false;       // a digit pattern (otherwise the general form)
    int intMin = 0;           // '0' placeholders before the point
    int intPlaces = 0;        // all placeholders before the point
    int decMin = 0;           // '0' placeholders after the point
    int decMax = 0;           // all placeholders after the point
    bool scientific = false;
    bool expAlwaysSign = false;
    int expMin = 0;
};
// FormatSingle's text written into `out` (emptied first).
void FormatSingleTo(NumberText& out, float value, const QString& pattern);
void FormatSingleTo(NumberText& out, float value, const NumberPattern& pattern);
// A single replaced by the number its text by a pattern reads back (that
// text, read by the leading-number rule as a single), as a sheet shows a
// value and reads it again: "##0.000" of 28.9415 (stored a little below the
// half) is 28.942.  A non-finite value, whose text is empty, gives 0.  No
// string is made: a column of values costs one pattern.
float ReadBackSingle(float value, const NumberPattern& pattern);

// Plain number text with a sign position: a blank before a value that is not
// negative, "-" before a negative one, then the value in general form with a
// full stop, at most 7 significant digits for singles (15 for doubles), no
// trailing zeros, and no zero before the point of a value between -1 and 1
// (" .5", "-.25", " 12.5", " 0").  The exponent form d.dddE+XX (at least two
// exponent digits) is used when the decimal exponent is below -4 or reaches
// the number of significant digits, as the C "%G" form does: " 1E+10",
// " 1.234568E+07", " .0001", " 1E-05".  Non-finite values give " Inf", "-Inf",
// " NaN".
QString Str(float value);
QString StrD(double value);
// The general text: the same without the sign position and with a zero before
// the point ("0.5", "-0.25", "2.25", "1E+10"), as when a number is joined to a
// text.  The decimal separator is always a period.
QString CStr(float value);
QString CStrD(double value);
void CStrInto(QString& cell, float value);  // CStr written into a cell, as FormatSingleInto

// Date and time texts as the program prints them.
QString DateText(const QDate& date);   // the system's short date (of the default locale)
QString TimeText(const QTime& time);   // "hh:mm:ss"

// Text helpers with the sheet code's meaning.
QString Trim(const QString& text);     // blanks only, not tabs
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString UCase(const QString& text);
// 1-based search; 0 when not found; case-sensitive.  An empty `find` gives
// `start` while start <= length + 1; a start below 1 counts as 1.
int InStr(const QString& text, const QString& find, int start = 1);
// 1-based; a start below 1 counts as 1, a start past the end gives "";
// length -1 takes the rest.  Negative lengths in Left/Right give "".
QString Mid(const QString& text, int start, int length = -1);
QString Left(const QString& text, int length);
QString Right(const QString& text, int length);

}  // namespace vb
