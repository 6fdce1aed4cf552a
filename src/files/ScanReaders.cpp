#include "files/ScanReaders.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

#include "files/ScanIntensityText.h"
#include "files/TextLines.h"
#include "platform/Vb.h"

namespace scanfile {

namespace {

constexpr int kSheetRows = 50000;
constexpr int kScanWindowPoints = 25000;
constexpr int kOverlayPoints = 25002;
constexpr int kScanWindowLines = 50000;
constexpr int kTabCells = 12;
constexpr int kDelimitedCells = 100;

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

// Fills a fixed-step scan: every intensity found goes through add().  With
// `lastIsNoPoint` (DBW) the file's last intensity closes the scan and is no
// point: an intensity at no diffraction angle is held until a further one
// makes it a point (the reading then fails) or the file ends (the reader
// drops it).
class FixedStepFill {
public:
    FixedStepFill(ScanPoints& out, StepPrecision precision, ScanTarget target, bool lastIsNoPoint = false)
        : m_out(out), m_precision(precision), m_capacity(capacityOf(target)), m_lastIsNoPoint(lastIsNoPoint) {}

    void startAt(double start, double step) {
        m_out.start = start;
        m_out.step = step;
        m_out.headerRead = true;
        m_step.emplace(start, step, m_precision);
        m_out.nextX = m_step->value();
    }
    // Room for about `points` points (never more than the target holds).
    void reserve(qsizetype points) {
        const size_t n = size_t(std::clamp<qsizetype>(points, 0, m_capacity));
        m_out.x.reserve(n);
        m_out.y.reserve(n);
        m_out.yText.reserve(n);
    }
    // Adds the intensity `value` read from `text`, whose plain length is
    // `plain` (0: not plain).
    bool add(QStringView text, float value, uint8_t plain, int line) {
        // The intensity held at no angle is a point now.
        if (m_outsideLine > 0) {
            const float held = m_out.x.back();
            const int heldLine = m_outsideLine;
            dropOutside();
            failOutside(m_out, held, heldLine);
            return false;
        }
        if (m_out.x.size() >= size_t(m_capacity)) {
            fail(m_out, ScanError::TooLarge, QStringLiteral("more than %1 points").arg(m_capacity), line);
            return false;
        }
        // A two-theta outside 0 to 180 degrees (also one that a single
        // cannot hold) is no point of a diffraction scan.
        const float x = m_step->current();
        const bool inside = isDiffractionAngle(x);
        if (!inside && !m_lastIsNoPoint) {
            failOutside(m_out, x, line);
            return false;
        }
        m_out.x.push_back(x);
        m_out.y.push_back(value);
        if (plain) m_out.yText.pushPlain(plain);
        else m_out.yText.push_back(text, value);
        if (!inside) m_outsideLine = line;
        m_step->advance();
        m_out.nextX = m_step->value();
        ++m_out.intensitiesRead;
        return true;
    }
    // Drops the intensity held at no angle, if any: the closing intensity
    // of a DBW file, or one held when the reading failed.
    void dropOutside() {
        if (m_outsideLine == 0) return;
        m_out.x.pop_back();
        m_out.y.pop_back();
        m_out.yText.pop_back();
        m_outsideLine = 0;
    }
    static void failOutside(ScanPoints& out, float x, int line) {
        fail(out, ScanError::NoDiffractionAngle, QStringLiteral("a point at two-theta %1").arg(double(x)), line);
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
    bool m_lastIsNoPoint;
    int m_outsideLine = 0;  // the line of the intensity held at no angle (0: none)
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

// The cells of a line split at every separator, at most `most` of them,
// into `out`; their count.
template <class IsSeparator>
int splitCells(QStringView line, int most, IsSeparator isSeparator, QStringView* out) {
    const QChar* c = line.data();
    const qsizetype n = line.size();
    qsizetype start = 0;
    int count = 0;
    while (count < most) {
        qsizetype i = start;
        while (i < n && !isSeparator(c[i])) ++i;
        out[count++] = QStringView(c + start, i - start);
        if (i >= n) break;
        start = i + 1;
    }
    return count;
}

// Rows kept in a CellRows.
struct KeepRows {
    CellRows& rows;
    void reserve(size_t count, size_t cellsEach, size_t chars) { rows.reserve(count, cellsEach, chars); }
    void row(const QStringView* cells, int count) {
        rows.addRow();
        for (int k = 0; k < count; ++k) rows.addCell(cells[k]);
    }
};

// Rows handed to a RowSink.
struct GiveRows {
    RowSink& sink;
    void reserve(size_t count, size_t, size_t) { sink.reserve(count); }
    void row(const QStringView* cells, int count) { sink.row(cells, count); }
};

// Lines one at a time, from a list or from a file's bytes.
class ListLines {
public:
    explicit ListLines(const QStringList& lines) : m_lines(lines) {}
    bool next(QStringView& line) {
        if (m_next >= m_lines.size()) return false;
        line = m_lines.at(m_next++);
        return true;
    }
    qsizetype bytesLeft() const { return -1; }  // unknown: no estimate

private:
    const QStringList& m_lines;
    qsizetype m_next = 0;
};

// A file's lines, read in pieces (FileLineStream), as long as none holds a
// NUL byte (such a file is no text file) and the reading does not fail.
// Only the pieces that hold the lines asked for are read, so that a reading
// stopped at a limit never reads the bytes after it.
class FileLines {
public:
    explicit FileLines(FileLineStream& stream) : m_stream(stream) {}
    bool next(QStringView& line) { return !m_stream.metNul() && m_stream.next(line) && !m_stream.metNul(); }
    qsizetype bytesLeft() const { return m_stream.bytesLeft(); }
    // Why the lines ended early: the file is no text file, or could not be
    // read; empty when they did not.
    QString failure() const {
        if (m_stream.metNul()) return QStringLiteral("the file is not a text file");
        if (m_stream.failed()) return QStringLiteral("the file could not be read");
        return QString();
    }

private:
    FileLineStream& m_stream;
};

// Room for the points of a fixed-step or delimited scan, estimated from the
// first data line: its points, its length and the bytes left after it.
template <class Source>
qsizetype estimatePoints(const Source& source, QStringView line, int pointsOnLine) {
    const qsizetype left = source.bytesLeft();
    if (left < 0 || pointsOnLine <= 0) return 0;
    return (left / (line.size() + 1) + 1) * pointsOnLine + 16;
}

// Room for the rows of a file, estimated from its first row's line (of
// `cells` cells), never more than `capacity` rows.
template <class Source, class Sink>
void reserveRows(Sink& rows, const Source& source, QStringView line, int capacity, size_t cells) {
    const qsizetype n = std::min<qsizetype>(capacity, estimatePoints(source, line, 1));
    rows.reserve(size_t(n), cells, size_t(n * line.size()));
}

bool isBlankLine(QStringView line) {
    for (QChar c : line)
        if (c != u' ') return false;
    return true;
}

// The line that closes a RRUFF or XY processed file: "##END=" after any
// blanks.
bool isTrailer(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ') ++i;
    return line.sliced(i).startsWith(u"##END=");
}

// A header value of a fixed-step scan: its leading number, which must be a
// finite single (false otherwise).
bool headerValue(QStringView text, double& value) {
    float single;
    if (!vb::TryFiniteValS(text, single)) return false;
    value = vb::Val(text);
    return true;
}

// Lines of a source, at most `most` of them: a further line ends them and is
// remembered (over()).
template <class Source>
class LineLimit {
public:
    LineLimit(Source& source, int most) : m_source(source), m_most(most) {}
    bool next(QStringView& line) {
        if (!m_source.next(line)) return false;
        if (++m_count <= m_most) return true;
        m_over = true;
        return false;
    }
    qsizetype bytesLeft() const { return m_source.bytesLeft(); }
    bool over() const { return m_over; }

private:
    Source& m_source;
    int m_most;
    int m_count = 0;
    bool m_over = false;
};

// The bytes of a text file; false (with the reason) when it cannot be read
// or holds NUL bytes.
bool readBytes(const QString& path, QByteArray& bytes, QString* why) {
    if (!ReadFileBytes(path, bytes, why)) return false;
    if (bytes.contains('\0')) {
        if (why) *why = QStringLiteral("the file is not a text file");
        return false;
    }
    return true;
}

}  // namespace

bool isDiffractionAngle(float twoTheta) { return twoTheta > 0.0f && twoTheta < 180.0f; }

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
    QByteArray bytes;
    if (!readBytes(path, bytes, why)) return false;
    try {
        lines = FileTextLines(bytes);
    } catch (const std::bad_alloc&) {
        lines.clear();
        if (why) *why = QStringLiteral("Out of memory");
        return false;
    }
    return true;
}

// ---- Readers over a line source ------------------------------------------------

namespace {

// Separators of cells (objects, so that the splitting inlines them).
constexpr auto isTab = [](QChar c) { return c == u'\t'; };
constexpr auto isCommaOrTab = [](QChar c) { return c == u',' || c == u'\t'; };

// The readers of rows give each row to `rows` (KeepRows or GiveRows) and
// return the outcome without rows.
template <class Source, class Sink>
ScanRows tabRows(Source& lines, Sink& rows, ScanTarget target) {
    ScanRows out;
    const int capacity = capacityOf(target);
    int number = 0, given = 0;
    QStringView cells[kTabCells];
    QStringView line;
    while (lines.next(line)) {
        ++number;
        if (line.isEmpty()) continue;
        if (given >= capacity) {
            out.error = ScanError::TooLarge;
            out.detail = QStringLiteral("more than %1 rows").arg(capacity);
            out.line = number;
            return out;
        }
        if (given++ == 0) reserveRows(rows, lines, line, capacity, line.count(u'\t') + 1);
        rows.row(cells, splitCells(line, kTabCells, isTab, cells));
    }
    if (given == 0) {
        out.error = ScanError::CannotOpen;
        out.detail = QStringLiteral("the file holds no text");
        out.line = number;
    }
    return out;
}

// Skips `skip` header lines; false (with the error set) when the file ends
// inside them.
template <class Source, class Result>
bool skipHeader(Source& lines, int skip, Result& out, int& number) {
    QStringView line;
    while (number < skip && lines.next(line)) ++number;
    if (number >= skip) return true;
    out.error = ScanError::CannotOpen;
    out.detail = QStringLiteral("the file ends inside its %1 header lines").arg(skip);
    out.line = number;
    return false;
}

template <class Source, class Sink>
ScanRows delimitedRows(Source& lines, Sink& rows, int skip, ScanTarget target) {
    ScanRows out;
    int number = 0;
    if (!skipHeader(lines, std::max(0, skip), out, number)) return out;
    // A sheet takes a delimited scan whole: its grid grows to every point.
    const int capacity = target == ScanTarget::Sheet ? std::numeric_limits<int>::max() : capacityOf(target);
    int given = 0;
    QStringView cells[kDelimitedCells];
    QStringView line;
    while (lines.next(line)) {
        ++number;
        qsizetype lead = 0;
        while (lead < line.size() && line[lead] == u' ') ++lead;
        line = line.sliced(lead);
        if (line.isEmpty()) continue;
        if (given >= capacity) {
            out.error = ScanError::TooLarge;
            out.detail = QStringLiteral("more than %1 rows").arg(capacity);
            out.line = number;
            return out;
        }
        if (given++ == 0)
            reserveRows(rows, lines, line, capacity, size_t(std::count_if(line.begin(), line.end(), isCommaOrTab)) + 1);
        rows.row(cells, splitCells(line, kDelimitedCells, isCommaOrTab, cells));
    }
    return out;
}

// Rows of a file of a delimited format, given to `rows`.
template <class Sink>
ScanRows rowsOfFile(const QString& path, ScanFormat format, int skip, Sink& rows, ScanTarget target) {
    ScanRows out;
    if (format != ScanFormat::TabText && format != ScanFormat::Rruff && format != ScanFormat::XyProcessed &&
        format != ScanFormat::Csv) {
        out.error = ScanError::CannotOpen;
        out.detail = QStringLiteral("not a delimited format");
        return out;
    }
    FileLineStream stream;
    if (!stream.open(path, &out.detail, false)) {
        out.error = ScanError::CannotOpen;
        return out;
    }
    try {
        FileLines lines(stream);
        out = format == ScanFormat::TabText ? tabRows(lines, rows, target) : delimitedRows(lines, rows, skip, target);
        if (const QString failure = lines.failure(); !failure.isEmpty()) {
            out = ScanRows();
            out.error = ScanError::CannotOpen;
            out.detail = failure;
        }
    } catch (const std::bad_alloc&) {
        out = ScanRows();
        out.error = ScanError::CannotOpen;
        out.detail = QStringLiteral("Out of memory");
    }
    return out;
}

template <class Source>
ScanPoints delimitedPoints(Source& lines, int skip, ScanTarget target) {
    ScanPoints out;
    int number = 0;
    if (!skipHeader(lines, std::max(0, skip), out, number)) return out;
    out.headerRead = true;
    const int capacity = capacityOf(target);
    // The scan window and an overlay take points of a diffraction scan only.
    const bool anglesOnly = target != ScanTarget::Sheet;
    QStringView line;
    while (lines.next(line)) {
        ++number;
        if (isTrailer(line)) continue;  // no point, and none past the limit
        if (out.count() >= capacity) {
            FixedStepFill::fail(out, ScanError::TooLarge, QStringLiteral("more than %1 points").arg(capacity), number);
            return out;
        }
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0) continue;  // no intensity on this line
        float x, y;
        if (!vb::TryFiniteValS(line.first(comma), x) || !vb::TryFiniteValS(line.sliced(comma + 1), y)) {
            FixedStepFill::fail(out, ScanError::CannotOpen,
                                QStringLiteral("not a finite single: \"%1\"").arg(line.toString()), number);
            return out;
        }
        if (x > 0.0f || y > 0.0f) {
            if (anglesOnly && !isDiffractionAngle(x)) {
                FixedStepFill::failOutside(out, x, number);
                return out;
            }
            if (out.x.empty()) {
                const size_t n = size_t(std::min<qsizetype>(capacity, estimatePoints(lines, line, 1)));
                out.x.reserve(n);
                out.y.reserve(n);
            }
            out.x.push_back(x);
            out.y.push_back(y);
        }
    }
    return out;
}

template <class Source>
ScanPoints sietronics(Source& lines, StepPrecision precision, ScanTarget target) {
    ScanPoints out;
    constexpr int kHeaderLines = 10;
    QString header[kHeaderLines];
    int number = 0;
    QStringView line;
    while (number < kHeaderLines && lines.next(line)) header[number++] = line.toString();
    if (number < kHeaderLines) {
        FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("the file ends inside its header"), number);
        return out;
    }
    double start, end, step;
    if (!headerValue(header[1], start) || !headerValue(header[3], step)) {
        FixedStepFill::fail(out, ScanError::NoDiffractionAngle,
                            QStringLiteral("a start or step that is no finite single"), 4);
        return out;
    }
    if (!headerValue(header[2], end)) {
        FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("an end that is no finite single"), 3);
        return out;
    }
    FixedStepFill fill(out, precision, target);
    out.end = end;
    fill.startAt(start, step);
    out.radiation = header[4] + u'=' + header[5];
    while (lines.next(line)) {
        ++number;
        if (isBlankLine(line)) continue;  // a blank line holds no intensity
        float v;
        uint8_t plain;
        if (!readIntensity(line, v, plain)) {
            FixedStepFill::fail(out, ScanError::CannotOpen,
                                QStringLiteral("not a number: \"%1\"").arg(line.toString()), number);
            return out;
        }
        if (out.x.empty()) fill.reserve(estimatePoints(lines, line, 1));
        if (!fill.add(line, v, plain, number)) return out;
    }
    return out;
}

