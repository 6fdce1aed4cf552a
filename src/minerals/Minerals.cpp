/*
 * Runs the mineral browser: a grid bound to one data control showing a line table of the reference
 * database, with Find, Refresh, print, More Info and Close buttons and File, Edit and Help menus.
 * Form_Load opens the database and reads the table named by DataSet. The Active Database, sort and
 * Find commands then replace the control's record source and refresh it, and each reload rewrites
 * the count in Label5. ActiveDataSet names the table these commands work on, and m_activeTick
 * marks a table in the menu. Search code reaches the window through instanceForSearch, which
 * probes the database first and loads the browser without load messages.
 */
#include "minerals/Minerals.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <cmath>

#include "app/FrameServices.h"
#include "minerals/Info.h"
#include "minerals/MineralData.h"
#include "minerals/MineralEditing.h"
#include "minerals/MineralPrint.h"
#include "platform/CommandRegistry.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"
#include "platform/Vb.h"

using namespace platform;

using platform::MsgBox;
using platform::RuntimeError;

namespace {

const QString kOrderByName = QStringLiteral("Order By [Mineral Name] ASC");

}  // namespace

Minerals::Minerals() : QMainWindow(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Minerals"));
    setWindowTitle(QStringLiteral("XRD Minerals"));

    QWidget* area = platform::SetFixedTwipsArea(this, 7155, 6525, 8);

    vaSpread1 = new platform::DataGrid(area);
    platform::PlaceTwips(vaSpread1, 120, 120, 5775, 4815);
    Data1 = new platform::DataControl(area);
    Data1->setCaption(QStringLiteral("Minerals"));
    Data1->setReadOnly(true);
    // The design record source; Form_Load replaces it when DataSet names a known table.
    Data1->setRecordSource(QStringLiteral("xray"));
    platform::PlaceTwips(Data1, 1935, 5070, 2010, 345);
    vaSpread1->setDataSource(Data1);

    Label5 = new QLabel(QStringLiteral("Label5"), area);
    platform::PlaceTwips(Label5, 6015, 165, 7155 - 6015, 240);  // to the right edge: room for the count
    Label2 = new QLabel(QStringLiteral("Search For:"), area);
    platform::PlaceTwips(Label2, 315, 5430);
    Text1 = new QLineEdit(QStringLiteral("2.000"), area);
    platform::PlaceTwips(Text1, 330, 5685, 1170, 285);
    Label1[0] = new QLabel(QStringLiteral("In:"), area);
    platform::PlaceTwips(Label1[0], 1650, 5722);
    Combo1[0] = new QComboBox(area);
    Combo1[0]->setEditable(true);
    // NoInsert keeps typed text out of the list, so the items stay the ones Form_Load puts there.
    Combo1[0]->setInsertPolicy(QComboBox::NoInsert);
    Combo1[0]->setCompleter(nullptr);  // what is typed is what is searched
    Combo1[0]->setEditText(QStringLiteral("d1"));
    platform::PlaceTwips(Combo1[0], 1980, 5670, 1155);
    Label3 = new QLabel(QStringLiteral("Within plus/minus"), area);
    platform::PlaceTwips(Label3, 3240, 5715);
    Combo2 = new QComboBox(area);
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setCompleter(nullptr);
    Combo2->setEditText(QStringLiteral("0.001"));
    platform::PlaceTwips(Combo2, 4680, 5670, 900);
    Label4 = new QLabel(QStringLiteral("Angstroms"), area);
    platform::PlaceTwips(Label4, 5655, 5715);

    struct Button {
        const char* caption;
        int left, top;
    };
    // A button's position here is its Command1_Click index: 0 Find, 1 Close, 2 Refresh, 3 Print, 4
    // More Info, 5 Print All.
    const Button buttons[6] = {{"Find", 375, 6090},     {"Close", 6000, 2160},     {"Refresh", 1980, 6090},
                               {"Print...", 6000, 645}, {"More Info", 6000, 1655}, {"Print All...", 6000, 1150}};
    for (int i = 0; i < 6; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(buttons[i].caption), area);
        platform::PlaceTwips(Command1[i], buttons[i].left, buttons[i].top, 1095, 375);
        connect(Command1[i], &QPushButton::clicked, this, platform::Guarded([this, i] { Command1_Click(i); }));
    }

    buildMenus();
    adjustSize();
}

