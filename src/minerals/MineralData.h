// The mineral reference database as the whole program sees it: where the
// file is, the five line tables and the names that choose them, and the
// program-wide values of the database windows.
#pragma once

#include <QString>
#include <QVariant>
#include <array>

namespace platform {
class DataControl;
class DataGrid;
}  // namespace platform

// The table a caller wants, as one of the five long names ("XRD Minerals A"
// ...).  Read by the browser's load and by search/match.
inline QString DataSet;
// The table the browser's own commands work on, as one of the five short
// names ("XRD Minerals A", "XRD Minerals B", "Rock Forming", "Economic", "Clay").
inline QString ActiveDataSet;
// The folder of the reference database and the file in use (the per-user
// copy once editing made one, otherwise the shipped file).
inline QString MineralDBFolder;
inline QString MineralDBPath;
// The name handed to the information window (and its search pattern after
// the window's load).
inline QString MineralInfoName;

// Restores the values above to their start-up state.
void resetMineralState();

// One line table: its long name (`DataSet`), short name (`ActiveDataSet`),
// stored table name and its Active Database menu caption.
struct MineralTable {
    const char* dataSet;
    const char* activeName;
    const char* table;
    const char* menuCaption;
};
inline constexpr std::array<MineralTable, 5> MineralTables = {{
    {"XRD Minerals A", "XRD Minerals A", "xray 2012", "&XRD Minerals A"},
    {"XRD Minerals B", "XRD Minerals B", "xray", "XRD &Minerals B"},
    {"Rock Forming Minerals", "Rock Forming", "Rock Forming", "&Rock Forming Minerals"},
    {"Economic Minerals", "Economic", "Economic", "&Economic Minerals"},
    {"Clay Minerals", "Clay", "Clay", "&Clay Minerals"},
}};

// The table of a long or short name, compared exactly; nullptr for any
// other text (then no query may be sent).
const MineralTable* tableForDataSet(const QString& dataSet);
const MineralTable* tableForActive(const QString& activeDataSet);
// Index 0..4 of a table in MineralTables.
int tableIndex(const MineralTable* table);

// "SELECT * From [table]" (whole-table reloads) and "SELECT * FROM [table]"
// (finds).
QString wholeTableSelect(const MineralTable& table);
QString findSelect(const MineralTable& table);

// The file name of the reference database.
inline const QString MineralDBFileName = QStringLiteral("x-ray.db");
// Where the shipped database lives: the program's data folder, unless a
// folder was set (tests).
QString mineralDataFolder();
void setMineralDataFolder(const QString& folder);
// The shipped file and the per-user copy that editing works on (in the
// user's settings folder).
QString shippedMineralDB();
QString userMineralDB();
// Makes the per-user copy from the shipped file if there is none yet and
// returns its path; throws platform::DatabaseError when it cannot.
QString ensureUserMineralDB();

// The file the database windows open: the per-user copy once editing made
// one, otherwise the shipped file.
QString mineralDBInUse();

// Opens the database for a window: sets `MineralDBFolder` and
// `MineralDBPath` (the per-user copy when there is one) and names the file
// on the data control.
void openMineralDatabase(platform::DataControl& control);

// Whether the reference database can be read now: the file the windows
// open, read afresh, with `table` read whole in name order as the browser's
// load reads it (no table: the browser's design record source).  Empty when
// it can; otherwise the database's reason, the text the browser's load would
// show.  Every search and the mineral check ask this before they use the
// database, whatever window is open on it.
QString mineralDatabaseFailure(const MineralTable* table);

// The columns of a line table's grid: widths 600 (columns 0-5) and 2000
// (column 6, the name) twips, and unless `widthsOnly` the formats of the
// d-spacings ("#0.000") and intensities ("#0.00").
void LayOutMineralColumns(platform::DataGrid& grid, bool widthsOnly = false);

// A d-spacing bound as the query gets it: the single-precision value
// written in its shortest decimal text, read back as a number (so that
// 2 - 0.001 is 1.999 exactly, whatever the user's number settings).
QVariant sqlNumber(float value);
