/*
 * Builds and drives the main frame window: a QMdiArea for the sheet windows, two status-bar
 * labels, a menu bar made from the kMenuBar table and a toolbar made from kToolbar. Menu items and
 * toolbar buttons both end in the command registry. A click first commits any cell edit in
 * progress on the active sheet, then runs the handler registered under the item's name and index,
 * and most buttons just replay a menu item. Load prepares the program-wide sheet lists and
 * settings, handing over to FallbackLoad when a std::exception escapes. closeEvent asks every
 * sheet before closing them all and writing the settings.
 */
#include "app/MDIForm1.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <stdexcept>

#include "app/AppState.h"
#include "app/Commands.h"
#include "app/FrameServices.h"
#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "app/ShellCommands.h"
#include "app/ToolbarImages.h"
#include "app/frmAbout.h"
#include "files/FileCommands.h"
#include "peakplot/PlotSettings.h"
#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/MenuTable.h"
#include "platform/ShownPart.h"
#include "platform/HelpViewer.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"

using namespace platform;

namespace {

// The menu bar as the frame creates it.
using platform::MenuEntry;
// Short names for the platform's menu flags, so the table rows stay readable. Items marked
// SheetSwitched come back in the built table's marked list, which EnableMenus and DisableMenus
// switch together with the sheet buttons.
enum : unsigned {
    SheetSwitched = platform::MenuMarked,
    Checked = platform::MenuChecked,
    Hidden = platform::MenuHidden,
    Disabled = platform::MenuDisabled,
    Submenu = platform::MenuSubmenu,
};

// Each row gives the parent menu (empty for a top-level menu), the caption (& before the access
// key, - for a separator), the item name, the index within an item array (-1 for a plain item) and
// the flags. Items sharing a name form an array that one handler serves by index: Copy, Cut and
// Paste are mnuEdit1 0, 1 and 2. The four captionless mnuFileUpdate items get their text from
// UpdateRecentItems.
const MenuEntry kMenuBar[] = {
    {"", "&File", "mnuFile", -1, Submenu},
    {"mnuFile", "&New", "mnuNew", -1, 0},
    {"mnuFile", "&Close", "mnuClose", -1, SheetSwitched},
    {"mnuFile", "-", "mnuSepBar22", -1, 0},
    {"mnuFile", "&Import...", "mnuImport", -1, SheetSwitched},
    {"mnuFile", "Import &Text File...", "mnuImport2", -1, SheetSwitched},
    {"mnuFile", "&Open...", "mnuOpen", -1, 0},
    {"mnuFile", "-", "mnuSepBar71", -1, 0},
    {"mnuFile", "&Save", "mnuSave", -1, SheetSwitched},
    {"mnuFile", "Save &As...", "mnuSaveAs", -1, SheetSwitched},
    {"mnuFile", "Con&vert File...", "mnuConvert", -1, Hidden | Disabled},
    {"mnuFile", "-", "mnuSepBar2", -1, 0},
    {"mnuFile", "&Print Spreadsheet...", "mnuPrintSpread", -1, SheetSwitched},
    {"mnuFile", "Print Set&up...", "mnuPrintSetup", -1, SheetSwitched},
    {"mnuFile", "-", "mnuSepBar3", -1, 0},
    {"mnuFile", "&Exit", "mnuExit", -1, 0},
    {"mnuFile", "-", "mnusepbar21", -1, 0},
    {"mnuFile", "", "mnuFileUpdate", 0, 0},
    {"mnuFile", "", "mnuFileUpdate", 1, 0},
    {"mnuFile", "", "mnuFileUpdate", 2, 0},
    {"mnuFile", "", "mnuFileUpdate", 3, 0},
    {"", "&Edit", "mnuEdit", -1, Submenu},
    {"mnuEdit", "&Undo", "mnuUndo", -1, SheetSwitched},
    {"mnuEdit", "-", "mnuSepBar36", -1, 0},
    {"mnuEdit", "&Copy", "mnuEdit1", 0, SheetSwitched},
    {"mnuEdit", "Cu&t", "mnuEdit1", 1, SheetSwitched},
    {"mnuEdit", "&Paste", "mnuEdit1", 2, SheetSwitched},
    {"mnuEdit", "-", "mnusepbar20", -1, 0},
    {"mnuEdit", "&Insert Row", "mnuInsert", -1, SheetSwitched},
    {"mnuEdit", "&Delete Row", "mnuDelete", 0, SheetSwitched},
    {"mnuEdit", "Delete &All Rows", "mnuDelete", 1, SheetSwitched},
    {"mnuEdit", "-", "mnuSepBar28", -1, 0},
    {"mnuEdit", "&View\\Edit File...", "mnuViewFile", -1, SheetSwitched},
    {"", "&Search", "mnuSearch", -1, Submenu},
    {"mnuSearch", "&Find...", "mnuSearch1", 0, SheetSwitched},
    {"mnuSearch", "Find &Next", "mnuSearch1", 1, SheetSwitched},
    {"mnuSearch", "&Replace...", "mnuSearch1", 2, SheetSwitched},
    {"", "S&ort", "mnuSort", -1, Submenu},
    {"mnuSort", "&Two-theta", "mnuTwoTheta", -1, SheetSwitched},
    {"mnuSort", "&D-spacing", "mnuDspacing", -1, SheetSwitched},
    {"mnuSort", "&Intensity", "mnuIntensity", -1, SheetSwitched},
    {"mnuSort", "&Crystal Name", "mnuName", -1, SheetSwitched},
    {"", "&Calc", "mnuCalc", -1, Submenu},
    {"mnuCalc", "2-theta", "mnuCalc1", 0, SheetSwitched},
    {"mnuCalc", "&D-spacings", "mnuCalc1", 1, SheetSwitched | Checked},
    {"", "&Database", "mnuData", -1, Submenu},
    {"mnuData", "Open Minerals X-ray Database", "mnuMinerals", -1, 0},
    {"mnuData", "Open &External Database", "mnuDatabase", -1, 0},
    {"mnuData", "American Mineralogist Crystal Structure Database...", "mnuAmeriMin", -1, 0},
    {"mnuData", "&RRuFF Mineral Database...", "mnuRuff", -1, 0},
    {"", "&Options", "mnuOptions", -1, Submenu},
    {"mnuOptions", "Plot& Peak File...", "mnuGraphOptions", -1, SheetSwitched},
    {"mnuOptions", "Plot &Scan File...", "mnuPlotScan", -1, SheetSwitched},
    {"mnuOptions", "-", "mnuSepBar73", -1, 0},
    {"mnuOptions", "&Database...", "mnuDatabase2", -1, SheetSwitched},
    {"mnuOptions", "-", "mnuSepBar30", -1, 0},
    {"mnuOptions", "Assig&n Crystal Colors", "mnuCalcColors", -1, SheetSwitched},
    {"mnuOptions", "A&uto Colors", "mnuAutoColors", -1, SheetSwitched | Checked},
    {"mnuOptions", "&Colors...", "mnuColors", -1, SheetSwitched},
    {"mnuOptions", "-", "mnuSepBar39", -1, 0},
    {"mnuOptions", "&Grid", "mnuGrid", -1, SheetSwitched | Submenu},
    {"mnuGrid", "Move &Down", "mnuGrid1", 0, 0},
    {"mnuGrid", "Move &Right", "mnuGrid1", 1, 0},
    {"mnuOptions", "&Headers", "mnuHeader", -1, SheetSwitched | Submenu},
    {"mnuHeader", "&Letters", "mnuHeaders1", 0, 0},
    {"mnuHeader", "&Numbers", "mnuHeaders1", 1, 0},
    {"mnuOptions", "-", "mnuSEpBar75", -1, 0},
    {"mnuOptions", "&Define Columns...", "mnuDefCols", -1, SheetSwitched},
    {"mnuOptions", "&Insert Column Headings", "mnuHeadings", -1, SheetSwitched},
    {"mnuOptions", "-", "mnuSepBar32", -1, 0},
    {"mnuOptions", "&Extract Peaks...", "mnuExtract", -1, SheetSwitched},
    {"mnuOptions", "Refine P&eaks...", "mnuRefinePeaks", -1, SheetSwitched},
    {"mnuOptions", "-", "mnuSepBar74", -1, 0},
    {"mnuOptions", "&Auto Search/Match...", "mnuAutoSearchM", -1, SheetSwitched},
    {"mnuOptions", "Search/&Match...", "mnuSearchMatch", -1, SheetSwitched},
    {"mnuOptions", "Search Mineral From Data&base...", "mnuSearchMin", -1, SheetSwitched},
    {"mnuOptions", "-", "mnuSepBar33", -1, 0},
    {"mnuOptions", "F&ormat...", "mnuFormat", -1, SheetSwitched},
    {"mnuOptions", "&Intensity to Percentage...", "mnuPercent", -1, SheetSwitched},
    {"mnuOptions", "&Normalize...", "mnuNormalize", -1, 0},
    {"mnuOptions", "Set &Wavelength...", "mnuWave", -1, SheetSwitched},
    {"mnuOptions", "-", "mnusepbar35", -1, 0},
    {"mnuOptions", "&Restore Settings", "mnuDefaults", -1, 0},
    {"", "&Window", "WindowMain", -1, Submenu},
    {"WindowMain", "&Arrange", "WindowArrange", 0, SheetSwitched},
    {"", "&Help", "mnuHelp", -1, Submenu},
    {"mnuHelp", "&Contents", "mnuHelpContents", -1, 0},
    {"mnuHelp", "-", "mnuSepBar5", -1, 0},
    {"mnuHelp", "&Internet Home", "mnuWeb", -1, 0},
    {"mnuHelp", "Get &Update...", "mnuUpdate2", -1, 0},
    {"mnuHelp", "-", "mnuSepBar91", -1, 0},
    {"mnuHelp", "Demo Data...", "mnuDemoData", -1, 0},
    {"mnuHelp", "-", "mnuSepBar45", -1, 0},
    {"mnuHelp", "&About Korvane", "mnuHelpAbout", -1, 0},
};

// One toolbar slot. The key names the button for lookups and for handler dispatch; picture is the
// image index passed to ToolbarIcon and kept as the action's data.
struct ToolEntry {
    const char* key;      // empty for a separator
    const char* tooltip;
    int picture;
};
// Buttons appear in row order, and each row with an empty key becomes a separator. Picture numbers
// follow the images, not the order, so Plot Scanfile uses 9 and Plot Peaks 8.
const ToolEntry kToolbar[] = {
    {"", "", 0},
    {"New", "New", 1},
    {"", "", 0},
    {"Open", "Open File", 2},
    {"Save", "Save File", 3},
    {"", "", 0},
    {"Print", "Print", 4},
    {"", "", 0},
    {"Delete Row", "Delete Row", 5},
    {"Insert Row", "Insert Row", 6},
    {"", "", 0},
    {"Calculate", "Calculate", 7},
    {"", "", 0},
    {"Plot Scanfile", "Plot Scanfile", 9},
    {"Plot Peaks", "Plot Peaks", 8},
    {"", "", 0},
    {"SearchM", "Search/Match", 15},
    {"AutoSearchM", "Auto Search/Match", 14},
};

}  // namespace