Minerals::~Minerals() {
    forget(this);
}

void Minerals::closeEvent(QCloseEvent* event) {
    // Closing the window unloads it: the next use loads it afresh.
    forget(this);
    event->accept();
}

void Minerals::buildMenus() {
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuPrintAll = mnuFile->addAction(QStringLiteral("Print &All..."));
    mnuPrintAll->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    connect(mnuPrintAll, &QAction::triggered, this, platform::Guarded([this] { mnuPrintAll_Click(); }));
    mnuPrint1 = mnuFile->addAction(QStringLiteral("&Print Current Row..."));
    mnuPrint1->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(mnuPrint1, &QAction::triggered, this, platform::Guarded([this] { mnuPrint1_Click(); }));
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("&Exit"));
    connect(mnuExit, &QAction::triggered, this, platform::Guarded([this] { mnuExit_Click(); }));

    mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuCopy = mnuEdit->addAction(QStringLiteral("&Copy"));
    mnuCopy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    connect(mnuCopy, &QAction::triggered, this, platform::Guarded([this] { mnuCopy_Click(); }));
    mnuEdit->addSeparator();
    mnuEdit5 = mnuEdit->addMenu(QStringLiteral("Edit &Database"));
    const char* editCaptions[2] = {"&Enable", "&Disable"};
    for (int i = 0; i < 2; ++i) {
        mnuEdit2[i] = mnuEdit5->addAction(QString::fromLatin1(editCaptions[i]));
        mnuEdit2[i]->setCheckable(true);
        connect(mnuEdit2[i], &QAction::triggered, this, platform::Guarded([this, i] { mnuEdit2_Click(i); }));
    }
    // The browser starts with Disable ticked and New/Delete greyed, matching the read-only
    // control.
    mnuEdit2[1]->setChecked(true);
    const char* recordCaptions[2] = {"&New Record", "&Delete Record"};
    for (int i = 0; i < 2; ++i) {
        mnuRecord[i] = mnuEdit5->addAction(QString::fromLatin1(recordCaptions[i]));
        mnuRecord[i]->setEnabled(false);
        connect(mnuRecord[i], &QAction::triggered, this, platform::Guarded([this, i] { mnuRecord_Click(i); }));
    }
    mnuActive = mnuEdit->addMenu(QStringLiteral("&Active Database"));
    for (int i = 0; i < 5; ++i) {
        mnuActive1[i] = mnuActive->addAction(QString::fromLatin1(MineralTables[size_t(i)].menuCaption));
        mnuActive1[i]->setCheckable(true);
        connect(mnuActive1[i], &QAction::triggered, this, platform::Guarded([this, i] { mnuActive1_Click(i); }));
    }
    // Ticks the entry at m_activeTick; mnuActive1_Click moves it only after a new table has
    // loaded.
    showActiveTick();
    const char* sortCaptions[4] = {"By d&1", "By d&2", "By d&3", "By &Mineral Name"};
    mnuSort = mnuEdit->addMenu(QStringLiteral("&Sort Ascending"));
    mnuSortd = mnuEdit->addMenu(QStringLiteral("S&ort Descending"));
    // Entry i of both sort menus maps to fields[i] in sortBy: d1, d2, d3 and Mineral Name.
    for (int i = 0; i < 4; ++i) {
        mnuSort1[i] = mnuSort->addAction(QString::fromLatin1(sortCaptions[i]));
        connect(mnuSort1[i], &QAction::triggered, this, platform::Guarded([this, i] { mnuSort1_Click(i); }));
        mnuSortde[i] = mnuSortd->addAction(QString::fromLatin1(sortCaptions[i]));
        connect(mnuSortde[i], &QAction::triggered, this, platform::Guarded([this, i] { mnuSortde_Click(i); }));
    }

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelpContents = mnuHelp->addAction(QStringLiteral("&Help Contents"));
    connect(mnuHelpContents, &QAction::triggered, this, platform::Guarded([this] { mnuHelpContents_Click(); }));
    mnuHelp->addSeparator();
    mnuAbout = mnuHelp->addAction(QStringLiteral("&About..."));
    connect(mnuAbout, &QAction::triggered, this, platform::Guarded([this] { mnuAbout_Click(); }));
}

