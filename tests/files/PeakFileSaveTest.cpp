// Save and Save As of a sheet: the written bytes, the format rules, failures,
// and the sheet that is saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QGuiApplication>
#include <QDate>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "files/FilesTestHelpers.h"
#include "peakplot/MenuKeys.h"
#include "platform/Grid.h"
#include "platform/SafeSave.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;
using namespace files_test;

namespace {

// The pairs are description|pattern, so filter entries 1 to 4 are the peak file, tab text, CSV and
// all files.
const char* const kSaveAsFilter =
    "Korvane File (*.kvn)|*.kvn|Tab Delim ASCII (*.txt)|*.txt|CSV ASCII (*.csv)|*.csv|All Files (*.*)|*.*";

// A grid cell by 1-based column and row, with the text written there.
struct Cell {
    int col, row;
    const char* text;
};
// Quartz lines, an empty row between, text in columns 9 and 13.
const Cell kQuartz[] = {
    {1, 2, "20.856"}, {2, 2, "19.8"},  {3, 2, "4.2556"}, {4, 2, "1 0 0"},  {5, 2, "Quartz"},
    {6, 2, "2"},      {1, 3, "26.636"}, {2, 3, "100.0"}, {3, 3, "3.3439"}, {4, 3, "1 0 1"},
    {5, 3, "Quartz"}, {6, 3, "2"},      {9, 3, "strongest line"},          {1, 5, "36.541"},
    {2, 5, "7.2"},    {3, 5, "2.4570"}, {4, 5, "2 -1 0"}, {5, 5, "Quarz, G\xc3\xb6schenen"},
    {6, 5, "3"},      {13, 5, "column 13"}};

// The quartz sheet in a grid of 6 rows by 13 columns (row 1: the headings
// the sheet was made with).
void fillQuartz(Main1* sheet) {
    platform::Grid* g = sheet->Grid1;
    // Column 13 lies past the twelve columns a peak file carries, so reading back shows it is
    // dropped.
    g->setMaxRows(6);
    g->setMaxCols(13);
    for (const Cell& c : kQuartz) g->SetText(c.col, c.row, QString::fromUtf8(c.text));
    // Marked changed, as typing would, so Save has work to do.
    SheetRecord(sheet)->Dirty = true;
}

// The member is built before the constructor body runs, so it holds the default locale from before
// the new one is set; the destructor puts that one back.
struct LocaleGuard {
    QLocale previous;
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(previous); }
};

TEST(PeakFileSave, SaveAsWritesEachFormatAndTheOwnFileReadsBack) {
    // Under a German locale the written bytes must still match the fixtures, apart from the date.
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    MDIForm1* f = startFrame();
    Main1* sheet = ActiveSheet();
    fillQuartz(sheet);
    Wavelength = "CuKa1=1.540562";
    const QString dir = tempFolder();
    struct Case {
        int filterIndex;
        const char* fixtureName;
        const char* target;
        int offeredIndex;  // the dialog opens with the entry chosen last
    } cases[] = {{1, "quartz.kvn", "q.kvn", 1}, {2, "quartz.txt", "q.txt", 1}, {3, "quartz.csv", "q.csv", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixtureName);
        const QString path = dir + "/" + c.target;
        // Each successful save clears the flag, so it is set again for every case.
        SheetRecord(sheet)->Dirty = true;
        {
            DialogScript script;
            script.chooseFile(path, c.filterIndex);
            f->menuItem("mnuSaveAs")->trigger();
            EXPECT_TRUE(script.messages().empty());
            ASSERT_EQ(script.fileRequests().size(), 1u);
            EXPECT_TRUE(script.fileRequests()[0].save);
            EXPECT_EQ(script.fileRequests()[0].filter, kSaveAsFilter);
            EXPECT_EQ(script.fileRequests()[0].filterIndex, c.offeredIndex);
        }
        QByteArray expected = readBytes(fixture(QStringLiteral("peakfiles/") + c.fixtureName));
        ASSERT_FALSE(expected.isEmpty());
        // The fixture's date is swapped for today's as vb::DateText writes it, since only the peak
        // file carries a date.
        if (c.filterIndex == 1) expected.replace("01/02/2024", vb::DateText(QDate::currentDate()).toLatin1());
        EXPECT_EQ(readBytes(path), expected);
        EXPECT_EQ(sheet->FilePath, path);
        EXPECT_EQ(sheet->Caption(), "Sheet1-" + path);
        EXPECT_EQ(FileName, path);
        // SheetState[0] is the record of the first sheet, the one the frame starts with.
        EXPECT_FALSE(SheetState[0].Dirty);
        EXPECT_TRUE(SheetState[0].Saved);
        // Saving leaves AllowManyRows off again.
        EXPECT_FALSE(AllowManyRows);
        EXPECT_EQ(MousePointer(), vbDefault);
    }
    EXPECT_EQ(Files[1], "") << "saving does not touch the recent files";

    // Read the own file back into a new sheet: every cell of the twelve
    // columns a peak file carries comes back.
    Wavelength = "CoKa=1.790260";
    {
        DialogScript script;
        script.chooseFile(dir + "/q.kvn", 1);
        f->menuItem("mnuOpen")->trigger();
        EXPECT_TRUE(script.messages().empty());
    }
    Main1* back = ActiveSheet();
    // Opening makes a new sheet instead of reusing the saved one.
    ASSERT_NE(back, sheet);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 12; ++c)
            EXPECT_EQ(back->Grid1->GetText(c, r), sheet->Grid1->GetText(c, r)) << "column " << c << " row " << r;
    // Column 13 is not carried, so its cell comes back empty.
    EXPECT_EQ(back->Grid1->GetText(13, 5), "");
    EXPECT_EQ(Wavelength, "CuKa1=1.540562");
}

