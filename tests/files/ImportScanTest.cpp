// File > Import...: every scan format into a new sheet through the menu, the
// dialog's refusals, bad files and the size limit.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiArea>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "files/FilesTestHelpers.h"
#include "files/ImportScan.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;
using namespace files_test;

namespace {

// Runs File > Import... choosing `path` under the filter entry `index`;
// returns the sheet then active.
Main1* importThroughMenu(MDIForm1* f, DialogScript& script, const QString& path, int index) {
    // The answer is queued before the menu fires, because the import asks for its file while the
    // menu command runs.
    script.chooseFile(path, index);
    f->menuItem("mnuImport")->trigger();
    // Returns whatever sheet is active afterwards, whether or not the import made one, so a
    // cancelled or refused import still returns the sheet that was active before.
    return ActiveSheet();
}

// A grid cell by 1-based column and row, with the text the test expects in it; (1, 1) is the first
// heading cell.
struct Cell {
    int col, row;
    const char* text;
};

// What every import leaves behind, whatever its outcome, read or failed:
// the sheet draws again, the grid is no longer busy and the mouse pointer
// is the default arrow again.
void expectRestored(Main1* sheet) {
    EXPECT_TRUE(sheet->Grid1->ReDraw());
    // A failed read must also clear the busy flag, or later grid edits would be treated as if a
    // load were still running.
    EXPECT_FALSE(GridBusy);
    EXPECT_EQ(MousePointer(), vbDefault);
}

TEST(ImportScan, EachFormatGoesIntoANewSheet) {
    MDIForm1* f = startFrame();
    // Each case pairs a fixture with the 1-based entry of ImportScanFilter chosen for it; the
    // entry, not the file's extension, picks the reader.
    struct Case {
        const char* file;
        int index;
        int lastRow;             // last grid row holding data
        std::vector<Cell> cells;
    } cases[] = {
        // Tab text from row 1: its headings line replaces the first headings.
        {"real/dara_TiO2_ZnO_2min_tab.txt", 1, 2072,
         {{1, 1, "Two-Theta"}, {2, 1, "Intensity"}, {3, 1, "D-Spacing"}, {1, 2, "10.02173"}, {2, 2, "1946"},
          {1, 2072, "99.99586"}, {2, 2072, "236"}}},
        // Delimited scans from row 2, below the sheet's headings, as text.
        // The closing "##END=" of a RRUFF file is no row.
        {"real/dara_TiO2_ZnO_2min.rruff", 2, 2072,
         {{1, 1, "Two-Theta"}, {2, 1, "Intensity"}, {1, 2, "10.02173"}, {2, 2, " 1946"}, {1, 2072, "99.99586"}}},
        {"real/dara_TiO2_ZnO_2min_xy.txt", 3, 2072, {{1, 2, "10.02173"}, {2, 2, " 1946"}, {2, 2072, " 236"}}},
        {"real/dara_TiO2_ZnO_2min.csv", 4, 2077,
         {{1, 2, "# kAlpha1: 1.5405980"}, {1, 6, "two_theta"}, {1, 7, "10.02173"}, {2, 7, "1946"}}},
        // Fixed-step scans: two-theta, intensity and d-spacing by the column
        // map, two-theta and d-spacing with 3 decimals.
        {"real/dara_TiO2_ZnO_2min.cpi", 5, 2072,
         {{1, 2, "10.022"}, {2, 2, "1946.000"}, {3, 2, "0.000"}, {1, 3, "10.065"}, {1, 2072, "99.996"},
          {2, 2072, "236.000"}, {4, 2, ""}}},
        {"real/dara_TiO2_ZnO_2min_dbw.dat", 6, 2071,
         {{1, 2, "10.022"}, {2, 2, "1946.000"}, {1, 2071, "99.961"}, {2, 2071, "288.000"}}},
        {"real/dara_TiO2_ZnO_2min_scanpi.dat", 7, 2072, {{1, 2, "10.022"}, {2, 2, "1946.000"}, {2, 2072, "236.000"}}},
    };
    // One frame serves every case, so each import opens its own new sheet beside those of the
    // earlier cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Both precisions are set to other values before each import, so the later checks for 3
        // show that the import itself set them.
        dPrec = 5;
        TTPrec = 1;
        const QString path = fixture(c.file);
        DialogScript script;
        Main1* sheet = importThroughMenu(f, script, path, c.index);
        ASSERT_NE(sheet, nullptr);
        // No message box at all means the file was read without a refusal or an error.
        EXPECT_TRUE(script.messages().empty());
        // Exactly one file dialog is asked for, and it offers the import filter list.
        ASSERT_EQ(script.fileRequests().size(), 1u);
        EXPECT_EQ(script.fileRequests()[0].filter, ImportScanFilter);
        platform::Grid* g = sheet->Grid1;
        for (const Cell& cell : c.cells)
            EXPECT_EQ(g->GetText(cell.col, cell.row), cell.text) << "col " << cell.col << " row " << cell.row;
        // The last data row must be filled and the row after it empty, which pins the row count.
        // For the tab text, row 1 holds the headings and rows 2 to 2072 hold its 2071 points; the
        // CSV's points start at row 7, so they end at 2077.
        EXPECT_NE(g->GetText(1, c.lastRow), "");
        EXPECT_EQ(g->GetText(1, c.lastRow + 1), "");
        // Three decimals match the fixed-step cells such as "10.022" for 10.02173.
        EXPECT_EQ(dPrec, 3);
        EXPECT_EQ(TTPrec, 3);
        // The global FileName follows the imported path even though the sheet does not become a
        // document of that file.
        EXPECT_EQ(FileName, path);
        // The cursor is back on the first cell after the paste.
        EXPECT_EQ(g->ActiveRow(), 1);
        EXPECT_EQ(g->ActiveCol(), 1);
        // The caption names the file; the sheet is no document of it.
        EXPECT_EQ(sheet->Caption(), "Sheet" + QString::number(SheetNumber) + "-" + path);
        // With no FilePath, a later Save asks for a name instead of writing over the scan.
        EXPECT_EQ(sheet->FilePath, "");
        EXPECT_EQ(SheetSourceFile(sheet), path);
        // A freshly imported sheet counts as in use but unchanged, so closing it asks nothing.
        SheetStatus* record = SheetRecord(sheet);
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->Dirty);
        EXPECT_TRUE(record->InUse);
        EXPECT_TRUE(MenusEnabled);
        expectRestored(sheet);
    }
}

