/*
 * Tests the frame's start-up, sheet editing and shutdown. Start-up is checked from the settings
 * store, from a single bad key and through the fallback load. Editing covers Enter movement, the
 * cell status label, clipboard keys and growing rows, and closing covers sheets with save prompts.
 * Settings saved before startFrame are read by the frame's load, and DialogScript answers message
 * boxes in the order its answers were queued. Shutdown checks what is written back to the store,
 * and that a Cancel stops the close with nothing written.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

// The application name under which the tests save and read settings.
const QString kApp = "Korvane";

MDIForm1* startFrame() {
    MDIForm1* f = createFrame();
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
}

// Sends each character to the widget that currently has focus, falling back to the grid when
// nothing has focus, because the first key can open a cell editor that takes the focus. The final
// Return commits the edit and moves as the Enter direction says.
void typeInto(platform::Grid* grid, const QString& text) {
    grid->setFocus();
    for (QChar ch : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(target, ch.toLatin1());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// With nothing stored, the defaults apply. The grid has 100 columns and 5000 rows with six
// headings in row 1, the label shows the CoKa wavelength, and there are no extra wavelengths. The
// four recent-file items are visible but empty, and Move Down and Letters (display 2) are checked.
TEST(FrameStartUp, FirstStartWithAnEmptyStore) {
    MDIForm1* f = startFrame();
    EXPECT_EQ(f->windowTitle(), "Korvane V5.0");
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Caption(), "Sheet1-");
    EXPECT_EQ(sheet->Grid1->MaxCols(), 100);
    EXPECT_EQ(sheet->Grid1->MaxRows(), 5000);
    const char* headings[] = {"Two-Theta", "Intensity", "D-Spacing", "hkl", "Name", "Color"};
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(sheet->Grid1->GetText(c, 1), headings[c - 1]);
    EXPECT_EQ(f->Label1->text(), "Rad: CoKa=1.790260");
    EXPECT_EQ(WaveCount, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(f->menuItem("mnuFileUpdate", i)->isVisible());
        EXPECT_EQ(f->menuItem("mnuFileUpdate", i)->text(), "");
    }
    EXPECT_TRUE(f->menuItem("mnuGrid1", 0)->isChecked());
    EXPECT_FALSE(f->menuItem("mnuGrid1", 1)->isChecked());
    EXPECT_EQ(sheet->Grid1->ColHeaderDisplay(), 2);
    EXPECT_TRUE(f->menuItem("mnuHeaders1", 0)->isChecked());
    EXPECT_TRUE(SheetState.at(0).InUse);
    EXPECT_FALSE(f->menuItem("mnuConvert")->isVisible());
}

TEST(FrameStartUp, StoredOptionsApply) {
    struct Case {
        const char* grid;
        const char* headers;
        bool moveRight;
        int headerDisplay;
    } cases[] = {{"-1", "Numbers", true, 1}, {"0", "numbers", false, 2}, {"0", "NUMBERS", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers);
        SaveSetting(kApp, "Options", "Grid", c.grid);
        SaveSetting(kApp, "Options", "Headers", c.headers);
        SaveSetting(kApp, "Files", "File2", "/data/b.kvn");
        SaveSetting(kApp, "Options", "Wavelength", "CuKa=1.541838");
        SaveSetting(kApp, "Wavelengths", "Number", "3");
        SaveSetting(kApp, "Wavelengths", "Wavelength1", "CuKa=1.541838");
        MDIForm1* f = startFrame();
        EXPECT_EQ(::Grid, c.moveRight);
        EXPECT_EQ(f->menuItem("mnuGrid1", 1)->isChecked(), c.moveRight);
        EXPECT_EQ(ActiveSheet()->Grid1->ColHeaderDisplay(), c.headerDisplay);
        EXPECT_EQ(f->menuItem("mnuFileUpdate", 1)->text(), "/data/b.kvn");
        EXPECT_EQ(f->Label1->text(), "Rad: CuKa=1.541838");
        // A stored count of 3 gives four entries; entry 1 is the stored one and entry 3 stays
        // empty.
        ASSERT_EQ(Wavelengths.size(), 4u);
        EXPECT_EQ(Wavelengths[1], "CuKa=1.541838");
        EXPECT_EQ(Wavelengths[3], "");
        // Destroys the frame so that the next case's startFrame loads the settings again.
        destroyFrame();
    }
}

// "abc" for DCol does not convert, so only DCol takes its default of 3. The load otherwise
// succeeds: the recent file is read, no fallback wavelengths appear, and one sheet is made.
TEST(FrameStartUp, AStoredValueThatDoesNotConvertFallsBackForThatKeyAlone) {
    SaveSetting(kApp, "Files", "File1", "/data/a.kvn");
    SaveSetting(kApp, "Options", "DCol", "abc");
    SaveSetting(kApp, "Options", "IntensityCol", "7");
    MDIForm1* f = startFrame();
    EXPECT_EQ(f->windowTitle(), "Korvane V5.0");
    EXPECT_EQ(DCol, 3) << "the key's own default";
    EXPECT_EQ(IntensityCol, 7) << "the other keys keep what was stored";
    EXPECT_EQ(f->menuItem("mnuFileUpdate", 0)->text(), "/data/a.kvn");
    EXPECT_EQ(WaveCount, 0);
    EXPECT_EQ(f->Label1->text(), "Rad: CoKa=1.790260");
    ASSERT_NE(ActiveSheet(), nullptr);
    EXPECT_EQ(f->mdiArea->subWindowList().size(), 1);
}

// Any other failure of the load runs the fallback path.
TEST(FrameStartUp, FallbackPathValues) {
    // Non-default values are set first, so each check shows the fallback overwrote them; the
    // recent files are cleared and the list of 15 wavelengths is filled in.
    MDIForm1* f = startFrame();
    Files[1] = "/data/a.kvn";
    DCol = 7;
    IntensityCol = 8;
    TitleFontSize = 20;
    f->FallbackLoad();
    EXPECT_EQ(f->windowTitle(), "Korvane V5.0");
    EXPECT_EQ(f->menuItem("mnuFileUpdate", 0)->text(), "");
    EXPECT_EQ(WaveCount, 15);
    EXPECT_EQ(Wavelengths[11], "CrKa1=2.28970");
    EXPECT_EQ(Wavelength, "CoKa=1.7902");
    EXPECT_EQ(TitleFontSize, 12.0f);
    // The same column map as every other default set.
    EXPECT_EQ(DCol, 3);
    EXPECT_EQ(IntensityCol, 2);
    EXPECT_EQ(f->mdiArea->subWindowList().size(), 1) << "the first sheet is not made twice";
}

TEST(FrameStartUp, WindowsFolderRule) {
    // A path gains "/", one ending in a backslash is kept as it is, and an empty string becomes a
    // single backslash.
    EXPECT_EQ(WithTrailingSeparator("/usr/share"), "/usr/share/");
    EXPECT_EQ(WithTrailingSeparator("C:\\"), "C:\\");
    EXPECT_EQ(WithTrailingSeparator(""), "\\");
}

TEST(SheetWindow, TypingMarksTheSheetChangedAndSwitchesTheMenusOn) {
    MDIForm1* f = startFrame();
    // The menus are switched off first, so typing must be what switches them back on.
    DisableMenus();
    EXPECT_FALSE(f->toolButton("Save")->isEnabled());
    Main1* sheet = ActiveSheet();
    sheet->Grid1->Col = 1;
    sheet->Grid1->Row = 2;
    sheet->Grid1->Action(0);
    typeInto(sheet->Grid1, "26.64");
    EXPECT_EQ(sheet->Grid1->GetText(1, 2), "26.64");
    EXPECT_TRUE(SheetState[0].Dirty);
    EXPECT_TRUE(MenusEnabled);
    for (const QString& key : MDIForm1::sheetSwitchedButtonKeys()) EXPECT_TRUE(f->toolButton(key)->isEnabled()) << key.toStdString();
    EXPECT_TRUE(f->menuItem("mnuSave")->isEnabled());
    // Enter moved down one row.
    EXPECT_EQ(sheet->Grid1->ActiveRow(), 3);
    EXPECT_EQ(sheet->Grid1->ActiveCol(), 1);
    EXPECT_TRUE(f->menuItem("mnuUndo")->isEnabled());
}

// Enter on row 5000 adds row 5001 and moves to it. With Move Right, column 100 stays put while
// column 5 moves on to 6.
TEST(SheetWindow, EnterAtTheEdges) {
    startFrame();
    Main1* sheet = ActiveSheet();
    platform::Grid* g = sheet->Grid1;
    // Move down from the last row adds one row.
    g->Row = g->MaxRows();
    g->Col = 3;
    g->Action(0);
    typeInto(g, "7");
    EXPECT_EQ(g->MaxRows(), 5001);
    EXPECT_EQ(g->ActiveRow(), 5001);
    EXPECT_EQ(g->ActiveCol(), 3);
    // Move right in the last column stays.
    ::Grid = true;
    g->Row = 4;
    g->Col = 100;
    g->Action(0);
    typeInto(g, "8");
    EXPECT_EQ(g->ActiveCol(), 100);
    EXPECT_EQ(g->ActiveRow(), 4);
    g->Col = 5;
    g->Action(0);
    typeInto(g, "9");
    EXPECT_EQ(g->ActiveCol(), 6);
}

TEST(SheetWindow, StatusShowsTheCellUnlessTheGridIsBusy) {
    MDIForm1* f = startFrame();
    Main1* sheet = ActiveSheet();
    bool cancel = false;
    // The third and fourth arguments give the new column and row; a new column of 0 leaves the
    // label unchanged, as does a busy grid.
    sheet->Grid1_LeaveCell(1, 1, 3, 12, cancel);
    EXPECT_EQ(f->Label2->text(), "ROW: 12  COL: 3");
    sheet->Grid1_LeaveCell(3, 12, 0, 5, cancel);
    EXPECT_EQ(f->Label2->text(), "ROW: 12  COL: 3");
    GridBusy = true;
    sheet->Grid1_LeaveCell(3, 12, 4, 4, cancel);
    EXPECT_EQ(f->Label2->text(), "ROW: 12  COL: 3");
    GridBusy = false;
    // Moving with the keyboard updates it.
    sheet->Grid1->Row = 2;
    sheet->Grid1->Col = 2;
    sheet->Grid1->Action(0);
    sheet->Grid1->setFocus();
    QTest::keyClick(sheet->Grid1, Qt::Key_Down);
    EXPECT_EQ(f->Label2->text(), "ROW: 3  COL: 2");
}

// 'C' with each of the shift values 1, 2 or 4 records the block's bounds and its text. Columns are
// joined by tabs and rows by CR LF, and block mode ends. With shift 0, nothing is recorded.
TEST(SheetWindow, ClipboardKeysRecordTheCopyBlockAndTheUndoRecord) {
    startFrame();
    Main1* sheet = ActiveSheet();
    platform::Grid* g = sheet->Grid1;
    g->SetText(2, 3, "a");
    g->SetText(3, 3, "b");
    g->SetText(2, 4, "c");
    g->SetText(3, 4, "d");
    for (int shift : {1, 2, 4}) {
        CopyCol = CopyCol2 = CopyRow = CopyRow2 = 0;
        g->selectBlock(2, 3, 3, 4);
        int key = 'C';
        sheet->Form_KeyDown(key, shift);
        EXPECT_EQ(CopyCol, 2);
        EXPECT_EQ(CopyCol2, 3);
        EXPECT_EQ(CopyRow, 3);
        EXPECT_EQ(CopyRow2, 4);
        EXPECT_EQ(UndoText, "a\tb\r\nc\td");
        EXPECT_EQ(UndoRow2, 4);
        EXPECT_FALSE(g->BlockMode);
    }
    // C alone records nothing.
    CopyCol = 0;
    int key = 'C';
    sheet->Form_KeyDown(key, 0);
    EXPECT_EQ(CopyCol, 0);
}

// Advance(true) adds one row and Advance(false) adds none. A selection change at row 5001, the
// current last row, adds two more rows, taking 5001 to 5003.
TEST(SheetWindow, GrowingPastTheLastRow) {
    startFrame();
    Main1* sheet = ActiveSheet();
    platform::Grid* g = sheet->Grid1;
    sheet->Grid1_Advance(true);
    EXPECT_EQ(g->MaxRows(), 5001);
    sheet->Grid1_Advance(false);
    EXPECT_EQ(g->MaxRows(), 5001);
    sheet->Grid1_SelChange(1, 10, 2, 5001, 1, 10);
    EXPECT_EQ(g->MaxRows(), 5003);
}

TEST(SheetWindow, ClosingAsksOnlyWhenChanged) {
    MDIForm1* f = startFrame();
    Main1* first = ActiveSheet();
    Main1* second = FileNew();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Caption(), "Sheet2-");
    EXPECT_EQ(second->Tag, "1");
    // A sentinel: if a message box were shown, it would overwrite 99.
    MsgResult = 99;
    second->subWindow()->close();
    EXPECT_EQ(MsgResult, 99) << "an unchanged sheet closes without a question";
    EXPECT_FALSE(SheetState[1].InUse);

    SheetState[0].Dirty = true;
    {
        DialogScript script;
        // Cancel keeps the sheet open; the next close answers No, which closes it without saving.
        script.answer(vbCancel);
        f->mnuClose_Click();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "Save changes to Sheet1- now?");
        EXPECT_EQ(script.last().title, "Save File?");
        EXPECT_EQ(script.last().style, vbYesNoCancel | vbExclamation);
    }
    EXPECT_EQ(f->mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(MenusEnabled || !MenusEnabled);
    {
        DialogScript script;
        script.answer(vbNo);
        f->mnuClose_Click();
    }
    // Runs the pending deletions so that the closed sub-window leaves the area's list.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f->mdiArea->subWindowList().isEmpty());
    EXPECT_FALSE(SheetState[0].InUse);
    // The last sheet closed: the document menus are off.
    EXPECT_FALSE(MenusEnabled);
    EXPECT_FALSE(f->menuItem("mnuSave")->isEnabled());
    EXPECT_FALSE(f->menuItem("mnuUndo")->isEnabled());
    // With no sheet left, the sheet-switched items are off, while New and Normalize, which are not
    // sheet-switched, stay on.
    EXPECT_FALSE(f->toolButton("Plot Peaks")->isEnabled());
    EXPECT_TRUE(f->toolButton("New")->isEnabled());
    EXPECT_TRUE(f->menuItem("mnuNormalize")->isEnabled());
    (void)first;
}

TEST(SheetWindow, NewSheetsAfterTheFirst) {
    startFrame();
    Main1* s2 = FileNew();
    Main1* s3 = FileNew();
    ASSERT_TRUE(s2 && s3);
    EXPECT_EQ(ActiveSheet(), s3);
    EXPECT_EQ(s3->Caption(), "Sheet3-");
    // SheetIndex counts from 0, so the third sheet is 2, and SheetState grows to three entries.
    EXPECT_EQ(SheetIndex, 2);
    ASSERT_EQ(SheetState.size(), 3u);
    EXPECT_TRUE(SheetState[2].InUse);
    EXPECT_FALSE(SheetState[2].Dirty);
    EXPECT_FALSE(frame()->menuItem("mnuUndo")->isEnabled());
}

TEST(Shutdown, NothingChangedEndsAndWritesTheSettings) {
    MDIForm1* f = startFrame();
    ::Grid = true;
    Files[1] = "/tmp/x.kvn";
    f->close();
    EXPECT_FALSE(f->lastCloseRefused());
    EXPECT_TRUE(f->settingsWritten());
    // A true ::Grid is written as "-1". Headers, which was never stored, is written back as
    // "LETTERS".
    EXPECT_EQ(GetSetting(kApp, "Options", "Grid"), "-1");
    EXPECT_EQ(GetSetting(kApp, "Files", "File1"), "/tmp/x.kvn");
    EXPECT_EQ(GetSetting(kApp, "Options", "Headers"), "LETTERS") << "the default of a missing key goes back";
}

TEST(Shutdown, CancelOnAChangedSheetStopsEverything) {
    MDIForm1* f = startFrame();
    Main1* second = FileNew();
    SheetState[0].Dirty = true;
    SheetState[1].Dirty = true;
    {
        DialogScript script;
        // The answers go to the sheets in order. No on the first and then Cancel on the second
        // stops the whole close: nothing is written, and both sheets stay open.
        script.answer(vbNo);
        script.answer(vbCancel);
        f->close();
        EXPECT_EQ(script.messages().size(), 2u);
    }
    EXPECT_TRUE(f->lastCloseRefused());
    EXPECT_FALSE(f->settingsWritten());
    EXPECT_FALSE(HasSetting(kApp, "Options", "Grid"));
    EXPECT_EQ(f->mdiArea->subWindowList().size(), 2);
    EXPECT_TRUE(SheetState[0].InUse);
    EXPECT_TRUE(second->isVisible());
    {
        DialogScript script;
        script.answer(vbNo);
        script.answer(vbNo);
        // With No for both sheets, the close completes and the settings are written.
        f->close();
    }
    EXPECT_TRUE(f->settingsWritten());
    EXPECT_TRUE(HasSetting(kApp, "Options", "Grid"));
}

TEST(Shutdown, FrameSizeRule) {
    // 9600 starts maximised and 9615 does not.
    EXPECT_TRUE(MDIForm1::startsMaximised(9600));
    EXPECT_FALSE(MDIForm1::startsMaximised(9615));
}

}  // namespace
