// The scan file formats: readers that turn a scan file (or its lines) into
// points or into sheet rows.  They know nothing of windows or dialogs; the
// sheet import, the scan window's reader and the overlay import call them
// with their own header size, step precision and target, and show their own
// messages for the error they get back.
//
// Formats:
// - Tab text: each line one row, cells separated by tabs.
// - Delimited scans (RRUFF, XY processed, comma-separated): a number of
//   header lines, then one point per line, fields separated by commas,
//   two-theta first and intensity second.
// - Sietronics (.cpi): ten header lines (2: start, 3: end, 4: step, 5 and 6:
//   radiation name and wavelength), then one intensity per line.
// - DBW (.dat): line 1 holds the start (characters 1-8) and the step
//   (characters 10-16); further lines hold intensities in fields of eight
//   characters, a field with three leading blanks holding an intensity in its
//   characters 4-8.  The last intensity of the file is not a point.
// - ScanPI (.dat): line 1 holds the start (characters 2-10) and the step
//   (characters 11-19); in further lines every "." ends a value whose whole
//   part is the five characters in front of it.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace scanfile {

enum class ScanFormat { TabText, Rruff, XyProcessed, Csv, Sietronics, Dbw, ScanPI };

// Where the points go.  The target fixes how many points fit and how a file
// that is too large is recognised:
// - Sheet: at most 50000 rows; a DBW or ScanPI file is also refused once the
//   intensities read after a data line reach 50000.
// - ScanWindow: at most 25000 points, from a file of at most 50000 lines.
// - Overlay: at most 25002 points.
enum class ScanTarget { Sheet, ScanWindow, Overlay };
int capacityOf(ScanTarget target);

// How the two-theta of a fixed-step scan advances from point to point: held
// in double precision and stored in single precision, or held and stored in
// single precision.
enum class StepPrecision { Double, Single };

enum class ScanError {
    None,
    CannotOpen,  // unreadable file, missing header lines, a value that is not a number
    TooLarge,    // more points or rows than the target holds
    TooManyLines,  // more lines than the scan window reads
    // A point whose two-theta lies at no diffraction angle (at or below 0, at
    // or above 180 degrees), or a fixed-step header whose start or step is no
    // finite single: the file describes no diffraction scan.
    NoDiffractionAngle,
};

// A two-theta at which a diffraction scan can hold a point: above 0 and below
// 180 degrees.
bool isDiffractionAngle(float twoTheta);

// The intensities of a fixed-step scan as written in the file, without a
// string per value.  Most texts are plain: blanks, then the digits of a whole
// number below 10^7 without leading zeros, which the value read from them
// gives back; of those only the length is kept.  Other texts are kept whole.
class ScanTexts {
public:
    size_t size() const { return m_lengths.size(); }
    bool empty() const { return m_lengths.empty(); }
    // Text i, whose value is `value`.
    QString at(size_t i, float value) const;
    void reserve(size_t count) { m_lengths.reserve(count); }
    // Appends a text and the value read from it.
    void push_back(QStringView text, float value);
    // Appends a plain text of `length` characters (1 to 255).
    void pushPlain(uint8_t length) { m_lengths.push_back(length); }
    void pop_back();
    bool operator==(const ScanTexts& other) const = default;

private:
    std::vector<uint8_t> m_lengths;                 // 0: a text kept whole
    std::vector<std::pair<size_t, QString>> m_whole;  // by index, ascending
};

// Points of a scan.
struct ScanPoints {
    ScanError error = ScanError::None;
    QString detail;  // what went wrong, for the developer (not shown to the user)
    int line = 0;    // file line (from 1) at which the reading stopped

    std::vector<float> x;          // two-theta of point i (from index 0)
    std::vector<float> y;          // intensity of point i
    ScanTexts yText;               // fixed-step scans: the intensities as written in the file

