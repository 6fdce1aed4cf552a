// New sheets and the document menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <memory>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "files/FilesTestHelpers.h"
#include "files/ImportScan.h"
#include "platform/Dialogs.h"
#include "sheet/Main1.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;
using namespace files_test;

namespace {

// Item pairs a menu name with the index handed to MDIForm1::menuItem; the tables use -1 for single
// entries and 0 and up for elements that share one name, such as mnuEdit1 0 to 2.
struct Item {
    const char* name;
    int index;
};
// The items a sheet must be open for.
const Item kDocumentItems[] = {
    {"mnuClose", -1},       {"mnuImport", -1},     {"mnuImport2", -1},     {"mnuSave", -1},
    {"mnuSaveAs", -1},      {"mnuPrintSpread", -1}, {"mnuPrintSetup", -1}, {"mnuUndo", -1},
    {"mnuEdit1", 0},        {"mnuEdit1", 1},       {"mnuEdit1", 2},        {"mnuInsert", -1},
    {"mnuDelete", 0},       {"mnuDelete", 1},      {"mnuViewFile", -1},    {"mnuSearch1", 0},
    {"mnuSearch1", 1},      {"mnuSearch1", 2},     {"mnuTwoTheta", -1},    {"mnuDspacing", -1},
    {"mnuIntensity", -1},   {"mnuName", -1},       {"mnuCalc1", 0},        {"mnuCalc1", 1},
    {"mnuGraphOptions", -1}, {"mnuPlotScan", -1},  {"mnuDatabase2", -1},   {"mnuCalcColors", -1},
    {"mnuAutoColors", -1},  {"mnuColors", -1},     {"mnuGrid", -1},        {"mnuHeader", -1},
    {"mnuDefCols", -1},     {"mnuHeadings", -1},   {"mnuExtract", -1},     {"mnuRefinePeaks", -1},
    {"mnuAutoSearchM", -1}, {"mnuSearchMatch", -1}, {"mnuSearchMin", -1},  {"mnuFormat", -1},
    {"mnuPercent", -1},     {"mnuWave", -1},       {"WindowArrange", 0}};
// Tool-bar keys that must follow the sheet state; New and Open are left out because they stay
// enabled with or without a sheet.
const char* const kDocumentButtons[] = {"Save",          "Print",      "Delete Row", "Insert Row", "Calculate",
                                        "Plot Scanfile", "Plot Peaks", "SearchM",    "AutoSearchM"};
// Items that work without a sheet.
const Item kFreeItems[] = {{"mnuNew", -1},        {"mnuOpen", -1},       {"mnuExit", -1},
                           {"mnuFileUpdate", 0},  {"mnuFileUpdate", 3},  {"mnuMinerals", -1},
                           {"mnuNormalize", -1},  {"mnuDefaults", -1},   {"mnuDemoData", -1}};

// Document items and buttons must match on, while free items, New and Open must be enabled either
// way, and the global MenusEnabled must equal on. ASSERT_NE in a void helper returns only from
// this helper, so the calling test goes on after a missing item.
void expectDocumentCommands(MDIForm1* f, bool on) {
    for (const Item& i : kDocumentItems) {
        QAction* a = f->menuItem(i.name, i.index);
        ASSERT_NE(a, nullptr) << i.name;
        const bool expected = on && QString(i.name) != "mnuUndo";  // only an edit switches Undo on
        EXPECT_EQ(a->isEnabled(), expected) << i.name << " " << i.index;
    }
    for (const char* key : kDocumentButtons) EXPECT_EQ(f->toolButton(key)->isEnabled(), on) << key;
    for (const Item& i : kFreeItems) EXPECT_TRUE(f->menuItem(i.name, i.index)->isEnabled()) << i.name;
    EXPECT_TRUE(f->toolButton("New")->isEnabled());
    EXPECT_TRUE(f->toolButton("Open")->isEnabled());
    EXPECT_EQ(MenusEnabled, on);
}

// Closing the one sheet startFrame opens must switch the document commands off; a new sheet, or a
// peak file opened through the tool bar, must switch them on again.
TEST(DocumentMenus, OffWithTheLastSheetOnWithTheNext) {
    MDIForm1* f = startFrame();
    f->mnuClose_Click();
    // mnuClose_Click leaves the sub-window to deferred deletion; flushing DeferredDelete empties
    // subWindowList before the menus are checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(f->mdiArea->subWindowList().isEmpty());
    expectDocumentCommands(f, false);

    f->menuItem("mnuNew")->trigger();
    expectDocumentCommands(f, true);
    f->mnuClose_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    expectDocumentCommands(f, false);

    // A one-row peak file is written, and the script hands its path to the file dialog that the
    // Open button raises.
    const QString path = tempFolder() + "/p.kvn";
    writeBytes(path, peakFile({"1\t2"}));
    DialogScript script;
    script.chooseFile(path, 1);
    f->Toolbar1_ButtonClick("Open");
    expectDocumentCommands(f, true);
}

// Each New takes the next SheetState slot, and the caption number runs one ahead of the Tag: the
// first new sheet is Tag "1" and "Sheet2-", the third is Tag "3" and "Sheet4-".
TEST(NewSheet, EachNewSheetTakesTheNextSlot) {
    MDIForm1* f = startFrame();
    // A file name left from earlier must be cleared by every New, as the loop checks.
    FileName = "/data/opened-before.kvn";
    Main1* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        f->Toolbar1_ButtonClick("New");
        made[i] = ActiveSheet();
        ASSERT_NE(made[i], nullptr);
        EXPECT_EQ(made[i]->Tag, QString::number(i + 1));
        EXPECT_EQ(made[i]->Caption(), "Sheet" + QString::number(i + 2) + "-");
        EXPECT_EQ(FileName, "");
        EXPECT_EQ(SheetIndex, i + 1);
        EXPECT_TRUE(SheetState[size_t(i) + 1].InUse);
        EXPECT_FALSE(SheetState[size_t(i) + 1].Dirty);
        EXPECT_EQ(made[i]->Grid1->MaxRows(), 5000);
        EXPECT_EQ(made[i]->Grid1->MaxCols(), 100);
    }
    // Closing the middle sheet frees slot 2, yet FileNew still appends: the fourth sheet gets Tag
    // 4, and SheetState grows to five entries, slots 0 to 4.
    made[1]->subWindow()->close();
    EXPECT_FALSE(SheetState[2].InUse);
    Main1* next = FileNew();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Tag, "4") << "a closed sheet's slot is not given again";
    EXPECT_EQ(SheetState.size(), 5u);
    EXPECT_FALSE(SheetState[2].InUse);
}

