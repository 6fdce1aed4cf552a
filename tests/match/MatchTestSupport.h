// Helpers of the search/match tests: the frame, sheets made through its
// menus, the two dialogs answered with real clicks, and a small reference
// database whose records a test chooses.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "match/AutoSearchM.h"
#include "match/MineralCheck.h"
#include "match/SearchMatch1.h"
#include "minerals/MineralData.h"
#include "minerals/Minerals.h"
#include "platform/DataGrid.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

namespace match_test {

inline MDIForm1* startFrame() {
    MDIForm1* f = createFrame();
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
}

// File > Open... of a peak file; returns the sheet then active.
inline Main1* openPeakFile(MDIForm1* f, testing_support::DialogScript& script, const QString& path) {
    script.chooseFile(path, 1);
    f->menuItem("mnuOpen")->trigger();
    return ActiveSheet();
}

// File > Import... of a scan file under the filter entry `index`.
inline Main1* importScan(MDIForm1* f, testing_support::DialogScript& script, const QString& path, int index) {
    script.chooseFile(path, index);
    f->menuItem("mnuImport")->trigger();
    return ActiveSheet();
}

// Clicks a widget of a shown dialog with the mouse (an option button on its
// round mark: a wide one's middle may lie past its caption).
inline void click(QWidget* w) {
    const QPoint at = qobject_cast<QRadioButton*>(w) ? QPoint(8, w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

// Chooses a data set in a dialog's list by keys: the list gets the focus and
// the Down key moves to the entry.
inline void chooseDataSet(QComboBox* combo, const QString& dataSet) {
    combo->setFocus();
    const int target = combo->findText(dataSet);
    ASSERT_GE(target, 0) << dataSet.toStdString();
    while (combo->currentIndex() < target) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target) QTest::keyClick(combo, Qt::Key_Up);
    ASSERT_EQ(combo->currentText(), dataSet);
}

// The Search/Match dialog answered as a hand does: the option clicked, the
// tolerance typed over the old text, the data set chosen, Continue clicked.
inline void answerSearchMatch(testing_support::DialogScript& script, int option, const QString& tolerance,
                              const QString& dataSet) {
    script.onModal([=](QDialog* d) {
        auto* dlg = dynamic_cast<SearchMatch1*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return 0;
        dlg->show();
        click(dlg->Option1[option]);
        dlg->Text1->setFocus();
        dlg->Text1->selectAll();
        QTest::keyClicks(dlg->Text1, tolerance);
        chooseDataSet(dlg->Combo1, dataSet);
        click(dlg->Command1[0]);
        return 1;
    });
}

inline void answerAutoSearch(testing_support::DialogScript& script, int option, const QString& dataSet) {
    script.onModal([=](QDialog* d) {
        auto* dlg = dynamic_cast<AutoSearchM*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return 0;
        dlg->show();
        click(dlg->Option1[option]);
        chooseDataSet(dlg->Combo1, dataSet);
        click(dlg->Command1[0]);
        return 1;
    });
}

// The texts of one column of a sheet's grid, rows first..last.
inline QStringList columnOf(Main1* sheet, int col, int first, int last) {
    QStringList out;
    for (int r = first; r <= last; ++r) out << sheet->Grid1->GetText(col, r);
    return out;
}

// The Name cells of a result sheet (grid rows 2 up to the first empty
// two-theta cell).
inline QStringList resultNames(Main1* sheet) {
    QStringList names;
    for (int r = 2; !sheet->Grid1->GetText(TwoTCol, r).isEmpty(); ++r) names << sheet->Grid1->GetText(NameCol, r);
    return names;
}

// A reference record: d1, I1, d2, I2, d3, I3 and the name.
struct Record {
    double d1, d2, d3;
    QString name;
};

// A reference database of the five line tables in a folder of its own, with
// the given records in [xray 2012] (and one placeholder record in each other
// table); the browser and the searches use it until the end of the test.
inline void useReferenceRecords(const std::vector<Record>& records) {
    const QString folder = testing_support::tempFolder();
    const QString path = folder + "/" + MineralDBFileName;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "match-fixture");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const MineralTable& t : MineralTables) {
            const QString table = QString::fromLatin1(t.table);
            ASSERT_TRUE(q.exec("CREATE TABLE [" + table +
                               "] ([d1] REAL, [I1] REAL, [d2] REAL, [I2] REAL, [d3] REAL, [I3] REAL,"
                               " [Mineral Name] TEXT COLLATE NOCASE, [Source] TEXT)"))
                << q.lastError().text().toStdString();
            const bool main = table == QLatin1String("xray 2012");
            const std::vector<Record> rows = main ? records : std::vector<Record>{{9.9, 9.8, 9.7, "Placeholder"}};
            for (const Record& r : rows) {
                ASSERT_TRUE(q.prepare("INSERT INTO [" + table + "] VALUES (?, 100, ?, 50, ?, 25, ?, '')"));
                q.addBindValue(r.d1);
                q.addBindValue(r.d2);
                q.addBindValue(r.d3);
                q.addBindValue(r.name);
                ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            }
        }
    }
    QSqlDatabase::removeDatabase("match-fixture");
    setMineralDataFolder(folder);
}

// A sheet typed in: rows of two-theta and intensity (and optional further
// cells from column 3 on) below the headings of a new sheet.
inline Main1* sheetOf(const std::vector<QStringList>& rows) {
    Main1* sheet = ActiveSheet();
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < rows[i].size(); ++c) sheet->Grid1->SetText(c + 1, int(i) + 2, rows[i][c]);
    return sheet;
}

// Answers the dialog: clicks the mineral's row of the list, types the
// tolerance (when given) and clicks Find.
inline void answerCheck(testing_support::DialogScript& script, const QString& mineral, const QString& tolerance = {}) {
    script.onModal([=](QDialog* d) {
        auto* dlg = dynamic_cast<Plotmin*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return 0;
        dlg->show();
        platform::DataGrid* grid = dlg->vaSpread1;
        int row = -1;
        for (int r = 0; r < grid->Rows(); ++r)
            if (grid->CellText(r, 6) == mineral) row = r;
        EXPECT_GE(row, 0) << mineral.toStdString();
        const QModelIndex index = grid->model()->index(row, 6);
        grid->scrollTo(index);
        const QRect cell = grid->visualRect(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        EXPECT_EQ(dlg->Text1->text(), mineral);
        if (!tolerance.isNull()) {
            dlg->Text2->setFocus();
            dlg->Text2->selectAll();
            QTest::keyClicks(dlg->Text2, tolerance);
        }
        click(dlg->Command1[0]);
        return 1;
    });
}

// The text the "Mineral Match" window shows, or none when it is not shown.
inline QString shownResult() {
    MinMatch1* w = MinMatch1::loaded();
    return w && w->isVisible() ? w->Label1->text() : QString();
}

// Restores the shipped reference database after a test that chose its own.
struct ShippedDatabaseAfter {
    ~ShippedDatabaseAfter() {
        Minerals::Unload();
        setMineralDataFolder(QString());
    }
};

}  // namespace match_test