// The start and step of a one-line header, from the fields at
// [startAt, startAt + startWidth) and [stepAt, stepAt + stepWidth); false
// when the file has no header line or they are no finite singles (the error
// set in `out`).
template <class Source>
bool headerStartAndStep(Source& lines, ScanPoints& out, qsizetype startAt, qsizetype startWidth, qsizetype stepAt,
                        qsizetype stepWidth, double& start, double& step) {
    QStringView header;
    if (!lines.next(header)) {
        FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("the file has no header line"), 0);
        return false;
    }
    if (!headerValue(header.mid(startAt, startWidth), start) || !headerValue(header.mid(stepAt, stepWidth), step)) {
        FixedStepFill::fail(out, ScanError::NoDiffractionAngle,
                            QStringLiteral("a start or step that is no finite single"), 1);
        return false;
    }
    return true;
}

// The intensities of a DBW file after its header line, each given to
// `fill`; false when the reading failed (the error set in `out`).
template <class Source>
bool dbwIntensities(Source& lines, FixedStepFill& fill, ScanPoints& out, ScanTarget target) {
    int number = 1;
    QStringView line;
    while (lines.next(line)) {
        ++number;
        const QChar* c = line.data();
        for (qsizetype p = 0; p + 3 < line.size(); p += 8) {
            // A field of eight characters: three blanks, then the intensity.
            if (c[p] != u' ' || c[p + 1] != u' ' || c[p + 2] != u' ') continue;
            const QStringView value = line.sliced(p + 3, std::min<qsizetype>(5, line.size() - p - 3));
            float v;
            uint8_t plain = readPlain(value, v);
            if (!plain && isBlankLine(value)) continue;  // trailing blanks hold no intensity
            if (!plain && !vb::TryFileSingle(value, v)) {
                FixedStepFill::fail(out, ScanError::CannotOpen,
                                    QStringLiteral("not a number: \"%1\" at character %2")
                                        .arg(value.toString())
                                        .arg(p + 4),
                                    number);
                return false;
            }
            if (out.x.empty()) fill.reserve(estimatePoints(lines, line, int((line.size() + 7) / 8)));
            if (!fill.add(value, v, plain, number)) return false;
        }
        if (sheetLineLimitReached(out, target, number)) return false;
    }
    return true;
}

