// The frame's menu bar and toolbar, the heading and Enter-direction options,
// Insert Column Headings, the grid font and Help > Contents.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <memory>
#include <stdexcept>

#include "app/AppState.h"
#include "app/Commands.h"
#include "app/MDIForm1.h"
#include "app/ToolbarImages.h"
#include "files/FileCommands.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/HelpViewer.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

// Shows the frame and waits until it is the active window, so that the focus and key steps in the
// tests reach its widgets; a failed wait is only recorded, and the frame is still returned.
MDIForm1* startFrame() {
    MDIForm1* f = createFrame();
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
}

// Bits that are combined with |. S marks an item that DisableMenus switches off and EnableMenus
// switches back on, Checked means the item is expected to be checked, and Hidden means it is
// expected to be invisible and disabled.
enum : unsigned { S = 1, Checked = 2, Hidden = 4 };
// One expected entry of the flattened menu tree, matched to the real menu by position rather than
// by name.
struct Item {
    const char* key;  // name, with "(index)" for an item array
    const char* caption;
    unsigned flags;   // S: sheet-switched
};

// The menu bar as the frame creates it, in order.
const Item kMenuBar[] = {
    {"mnuFile", "&File", 0},
    {"mnuNew", "&New", 0},
    {"mnuClose", "&Close", S},
    {"mnuSepBar22", "-", 0},
    {"mnuImport", "&Import...", S},
    {"mnuImport2", "Import &Text File...", S},
    {"mnuOpen", "&Open...", 0},
    {"mnuSepBar71", "-", 0},
    {"mnuSave", "&Save", S},
    {"mnuSaveAs", "Save &As...", S},
    {"mnuConvert", "Con&vert File...", Hidden},
    {"mnuSepBar2", "-", 0},
    {"mnuPrintSpread", "&Print Spreadsheet...", S},
    {"mnuPrintSetup", "Print Set&up...", S},
    {"mnuSepBar3", "-", 0},
    {"mnuExit", "&Exit", 0},
    {"mnusepbar21", "-", 0},
    {"mnuFileUpdate(0)", "", 0},
    {"mnuFileUpdate(1)", "", 0},
    {"mnuFileUpdate(2)", "", 0},
    {"mnuFileUpdate(3)", "", 0},
    {"mnuEdit", "&Edit", 0},
    {"mnuUndo", "&Undo", S},
    {"mnuSepBar36", "-", 0},
    {"mnuEdit1(0)", "&Copy", S},
    {"mnuEdit1(1)", "Cu&t", S},
    {"mnuEdit1(2)", "&Paste", S},
    {"mnusepbar20", "-", 0},
    {"mnuInsert", "&Insert Row", S},
    {"mnuDelete(0)", "&Delete Row", S},
    {"mnuDelete(1)", "Delete &All Rows", S},
    {"mnuSepBar28", "-", 0},
    {"mnuViewFile", "&View\\Edit File...", S},
    {"mnuSearch", "&Search", 0},
    {"mnuSearch1(0)", "&Find...", S},
    {"mnuSearch1(1)", "Find &Next", S},
    {"mnuSearch1(2)", "&Replace...", S},
    {"mnuSort", "S&ort", 0},
    {"mnuTwoTheta", "&Two-theta", S},
    {"mnuDspacing", "&D-spacing", S},
    {"mnuIntensity", "&Intensity", S},
    {"mnuName", "&Crystal Name", S},
    {"mnuCalc", "&Calc", 0},
    {"mnuCalc1(0)", "2-theta", S},
    {"mnuCalc1(1)", "&D-spacings", S | Checked},
    {"mnuData", "&Database", 0},
    {"mnuMinerals", "Open Minerals X-ray Database", 0},
    {"mnuDatabase", "Open &External Database", 0},
    {"mnuAmeriMin", "American Mineralogist Crystal Structure Database...", 0},
    {"mnuRuff", "&RRuFF Mineral Database...", 0},
    {"mnuOptions", "&Options", 0},
    {"mnuGraphOptions", "Plot& Peak File...", S},
    {"mnuPlotScan", "Plot &Scan File...", S},
    {"mnuSepBar73", "-", 0},
    {"mnuDatabase2", "&Database...", S},
    {"mnuSepBar30", "-", 0},
    {"mnuCalcColors", "Assig&n Crystal Colors", S},
    {"mnuAutoColors", "A&uto Colors", S | Checked},
    {"mnuColors", "&Colors...", S},
    {"mnuSepBar39", "-", 0},
    {"mnuGrid", "&Grid", S},
    {"mnuGrid1(0)", "Move &Down", Checked},  // checked by the load (empty store)
    {"mnuGrid1(1)", "Move &Right", 0},
    {"mnuHeader", "&Headers", S},
    {"mnuHeaders1(0)", "&Letters", Checked},  // checked by the load (empty store)
    {"mnuHeaders1(1)", "&Numbers", 0},
    {"mnuSEpBar75", "-", 0},
    {"mnuDefCols", "&Define Columns...", S},
    {"mnuHeadings", "&Insert Column Headings", S},
    {"mnuSepBar32", "-", 0},
    {"mnuExtract", "&Extract Peaks...", S},
    {"mnuRefinePeaks", "Refine P&eaks...", S},
    {"mnuSepBar74", "-", 0},
    {"mnuAutoSearchM", "&Auto Search/Match...", S},
    {"mnuSearchMatch", "Search/&Match...", S},
    {"mnuSearchMin", "Search Mineral From Data&base...", S},
    {"mnuSepBar33", "-", 0},
    {"mnuFormat", "F&ormat...", S},
    {"mnuPercent", "&Intensity to Percentage...", S},
    {"mnuNormalize", "&Normalize...", 0},
    {"mnuWave", "Set &Wavelength...", S},
    {"mnusepbar35", "-", 0},
    {"mnuDefaults", "&Restore Settings", 0},
    {"WindowMain", "&Window", 0},
    {"WindowArrange(0)", "&Arrange", S},
    {"mnuHelp", "&Help", 0},
    {"mnuHelpContents", "&Contents", 0},
    {"mnuSepBar5", "-", 0},
    {"mnuWeb", "&Internet Home", 0},
    {"mnuUpdate2", "Get &Update...", 0},
    {"mnuSepBar91", "-", 0},
    {"mnuDemoData", "Demo Data...", 0},
    {"mnuSepBar45", "-", 0},
    {"mnuHelpAbout", "&About Korvane", 0},
};

