// The mineral database's Find with any text, column and window, on any of
// the five tables of the shipped (read-only) database and of the user's
// editable copy.  Oracles: Find never changes a byte of either database
// file; a name search lists exactly the records whose name holds the text.
//
// What a name search means: the name matches the pattern "*text*", where
// "*" stands for any run of characters and "?" for any one character, every
// other character for itself, without regard to the case of the letters A
// to Z (the database engine's own rule: other letters are compared as they
// stand, and the shipped names are all ASCII).  The oracle reads the names of the table with plain
// SQL on a connection of its own and matches them itself; the window must
// list those records (count and names, in name order) with " Matches", or,
// when there are none, say "No Matches, Try Entering Different Search
// Terms" and list the whole table with " Records".  A text holding a NUL
// character is refused with a message and lists what was listed before.
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "FuzzSupport.h"
#include "minerals/MineralData.h"
#include "minerals/Minerals.h"
#include "platform/Database.h"

namespace {

QByteArray hashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// The stored table of each table the window can show.
QString tableOf(const QString& activeDataSet) {
    static const QHash<QString, QString> tables = {{"XRD Minerals A", "xray 2012"},
                                                   {"XRD Minerals B", "xray"},
                                                   {"Rock Forming", "Rock Forming"},
                                                   {"Economic", "Economic"},
                                                   {"Clay", "Clay"}};
    return tables.value(activeDataSet);
}

// The names of the records of a table of a database file (a null text for
// a NULL name), read once with plain SQL.
const QStringList& namesOf(const QString& file, const QString& table) {
    static QHash<QString, QStringList> cache;
    const QString key = file + '\n' + table;
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QSqlDatabase db = QSqlDatabase::contains("oracle") ? QSqlDatabase::database("oracle")
                                                       : QSqlDatabase::addDatabase("QSQLITE", "oracle");
    db.close();
    db.setDatabaseName(file);
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (!db.open()) fuzz::fail("the oracle cannot open the database", db.lastError().text());
    QSqlQuery q(db);
    if (!q.exec("SELECT [Mineral Name] FROM [" + table + "]"))
        fuzz::fail("the oracle cannot read the table", table + ": " + q.lastError().text());
    QStringList names;
    while (q.next()) names << (q.isNull(0) ? QString() : q.value(0).toString());
    q.finish();
    db.close();
    return *cache.insert(key, names);
}

// True when `name` matches `pattern` ("*": any run, "?": any one character),
// code point by code point, the letters A to Z without regard to case.
bool matches(const QString& name, const QString& pattern) {
    auto fold = [](const QString& s) {
        QList<uint> out = s.toUcs4();
        for (uint& c : out)
            if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        return out;
    };
    const QList<uint> n = fold(name), p = fold(pattern);
    // The classic match with one remembered star: on a mismatch the last
    // star takes one more character.
    qsizetype i = 0, j = 0, star = -1, mark = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == '?' || (p[j] != '*' && p[j] == n[i]))) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == '*') {
            star = j++;
            mark = i;
        } else if (star >= 0) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '*') ++j;
    return j == p.size();
}

// The names the window lists, in its order.
QStringList listed(Minerals* w) {
    platform::Recordset& rs = w->Data1->recordset();
    const int field = rs.FieldIndex("Mineral Name");
    QStringList names;
    for (int r = 0; r < rs.RecordCount(); ++r) names << rs.value(r, field).toString();
    return names;
}

// Name order of the table: without regard to the case of ASCII letters.
bool inNameOrder(const QStringList& names) {
    for (qsizetype i = 1; i < names.size(); ++i)
        if (names[i - 1].toUtf8().toLower() > names[i].toUtf8().toLower()) return false;
    return true;
}