template <class Source>
ScanPoints dbw(Source& lines, StepPrecision precision, ScanTarget target) {
    ScanPoints out;
    double start, step;
    if (!headerStartAndStep(lines, out, 0, 8, 9, 7, start, step)) return out;
    FixedStepFill fill(out, precision, target, true);
    fill.startAt(start, step);
    if (!dbwIntensities(lines, fill, out, target)) {
        fill.dropOutside();
        return out;
    }
    // The last intensity of the file closes the scan and is no point of it.
    if (!out.x.empty()) {
        out.x.pop_back();
        out.y.pop_back();
        out.yText.pop_back();
    }
    return out;
}

template <class Source>
ScanPoints scanPI(Source& lines, StepPrecision precision, ScanTarget target) {
    ScanPoints out;
    double start, step;
    if (!headerStartAndStep(lines, out, 1, 9, 10, 9, start, step)) return out;
    FixedStepFill fill(out, precision, target);
    fill.startAt(start, step);
    int number = 1;
    QStringView line;
    while (lines.next(line)) {
        ++number;
        for (qsizetype dot = line.indexOf(u'.'); dot >= 0; dot = line.indexOf(u'.', dot + 1)) {
            if (dot < 5) {
                FixedStepFill::fail(out, ScanError::CannotOpen,
                                    QStringLiteral("a \".\" among the first five characters"), number);
                return out;
            }
            const QStringView value = line.sliced(dot - 5, 5);
            float v;
            uint8_t plain;
            if (!readIntensity(value, v, plain)) {
                FixedStepFill::fail(out, ScanError::CannotOpen,
                                    QStringLiteral("not a number: \"%1\"").arg(value.toString()), number);
                return out;
            }
            if (out.x.empty()) fill.reserve(estimatePoints(lines, line, int(line.count(u'.'))));
            if (!fill.add(value, v, plain, number)) return out;
        }
        if (sheetLineLimitReached(out, target, number)) return out;
    }
    return out;
}

