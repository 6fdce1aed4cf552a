// The fixture of the sheet editing tests: a frame with its first sheet, and
// helpers to fill and read its grid.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QStringList>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "platform/Grid.h"
#include "sheet/Main1.h"

class EditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        sheet = ActiveSheet();
        ASSERT_NE(sheet, nullptr);
        grid = sheet->Grid1;
        EnableMenus();
    }
    // Writes rows of tab-separated cells from (col, row) on.
    void put(int col, int row, const QStringList& lines) {
        for (int r = 0; r < lines.size(); ++r) {
            const QStringList cells = lines[r].split('\t');
            for (int c = 0; c < cells.size(); ++c) grid->SetText(col + c, row + r, cells[c]);
        }
    }
    // The texts of a block, rows joined by "|" and cells by ",".
    QString block(int col, int row, int col2, int row2, platform::Grid* g = nullptr) const {
        if (!g) g = grid;
        QStringList rows;
        for (int r = row; r <= row2; ++r) {
            QStringList cells;
            for (int c = col; c <= col2; ++c) cells << g->GetText(c, r);
            rows << cells.join(',');
        }
        return rows.join('|');
    }
    void activate(int col, int row) {
        grid->clearSelection();
        grid->Col = col;
        grid->Row = row;
        grid->Action(0);
    }
    bool undoEnabled() const { return frame()->menuItem("mnuUndo")->isEnabled(); }
    bool dirty() const { return SheetRecord(sheet)->Dirty; }

    Main1* sheet = nullptr;
    platform::Grid* grid = nullptr;
};