TEST(PeakFileSave, ASavedSheetOpensAgainRowForRowWithTheSystemsShortDate) {
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    // A new sheet has 5000 rows; 5003 shows that a grid past that size is saved and read with its
    // own row count.
    for (int rows : {5000, 5003}) {
        SCOPED_TRACE(rows);
        Main1* sheet = FileNew();
        ASSERT_NE(sheet, nullptr);
        sheet->Grid1->setMaxRows(rows);
        sheet->Grid1->SetText(1, 2, "26.636");
        // Text in the last row makes a lost row visible.
        sheet->Grid1->SetText(5, rows, "last row");
        const QString path = dir + "/" + QString::number(rows) + ".kvn";
        {
            DialogScript script;
            script.chooseFile(path, 1);
            f->menuItem("mnuSaveAs")->trigger();
        }
        // Three rounds of open, then save again.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            const QList<QByteArray> lines = readBytes(path).split('\n');
            ASSERT_GT(lines.size(), 3);
            // Line index 1 of a peak file is the date, in the system's short form, for Germany
            // dd.MM.yy.
            EXPECT_EQ(lines[1], QDate::currentDate().toString("dd.MM.yy").toLatin1() + "\r");
            DialogScript script;
            script.chooseFile(path, 1);
            f->menuItem("mnuOpen")->trigger();
            Main1* back = ActiveSheet();
            ASSERT_NE(back, sheet);
            EXPECT_EQ(back->Grid1->MaxRows(), rows);
            EXPECT_EQ(back->Grid1->GetText(1, 2), "26.636");
            EXPECT_EQ(back->Grid1->GetText(5, rows), "last row");
            // Save writes the reopened sheet back to the same path, so the next round reads what
            // this round wrote.
            f->menuItem("mnuSave")->trigger();
            EXPECT_TRUE(script.messages().empty());
            // The newest sheet becomes the one the next round must differ from.
            sheet = back;
        }
    }
}