// A reader of points over any source of lines; the scan window takes no
// file of more than its lines.
template <class Source, class Read>
ScanPoints pointsOf(Source& lines, ScanTarget target, Read read) {
    if (target != ScanTarget::ScanWindow) return read(lines);
    LineLimit<Source> limited(lines, kScanWindowLines);
    ScanPoints out = read(limited);
    if (limited.over()) {
        out = ScanPoints();
        FixedStepFill::fail(out, ScanError::TooManyLines, QStringLiteral("more than %1 lines").arg(kScanWindowLines),
                            kScanWindowLines + 1);
    }
    return out;
}

template <class Source>
ScanPoints pointsOf(Source& lines, ScanFormat format, int skip, StepPrecision precision, ScanTarget target) {
    return pointsOf(lines, target, [&](auto& source) {
        switch (format) {
        case ScanFormat::Sietronics: return sietronics(source, precision, target);
        case ScanFormat::Dbw: return dbw(source, precision, target);
        case ScanFormat::ScanPI: return scanPI(source, precision, target);
        default: return delimitedPoints(source, skip, target);
        }
    });
}

}  // namespace

// ---- Rows --------------------------------------------------------------------

ScanRows readTabRows(const QStringList& lines, ScanTarget target) {
    ListLines source(lines);
    CellRows rows;
    KeepRows keep{rows};
    ScanRows out = tabRows(source, keep, target);
    out.rows = std::move(rows);
    return out;
}