// The central area and both labels exist before the menus and the toolbar are built, and the
// handlers are registered last. Lambdas that capture this act on this frame. Those going through
// frame() look the frame up at click time, so they do nothing unless AppState holds a frame, which
// createFrame sets only after this constructor returns.
MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MDIForm1");
    setWindowIcon(ProgramIcon());
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName("mdiArea");
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    // Both labels take stretch factor 1, so the wavelength and the cell position share the bar's
    // width equally.
    statusBar()->addWidget(Label1, 1);
    statusBar()->addWidget(Label2, 1);

    buildMenus();
    buildToolbar();

    registerMenuHandler("mnuNew", [](int) { FileNew(); });
    registerMenuHandler("mnuSave", [](int) { FileSave(); });
    registerMenuHandler("mnuSaveAs", [](int) {
        FileSaveAs();
        SetMousePointer(vbDefault);
    });
    registerMenuHandler("mnuClose", [this](int) { mnuClose_Click(); });
    registerMenuHandler("mnuExit", [this](int) { mnuExit_Click(); });
    registerMenuHandler("WindowArrange", [this](int i) { WindowArrange_Click(i); });
    registerMenuHandler("mnuDefaults", [](int) {
        if (MDIForm1* f = frame()) f->mnuDefaults_Click();
    });
    registerMenuHandler("mnuHeaders1", [](int i) {
        if (MDIForm1* f = frame()) f->mnuHeaders1_Click(i);
    });
    registerMenuHandler("mnuGrid1", [](int i) {
        if (MDIForm1* f = frame()) f->mnuGrid1_Click(i);
    });
    registerMenuHandler("mnuHeadings", [](int) {
        if (MDIForm1* f = frame()) f->mnuHeadings_Click();
    });
    registerMenuHandler("mnuHelpContents", [](int) { ShowHelpContents(); });
    registerMenuHandler("mnuHelpAbout", [](int) { ShowAbout(); });
    // registerAllCommands runs after the frame's own handlers and also installs the cleanup run
    // after a command ends in an unexpected error.
    registerShellCommands();
    registerAllCommands();
}

