// The database layer on the real reference database built from data/minerals.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "support/SqlTools.h"
#include "support/TestSupport.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/Desktop.h"

using platform::DatabaseError;
using platform::DataControl;
using platform::DataGrid;

using testing_support::execOn;

namespace {

// The reference database itself, opened read-only by the tests that do not write.
QString shippedDb() { return platform::DataFolder() + "/x-ray.db"; }

// A writable copy of the reference database in the test's temp folder.
QString copyOfDb() {
    // QFile::copy does not overwrite, so the expectation fails if the file is already in the temp
    // folder.
    const QString path = testing_support::tempFolder() + "/x-ray.db";
    EXPECT_TRUE(QFile::copy(shippedDb(), path));
    // Owner read and write are set so that the tests which edit or delete rows can write the copy.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Reads the "Mineral Name" column of every record in recordset order. Membership and sort checks
// use it.
QStringList names(const DataControl& c) {
    QStringList out;
    const int f = c.recordset().FieldIndex("Mineral Name");
    for (int r = 0; r < c.recordset().RecordCount(); ++r) out << c.recordset().value(r, f).toString();
    return out;
}

// Six placeholders, bound as lo, hi three times. And binds tighter than Or, so a record matches
// when any of D1, D2 or D3 lies in the window. The missing space before Where and the capital
// field names are part of what the parser must accept.
const QString kWindowD123 =
    "SELECT * FROM [xray 2012]Where [D1] >= ? And [D1] <= ? Or [D2] >= ? And [D2] <= ? "
    "Or [D3] >= ? And [D3] <= ? Order By [D2] ASC";

}  // namespace

// The six tables are listed in name order. Five of them share a seven-field layout starting d1,
// I1, d2, I2, d3, I3, Mineral Name, while Minerals has its own.
TEST(DataControl, ShippedDatabaseHasTheSixTablesWithFieldsInOrder) {
    platform::DatabaseConnection conn(shippedDb(), true);
    EXPECT_EQ(conn.tableNames(),
              QStringList({"Clay", "Economic", "Minerals", "Rock Forming", "xray", "xray 2012"}));
    DataControl c;
    c.setDatabaseName(shippedDb());
    c.setReadOnly(true);
    // For each table, the order by Mineral Name must equal a case-insensitive sort of the names,
    // so the ordering ignores case.
    for (const QString table : {"xray 2012", "xray", "Rock Forming", "Economic", "Clay"}) {
        c.setRecordSource("SELECT * From [" + table + "]Order By [Mineral Name] ASC");
        c.Refresh();
        ASSERT_GE(c.recordset().FieldCount(), 7) << table.toStdString();
        EXPECT_EQ(c.recordset().FieldNames().mid(0, 7),
                  QStringList({"d1", "I1", "d2", "I2", "d3", "I3", "Mineral Name"}));
        EXPECT_GT(c.recordset().RecordCount(), 10) << table.toStdString();
        const QStringList n = names(c);
        QStringList sorted = n;
        sorted.sort(Qt::CaseInsensitive);
        EXPECT_EQ(n, sorted) << table.toStdString();
    }
    // Minerals starts with Mineral Name, Formula and Crystal System instead of the d-spacing
    // fields.
    c.setRecordSource("SELECT * From [Minerals]Order By [Mineral Name] ASC");
    c.Refresh();
    EXPECT_EQ(c.recordset().FieldNames().mid(0, 3), QStringList({"Mineral Name", "Formula", "Crystal System"}));
}

TEST(DataControl, DSpacingWindowOnThreeFieldsFindsQuartz) {
    DataControl c;
    c.setDatabaseName(shippedDb());
    c.setReadOnly(true);
    // Quartz's d1, stored as 3.3439 (see the grid test below), lies inside 3.32 to 3.36.
    const double lo = 3.32, hi = 3.36;
    c.setRecordSource(kWindowD123, {lo, hi, lo, hi, lo, hi});
    c.Refresh();
    const QStringList found = names(c);
    EXPECT_TRUE(found.contains("Quartz"));
    const auto& rs = c.recordset();
    double lastD2 = -1;
    // Each record needs at least one of fields 0, 2 and 4 (d1, d2, d3) inside the window. d2 must
    // never decrease, per Order By [D2] ASC. lastD2 starts at −1, below any d-spacing.
    for (int r = 0; r < rs.RecordCount(); ++r) {
        bool inside = false;
        for (int f : {0, 2, 4}) {
            const double d = rs.value(r, f).toDouble();
            inside = inside || (d >= lo && d <= hi);
        }
        EXPECT_TRUE(inside) << found[r].toStdString();
        EXPECT_GE(rs.value(r, 2).toDouble(), lastD2);
        lastD2 = rs.value(r, 2).toDouble();
    }
    // The same window on d1 alone, with the table named in capitals.
    c.setRecordSource("SELECT * FROM [XRAY 2012]Where [d1] >= ?And [d1] <= ? Order By [Mineral Name] ASC", {lo, hi});
    // The table is named in capitals ([XRAY 2012]) and "?And" has no space between the placeholder
    // and the keyword.
    c.Refresh();
    EXPECT_TRUE(names(c).contains("Quartz"));
    // Strictly fewer records, so some records in the first result matched only on d2 or d3.
    EXPECT_LT(c.recordset().RecordCount(), found.size());
}

// In Like, "*" matches any run of characters and "?" matches one, both without regard to case.
TEST(DataControl, LikeIsCaseInsensitiveWithStarWildcard) {
    DataControl c;
    c.setDatabaseName(shippedDb());
    c.setReadOnly(true);
    for (const QString pattern : {"*calc*", "*CALC*", "Calc*"}) {
        c.setRecordSource("SELECT * FROM [xray 2012]Where [Mineral Name] Like ?Order By [Mineral Name] ASC", {pattern});
        c.Refresh();
        const QStringList found = names(c);
        EXPECT_TRUE(found.contains("Calcite")) << pattern.toStdString();
        for (const QString& n : found) {
            EXPECT_TRUE(n.contains("calc", Qt::CaseInsensitive)) << n.toStdString();
            // Without a leading star, the pattern is anchored at the start of the name.
            if (!pattern.startsWith('*')) {
                EXPECT_TRUE(n.startsWith("calc", Qt::CaseInsensitive)) << n.toStdString();
            }
        }
    }
    // "Qu?rtz" matches exactly one record.
    c.setRecordSource("SELECT * FROM [xray 2012]Where [Mineral Name] Like ?", {"Qu?rtz"});
    c.Refresh();
    EXPECT_EQ(names(c), QStringList({"Quartz"}));
}

// The text is bound as a parameter, so quotes, brackets, "%", "_" and statement text are matched
// literally: none of them is a wildcard, a character class or SQL.
TEST(DataControl, UserTextWithQuotesBracketsOrSqlFindsNothingAndBreaksNothing) {
    DataControl c;
    c.setDatabaseName(shippedDb());
    c.setReadOnly(true);
    for (const QString text : {"'", "[", "[a-z]", "O'Brien", "x' OR '1'='1", "%", "_", "\\", "\"", "a; DROP TABLE [xray]"}) {
        c.setRecordSource("SELECT * FROM [xray 2012]Where [Mineral Name] Like ?Order By [Mineral Name] ASC",
                          {"*" + text + "*"});
        ASSERT_NO_THROW(c.Refresh()) << text.toStdString();
        EXPECT_EQ(c.recordset().RecordCount(), 0) << text.toStdString();
    }
    c.setRecordSource("SELECT * FROM [xray 2012]");
    c.Refresh();
    // The full count after the loop shows that none of the texts removed or changed a record.
    EXPECT_EQ(c.recordset().RecordCount(), 1487);
}

// Each refused text throws a DatabaseError with a description and leaves an empty recordset at
// position −1. The cases are: a system table, an unknown table, a second statement, a non-select,
// too few or too many binds, an unclosed quote, and an unknown field.
TEST(DataControl, RefusesTextsOutsideOneTableSelect) {
    DataControl c;
    c.setDatabaseName(shippedDb());
    c.setReadOnly(true);
    struct Case {
        QString text;
        QVariantList binds;
    };
    const Case cases[] = {
        {"SELECT * FROM [sqlite_master]", {}},
        {"SELECT * FROM [no such table]", {}},
        {"SELECT * FROM [xray]; DELETE FROM [xray]", {}},
        {"DELETE FROM [xray]", {}},
        {"SELECT * FROM [xray] Where [d1] >= ?", {}},
        {"SELECT * FROM [xray] Where [d1] >= ?", {1.0, 2.0}},
        {"SELECT * FROM [xray] Where [Mineral Name] = 'open", {}},
        {"SELECT * FROM [xray] Where [D9] > 1", {}},
    };
    for (const Case& k : cases) {
        c.setRecordSource(k.text, k.binds);
        try {
            c.Refresh();
            ADD_FAILURE() << "accepted: " << k.text.toStdString();
        } catch (const DatabaseError& e) {
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_EQ(c.recordset().RecordCount(), 0);
        EXPECT_EQ(c.recordset().AbsolutePosition(), -1);
    }
    // A bare table name is a record source of its own.
    c.setRecordSource("xray");
    // A bare table name, with no SELECT, is accepted as a whole table.
    c.Refresh();
    EXPECT_EQ(c.recordset().RecordCount(), 600);
}

// The error comes from Refresh, not from setDatabaseName. For a missing file, its description
// names the file.
TEST(DataControl, MissingOrForeignFileIsAClearError) {
    DataControl c;
    c.setReadOnly(true);
    const QString missing = testing_support::tempFolder() + "/nothing/x-ray.db";
    c.setDatabaseName(missing);
    c.setRecordSource("SELECT * FROM [xray]");
    try {
        c.Refresh();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.description().contains("Could not find file")) << e.what();
        EXPECT_TRUE(e.description().contains("x-ray.db"));
    }
    const QString foreign = testing_support::tempFolder() + "/x-ray.db";
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A plain text file at the database's path must also make Refresh throw.
    f.write("this is not a database file, just some text that is long enough to matter\n");
    f.close();
    c.setDatabaseName(foreign);
    EXPECT_THROW(c.Refresh(), DatabaseError);
}

TEST(DataControl, EmptyTableGivesNoRecordsAndHarmlessMoves) {
    const QString path = copyOfDb();
    // Every row of Clay is deleted in the copy, leaving its columns.
    execOn(path, "DELETE FROM [Clay]");
    DataControl c;
    c.setDatabaseName(path);
    c.setReadOnly(true);
    c.setRecordSource("SELECT * From [Clay]Order By [Mineral Name] ASC");
    c.Refresh();
    auto& rs = c.recordset();
    EXPECT_EQ(rs.RecordCount(), 0);
    // The field count still comes from the table's eight columns.
    EXPECT_EQ(rs.FieldCount(), 8);
    EXPECT_NO_THROW(rs.MoveLast());
    EXPECT_NO_THROW(rs.MoveFirst());
    // In an empty recordset, moving first or last is harmless. Both BOF and EOF are true with no
    // current record, while MoveNext and reading a field throw.
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    EXPECT_THROW(rs.MoveNext(), DatabaseError);
    EXPECT_THROW(rs.Fields(0), DatabaseError);
}

TEST(DataControl, EditingWritesTheTableAndRespectsReadOnly) {
    const QString path = copyOfDb();
    DataControl c;
    c.setDatabaseName(path);
    c.setReadOnly(true);
    c.setRecordSource("SELECT * From [Clay]Order By [Mineral Name] ASC");
    c.Refresh();
    auto& rs = c.recordset();
    const int before = rs.RecordCount();
    // A read-only recordset refuses to add, edit or delete.
    EXPECT_THROW(rs.AddNew(), DatabaseError);
    EXPECT_THROW(rs.Edit(), DatabaseError);
    EXPECT_THROW(rs.Delete(), DatabaseError);

    c.setReadOnly(false);
    // The change to read-write takes effect only after Refresh.
    c.Refresh();
    // A new record takes the table's defaults.
    rs.AddNew();
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), before + 1);
    c.Refresh();
    rs.FindFirst("[Mineral Name] = 'Empty' ");
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields("Mineral Name").toString(), "Empty");
    EXPECT_EQ(rs.Fields("d1").toDouble(), 0.0);
    const int emptyRow = rs.AbsolutePosition();

    // Edit: a number typed as text is stored as a number; a non-number is refused.
    rs.Edit();
    // Text that parses as a number is stored as a number in the numeric d1 field.
    rs.setField("d1", "7.1234");
    rs.setField("Mineral Name", "Testite");
    rs.Update();
    EXPECT_DOUBLE_EQ(rs.value(emptyRow, 0).toDouble(), 7.1234);
    rs.Edit();
    EXPECT_THROW(rs.setField(0, "abc"), DatabaseError);
    // CancelUpdate drops the refused edit, so the stored 7.1234 stays.
    rs.CancelUpdate();
    c.Refresh();
    // A bound, lower-case 'testite' finds Testite, so the comparison ignores case.
    rs.FindFirst("[Mineral Name] = ?", {"testite"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_DOUBLE_EQ(rs.Fields(0).toDouble(), 7.1234);

    // Delete: the record leaves the table; MoveNext lands on the next one.
    const int row = rs.AbsolutePosition();
    // Field 6 is Mineral Name. On the last row there is no next record, and the check after
    // MoveNext is skipped.
    const QString next = row + 1 < rs.RecordCount() ? rs.value(row + 1, 6).toString() : QString();
    rs.Delete();
    // After Delete there is no current record, yet MoveNext lands on the record that followed the
    // deleted one.
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    rs.MoveNext();
    if (!next.isEmpty()) {
        EXPECT_EQ(rs.Fields(6).toString(), next);
    }
    c.Refresh();
    // The count returns to its value before AddNew, and Testite is gone.
    EXPECT_EQ(rs.RecordCount(), before);
    rs.FindFirst("[Mineral Name] = 'Testite'");
    EXPECT_TRUE(rs.NoMatch());
}

TEST(DataControl, ReadOnlyConnectionCannotWrite) {
    const QString path = copyOfDb();
    platform::DatabaseConnection conn(path, true);
    QSqlQuery q(conn.db());
    // A connection opened read-only refuses the DELETE, so Clay keeps all 15 records.
    EXPECT_FALSE(q.exec("DELETE FROM [Clay]"));
    // finish releases the query before the same file is opened again through DataControl.
    q.finish();
    DataControl c;
    c.setDatabaseName(path);
    c.setReadOnly(true);
    c.setRecordSource("SELECT * FROM [Clay]");
    c.Refresh();
    EXPECT_EQ(c.recordset().RecordCount(), 15);
}

TEST(DataGrid, ShowsFormattedCellsFollowsTheRecordAndWritesEdits) {
    const QString path = copyOfDb();
    DataControl c;
    DataGrid g;
    // The grid is bound before the control has a database, and fills on the control's Refresh.
    g.setDataSource(&c);
    c.setDatabaseName(path);
    c.setReadOnly(true);
    // Like without wildcards matches the whole name, ignoring case, giving one row.
    c.setRecordSource("SELECT * FROM [xray 2012]Where [Mineral Name] Like ?", {"quartz"});
    c.Refresh();
    ASSERT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Cols(), 8);
    EXPECT_EQ(g.Row(), 0);
    g.setCol(0);
    // Without a NumberFormat, the cell shows the stored value. "#0.000" rounds 3.3439 to 3.344,
    // and "#0.00" shows I1 of 100 as 100.00.
    EXPECT_EQ(g.Text(), "3.3439");  // no format: the stored value
    g.Columns(0).setNumberFormat("#0.000");
    g.Columns(1).setNumberFormat("#0.00");
    g.Columns(0).setWidth(600);
    EXPECT_EQ(g.Text(), "3.344");
    g.setCol(1);
    EXPECT_EQ(g.Text(), "100.00");
    g.setCol(6);
    EXPECT_EQ(g.Text(), "Quartz");
    // The width set is read back only to within 15, not exactly.
    EXPECT_NEAR(g.Columns(0).Width(), 600, 15);

    // The layout stays over a refresh with the same fields.
    c.setRecordSource("SELECT * FROM [xray 2012]Order By [d1] DESC");
    // A refresh with the same fields keeps the column formats.
    c.Refresh();
    EXPECT_EQ(g.Columns(0).NumberFormat(), "#0.000");
    // The grid's row and the recordset's position follow each other. A row past the last record
    // throws.
    g.setRow(5);
    EXPECT_EQ(c.recordset().AbsolutePosition(), 5);
    EXPECT_THROW(g.setRow(c.recordset().RecordCount()), DatabaseError);
    c.recordset().MoveLast();
    EXPECT_EQ(g.Row(), c.recordset().RecordCount() - 1);
    EXPECT_EQ(g.currentIndex().row(), g.Row());

    // Read-only: cells cannot be edited.  Writable: a changed cell is stored.
    const QModelIndex cell = g.model()->index(0, 6);
    // Cells are editable only while the control is writable, and the flags change only after
    // Refresh.
    EXPECT_FALSE(g.model()->flags(cell) & Qt::ItemIsEditable);
    c.setReadOnly(false);
    c.Refresh();
    EXPECT_TRUE(g.model()->flags(cell) & Qt::ItemIsEditable);
    const QString oldName = g.CellText(0, 6);
    // setData writes through to the database, as the value read back after Refresh shows.
    EXPECT_TRUE(g.model()->setData(cell, "Renamed"));
    c.Refresh();
    EXPECT_EQ(g.CellText(0, 6), "Renamed");
    testing_support::DialogScript script;
    script.answer(platform::vbOK);
    // A non-number in the numeric d1 column is refused with a Database Error message. The script
    // answers it with OK.
    EXPECT_FALSE(g.model()->setData(g.model()->index(0, 0), "not a number"));
    EXPECT_EQ(script.last().title, "Database Error");
    EXPECT_EQ(script.last().prompt, "Data type conversion error.");
    c.Refresh();
    // After the refused edit the cell still holds a value rather than going blank.
    EXPECT_NE(g.CellText(0, 0), "");
    EXPECT_NE(oldName, "Renamed");
}