// Walks depth-first, adding each action before its submenu's actions, so a submenu's items
// directly follow their parent (mnuGrid, then mnuGrid1(0) and mnuGrid1(1), then mnuHeader), which
// is the order kMenuBar lists.
void collect(QMenu* menu, QList<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        out << a;
        if (a->menu()) collect(a->menu(), out);
    }
}

// Starts the same walk at the menu bar's top-level actions; separators are included, so the list
// is as long as kMenuBar when the menus match.
QList<QAction*> menuTree(MDIForm1* f) {
    QList<QAction*> out;
    for (QAction* top : f->menuBar()->actions()) {
        out << top;
        if (top->menu()) collect(top->menu(), out);
    }
    return out;
}

TEST(FrameMenus, TheMenuTreeAsTheFrameCreatesIt) {
    MDIForm1* f = startFrame();
    const QList<QAction*> items = menuTree(f);
    // ASSERT rather than EXPECT, so that the loop below never indexes past the end of kMenuBar.
    ASSERT_EQ(items.size(), qsizetype(std::size(kMenuBar)));
    for (int i = 0; i < items.size(); ++i) {
        const Item& e = kMenuBar[i];
        QAction* a = items[i];
        SCOPED_TRACE(e.key);
        EXPECT_EQ(a->objectName(), e.key);
        // Separator entries are checked with isSeparator, because their text is not compared.
        if (QString(e.caption) == "-") EXPECT_TRUE(a->isSeparator());
        else EXPECT_EQ(a->text(), e.caption);
        EXPECT_TRUE(a->shortcut().isEmpty()) << "no item has an accelerator";
        EXPECT_EQ(a->isVisible(), !(e.flags & Hidden));
        // Undo starts off (the first sheet's load); the hidden converter is disabled.
        const bool enabled = !(e.flags & Hidden) && QString(e.key) != "mnuUndo";
        EXPECT_EQ(a->isEnabled(), enabled);
        // Only four items carry Checked: mnuCalc1(1), mnuAutoColors, mnuGrid1(0) and
        // mnuHeaders1(0).
        EXPECT_EQ(a->isChecked(), bool(e.flags & Checked));
    }
}