MDIForm1::~MDIForm1() = default;

// Every menu item's click comes to the callback given to BuildMenuBar. The callback commits a
// pending grid edit, so the command sees the typed value, then dispatches by item name and array
// index. The returned table fills the name lookups and the list of sheet-switched items.
void MDIForm1::buildMenus() {
    platform::MenuTable table =
        platform::BuildMenuBar(menuBar(), kMenuBar, [this](const QString& name, int index) {
            commitSheetEdit();
            runMenuHandler(name, index);
        });
    m_items = table.items;
    m_menus = table.menus;
    m_sheetSwitched = table.marked;
    // Check marks that follow the program's values.
    for (const char* n : {"mnuCalc1", "mnuGrid1", "mnuHeaders1"})
        for (int i = 0; i < 2; ++i) menuItem(n, i)->setCheckable(true);
    menuItem("mnuAutoColors")->setCheckable(true);

    // The Window menu's list of sheets is rebuilt each time the menu is about to show, so it
    // matches the windows open at that moment; platform::Guarded wraps the slot.
    m_windowMenu = m_menus.value("WindowMain");
    connect(m_windowMenu, &QMenu::aboutToShow, this, platform::Guarded([this] { updateWindowMenu(); }));
}

// The entries added at the previous opening, separator included, are removed and scheduled for
// deletion before new ones are made. Each window gets a checkable entry numbered from 1, with &
// before the number: windows titled Sheet1 and Sheet2 appear as 1 Sheet1 and 2 Sheet2, with access
// keys 1 and 2. The current window's entry is checked.
void MDIForm1::updateWindowMenu() {
    for (QAction* a : m_windowListActions) {
        m_windowMenu->removeAction(a);
        a->deleteLater();
    }
    m_windowListActions.clear();
    const auto windows = mdiArea->subWindowList();
    // With no windows open, no separator is added and Arrange stands alone. The separator joins
    // the tracked list, so the next opening removes it.
    if (!windows.isEmpty()) m_windowListActions.append(m_windowMenu->addSeparator());
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        ++n;
        QAction* a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(n).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == mdiArea->currentSubWindow());
        // Each entry keeps the pointer of its own window and activates that window when chosen.
        connect(a, &QAction::triggered, this, platform::Guarded([this, w] { mdiArea->setActiveSubWindow(w); }));
        m_windowListActions.append(a);
    }
}