// Each caller moves to the last record before this; e.g. 1234 with " Records" shows "1234
// Records".
void Minerals::ShowCount(const QString& suffix) {
    Label5->setText(QString::number(Data1->recordset().RecordCount()) + suffix);
}

void Minerals::ApplyLayout(bool widthsOnly) { LayOutMineralColumns(*vaSpread1, widthsOnly); }

Minerals* Minerals::instanceForSearch(const MineralTable* table) {
    // The database is read afresh for every search: neither a browser open on
    // it nor one whose own load failed says whether it can be read now.
    const QString failure = mineralDatabaseFailure(table);
    // A failing probe stops the search with the database's own reason before any window is
    // touched.
    if (!failure.isEmpty()) throw platform::DatabaseError(failure);
    if (Minerals* open = loaded()) {
        // An open browser whose load succeeded is reused as it stands; one holding a load failure
        // is unloaded so it is built again.
        if (open->m_loadFailure.isEmpty()) return open;
        Unload();  // it never read the database: it is loaded afresh
    }
    // While quiet lives, a failed load only records its reason, with no message box; the
    // destructor turns reporting back on at every exit, including the throw below.
    struct Quiet {
        Quiet() { s_reportLoadFailure = false; }
        ~Quiet() { s_reportLoadFailure = true; }
    } quiet;
    Minerals* w = instance();
    // The new window's load failed as well: it is unloaded and its reason thrown.
    if (w && !w->m_loadFailure.isEmpty()) {
        const QString reason = w->m_loadFailure;
        Unload();
        throw platform::DatabaseError(reason);
    }
    return w;
}

void Minerals::Form_Load() {
    // Cleared first so m_loadFailure speaks only of this load.
    m_loadFailure.clear();
    try {
        openMineralDatabase(*Data1);
        ActiveDataSet = QStringLiteral("XRD Minerals A");
        // A DataSet naming no table leaves the record source as designed.
        if (const MineralTable* t = tableForDataSet(DataSet))
            Data1->setRecordSource(wholeTableSelect(*t) + u' ' + kOrderByName);
        Data1->Refresh();
        auto& rs = Data1->recordset();
        rs.MoveLast();
        ShowCount(QStringLiteral(" Records"));
        rs.MoveFirst();
        Data1->setReadOnly(true);
        // After clear and addItems an editable list shows its first item ("d1,d2,d3", "0.00"), so
        // the starting texts d1 and 0.001 are set again.
        Combo1[0]->clear();
        Combo1[0]->addItems({QStringLiteral("d1,d2,d3"), QStringLiteral("d1,d2"), QStringLiteral("d1"),
                             QStringLiteral("d2"), QStringLiteral("d3"), QStringLiteral("Mineral Name")});
        Combo1[0]->setEditText(QStringLiteral("d1"));
        Combo2->clear();
        Combo2->addItems({QStringLiteral("0.00"), QStringLiteral("0.001"), QStringLiteral("0.005"),
                          QStringLiteral("0.01"), QStringLiteral("0.02")});
        Combo2->setEditText(QStringLiteral("0.001"));
        ApplyLayout();
    } catch (const RuntimeError& e) {
        // Kept for instanceForSearch, which reads it to decide whether this window can be used.
        m_loadFailure = e.description();
        if (s_reportLoadFailure) MsgBox(e.description(), platform::vbExclamation, QStringLiteral("Database Error"));
        platform::SetMousePointer(platform::vbDefault);
    }
}