// Fixed-step .cpi scans carry their radiation, which replaces the global wavelength.
TEST(ImportScan, SietronicsRadiationBecomesTheWavelength) {
    MDIForm1* f = startFrame();
    // A different radiation is set first, so a change can only come from the file.
    Wavelength = "CoKa=1.790260";
    DialogScript script;
    importThroughMenu(f, script, fixture("real/dara_TiO2_ZnO_2min.cpi"), 5);
    EXPECT_EQ(Wavelength, "Cu=1.540598");
    // The frame's label shows the new wavelength with a "Rad: " prefix.
    EXPECT_EQ(f->Label1->text(), "Rad: Cu=1.540598");
    // Another format leaves it alone.
    importThroughMenu(f, script, fixture("real/dara_TiO2_ZnO_2min_dbw.dat"), 6);
    EXPECT_EQ(Wavelength, "Cu=1.540598");
}

TEST(ImportScan, AnImportedRruffScanConvertsToDSpacings) {
    MDIForm1* f = startFrame();
    // Two delimited formats whose cells arrive as text are checked to still work as numbers in a
    // calculation.
    for (const auto& [file, index] : {std::pair{"real/dara_TiO2_ZnO_2min.rruff", 2}, {"real/dara_TiO2_ZnO_2min_xy.txt", 3}}) {
        SCOPED_TRACE(file);
        DialogScript script;
        importThroughMenu(f, script, fixture(file), index);
        // The wavelength is set after the import so that the conversion uses a known value.
        Wavelength = "CuKa1=1.540562";
        // The second argument picks item 1 of the mnuCalc1 menu items.
        f->menuItem("mnuCalc1", 1)->trigger();  // Calc > d-spacing from two-theta
        EXPECT_TRUE(script.messages().empty()) << script.last().prompt.toStdString();
        Main1* result = ActiveSheet();
        ASSERT_NE(result, nullptr);
        // The 2071 points in rows 2 to 2072 all become peaks.
        EXPECT_EQ(PeakCount, 2071);
        // The 8.82 and 1.006 below fit Bragg's law: 1.540562 / (2 sin 5.0109°) ≈ 8.82, and
        // 1.540562 / (2 sin 49.998°) ≈ 1.006.
        EXPECT_NEAR(vb::Val(result->Grid1->GetText(DCol, 2)), 8.82, 0.01);     // 10.02173 degrees
        EXPECT_NEAR(vb::Val(result->Grid1->GetText(DCol, 2072)), 1.006, 0.01);  // 99.99586 degrees
    }
}

