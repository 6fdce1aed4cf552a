// Every scan format into points and into sheet rows.  Oracles: the points
// (two-theta, intensity and its text) and the rows of a file are those of an
// independent reading of its text by the file layouts (ScanOracle), and the
// reading stops where and how that one does; a reader never takes more than
// its target holds; the lists of a result have the same length; two-theta
// values are finite; a result is either whole or carries its error.
//
// Points are compared exactly as the singles the program stores (the double
// a number's text names, rounded to single).  A scan with a point at or
// below 0 or at or above 180 degrees two-theta describes no diffraction
// angle: a fixed-step scan for any target, and a delimited one for the scan
// window and an overlay, is then a failed read, wherever the reading stops
// (the independent reading finds such a point before it stops, and the
// reader must fail).
#include <cmath>

#include "FuzzSupport.h"
#include "ScanOracle.h"
#include "files/ScanReaders.h"
#include "files/TextLines.h"
#include "platform/Vb.h"

using namespace scanfile;

namespace {

void checkPoints(const ScanPoints& p, ScanTarget target, bool fixedStep) {
    const int capacity = capacityOf(target);
    FUZZ_CHECK(p.count() <= capacity, QString::number(p.count()));
    FUZZ_CHECK(p.x.size() == p.y.size(), "x and y");
    if (fixedStep) {
        FUZZ_CHECK(p.yText.size() == p.x.size(), "texts and points");
        FUZZ_CHECK(p.intensitiesRead >= p.count() && p.intensitiesRead <= p.count() + 1, "intensities read");
    }
    for (size_t i = 0; i < p.x.size(); ++i) {
        FUZZ_CHECK(std::isfinite(p.x[i]) && std::isfinite(p.y[i]), QString::number(i));
        if (fixedStep) {
            float y = 0;
            FUZZ_CHECK(vb::TryFileSingle(p.yTextAt(i), y) && y == p.y[i], p.yTextAt(i));
        }
    }
    FUZZ_CHECK(p.ok() == (p.error == ScanError::None), "ok");
    FUZZ_CHECK(p.ok() || p.line >= 0, "error line");
}

void checkRows(const ScanRows& r, ScanTarget target, int cells, bool limited) {
    if (limited) FUZZ_CHECK(int(r.rows.size()) <= capacityOf(target), QString::number(r.rows.size()));
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const QStringList row = r.rows[i];
        FUZZ_CHECK(row.size() >= 1 && row.size() <= cells, QString::number(row.size()));
        for (const QString& cell : row) FUZZ_CHECK(!cell.contains(u'\t'), "a tab inside a cell");
    }
}

// The capacities of the targets: a sheet's rows, the scan window's and an
// overlay's points.
int capacity(ScanTarget target) {
    return target == ScanTarget::Sheet ? 50000 : target == ScanTarget::ScanWindow ? 25000 : 25002;
}

QString outcomeText(int outcome, int line) {
    static const char* const names[] = {"read", "cannot open", "too large", "too many lines"};
    return QString("%1 at line %2").arg(QLatin1String(names[std::clamp(outcome, 0, 3)])).arg(line);
}

// How a reading ends as the user is told: read (0), "Cannot Open File" (1:
// every failure but these), too large (2), too many lines (3); the numbers
// of oracle::Outcome.
int told(ScanError error) {
    switch (error) {
    case ScanError::None: return 0;
    case ScanError::TooLarge: return 2;
    case ScanError::TooManyLines: return 3;
    default: return 1;
    }
}