TEST(NewSheet, FailureIsReportedAndNoSheetIsMade) {
    MDIForm1* f = startFrame();
    Main1* before = ActiveSheet();
    // With the counter at its limit, FileNew must show exactly one "Overflow" message and return
    // null, leaving one window and the same active sheet.
    SheetNumber = 32767;  // the 16-bit sheet counter is used up
    DialogScript script;
    // The script answers OK to that message box, so the test does not block on it.
    script.answer(vbOK);
    EXPECT_EQ(FileNew(), nullptr);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt, "Overflow");
    EXPECT_EQ(script.last().title, "Error");
    EXPECT_EQ(script.last().style, vbExclamation);
    EXPECT_EQ(f->mdiArea->subWindowList().size(), 1);
    EXPECT_EQ(Sheets.size(), 1u);
    EXPECT_EQ(ActiveSheet(), before);
}

// Each of four commands makes a sheet from the first one: mnuCalc1 element 1, New, Import of the
// rruff fixture, and demo data. The two cells give the first sheet a row of data to work from.
TEST(NewSheet, ResultAndImportSheetsOpenAtTheFramesTopLeft) {
    MDIForm1* f = startFrame();
    Main1* first = ActiveSheet();
    ASSERT_NE(first, nullptr);
    first->Grid1->SetText(1, 2, "26.636");
    first->Grid1->SetText(2, 2, "100");
    DialogScript script;
    script.chooseFile(fixture("real/dara_TiO2_ZnO_2min.rruff"), 2);
    const struct {
        const char* name;
        int index;
    } commands[] = {{"mnuCalc1", 1}, {"mnuNew", -1}, {"mnuImport", -1}, {"mnuDemoData", -1}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        f->mdiArea->setActiveSubWindow(first->subWindow());
        f->menuItem(c.name, c.index)->trigger();
        // Pending events are processed so that placement and scroll-bar visibility are settled
        // before they are read.
        QApplication::processEvents();
        Main1* made = ActiveSheet();
        ASSERT_NE(made, first);
        EXPECT_EQ(made->subWindow()->pos(), QPoint(0, 0));
        EXPECT_FALSE(f->mdiArea->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(f->mdiArea->verticalScrollBar()->isVisible());
    }
    // No message box may appear, so none of the four commands may report an error.
    EXPECT_TRUE(script.messages().empty());
}

// The action of a sub-window's system menu by its text (without the '&').
QAction* systemMenuAction(QMdiSubWindow* sub, const QString& text) {
    // Texts are compared with '&' removed, so "&Close" matches "Close"; null comes back when no
    // action matches.
    for (QAction* a : sub->systemMenu()->actions())
        if (a->text().remove('&') == text) return a;
    return nullptr;
}

// The new sheet's sub-window must carry its caption, and the Restore, Minimize, Maximize and Close
// entries of its system menu must show the desktop style's standard title-bar icons.
TEST(NewSheet, ItsWindowHasTheCaptionAndTheTitleBarIcons) {
    MDIForm1* f = startFrame();
    // The icons the desktop's own style draws, made apart from the program's.
    QStyle* programStyle = QApplication::style();
    auto* proxy = qobject_cast<QProxyStyle*>(programStyle);
    // When the application style is a QProxyStyle, the base style's name is used, so plain draws
    // the icons without the program's proxy; unique_ptr owns the created style.
    std::unique_ptr<QStyle> plain(QStyleFactory::create((proxy ? proxy->baseStyle() : programStyle)->name()));
    ASSERT_NE(plain, nullptr);
    const struct {
        const char* text;
        QStyle::StandardPixmap icon;
    } items[] = {{"Restore", QStyle::SP_TitleBarNormalButton},
                 {"Minimize", QStyle::SP_TitleBarMinButton},
                 {"Maximize", QStyle::SP_TitleBarMaxButton},
                 {"Close", QStyle::SP_TitleBarCloseButton}};
    for (int i = 0; i < 2; ++i) {  // a second window has them as the first
        f->Toolbar1_ButtonClick("New");
        QApplication::processEvents();
        Main1* sheet = ActiveSheet();
        ASSERT_NE(sheet, nullptr);
        QMdiSubWindow* sub = sheet->subWindow();
        EXPECT_EQ(sub->windowTitle(), sheet->Caption());
        EXPECT_EQ(sub->windowTitle(), "Sheet" + QString::number(i + 2) + "-");
        for (const auto& item : items) {
            SCOPED_TRACE(item.text);
            QAction* a = systemMenuAction(sub, item.text);
            ASSERT_NE(a, nullptr);
            // QIcon has no equality operator, so both icons are turned into 16-pixel images and
            // compared pixel by pixel.
            const QImage shown = a->icon().pixmap(16).toImage();
            EXPECT_FALSE(shown.isNull());
            EXPECT_EQ(shown, plain->standardIcon(item.icon).pixmap(16).toImage());
        }
    }

    // A sheet made while the active one is maximized opens maximized, its
    // caption in the frame's title.
    QAction* maximize = systemMenuAction(ActiveSheet()->subWindow(), "Maximize");
    ASSERT_NE(maximize, nullptr);
    // Maximizing the active window through its own system menu sets up the state that the next New
    // must carry over.
    maximize->trigger();
    QApplication::processEvents();
    f->Toolbar1_ButtonClick("New");
    QApplication::processEvents();
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->subWindow()->isMaximized());
    EXPECT_EQ(sheet->subWindow()->windowTitle(), "Sheet4-");
    // The loop made Sheet2- and Sheet3-, so this third New is Sheet4-, and a maximized child's
    // caption shows in brackets in the frame's title.
    EXPECT_TRUE(f->windowTitle().contains("[Sheet4-]")) << f->windowTitle().toStdString();
}

}  // namespace