void checkNameSearch(Minerals* w, const QString& text, const QStringList& before) {
    const QString what = "search text \"" + text + "\" in " + ActiveDataSet;
    if (text.contains(QChar(0))) {
        FUZZ_CHECK(fuzz::messages.size() == 1 && fuzz::messages[0].contains("NUL character"),
                   what + ": " + fuzz::messages.join('\n'));
        FUZZ_CHECK(listed(w) == before, what + ": the list changed");
        return;
    }
    const QStringList& names = namesOf(w->Data1->DatabaseName(), tableOf(ActiveDataSet));
    QStringList expected;
    for (const QString& name : names)
        if (!name.isNull() && matches(name, '*' + text + '*')) expected << name;
    QStringList got = listed(w);
    if (expected.isEmpty()) {
        FUZZ_CHECK(fuzz::messages == QStringList{"No Matches, Try Entering Different Search Terms"},
                   what + ": " + fuzz::messages.join('\n'));
        FUZZ_CHECK(w->Label5->text() == QString("%1 Records").arg(names.size()), what + ": " + w->Label5->text());
        FUZZ_CHECK(got.size() == names.size(), what + QString(": %1 listed").arg(got.size()));
        return;
    }
    FUZZ_CHECK(fuzz::messages.isEmpty(), what + ": " + fuzz::messages.join('\n'));
    FUZZ_CHECK(w->Label5->text() == QString("%1 Matches").arg(expected.size()),
               what + ": " + w->Label5->text() + QString(", the oracle %1").arg(expected.size()));
    FUZZ_CHECK(inNameOrder(got), what + ": not in name order");
    got.sort();
    expected.sort();
    FUZZ_CHECK(got == expected, what + ": listed " + got.mid(0, 5).join(", ") + " ..., the oracle " +
                                    expected.mid(0, 5).join(", ") + " ...");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Minerals* window = [] {
        fuzz::ensureApplication();
        const QString folder = fuzz::runFolder() + "/minerals";
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(KORVANE_BUILD_DATA) + "/x-ray.db", folder + "/x-ray.db");
        setMineralDataFolder(folder);
        OpenMineralsDatabase();
        Minerals* w = Minerals::loaded();
        if (!w) fuzz::fail("the database window did not open", fuzz::messages.join('\n'));
        return w;
    }();
    static const QByteArray shipped = hashOf(shippedMineralDB());

    fuzz::Input in{data, size};
    const uint8_t choice = in.byte();
    // Text, column and window, separated by NUL bytes.
    const QList<QByteArray> parts = in.rest().split('\0');
    static const QString columns[] = {"Mineral Name", "d1", "d2", "d3", "d1,d2", "d1,d2,d3", "D1", ""};
    const QString text = QString::fromUtf8(parts.value(0));
    const QString column = parts.size() > 1 ? QString::fromUtf8(parts[1]) : columns[choice % 8];
    const QString tolerance = parts.size() > 2 ? QString::fromUtf8(parts[2]) : QStringLiteral("0.01");

    // Now and then on the user's copy with editing switched on, and on
    // another table.
    const bool editing = (choice & 0x80) != 0;
    if (editing != window->mnuEdit2[0]->isChecked()) window->mnuEdit2_Click(editing ? 0 : 1);
    if (const int table = (choice >> 3) & 7; table < 5) window->mnuActive1_Click(table);
    const QString user = userMineralDB();
    const QByteArray userBefore = hashOf(user);

    window->Text1->setText(text);
    window->Combo1[0]->setEditText(column);
    window->Combo2->setEditText(tolerance);
    const QStringList before = listed(window);
    fuzz::messages.clear();
    window->Command1[0]->click();

    FUZZ_CHECK(hashOf(shippedMineralDB()) == shipped, "the shipped database changed: " + text);
    FUZZ_CHECK(hashOf(user) == userBefore, "the user's database changed: " + text);
    if (window->Combo1[0]->currentText() == "Mineral Name") checkNameSearch(window, window->Text1->text(), before);
    fuzz::messages.clear();
    return 0;
}
