// Builds the mineral reference database x-ray.db from the text data under
// data/minerals/ (see data/minerals/README.md).
//
//   build_mineral_db <folder with top3.csv, top3_b.csv, structures.csv> <x-ray.db>
//
// The database is written to a temporary file beside the target and renamed
// over it at the end, so a failed build never leaves a half-written file.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Every error in the build is thrown as this type and caught in main through its std::exception
// base, which prints the text, removes the .part file and returns 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, so each caller can treat the line after a check as running only on good input;
// the first bad input stops the whole build.
[[noreturn]] void fail(const QString& text) { throw Failure(text.toStdString()); }

// One CSV record per element: fields split on commas, with double-quoted
// fields that may hold commas, doubled quotes and line ends.
std::vector<QStringList> readCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + path + ": " + file.errorString());
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<QStringList> records;
    QStringList fields;
    QString field;
    // quoted is true between an opening and a closing quote; any marks that the current record has
    // content even when its last field is empty, so a line ",," yields three empty fields while a
    // blank line yields no record.
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one quote character: the line a,"b""c"
                // gives the fields a and b"c.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote also opens quoting in the middle of a field, keeping the text before it, so
        // ab"c,d" reads as the single field abc,d.
        if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            // CR LF is consumed as a single line end, and a lone CR also ends a line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            if (any || !field.isEmpty()) {
                fields << field;
                records.push_back(fields);
            }
            fields.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // A file that ends inside quotes fails the build rather than quietly joining the rest of the
    // file into one field.
    if (quoted) fail(path + ": unterminated quoted field");
    // Keeps the last record when the file has no final line end.
    if (any || !field.isEmpty()) {
        fields << field;
        records.push_back(fields);
    }
    return records;
}

// Rows of a CSV file as maps from column name to text, checked against the
// columns the builder needs.
struct Table {
    QString path;
    QStringList header;
    std::vector<QStringList> rows;
    // A missing column fails with the file and column named, so a renamed header stops the build
    // instead of reading the wrong field.
    int col(const QString& name) const {
        const int c = int(header.indexOf(name));
        if (c < 0) fail(path + ": no column " + name);
        return c;
    }
};

Table loadTable(const QString& path) {
    Table t;
    t.path = path;
    auto records = readCsv(path);
    // The first record is the header, and every later record must have exactly as many fields as
    // it has.
    if (records.empty()) fail(path + ": empty file");
    t.header = records.front();
    for (size_t i = 1; i < records.size(); ++i) {
        if (records[i].size() != t.header.size())
            fail(QString("%1: line %2 has %3 fields, expected %4")
                     .arg(path).arg(i + 1).arg(records[i].size()).arg(t.header.size()));
        t.rows.push_back(records[i]);
    }
    return t;
}

double number(const Table& t, size_t row, int col) {
    bool ok = false;
    // An empty or non-numeric field fails here, naming its line as row + 2 (one for the header,
    // one for counting from 1).
    const double v = t.rows[row][col].toDouble(&ok);
    if (!ok) fail(QString("%1: line %2: '%3' is not a number").arg(t.path).arg(row + 2).arg(t.rows[row][col]));
    return v;
}

void exec(QSqlQuery& q, const QString& sql) {
    if (!q.exec(sql)) fail("SQL failed: " + sql + ": " + q.lastError().text());
}

// The INSERT in fillLineTable binds its eight values by position, so this column order (six
// numbers, then name, then source) must match the bind order there; NOCASE makes name comparisons
// and the name index case-insensitive.
const char* const kLineTableColumns =
    "([d1] REAL DEFAULT 0, [I1] REAL DEFAULT 0, [d2] REAL DEFAULT 0, [I2] REAL DEFAULT 0,"
    " [d3] REAL DEFAULT 0, [I3] REAL DEFAULT 0,"
    " [Mineral Name] TEXT COLLATE NOCASE DEFAULT 'Empty', [Source] TEXT DEFAULT '') STRICT";

void createLineTable(QSqlQuery& q, const QString& table) {
    exec(q, "CREATE TABLE [" + table + "] " + kLineTableColumns);
}

void indexLineTable(QSqlQuery& q, const QString& table) {
    // The index names follow the pattern "<table> by <field>", for example "xray by d1".
    for (const char* field : {"d1", "d2", "d3", "Mineral Name"})
        exec(q, QString("CREATE INDEX [%1 by %2] ON [%1]([%2])").arg(table, field));
}