TEST(ImportScan, AnImportedScanIsSavedUnderANewName) {
    MDIForm1* f = startFrame();
    // A copy in a temporary folder is imported, so the check that Save left the file alone cannot
    // touch the fixture.
    const QString path = tempFolder() + "/scan.rruff";
    writeBytes(path, readBytes(fixture("real/dara_TiO2_ZnO_2min.rruff")));
    DialogScript script;
    Main1* sheet = importThroughMenu(f, script, path, 2);
    // The import's answers are cleared so that only the Save dialog is seen; cancelling it means
    // nothing is written.
    script.clear();
    script.cancelFile();
    FileSave(sheet);
    ASSERT_EQ(script.fileRequests().size(), 1u);
    EXPECT_TRUE(script.fileRequests()[0].save) << "Save asks for a name instead of writing over the scan";
    // The scan on disk is byte for byte what it was before Save.
    EXPECT_EQ(readBytes(path), readBytes(fixture("real/dara_TiO2_ZnO_2min.rruff")));
}

TEST(ImportScan, CancelAndAllFilesOpenNoSheet) {
    MDIForm1* f = startFrame();
    // The count of sheet windows before the two refused imports; neither may add one.
    const int before = int(f->mdiArea->subWindowList().size());
    {
        DialogScript script;
        // A cancelled file dialog ends the command silently.
        script.cancelFile();
        f->menuItem("mnuImport")->trigger();
        EXPECT_TRUE(script.messages().empty());
    }
    {
        DialogScript script;
        // Entry 8 of the filter list has no reader, so the import refuses; the OK answer is queued
        // for that message box.
        script.answer(vbOK);
        importThroughMenu(f, script, fixture("real/dara_TiO2_ZnO_2min.cpi"), 8);
        EXPECT_EQ(script.last().prompt, "Unable to Open this File Format");
        EXPECT_EQ(script.last().title, "Open File Error");
        EXPECT_EQ(script.last().style, vbExclamation);
    }
    EXPECT_EQ(f->mdiArea->subWindowList().size(), before);
    EXPECT_EQ(MousePointer(), vbDefault);
    // The next import dialog opens at the entry chosen last.
    DialogScript script;
    script.cancelFile();
    f->menuItem("mnuImport")->trigger();
    EXPECT_EQ(script.fileRequests()[0].filterIndex, 8);
}

// Each unreadable file leaves the new sheet open with the same error message, whichever reader met
// it.
TEST(ImportScan, BadFilesAreReportedAndLeaveAnUnnamedSheet) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    const QByteArray binary = readBytes(fixture("real/xylib_format1.raw"));
    ASSERT_FALSE(binary.isEmpty());
    // The bytes of each case are written under the given name and read with the given filter
    // entry. The binary file goes through both a delimited and a fixed-step reader; the short
    // files end before their data; word.cpi and field.dat hold a letter inside a number.
    struct Case {
        const char* name;
        QByteArray bytes;
        int index;
    } cases[] = {
        {"empty.txt", "", 1},
        {"empty.rruff", "", 2},
        {"short.rruff", "##NAMES=Quartz\r\n##RRUFFID=R1\r\n", 2},
        {"binary.raw", binary, 2},
        {"binary.cpi", binary, 5},
        {"short.cpi", "SIETRONICS XRD SCAN\r\n10.0\r\n20.0\r\n", 5},
        {"word.cpi", "S\r\n10\r\n20\r\n0.02\r\nCu\r\n1.54\r\n\r\n\r\n\r\nSCANDATA\r\n120\r\n12O\r\n", 5},
        {"field.dat", "   10.00    0.02\r\n     100   1x0\r\n", 6},
        {"dot.dat", " 10.00    0.02\r\n123.45\r\n", 7},
        {"missing.dat", QByteArray(), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/" + c.name;
        // The last case is never written, so the reader meets a path that does not exist.
        if (QString(c.name) != "missing.dat") writeBytes(path, c.bytes);
        // The peak count is zeroed before each case, so no case starts with points left by an
        // earlier one.
        PeakCount = 0;
        DialogScript script;
        script.answer(vbOK);
        Main1* sheet = importThroughMenu(f, script, path, c.index);
        // The sheet is made before the file is read, so it exists even when reading fails.
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(script.last().prompt, "Cannot Open File");
        EXPECT_EQ(script.last().title, "Open File Error");
        EXPECT_EQ(script.last().style, vbExclamation);
        // The sheet stays, without the file's path, so Save asks for a name.
        EXPECT_EQ(sheet->Caption(), "Sheet" + QString::number(SheetNumber) + "-");
        EXPECT_EQ(SheetSourceFile(sheet), "");
        // No data row survives a failed read.
        EXPECT_EQ(sheet->Grid1->GetText(1, 2), "");
        expectRestored(sheet);
    }
}

