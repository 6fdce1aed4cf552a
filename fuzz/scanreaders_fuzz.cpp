// Every scan format into points and into sheet rows.  Oracles: a reader
// never takes more than its target holds; the lists of a result have the
// same length; two-theta values are finite; a result is either whole or
// carries its error.
#include <cmath>

#include "FuzzSupport.h"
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

// The file read in one pass gives what its lines give; a file holding a NUL
// byte is never read whole (the reading stops at a limit or an error before
// it, or refuses the file there).
void checkFile(const QByteArray& bytes, const QStringList& lines, ScanFormat format, int skip, ScanTarget target,
               StepPrecision precision) {
    const QString path = fuzz::writeRunFile(QStringLiteral("scan.txt"), bytes);
    const ScanPoints p = readScanPoints(path, format, skip, precision, target);
    if (bytes.contains('\0')) {
        FUZZ_CHECK(!p.ok(), "a file with a NUL byte read whole");
        return;
    }
    const ScanPoints q = format == ScanFormat::Sietronics ? readSietronics(lines, precision, target)
                         : format == ScanFormat::Dbw      ? readDbw(lines, precision, target)
                         : format == ScanFormat::ScanPI   ? readScanPI(lines, precision, target)
                                                          : readDelimitedPoints(lines, skip, target);
    FUZZ_CHECK(p.error == q.error && p.line == q.line && p.detail == q.detail, p.detail + " / " + q.detail);
    FUZZ_CHECK(p.x == q.x && p.y == q.y && p.yText == q.yText && p.radiation == q.radiation, "points of the file");
    if (format == ScanFormat::Sietronics || format == ScanFormat::Dbw || format == ScanFormat::ScanPI) return;
    const ScanRows r = readScanRows(path, format, skip, target);
    const ScanRows s = readDelimitedRows(lines, skip, target);
    FUZZ_CHECK(r.error == s.error && r.line == s.line && r.rows == s.rows, "rows of the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in{data, size};
    const uint8_t choice = in.byte();
    const QByteArray bytes = in.rest();
    const QStringList lines = FileTextLines(bytes);
    const ScanTarget target = ScanTarget((choice >> 4) % 3);
    const StepPrecision precision = (choice & 0x80) ? StepPrecision::Single : StepPrecision::Double;
    const int skip = (choice >> 4) & 7;
    checkFile(bytes, lines, ScanFormat(1 + (choice >> 1) % 6), skip, target, precision);
    switch (choice % 7) {
    case 0: checkPoints(readSietronics(lines, precision, target), target, true); break;
    case 1: checkPoints(readDbw(lines, precision, target), target, true); break;
    case 2: checkPoints(readScanPI(lines, precision, target), target, true); break;
    case 3: checkPoints(readDelimitedPoints(lines, skip, target), target, false); break;
    case 4: checkRows(readTabRows(lines, target), target, 12, true); break;
    case 5: checkRows(readDelimitedRows(lines, skip, target), target, 100, target != ScanTarget::Sheet); break;
    default: {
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
    return 0;
}
