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

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QRandomGenerator>
#include <memory>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "match/AutoSearchM.h"
#include "match/MineralCheck.h"
#include "match/SearchMatch1.h"
#include "minerals/MineralData.h"
#include "minerals/Minerals.h"
#include "peakplot/MenuKeys.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/Options.h"
#include "platform/DataGrid.h"
#include "platform/Desktop.h"
#include "platform/Grid.h"
#include "scan/Graph3.h"
#include "scan/ScanOptions.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/SqlTools.h"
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

// Types a text into a cell of a sheet as a hand does: the cell made current,
// the keys, Enter.
inline void typeCell(Main1* sheet, int col, int row, const QString& text) {
    platform::Grid* g = sheet->Grid1;
    g->clearSelection();
    g->Col = col;
    g->Row = row;
    g->Action(0);
    g->setFocus();
    for (QChar ch : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : g;
        QTest::keyClick(target, ch.toLatin1());
    }
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g, Qt::Key_Return);
    ASSERT_EQ(g->GetText(col, row), text);
}

// Two-theta and intensity typed into rows 2.. of the active sheet.
inline Main1* typePeaks(const QStringList& twoTheta, const QStringList& intensity) {
    Main1* sheet = ActiveSheet();
    for (int i = 0; i < twoTheta.size(); ++i) {
        typeCell(sheet, TwoTCol, i + 2, twoTheta[i]);
        typeCell(sheet, IntensityCol, i + 2, intensity[i]);
    }
    return sheet;
}

// A menu item of a window chosen by keys; in the frame the keys go to the
// sheet in front, as after a click into it.
inline void chooseByKeys(QMainWindow* w, const QStringList& keys) {
    if (qobject_cast<MDIForm1*>(w))
        if (Main1* sheet = ActiveSheet()) sheet->Grid1->setFocus();
    menu_keys::choose(w, keys);
}

// The active sheet in a new peak-pattern window: the frame's Options > Plot
// Peak File... by keys, then the Peak Options dialog's Plot button by the
// mouse.
inline Graph2* plotPeaksByHand(MDIForm1* f) {
    const int before = Graph2Count;
    chooseByKeys(f, {"&Options", "Plot& Peak File..."});
    Options* options = OptionsForm();
    EXPECT_TRUE(options && options->isVisible());
    if (!options) return nullptr;
    QTest::mouseClick(options->Command3D1, Qt::LeftButton);
    if (Graph2Count != before + 1) return nullptr;
    return qobject_cast<Graph2*>(Graph2Windows[size_t(Graph2Count)].data());
}

// A scan file in a new scan window: the frame's Options > Plot Scan File...
// by keys, Browse (the file dialog answered with the file), Plot, by the
// mouse.
inline Graph3* plotScanByHand(MDIForm1* f, testing_support::DialogScript& script, const QString& path) {
    const int before = Graph3Count;
    chooseByKeys(f, {"&Options", "Plot &Scan File..."});
    ScanOptions* dialog = ScanOptions::instance();
    EXPECT_TRUE(dialog->isVisible());
    script.chooseFile(path, 1);
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    if (dialog->Check1->isChecked())  // "Plot From Spreadsheet" off: the file
        QTest::mouseClick(dialog->Check1, Qt::LeftButton, Qt::NoModifier, QPoint(8, dialog->Check1->height() / 2));
    EXPECT_FALSE(dialog->Check1->isChecked());
    QTest::mouseClick(dialog->Plot[0], Qt::LeftButton);
    return Graph3Count > before ? LastScanWindow() : nullptr;
}

// The demo quartz scan of the repository.
inline QString demoQuartzScan() {
    return testing_support::fixture("../../data/Quartz__R040031-1__Powder__Xray_Data_XY_Processed__3098.rruff");
}

// Kinds of damage done to a reference database file.
enum class Damage { Missing, Truncated, TruncatedToHeader, Empty, RandomBytes, TableDropped, Locked };

// The damages a user's database meets, by name.
struct NamedDamage {
    const char* what;
    Damage damage;
};
inline constexpr NamedDamage kDamages[] = {
    {"truncated", Damage::Truncated},         {"empty", Damage::Empty},   {"random bytes", Damage::RandomBytes},
    {"table dropped", Damage::TableDropped}, {"missing", Damage::Missing}, {"locked", Damage::Locked}};

// Damage done to a database file, for as long as it lives: the file removed,
// cut to 100 000 bytes (or to its first two pages), emptied, overwritten with
// random bytes or without its table [xray 2012]; or locked by another
// connection in the middle of a write transaction until the damage goes.
class DatabaseDamage {
public:
    DatabaseDamage(const QString& path, Damage damage) {
        switch (damage) {
        case Damage::Missing:
            EXPECT_TRUE(QFile::remove(path));
            break;
        case Damage::Truncated:
        case Damage::TruncatedToHeader: {
            QFile f(path);
            EXPECT_TRUE(f.resize(damage == Damage::Truncated ? 100000 : 8192));
            break;
        }
        case Damage::Empty: {
            QFile f(path);
            EXPECT_TRUE(f.resize(0));
            break;
        }
        case Damage::RandomBytes: {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray bytes(64 * 1024, '\0');
            QRandomGenerator rng(34);
            for (char& b : bytes) b = char(rng.generate() & 0xff);
            EXPECT_EQ(f.write(bytes), bytes.size());
            break;
        }
        case Damage::TableDropped:
            testing_support::execOn(path, "DROP TABLE [xray 2012]");
            break;
        case Damage::Locked: {
            m_lock = QStringLiteral("locker");
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_lock);
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec("BEGIN EXCLUSIVE")) << q.lastError().text().toStdString();
            break;
        }
        }
    }
    ~DatabaseDamage() {
        if (m_lock.isEmpty()) return;
        {
            QSqlDatabase db = QSqlDatabase::database(m_lock);
            QSqlQuery(db).exec("ROLLBACK");
            db.close();
        }
        QSqlDatabase::removeDatabase(m_lock);
    }
    DatabaseDamage(const DatabaseDamage&) = delete;
    DatabaseDamage& operator=(const DatabaseDamage&) = delete;

private:
    QString m_lock;
};

// The shipped reference database as the program finds it beside itself.
inline QString shippedDatabaseFile() { return platform::DataFolder() + u'/' + MineralDBFileName; }

// A copy of the shipped database in a folder of its own, the program's data
// folder from then on; its path.
inline QString useShippedCopy() {
    const QString folder = testing_support::tempFolder();
    const QString path = folder + u'/' + MineralDBFileName;
    EXPECT_TRUE(QFile::copy(shippedDatabaseFile(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    setMineralDataFolder(folder);
    return path;
}

// The same, damaged (for as long as the damage lives).
inline std::unique_ptr<DatabaseDamage> useDamagedCopy(Damage damage) {
    return std::make_unique<DatabaseDamage>(useShippedCopy(), damage);
}

// The file at `path` made a good copy of the shipped database again.
inline void repairCopy(const QString& path) {
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(shippedDatabaseFile(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// Restores the shipped reference database after a test that chose its own.
struct ShippedDatabaseAfter {
    ~ShippedDatabaseAfter() {
        Minerals::Unload();
        setMineralDataFolder(QString());
    }
};

}  // namespace match_test