ScanRows readDelimitedRows(const QStringList& lines, int skip, ScanTarget target) {
    ListLines source(lines);
    CellRows rows;
    KeepRows keep{rows};
    ScanRows out = delimitedRows(source, keep, skip, target);
    out.rows = std::move(rows);
    return out;
}

// ---- Points ------------------------------------------------------------------

ScanPoints readDelimitedPoints(const QStringList& lines, int skip, ScanTarget target) {
    ListLines source(lines);
    return pointsOf(source, ScanFormat::Rruff, skip, StepPrecision::Single, target);
}

ScanPoints readSietronics(const QStringList& lines, StepPrecision precision, ScanTarget target) {
    ListLines source(lines);
    return pointsOf(source, ScanFormat::Sietronics, 0, precision, target);
}

ScanPoints readDbw(const QStringList& lines, StepPrecision precision, ScanTarget target) {
    ListLines source(lines);
    return pointsOf(source, ScanFormat::Dbw, 0, precision, target);
}

ScanPoints readScanPI(const QStringList& lines, StepPrecision precision, ScanTarget target) {
    ListLines source(lines);
    return pointsOf(source, ScanFormat::ScanPI, 0, precision, target);
}

// ---- Files -------------------------------------------------------------------
// One pass over the file's bytes, read in pieces: each line decoded into one
// reused buffer, numbers read from it in place, only the cells and texts
// that are kept copied, and the reading stops as soon as the target's limit
// is passed, never reading the bytes after it.