void Minerals::mnuActive1_Click(int Index) {
    // Index i is MineralTables[i]; anything outside 0..4 is ignored.
    if (Index < 0 || Index > 4) return;
    const MineralTable& t = MineralTables[size_t(Index)];
    try {
        Data1->setRecordSource(wholeTableSelect(t) + kOrderByName);
        Data1->Refresh();
        auto& rs = Data1->recordset();
        rs.MoveLast();
        rs.MoveFirst();
        // ActiveDataSet and the tick change only once the new table has been read.
        ActiveDataSet = QString::fromLatin1(t.activeName);
        m_activeTick = Index;
        showActiveTick();
        ShowCount(QStringLiteral(" Records"));
        ApplyLayout(true);
    } catch (const RuntimeError& e) {
        showActiveTick();  // the tick stays on the table chosen before
        MsgBox(e.description(), platform::vbExclamation, QStringLiteral("DataBase Error"));
        platform::SetMousePointer(platform::vbDefault);
    }
}

void Minerals::showActiveTick() {
    for (int i = 0; i < 5; ++i) mnuActive1[i]->setChecked(i == m_activeTick);
}

void Minerals::Command1_Click(int Index) {
    try {
        // Find and Refresh need the table of ActiveDataSet; with none they do nothing, though the
        // layout below is still applied.
        const MineralTable* t = tableForActive(ActiveDataSet);
        auto& rs = Data1->recordset();
        switch (Index) {
        case 0: {  // Find
            if (!t) break;
            const QString column = Combo1[0]->currentText();
            const QString select = findSelect(*t);
            if (column == QLatin1String("Mineral Name")) {
                // The text as typed, never read as a number.  A NUL character
                // would end the text in the engine's pattern match and the
                // search would quietly take only what stands before it.
                const QString text = Text1->text();
                if (text.contains(QChar(0))) {
                    MsgBox(QStringLiteral("The search text holds a NUL character (code 0), which no mineral name "
                                          "holds.  Delete it and search again."),
                           platform::vbExclamation, QStringLiteral("No Matches"));
                    break;
                }
                // The typed text becomes a bound Like pattern, "Quartz" giving "*Quartz*", so
                // quotes in it need no escaping.
                Data1->setRecordSource(select + QStringLiteral("Where [Mineral Name] Like ?") + kOrderByName,
                                       {QStringLiteral("*") + text + QStringLiteral("*")});
                findAndCount(*t);
                break;
            }
            const bool spacing = column == QLatin1String("d1") || column == QLatin1String("d2") ||
                                 column == QLatin1String("d3") || column == QLatin1String("d1,d2") ||
                                 column == QLatin1String("d1,d2,d3");
            if (!spacing) {
                // Any other column leaves the record source as it is.
                findAndCount(*t);
                break;
            }
            double tolerance = 0;
            // The tolerance must be a number; text such as "abc" raises error 13, which the
            // handler below shows.
            if (!vb::TryCDbl(Combo2->currentText(), tolerance)) throw RuntimeError(13, QStringLiteral("Type mismatch"));
            // Val takes the search text's leading number, so "2.000" gives 2 and text with no
            // number gives 0.
            const double value = vb::Val(Text1->text());
            // Example: 2.000 within 0.001 gives float bounds nearest 1.999 and 2.001, and
            // sqlNumber passes them as exactly 1.999 and 2.001, so table values of 1.999 and 2.001
            // both fall inside the window.
            const float lo = vb::CSng(value - tolerance);
            const float hi = vb::CSng(value + tolerance);
            // A bound that is not finite as a float stops the search with error 6 before any query
            // is built.
            if (!std::isfinite(lo) || !std::isfinite(hi)) throw RuntimeError(6, QStringLiteral("Overflow"));
            const QVariant l = sqlNumber(lo), h = sqlNumber(hi);
            const QString window = QStringLiteral("[%1] >= ? And [%1] <= ?");
            if (column == QLatin1String("d1") || column == QLatin1String("d2") || column == QLatin1String("d3")) {
                // The column is upper-cased for the field, "d1" giving [D1], and the matches are
                // sorted on that field.
                const QString f = column.toUpper();
                Data1->setRecordSource(select + QStringLiteral("Where ") + window.arg(f) +
                                           QStringLiteral(" Order By [%1] ASC").arg(f),
                                       {l, h});
            } else if (column == QLatin1String("d1,d2")) {
                // A record matches when either spacing falls in the window; each window takes its
                // own pair of parameters, and the result is sorted on D2.
                Data1->setRecordSource(select + QStringLiteral("Where ") + window.arg("D1") + QStringLiteral(" Or ") +
                                           window.arg("D2") + QStringLiteral(" Order By [D2] ASC"),
                                       {l, h, l, h});
            } else if (column == QLatin1String("d1,d2,d3")) {
                Data1->setRecordSource(select + QStringLiteral("Where ") + window.arg("D1") + QStringLiteral(" Or ") +
                                           window.arg("D2") + QStringLiteral(" Or ") + window.arg("D3") +
                                           QStringLiteral(" Order By [D2] ASC"),
                                       {l, h, l, h, l, h});
            }
            findAndCount(*t);
            break;
        }
        // Returns at once so nothing touches the unloaded window's grid afterwards.
        case 1:  // Close
            Unload();
            platform::SetMousePointer(platform::vbDefault);
            return;
        case 2:  // Refresh
            if (!t) break;
            Data1->setRecordSource(wholeTableSelect(*t) + kOrderByName);
            Data1->Refresh();
            rs.MoveLast();
            ShowCount(QStringLiteral(" Records"));
            rs.MoveFirst();
            break;
        case 3:
            Print1();
            break;
        case 4: {  // More Info
            // Column 6 holds the current row's mineral name; its first six characters go to the
            // information window, so "Calcite" becomes "Calcit" and, in that window's load, the
            // pattern "*Calcit*".
            vaSpread1->setCol(6);
            MineralInfoName = vaSpread1->Text().left(6);
            Info::showInfo();
            break;
        }
        case 5:
            PrintAll();
            break;
        default:
            break;
        }
        // Every command that reaches here, the prints and More Info included, restores the full
        // column layout.
        ApplyLayout();
        platform::SetMousePointer(platform::vbDefault);
    } catch (const RuntimeError& e) {
        MsgBox(e.description(), platform::vbExclamation, QStringLiteral("Database Error"));
        platform::SetMousePointer(platform::vbDefault);
    }
}