// The points of a reader against those of the independent reading.  Where
// in a header a reading stops is the reader's own.  `angles`: a point
// outside any diffraction angle fails the read.
void comparePoints(const ScanPoints& got, const oracle::Points& want, bool fixedStep, bool angles) {
    const QString outcomes = "reader: " + outcomeText(told(got.error), got.line) + " (" + got.detail +
                             "), oracle: " + outcomeText(int(want.outcome), want.line) +
                             (want.outside ? ", a point outside 0 to 180 degrees" : "");
    if (angles && want.outside) {
        FUZZ_CHECK(!got.ok(), outcomes);
        return;
    }
    FUZZ_CHECK(told(got.error) == int(want.outcome) && (got.ok() || want.inHeader || got.line == want.line),
               outcomes);
    if (!got.ok()) return;
    FUZZ_CHECK(got.count() == int(want.x.size()),
               QString("%1 points, the oracle %2").arg(got.count()).arg(want.x.size()));
    for (size_t i = 0; i < want.x.size(); ++i) {
        const QString at = QString("point %1: reader %2, %3, oracle %4, %5")
                               .arg(i + 1)
                               .arg(double(got.x[i]), 0, 'g', 9)
                               .arg(double(got.y[i]), 0, 'g', 9)
                               .arg(double(want.x[i]), 0, 'g', 9)
                               .arg(double(want.y[i]), 0, 'g', 9);
        FUZZ_CHECK(got.x[i] == want.x[i] && got.y[i] == want.y[i], at);
        if (fixedStep) FUZZ_CHECK(got.yTextAt(i) == want.yText[qsizetype(i)], at + ": " + got.yTextAt(i));
    }
    if (fixedStep) FUZZ_CHECK(got.radiation == want.radiation, got.radiation + " / " + want.radiation);
}

// Rows of a reader against those of the independent reading.
void compareRows(const ScanRows& got, const oracle::Rows& want) {
    FUZZ_CHECK(told(got.error) == int(want.outcome) && (got.ok() || got.line == want.line),
               outcomeText(told(got.error), got.line) + " / " + outcomeText(int(want.outcome), want.line));
    FUZZ_CHECK(got.rows.size() == want.rows.size(),
               QString("%1 rows, the oracle %2").arg(got.rows.size()).arg(want.rows.size()));
    for (size_t i = 0; i < want.rows.size(); ++i)
        FUZZ_CHECK(got.rows[i] == want.rows[i],
                   QString("row %1: %2 / %3").arg(i + 1).arg(got.rows[i].join('|'), want.rows[i].join('|')));
}

// The file read in one pass gives what its lines give; a file holding a NUL
// byte is never read whole (the reading stops at a limit or an error before
// it, or refuses the file there).
void checkFile(const QByteArray& bytes, const QStringList& lines, ScanFormat format, int skip, ScanTarget target,
               StepPrecision precision) {
    const QString path = fuzz::writeRunFile(QStringLiteral("scan.txt"), bytes);
    // What the text gives read independently.
    bool nul = false;
    const QStringList own = oracle::linesOf(bytes, &nul);
    if (format == ScanFormat::TabText) {
        // The lines' rows, also those of lines that hold a NUL byte.
        const ScanRows s = readTabRows(lines, target);
        compareRows(s, oracle::readTabRows(oracle::linesOf(bytes), capacity(target)));
        const ScanRows r = readScanRows(path, format, skip, target);
        if (nul) {
            FUZZ_CHECK(!r.ok(), "a file with a NUL byte read whole");
            return;
        }
        FUZZ_CHECK(r.error == s.error && r.line == s.line && r.rows == s.rows, "rows of the file");
        return;
    }
    const ScanPoints p = readScanPoints(path, format, skip, precision, target);
    const bool fixedStep = format == ScanFormat::Sietronics || format == ScanFormat::Dbw || format == ScanFormat::ScanPI;
    comparePoints(p,
                  oracle::readPoints(own, oracle::Layout(int(format)), skip,
                                     precision == StepPrecision::Single ? oracle::Stepping::Single
                                                                        : oracle::Stepping::Double,
                                     capacity(target), target == ScanTarget::ScanWindow ? 50000 : 0,
                                     target == ScanTarget::Sheet ? 50000 : 0, nul),
                  fixedStep, fixedStep || target != ScanTarget::Sheet);
    if (nul) {
        FUZZ_CHECK(!p.ok(), "a file with a NUL byte read whole");
        return;
    }
    FUZZ_CHECK(own == lines, QString("%1 lines, the oracle %2").arg(lines.size()).arg(own.size()));
    const ScanPoints q = format == ScanFormat::Sietronics ? readSietronics(lines, precision, target)
                         : format == ScanFormat::Dbw      ? readDbw(lines, precision, target)
                         : format == ScanFormat::ScanPI   ? readScanPI(lines, precision, target)
                                                          : readDelimitedPoints(lines, skip, target);
    FUZZ_CHECK(p.error == q.error && p.line == q.line && p.detail == q.detail, p.detail + " / " + q.detail);
    FUZZ_CHECK(p.x == q.x && p.y == q.y && p.yText == q.yText && p.radiation == q.radiation, "points of the file");
    if (fixedStep) return;
    const ScanRows r = readScanRows(path, format, skip, target);
    const ScanRows s = readDelimitedRows(lines, skip, target);
    FUZZ_CHECK(r.error == s.error && r.line == s.line && r.rows == s.rows, "rows of the file");
    compareRows(r, oracle::readDelimitedRows(own, skip, target == ScanTarget::Sheet ? 0 : capacity(target)));
}