// Relies on menuTree returning the items in kMenuBar order. After DisableMenus, the items without
// S or Hidden, such as mnuNew, mnuOpen and mnuNormalize, stay enabled.
TEST(FrameMenus, TheDocumentItemsSwitchTogether) {
    MDIForm1* f = startFrame();
    const QList<QAction*> items = menuTree(f);
    DisableMenus();
    for (int i = 0; i < items.size(); ++i) {
        const Item& e = kMenuBar[i];
        EXPECT_EQ(items[i]->isEnabled(), !(e.flags & (S | Hidden))) << e.key;
    }
    // EnableMenus brings back the start-up state, in which Undo is still off.
    EnableMenus();
    for (int i = 0; i < items.size(); ++i) {
        const Item& e = kMenuBar[i];
        const bool enabled = !(e.flags & Hidden) && QString(e.key) != "mnuUndo";
        EXPECT_EQ(items[i]->isEnabled(), enabled) << e.key;
    }
}

// Each expected entry gives the button's key, its tooltip and the integer stored as the action's
// data; an empty key stands for a separator. The picture numbers are not in button order: Plot
// Scanfile has 9 before Plot Peaks with 8.
TEST(FrameToolbar, ButtonsKeysTooltipsAndPictures) {
    MDIForm1* f = startFrame();
    struct Button {
        const char* key;  // empty: a separator
        const char* tooltip;
        int picture;
    } const expected[] = {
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
    const QList<QAction*> actions = f->Toolbar1->actions();
    ASSERT_EQ(actions.size(), qsizetype(std::size(expected)));
    EXPECT_EQ(f->Toolbar1->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(f->Toolbar1->iconSize(), QSize(20, 18));
    QList<QImage> pictures;
    for (int i = 0; i < actions.size(); ++i) {
        const Button& b = expected[i];
        // Numbers the trace from one, so a failure names the toolbar position starting at 1.
        SCOPED_TRACE(i + 1);
        if (!*b.key) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(f->toolButton(b.key), actions[i]);
        EXPECT_EQ(actions[i]->toolTip(), b.tooltip);
        EXPECT_EQ(actions[i]->data().toInt(), b.picture);
        // Renders the icon at the toolbar's 20x18 size and counts the pixels with alpha above 128.
        // More than 30 such pixels count as a visible picture.
        const QImage image = actions[i]->icon().pixmap(QSize(20, 18)).toImage();
        ASSERT_EQ(image.size(), QSize(20, 18));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(drawn, 30) << "a visible picture";
        // Each image is compared with every earlier one, so all eleven button pictures must differ
        // from one another.
        for (const QImage& other : pictures) EXPECT_NE(image, other) << "each button its own picture";
        pictures << image;
    }
    // Pictures 10 and 13 belong to no button, and they must render identically.
    EXPECT_EQ(ToolbarPicture(10).toImage(), ToolbarPicture(13).toImage()) << "unused pictures are empty";
}

// Restores the frame's own toolbar commands and the registered steps a test
// replaced (the next frame registers the modules' handlers again).
struct ReplacedCommands {
    // The toolbar keys and command names whose handlers a test replaced; the destructor clears
    // each of them.
    QStringList toolbarKeys, commandNames;
    // Runs when the test's scope ends, after its checks. Each replaced entry is set to nullptr
    // before registerAllCommands installs the program's handlers again.
    ~ReplacedCommands() {
        for (const QString& k : toolbarKeys) registerToolbarHandler(k, nullptr);
        for (const QString& n : commandNames) registerCommand(n, nullptr);
        registerAllCommands();  // the program's own handlers again
    }
};

// Each handler logs its key and adds " with Undo on" if Undo is still enabled when it runs. The
// exact match at the end therefore proves that each click turned Undo off before the handler ran.
TEST(FrameToolbar, EveryClickFirstSwitchesUndoOff) {
    MDIForm1* f = startFrame();
    // Held by shared_ptr so that the handlers, which are stored outside this scope, keep the list
    // alive.
    auto ran = std::make_shared<QStringList>();
    ReplacedCommands replaced;
    for (const QString& key : f->toolButtonKeys()) {
        replaced.toolbarKeys << key;
        registerToolbarHandler(key, [ran, key] {
            ran->append(key + (frame()->menuItem("mnuUndo")->isEnabled() ? " with Undo on" : ""));
        });
    }
    // "Nothing", "" and the lowercase "save" match no key: they must run no handler, yet still
    // switch Undo off.
    const QStringList clicks = f->toolButtonKeys() + QStringList{"Nothing", "", "save"};
    for (const QString& key : clicks) {
        // Undo is switched on again before each click, so every click is checked on its own.
        f->menuItem("mnuUndo")->setEnabled(true);
        f->Toolbar1_ButtonClick(key);
        EXPECT_FALSE(f->menuItem("mnuUndo")->isEnabled()) << key.toStdString();
    }
    EXPECT_EQ(*ran, f->toolButtonKeys()) << "keys compared exactly; unknown keys do nothing";
    // A real click goes through the same handler.
    f->menuItem("mnuUndo")->setEnabled(true);
    // trigger() goes through the action itself, which must reach the same handler as
    // Toolbar1_ButtonClick.
    f->toolButton("Plot Peaks")->trigger();
    EXPECT_EQ(ran->last(), "Plot Peaks");
    EXPECT_FALSE(f->menuItem("mnuUndo")->isEnabled());
}

// The handler sets the hourglass pointer and then throws. The click must catch the exception, show
// exactly one exclamation message titled "Error" with the exception text, and put the pointer back
// to the default.
TEST(FrameToolbar, AFailingCommandIsReportedUnderError) {
    MDIForm1* f = startFrame();
    // toolbarKeys gets "Plot Scanfile" and commandNames stays empty.
    ReplacedCommands replaced{{"Plot Scanfile"}, {}};
    registerToolbarHandler("Plot Scanfile", [] {
        SetMousePointer(vbHourglass);
        throw std::runtime_error("The scan file could not be read");
    });
    DialogScript script;
    // Queues the answer that the scripted message box returns.
    script.answer(vbOK);
    f->Toolbar1_ButtonClick("Plot Scanfile");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt, "The scan file could not be read");
    EXPECT_EQ(script.last().title, "Error");
    EXPECT_EQ(script.last().style, vbExclamation);
    EXPECT_EQ(MousePointer(), vbDefault);
}

TEST(FrameToolbar, SearchButtonsRunTheirStepsUnlessCancelled) {
    MDIForm1* f = startFrame();
    Main1* first = ActiveSheet();
    const double firstWidth = first->Grid1->ColWidth(9);
    ReplacedCommands replaced{{"SearchM", "AutoSearchM"},
                              {"SearchMatch1", "SearchMatchSheet", "AutoSearchM", "AutoSearchSheet"}};
    // Clearing the two overrides makes these buttons run the frame's own steps, which call the
    // commands registered below by name.
    registerToolbarHandler("SearchM", nullptr);
    registerToolbarHandler("AutoSearchM", nullptr);

    auto log = std::make_shared<QStringList>();
    // Shared by the first-step commands. While it is true, they set CancelFlag, and the sheet step
    // after them must not run.
    auto cancel = std::make_shared<bool>(true);
    registerCommand("SearchMatch1", [log, cancel] { log->append("SearchMatch1"); CancelFlag = *cancel; });
    // Makes the result sheet, which becomes the active sheet that the frame then formats.
    registerCommand("SearchMatchSheet", [log] { log->append("SearchMatchSheet"); FileNew(); });
    registerCommand("AutoSearchM", [log, cancel] { log->append("AutoSearchM"); CancelFlag = *cancel; });
    registerCommand("AutoSearchSheet", [log] { log->append("AutoSearchSheet"); });

    f->Toolbar1_ButtonClick("SearchM");
    f->Toolbar1_ButtonClick("AutoSearchM");
    // Only the first step of each button ran, and no sheet was made.
    EXPECT_EQ(*log, QStringList({"SearchMatch1", "AutoSearchM"}));
    EXPECT_FALSE(CancelFlag) << "a cancel is cleared";
    EXPECT_EQ(ActiveSheet(), first);

    log->clear();
    *cancel = false;
    NameCol = 9;  // past the columns a new sheet already makes ten wide
    f->Toolbar1_ButtonClick("SearchM");
    f->Toolbar1_ButtonClick("AutoSearchM");
    EXPECT_EQ(*log, QStringList({"SearchMatch1", "SearchMatchSheet", "AutoSearchM", "AutoSearchSheet"}));
    // The result sheet: overflow on, columns NameCol to NameCol + 3 ten wide.
    Main1* result = ActiveSheet();
    ASSERT_NE(result, first);
    EXPECT_TRUE(result->Grid1->AllowCellOverflow);
    for (int c = 9; c <= 12; ++c) EXPECT_DOUBLE_EQ(result->Grid1->ColWidth(c), 10.0) << c;
    EXPECT_NE(result->Grid1->ColWidth(13), 10.0);
    EXPECT_FALSE(first->Grid1->AllowCellOverflow);
    // The first sheet's width must differ from 10, or the next check could not tell an untouched
    // sheet from a reformatted one.
    EXPECT_NE(firstWidth, 10.0);
    EXPECT_DOUBLE_EQ(first->Grid1->ColWidth(9), firstWidth);
}

// ---- Headings and grid options ---------------------------------------------

TEST(GridOptions, HeadersChangeOnlyTheActiveSheet) {
    // FileNew makes the second sheet active. The Numbers item sets display 1 on that sheet alone,
    // while the first keeps 2, the Letters display.
    MDIForm1* f = startFrame();
    Main1* first = ActiveSheet();
    Main1* second = FileNew();
    ASSERT_NE(second, nullptr);
    f->menuItem("mnuHeaders1", 1)->trigger();
    EXPECT_EQ(Headers, "Numbers");
    EXPECT_EQ(second->Grid1->ColHeaderDisplay(), 1);
    EXPECT_EQ(first->Grid1->ColHeaderDisplay(), 2);
    EXPECT_TRUE(f->menuItem("mnuHeaders1", 1)->isChecked());
    EXPECT_FALSE(f->menuItem("mnuHeaders1", 0)->isChecked());
    // A sheet opened later does not apply the setting by itself.
    Main1* third = FileNew();
    EXPECT_EQ(third->Grid1->ColHeaderDisplay(), 2);

    // Applies to the third sheet, which is already at 2; the second sheet stays at 1.
    f->menuItem("mnuHeaders1", 0)->trigger();
    EXPECT_EQ(Headers, "Letters");
    EXPECT_EQ(third->Grid1->ColHeaderDisplay(), 2);
    EXPECT_EQ(second->Grid1->ColHeaderDisplay(), 1);
    EXPECT_TRUE(f->menuItem("mnuHeaders1", 0)->isChecked());
    EXPECT_FALSE(f->menuItem("mnuHeaders1", 1)->isChecked());
}

TEST(GridOptions, MoveRightThenEnterMovesToTheNextColumn) {
    MDIForm1* f = startFrame();
    // Move Right sets the global ::Grid, and the two items act as a pair, one checked at a time.
    f->menuItem("mnuGrid1", 1)->trigger();
    EXPECT_TRUE(::Grid);
    EXPECT_TRUE(f->menuItem("mnuGrid1", 1)->isChecked());
    EXPECT_FALSE(f->menuItem("mnuGrid1", 0)->isChecked());

    platform::Grid* g = ActiveSheet()->Grid1;
    g->Row = 3;
    g->Col = 2;
    g->Action(0);
    g->setFocus();
    // Keys go to whichever widget has focus, because a cell editor may take it once typing starts.
    QTest::keyClick(QApplication::focusWidget(), '7');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // GetText takes the column first: "7" lands in column 2, row 3, and Enter moves right to
    // column 3 on the same row.
    EXPECT_EQ(g->GetText(2, 3), "7");
    EXPECT_EQ(g->ActiveCol(), 3);
    EXPECT_EQ(g->ActiveRow(), 3);

    f->menuItem("mnuGrid1", 0)->trigger();
    EXPECT_FALSE(::Grid);
    EXPECT_TRUE(f->menuItem("mnuGrid1", 0)->isChecked());
    EXPECT_FALSE(f->menuItem("mnuGrid1", 1)->isChecked());
}

// The map puts Name and hkl both in column 5 and sets ColorCol to 0. Old text in columns 9 and 100
// of row 1 must be gone, while the data in row 2 stays.
TEST(GridOptions, InsertColumnHeadingsWritesTheColumnMap) {
    MDIForm1* f = startFrame();
    Main1* sheet = ActiveSheet();
    platform::Grid* g = sheet->Grid1;
    g->SetText(9, 1, "old");
    g->SetText(100, 1, "old");
    g->SetText(1, 2, "26.64");
    TwoTCol = 1;
    IntensityCol = 2;
    DCol = 3;
    NameCol = 5;
    hklCol = 5;
    ColorCol = 0;
    f->menuItem("mnuUndo")->setEnabled(true);
    SheetState[0].Dirty = false;
    f->menuItem("mnuHeadings")->trigger();
    EXPECT_EQ(g->GetText(1, 1), "Two-Theta");
    EXPECT_EQ(g->GetText(2, 1), "Intensity");
    EXPECT_EQ(g->GetText(3, 1), "D-Spacing");
    // Since Name and hkl share a column, "hkl" surviving shows it is written after Name.
    EXPECT_EQ(g->GetText(5, 1), "hkl") << "the later heading of a shared column stays";
    for (int c : {4, 6, 7, 9, 100}) EXPECT_EQ(g->GetText(c, 1), "") << c;
    EXPECT_EQ(g->GetText(1, 2), "26.64");
    // Writing the headings switches Undo off, because it was turned on above.
    EXPECT_FALSE(f->menuItem("mnuUndo")->isEnabled());
    EXPECT_TRUE(SheetState[0].Dirty) << "the changed headings are saved on close";
}

TEST(GridOptions, GridFontGoesToTheActiveSheet) {
    MDIForm1* f = startFrame();
    Main1* sheet = ActiveSheet();
    {
        DialogScript script;
        // The callback receives the modal dialog, sets the chosen font on it and returns Accepted,
        // as if OK were pressed.
        script.onModal([](QDialog* d) {
            auto* dialog = qobject_cast<QFontDialog*>(d);
            EXPECT_NE(dialog, nullptr);
            QFont chosen(QStringLiteral("DejaVu Serif"));
            chosen.setPointSizeF(12);
            chosen.setItalic(true);
            chosen.setBold(false);
            dialog->setCurrentFont(chosen);
            return int(QDialog::Accepted);
        });
        f->GridFont();
    }
    // Compared with the grid's actual family rather than the requested name, because the system
    // may substitute another family.
    EXPECT_EQ(GridFontName, sheet->Grid1->font().family());
    EXPECT_FLOAT_EQ(GridFontSize, 12.0f);
    EXPECT_TRUE(GridFontItalic);
    EXPECT_FALSE(GridFontBold);
    EXPECT_TRUE(sheet->Grid1->font().italic());
    EXPECT_DOUBLE_EQ(sheet->Grid1->font().pointSizeF(), 12.0);
    {
        DialogScript script;
        // Rejected stands for Cancel; the stored values must keep the 12-point size.
        script.onModal([](QDialog*) { return int(QDialog::Rejected); });
        f->GridFont();
    }
    EXPECT_FLOAT_EQ(GridFontSize, 12.0f) << "Cancel changes nothing";
}

// ---- Help ------------------------------------------------------------------

TEST(FrameHelp, ContentsShowsTheGuideAndClosesWithTheFrame) {
    // Help opens as a non-modal window, and a second Contents reuses the same widget. After the
    // frame closes, a destroyed window and a hidden one are both accepted.
    MDIForm1* f = startFrame();
    f->menuItem("mnuHelpContents")->trigger();
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->windowTitle(), "Korvane Help");
    EXPECT_TRUE(helpBrowser()->toPlainText().contains("Restore Settings"));
    // Shown again: the same window.
    f->menuItem("mnuHelpContents")->trigger();
    EXPECT_EQ(helpWindow(), help);

    f->close();
    EXPECT_TRUE(helpWindow() == nullptr || !helpWindow()->isVisible());
}

