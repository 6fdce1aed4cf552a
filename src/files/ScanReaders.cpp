#include "files/ScanReaders.h"

#include <QFile>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

#include "files/TextLines.h"
#include "platform/Vb.h"

namespace scanfile {

namespace {

constexpr int kSheetRows = 50000;
constexpr int kScanWindowPoints = 25000;
constexpr int kOverlayPoints = 25002;
constexpr int kTabCells = 12;
constexpr int kDelimitedCells = 100;

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// A double as a single; beyond the single range it is infinite (a plain
// conversion would be undefined there).
float toSingle(double v) {
    if (std::isfinite(v) && std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::copysign(std::numeric_limits<float>::infinity(), float(v > 0 ? 1 : -1));
    return float(v);
}

// Two-theta of a fixed-step scan: the current value, then one step on.
class Stepper {
public:
    Stepper(double start, double step, StepPrecision precision)
        : m_single(precision == StepPrecision::Single), m_d(start), m_stepD(step),
          m_f(toSingle(start)), m_stepF(toSingle(step)) {}
    // The current two-theta; infinite once it runs beyond single precision.
    float current() const { return m_single ? m_f : toSingle(m_d); }
    void advance() {
        if (m_single) m_f += m_stepF;
        else m_d += m_stepD;
    }
    double value() const { return m_single ? double(m_f) : m_d; }

private:
    bool m_single;
    double m_d, m_stepD;
    float m_f, m_stepF;
};

// Fills a fixed-step scan: every intensity found goes through add().
class FixedStepFill {
public:
    FixedStepFill(ScanPoints& out, StepPrecision precision, ScanTarget target)
        : m_out(out), m_precision(precision), m_capacity(capacityOf(target)) {}

    void startAt(double start, double step) {
        m_out.start = start;
        m_out.step = step;
        m_out.headerRead = true;
        m_step.emplace(start, step, m_precision);
        m_out.nextX = m_step->value();
    }
    // False when the target is full (the error is set).
    bool add(const QString& text, float value, int line) {
        if (m_out.count() >= m_capacity) {
            fail(m_out, ScanError::TooLarge, QStringLiteral("more than %1 points").arg(m_capacity), line);
            return false;
        }
        // A two-theta that a single cannot hold is no point of a scan.
        const float x = m_step->current();
        if (!std::isfinite(x)) {
            fail(m_out, ScanError::CannotOpen, QStringLiteral("two-theta beyond single precision"), line);
            return false;
        }
        m_out.x.push_back(x);
        m_out.y.push_back(value);
        m_out.yText.push_back(text);
        m_step->advance();
        m_out.nextX = m_step->value();
        ++m_out.intensitiesRead;
        return true;
    }
    static void fail(ScanPoints& out, ScanError error, const QString& detail, int line) {
        out.error = error;
        out.detail = detail;
        out.line = line;
    }

private:
    ScanPoints& m_out;
    StepPrecision m_precision;
    int m_capacity;
    std::optional<Stepper> m_step;
};

// The sheet refuses a DBW or ScanPI file once the intensities read after a
// data line reach its row count.
bool sheetLineLimitReached(ScanPoints& out, ScanTarget target, int line) {
    if (target != ScanTarget::Sheet || out.intensitiesRead < kSheetRows) return false;
    FixedStepFill::fail(out, ScanError::TooLarge, QStringLiteral("%1 intensities read").arg(out.intensitiesRead),
                        line);
    return true;
}

QStringList cellsOf(const QString& line, int most) {
    QStringList cells = line.split(u'\t');
    if (cells.size() > most) cells.erase(cells.begin() + most, cells.end());
    return cells;
}

}  // namespace

int capacityOf(ScanTarget target) {
    switch (target) {
    case ScanTarget::Sheet: return kSheetRows;
    case ScanTarget::ScanWindow: return kScanWindowPoints;
    case ScanTarget::Overlay: return kOverlayPoints;
    }
    return kSheetRows;
}

// ---- Lines -------------------------------------------------------------------

bool readLines(const QString& path, QStringList& lines, QString* why) {
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why) *why = file.errorString();
        return false;
    }
    try {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            if (why) *why = file.errorString();
            return false;
        }
        if (bytes.contains('\0')) {
            if (why) *why = QStringLiteral("the file is not a text file");
            return false;
        }
        lines = FileTextLines(bytes);
    } catch (const std::bad_alloc&) {
        lines.clear();
        if (why) *why = QStringLiteral("Out of memory");
        return false;
    }
    return true;
}

// ---- Numbers -----------------------------------------------------------------

