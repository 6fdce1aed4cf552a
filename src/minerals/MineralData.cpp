/*
 * Holds the mineral database's program-wide names and paths and the helpers around them. These
 * look tables up by their long or short name in MineralTables, build the whole-table and find
 * queries, and choose and prepare the database file. The shipped file is only read:
 * ensureUserMineralDB makes the per-user copy that editing writes, and mineralDBInUse and
 * openMineralDatabase then prefer that copy. mineralDatabaseFailure probes the file through a
 * connection of its own, while sqlNumber and LayOutMineralColumns serve the browser's spacing
 * queries and grid.
 */
#include "minerals/MineralData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"
#include "platform/Vb.h"
#include "platform/StartValues.h"

namespace {
// Empty means the platform data folder; setMineralDataFolder overrides it.
QString g_dataFolder;
}

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(DataSet, ActiveDataSet, MineralDBFolder, MineralDBPath, MineralInfoName);
}  // namespace

void resetMineralState() {
    kAtStart.restore();
}

// Linear and exact over the five entries: "Rock Forming Minerals" is found here but "Rock Forming"
// only by tableForActive, while the two XRD names work in both.
const MineralTable* tableForDataSet(const QString& dataSet) {
    for (const MineralTable& t : MineralTables)
        if (dataSet == QLatin1String(t.dataSet)) return &t;
    return nullptr;
}

const MineralTable* tableForActive(const QString& activeDataSet) {
    for (const MineralTable& t : MineralTables)
        if (activeDataSet == QLatin1String(t.activeName)) return &t;
    return nullptr;
}

// -1 for nullptr or any pointer outside MineralTables, since only addresses are compared.
int tableIndex(const MineralTable* table) {
    for (size_t i = 0; i < MineralTables.size(); ++i)
        if (&MineralTables[i] == table) return int(i);
    return -1;
}

// No trailing space: a clause appended directly sits right after the bracket, e.g. "SELECT * From
// [Clay]Order By [Mineral Name] ASC".
QString wholeTableSelect(const MineralTable& table) {
    return QStringLiteral("SELECT * From [%1]").arg(QLatin1String(table.table));
}

QString findSelect(const MineralTable& table) {
    return QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(table.table));
}

QString mineralDataFolder() { return g_dataFolder.isEmpty() ? platform::DataFolder() : g_dataFolder; }

void setMineralDataFolder(const QString& folder) { g_dataFolder = folder; }

QString shippedMineralDB() { return mineralDataFolder() + u'/' + MineralDBFileName; }

QString userMineralDB() { return platform::settingsFolder() + u'/' + MineralDBFileName; }

QString ensureUserMineralDB() {
    const QString user = userMineralDB();
    if (QFileInfo::exists(user)) return user;
    const QString shipped = shippedMineralDB();
    if (!QFileInfo::exists(shipped))
        throw platform::DatabaseError(
            QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(shipped)));
    QDir().mkpath(QFileInfo(user).absolutePath());
    // Copying to a .part name and then renaming it keeps the user path from ever holding a
    // half-written file; any stale .part is removed first because QFile::copy does not overwrite.
    const QString part = user + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(shipped, part))
        throw platform::DatabaseError(
            QStringLiteral("Could not make an editable copy of the database in '%1'.")
                .arg(QDir::toNativeSeparators(QFileInfo(user).absolutePath())));
    // The shipped file may be read-only; the copy is the user's to change.
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // QFile::rename does not replace an existing file either; on failure the temporary copy is
    // removed.
    if (!QFile::rename(part, user)) {
        QFile::remove(part);
        throw platform::DatabaseError(
            QStringLiteral("Could not make an editable copy of the database as '%1'.").arg(QDir::toNativeSeparators(user)));
    }
    return user;
}

QString mineralDBInUse() {
    const QString user = userMineralDB();
    return QFileInfo::exists(user) ? user : shippedMineralDB();
}

void openMineralDatabase(platform::DataControl& control) {
    MineralDBFolder = mineralDataFolder();
    MineralDBPath = mineralDBInUse();
    control.setDatabaseName(MineralDBPath);
}

QString mineralDatabaseFailure(const MineralTable* table) {
    // A data control of its own, with a connection of its own: what a window
    // read earlier says nothing of the file as it is now.
    platform::DataControl probe;
    // The probe only reads and is dropped on return; no window's control is touched.
    probe.setReadOnly(true);
    probe.setDatabaseName(mineralDBInUse());
    probe.setRecordSource(table ? wholeTableSelect(*table) + QStringLiteral(" Order By [Mineral Name] ASC")
                                : QStringLiteral("xray"));
    try {
        probe.Refresh();
    } catch (const platform::RuntimeError& e) {
        return e.description();
    }
    return {};
}

// Example: the float nearest 1.999 is 1.99899995...; CStr writes it as "1.999", and the C locale
// reads that back as the double 1.999 with a dot as the separator. Text that does not parse falls
// back to the widened float.
QVariant sqlNumber(float value) {
    // CStr gives the value's general text: at most seven significant digits.
    const QString text = vb::CStr(value);
    bool ok = false;
    const double d = QLocale::c().toDouble(text, &ok);
    return ok ? QVariant(d) : QVariant(double(value));
}

// Example: a d-spacing of 2.5 shows as "2.500" and an intensity of 100 as "100.00"; even columns
// 0, 2 and 4 get three decimals, odd columns 1, 3 and 5 get two.
void LayOutMineralColumns(platform::DataGrid& grid, bool widthsOnly) {
    for (int c = 0; c <= 5; ++c) grid.Columns(c).setWidth(600);
    grid.Columns(6).setWidth(2000);
    if (widthsOnly) return;
    for (int c : {0, 2, 4}) grid.Columns(c).setNumberFormat(QStringLiteral("#0.000"));
    for (int c : {1, 3, 5}) grid.Columns(c).setNumberFormat(QStringLiteral("#0.00"));
}
