// The scan file readers on their own: line splitting, numbers, each format
// on the real scan (and its hand-made fixed-step copies), the edge cases of
// each layout, bad files and the size limits of each target.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "files/ScanReaders.h"
#include "files/TextLines.h"
#include "platform/Vb.h"
#include "scan/ScanTestSupport.h"
#include "support/TestSupport.h"

#ifdef KORVANE_HAVE_XYLIB
#include <xylib/xylib.h>
#endif

using namespace scanfile;
using testing_support::fixture;
using testing_support::tempFolder;

namespace {

struct RealPoint {
    QString x, y;
};

// The measured points of the fixture scan, as text.
const std::vector<RealPoint>& realPoints() {
    static const std::vector<RealPoint> points = [] {
        std::vector<RealPoint> out;
        QStringList lines;
        readLines(fixture("real/dara_TiO2_ZnO_2min.csv"), lines);
        bool data = false;
        for (const QString& line : lines) {
            if (data) {
                const QStringList f = line.split(u',');
                out.push_back({f.at(0), f.at(1)});
            }
            if (line == QLatin1String("two_theta,intensity")) data = true;
        }
        return out;
    }();
    return points;
}

QStringList linesOf(const QString& path) {
    QStringList lines;
    QString why;
    EXPECT_TRUE(readLines(path, lines, &why)) << path.toStdString() << ": " << why.toStdString();
    return lines;
}

QString writeBytes(const QByteArray& bytes, const QString& name = QStringLiteral("file.txt")) {
    const QString path = tempFolder() + u'/' + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// n intensities in DBW fields, eight a line, from 10 degrees by 0.002 (so
// that 50000 points stay below 180 degrees).
QStringList dbwLines(int n) {
    QStringList lines{QStringLiteral("   10.00   0.002  110.00")};
    QString line;
    for (int i = 1; i <= n; ++i) {
        line += QStringLiteral("%1").arg(i % 90000, 8);
        if (i % 8 == 0) {
            lines << line;
            line.clear();
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

// n intensities from 10 degrees by 0.002.
QStringList sietronicsLines(int n) {
    QStringList lines{"SIETRONICS XRD SCAN", "10.00", "110.00", "0.002", "Cu", "1.540598", "", "", "", "SCANDATA"};
    for (int i = 1; i <= n; ++i) lines << QString::number(i % 5000);
    return lines;
}

}  // namespace

TEST(ScanReaders, LinesEndAtCrLfCrOrLfAndFilesWithNulBytesAreRefused) {
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\n\rc", {"a", "", "b", "", "c"}},
        {"", {}},
        {"\xEF\xBB\xBFx\xC3\xA9", {QStringLiteral("x\u00e9")}},  // UTF-8 with a byte-order mark
        {"x\xE9", {QStringLiteral("x\u00e9")}},                   // Latin-1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(linesOf(writeBytes(c.bytes)), c.lines);
    }
    QStringList lines;
    QString why;
    EXPECT_FALSE(readLines(writeBytes(QByteArray("RAW1.01\0\x01\0\0", 11)), lines, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(readLines(tempFolder() + "/missing.cpi", lines, &why));
}

TEST(ScanReaders, DelimitedScansGiveTheirRowsAsText) {
    const auto& real = realPoints();
    ASSERT_EQ(real.size(), 2071u);

    // RRUFF (3 header lines) and XY processed (4): every point, then "##END=".
    for (const auto& [file, skip] : {std::pair{"real/dara_TiO2_ZnO_2min.rruff", 3}, {"real/dara_TiO2_ZnO_2min_xy.txt", 4}}) {
        SCOPED_TRACE(file);
        const ScanRows rows = readScanRows(fixture(file), ScanFormat::Rruff, skip);
        ASSERT_TRUE(rows.ok()) << rows.detail.toStdString();
        ASSERT_EQ(rows.rows.size(), 2072u);
        EXPECT_EQ(rows.rows[0], QStringList({real[0].x, " " + real[0].y}));
        EXPECT_EQ(rows.rows[2070], QStringList({real[2070].x, " " + real[2070].y}));
        EXPECT_EQ(rows.rows[2071], QStringList({"##END="}));
    }

    // The converted CSV: one line skipped, its other comment lines and the
    // headings line come in as text.
    const ScanRows csv = readScanRows(fixture("real/dara_TiO2_ZnO_2min.csv"), ScanFormat::Csv, 1);
    ASSERT_TRUE(csv.ok());
    ASSERT_EQ(csv.rows.size(), 4u + 1u + 2071u);
    EXPECT_EQ(csv.rows[0], QStringList({"# kAlpha1: 1.5405980"}));
    EXPECT_EQ(csv.rows[4], QStringList({"two_theta", "intensity"}));
    EXPECT_EQ(csv.rows[5], QStringList({real[0].x, real[0].y}));

    // Blanks next to a comma stay, leading blanks go, empty lines add no row,
    // cells past the hundredth are dropped.
    QString wide;
    for (int i = 1; i <= 105; ++i) wide += QString::number(i) + (i < 105 ? "," : "");
    const ScanRows edge =
        readDelimitedRows({"h1", "h2", "h3", "5.01, 123", "", "   ", "   6.5 ,7", "\t8,9", wide}, 3);
    ASSERT_TRUE(edge.ok());
    ASSERT_EQ(edge.rows.size(), 4u);
    EXPECT_EQ(edge.rows[0], QStringList({"5.01", " 123"}));
    EXPECT_EQ(edge.rows[1], QStringList({"6.5 ", "7"}));
    EXPECT_EQ(edge.rows[2], QStringList({"", "8", "9"}));  // a tab is no blank: it stays and splits
    ASSERT_EQ(edge.rows[3].size(), 100);
    EXPECT_EQ(edge.rows[3].last(), "100");

    // Tab text: one row per non-empty line, at most 12 cells.
    const ScanRows tab = readScanRows(fixture("real/dara_TiO2_ZnO_2min_tab.txt"), ScanFormat::TabText, 0);
    ASSERT_TRUE(tab.ok());
    ASSERT_EQ(tab.rows.size(), 2072u);
    EXPECT_EQ(tab.rows[0], QStringList({"Two-Theta", "Intensity"}));
    EXPECT_EQ(tab.rows[1], QStringList({real[0].x, real[0].y}));
    const ScanRows cut = readTabRows({"", " a\t\tb", "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13"});
    ASSERT_EQ(cut.rows.size(), 2u);
    EXPECT_EQ(cut.rows[0], QStringList({" a", "", "b"}));
    EXPECT_EQ(cut.rows[1].size(), 12);
}

TEST(ScanReaders, FixedStepScansGiveTheMeasuredIntensitiesAtTheirSteps) {
    const auto& real = realPoints();
    struct Case {
        const char* file;
        ScanFormat format;
        double start, step;
        size_t points;
    } cases[] = {
        {"real/dara_TiO2_ZnO_2min.cpi", ScanFormat::Sietronics, 10.02173, 0.0434658, 2071},
        {"real/dara_TiO2_ZnO_2min_dbw.dat", ScanFormat::Dbw, 10.02173, 0.04347, 2070},  // the last intensity closes
        {"real/dara_TiO2_ZnO_2min_scanpi.dat", ScanFormat::ScanPI, 10.02173, 0.0434658, 2071},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ScanPoints scan = readScanPoints(fixture(c.file), c.format, 0, StepPrecision::Double, ScanTarget::Sheet);
        ASSERT_TRUE(scan.ok()) << scan.detail.toStdString() << " at line " << scan.line;
        EXPECT_DOUBLE_EQ(scan.start, c.start);
        EXPECT_DOUBLE_EQ(scan.step, c.step);
        ASSERT_EQ(scan.x.size(), c.points);
        double twoTheta = c.start;
        for (size_t i = 0; i < c.points; ++i) {
            ASSERT_EQ(scan.y[i], real[i].y.toFloat()) << "point " << i;
            ASSERT_EQ(scan.x[i], float(twoTheta)) << "point " << i;
            twoTheta += c.step;
        }
        EXPECT_EQ(scan.intensitiesRead, 2071);
    }
    const ScanPoints cpi = readScanPoints(fixture("real/dara_TiO2_ZnO_2min.cpi"), ScanFormat::Sietronics, 0,
                                          StepPrecision::Double, ScanTarget::Sheet);
    EXPECT_EQ(cpi.radiation, "Cu=1.540598");
    EXPECT_DOUBLE_EQ(cpi.end, 99.99586);
    EXPECT_EQ(cpi.yTextAt(0), "1946");
    const ScanPoints pi = readScanPoints(fixture("real/dara_TiO2_ZnO_2min_scanpi.dat"), ScanFormat::ScanPI, 0,
                                         StepPrecision::Double, ScanTarget::Sheet);
    EXPECT_EQ(pi.yTextAt(0), " 1946");  // the five characters before the point
}

TEST(ScanReaders, IntensityTextsComeBackAsWritten) {
    // Plain texts (blanks and a whole number's digits) keep only their
    // length; every other text is kept whole.
    const char* texts[] = {"104", "  104", " 1946", "0", "     0", "007", "1.5", "-3", "1e3", "9999999",
                           "12345678", "16777217", " 104 ", "\t5", "+5", "1946."};
    ScanTexts kept;
    std::vector<float> values;
    for (const char* t : texts) {
        float v = 0;
        ASSERT_TRUE(vb::TryFileSingle(QString::fromLatin1(t), v)) << t;
        kept.push_back(QString::fromLatin1(t), v);
        values.push_back(v);
    }
    ASSERT_EQ(kept.size(), std::size(texts));
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept.at(i, values[i]), QString::fromLatin1(texts[i]));
    // Dropping the last texts, plain or whole, keeps the others.
    for (int drop = 0; drop < 4; ++drop) kept.pop_back();
    kept.push_back(u"  7", 7.0f);
    EXPECT_EQ(kept.at(kept.size() - 1, 7.0f), "  7");
    EXPECT_EQ(kept.at(kept.size() - 2, values[11]), "16777217");
}

TEST(ScanReaders, SinglePrecisionStepsAddUpInSingles) {
    const QStringList lines = linesOf(fixture("real/dara_TiO2_ZnO_2min.cpi"));
    const ScanPoints single = readSietronics(lines, StepPrecision::Single, ScanTarget::ScanWindow);
    const ScanPoints dbl = readSietronics(lines, StepPrecision::Double, ScanTarget::ScanWindow);
    ASSERT_TRUE(single.ok());
    ASSERT_EQ(single.count(), 2071);
    float x = float(10.02173);
    for (int i = 0; i < single.count(); ++i) {
        ASSERT_EQ(single.x[size_t(i)], x);
        x += float(0.0434658);
    }
    EXPECT_FLOAT_EQ(float(single.nextX), x);
    EXPECT_NE(single.x.back(), dbl.x.back());  // the single sum drifts from the double one
}

TEST(ScanReaders, DbwFieldsAndTheirEdgeCases) {
    // Ten intensities give nine points.
    const ScanPoints ten = readDbw(dbwLines(10), StepPrecision::Double, ScanTarget::Sheet);
    ASSERT_TRUE(ten.ok());
    EXPECT_EQ(ten.count(), 9);
    EXPECT_EQ(ten.intensitiesRead, 10);
    EXPECT_FLOAT_EQ(ten.x[8], 10.016f);

    struct Case {
        QStringList lines;
        bool ok;
        std::vector<float> y;  // all intensities read
    } cases[] = {
        // Trailing blanks that cover the start of a further field hold no intensity.
        {{"   10.00    0.02", "     100     200     300        "}, true, {100, 200, 300}},
        {{"   10.00    0.02", "     100     200   "}, true, {100, 200}},
        // A field without three leading blanks is passed over.
        {{"   10.00    0.02", "     100123456.8     300     400"}, true, {100, 300, 400}},
        // A short last field still holds its digits.
        {{"   10.00    0.02", "     100   7"}, true, {100, 7}},
        // A field that is not a number fails the file.
        {{"   10.00    0.02", "     100   12a45     300"}, false, {100}},
        // No header line.
        {{}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        const ScanPoints scan = readDbw(c.lines, StepPrecision::Double, ScanTarget::Sheet);
        EXPECT_EQ(scan.ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(scan.error, ScanError::CannotOpen);
        }
        EXPECT_EQ(scan.intensitiesRead, int(c.y.size()));
        if (c.ok) {
            ASSERT_EQ(scan.count(), int(c.y.size()) - 1);
            for (int i = 0; i < scan.count(); ++i) EXPECT_EQ(scan.y[size_t(i)], c.y[size_t(i)]);
        }
    }
}

TEST(ScanReaders, ScanPIReadsTheWholePartOfEachValue) {
    const QString header = QStringLiteral(" 10.00    0.02     ");
    QStringList ten{header};
    for (int i = 0; i < 10; i += 5) {
        QString line;
        for (int k = i; k < i + 5; ++k) line += QStringLiteral("%1").arg(100.0 + k + 0.75, 10, 'f', 2);
        ten << line;
    }
    const ScanPoints scan = readScanPI(ten, StepPrecision::Double, ScanTarget::Sheet);
    ASSERT_TRUE(scan.ok()) << scan.detail.toStdString();
    ASSERT_EQ(scan.count(), 10);
    EXPECT_EQ(scan.y[0], 100.0f);  // 100.75: only the whole part
    EXPECT_EQ(scan.y[9], 109.0f);
    EXPECT_DOUBLE_EQ(scan.start, 10.0);
    EXPECT_DOUBLE_EQ(scan.step, 0.02);

    struct Case {
        const char* line;
        bool ok;
        float first;
    } cases[] = {
        {"  123.45", true, 123},    // two blanks in front, two decimals
        {"     12.5    7.25", true, 12},
        {"123.45", false, 0},       // a "." among the first five characters
        {"   ab.5", false, 0},      // not a number
        {"no values here", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScanPoints one = readScanPI({header, QString::fromLatin1(c.line)}, StepPrecision::Double, ScanTarget::Sheet);
        EXPECT_EQ(one.ok(), c.ok);
        if (c.ok && one.count() > 0) {
            EXPECT_EQ(one.y[0], c.first);
        }
    }
}

TEST(ScanReaders, BadFilesAreReportedAsUnreadable) {
    const QByteArray binary("RAW1.01\0\x01\0\0\0\x03\0\0\0" "06/12/08\0\0", 26);
    struct Case {
        const char* name;
        QByteArray bytes;
        ScanFormat format;
        int skip;
    } cases[] = {
        {"empty tab", "", ScanFormat::TabText, 0},
        {"blank lines only", "\r\n\r\n", ScanFormat::TabText, 0},
        {"empty rruff", "", ScanFormat::Rruff, 3},
        {"rruff header cut short", "##NAMES=Quartz\r\n##X\r\n", ScanFormat::Rruff, 3},
        {"binary as rruff", binary, ScanFormat::Rruff, 3},
        {"binary as tab", binary, ScanFormat::TabText, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScanRows rows = readScanRows(writeBytes(c.bytes), c.format, c.skip);
        EXPECT_EQ(rows.error, ScanError::CannotOpen);
    }
    struct PointCase {
        const char* name;
        QByteArray bytes;
        ScanFormat format;
    } pointCases[] = {
        {"empty cpi", "", ScanFormat::Sietronics},
        {"cpi header cut short", "SIETRONICS XRD SCAN\r\n10\r\n20\r\n0.02\r\nCu\r\n", ScanFormat::Sietronics},
        {"cpi with a word", "S\r\n10\r\n20\r\n0.02\r\nCu\r\n1.54\r\n\r\n\r\n\r\nSCANDATA\r\n12\r\nabc\r\n", ScanFormat::Sietronics},
        {"empty dbw", "", ScanFormat::Dbw},
        {"empty scanpi", "", ScanFormat::ScanPI},
        {"binary as cpi", binary, ScanFormat::Sietronics},
        {"binary as dbw", binary, ScanFormat::Dbw},
        {"binary as scanpi", binary, ScanFormat::ScanPI},
    };
    for (const PointCase& c : pointCases) {
        SCOPED_TRACE(c.name);
        const ScanPoints scan = readScanPoints(writeBytes(c.bytes), c.format, 0, StepPrecision::Double, ScanTarget::Sheet);
        EXPECT_EQ(scan.error, ScanError::CannotOpen);
    }
    // A blank line between Sietronics intensities is passed over.
    const ScanPoints blank = readSietronics(sietronicsLines(3) << "" << "  " << "7", StepPrecision::Double, ScanTarget::Sheet);
    ASSERT_TRUE(blank.ok());
    EXPECT_EQ(blank.count(), 4);
}

TEST(ScanReaders, EachTargetRefusesWhatItCannotHold) {
    // Sheet: 50000 Sietronics points fit, the 50001st intensity is refused.
    EXPECT_EQ(readSietronics(sietronicsLines(50000), StepPrecision::Double, ScanTarget::Sheet).count(), 50000);
    const ScanPoints over = readSietronics(sietronicsLines(50001), StepPrecision::Double, ScanTarget::Sheet);
    EXPECT_EQ(over.error, ScanError::TooLarge);
    EXPECT_EQ(over.count(), 50000);

    // Sheet: a DBW file is refused once the intensities after a line reach 50000.
    const ScanPoints dbwOk = readDbw(dbwLines(49999), StepPrecision::Double, ScanTarget::Sheet);
    ASSERT_TRUE(dbwOk.ok());
    EXPECT_EQ(dbwOk.count(), 49998);
    EXPECT_EQ(readDbw(dbwLines(50000), StepPrecision::Double, ScanTarget::Sheet).error, ScanError::TooLarge);

    // Scan window: 25000 points, then no more; 25001 DBW intensities give
    // 25000 points but the 25001st intensity has no room.
    EXPECT_EQ(readSietronics(sietronicsLines(25000), StepPrecision::Single, ScanTarget::ScanWindow).count(), 25000);
    EXPECT_EQ(readSietronics(sietronicsLines(25001), StepPrecision::Single, ScanTarget::ScanWindow).error,
              ScanError::TooLarge);
    EXPECT_EQ(readDbw(dbwLines(25001), StepPrecision::Single, ScanTarget::ScanWindow).error, ScanError::TooLarge);
    EXPECT_EQ(readSietronics(sietronicsLines(25002), StepPrecision::Double, ScanTarget::Overlay).count(), 25002);

    // Tab text: 50000 non-empty lines pass, the 50001st stops the reading.
    QStringList tab;
    for (int i = 1; i <= 50001; ++i) tab << QStringLiteral("%1\t%2").arg(i).arg(i * 2);
    const ScanRows tooMany = readTabRows(tab);
    EXPECT_EQ(tooMany.error, ScanError::TooLarge);
    EXPECT_EQ(tooMany.rows.size(), 50000u);
    tab.removeLast();
    tab.insert(5, QString());
    EXPECT_TRUE(readTabRows(tab).ok());

    // A delimited scan has no row limit in a sheet: 50001 points come in whole.
    QStringList csv{"heading"};
    for (int i = 1; i <= 50001; ++i) csv << QStringLiteral("%1,%2").arg(i).arg(i * 2);
    const ScanRows wholeCsv = readDelimitedRows(csv, 1);
    EXPECT_TRUE(wholeCsv.ok());
    EXPECT_EQ(wholeCsv.rows.size(), 50001u);

    // Scan-window points of a delimited scan: the line after the 25000th
    // point is refused even when it would have been dropped.
    QStringList rruff{"h1", "h2", "h3", "h4"};
    for (int i = 1; i <= 25000; ++i) rruff << QStringLiteral("%1, %2").arg(5 + i * 0.001).arg(i);
    EXPECT_EQ(readDelimitedPoints(rruff, 4, ScanTarget::ScanWindow).count(), 25000);
    rruff << QString();
    EXPECT_EQ(readDelimitedPoints(rruff, 4, ScanTarget::ScanWindow).error, ScanError::TooLarge);
}

TEST(ScanReaders, DelimitedPointsForTheScanWindow) {
    const auto& real = realPoints();
    // The scan window reads one line more as header: the first point goes.
    const ScanPoints scan = readScanPoints(fixture("real/dara_TiO2_ZnO_2min.rruff"), ScanFormat::Rruff, 4,
                                           StepPrecision::Single, ScanTarget::ScanWindow);
    ASSERT_TRUE(scan.ok());
    ASSERT_EQ(scan.count(), 2070);  // "##END=" holds no point
    EXPECT_EQ(scan.x[0], real[1].x.toFloat());
    EXPECT_EQ(scan.y[0], real[1].y.toFloat());
    EXPECT_EQ(scan.x.back(), real.back().x.toFloat());

    // Each line is split at its own comma; 0,0, -1,-2 and lines without a
    // comma go.
    const ScanPoints edge = readDelimitedPoints({"h", "5.5,10", "0, 0", "", "12.25 , 7 counts", "-1,-2", "9"}, 1,
                                                ScanTarget::ScanWindow);
    ASSERT_TRUE(edge.ok());
    ASSERT_EQ(edge.count(), 2);
    EXPECT_EQ(edge.x, (std::vector<float>{5.5f, 12.25f}));
    EXPECT_EQ(edge.y, (std::vector<float>{10.0f, 7.0f}));
}

// A point at or below 0 or at or above 180 degrees two-theta lies at no
// diffraction angle: a header whose start and step put one there (or whose
// start or step is no number) describes no scan, whichever way the step
// goes, for every target and precision.  A scan wholly inside is read.
TEST(ScanReaders, FixedStepPointsLieBetweenZeroAndOneEightyDegrees) {
    struct Case {
        const char* name;
        const char* start;
        const char* step;
        int intensities;
        bool ok;
        float first = 0, last = 0;  // the two-theta of the first and last point read
    } cases[] = {
        {"a negative step from a low start", "5", "-0.01", 8501, false},
        {"a step of 1e30", "5", "1e30", 10, false},
        {"a start at 0", "0", "0.02", 10, false},
        {"a start below 0", "-2", "0.02", 10, false},
        {"a last point at 180", "170", "5", 3, false},
        {"a start at 180 going down", "180", "-0.5", 3, false},
        {"a start of NaN", "NaN", "0.02", 3, false},
        {"a step of inf", "20", "inf", 3, false},
        {"a start beyond a single", "1E39", "0.02", 3, false},
        {"a start that a step takes beyond a single", "3.4E38", "1E37", 3, false},
        {"a reversed scan wholly inside", "90", "-0.5", 100, true, 90.0f, 40.5f},
        {"a last point just below 180", "170", "4.5", 3, true, 170.0f, 179.0f},
        {"a first point just above 0", "0.5", "0.5", 3, true, 0.5f, 1.5f},
    };
    // Each format with its type in the scan window's list.
    const std::pair<ScanFormat, int> formats[] = {{ScanFormat::Sietronics, 3}, {ScanFormat::Dbw, 4}, {ScanFormat::ScanPI, 5}};
    const std::pair<ScanTarget, StepPrecision> routes[] = {{ScanTarget::Sheet, StepPrecision::Double},
                                                           {ScanTarget::ScanWindow, StepPrecision::Single},
                                                           {ScanTarget::Overlay, StepPrecision::Double}};
    for (const Case& c : cases) {
        for (const auto& [format, type] : formats) {
            // A DBW file's last intensity closes it: one more makes the same points.
            const int n = c.intensities + (format == ScanFormat::Dbw ? 1 : 0);
            const QStringList lines =
                FileTextLines(scan_test::fixedStepScan(type, QString::fromLatin1(c.start), QString::fromLatin1(c.step), n));
            for (const auto& [target, precision] : routes) {
                SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(int(format)) + ", target " +
                             std::to_string(int(target)));
                const ScanPoints scan = format == ScanFormat::Sietronics ? readSietronics(lines, precision, target)
                                        : format == ScanFormat::Dbw      ? readDbw(lines, precision, target)
                                                                         : readScanPI(lines, precision, target);
                if (!c.ok) {
                    EXPECT_EQ(scan.error, ScanError::NoDiffractionAngle) << scan.detail.toStdString();
                    for (float x : scan.x) EXPECT_TRUE(x > 0.0f && x < 180.0f) << x;
                    continue;
                }
                ASSERT_TRUE(scan.ok()) << scan.detail.toStdString();
                ASSERT_EQ(scan.count(), c.intensities);
                EXPECT_FLOAT_EQ(scan.x.front(), c.first);
                EXPECT_FLOAT_EQ(scan.x.back(), c.last);
            }
        }
    }

    // The closing intensity of a DBW file is no point: at 180 it does not
    // fail the file; one intensity more makes it a point, which does.
    const ScanPoints closing = readDbw(FileTextLines(scan_test::fixedStepScan(4, "170", "5", 3)), StepPrecision::Double,
                                       ScanTarget::Sheet);
    ASSERT_TRUE(closing.ok()) << closing.detail.toStdString();
    EXPECT_EQ(closing.x, (std::vector<float>{170.0f, 175.0f}));
    const ScanPoints past = readDbw(FileTextLines(scan_test::fixedStepScan(4, "170", "5", 4)), StepPrecision::Double,
                                    ScanTarget::Sheet);
    EXPECT_EQ(past.error, ScanError::NoDiffractionAngle);
    EXPECT_EQ(past.x, (std::vector<float>{170.0f, 175.0f}));

    // A Sietronics end that is no number is no point: an unreadable file.
    QStringList badEnd = FileTextLines(scan_test::fixedStepScan(3, "20", "0.02", 3));
    badEnd[2] = "NaN";
    EXPECT_EQ(readSietronics(badEnd, StepPrecision::Double, ScanTarget::Sheet).error, ScanError::CannotOpen);
}

// The scan window and an overlay take the points of a delimited scan only
// at diffraction angles; a line dropped (x and y not above 0) is no point.
// The Sheet target takes them as written, as the sheet pastes their text.
TEST(ScanReaders, DelimitedPointsOfAScanWindowLieBetweenZeroAndOneEightyDegrees) {
    struct Case {
        const char* line;
        bool ok;  // scan window and overlay
    } cases[] = {
        {"0, 5", false},     {"-3, 5", false},    {", 7", false},     {"180, 5", false}, {"1e30, 5", false},
        {"179.99, 5", true}, {"0.01, 5", true},   {"-3, 0", true},    {"0, -4", true},   {"0, 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QStringList lines{"h1", "h2", "h3", "h4", "20.0, 100", QString::fromLatin1(c.line), "20.1, 90"};
        for (ScanTarget target : {ScanTarget::ScanWindow, ScanTarget::Overlay}) {
            const ScanPoints scan = readDelimitedPoints(lines, 4, target);
            EXPECT_EQ(scan.ok(), c.ok) << scan.detail.toStdString();
            if (!c.ok) {
                EXPECT_EQ(scan.error, ScanError::NoDiffractionAngle);
                EXPECT_EQ(scan.line, 6);
            }
        }
        EXPECT_TRUE(readDelimitedPoints(lines, 4, ScanTarget::Sheet).ok());
    }
}

#ifdef KORVANE_HAVE_XYLIB
// xylib reads the Sietronics, DBWS and plain x-y files independently; our
// points must agree with its, but for the DBW file's closing intensity.
TEST(ScanReaders, PointsAgreeWithXylib) {
    struct Case {
        const char* file;
        const char* xyFormat;
        ScanFormat format;
        int skip;
        int ourLess;  // points xylib reads beyond ours
    } cases[] = {
        {"real/dara_TiO2_ZnO_2min.cpi", "cpi", ScanFormat::Sietronics, 0, 0},
        {"real/dara_TiO2_ZnO_2min_dbw.dat", "dbws", ScanFormat::Dbw, 0, 1},
        {"real/dara_TiO2_ZnO_2min_xy.txt", "text", ScanFormat::XyProcessed, 3, 0},  // all points: skip the 3 "##" lines before the 4th
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = fixture(c.file);
        std::unique_ptr<xylib::DataSet> ds(xylib::load_file(path.toStdString(), c.xyFormat));
        ASSERT_TRUE(ds);
        const xylib::Block* block = ds->get_block(0);
        const xylib::Column& xs = block->get_column(1);
        const xylib::Column& ys = block->get_column(2);
        const ScanPoints ours = readScanPoints(path, c.format, c.skip, StepPrecision::Double, ScanTarget::Sheet);
        ASSERT_TRUE(ours.ok());
        ASSERT_EQ(ours.count() + c.ourLess, ys.get_point_count());
        for (int i = 0; i < ours.count(); ++i) {
            ASSERT_NEAR(ours.x[size_t(i)], xs.get_value(i), 1e-4) << "point " << i;
            ASSERT_EQ(ours.y[size_t(i)], float(ys.get_value(i))) << "point " << i;
        }
    }
}
#endif

// A file is read in one pass from its bytes; the list readers take lines
// already split.  Both must give the same result on awkward files: every line
// end, byte-order marks at the start and inside, UTF-8 and Latin-1 text,
// blank and blank-led lines, no line end at the end, a file that ends in its
// header, more cells than a row takes, values past a target's limit.
TEST(ScanReaders, FilesReadInOnePassAsTheirLinesRead) {
    using scanfile::ScanFormat;
    using scanfile::ScanTarget;
    using scanfile::StepPrecision;
    const QByteArray many = QByteArray("1") + QByteArray(",2").repeated(120) + "\r\n";
    const QByteArray delimited[] = {
        "##NAMES=Q\r\n##A\r\n##B\r\n5.0, 10\r\n5.1, 20\r\n",
        "##NAMES=Q\r##A\r##B\r5.0, 10\r5.1, 20",
        "\xEF\xBB\xBFh1\nh2\nh3\n  5.0,10,x\n\n   \n5.1 ,\t20\n\xEF\xBB\xBF" "5.2,30\n##END=\n",
        "h1 \xC2\xB5m\r\nh2\r\nh3\r\n5.0,1e3\r\n0,0\r\n,7\r\n-1,-2\r\n",
        "h1 \xB5m\r\nh2\r\nh3\r\n5.0,1.5E+02\r\n5.1;3\r\n\t5.2,4\r\n" + many,
        "h1\r\nh2",
        "",
    };
    const ScanFormat delimitedFormats[] = {ScanFormat::TabText, ScanFormat::Rruff, ScanFormat::Csv};
    for (const QByteArray& bytes : delimited) {
        const QString path = writeBytes(bytes);
        const QStringList lines = FileTextLines(bytes);
        for (ScanFormat f : delimitedFormats) {
            for (int skip : {0, 3}) {
                SCOPED_TRACE(bytes.toStdString() + " skip " + std::to_string(skip));
                const scanfile::ScanRows a = scanfile::readScanRows(path, f, skip);
                const scanfile::ScanRows b = f == ScanFormat::TabText ? scanfile::readTabRows(lines)
                                                                      : scanfile::readDelimitedRows(lines, skip);
                EXPECT_EQ(a.error, b.error);
                EXPECT_EQ(a.line, b.line);
                EXPECT_EQ(a.rows, b.rows);
                if (f == ScanFormat::TabText) continue;
                for (ScanTarget t : {ScanTarget::Sheet, ScanTarget::ScanWindow}) {
                    const scanfile::ScanPoints p =
                        scanfile::readScanPoints(path, f, skip, StepPrecision::Double, t);
                    const scanfile::ScanPoints q = scanfile::readDelimitedPoints(lines, skip, t);
                    EXPECT_EQ(p.error, q.error);
                    EXPECT_EQ(p.line, q.line);
                    EXPECT_EQ(p.x, q.x);
                    EXPECT_EQ(p.y, q.y);
                }
            }
        }
    }

    QByteArray bigDbw = "    5.00   0.002   55.00\n";
    for (int i = 0; i < 50010; ++i) bigDbw += QByteArray::number(i % 9000).rightJustified(8, ' ') + (i % 8 == 7 ? "\n" : "");
    const struct {
        ScanFormat format;
        QByteArray bytes;
    } fixedStep[] = {
        {ScanFormat::Sietronics, "S\r\n10\r\n12\r\n0.5\r\nCu\r\n1.54\r\n\r\n\r\n\r\nSCANDATA\r\n1\r\n   \r\n 2 \r\n3"},
        {ScanFormat::Sietronics, "S\r10\r12\r0.5\r\xC2\xB5\r1.54\r\r\r\rSCANDATA\r1\r2.5e1\rx\r4\r"},
        {ScanFormat::Sietronics, "S\n10\n12\n"},
        {ScanFormat::Dbw, "   10.00    0.02   20.00\r\n     100     200  \t  12\r\n   1.5    -7     \r\n     300\r\n"},
        {ScanFormat::Dbw, "\xEF\xBB\xBF   10.00    0.02   20.00\n     1.0       2   abc    4\n"},
        {ScanFormat::Dbw, bigDbw},
        {ScanFormat::ScanPI, " 10.0      0.02     \r\n    100.00    200.00\r    300.00\n  4.00"},
        {ScanFormat::ScanPI, " 10.0      0.02     \r\n    1a0.00\r\n"},
        {ScanFormat::ScanPI, ""},
    };
    for (const auto& c : fixedStep) {
        SCOPED_TRACE(c.bytes.left(80).toStdString());
        const QString path = writeBytes(c.bytes);
        const QStringList lines = FileTextLines(c.bytes);
        for (ScanTarget t : {ScanTarget::Sheet, ScanTarget::ScanWindow}) {
            const scanfile::ScanPoints p = scanfile::readScanPoints(path, c.format, 0, StepPrecision::Single, t);
            const scanfile::ScanPoints q = c.format == ScanFormat::Sietronics ? scanfile::readSietronics(lines, StepPrecision::Single, t)
                                         : c.format == ScanFormat::Dbw        ? scanfile::readDbw(lines, StepPrecision::Single, t)
                                                                              : scanfile::readScanPI(lines, StepPrecision::Single, t);
            EXPECT_EQ(p.error, q.error);
            EXPECT_EQ(p.detail, q.detail);
            EXPECT_EQ(p.line, q.line);
            EXPECT_EQ(p.x, q.x);
            EXPECT_EQ(p.y, q.y);
            EXPECT_EQ(p.yText, q.yText);
            EXPECT_EQ(p.start, q.start);
            EXPECT_EQ(p.step, q.step);
            EXPECT_EQ(p.radiation, q.radiation);
            EXPECT_EQ(p.intensitiesRead, q.intensitiesRead);
        }
    }
}

// A file past a target's limit is refused where the limit is passed: what
// follows is never read, so a NUL byte there does not make it "not a text
// file", while one before the limit does.
TEST(ScanReaders, ARefusalReadsNothingPastTheLimit) {
    QByteArray cpi = "S\r\n10\r\n12\r\n0.002\r\nCu\r\n1.54\r\n\r\n\r\n\r\nSCANDATA\r\n";
    QByteArray tab;
    for (int i = 1; i <= 50001; ++i) {
        cpi += QByteArray::number(i % 5000) + "\r\n";
        tab += QByteArray::number(i) + "\t7\r\n";
    }
    const QByteArray after = QByteArray("12\0" "3\r\n\xC3\xA9\r\n", 8);
    const ScanPoints points = readScanPoints(writeBytes(cpi + after), ScanFormat::Sietronics, 0,
                                             StepPrecision::Double, ScanTarget::Sheet);
    EXPECT_EQ(points.error, ScanError::TooLarge);
    EXPECT_EQ(points.count(), 50000);
    const ScanRows rows = readScanRows(writeBytes(tab + after), ScanFormat::TabText, 0);
    EXPECT_EQ(rows.error, ScanError::TooLarge);
    EXPECT_EQ(rows.rows.size(), 50000u);
    EXPECT_EQ(rows.rows[49999], QStringList({"50000", "7"}));

    const QByteArray nulEarly = cpi.left(200) + QByteArray("\0", 1) + cpi.mid(200);
    const ScanPoints early = readScanPoints(writeBytes(nulEarly), ScanFormat::Sietronics, 0, StepPrecision::Double,
                                            ScanTarget::Sheet);
    EXPECT_EQ(early.error, ScanError::CannotOpen);
    EXPECT_EQ(early.count(), 0);
    const ScanRows earlyRows = readScanRows(writeBytes(QByteArray("1\t2\r\n3\0\t4\r\n", 10)), ScanFormat::TabText, 0);
    EXPECT_EQ(earlyRows.error, ScanError::CannotOpen);
    EXPECT_TRUE(earlyRows.rows.empty());
}

// The scan window reads in one pass too: a RRUFF file past its 25000 points
// or past 50000 lines is refused there, before a NUL byte further on.
TEST(ScanReaders, TheScanWindowStopsAtItsPointsAndLines) {
    QByteArray points = "##A\r\n##B\r\n##C\r\n##D\r\n", lines = points;
    for (int i = 0; i < 25001; ++i) points += QByteArray::number(5 + i * 0.001, 'f', 3) + ", 100\r\n";
    for (int i = 0; i < 50001; ++i) lines += "0, 0\r\n";  // no point
    const QByteArray after("\0\r\n", 3);
    const ScanPoints over = readScanPoints(writeBytes(points + after), ScanFormat::Rruff, 4, StepPrecision::Single,
                                           ScanTarget::ScanWindow);
    EXPECT_EQ(over.error, ScanError::TooLarge);
    const ScanPoints longFile = readScanPoints(writeBytes(lines + after), ScanFormat::Rruff, 4,
                                               StepPrecision::Single, ScanTarget::ScanWindow);
    EXPECT_EQ(longFile.error, ScanError::TooManyLines);
    EXPECT_EQ(longFile.line, 50001);
    // An overlay has no line limit.
    EXPECT_TRUE(readScanPoints(writeBytes(lines), ScanFormat::Rruff, 4, StepPrecision::Double, ScanTarget::Overlay)
                    .ok());
}