// Refreshes with the record source the caller just set. With no match, the whole table comes back
// in name order after the message and is counted as Records; otherwise the hits are counted as
// Matches, e.g. "12 Matches".
void Minerals::findAndCount(const MineralTable& table) {
    auto& rs = Data1->recordset();
    Data1->Refresh();
    if (rs.RecordCount() == 0) {
        Data1->setRecordSource(wholeTableSelect(table) + kOrderByName);
        Data1->Refresh();
        MsgBox(QStringLiteral("No Matches, Try Entering Different Search Terms"), platform::vbInformation,
               QStringLiteral("No Matches"));
        rs.MoveLast();
        ShowCount(QStringLiteral(" Records"));
        rs.MoveFirst();
    } else {
        rs.MoveLast();
        ShowCount(QStringLiteral(" Matches"));
        rs.MoveFirst();
    }
}

void Minerals::mnuCopy_Click() {
    try {
        QString text;
        // Copies the current row's seven cells as the grid shows them, each preceded by a tab
        // character, so the text starts with one; column 0 is selected again afterwards.
        for (int c = 0; c <= 6; ++c) {
            vaSpread1->setCol(c);
            text += u'\t' + vaSpread1->Text();
        }
        platform::ClipboardClear();
        platform::ClipboardSetText(text);
        vaSpread1->setCol(0);
    } catch (const RuntimeError&) {
        // Nothing to copy: the clipboard keeps what it held.
    }
}