    // Fixed-step header values.
    double start = 0.0;
    double step = 0.0;
    double end = 0.0;        // Sietronics only
    double nextX = 0.0;      // the two-theta that would follow the last intensity read
    QString radiation;       // Sietronics only: line 5, "=" and line 6
    bool headerRead = false;
    int intensitiesRead = 0;  // fixed-step scans: intensities found (DBW gives one point fewer)

    bool ok() const { return error == ScanError::None; }
    int count() const { return int(x.size()); }
    // Fixed-step scans: intensity i as written in the file.
    QString yTextAt(size_t i) const { return yText.at(i, y[i]); }
};

// Rows of cells without a string per cell: the texts of all cells one after
// another in one buffer, and where each cell and each row ends.
class CellRows {
public:
    size_t size() const { return m_rowEnds.size(); }
    bool empty() const { return m_rowEnds.empty(); }
    // The number of cells of row i, and cell k of it (from 0).
    int count(size_t i) const { return int(m_rowEnds[i] - rowBegin(i)); }
    QStringView cell(size_t i, int k) const {
        const size_t c = rowBegin(i) + size_t(k);
        const size_t from = c == 0 ? 0 : m_cellEnds[c - 1];
        return QStringView(m_text.data() + from, qsizetype(m_cellEnds[c] - from));
    }
    // The cells of row i as views into this (valid while it is unchanged):
    // `count(i)` of them into `out`.
    void views(size_t i, QStringView* out) const {
        for (int k = 0, n = count(i); k < n; ++k) out[k] = cell(i, k);
    }
    // Row i as a list (a copy).
    QStringList operator[](size_t i) const {
        QStringList row;
        row.reserve(count(i));
        for (int k = 0, n = count(i); k < n; ++k) row.append(cell(i, k).toString());
        return row;
    }
    // Room for about `rows` rows of `cellsEach` cells holding `chars`
    // characters in all (an estimate from a first line: a line of many cells
    // reserves no more than 16 a row).
    void reserve(size_t rows, size_t cellsEach, size_t chars = 0) {
        m_rowEnds.reserve(rows);
        m_cellEnds.reserve(rows * std::min<size_t>(cellsEach, 16));
        m_text.reserve(chars);
    }
    // A new row, empty until cells are added to it.
    void addRow() { m_rowEnds.push_back(uint32_t(m_cellEnds.size())); }
    // Throws std::bad_alloc past 2^32 - 1 characters or cells in all.
    void addCell(QStringView text) {
        if (m_text.size() + size_t(text.size()) > kMostEnd || m_cellEnds.size() >= kMostEnd) throw std::bad_alloc();
        m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
        m_cellEnds.push_back(uint32_t(m_text.size()));
        ++m_rowEnds.back();
    }
    // Drops the last row and its cells.
    void popRow() {
        m_rowEnds.pop_back();
        m_cellEnds.resize(m_rowEnds.empty() ? 0 : m_rowEnds.back());
        m_text.resize(m_cellEnds.empty() ? 0 : m_cellEnds.back());
    }
    void push_back(const QStringList& cells) {
        addRow();
        for (const QString& c : cells) addCell(c);
    }
    bool operator==(const CellRows& other) const = default;

private:
    static constexpr size_t kMostEnd = 0xFFFFFFFFu;
    size_t rowBegin(size_t i) const { return i == 0 ? 0 : m_rowEnds[i - 1]; }
    std::vector<char16_t> m_text;
    std::vector<uint32_t> m_cellEnds;  // by cell: where its text ends in m_text
    std::vector<uint32_t> m_rowEnds;   // by row: where its cells end in m_cellEnds
};

// Rows of cells of a text file as the sheet import pastes them.
struct ScanRows {
    ScanError error = ScanError::None;
    QString detail;
    int line = 0;
    CellRows rows;

    bool ok() const { return error == ScanError::None; }
};

// ---- Lines -----------------------------------------------------------------

