#include "ScanOracle.h"

#include <QStringDecoder>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace oracle {

namespace {

// ---- Numbers -----------------------------------------------------------------

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A double stored as a single: the nearest single, infinite where that
// rounding overflows (a value just past the largest single that rounds to
// it is that single).
float single(double v) { return float(v); }

// Walks a text by the leading-number rule: blanks, tabs and line feeds are
// passed over wherever they stand.
struct Walk {
    QStringView text;
    qsizetype at = 0;
    bool end() {
        while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'\n')) ++at;
        return at >= text.size();
    }
    QChar peek() { return end() ? QChar() : text[at]; }
    bool take(char16_t c) {
        if (end() || text[at].toLower() != QChar(c)) return false;
        ++at;
        return true;
    }
};

// &H or &O digits: the low 32 bits, as a 16-bit integer when they fit in 16
// bits, else as a 32-bit one.
double radixDigits(Walk& w, int base) {
    uint32_t bits = 0;
    for (;;) {
        if (w.end()) break;
        const QChar c = w.text[w.at];
        int d = -1;
        if (isDigit(c)) d = c.unicode() - u'0';
        else if (base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f') d = 10 + c.toLower().unicode() - u'a';
        if (d < 0 || d >= base) break;
        bits = bits * uint32_t(base) + uint32_t(d);
        ++w.at;
    }
    if (bits <= 0xFFFFu) return double(int16_t(uint16_t(bits)));
    return double(int32_t(bits));
}

// True when the text names no finite number where its number would start.
bool namesNoFiniteNumber(QStringView text) {
    Walk w{text};
    if (!w.take(u'+')) w.take(u'-');
    w.end();
    const QStringView rest = text.sliced(w.at);
    return rest.startsWith(u"nan", Qt::CaseInsensitive) || rest.startsWith(u"inf", Qt::CaseInsensitive);
}

}  // namespace

double decimal(const std::string& text) {
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text.c_str(), nullptr, c);
}

double leadingNumber(QStringView text) {
    Walk w{text};
    if (w.take(u'&')) {
        if (w.take(u'h')) return radixDigits(w, 16);
        if (w.take(u'o')) return radixDigits(w, 8);
        return 0.0;
    }
    std::string digits;
    if (w.take(u'-')) digits += '-';
    else w.take(u'+');
    bool point = false, any = false;
    for (;;) {
        const QChar c = w.peek();
        if (isDigit(c)) {
            digits += char(c.unicode());
            any = true;
        } else if (c == u'.' && !point) {
            digits += '.';
            point = true;
        } else {
            break;
        }
        ++w.at;
    }
    if (!any) return 0.0;
    // An exponent only when digits follow its letter (and sign).
    const qsizetype before = w.at;
    if (w.take(u'e') || w.take(u'd')) {
        std::string exponent = "e";
        if (w.take(u'-')) exponent += '-';
        else w.take(u'+');
        bool expDigits = false;
        while (isDigit(w.peek())) {
            exponent += char(w.text[w.at].unicode());
            expDigits = true;
            ++w.at;
        }
        if (expDigits) digits += exponent;
        else w.at = before;
    }
    const double v = decimal(digits);
    if (std::isinf(v)) return std::copysign(DBL_MAX, v);
    return v;
}

bool leadingSingle(QStringView text, float& out) {
    if (namesNoFiniteNumber(text)) return false;
    out = single(leadingNumber(text));
    return std::isfinite(out);
}

