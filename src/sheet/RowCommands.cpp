#include "sheet/RowCommands.h"

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "platform/PrintSetup.h"
#include "files/FileCommands.h"
#include "peakplot/window/PlotPeaks.h"
#include "platform/CommandRegistry.h"
#include "platform/Grid.h"
#include "sheet/Convert.h"
#include "sheet/Main1.h"

using namespace platform;

namespace {

// Grid painting and block mode come back on every way out.
struct RowCommandGuard {
    platform::Grid* grid;
    ~RowCommandGuard() {
        grid->BlockMode = false;
        grid->setReDraw(true);
    }
};

void markChanged(Main1* sheet) {
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
}

}  // namespace

void DoCommand(int command) {
    switch (command) {
    case 0:
        runMenuHandler(QStringLiteral("mnuOpen"));
        break;
    case 1:
        FileSave();
        break;
    case 2:
        PrintList();
        break;
    case 3:
        DeleteRow();
        break;
    case 4:
        InsertRow();
        break;
    case 5:
        ConvertPeaks(CheckedCalcDirection());
        break;
    case 6:
        PlotPeaks();
        break;
    default:
        break;
    }
}

namespace {

// Insert Row (a row more, then action 7 on the active row) and Delete Row
// (action 5 on the active row, then a row less) of the active sheet.
// Without an active row nothing changes: in particular the grid must not
// shrink (its last row would be lost).
void changeActiveRow(bool insert) {
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    platform::Grid* g = sheet->Grid1;
    const int row = g->ActiveRow();
    if (row < 1 || row > g->MaxRows()) return;
    {
        RowCommandGuard guard{g};
        g->setReDraw(false);
        g->BlockMode = true;
        g->Row = row;
        g->Row2 = row;
        if (insert) {
            g->setMaxRows(g->MaxRows() + 1);
            g->Action(7);
        } else {
            g->Action(5);
            g->setMaxRows(g->MaxRows() - 1);
        }
    }
    SetUndoEnabled(false);
    markChanged(sheet);
}

}  // namespace

void InsertRow() { changeActiveRow(true); }
void DeleteRow() { changeActiveRow(false); }

void DeleteAllRows() {
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    platform::Grid* g = sheet->Grid1;
    {
        RowCommandGuard guard{g};
        g->BlockMode = true;
        g->setReDraw(false);
        g->Row = g->SelBlockRow();
        g->Row2 = g->SelBlockRow2();
        if (g->Row >= 1) g->Action(5);
    }
    SetUndoEnabled(false);
    markChanged(sheet);
}

void mnuDelete_Click(int index) {
    if (index == 0) {
        SetUndoEnabled(false);
        DoCommand(3);
    } else if (index == 1) {
        DeleteAllRows();
    }
}

void mnuInsert_Click() {
    SetUndoEnabled(false);
    DoCommand(4);
}