bool textAsNumber(const QString& text, double& out) {
    // The layout is checked here; the value is the program's one whole-text
    // conversion, so that a scan and a typed number read alike (a value too
    // small for a double is 0, one too large is refused).
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text.at(b))) ++b;
    while (e > b && isBlank(text.at(e - 1))) --e;
    if (b == e) return false;
    qsizetype i = b;
    if (text.at(i) == u'+' || text.at(i) == u'-') ++i;
    int digits = 0;
    bool point = false;
    for (; i < e; ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') ++digits;
        else if (c == u'.' && !point) point = true;
        else break;
    }
    if (digits == 0) return false;
    if (i < e && (text.at(i) == u'E' || text.at(i) == u'e' || text.at(i) == u'D' || text.at(i) == u'd')) {
        ++i;
        if (i < e && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;
        int expDigits = 0;
        for (; i < e && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != e) return false;
    double v = 0;
    if (!vb::TryCDbl(text, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool textAsSingle(const QString& text, float& out) {
    double v;
    if (!textAsNumber(text, v)) return false;
    const float f = float(v);
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

// ---- Rows --------------------------------------------------------------------

ScanRows readTabRows(const QStringList& lines, ScanTarget target) {
    ScanRows out;
    const int capacity = capacityOf(target);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty()) continue;
        if (int(out.rows.size()) >= capacity) {
            out.error = ScanError::TooLarge;
            out.detail = QStringLiteral("more than %1 rows").arg(capacity);
            out.line = int(i) + 1;
            return out;
        }
        out.rows.push_back(cellsOf(line, kTabCells));
    }
    if (out.rows.empty()) {
        out.error = ScanError::CannotOpen;
        out.detail = QStringLiteral("the file holds no text");
        out.line = int(lines.size());
    }
    return out;
}

ScanRows readDelimitedRows(const QStringList& lines, int skip, ScanTarget target) {
    ScanRows out;
    if (skip < 0) skip = 0;
    if (lines.size() < skip) {
        out.error = ScanError::CannotOpen;
        out.detail = QStringLiteral("the file ends inside its %1 header lines").arg(skip);
        out.line = int(lines.size());
        return out;
    }
    // A sheet takes a delimited scan whole: its grid grows to every point.
    const int capacity = target == ScanTarget::Sheet ? std::numeric_limits<int>::max() : capacityOf(target);
    for (qsizetype i = skip; i < lines.size(); ++i) {
        QString line = vb::LTrim(lines.at(i));
        if (line.isEmpty()) continue;
        line.replace(u',', u'\t');
        if (int(out.rows.size()) >= capacity) {
            out.error = ScanError::TooLarge;
            out.detail = QStringLiteral("more than %1 rows").arg(capacity);
            out.line = int(i) + 1;
            return out;
        }
        out.rows.push_back(cellsOf(line, kDelimitedCells));
    }
    return out;
}

// ---- Points ------------------------------------------------------------------

ScanPoints readDelimitedPoints(const QStringList& lines, int skip, ScanTarget target) {
    ScanPoints out;
    if (skip < 0) skip = 0;
    if (lines.size() < skip) {
        FixedStepFill::fail(out, ScanError::CannotOpen,
                            QStringLiteral("the file ends inside its %1 header lines").arg(skip), int(lines.size()));
        return out;
    }
    out.headerRead = true;
    const int capacity = capacityOf(target);
    for (qsizetype i = skip; i < lines.size(); ++i) {
        if (out.count() >= capacity) {
            FixedStepFill::fail(out, ScanError::TooLarge, QStringLiteral("more than %1 points").arg(capacity),
                                int(i) + 1);
            return out;
        }
        const QString& line = lines.at(i);
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0) continue;  // no intensity on this line
        const float x = vb::ValS(line.left(comma));
        const float y = vb::ValS(line.mid(comma + 1));
        if (x > 0.0f || y > 0.0f) {
            out.x.push_back(x);
            out.y.push_back(y);
        }
    }
    return out;
}

ScanPoints readSietronics(const QStringList& lines, StepPrecision precision, ScanTarget target) {
    ScanPoints out;
    constexpr int kHeaderLines = 10;
    if (lines.size() < kHeaderLines) {
        FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("the file ends inside its header"),
                            int(lines.size()));
        return out;
    }
    FixedStepFill fill(out, precision, target);
    out.end = vb::Val(lines.at(2));
    fill.startAt(vb::Val(lines.at(1)), vb::Val(lines.at(3)));
    out.radiation = lines.at(4) + u'=' + lines.at(5);
    for (qsizetype i = kHeaderLines; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (vb::Trim(line).isEmpty()) continue;  // a blank line holds no intensity
        float v;
        if (!textAsSingle(line, v)) {
            FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("not a number: \"%1\"").arg(line),
                                int(i) + 1);
            return out;
        }
        if (!fill.add(line, v, int(i) + 1)) return out;
    }
    return out;
}