// Reads a text file as lines (files/TextLines.h: CR LF, CR or LF end a line;
// UTF-8 when valid, Latin-1 otherwise).  Returns false (with the reason in
// `why`) when the file cannot be opened or read, or holds NUL bytes: such a
// file is not a text file.
bool readLines(const QString& path, QStringList& lines, QString* why = nullptr);

// ---- Readers ---------------------------------------------------------------

// Tab text into rows: each non-empty line is one row of at most 12 cells.
// More than `capacityOf(target)` non-empty lines give TooLarge (the rows up
// to the limit are kept).
ScanRows readTabRows(const QStringList& lines, ScanTarget target = ScanTarget::Sheet);

// A delimited scan into rows: `skip` header lines are dropped (a file that
// ends before them gives CannotOpen); every further line loses its leading
// blanks and is split at its commas (blanks next to a comma stay in the
// cells), at most 100 cells a row; empty lines are passed over.  The Sheet
// target has no row limit; the others give TooLarge past their capacity.
ScanRows readDelimitedRows(const QStringList& lines, int skip, ScanTarget target = ScanTarget::Sheet);

// A delimited scan into points, as a scan window takes them: `skip` header
// lines dropped; each further line split at its own first comma, x the
// leading number of the text before it and y that of the text after it; a
// line is kept when x or y is above 0; others (0,0) and lines without a
// comma (blank lines) are passed over, and so is the closing "##END=" line,
// which counts toward no limit.  A further data line met when the target is
// full gives TooLarge; a number that is not a finite single (beyond the
// single range, "NaN", "inf") gives CannotOpen.  For the scan window and an
// overlay a point kept whose two-theta is no diffraction angle gives
// NoDiffractionAngle; the Sheet target takes the points as written, as the
// sheet takes a delimited scan's text.
ScanPoints readDelimitedPoints(const QStringList& lines, int skip, ScanTarget target);

// Fixed-step scans.  Each intensity found becomes the next point, at the
// current two-theta, which then grows by the step (upward or downward).  A
// header start or step that is not a finite single, and a point whose
// two-theta is no diffraction angle, give NoDiffractionAngle, for every
// target (DBW: the closing intensity is no point, so its two-theta is not
// looked at).  A Sietronics end, or an intensity, that is not a finite
// single gives CannotOpen.
//
// Every points reader refuses a file of more than 50000 lines for the scan
// window (TooManyLines) as soon as it reads line 50001.
ScanPoints readSietronics(const QStringList& lines, StepPrecision precision, ScanTarget target);
ScanPoints readDbw(const QStringList& lines, StepPrecision precision, ScanTarget target);
ScanPoints readScanPI(const QStringList& lines, StepPrecision precision, ScanTarget target);

// The files are read in one pass up to where the reader stops: a file is
// refused as soon as the target's limit is passed, without reading the rest;
// a line read that holds a NUL byte makes the file no text file (CannotOpen,
// no rows or points).
//
// A file of a delimited format into rows (TabText, Rruff, XyProcessed or
// Csv), with the given number of header lines (ignored for TabText).
ScanRows readScanRows(const QString& path, ScanFormat format, int skip, ScanTarget target = ScanTarget::Sheet);
// The same, each row handed to `sink` as it is read, none kept (the result
// holds no rows): cells as views valid during the call.  A file that is no
// text file, or fails to read, part way leaves the rows given before with
// the sink.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Room for about `rows` rows, estimated from the first row.
    virtual void reserve(size_t rows) = 0;
    virtual void row(const QStringView* cells, int count) = 0;
};
ScanRows readScanRows(const QString& path, ScanFormat format, int skip, RowSink& sink,
                      ScanTarget target = ScanTarget::Sheet);
// A file of any scan format into points: the fixed-step formats by their
// layout, the delimited ones (Rruff, XyProcessed, Csv) as readDelimitedPoints
// with the given number of header lines.  TabText is not a point format and
// gives CannotOpen.
ScanPoints readScanPoints(const QString& path, ScanFormat format, int skip, StepPrecision precision,
                          ScanTarget target);

}  // namespace scanfile