TEST(PeakFileSave, SaveOfANewSheetAsksOnceThenWritesSilently) {
    MDIForm1* f = startFrame();
    Main1* sheet = FileNew();
    ASSERT_NE(sheet, nullptr);
    sheet->Grid1->SetText(1, 2, "26.636");
    // SheetState[1] is the record of the second sheet, the one FileNew just made.
    SheetState[1].Dirty = true;
    const QString path = tempFolder() + "/new.kvn";
    {
        DialogScript script;
        script.chooseFile(path, 1);
        // A sheet never saved has no path, so Save runs the Save As dialog with the same filter
        // list.
        f->menuItem("mnuSave")->trigger();
        ASSERT_EQ(script.fileRequests().size(), 1u);
        EXPECT_EQ(script.fileRequests()[0].filter, kSaveAsFilter);
    }
    EXPECT_EQ(sheet->Caption(), "Sheet2-" + path);
    EXPECT_FALSE(SheetState[1].Dirty);
    EXPECT_TRUE(SheetState[1].Saved);
    // The flag stays set after this save until a plain Save clears it, as checked below.
    EXPECT_TRUE(SheetState[1].SaveAsFlag) << "Save As leaves its flag set";
    EXPECT_TRUE(readBytes(path).startsWith("Korvane File\r\n"));

    sheet->Grid1->SetText(2, 2, "100");
    SheetState[1].Dirty = true;
    {
        DialogScript script;
        // The toolbar's Save button on a sheet that has a path writes without any dialog.
        f->Toolbar1_ButtonClick("Save");
        EXPECT_TRUE(script.fileRequests().empty());
        EXPECT_TRUE(script.messages().empty());
    }
    EXPECT_FALSE(SheetState[1].Dirty);
    EXPECT_FALSE(SheetState[1].SaveAsFlag);
    // The new intensity sits in row 2 next to the two-theta, separated by a Tab.
    EXPECT_TRUE(readBytes(path).contains("\r\n26.636\t100\t"));
    // Three heading lines and the 5000 rows of a new sheet, each ending in CRLF.
    EXPECT_EQ(readBytes(path).count("\r\n"), 3 + 5000);
}

TEST(PeakFileSave, SaveChoosesTheFormatByTheExtension) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    struct Case {
        const char* name;
        int filterIndex;
        const char* afterSaveAs;  // how the file begins
        // Per the table, Save keeps the peak file and tab text but refuses CSV and other names;
        // notes-kvn is written as tab text by Save As and as a peak file by Save.
        const char* afterSave;    // null: Save refuses
    } cases[] = {
        // A typed extension of the three formats chooses the format of Save
        // As; other names take the filter's.
        {"x.txt", 1, "Two-Theta\t", "Two-Theta\t"},
        {"y.Kvn", 2, "Korvane File\r\n", "Korvane File\r\n"},
        {"q.kvn", 3, "Korvane File\r\n", "Korvane File\r\n"},
        {"all.KVN", 4, "Korvane File\r\n", "Korvane File\r\n"},
        {"notes-kvn", 2, "Two-Theta\t", "Korvane File\r\n"},
        {"z.csv", 3, "Two-Theta,Intensity,", nullptr},
        {"w.CSV", 1, "Two-Theta,Intensity,", nullptr},
        {"v.dat", 3, "Two-Theta,Intensity,", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Main1* sheet = FileNew();
        sheet->Grid1->SetText(1, 2, "26.636");
        const QString path = dir + "/" + c.name;
        {
            DialogScript script;
            script.chooseFile(path, c.filterIndex);
            f->menuItem("mnuSaveAs")->trigger();
        }
        EXPECT_TRUE(readBytes(path).startsWith(c.afterSaveAs));
        const QByteArray written = readBytes(path);
        sheet->Grid1->SetText(1, 3, "50.133");
        SheetRecord(sheet)->Dirty = true;
        // Cleared first, so that a refusal setting it again is seen.
        DialogCancel = false;
        DialogScript script;
        // An OK is queued only where Save is expected to show its refusal.
        if (!c.afterSave) script.answer(vbOK);
        f->menuItem("mnuSave")->trigger();
        if (c.afterSave) {
            EXPECT_TRUE(script.messages().empty());
            EXPECT_TRUE(readBytes(path).startsWith(c.afterSave));
            EXPECT_TRUE(readBytes(path).contains("50.133"));
            EXPECT_FALSE(SheetRecord(sheet)->Dirty);
        } else {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.last().prompt, "Unable to Save this File Format");
            EXPECT_EQ(script.last().title, "Save File Error");
            EXPECT_EQ(script.last().style, vbExclamation);
            // A refused Save leaves the file as Save As wrote it and the sheet still changed.
            EXPECT_EQ(readBytes(path), written);
            EXPECT_TRUE(SheetRecord(sheet)->Dirty);
            EXPECT_TRUE(DialogCancel);
        }
        // Once a path is known, Save never asks for a name, in either outcome.
        EXPECT_TRUE(script.fileRequests().empty());
    }
    // A file named as a peak file opens as one.
    DialogScript script;
    script.chooseFile(dir + "/q.kvn", 1);
    f->menuItem("mnuOpen")->trigger();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(ActiveSheet()->Grid1->GetText(1, 3), "50.133");
}