// The toolbar is fixed in place and shows icons only. Each keyed entry becomes an action named
// Toolbar1: plus its key, carrying its tooltip and picture index; its click sends the key to
// Toolbar1_ButtonClick. m_buttons finds a button by key, and m_buttonKeys keeps the keys in
// toolbar order.
void MDIForm1::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->setIconSize(kToolbarPictureSize);
    for (const ToolEntry& t : kToolbar) {
        const QString key = QString::fromLatin1(t.key);
        if (key.isEmpty()) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction* a = Toolbar1->addAction(key);
        a->setObjectName("Toolbar1:" + key);
        a->setToolTip(QString::fromLatin1(t.tooltip));
        a->setData(t.picture);
        a->setIcon(ToolbarIcon(t.picture));
        connect(a, &QAction::triggered, this, platform::Guarded([this, key] { Toolbar1_ButtonClick(key); }));
        m_buttons.insert(key, a);
        m_buttonKeys.append(key);
    }
}

// Items are looked up by the key that menuItemKey builds from the name and the array index, -1 for
// a plain item as in kMenuBar.
QAction* MDIForm1::menuItem(const QString& name, int index) const {
    return m_items.value(platform::menuItemKey(name, index));
}
QMenu* MDIForm1::menu(const QString& name) const { return m_menus.value(name); }
QAction* MDIForm1::toolButton(const QString& key) const { return m_buttons.value(key); }
QStringList MDIForm1::toolButtonKeys() const { return m_buttonKeys; }
QList<QAction*> MDIForm1::sheetSwitchedItems() const { return m_sheetSwitched; }

// The buttons switched together with the sheet items. New and Open are not among them, so
// switching leaves those two as they are.
const QStringList& MDIForm1::sheetSwitchedButtonKeys() {
    static const QStringList keys{"Save",          "Print",      "Delete Row", "Insert Row", "Calculate",
                                  "Plot Scanfile", "Plot Peaks", "SearchM",    "AutoSearchM"};
    return keys;
}

