// An independent reading of the scan file formats, for the harnesses'
// oracles: the lines of a file's bytes, numbers by the leading-number rule
// and as whole texts, and what each layout makes of the lines (points or
// sheet rows).  Written from the file layouts alone: it calls none of the
// program's readers or number conversions, so that a reader that reads
// every number wrong in the same way is caught.
//
// Numbers: the digits are gathered by the rule and converted by the C
// library in the "C" locale, giving the nearest double; the program stores
// the single nearest to that double.  Points are compared exactly as those
// singles.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>
#include <vector>

namespace oracle {

// The lines of a file's bytes: split at CR LF, CR or LF (a line end at the
// very end starts no further line), decoded as UTF-8 when all the bytes are
// valid UTF-8 and as Latin-1 otherwise; a byte-order mark at the start of a
// line is dropped.  With `endsAtNul`, the lines stop before the first line
// that holds a NUL byte, and it tells whether one did: such a file is no
// text file, and a reader that reads that line refuses it.
QStringList linesOf(const QByteArray& bytes, bool* endsAtNul = nullptr);

// The double a decimal text of the C locale names ("-12.5e3"): the C
// library's correctly rounded reading, infinite beyond the double range.
double decimal(const std::string& text);
// The leading-number rule: blanks, tabs and line feeds skipped wherever they
// stand, an optional sign, digits with at most one period, an optional
// exponent (E or D, optional sign, digits); &H and &O digits; 0 without a
// number.  The double it names (the largest double of its sign beyond the
// double range).
double leadingNumber(QStringView text);
// The leading number as a single: false when it lies beyond the single
// range, or when the text names a value that is no finite number ("NaN",
// "Inf" ...) where the number would start.
bool leadingSingle(QStringView text, float& out);
// A whole text as a number of a data file: blanks and tabs around it, then a
// sign, digits with at most one period and an exponent, nothing else; false
// for anything else and beyond the single range.
bool wholeSingle(QStringView text, float& out);

// The scan formats as the readers take them (the numbering of
// scanfile::ScanFormat: 1 RRUFF, 2 XY processed, 3 CSV, 4 Sietronics,
// 5 DBW, 6 ScanPI).
enum class Layout { Rruff = 1, XyProcessed, Csv, Sietronics, Dbw, ScanPI };
// How the two-theta of a fixed-step scan advances: held as a double and
// stored as a single, or held and stored as a single.
enum class Stepping { Double, Single };
// How a failed read ends (the numbering of scanfile::ScanError).
enum class Outcome { Read, CannotOpen, TooLarge, TooManyLines };

struct Points {
    Outcome outcome = Outcome::Read;
    int line = 0;  // the line (from 1) at which the reading stopped
    // The reading stopped in the header (missing lines, or a start, end or
    // step that is no finite single): where in the header is the reader's.
    bool inHeader = false;
    std::vector<float> x, y;
    QStringList yText;  // fixed-step scans: the intensities as written
    QString radiation;  // Sietronics: lines 5 and 6 joined by "="
    // A point read before the reading stopped lies at or below 0 or at or
    // above 180 degrees two-theta (as a single or as the double it came
    // from): the scan describes no diffraction angle, and where that rule
    // holds (the fixed-step formats, the scan window and its overlays) its
    // reading fails wherever it stops.
    bool outside = false;
};

// The points of a file's lines in a layout: `skip` header lines for the
// delimited layouts, `capacity` points at most (a further point is
// TooLarge), `lineLimit` lines at most (a further line is TooManyLines; 0:
// no limit), and, for a sheet, DBW and ScanPI files refused once
// `sheetIntensities` intensities are read after a line (0: no such test).
// `endsAtNul`: the lines end where a NUL byte stood, and a reading that goes
// past them refuses the file (CannotOpen at line 0, no points).
Points readPoints(const QStringList& lines, Layout layout, int skip, Stepping stepping, int capacity,
                  int lineLimit, int sheetIntensities, bool endsAtNul = false);

struct Rows {
    Outcome outcome = Outcome::Read;
    int line = 0;
    std::vector<QStringList> rows;
};
// Tab text: a row of at most 12 cells for each line that is not empty; more
// than `capacity` rows is TooLarge, no row at all CannotOpen.
Rows readTabRows(const QStringList& lines, int capacity);
// A delimited scan as a sheet takes it: `skip` header lines, then each line
// without its leading blanks, split at commas and tabs into at most 100
// cells; empty lines are passed over; more than `capacity` rows (0: no
// limit) is TooLarge.
Rows readDelimitedRows(const QStringList& lines, int skip, int capacity);

}  // namespace oracle
