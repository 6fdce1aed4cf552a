// The fixture of the sheet calculation tests: a frame with its first sheet,
// helpers to fill it (from rows or from a measured scan file) and to answer
// the Extract Peaks and Refine Peaks dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "match/ExtractDialogs.h"
#include "platform/Grid.h"
#include "sheet/Main1.h"
#include "support/TestSupport.h"

class SheetCalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        source = ActiveSheet();
        ASSERT_NE(source, nullptr);
        grid = source->Grid1;
        EnableMenus();
    }
    // Data rows (grid rows 2, 3 ...), cells of columns 1, 2 ...
    void fill(const std::vector<std::vector<QString>>& rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) grid->SetText(int(c) + 1, int(r) + 2, rows[r][c]);
    }
    // Empties columns 1..8 of the source's data rows 2 .. rows + 1.
    void clearRows(int rows) {
        for (int r = 2; r <= rows + 1; ++r)
            for (int c = 1; c <= 8; ++c) grid->SetText(c, r, QString());
    }
    // A measured two-column scan (comma- or blank-separated; "#" comments and
    // a heading line skipped) typed into columns 1 and 2 as the file writes
    // its numbers.  Returns the number of points.
    int fillFromScan(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            return 0;
        }
        static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
        std::vector<std::vector<QString>> rows;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith('#') || !line.front().isDigit()) continue;
            const QStringList cells = line.split(separators, Qt::SkipEmptyParts);
            if (cells.size() >= 2) rows.push_back({cells[0], cells[1]});
        }
        if (int(rows.size()) + 1 > grid->MaxRows()) grid->setMaxRows(int(rows.size()) + 1);
        fill(rows);
        return int(rows.size());
    }
    int sheetCount() const { return int(frame()->mdiArea->subWindowList().size()); }
    void activate(Main1* sheet) { frame()->mdiArea->setActiveSubWindow(sheet->subWindow()); }
    QString cell(int col, int row) const { return ActiveSheet()->Grid1->GetText(col, row); }
    // Column col of the active sheet's data rows 2 .. 2 + n - 1.
    QStringList column(int col, int n) const {
        QStringList texts;
        for (int r = 2; r < 2 + n; ++r) texts << cell(col, r);
        return texts;
    }
    // The active sheet's data rows: the first empty two-theta cell ends them.
    int dataRows() const {
        int n = 0;
        while (!cell(1, n + 2).isEmpty()) ++n;
        return n;
    }

    // Answers the next Extract (Refine) dialog with Continue on a text.
    static void continueExtract(testing_support::DialogScript& script, const QString& text) {
        script.onModal([text](QDialog* d) {
            auto* dialog = dynamic_cast<Extract*>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog) return 0;
            dialog->Text1->setText(text);
            dialog->Command1[0]->click();
            return 1;
        });
    }
    static void continueRefine(testing_support::DialogScript& script, const QString& text) {
        script.onModal([text](QDialog* d) {
            auto* dialog = dynamic_cast<Refine*>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog) return 0;
            dialog->Text2->setText(text);
            dialog->Command1[0]->click();
            return 1;
        });
    }
    void extract(const QString& threshold) {
        testing_support::DialogScript script;
        continueExtract(script, threshold);
        frame()->menuItem("mnuExtract")->trigger();
    }
    void refine(const QString& window) {
        testing_support::DialogScript script;
        continueRefine(script, window);
        frame()->menuItem("mnuRefinePeaks")->trigger();
    }

    Main1* source = nullptr;
    platform::Grid* grid = nullptr;
};