namespace {
// The menu item whose command a toolbar button runs (index -1 for a plain
// item; Calculate takes the Calc item that carries the check mark).  The
// search buttons run steps of their own.
struct ToolCommand {
    const char* key;
    const char* item;
    int index;
};
// Delete Row runs index 0, the single-row delete rather than Delete All Rows. The Calculate row is
// not used for routing, because Toolbar1_ButtonClick handles Calculate before looking here;
// toolButtonHasHandler uses it to ask whether mnuCalc1 has a handler.
const ToolCommand kToolCommands[] = {
    {"New", "mnuNew", -1},          {"Open", "mnuOpen", -1},          {"Save", "mnuSave", -1},
    {"Delete Row", "mnuDelete", 0}, {"Insert Row", "mnuInsert", -1},  {"Calculate", "mnuCalc1", -1},
    {"Plot Scanfile", "mnuPlotScan", -1}, {"Plot Peaks", "mnuGraphOptions", -1}, {"Print", "mnuPrintSpread", -1},
};
// A linear search by key. Keys without a row, such as SearchM, AutoSearchM or an empty separator
// key, give null.
const ToolCommand* toolCommand(const QString& key) {
    for (const ToolCommand& t : kToolCommands)
        if (key == QLatin1String(t.key)) return &t;
    return nullptr;
}
// The two named commands a search button runs, in order. Any other key gets the empty list, which
// callers take to mean the key is not a search button.
const QStringList& searchSteps(const QString& key) {
    static const QStringList match{"SearchMatch1", "SearchMatchSheet"};
    static const QStringList automatic{"AutoSearchM", "AutoSearchSheet"};
    static const QStringList none;
    return key == QLatin1String("SearchM") ? match : key == QLatin1String("AutoSearchM") ? automatic : none;
}
}  // namespace

// A cell still being edited is committed before a command runs, so the command reads the typed
// value rather than the cell's earlier content.
void MDIForm1::commitSheetEdit() {
    Main1* sheet = ActiveSheet();
    if (sheet && sheet->Grid1 && sheet->Grid1->isEditing()) sheet->Grid1->commitEdit();
}

// A pending cell edit is committed and Undo disabled before the button's command runs. Routing
// takes the first case that applies: a handler registered for the key, the search buttons' own
// steps, Calculate, then the menu item from kToolCommands; a key that matches none does nothing. A
// std::exception from any of them is shown in a message, and the pointer is set back to the
// default.
void MDIForm1::Toolbar1_ButtonClick(const QString& key) {
    commitSheetEdit();
    SetUndoEnabled(false);
    try {
        if (runToolbarHandler(key)) return;
        if (key == QLatin1String("SearchM")) {
            toolbarSearchMatch();
        } else if (key == QLatin1String("AutoSearchM")) {
            toolbarAutoSearch();
        } else if (key == QLatin1String("Calculate")) {
            // The direction whose Calc item carries the check mark.
            SetMousePointer(vbHourglass);
            // Index 0 is the 2-theta item and 1 the D-spacings item. With D-spacings checked, as
            // kMenuBar starts it, the button runs mnuCalc1 with index 1, and the hourglass shows
            // only while that handler runs.
            runMenuHandler("mnuCalc1", menuItem("mnuCalc1", 0)->isChecked() ? 0 : 1);
            SetMousePointer(vbDefault);
        } else if (const ToolCommand* t = toolCommand(key)) {
            // Each button runs the command of its menu item.
            runMenuHandler(QString::fromLatin1(t->item), t->index);
        }
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Error"));
        SetMousePointer(vbDefault);
    }
}

// Mirrors the routing of Toolbar1_ButtonClick. It is true when a handler is registered for the
// key, when a search button has commands registered for both its steps, or when the mapped menu
// item has a handler (mnuCalc1 for Calculate). Separator and unknown keys give false.
bool MDIForm1::toolButtonHasHandler(const QString& key) const {
    if (hasToolbarHandler(key)) return true;
    const QStringList& steps = searchSteps(key);
    if (!steps.isEmpty()) return std::all_of(steps.begin(), steps.end(), [](const QString& s) { return hasCommand(s); });
    const ToolCommand* t = toolCommand(key);
    return t && hasMenuHandler(QString::fromLatin1(t->item));
}

// runCommand returning false means the first step has no registered command, so nothing more runs.
// CancelFlag is cleared at each stop so it does not carry over to the next command. Only a search
// that runs to the end lays out the active sheet.
void MDIForm1::toolbarSearchMatch() {
    const QStringList& steps = searchSteps(QStringLiteral("SearchM"));
    if (!runCommand(steps[0])) return;  // the dialog is not there
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    runCommand(steps[1]);
    if (CancelFlag) {  // stopped early: no result sheet to lay out
        CancelFlag = false;
        return;
    }
    // The result sheet: long names run into the empty cells beside them.
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    sheet->Grid1->setAllowCellOverflow(true);
    // The name column and the three after it get width 10; with NameCol at its stored default of
    // 5, these are columns 5 to 8.
    for (int c = NameCol; c <= NameCol + 3; ++c)
        sheet->Grid1->setColWidth(c, 10);
}

// The same two-step run as the Search/Match button, without laying out a result sheet afterwards.
void MDIForm1::toolbarAutoSearch() {
    const QStringList& steps = searchSteps(QStringLiteral("AutoSearchM"));
    if (!runCommand(steps[0])) return;  // the dialog is not there
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    runCommand(steps[1]);
}

