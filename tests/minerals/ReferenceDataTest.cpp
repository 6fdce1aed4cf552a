// The built reference database against the rules and decisions its README
// states: no record the README drops, one record per mineral, no two of a
// record's three lines closer than a diffractometer resolves, and the table
// sizes the README gives.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

#include "minerals/MineralData.h"

namespace {

// Wavelength in ångström for Bragg's law in twoTheta; kMergeDegrees is the smallest 2θ distance
// allowed between two lines of one record.
constexpr double kWavelength = 1.540562;  // Cu K-alpha1
constexpr double kMergeDegrees = 0.1;

// The tables whose records carry three lines and a name; the tests treat xray 2012 as set A and
// the last three as group tables drawn from it.
const char* const kLineTables[] = {"xray 2012", "xray", "Rock Forming", "Economic", "Clay"};

// One row of the README's decisions table, its cells in order: the decided name, the kind (such as
// drop, merge, spelling or a structure kind), the record it points to and the reason.
struct Decision {
    QString name, kind, record, reason;
};

struct Row {
    double d[3];
    double I[3];
    QString name;
};

// Bragg's law solved for the angle, in degrees: for d = 3.344 Å, λ/2d ≈ 0.2304, asin ≈ 13.32°, so
// 2θ ≈ 26.64°. A d below λ/2, about 0.77 Å, gives NaN.
double twoTheta(double d) { return 2.0 * std::asin(kWavelength / (2.0 * d)) * 180.0 / M_PI; }

// The name a record carries before a kept other name: "Baryte" of "Baryte (Barite)".
QString primaryName(const QString& name) { return name.section(QStringLiteral(" ("), 0, 0); }

// The other names a record keeps findable: "Apatite-(CaF)" and
// "Carbonate-fluorapatite" of "Fluorapatite (Apatite-(CaF), Carbonate-fluorapatite)".
QStringList otherNames(const QString& name) {
    // Without " (" section() returns the whole name, and there are no other names. Otherwise mid()
    // skips the name and " (", chopped(1) drops the final ")", and the rest splits at ", ". A
    // hyphen-bracket such as "-(CaF)" has no blank before it and does not split.
    const QString primary = primaryName(name);
    if (primary == name) return {};
    return name.mid(primary.size() + 2).chopped(1).split(QStringLiteral(", "));
}

// The rows of a markdown table between two marker comments of the README.
QList<QStringList> readmeTable(const QString& readme, const QString& begin, const QString& end) {
    // Empty when a marker is missing or the end comes first. Non-pipe lines are skipped without
    // counting because || stops before n++; the first two pipe lines, heading and rule, are
    // counted and skipped.
    const qsizetype from = readme.indexOf(begin), to = readme.indexOf(end);
    if (from < 0 || to < from) return {};
    QList<QStringList> rows;
    const QStringList lines = readme.mid(from + begin.size(), to - from - begin.size()).split(u'\n');
    int n = 0;
    for (const QString& line : lines) {
        if (!line.trimmed().startsWith(u'|') || n++ < 2) continue;  // heading and rule
        // Leading and trailing pipes leave an empty first and last cell: "| Argon | drop |" splits
        // into "", " Argon ", " drop ", "", and only Argon and drop are kept.
        QStringList cells = line.trimmed().split(u'|');
        cells.removeFirst();
        cells.removeLast();
        for (QString& c : cells) c = c.trimmed();
        rows << cells;
    }
    return rows;
}

class ReferenceDataTest : public ::testing::Test {
protected:
    // Runs once for all tests: the README goes into a heap string shared through readme, and the
    // shipped database opens read-only under the connection name "reference" that every query
    // looks up.
    static void SetUpTestSuite() {
        setMineralDataFolder(QString());
        QFile f(mineralDataFolder() + QStringLiteral("/minerals/README.md"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        readme = new QString(QString::fromUtf8(f.readAll()));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reference"));
        db.setDatabaseName(shippedMineralDB());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(db.open());
    }
    static void TearDownTestSuite() {
        delete readme;
        readme = nullptr;
        QSqlDatabase::removeDatabase(QStringLiteral("reference"));
    }
    static QList<Decision> decisions() {
        QList<Decision> out;
        for (const QStringList& c : readmeTable(*readme, "<!-- decisions -->", "<!-- end of decisions -->"))
            if (c.size() == 4) out.push_back({c[0], c[1], c[2], c[3]});
        return out;
    }
    static std::vector<Row> rows(const QString& table) {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("reference")));
        // The table name is spliced inside square brackets. The columns come in pairs, so values
        // 0, 2 and 4 are d1 to d3 and 1, 3 and 5 are I1 to I3.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT [d1], [I1], [d2], [I2], [d3], [I3], [Mineral Name] FROM [%1]").arg(table)));
        std::vector<Row> out;
        while (q.next())
            out.push_back({{q.value(0).toDouble(), q.value(2).toDouble(), q.value(4).toDouble()},
                           {q.value(1).toDouble(), q.value(3).toDouble(), q.value(5).toDouble()},
                           q.value(6).toString()});
        return out;
    }
    static QStringList names(const QString& table) {
        QStringList out;
        for (const Row& r : rows(table)) out << r.name;
        return out;
    }
    static QString* readme;
};
QString* ReferenceDataTest::readme = nullptr;

TEST_F(ReferenceDataTest, NoRecordTheReadmeDropsOrRenames) {
    const QList<Decision> list = decisions();
    ASSERT_GT(list.size(), 100);
    int nonAmbient = 0;
    for (const Decision& d : list) nonAmbient += d.reason.contains(QStringLiteral("non-ambient only"));
    EXPECT_EQ(nonAmbient, 64);
    // The issue's own examples stand in the list as dropped.
    QSet<QString> dropped;
    for (const Decision& d : list)
        if (d.kind == QLatin1String("drop")) dropped.insert(d.name.toLower());
    for (const char* gas : {"Argon", "Neon", "Helium", "Hydrogen", "Nitrogen", "Oxygen", "Fluorine", "Chlorine",
                            "Hydrogen peroxide", "Ice II", "Ice III", "Ice IV", "Ice VI", "Ice VII", "Actinium", "Adamantane"})
        EXPECT_TRUE(dropped.contains(QString(gas).toLower())) << gas;

    // Names compare in lower case. A drop, merge or spelling name may not be any record's primary
    // name, and apart from merges and structure decisions no decided name may be kept as another
    // name, so only merged names survive as other names.
    for (const char* table : kLineTables) {
        QSet<QString> primaries, shown;
        for (const QString& n : names(table)) {
            primaries.insert(primaryName(n).toLower());
            for (const QString& other : otherNames(n)) shown.insert(other.toLower());
        }
        for (const Decision& d : list) {
            const QString name = d.name.toLower();
            if (d.kind == QLatin1String("drop") || d.kind == QLatin1String("merge") || d.kind == QLatin1String("spelling")) {
                EXPECT_FALSE(primaries.contains(name)) << table << ": " << d.name.toStdString();
            }
            // A decision on a name's set-B structure, or on the elements of
            // either structure, says nothing of its name.
            static const QStringList structureKinds = {"no set B",      "set B kept",        "set B from",
                                                       "set B checked", "elements checked", "set B elements checked"};
            const bool onStructure = structureKinds.contains(d.kind);
            if (d.kind != QLatin1String("merge") && !onStructure) {
                EXPECT_FALSE(shown.contains(name)) << table << ": " << d.name.toStdString();
            }
        }
    }
}

TEST_F(ReferenceDataTest, OneRecordPerMineralWithTheOtherNameFindable) {
    // Primary names differ even with blanks, hyphens and brackets taken out
    // (Cobalt pentlandite, Cobaltpentlandite).
    static const QRegularExpression notLetter(QStringLiteral("[^a-z0-9]"));
    for (const char* table : kLineTables) {
        QHash<QString, QString> seen;
        for (const QString& n : names(table)) {
            // Lower-casing and then removing everything outside a-z and 0-9 turns both "Cobalt
            // pentlandite" and "Cobaltpentlandite" into cobaltpentlandite, so such pairs count as
            // duplicates; seen keeps the first full name for the failure message.
            const QString key = primaryName(n).toLower().remove(notLetter);
            EXPECT_FALSE(seen.contains(key)) << table << ": " << n.toStdString() << " and " << seen.value(key).toStdString();
            seen.insert(key, n);
        }
    }
    // Each merged name is part of exactly the record of its IMA name, where a
    // name search ("Like '*Barite*'") finds it.
    const QStringList setA = names(QStringLiteral("xray 2012"));
    int merges = 0;
    for (const Decision& d : decisions()) {
        if (d.kind == QLatin1String("spelling")) {
            // A spelling decision's record must be a full set-A name exactly as it stands.
            EXPECT_TRUE(setA.contains(d.record)) << d.record.toStdString();
        }
        if (d.kind != QLatin1String("merge")) continue;
        ++merges;
        QStringList holders;
        // Exactly one set-A record may list the merged name among its other names, and that
        // record's primary name must be the decision's record.
        for (const QString& n : setA)
            if (otherNames(n).contains(d.name)) holders << n;
        ASSERT_EQ(holders.size(), 1) << d.name.toStdString();
        EXPECT_EQ(primaryName(holders[0]), d.record);
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("reference")));
        q.prepare(QStringLiteral("SELECT [Mineral Name] FROM [xray 2012] WHERE [Mineral Name] LIKE ?"));
        // The % on both sides match the name anywhere in the full name, as a name search would.
        q.addBindValue(u'%' + d.name + u'%');
        ASSERT_TRUE(q.exec());
        QStringList found;
        while (q.next()) found << q.value(0).toString();
        EXPECT_TRUE(found.contains(holders[0])) << d.name.toStdString();
    }
    EXPECT_GT(merges, 20);
}