ScanPoints readDbw(const QStringList& lines, StepPrecision precision, ScanTarget target) {
    ScanPoints out;
    if (lines.isEmpty()) {
        FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("the file has no header line"), 0);
        return out;
    }
    FixedStepFill fill(out, precision, target);
    const QString& header = lines.at(0);
    fill.startAt(vb::Val(vb::Mid(header, 1, 8)), vb::Val(vb::Mid(header, 10, 7)));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        for (int p = 1; p <= line.size(); p += 8) {
            const QString field = vb::Mid(line, p, 8);
            if (vb::Left(field, 3) != QLatin1String("   ")) continue;
            const QString value = vb::Mid(field, 4, 5);
            if (vb::Trim(value).isEmpty()) continue;  // trailing blanks hold no intensity
            float v;
            if (!textAsSingle(value, v)) {
                FixedStepFill::fail(out, ScanError::CannotOpen,
                                    QStringLiteral("not a number: \"%1\" at character %2").arg(value).arg(p + 3),
                                    int(i) + 1);
                return out;
            }
            if (!fill.add(value, v, int(i) + 1)) return out;
        }
        if (sheetLineLimitReached(out, target, int(i) + 1)) return out;
    }
    // The last intensity of the file closes the scan and is no point of it.
    if (!out.x.empty()) {
        out.x.pop_back();
        out.y.pop_back();
        out.yText.pop_back();
    }
    return out;
}

ScanPoints readScanPI(const QStringList& lines, StepPrecision precision, ScanTarget target) {
    ScanPoints out;
    if (lines.isEmpty()) {
        FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("the file has no header line"), 0);
        return out;
    }
    FixedStepFill fill(out, precision, target);
    const QString& header = lines.at(0);
    fill.startAt(vb::Val(vb::Mid(header, 2, 9)), vb::Val(vb::Mid(header, 11, 9)));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        for (qsizetype dot = line.indexOf(u'.'); dot >= 0; dot = line.indexOf(u'.', dot + 1)) {
            if (dot < 5) {
                FixedStepFill::fail(out, ScanError::CannotOpen,
                                    QStringLiteral("a \".\" among the first five characters"), int(i) + 1);
                return out;
            }
            const QString value = line.mid(dot - 5, 5);
            float v;
            if (!textAsSingle(value, v)) {
                FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("not a number: \"%1\"").arg(value),
                                    int(i) + 1);
                return out;
            }
            if (!fill.add(value, v, int(i) + 1)) return out;
        }
        if (sheetLineLimitReached(out, target, int(i) + 1)) return out;
    }
    return out;
}

// ---- Files -------------------------------------------------------------------

ScanRows readScanRows(const QString& path, ScanFormat format, int skip, ScanTarget target) {
    QStringList lines;
    QString why;
    if (!readLines(path, lines, &why)) {
        ScanRows out;
        out.error = ScanError::CannotOpen;
        out.detail = why;
        return out;
    }
    switch (format) {
    case ScanFormat::TabText: return readTabRows(lines, target);
    case ScanFormat::Rruff:
    case ScanFormat::XyProcessed:
    case ScanFormat::Csv: return readDelimitedRows(lines, skip, target);
    default: break;
    }
    ScanRows out;
    out.error = ScanError::CannotOpen;
    out.detail = QStringLiteral("not a delimited format");
    return out;
}

ScanPoints readScanPoints(const QString& path, ScanFormat format, int skip, StepPrecision precision,
                          ScanTarget target) {
    QStringList lines;
    QString why;
    if (!readLines(path, lines, &why)) {
        ScanPoints out;
        FixedStepFill::fail(out, ScanError::CannotOpen, why, 0);
        return out;
    }
    switch (format) {
    case ScanFormat::Rruff:
    case ScanFormat::XyProcessed:
    case ScanFormat::Csv: return readDelimitedPoints(lines, skip, target);
    case ScanFormat::Sietronics: return readSietronics(lines, precision, target);
    case ScanFormat::Dbw: return readDbw(lines, precision, target);
    case ScanFormat::ScanPI: return readScanPI(lines, precision, target);
    case ScanFormat::TabText: break;
    }
    ScanPoints out;
    FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("not a point format"), 0);
    return out;
}

}  // namespace scanfile