void MDIForm1::mnuClose_Click() {
    // Only the active window is told to close; its own close handling decides whether it actually
    // goes.
    if (QMdiSubWindow* w = mdiArea->currentSubWindow()) w->close();
}

void MDIForm1::mnuExit_Click() { close(); }

// The area's cascade alone shrinks every sheet to the smallest size its grid
// allows (two columns); each cascaded sheet keeps at least the size a new
// sheet has (8800 x 4600 twips), as far as the area has room beside and
// below its place.
void MDIForm1::WindowArrange_Click(int) {
    // A viewport 800 pixels wide with a window cascaded to x = 600 gives a width limit of at most
    // 200. A window 150 wide then grows to 200, while one 300 wide keeps 300. A window placed
    // beyond the room gets a negative limit and keeps its size.
    mdiArea->cascadeSubWindows();
    const QRect room = mdiArea->viewport()->rect();
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        if (sub->isMinimized() || sub->isMaximized()) continue;
        const int width = std::min(TwipsToPixelsX(8800), room.width() - sub->x());
        const int height = std::min(TwipsToPixelsY(4600), room.height() - sub->y());
        sub->resize(std::max(width, sub->width()), std::max(height, sub->height()));
    }
}

// After the user confirms, the Restore set and the default column map are applied, and colours 1
// to 15 are copied from RestoreColors. The four recent files are then cleared and their items
// refreshed, and the wavelength list is refilled before the status line shows the wavelength
// again.
void MDIForm1::mnuDefaults_Click() {
    MsgResult = MsgBox(QStringLiteral("Restore all program settings to their factory settings?"), vbOKCancel,
                       QStringLiteral("Restore Settings?"));
    if (MsgResult != vbOK) return;

    ApplySettingSet(SettingSet::Restore);
    SetDefaultColumnMap();
    const auto& colors = RestoreColors();
    // Slot 0 of the palette is unused, so copying starts at 1, as in FallbackLoad.
    for (size_t i = 1; i < colors.size(); ++i) Colors[i] = colors[i];

    // Recent files live in Files slots 1 to 4, and UpdateRecentItems shows slot i + 1 on item i.
    for (int i = 1; i <= 4; ++i) Files[size_t(i)].clear();
    UpdateRecentItems();

    // An empty entry at slot 0 keeps the wavelength entries numbered from 1.
    Wavelengths.assign(1, QString());
    for (const QString& entry : FactoryWavelengths()) Wavelengths.push_back(entry);
    ShowWavelength();

    // The check marks follow the restored values.
    menuItem("mnuAutoColors")->setChecked(AutoColors);
    // The Restore set gives Headers Letters and Grid false, so Letters and Move Down are the items
    // that get the marks.
    menuItem("mnuHeaders1", 0)->setChecked(true);
    menuItem("mnuHeaders1", 1)->setChecked(false);
    menuItem("mnuGrid1", 0)->setChecked(true);
    menuItem("mnuGrid1", 1)->setChecked(false);
}

// Indexes other than 0 and 1 do nothing. Numbers sets header display 1 and Letters sets 2, on the
// active sheet's grid only. The global Headers value carries the choice, and the two items' marks
// are set opposite each other.
void MDIForm1::mnuHeaders1_Click(int index) {
    if (index != 0 && index != 1) return;
    const bool numbers = index == 1;
    Headers = numbers ? "Numbers" : "Letters";
    if (Main1* sheet = ActiveSheet()) sheet->Grid1->setColHeaderDisplay(numbers ? 1 : 2);
    menuItem("mnuHeaders1", 1)->setChecked(numbers);
    menuItem("mnuHeaders1", 0)->setChecked(!numbers);
}

// Grid true stands for Move Right (index 1), false for Move Down (index 0).
void MDIForm1::mnuGrid1_Click(int index) {
    if (index != 0 && index != 1) return;
    ::Grid = index == 1;
    menuItem("mnuGrid1", 1)->setChecked(::Grid);
    menuItem("mnuGrid1", 0)->setChecked(!::Grid);
}

void MDIForm1::mnuHeadings_Click() {
    SetUndoEnabled(false);
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    sheet->PlaceHeadings();
    // The headings row changed: closing the sheet asks to save it.
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
}