// Both readers stop at 50000 rows; the tab reader keeps what it pasted, the fixed-step reader
// pastes nothing.
TEST(ImportScan, FilesPastFiftyThousandRowsStop) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    QByteArray tab;
    for (int i = 1; i <= 50001; ++i) tab += QByteArray::number(i) + "\t" + QByteArray::number(i % 977) + "\r\n";
    writeBytes(dir + "/big.txt", tab);
    // The heading lines give start 5, end 55 and step 0.001, followed by 50001 intensities.
    QByteArray cpi = "SIETRONICS XRD SCAN\r\n5\r\n55\r\n0.001\r\nCu\r\n1.54\r\n\r\n\r\n\r\nSCANDATA\r\n";
    for (int i = 1; i <= 50001; ++i) cpi += QByteArray::number(i % 977) + "\r\n";
    writeBytes(dir + "/big.cpi", cpi);

    DialogScript script;
    script.answer(vbOK);
    Main1* sheet = importThroughMenu(f, script, dir + "/big.txt", 1);
    EXPECT_EQ(script.last().prompt,
              "Your file is too large (>50000 Rows).  This does not appear to be a XRD file.");
    EXPECT_EQ(script.last().title, "Open File Error");
    // The stop comes after 50000 rows were placed, and the row count keeps none past it.
    EXPECT_EQ(sheet->Grid1->GetText(1, 50000), "50000") << "the rows before the stop were pasted";
    EXPECT_EQ(sheet->Grid1->GetText(1, 50001), "");
    expectRestored(sheet);

    script.answer(vbOK);
    sheet = importThroughMenu(f, script, dir + "/big.cpi", 5);
    EXPECT_EQ(script.last().prompt,
              "Your file is too large (>50000 Rows).  This does not appear to be a XRD file.");
    EXPECT_EQ(sheet->Grid1->GetText(1, 2), "") << "nothing of a fixed-step scan reaches the grid";
    expectRestored(sheet);
}

// 25000 points, half of the limit, pass through each reader with none lost.
TEST(ImportScan, ScansOfTwentyFiveThousandPointsImportWhole) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    const int n = 25000;
    // Every file runs from 5.0 in steps of 0.002, so the last of the 25000 points lies at 5.0 +
    // 24999 × 0.002 = 54.998.
    QByteArray rruff = "##NAMES=X\r\n##A\r\n##B\r\n", cpi = "S\r\n5.0\r\n55.0\r\n0.002\r\nCu\r\n1.54\r\n\r\n\r\n\r\nSCANDATA\r\n";
    QByteArray dbw = "    5.00   0.002   55.00\r\n", pi = " 5.0      0.002    \r\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray y = QByteArray::number(100 + i % 900);
        rruff += QByteArray::number(5.0 + i * 0.002, 'f', 3) + ", " + y + "\r\n";
        cpi += y + "\r\n";
        // The .dat scan with a column map puts eight intensities of eight characters on each line.
        dbw += y.rightJustified(8, ' ') + ((i + 1) % 8 == 0 ? "\r\n" : "");
        // The other .dat scan puts six ten-character values on each line and ends lines with a
        // bare CR.
        pi += (y + ".00").rightJustified(10, ' ') + ((i + 1) % 6 == 0 ? "\r" : "");
    }
    // This value is one past the 25000 points; the checks below expect row n + 1 to be the last
    // row.
    dbw += "     999\r\n";  // the closing intensity
    writeBytes(dir + "/big.rruff", rruff);
    writeBytes(dir + "/big.cpi", cpi);
    writeBytes(dir + "/big_dbw.dat", dbw);
    writeBytes(dir + "/big_pi.dat", pi);
    for (const auto& [file, index] : {std::pair{"big.rruff", 2}, {"big.cpi", 5}, {"big_dbw.dat", 6}, {"big_pi.dat", 7}}) {
        SCOPED_TRACE(file);
        DialogScript script;
        Main1* sheet = importThroughMenu(f, script, dir + "/" + file, index);
        EXPECT_TRUE(script.messages().empty());
        // Row n + 1 is the last point because row 1 holds the headings.
        EXPECT_EQ(sheet->Grid1->GetText(1, n + 1), "54.998");
        EXPECT_EQ(sheet->Grid1->GetText(1, n + 2), "");
        // The grid holds exactly the heading row and the points, with no spare rows.
        EXPECT_EQ(sheet->Grid1->MaxRows(), n + 1);
    }
}

}  // namespace