TEST(FrameHelp, AMissingHelpFileIsReported) {
    MDIForm1* f = startFrame();
    // A path in the test's temp folder where no file is created here, so the lookup fails and
    // exactly one message titled "Help" names the path.
    f->HelpFile = tempFolder() + "/Korvane.html";
    DialogScript script;
    script.answer(vbOK);
    f->menuItem("mnuHelpContents")->trigger();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt, "The help file " + f->HelpFile + " could not be found.");
    EXPECT_EQ(script.last().title, "Help");
}

}  // namespace

// There are three sheets: the first plus two new ones. After Arrange, each must lie inside the
// area's viewport, be at least the size of 8800 by 4600 twips, and sit below and to the right of
// the one before it.
TEST(FrameMenus, ArrangeCascadesTheSheetsAtTheSizeOfANewSheet) {
    MDIForm1* f = startFrame();
    f->resize(1400, 900);
    FileNew();
    FileNew();
    // Lets the resize and the new sub-windows settle before Arrange reads the area's size.
    QApplication::processEvents();
    f->menuItem("WindowArrange", 0)->trigger();
    const QList<QMdiSubWindow*> subs = f->mdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 3);
    const QRect room = f->mdiArea->viewport()->rect();
    for (int i = 0; i < subs.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect g = subs[i]->geometry();
        EXPECT_TRUE(room.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_GE(g.width(), TwipsToPixelsX(8800));
        EXPECT_GE(g.height(), TwipsToPixelsY(4600));
        if (i > 0) {  // a cascade: each one down and right of the one before
            EXPECT_GT(g.x(), subs[i - 1]->x());
            EXPECT_GT(g.y(), subs[i - 1]->y());
        }
    }
    // In a small frame the sheets keep inside the area.
    f->resize(500, 380);
    QApplication::processEvents();
    f->menuItem("WindowArrange", 0)->trigger();
    for (QMdiSubWindow* sub : f->mdiArea->subWindowList())
        EXPECT_LE(sub->geometry().right(), f->mdiArea->viewport()->rect().right() + 1);
}