void Minerals::setEditing(bool on) { ShowMineralEditing(*Data1, mnuEdit2, {mnuRecord[0], mnuRecord[1]}, on); }

void Minerals::mnuEdit2_Click(int Index) {
    // The full layout is reapplied only when the control was refreshed in the new state.
    if (SwitchMineralEditing(*Data1, Index, [this](bool on) { setEditing(on); })) ApplyLayout();
}

void Minerals::mnuRecord_Click(int Index) {
    auto& rs = Data1->recordset();
    try {
        if (Index == 0) {
            AddEmptyMineralRecord(*Data1);
            ApplyLayout();
        } else if (Index == 1) {
            // Deletion stops at fewer than two records, so the last record of a table cannot be
            // deleted.
            if (rs.RecordCount() < 2) {
                MsgBox(QStringLiteral("Empty Database"), platform::vbCritical, QStringLiteral("Empty Database"));
                return;
            }
            // Field 6 is the Mineral Name column, named in the confirmation.
            if (DeleteMineralRecord(rs, 6)) ApplyLayout();
        }
    } catch (const RuntimeError& e) {
        MsgBox(e.description(), platform::vbExclamation, QStringLiteral("Database Error"));
        platform::SetMousePointer(platform::vbDefault);
    }
}

void Minerals::sortBy(int key, bool descending) {
    static const char* const fields[4] = {"d1", "d2", "d3", "Mineral Name"};
    // A key outside 0..3 returns before the hourglass is shown.
    if (key < 0 || key > 3) return;
    platform::SetMousePointer(platform::vbHourglass);
    try {
        const MineralTable* t = tableForActive(ActiveDataSet);
        if (!t) throw platform::DatabaseError(QStringLiteral("No mineral table is chosen."));
        // The control is pointed again at MineralDBPath, which is the per-user copy once editing
        // has moved onto it.
        Data1->setDatabaseName(MineralDBPath);
        // Example: descending by d2 on XRD Minerals A gives "SELECT * From [xray 2012]Order By
        // [d2] DESC".
        Data1->setRecordSource(wholeTableSelect(*t) + QStringLiteral("Order By [%1] %2")
                                                           .arg(QLatin1String(fields[key]),
                                                                descending ? QStringLiteral("DESC") : QStringLiteral("ASC")));
        Data1->Refresh();
        auto& rs = Data1->recordset();
        rs.MoveLast();
        ShowCount(QStringLiteral(" Records"));
        rs.MoveFirst();
        ApplyLayout();
    } catch (const RuntimeError& e) {
        MsgBox(e.description(), platform::vbExclamation, QStringLiteral("Search Error"));
    }
    // Reached after success and after a reported error alike, so the hourglass does not stay.
    platform::SetMousePointer(platform::vbDefault);
}

void Minerals::mnuSort1_Click(int Index) { sortBy(Index, false); }
void Minerals::mnuSortde_Click(int Index) { sortBy(Index, true); }

void Minerals::mnuExit_Click() { Unload(); }

// Help Contents and About go to the handlers registered under these names.
void Minerals::mnuHelpContents_Click() { runMenuHandler(QStringLiteral("mnuHelpContents")); }

void Minerals::mnuAbout_Click() { runMenuHandler(QStringLiteral("mnuHelpAbout")); }

void Minerals::mnuPrintAll_Click() { PrintAll(); }
void Minerals::mnuPrint1_Click() { Print1(); }

void Minerals::PrintAll() { printMineralRecords(*vaSpread1, ActiveDataSet, MineralPrintKind::All); }
void Minerals::Print1() { printMineralRecords(*vaSpread1, ActiveDataSet, MineralPrintKind::CurrentRow); }

void OpenMineralsDatabase() {
    // DataSet is set before Show so the browser's load reads XRD Minerals A.
    DataSet = QStringLiteral("XRD Minerals A");
    Minerals::Show();
}

void registerMineralCommands() {
    // The handler ignores its integer argument.
    registerMenuHandler(QStringLiteral("mnuMinerals"), [](int) { OpenMineralsDatabase(); });
}