TEST(PeakFileSave, SaveAsWithAllFilesRefusesAndChangesNothing) {
    MDIForm1* f = startFrame();
    Main1* sheet = ActiveSheet();
    sheet->Grid1->SetText(1, 2, "26.636");
    SheetState[0].Dirty = true;
    const QString path = tempFolder() + "/all.dat";
    DialogScript script;
    // Entry 4, All Files, names no format, so Save As refuses before anything is written.
    script.chooseFile(path, 4);
    script.answer(vbOK);
    f->menuItem("mnuSaveAs")->trigger();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt, "Unable to Save this File Format");
    EXPECT_EQ(script.last().title, "Save File Error");
    EXPECT_FALSE(QFile::exists(path));
    // The sheet keeps no path and the caption ends at the dash.
    EXPECT_EQ(sheet->Caption(), "Sheet1-");
    EXPECT_EQ(sheet->FilePath, "");
    EXPECT_TRUE(SheetState[0].Dirty);
    EXPECT_FALSE(SheetState[0].Saved);
    // The flag tells a caller, such as closing, that the save did not happen.
    EXPECT_TRUE(DialogCancel);
}

TEST(PeakFileSave, FailedWriteKeepsTheOldFileAndTheChanges) {
    MDIForm1* f = startFrame();
    Main1* sheet = ActiveSheet();
    const QString dir = tempFolder();
    const QString path = dir + "/old.kvn";
    sheet->Grid1->SetText(1, 2, "26.636");
    {
        DialogScript script;
        script.chooseFile(path, 1);
        f->menuItem("mnuSaveAs")->trigger();
    }
    const QByteArray old = readBytes(path);
    ASSERT_TRUE(old.contains("26.636"));
    sheet->Grid1->SetText(1, 2, "99.999");
    SheetState[0].Dirty = true;

    // Tests run with every right, so a read-only folder would not stop the
    // write: the write is failed half-way instead, as a full disk does.
    WriteFaultHook = [](const QString&) { return QStringLiteral("No space left on device"); };
    {
        DialogScript script;
        script.answer(vbOK);
        f->menuItem("mnuSave")->trigger();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "No space left on device");
        EXPECT_EQ(script.last().title, "Save Failed");
        EXPECT_EQ(script.last().style, vbExclamation);
    }
    EXPECT_EQ(readBytes(path), old);
    // Only the old file remains in the folder.
    EXPECT_EQ(folderEntries(dir), QStringList{"old.kvn"}) << "no temporary file is left behind";
    EXPECT_TRUE(SheetState[0].Dirty);
    EXPECT_FALSE(AllowManyRows);
    EXPECT_EQ(MousePointer(), vbDefault);

    // Closing asks again; Yes fails once more and the sheet stays open.
    {
        DialogScript script;
        // Yes answers the question about saving changes; OK answers the failure that follows it.
        script.answer(vbYes);
        script.answer(vbOK);
        f->mnuClose_Click();
        // The two messages are the question and the failure; after a failed save the sheet is not
        // closed.
        EXPECT_EQ(script.messages().size(), 2u);
    }
    EXPECT_EQ(f->mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(SheetState[0].Dirty);

    // Save As into a "folder" that is a plain file fails the same way.
    WriteFaultHook = nullptr;
    // A plain file named plain makes any path under it impossible to create.
    writeBytes(dir + "/plain", "not a folder");
    {
        DialogScript script;
        script.chooseFile(dir + "/plain/new.kvn", 1);
        script.answer(vbOK);
        f->menuItem("mnuSaveAs")->trigger();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().title, "Save Failed");
        EXPECT_FALSE(script.last().prompt.isEmpty());
    }
    // A failed Save As keeps the sheet's old path and caption.
    EXPECT_EQ(sheet->FilePath, path);
    EXPECT_EQ(sheet->Caption(), "Sheet1-" + path);
    EXPECT_TRUE(SheetState[0].Dirty);

    {
        DialogScript script;
        // With the hook gone, Save writes to the old path without asking.
        f->menuItem("mnuSave")->trigger();
        EXPECT_TRUE(script.messages().empty());
    }
    EXPECT_TRUE(readBytes(path).contains("99.999"));
    EXPECT_FALSE(SheetState[0].Dirty);
}

