// The mineral database's Find with any text, column and window, on any of
// the five tables of the shipped (read-only) database and of the user's
// editable copy.  Oracles: Find never changes a byte of either database
// file; a name search lists exactly the records whose name holds the text;
// a d-spacing search lists exactly the records with a d-spacing inside its
// window; any other column lists again what was listed.
//
// What a name search means: the name matches the pattern "*text*", where
// "*" stands for any run of characters and "?" for any one character, every
// other character for itself, without regard to the case of the letters A
// to Z (the database engine's own rule: other letters are compared as they
// stand, and the shipped names are all ASCII).  The oracle reads the names
// of the table with plain SQL on a connection of its own and matches them
// itself; the window must list those records (count and names, in name
// order) with " Matches", or, when there are none, say "No Matches, Try
// Entering Different Search Terms" and list the whole table with
// " Records".  A text holding a NUL character is refused with a message and
// lists what was listed before.
//
// What a d-spacing search means (columns "d1", "d2", "d3": that field;
// "d1,d2": d1 or d2; "d1,d2,d3": any of the three): the tolerance is the
// whole text of its box as a number (blanks and tabs around it; a sign,
// digits with one decimal point, the period or the locale's, an exponent
// after E or D; or &H / &O digits, their low 32 bits as a 16-bit integer
// when they fit in 16 bits, else as a 32-bit one); on any other text, and
// beyond the double range, the search stops at "Type mismatch".  The value is the leading number of the search text:
// blanks, tabs and line feeds skipped wherever they stand, then the same
// forms with the period as decimal point, as far as they go (0 when none
// starts the text; beyond the double range the largest double of its
// sign).  The window runs from value - tolerance to value + tolerance, each
// bound rounded to single precision ("Overflow" when it does not fit) and
// then to seven significant digits.  The oracle reads both boxes by these
// rules itself and counts the records inside the window with SQL of its
// own: the window must list that many records with " Matches", each with a
// searched d-spacing inside the window, by the first field rising ("d1",
// "d2", "d3") or by d2 ("d1,d2", "d1,d2,d3"); none found is the no-match
// message with the whole table, as for names.  A refused search lists what
// was listed before.
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "ScanOracle.h"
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

// The oracle's own read-only connection to a database file, opened once
// (Find never changes the files: the harness checks that too).
QSqlDatabase oracleDatabase(const QString& file) {
    const QString name = "oracle " + file;
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(file);
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (!db.open()) fuzz::fail("the oracle cannot open the database", db.lastError().text());
    return db;
}