// The readers of the format over the lines: what holds of any result.
void checkLines(const QStringList& lines, ScanFormat format, int skip, ScanTarget target, StepPrecision precision) {
    switch (format) {
    case ScanFormat::TabText: checkRows(readTabRows(lines, target), target, 12, true); break;
    case ScanFormat::Sietronics: checkPoints(readSietronics(lines, precision, target), target, true); break;
    case ScanFormat::Dbw: checkPoints(readDbw(lines, precision, target), target, true); break;
    case ScanFormat::ScanPI: checkPoints(readScanPI(lines, precision, target), target, true); break;
    default: {
        checkPoints(readDelimitedPoints(lines, skip, target), target, false);
        checkRows(readDelimitedRows(lines, skip, target), target, 100, target != ScanTarget::Sheet);
        // The sheet's readers of a delimited scan: rows and points of the
        // same lines agree on how many data lines there are.
        const ScanRows rows = readDelimitedRows(lines, skip, ScanTarget::Sheet);
        const ScanPoints points = readDelimitedPoints(lines, skip, ScanTarget::Sheet);
        // Rows take every text as written; points also refuse a value that
        // is no finite single, past the header.
        const bool valueRefused = points.error == ScanError::CannotOpen && points.headerRead &&
                                  points.detail.startsWith(QStringLiteral("not a finite single"));
        FUZZ_CHECK(rows.ok() == (points.error != ScanError::CannotOpen || valueRefused), "header lines");
        if (points.ok()) FUZZ_CHECK(points.count() <= int(rows.rows.size()), "points beyond rows");
        break;
    }
    }
}

}  // namespace

// The input: two selector bytes, then the file.  The first byte holds the
// format in bits 0-2 (ScanFormat: 0 tab text, 1 RRUFF, 2 XY processed,
// 3 comma-separated, 4 Sietronics, 5 DBW, 6 ScanPI; 7 reads as 0), the
// target in bits 3-4 (ScanTarget: 0 the sheet, 1 the scan window,
// 2 an overlay; 3 reads as 0) and the step precision in bit 5 (0 double,
// 1 single); the second the header lines of a delimited scan (0 to 7).
// scripts/fuzz makes each seed's selector from these fields, for every
// format on every target that reads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in{data, size};
    const uint8_t fields = in.byte();
    const int skip = in.byte() % 8;
    const QByteArray bytes = in.rest();
    const QStringList lines = FileTextLines(bytes);
    const ScanFormat format = ScanFormat((fields & 7) % 7);
    const ScanTarget target = ScanTarget(((fields >> 3) & 3) % 3);
    const StepPrecision precision = (fields & 0x20) ? StepPrecision::Single : StepPrecision::Double;
    checkFile(bytes, lines, format, skip, target, precision);
    checkLines(lines, format, skip, target, precision);
    return 0;
}