TEST(PeakFileSave, CancelledSaveAsKeepsTheClosingSheetOpen) {
    MDIForm1* f = startFrame();
    SheetState[0].Dirty = true;
    {
        DialogScript script;
        // Yes to saving, then a cancelled file dialog: the close is abandoned.
        script.answer(vbYes);
        script.cancelFile();
        f->mnuClose_Click();
    }
    EXPECT_TRUE(DialogCancel);
    EXPECT_EQ(f->mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(SheetState[0].Dirty);
    EXPECT_EQ(ActiveSheet()->Caption(), "Sheet1-");

    const QString path = tempFolder() + "/kept.kvn";
    {
        DialogScript script;
        script.answer(vbYes);
        // This time a name is given, so the save succeeds and the sheet closes.
        script.chooseFile(path, 1);
        f->mnuClose_Click();
    }
    // Deferred deletes are run so that the closed window has left the list before it is counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f->mdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(readBytes(path).startsWith("Korvane File\r\n"));
}

TEST(PeakFileSave, ShutdownSavesEachChangedSheetIntoItsOwnFile) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    Main1* first = ActiveSheet();
    first->Grid1->SetText(1, 2, "first sheet");
    SheetState[0].Dirty = true;

    Main1* second = FileNew();
    // The second sheet gets a path; the first has none.
    const QString secondPath = dir + "/second.kvn";
    {
        DialogScript script;
        script.chooseFile(secondPath, 1);
        f->menuItem("mnuSaveAs")->trigger();
    }
    second->Grid1->SetText(1, 2, "second sheet, changed");
    SheetState[1].Dirty = true;
    ASSERT_EQ(ActiveSheet(), second);

    const QString firstPath = dir + "/first.kvn";
    {
        DialogScript script;
        script.answer(vbYes);  // the first sheet, not the active one: Save As
        script.chooseFile(firstPath, 1);
        script.answer(vbYes);  // the second: saved to its own file
        f->close();
        ASSERT_EQ(script.messages().size(), 2u);
        // The sheets are asked about in order, first the first one, though the second is active;
        // the first's caption still ends at the dash.
        EXPECT_EQ(script.messages()[0].prompt, "Save changes to Sheet1- now?");
        EXPECT_EQ(script.messages()[1].prompt, "Save changes to Sheet2-" + secondPath + " now?");
    }
    // Every sheet was saved, so the frame's close went through and its settings were written.
    EXPECT_FALSE(f->lastCloseRefused());
    EXPECT_TRUE(f->settingsWritten());
    const QByteArray one = readBytes(firstPath), two = readBytes(secondPath);
    EXPECT_TRUE(one.contains("\r\nfirst sheet\t"));
    // Each file holds only its own sheet's text.
    EXPECT_FALSE(one.contains("second sheet"));
    EXPECT_TRUE(two.contains("\r\nsecond sheet, changed\t"));
    EXPECT_FALSE(two.contains("first sheet"));
}

}  // namespace