// The names of the records of a table of a database file (a null text for
// a NULL name), read once with plain SQL.
const QStringList& namesOf(const QString& file, const QString& table) {
    static QHash<QString, QStringList> cache;
    const QString key = file + '\n' + table;
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QSqlQuery q(oracleDatabase(file));
    if (!q.exec("SELECT [Mineral Name] FROM [" + table + "]"))
        fuzz::fail("the oracle cannot read the table", table + ": " + q.lastError().text());
    QStringList names;
    while (q.next()) names << (q.isNull(0) ? QString() : q.value(0).toString());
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

// None found: the message, and the whole table listed with " Records".
void checkNoMatches(Minerals* w, const QString& what, qsizetype tableSize) {
    FUZZ_CHECK(fuzz::messages == QStringList{"No Matches, Try Entering Different Search Terms"},
               what + ": " + fuzz::messages.join('\n'));
    FUZZ_CHECK(w->Label5->text() == QString("%1 Records").arg(tableSize), what + ": " + w->Label5->text());
    FUZZ_CHECK(listed(w).size() == tableSize, what + QString(": %1 listed").arg(listed(w).size()));
}

// A refused search: one of the `allowed` messages, and the list as it was.
void checkRefused(Minerals* w, const QString& what, const QStringList& allowed, const QStringList& before) {
    FUZZ_CHECK(fuzz::messages.size() == 1 && allowed.contains(fuzz::messages[0]),
               what + ": said \"" + fuzz::messages.join('\n') + "\", the oracle " + allowed.join(" or "));
    FUZZ_CHECK(listed(w) == before, what + ": the list changed");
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
    if (expected.isEmpty()) return checkNoMatches(w, what, names.size());
    QStringList got = listed(w);
    FUZZ_CHECK(fuzz::messages.isEmpty(), what + ": " + fuzz::messages.join('\n'));
    FUZZ_CHECK(w->Label5->text() == QString("%1 Matches").arg(expected.size()),
               what + ": " + w->Label5->text() + QString(", the oracle %1").arg(expected.size()));
    FUZZ_CHECK(inNameOrder(got), what + ": not in name order");
    got.sort();
    expected.sort();
    FUZZ_CHECK(got == expected, what + ": listed " + got.mid(0, 5).join(", ") + " ..., the oracle " +
                                    expected.mid(0, 5).join(", ") + " ...");
}

// ---- Numbers, read by the rules of the note at the top ----

char16_t at(const QString& s, qsizetype i) { return i < s.size() ? s[i].unicode() : u'\0'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// &H (hexadecimal) or &O (octal) and at least one digit, read from s at i
// (i is left after the digits): the low 32 bits of the value, as a 16-bit
// integer when it fits in 16 bits (&HFFFF is -1), else as a 32-bit one.
std::optional<double> readRadix(const QString& s, qsizetype& i) {
    if (at(s, i) != u'&') return std::nullopt;
    const char16_t kind = at(s, i + 1);
    const uint32_t radix = kind == u'H' || kind == u'h' ? 16 : kind == u'O' || kind == u'o' ? 8 : 0;
    if (radix == 0) return std::nullopt;
    qsizetype j = i + 2;
    uint32_t low = 0;
    for (;; ++j) {
        const char16_t c = at(s, j);
        const uint32_t d = isDigit(c) ? uint32_t(c - u'0')
                           : c >= u'a' && c <= u'f' ? uint32_t(c - u'a' + 10)
                           : c >= u'A' && c <= u'F' ? uint32_t(c - u'A' + 10)
                                                    : 99;
        if (d >= radix) break;
        low = low * radix + d;  // modulo 2^32: the low 32 bits
    }
    if (j == i + 2) return std::nullopt;
    i = j;
    return low <= 0xFFFF ? double(int16_t(uint16_t(low))) : double(int32_t(low));
}

// A sign, digits with at most one decimal point (the period, or `point`),
// at least one digit, then an exponent (E or D, a sign, digits) where digits
// follow the letter, read from s at i (i is left after it).  The value is
// the C library's correctly rounded reading of the same number; infinite
// beyond the double range.
std::optional<double> readDecimal(const QString& s, qsizetype& i, char16_t point) {
    qsizetype j = i;
    std::string number;
    if (at(s, j) == u'+' || at(s, j) == u'-') number += char(at(s, j++));
    bool digits = false, pointRead = false;
    for (;; ++j) {
        const char16_t c = at(s, j);
        if (isDigit(c)) {
            number += char(c);
            digits = true;
        } else if (!pointRead && (c == u'.' || (point != 0 && c == point))) {
            number += '.';
            pointRead = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (const char16_t e = at(s, j); e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        qsizetype k = j + 1;
        std::string exponent = "e";
        if (at(s, k) == u'+' || at(s, k) == u'-') exponent += char(at(s, k++));
        if (isDigit(at(s, k))) {
            while (isDigit(at(s, k))) exponent += char(at(s, k++));
            number += exponent;
            j = k;
        }
    }
    i = j;
    return oracle::decimal(number);
}

// The tolerance box as a whole number; none when it is not one.
std::optional<double> wholeNumber(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && (text[b] == u' ' || text[b] == u'\t')) ++b;
    while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t')) --e;
    const QString s = text.mid(b, e - b);
    qsizetype i = 0;
    if (const auto v = readRadix(s, i); v && i == s.size()) return v;
    i = 0;
    const QString point = QLocale().decimalPoint();
    if (const auto v = readDecimal(s, i, point.size() == 1 ? point[0].unicode() : 0);
        v && i == s.size() && !std::isinf(*v))
        return v;
    return std::nullopt;
}

// A bound of the window: a single, then its seven significant digits.
double windowBound(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, double(value), std::chars_format::scientific, 6);
    double out = 0;
    std::from_chars(text, written.ptr, out);
    return out;
}

// The fields a d-spacing column searches and the field it lists by.
struct SpacingColumn {
    QStringList fields;
    QString order;
};
const SpacingColumn* spacingColumn(const QString& column) {
    static const QHash<QString, SpacingColumn> columns = {{"d1", {{"D1"}, "D1"}},
                                                          {"d2", {{"D2"}, "D2"}},
                                                          {"d3", {{"D3"}, "D3"}},
                                                          {"d1,d2", {{"D1", "D2"}, "D2"}},
                                                          {"d1,d2,d3", {{"D1", "D2", "D3"}, "D2"}}};
    const auto it = columns.constFind(column);
    return it == columns.constEnd() ? nullptr : &*it;
}

void checkSpacingSearch(Minerals* w, const SpacingColumn& column, const QStringList& before) {
    const QString text = w->Text1->text(), toleranceText = w->Combo2->currentText();
    QString what = "d-spacing search \"" + text + "\" in " + w->Combo1[0]->currentText() + " within \"" +
                   toleranceText + "\" in " + ActiveDataSet;
    const std::optional<double> tolerance = wholeNumber(toleranceText);
    if (!tolerance) return checkRefused(w, what, {"Type mismatch"}, before);
    const double value = oracle::leadingNumber(text);
    const float lo = float(value - *tolerance), hi = float(value + *tolerance);
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        // The tolerance's conversion also refuses the largest double itself
        // (it cannot tell it from a number beyond the range).
        return checkRefused(w, what, std::fabs(*tolerance) == DBL_MAX ? QStringList{"Type mismatch", "Overflow"}
                                                                       : QStringList{"Overflow"}, before);
    }
    const double low = windowBound(lo), high = windowBound(hi);
    what += QString(", the window %1 to %2").arg(low, 0, 'g', 17).arg(high, 0, 'g', 17);

    const QString table = tableOf(ActiveDataSet);
    QStringList inside;
    for (const QString& field : column.fields) inside << QString("([%1] >= ? AND [%1] <= ?)").arg(field);
    QSqlQuery q(oracleDatabase(w->Data1->DatabaseName()));
    if (!q.prepare("SELECT COUNT(*) FROM [" + table + "] WHERE " + inside.join(" OR ")))
        fuzz::fail("the oracle cannot count", q.lastError().text());
    for (qsizetype i = 0; i < column.fields.size(); ++i) {
        q.addBindValue(low);
        q.addBindValue(high);
    }
    if (!q.exec() || !q.next()) fuzz::fail("the oracle cannot count", table + ": " + q.lastError().text());
    const qsizetype count = q.value(0).toLongLong();
    if (count == 0) return checkNoMatches(w, what, namesOf(w->Data1->DatabaseName(), table).size());

    FUZZ_CHECK(fuzz::messages.isEmpty(), what + ": " + fuzz::messages.join('\n'));
    FUZZ_CHECK(w->Label5->text() == QString("%1 Matches").arg(count),
               what + ": " + w->Label5->text() + QString(", the oracle %1").arg(count));
    platform::Recordset& rs = w->Data1->recordset();
    FUZZ_CHECK(rs.RecordCount() == count, what + QString(": %1 listed").arg(rs.RecordCount()));
    QList<int> fields;
    for (const QString& field : column.fields) fields << rs.FieldIndex(field);
    const int order = rs.FieldIndex(column.order), name = rs.FieldIndex("Mineral Name");
    double last = -DBL_MAX;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        bool in = false;
        for (const int field : fields) {
            const QVariant d = rs.value(r, field);
            in = in || (!d.isNull() && d.toDouble() >= low && d.toDouble() <= high);
        }
        const QString row = QString(": row %1, ").arg(r) + rs.value(r, name).toString();
        FUZZ_CHECK(in, what + row + " lies outside");
        FUZZ_CHECK(rs.value(r, order).toDouble() >= last, what + row + " out of order");
        last = rs.value(r, order).toDouble();
    }
}

// Any other column: the rows listed are counted again, as they stand.
void checkOtherColumn(Minerals* w, const QStringList& before) {
    const QString what = "search in the column \"" + w->Combo1[0]->currentText() + "\"";
    if (before.isEmpty())
        return checkNoMatches(w, what, namesOf(w->Data1->DatabaseName(), tableOf(ActiveDataSet)).size());
    FUZZ_CHECK(fuzz::messages.isEmpty(), what + ": " + fuzz::messages.join('\n'));
    FUZZ_CHECK(w->Label5->text() == QString("%1 Matches").arg(before.size()), what + ": " + w->Label5->text());
    FUZZ_CHECK(listed(w) == before, what + ": the list changed");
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
    const QString chosen = window->Combo1[0]->currentText();
    if (chosen == "Mineral Name") checkNameSearch(window, window->Text1->text(), before);
    else if (const SpacingColumn* spacing = spacingColumn(chosen)) checkSpacingSearch(window, *spacing, before);
    else checkOtherColumn(window, before);
    fuzz::messages.clear();
    return 0;
}