ScanRows readScanRows(const QString& path, ScanFormat format, int skip, ScanTarget target) {
    CellRows rows;
    KeepRows keep{rows};
    ScanRows out = rowsOfFile(path, format, skip, keep, target);
    // A file that failed part way keeps no rows.
    if (out.ok() || out.error == ScanError::TooLarge) out.rows = std::move(rows);
    return out;
}

ScanRows readScanRows(const QString& path, ScanFormat format, int skip, RowSink& sink, ScanTarget target) {
    GiveRows give{sink};
    return rowsOfFile(path, format, skip, give, target);
}

ScanPoints readScanPoints(const QString& path, ScanFormat format, int skip, StepPrecision precision,
                          ScanTarget target) {
    ScanPoints out;
    if (format == ScanFormat::TabText) {
        FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("not a point format"), 0);
        return out;
    }
    FileLineStream stream;
    QString why;
    if (!stream.open(path, &why, false)) {
        FixedStepFill::fail(out, ScanError::CannotOpen, why, 0);
        return out;
    }
    try {
        FileLines lines(stream);
        out = pointsOf(lines, format, skip, precision, target);
        if (const QString failure = lines.failure(); !failure.isEmpty()) {
            out = ScanPoints();
            FixedStepFill::fail(out, ScanError::CannotOpen, failure, 0);
        }
    } catch (const std::bad_alloc&) {
        out = ScanPoints();
        FixedStepFill::fail(out, ScanError::CannotOpen, QStringLiteral("Out of memory"), 0);
    }
    return out;
}

}  // namespace scanfile