namespace {

// Types a text into a cell by keys: a click on the cell, then the keys and
// Enter.
void typeInto(platform::Grid* g, int col, int row, const QString& text) {
    // The model counts rows and columns from 0, the grid's calls from 1.
    const QModelIndex index = g->cells()->index(row - 1, col - 1);
    g->scrollTo(index);
    // The click makes the cell current, so the keys go to it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    // Each key goes where the keyboard sends it: the first opens the editor.
    for (QChar ch : text) {
        QWidget* focus = g->editorWidget() ? g->editorWidget() : g;
        // Only characters that have a key are typed; Shift is held for capitals.
        QTest::keyClick(focus, ch.toLatin1(), ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QWidget* editor = g->editorWidget();
    ASSERT_NE(editor, nullptr);
    // Return commits the editor's text to the cell.
    QTest::keyClick(editor, Qt::Key_Return);
}

// Pastes a text from the clipboard into a cell's editor: a click on the
// cell, F2, Ctrl+V, Enter.
void pasteInto(platform::Grid* g, int col, int row, const QString& text) {
    // Pasting puts characters such as Tab and CR into a cell that typing would not.
    QGuiApplication::clipboard()->setText(text);
    const QModelIndex index = g->cells()->index(row - 1, col - 1);
    g->scrollTo(index);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    // F2 opens the editor on the current cell without typing into it.
    QTest::keyClick(g, Qt::Key_F2);
    QWidget* editor = g->editorWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // Return commits the pasted text, breaks included.
    QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

// A cell whose text holds a Tab or a line break (pasted into its editor) is
// saved with a space for each, so that every format reads back row for row
// and field for field.
TEST(PeakFileSave, TabsAndLineBreaksInACellKeepTheRowsOfTheFile) {
    MDIForm1* f = startFrame();
    Main1* sheet = ActiveSheet();
    platform::Grid* g = sheet->Grid1;
    typeInto(g, 1, 2, "26.636");
    // CR and LF each become a space, so "1 0\r\n1" is saved as "1 0  1".
    pasteInto(g, 4, 2, "1 0\r\n1");
    pasteInto(g, 5, 2, "Quartz\tlow");
    pasteInto(g, 7, 2, "line\rend\nof it");
    typeInto(g, 1, 3, "20.856");
    typeInto(g, 5, 3, "Quartz");
    ASSERT_EQ(g->GetText(5, 2), "Quartz\tlow") << "the editor keeps what is pasted";
    ASSERT_EQ(g->GetText(4, 2), "1 0\r\n1");
    // A radiation entry pasted with a line break into Set Wavelength.
    {
        DialogScript script;
        // The callback drives the modal Set Wavelength dialog: it replaces the entry with a pasted
        // value that holds a line break, then presses Command3D1.
        script.onModal([](QDialog* d) {
            auto* wave = qobject_cast<SetWave*>(d);
            wave->Combo1->lineEdit()->selectAll();
            QGuiApplication::clipboard()->setText("CuKa\n=1.540562");
            QTest::keyClick(wave->Combo1->lineEdit(), Qt::Key_V, Qt::ControlModifier);
            QTest::mouseClick(wave->Command3D1, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        f->menuItem("mnuWave")->trigger();
        // The wavelength keeps its line break until it is saved.
        ASSERT_EQ(Wavelength, "CuKa\n=1.540562");
    }

    const QString dir = tempFolder();
    for (int filterIndex : {1, 2, 3}) {
        SCOPED_TRACE(filterIndex);
        // The extension matches the chosen entry: kvn, txt, csv for 1, 2, 3.
        const QString path = dir + QStringLiteral("/breaks.") + QStringList{"kvn", "txt", "csv"}[filterIndex - 1];
        DialogScript script;
        script.chooseFile(path, filterIndex);
        // The menu is opened by keys, as a user would.
        menu_keys::choose(f, {"&File", "Save &As..."});
        EXPECT_TRUE(script.messages().empty());
        QList<QByteArray> lines = readBytes(path).split('\n');
        // The peak file has three heading lines before the grid rows; the text formats have none.
        const int header = filterIndex == 1 ? 3 : 0;
        // One line per grid row, and the empty line after the last.
        ASSERT_EQ(lines.size(), header + g->MaxRows() + 1);
        const char separator = filterIndex == 3 ? ',' : '\t';
        // Lines were split on LF, so chopped(1) drops the CR before the fields are split.
        const QList<QByteArray> row2 = lines[header + 1].chopped(1).split(separator);
        EXPECT_EQ(row2[3], "1 0  1");
        EXPECT_EQ(row2[4], "Quartz low");
        // A CSV row holds 9 fields; the tab formats hold one per grid column.
        EXPECT_EQ(row2.size(), filterIndex == 3 ? 9 : g->MaxCols());
        if (filterIndex != 3) {
            EXPECT_EQ(row2[6], "line end of it");
        }
        EXPECT_EQ(lines[header + 2].chopped(1).split(separator)[0], "20.856");
    }

    // The own file opens again row for row.
    DialogScript script;
    script.chooseFile(dir + "/breaks.kvn", 1);
    menu_keys::choose(f, {"&File", "&Open..."});
    EXPECT_TRUE(script.messages().empty());
    Main1* back = ActiveSheet();
    ASSERT_NE(back, sheet);
    EXPECT_EQ(back->Grid1->GetText(1, 2), "26.636");
    EXPECT_EQ(back->Grid1->GetText(4, 2), "1 0  1");
    EXPECT_EQ(back->Grid1->GetText(5, 2), "Quartz low");
    EXPECT_EQ(back->Grid1->GetText(7, 2), "line end of it");
    EXPECT_EQ(back->Grid1->GetText(1, 3), "20.856");
    EXPECT_EQ(back->Grid1->GetText(5, 3), "Quartz");
    EXPECT_EQ(back->Grid1->MaxRows(), g->MaxRows());
    // The wavelength comes back with its line break saved as a space.
    EXPECT_EQ(Wavelength, "CuKa =1.540562");
}