// Inserts the rows of a top-3 file; `group` empty takes every row, otherwise
// the rows whose groups column carries that tag.
int fillLineTable(QSqlQuery& q, const QString& table, const Table& t, const QString& group) {
    // The groups column is required even for tables that take every row.
    const int cName = t.col("mineral"), cGroups = t.col("groups"), cSource = t.col("source_id");
    const int cNum[6] = {t.col("d1"), t.col("I1"), t.col("d2"), t.col("I2"), t.col("d3"), t.col("I3")};
    if (!q.prepare("INSERT INTO [" + table + "] VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        fail("prepare failed: " + q.lastError().text());
    int count = 0;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const QStringList& row = t.rows[r];
        // groups holds tags separated by semicolons and matched exactly, so "clay;economic" puts a
        // row in both Clay and Economic; empty parts from doubled semicolons are ignored.
        if (!group.isEmpty() && !row[cGroups].split(u';', Qt::SkipEmptyParts).contains(group)) continue;
        if (row[cName].trimmed().isEmpty()) fail(QString("%1: line %2: no mineral name").arg(t.path).arg(r + 2));
        for (int i = 0; i < 6; ++i) q.addBindValue(number(t, r, cNum[i]));
        q.addBindValue(row[cName]);
        q.addBindValue(row[cSource]);
        if (!q.exec()) fail("insert into " + table + " failed: " + q.lastError().text());
        ++count;
    }
    return count;
}

void build(const QString& folder, const QString& target) {
    const Table setA = loadTable(folder + "/top3.csv");
    const Table setB = loadTable(folder + "/top3_b.csv");
    const Table structures = loadTable(folder + "/structures.csv");

    // Citation of every set-A structure, by source and mineral.
    QHash<QString, QString> citation;
    {
        // The key joins source id and mineral with a newline; only rows whose set is exactly "A"
        // get a citation.
        const int cId = structures.col("source_id"), cMineral = structures.col("mineral"),
                  cSet = structures.col("set"), cCitation = structures.col("citation");
        for (const QStringList& row : structures.rows)
            if (row[cSet] == "A") citation.insert(row[cId] + u'\n' + row[cMineral], row[cCitation]);
    }

    const QString temp = target + ".part";
    // A .part file left over from an earlier run is removed so SQLite creates the database from
    // empty.
    QFile::remove(temp);
    {
        // The named connection lets removeDatabase drop it once q and db go out of scope at the
        // end of this block.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "build");
        db.setDatabaseName(temp);
        if (!db.open()) fail("cannot create " + temp + ": " + db.lastError().text());
        QSqlQuery q(db);
        // There is no journal and no syncing: if the build is interrupted, only the .part file is
        // left, and it is never renamed over the target.
        exec(q, "PRAGMA journal_mode=OFF");
        exec(q, "PRAGMA synchronous=OFF");
        // All tables and rows are written in one transaction, committed only after the Minerals
        // table is filled.
        if (!db.transaction()) fail("cannot start a transaction: " + db.lastError().text());

        struct TableDef {
            const char* table;
            const Table* data;
            const char* group;
        };
        // "xray 2012" and "xray" take every row of set A and set B; the last three take only the
        // set-A rows tagged with their group.
        const TableDef tableDefs[] = {{"xray 2012", &setA, ""},         {"xray", &setB, ""},
                              {"Rock Forming", &setA, "rock_forming"}, {"Economic", &setA, "economic"},
                              {"Clay", &setA, "clay"}};
        for (const TableDef& s : tableDefs) {
            createLineTable(q, s.table);
            const int n = fillLineTable(q, s.table, *s.data, s.group);
            // An empty table fails the build, for example when a group tag is misspelt in every
            // row.
            if (n == 0) fail(QString("table %1 would be empty").arg(s.table));
            std::printf("  [%s]: %d minerals\n", s.table, n);
            // Indexes are created after the table is filled, so each one is built once over all
            // rows.
            indexLineTable(q, s.table);
        }

        // [Note]: why a record's structure differs from the mineral at room
        // conditions (for example a low-temperature refinement), when it does.
        exec(q,
             "CREATE TABLE [Minerals] ([Mineral Name] TEXT COLLATE NOCASE DEFAULT 'Empty',"
             " [Formula] TEXT DEFAULT '', [Crystal System] TEXT DEFAULT '', [Source] TEXT DEFAULT '',"
             " [Citation] TEXT DEFAULT '', [Note] TEXT DEFAULT '') STRICT");
        if (!q.prepare("INSERT INTO [Minerals] VALUES (?, ?, ?, ?, ?, ?)")) fail(q.lastError().text());
        const int cName = setA.col("mineral"), cFormula = setA.col("formula"),
                  cSystem = setA.col("crystal_system"), cSource = setA.col("source_id");
        // The note column is optional; when it is absent, indexOf gives -1 and every note is an
        // empty string.
        const int cNote = int(setA.header.indexOf("note"));
        for (size_t r = 0; r < setA.rows.size(); ++r) {
            const QStringList& row = setA.rows[r];
            const auto it = citation.constFind(row[cSource] + u'\n' + row[cName]);
            // Every set-A row must have a set-A citation for the same source and mineral in
            // structures.csv.
            if (it == citation.constEnd())
                fail(QString("%1: line %2: no citation for %3 in structures.csv").arg(setA.path).arg(r + 2).arg(row[cName]));
            q.addBindValue(row[cName]);
            q.addBindValue(row[cFormula]);
            q.addBindValue(row[cSystem]);
            q.addBindValue(row[cSource]);
            q.addBindValue(*it);
            q.addBindValue(cNote < 0 ? QString() : row[cNote]);
            if (!q.exec()) fail("insert into Minerals failed: " + q.lastError().text());
        }
        exec(q, "CREATE INDEX [Minerals by Mineral Name] ON [Minerals]([Mineral Name])");
        // The count equals the number of set-A rows, because each row is either inserted or stops
        // the build.
        std::printf("  [Minerals]: %d minerals\n", int(setA.rows.size()));

        if (!db.commit()) fail("commit failed: " + db.lastError().text());
        // ANALYZE runs after the commit, so its statistics cover the filled tables and their
        // indexes.
        exec(q, "ANALYZE");
        // The query and the connection are released inside the block so that nothing still uses
        // the "build" connection when removeDatabase runs.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("build");

    // QFile::rename does not replace an existing file, so the old database is removed first.
    QFile::remove(target);
    if (!QFile::rename(temp, target)) fail("cannot move " + temp + " to " + target);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The exit code is 2 for wrong arguments, 1 for a failed build and 0 for success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: build_mineral_db <data/minerals folder> <x-ray.db>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    try {
        std::printf("Building %s\n", qPrintable(target));
        build(folder, target);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "build_mineral_db: %s\n", e.what());
        // On failure only the temporary file is removed; an existing target is removed only just
        // before the final rename.
        QFile::remove(target + ".part");
        return 1;
    }
    return 0;
}
