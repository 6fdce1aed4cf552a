// The mineral database browser: one table of the reference database at a
// time in a grid bound to a data control, with find, sorting, editing,
// copying and printing of records.  One shared instance; search/match loads
// it and drives its data control and grid as its query engine.
#pragma once

#include <QMainWindow>
#include <QString>

#include "platform/SharedWindow.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
struct MineralTable;

namespace platform {
class DataControl;
class DataGrid;
}  // namespace platform

class Minerals : public QMainWindow, public platform::SharedWindow<Minerals> {
    Q_OBJECT
public:

    ~Minerals() override;

    // Controls.
    platform::DataGrid* vaSpread1 = nullptr;
    platform::DataControl* Data1 = nullptr;
    QLabel* Label5 = nullptr;  // record count
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label1[1] = {};
    QComboBox* Combo1[1] = {};
    QLabel* Label3 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command1[6] = {};

    // Menus.
    QMenu* mnuFile = nullptr;
    QAction* mnuPrintAll = nullptr;
    QAction* mnuPrint1 = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuCopy = nullptr;
    QMenu* mnuEdit5 = nullptr;
    QAction* mnuEdit2[2] = {};
    QAction* mnuRecord[2] = {};
    QMenu* mnuActive = nullptr;
    QAction* mnuActive1[5] = {};
    QMenu* mnuSort = nullptr;
    QMenu* mnuSortd = nullptr;
    QAction* mnuSort1[4] = {};
    QAction* mnuSortde[4] = {};
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuAbout = nullptr;

    // The load: opens the database and shows the table `DataSet` names.  A
    // failure is shown ("Database Error" with the database's reason) and the
    // window stays, empty.
    void Form_Load();
    // The browser as a search of `table` takes it, once the database has
    // been found readable (mineralDatabaseFailure): the open one, or one
    // loaded now (also in place of an open one whose load had failed).  A
    // database that cannot be read throws platform::DatabaseError with its
    // reason, and an open browser stays as it is; a load that fails shows
    // nothing and is unloaded again.
    static Minerals* instanceForSearch(const MineralTable* table);
    // Widths 600 (columns 0-5) and 2000 (column 6) twips, and the number
    // formats of the d-spacings and intensities unless `widthsOnly`.
    void ApplyLayout(bool widthsOnly = false);
    // Writes "<count> Records" (or " Matches") into Label5.
    void ShowCount(const QString& suffix);

    // Handlers.
    void Command1_Click(int Index);
    void mnuActive1_Click(int Index);
    void mnuCopy_Click();
    void mnuEdit2_Click(int Index);
    void mnuRecord_Click(int Index);
    void mnuSort1_Click(int Index);
    void mnuSortde_Click(int Index);
    void mnuExit_Click();
    void mnuHelpContents_Click();
    void mnuAbout_Click();
    void mnuPrintAll_Click();
    void mnuPrint1_Click();

    // Record printing: every row of the grid, or its current row.
    void PrintAll();
    void Print1();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SharedWindow<Minerals>;
    Minerals();
    void buildMenus();
    void sortBy(int key, bool descending);
    // Runs the record source set by Find and counts its rows as " Matches";
    // with none, the whole table again and the "No Matches" message.
    void findAndCount(const MineralTable& table);
    void setEditing(bool on);
    void showActiveTick();

    int m_activeTick = 0;  // the ticked item of the Active Database menu
    QString m_loadFailure;  // why the last load failed; empty after a good one
    static inline bool s_reportLoadFailure = true;
};

// The frame's Database > "Open Minerals X-ray Database": sets `DataSet` to
// "XRD Minerals A" and shows the browser (loading it first if needed; a
// loaded browser is only brought to the front).
void OpenMineralsDatabase();

// Hooks the frame's Database > "Open Minerals X-ray Database" (mnuMinerals).
void registerMineralCommands();