// The dialog opens on the font held in the grid-font values, and Cancel leaves everything
// unchanged. An accepted font is stored in those values and applied to the active sheet's grid
// only. It is set on a copy of that grid's own font, so attributes the values do not cover stay as
// they were.
void MDIForm1::GridFont() {
    try {
        QFont current(GridFontName);
        current.setPointSizeF(GridFontSize);
        current.setBold(GridFontBold);
        current.setItalic(GridFontItalic);
        QFontDialog dialog(current, this);
        dialog.setWindowTitle(QStringLiteral("Font"));
        if (ShowModal(&dialog) != QDialog::Accepted) return;  // cancelled
        const QFont chosen = dialog.currentFont();
        GridFontName = chosen.family();
        GridFontSize = float(chosen.pointSizeF());
        GridFontBold = chosen.bold();
        GridFontItalic = chosen.italic();
        if (Main1* sheet = ActiveSheet()) {
            QFont f = sheet->Grid1->font();
            f.setFamily(GridFontName);
            f.setPointSizeF(GridFontSize);
            f.setBold(GridFontBold);
            f.setItalic(GridFontItalic);
            sheet->Grid1->setFont(f);
        }
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Font Error"));
    }
}

// The screen size is taken before the start-up set is applied, and Load then uses it to size,
// centre and perhaps maximise the frame.
void MDIForm1::Init1() {
    ScreenWidth = ScreenWidthTwips();
    ScreenHeight = ScreenHeightTwips();
    ApplySettingSet(SettingSet::StartUp);
    SetDefaultColumnMap();
}

void MDIForm1::ShowWavelength() {
    // The entry comes from files and may be megabytes long: the label gets
    // what can show in the widest the frame is or the desktop allows.
    const int room = std::max(width(), screen() ? screen()->virtualGeometry().width() : 0);
    Label1->setText(ShownPart(QStringLiteral("Rad: ") + Wavelength, Label1->fontMetrics(), room));
}

// The path is kept unchanged in the action's data, while the caption doubles each &. A path
// A&B.txt therefore shows as A&B.txt in the menu, and recentCaption still returns A&B.txt. An
// index with no item does nothing.
void MDIForm1::setRecentCaption(int index, const QString& path) {
    QAction* a = menuItem("mnuFileUpdate", index);
    if (!a) return;
    a->setData(path);
    // An "&" in a path is shown as itself, not as an access key.
    a->setText(QString(path).replace('&', QStringLiteral("&&")));
}

QString MDIForm1::recentCaption(int index) const {
    QAction* a = menuItem("mnuFileUpdate", index);
    // An index outside 0 to 3 finds no item and gives an empty string.
    return a ? a->data().toString() : QString();
}

void MDIForm1::UpdateRecentItems() {
    for (int i = 0; i < 4; ++i) {
        setRecentCaption(i, Files[size_t(i) + 1]);
        // Every one of the four items is made visible, empty paths included.
        menuItem("mnuFileUpdate", i)->setVisible(true);
    }
}

// Sets the Grid and Headers check marks, and the active sheet's header display, from the global
// values as the settings left them. Any Headers value other than exactly Numbers counts as
// letters. The stored default LETTERS, for instance, fails the case-sensitive comparison and gives
// letter headers.
void MDIForm1::ApplyGridOptions() {
    if (::Grid) {
        menuItem("mnuGrid1", 1)->setChecked(true);
        menuItem("mnuGrid1", 0)->setChecked(false);
    } else {
        ::Grid = false;
        menuItem("mnuGrid1", 0)->setChecked(true);
        menuItem("mnuGrid1", 1)->setChecked(false);
    }
    Main1* sheet = ActiveSheet();
    if (Headers == "Numbers") {
        if (sheet) sheet->Grid1->setColHeaderDisplay(1);
        menuItem("mnuHeaders1", 1)->setChecked(true);
        menuItem("mnuHeaders1", 0)->setChecked(false);
    } else {
        if (sheet) sheet->Grid1->setColHeaderDisplay(2);
        menuItem("mnuHeaders1", 0)->setChecked(true);
        menuItem("mnuHeaders1", 1)->setChecked(false);
    }
}

namespace {
// Makes the first sheet window in slot 0 and shows it.
Main1* createFirstSheet(QMdiArea* area) {
    auto* sheet = new Main1;
    sheet->showInArea(area);
    // Slot 0 is filled only when the sheet list already has a slot; Load and FallbackLoad each
    // assign one before calling.
    if (!Sheets.empty()) Sheets[0] = sheet;
    return sheet;
}
}  // namespace