TEST_F(ReferenceDataTest, NoTwoOfTheThreeLinesCloserThanALaboratoryPeak) {
    for (const char* table : kLineTables) {
        const std::vector<Row> all = rows(table);
        ASSERT_FALSE(all.empty()) << table;
        for (const Row& r : all) {
            EXPECT_EQ(r.I[0], 100.0) << table << ": " << r.name.toStdString();
            // I1 must be exactly 100, the intensities may not rise from column to column, and I3
            // must be positive.
            EXPECT_TRUE(r.I[0] >= r.I[1] && r.I[1] >= r.I[2] && r.I[2] > 0) << table << ": " << r.name.toStdString();
            // Checks the pairs (1,2), (1,3) and (2,3) in 2θ rather than d, since one d difference
            // spans a wider angle at small d.
            for (int i = 0; i < 3; ++i)
                for (int j = i + 1; j < 3; ++j)
                    EXPECT_GE(std::abs(twoTheta(r.d[i]) - twoTheta(r.d[j])), kMergeDegrees)
                        << table << ": " << r.name.toStdString() << " d" << i + 1 << " " << r.d[i] << ", d" << j + 1
                        << " " << r.d[j];
        }
    }
    // Tenorite's 2.5331 and 2.5310 A, 0.03 degrees apart, are one line now.
    for (const Row& r : rows(QStringLiteral("xray 2012")))
        if (r.name == QLatin1String("Tenorite")) {
            EXPECT_EQ(r.d[0], 2.5331);
            EXPECT_EQ(r.d[1], 2.3485);
        }
}