bool wholeSingle(QStringView text, float& out) {
    qsizetype from = 0, to = text.size();
    while (from < to && (text[from] == u' ' || text[from] == u'\t')) ++from;
    while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\t')) --to;
    std::string digits;
    qsizetype i = from;
    if (i < to && (text[i] == u'+' || text[i] == u'-')) digits += char(text[i++].unicode());
    bool point = false, any = false;
    for (; i < to; ++i) {
        if (isDigit(text[i])) {
            any = true;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        digits += char(text[i].unicode());
    }
    if (!any) return false;
    if (i < to && (text[i].toLower() == u'e' || text[i].toLower() == u'd')) {
        digits += 'e';
        ++i;
        if (i < to && (text[i] == u'+' || text[i] == u'-')) digits += char(text[i++].unicode());
        bool expDigits = false;
        for (; i < to && isDigit(text[i]); ++i) {
            digits += char(text[i].unicode());
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    if (i != to) return false;
    const double v = decimal(digits);
    if (std::isinf(v)) return false;
    out = single(v);
    return std::isfinite(out);
}

// ---- Lines -------------------------------------------------------------------

QStringList linesOf(const QByteArray& bytes, bool* endsAtNul) {
    if (endsAtNul) *endsAtNul = false;
    // (Stateless: a sequence cut off at the end is an error too.)
    QStringDecoder check(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(check(bytes));
    const bool utf8 = !check.hasError();
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    auto add = [&](qsizetype from, qsizetype to) {
        QByteArrayView line(bytes.constData() + from, to - from);
        if (endsAtNul && (*endsAtNul || line.contains('\0'))) {
            *endsAtNul = true;
            return;
        }
        if (line.startsWith("\xEF\xBB\xBF")) line = line.sliced(3);
        lines << (utf8 ? QString::fromUtf8(line) : QString::fromLatin1(line));
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        add(start, i);
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) add(start, n);
    return lines;
}

// ---- Points ------------------------------------------------------------------

namespace {

// The points of a reading and where it stands.
class Reading {
public:
    Reading(Points& out, int capacity) : m_out(out), m_capacity(capacity) {}
    bool stop(Outcome outcome, int line) {
        m_out.outcome = outcome;
        m_out.line = line;
        return false;
    }
    // A header that is missing or holds no start or step.
    void stopInHeader(int line) {
        stop(Outcome::CannotOpen, line);
        m_out.inHeader = true;
    }
    // A point; false (the reading stopped) when no more fit or its
    // two-theta is no finite single.
    bool add(float x, double exact, float y, const QString& text, int line) {
        if (full()) return stop(Outcome::TooLarge, line);
        if (!std::isfinite(x)) return stop(Outcome::CannotOpen, line);
        m_out.x.push_back(x);
        m_out.y.push_back(y);
        m_out.yText << text;
        m_exact.push_back(exact);
        return true;
    }
    // After the reading: whether a point lies outside any diffraction angle.
    void finish() {
        for (size_t i = 0; i < m_out.x.size(); ++i)
            if (m_out.x[i] <= 0.0f || m_out.x[i] >= 180.0f || m_exact[i] <= 0.0 || m_exact[i] >= 180.0)
                m_out.outside = true;
    }
    void dropLast() {
        m_out.x.pop_back();
        m_out.y.pop_back();
        m_out.yText.removeLast();
        m_exact.pop_back();
    }
    int count() const { return int(m_out.x.size()); }
    bool full() const { return count() >= m_capacity; }

private:
    Points& m_out;
    int m_capacity;
    std::vector<double> m_exact;  // two-theta before it was stored as a single
};

// The two-theta of a fixed-step scan, point after point.
class Steps {
public:
    Steps(double start, double step, Stepping stepping)
        : m_single(stepping == Stepping::Single), m_d(start), m_step(step), m_f(store(start)), m_stepF(store(step)) {}
    float x() const { return m_single ? m_f : store(m_d); }
    double exact() const { return m_single ? double(m_f) : m_d; }
    void next() {
        if (m_single) m_f += m_stepF;
        else m_d += m_step;
    }

private:
    static float store(double v) { return single(v); }
    bool m_single;
    double m_d, m_step;
    float m_f, m_stepF;
};

// A header value: the leading number of a text, which must be a finite
// single; its double.
bool header(QStringView text, double& value) {
    float check;
    if (!leadingSingle(text, check)) return false;
    value = leadingNumber(text);
    return true;
}

bool onlyBlanks(QStringView text) {
    for (QChar c : text)
        if (c != u' ') return false;
    return true;
}

void delimited(const QStringList& lines, int skip, Reading& r, int& number) {
    if (lines.size() < skip) {
        number = int(lines.size());
        r.stopInHeader(number);
        return;
    }
    for (number = skip + 1; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        qsizetype lead = 0;
        while (lead < line.size() && line[lead] == u' ') ++lead;
        if (QStringView(line).sliced(lead).startsWith(u"##END=")) continue;  // the closing line: no point
        // A full scan refuses any further data line, also one without a point.
        if (r.full()) {
            r.stop(Outcome::TooLarge, number);
            return;
        }
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0) continue;  // no intensity
        const QStringView front = QStringView(line).first(comma), back = QStringView(line).sliced(comma + 1);
        float x, y;
        if (!leadingSingle(front, x) || !leadingSingle(back, y)) {
            r.stop(Outcome::CannotOpen, number);
            return;
        }
        if (x > 0.0f || y > 0.0f) r.add(x, leadingNumber(front), y, QString(), number);
    }
}

void sietronics(const QStringList& lines, Stepping stepping, Reading& r, Points& out, int& number) {
    if (lines.size() < 10) {
        number = int(lines.size());
        r.stopInHeader(number);
        return;
    }
    double start, end, step;
    if (!header(lines[1], start) || !header(lines[2], end) || !header(lines[3], step)) {
        r.stopInHeader(4);
        return;
    }
    out.radiation = lines[4] + u'=' + lines[5];
    Steps at(start, step, stepping);
    for (number = 11; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        if (onlyBlanks(line)) continue;
        float y;
        if (!wholeSingle(line, y)) {
            r.stop(Outcome::CannotOpen, number);
            return;
        }
        if (!r.add(at.x(), at.exact(), y, line, number)) return;
        at.next();
    }
}

// The start and step of a one-line header, from the fields at `startAt` and
// `stepAt`; false (the reading stopped in the header) when there is no
// header line or either is no number.
bool startAndStep(const QStringList& lines, qsizetype startAt, qsizetype startWidth, qsizetype stepAt,
                  qsizetype stepWidth, Reading& r, double& start, double& step) {
    if (lines.isEmpty()) {
        r.stopInHeader(0);
        return false;
    }
    const QStringView first = lines[0];
    if (!header(first.mid(startAt, startWidth), start) || !header(first.mid(stepAt, stepWidth), step)) {
        r.stopInHeader(1);
        return false;
    }
    return true;
}

void dbw(const QStringList& lines, Stepping stepping, int sheetIntensities, Reading& r, int& number) {
    double start, step;
    if (!startAndStep(lines, 0, 8, 9, 7, r, start, step)) return;
    Steps at(start, step, stepping);
    int read = 0;
    for (number = 2; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        // Fields of eight characters; three blanks, then up to five
        // characters of intensity.
        for (qsizetype p = 0; p + 3 < line.size(); p += 8) {
            if (line[p] != u' ' || line[p + 1] != u' ' || line[p + 2] != u' ') continue;
            const QString value = line.mid(p + 3, 5);
            if (onlyBlanks(value)) continue;
            float y;
            if (!wholeSingle(value, y)) {
                r.stop(Outcome::CannotOpen, number);
                return;
            }
            if (!r.add(at.x(), at.exact(), y, value, number)) return;
            at.next();
            ++read;
        }
        if (sheetIntensities > 0 && read >= sheetIntensities) {
            r.stop(Outcome::TooLarge, number);
            return;
        }
    }
    // The last intensity closes the scan.
    if (r.count() > 0) r.dropLast();
}

void scanPI(const QStringList& lines, Stepping stepping, int sheetIntensities, Reading& r, int& number) {
    double start, step;
    if (!startAndStep(lines, 1, 9, 10, 9, r, start, step)) return;
    Steps at(start, step, stepping);
    int read = 0;
    for (number = 2; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        // Each "." ends a value: the five characters in front of it.
        for (qsizetype dot = 0; dot < line.size(); ++dot) {
            if (line[dot] != u'.') continue;
            float y;
            if (dot < 5 || !wholeSingle(QStringView(line).sliced(dot - 5, 5), y)) {
                r.stop(Outcome::CannotOpen, number);
                return;
            }
            if (!r.add(at.x(), at.exact(), y, line.mid(dot - 5, 5), number)) return;
            at.next();
            ++read;
        }
        if (sheetIntensities > 0 && read >= sheetIntensities) {
            r.stop(Outcome::TooLarge, number);
            return;
        }
    }
}

}  // namespace

Points readPoints(const QStringList& all, Layout layout, int skip, Stepping stepping, int capacity, int lineLimit,
                  int sheetIntensities, bool endsAtNul) {
    Points out;
    const int header = layout == Layout::Sietronics                          ? 10
                       : layout == Layout::Dbw || layout == Layout::ScanPI ? 1
                                                                           : std::max(0, skip);
    // A reading that reaches the line of the NUL byte refuses the file.
    const auto noTextFile = [] {
        Points refused;
        refused.outcome = Outcome::CannotOpen;
        return refused;
    };
    if (endsAtNul && all.size() < header) return noTextFile();
    // A reader that would go on past the line limit refuses the file; one
    // that stops before it reads as without the limit.
    const bool tooMany = lineLimit > 0 && all.size() > lineLimit;
    const QStringList lines = tooMany ? all.first(lineLimit) : all;
    Reading r(out, capacity);
    int number = 0;
    switch (layout) {
    case Layout::Sietronics: sietronics(lines, stepping, r, out, number); break;
    case Layout::Dbw: dbw(lines, stepping, sheetIntensities, r, number); break;
    case Layout::ScanPI: scanPI(lines, stepping, sheetIntensities, r, number); break;
    default: delimited(lines, std::max(0, skip), r, number); break;
    }
    r.finish();
    if (tooMany && out.outcome == Outcome::Read) {
        Points refused;
        refused.outcome = Outcome::TooManyLines;
        refused.line = lineLimit + 1;
        refused.outside = out.outside;
        return refused;
    }
    if (endsAtNul && out.outcome == Outcome::Read) {
        // Refused, though a reader may have refused a point read before.
        Points refused = noTextFile();
        refused.outside = out.outside;
        return refused;
    }
    if (layout != Layout::Sietronics && layout != Layout::Dbw && layout != Layout::ScanPI) out.yText.clear();
    return out;
}

// ---- Rows --------------------------------------------------------------------

namespace {

// The cells of a line split at each separator, at most `most` of them (the
// last one ends at the next separator; what follows is dropped).
QStringList cellsOf(const QString& line, int most, bool commas) {
    QStringList cells;
    QString cell;
    for (QChar c : line) {
        if (c == u'\t' || (commas && c == u',')) {
            cells << cell;
            cell.clear();
            if (int(cells.size()) == most) return cells;
        } else {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

}  // namespace

Rows readTabRows(const QStringList& lines, int capacity) {
    Rows out;
    for (int number = 1; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        if (line.isEmpty()) continue;
        if (int(out.rows.size()) >= capacity) {
            out.outcome = Outcome::TooLarge;
            out.line = number;
            return out;
        }
        out.rows.push_back(cellsOf(line, 12, false));
    }
    if (out.rows.empty()) {
        out.outcome = Outcome::CannotOpen;
        out.line = int(lines.size());
    }
    return out;
}

Rows readDelimitedRows(const QStringList& lines, int skip, int capacity) {
    Rows out;
    skip = std::max(0, skip);
    if (lines.size() < skip) {
        out.outcome = Outcome::CannotOpen;
        out.line = int(lines.size());
        return out;
    }
    for (int number = skip + 1; number <= lines.size(); ++number) {
        QString line = lines[number - 1];
        qsizetype lead = 0;
        while (lead < line.size() && line[lead] == u' ') ++lead;
        line = line.sliced(lead);
        if (line.isEmpty()) continue;
        if (capacity > 0 && int(out.rows.size()) >= capacity) {
            out.outcome = Outcome::TooLarge;
            out.line = number;
            return out;
        }
        out.rows.push_back(cellsOf(line, 100, true));
    }
    return out;
}

}  // namespace oracle