// Init1 comes first so the frame can be sized at 9300 by 6500 twips and centred from the measured
// screen. One slot of each sheet list is then prepared, with slot 0 in use, and the first sheet is
// made. Paste is enabled when the clipboard holds text, and only then are the stored settings read
// and shown. Any std::exception on the way hands over to FallbackLoad, which may find the first
// sheet already made.
void MDIForm1::Load() {
    try {
        Init1();
        // A screen of 9600 twips or less opens the frame maximised.
        const bool large = !startsMaximised(ScreenWidth);
        ResizeTwips(this, 9300, 6500);
        CentreOnScreen(this, ScreenWidth, ScreenHeight);
        if (!large) setWindowState(windowState() | Qt::WindowMaximized);

        SheetState.assign(1, SheetStatus{});
        Sheets.assign(1, nullptr);
        Graph2Windows.assign(1, nullptr);
        SheetState[0].Saved = false;
        SheetState[0].Dirty = false;
        SheetIndex = 0;
        SheetState[size_t(SheetIndex)].InUse = true;
        SetMousePointer(vbHourglass);
        setWindowTitle(QStringLiteral("Korvane V") + QString::number(KORVANE_VERSION_MAJOR) + "." +
                       QString::number(KORVANE_VERSION_MINOR));
        createFirstSheet(mdiArea);
        if (ClipboardHasText()) menuItem("mnuEdit1", 2)->setEnabled(true);
        SetMousePointer(vbDefault);
        HelpFile = DefaultHelpFile();
        // With GetWinDir giving /etc/, WinDir becomes /ETC/.
        WinDir = GetWinDir().toUpper();
        ReadSettings();
        ShowWavelength();
        UpdateRecentItems();
        ApplyGridOptions();
    } catch (const std::exception&) {
        FallbackLoad();
    }
}

// Applies the fallback set and the fallback colours, empties the recent files and resets the sheet
// lists to one slot, since the failure may have come partway through Load. The first sheet is made
// only when the area has no window yet; otherwise the existing first window is taken back into
// slot 0.
void MDIForm1::FallbackLoad() {
    ApplySettingSet(SettingSet::Fallback);
    // The same column map as every other default set.
    SetDefaultColumnMap();
    for (int i = 1; i <= 4; ++i) Files[size_t(i)].clear();
    UpdateRecentItems();
    const auto& colors = FallbackColors();
    for (size_t i = 1; i < colors.size(); ++i) Colors[i] = colors[i];
    Wavelengths.assign(1, QString());
    for (const QString& entry : FactoryWavelengths()) Wavelengths.push_back(entry);
    SheetState.assign(1, SheetStatus{});
    Sheets.assign(1, nullptr);
    Graph2Windows.assign(1, nullptr);
    SheetIndex = 0;
    SheetState[0].InUse = true;
    SetMousePointer(vbDefault);
    setWindowTitle(QStringLiteral("Korvane V") + QString::number(KORVANE_VERSION_MAJOR) + "." +
                   QString::number(KORVANE_VERSION_MINOR));
    if (mdiArea->subWindowList().isEmpty()) createFirstSheet(mdiArea);
    else if (auto* s = qobject_cast<Main1*>(mdiArea->subWindowList().first()->widget())) Sheets[0] = s;
}

// Help windows close first. If any sheet's QueryUnload returns true, the loop stops with refused
// still true, and a failure caught by RunGuarded leaves it true as well; the close is then
// ignored, and m_closeRefused records that. Otherwise every sheet closes without asking again, and
// the settings are written, with a message naming the file when that fails. The application then
// quits.
void MDIForm1::closeEvent(QCloseEvent* event) {
    m_closeRefused = false;
    // The help viewer's windows close first, whatever the sheets answer.
    CloseAllHelpWindows();
    const auto windows = mdiArea->subWindowList();
    // A failure while a sheet asks to be saved, or saves, is reported and
    // keeps the program open with every sheet, as Cancel does.
    bool refused = true;
    platform::RunGuarded([&] {
        for (QMdiSubWindow* w : windows)
            if (auto* sheet = qobject_cast<Main1*>(w->widget()); sheet && sheet->QueryUnload()) return;
        refused = false;
    });
    if (refused) {
        m_closeRefused = true;
        event->ignore();
        return;
    }
    for (QMdiSubWindow* w : windows) {
        if (auto* sheet = qobject_cast<Main1*>(w->widget())) sheet->closeWithoutPrompt();
        else w->close();
    }
    // The settings are the user's work too: a store that cannot be written
    // (no rights, a full disk) is reported before the program ends.
    QString settingsFile;
    if (!WriteSettings(&settingsFile))
        MsgBox(QStringLiteral("Your settings could not be saved to ") + settingsFile, vbExclamation,
               QStringLiteral("Save Failed"));
    // Set once the write has been attempted, whatever its outcome.
    m_settingsWritten = true;
    event->accept();
    QApplication::quit();
}

QString WithTrailingSeparator(const QString& folder) {
    if (folder.endsWith('\\') || folder.endsWith('/')) return folder;
    if (folder.isEmpty()) return QStringLiteral("\\");
    return folder + "/";
}

QString GetWinDir() { return WithTrailingSeparator(QStringLiteral("/etc")); }