TEST_F(ReferenceDataTest, TableSizesAndGroupTablesAsTheReadmeStates) {
    const QList<QStringList> sizes = readmeTable(*readme, "<!-- table sizes -->", "<!-- end of table sizes -->");
    // The README lists six tables, each with a name and a count. mid(1).chopped(1) drops one
    // enclosing character on each side of the name, and a count that is not a number reads as 0.
    ASSERT_EQ(sizes.size(), 6);
    for (const QStringList& s : sizes) {
        ASSERT_EQ(s.size(), 2);
        const QString table = s[0].mid(1).chopped(1);
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("reference")));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), s[1].toInt()) << table.toStdString();
    }
    // A group table holds set-A records unchanged; [Minerals] names every one.
    QHash<QString, QString> setA;
    // Each set-A record becomes one string of its six values, keyed by name, so a group row
    // matches only if every value formats the same.
    for (const Row& r : rows(QStringLiteral("xray 2012")))
        setA.insert(r.name, QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.d[0]).arg(r.I[0]).arg(r.d[1]).arg(r.I[1]).arg(r.d[2]).arg(r.I[2]));
    for (const char* group : {"Rock Forming", "Economic", "Clay"})
        for (const Row& r : rows(group)) {
            ASSERT_TRUE(setA.contains(r.name)) << group << ": " << r.name.toStdString();
            EXPECT_EQ(setA.value(r.name), QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.d[0]).arg(r.I[0]).arg(r.d[1]).arg(r.I[1]).arg(r.d[2]).arg(r.I[2]));
        }
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("reference")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT [Mineral Name], [Note] FROM [Minerals]")));
    QSet<QString> described;
    QString kaoliniteNote;
    while (q.next()) {
        described.insert(q.value(0).toString());
        if (q.value(0).toString() == QLatin1String("Kaolinite")) kaoliniteNote = q.value(1).toString();
    }
    // The names in [Minerals] must be exactly the set-A names, with none missing and none extra.
    EXPECT_EQ(described, QSet<QString>(setA.keyBegin(), setA.keyEnd()));
    // A record kept from a low-temperature refinement says so.
    EXPECT_TRUE(kaoliniteNote.contains(QStringLiteral("1.5 K"))) << kaoliniteNote.toStdString();
}

}  // namespace
