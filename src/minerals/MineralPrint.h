// Record printing of the database windows: a plain text list of grid rows
// (title, empty line, header line, one line per row, in fixed columns).
#pragma once

#include <QString>

namespace platform {
class DataGrid;
}

enum class MineralPrintKind { All, CurrentRow };

// The title of the browser's list for the active table.
QString mineralPrintTitle(const QString& activeDataSet, MineralPrintKind kind);
// The browser's Print All / Print Current Row on its grid, titled by the
// active table.
void printMineralRecords(platform::DataGrid& grid, const QString& activeDataSet, MineralPrintKind kind);
// The information window's Print All / Print Current Row.
void printInfoRecords(platform::DataGrid& grid, MineralPrintKind kind);