TEST(FrameToolbar, AValueStillBeingTypedCountsForTheCommand) {
    // Two-theta and intensity typed into a sheet, the last intensity still in
    // its cell editor when the command is chosen: the toolbar's Calculate
    // button, then the Calc menu's item.
    MDIForm1* f = startFrame();
    // With this wavelength, 2θ = 26.64 gives d = λ/(2 sin θ) = 1.540562 / (2 × sin 13.32°) ≈
    // 1.540562 / 0.46078 ≈ 3.3434, the value checked below.
    Wavelength = "CuKa1=1.540562";
    // The first pass clicks the real toolbar button widget with the mouse; the second pass
    // triggers the Calc menu's D-spacings item.
    for (bool fromToolbar : {true, false}) {
        SCOPED_TRACE(fromToolbar);
        Main1* sheet = FileNew();
        ASSERT_NE(sheet, nullptr);
        platform::Grid* g = sheet->Grid1;
        g->Row = 2;
        g->Col = 1;
        g->Action(0);
        g->setFocus();
        // Each key to whatever holds the focus, as the keyboard sends it.
        const auto type = [](const QString& text) {
            for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        };
        type("26.64");
        // Tab commits 26.64 and moves to the intensity column; "100" is then left in the open cell
        // editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type("100");
        ASSERT_TRUE(g->isEditing());
        if (fromToolbar) {
            QAction* calc = f->toolButton("Calculate");
            ASSERT_NE(calc, nullptr);
            QWidget* button = f->Toolbar1->widgetForAction(calc);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            f->menuItem("mnuCalc1", 1)->trigger();
        }
        // The command must commit the pending edit to the source sheet before reading it. Its
        // result is a new active sheet whose row 2 holds intensity 100 and the computed d-spacing.
        EXPECT_EQ(g->GetText(1, 2), "26.64");
        EXPECT_EQ(g->GetText(2, 2), "100") << "the typed value stays in the sheet";
        Main1* result = ActiveSheet();
        ASSERT_NE(result, sheet);
        EXPECT_EQ(vb::ValS(result->Grid1->GetText(IntensityCol, 2)), 100.0f);
        EXPECT_NEAR(vb::ValS(result->Grid1->GetText(DCol, 2)), 3.3434, 0.001);
    }
}
