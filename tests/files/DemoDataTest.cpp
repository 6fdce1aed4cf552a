// Help > Demo Data...: the computed quartz scan into a new sheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "files/FilesTestHelpers.h"
#include "files/ImportScan.h"
#include "files/ScanReaders.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;
using namespace files_test;

namespace {

// The column map and dPrec are set away from their defaults first, so the test shows the command
// puts back columns 1 to 6 and precision 3.
TEST(DemoData, TheQuartzScanLoadsWithTheDefaultColumns) {
    MDIForm1* f = startFrame();
    // Another column map before; the command puts back the default one.
    TwoTCol = 3;
    IntensityCol = 1;
    DCol = 2;
    hklCol = 0;
    NameCol = 8;
    ColorCol = 7;
    dPrec = 5;
    f->menuItem("mnuDemoData")->trigger();

    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    // The sheet gets no file path: its caption ends in a bare dash and FilePath stays empty, while
    // FileName still records the demo file.
    EXPECT_EQ(sheet->Caption(), "Sheet" + QString::number(SheetNumber) + "-");
    EXPECT_EQ(sheet->FilePath, "");
    EXPECT_EQ(FileName, DemoDataPath());
    EXPECT_EQ((std::vector<int>{TwoTCol, IntensityCol, DCol, hklCol, NameCol, ColorCol}),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(dPrec, 3);
    EXPECT_EQ(TTPrec, 3);

    platform::Grid* g = sheet->Grid1;
    const char* headings[] = {"Two-Theta", "Intensity", "D-Spacing", "hkl", "Name", "Color", "", ""};
    // Columns 7 and 8 have empty headings; only the six mapped columns are named.
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(g->GetText(c, 1), headings[c - 1]) << "column " << c;
    // 5 to 90 degrees in steps of 0.01 from row 2, as the file writes them.
    EXPECT_EQ(g->GetText(1, 2), "5.00");
    // From 5 to 90 in steps of 0.01 is 8500 steps, so 8501 points fill rows 2 to 8502.
    EXPECT_EQ(g->GetText(1, 8502), "90.00");
    EXPECT_EQ(g->GetText(1, 8503), "");  // no trailer line
    // The strongest point is the quartz (101) line, d 3.3439 A, at its
    // two-theta for the factory wavelength CoKa=1.790260: 31.054 degrees.
    int best = 2;
    // The strict > keeps the first row of any tie as the strongest point.
    for (int r = 2; r <= 8502; ++r)
        if (g->GetText(2, r).toDouble() > g->GetText(2, best).toDouble()) best = r;
    // By Bragg's law, λ/(2d) = 1.790260 / 6.6878 ≈ 0.2677, whose arcsine is about 15.53°, so
    // two-theta is about 31.05; the tolerance is one scan step.
    EXPECT_NEAR(g->GetText(1, best).toDouble(), 31.054, 0.01);

    // Loading leaves the sheet unchanged in its record, menus enabled, redraw on and row 1 active.
    EXPECT_FALSE(SheetRecord(sheet)->Dirty);
    EXPECT_TRUE(MenusEnabled);
    EXPECT_TRUE(g->ReDraw());
    EXPECT_EQ(g->ActiveRow(), 1);
}

TEST(DemoData, TheFileSaysItIsComputed) {
    QStringList lines;
    // readLines returns false when the file cannot be read, which stops the test before lines is
    // indexed.
    ASSERT_TRUE(scanfile::readLines(DemoDataPath(), lines));
    ASSERT_GT(lines.size(), 8500);
    EXPECT_EQ(lines[0], "##NAMES=Quartz");
    EXPECT_TRUE(lines[1].contains("Computed")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("CoKa=1.790260")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "##X-RAY WAVELENGTH=1.790260");
    EXPECT_TRUE(lines.last().startsWith("90.00, ")) << lines.last().toStdString();  // the last point
}

TEST(DemoData, AMissingFileIsReportedAndTheColumnMapStays) {
    MDIForm1* f = startFrame();
    TwoTCol = 2;
    IntensityCol = 1;
    const QString missing = tempFolder() + "/gone.rruff";
    DialogScript script;
    script.answer(vbOK);
    // Called with a path directly so a missing file can be given; the sheet is still made before
    // the open fails.
    LoadDemoData(missing);
    EXPECT_EQ(script.last().prompt, "Cannot Open File");
    EXPECT_EQ(script.last().title, "Open File Error");
    EXPECT_EQ(script.last().style, vbExclamation);
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Grid1->GetText(1, 2), "");
    // The headings follow the column map in force, IntensityCol 1 here, which the failed load
    // leaves as it was.
    EXPECT_EQ(sheet->Grid1->GetText(1, 1), "Intensity") << "headings as the sheet made them";
    EXPECT_EQ(TwoTCol, 2);
    EXPECT_EQ(IntensityCol, 1);
    EXPECT_EQ(FileName, missing);
    EXPECT_EQ(MousePointer(), vbDefault);
    (void)f;
}

TEST(DemoData, BlankLinesAddNoRows) {
    startFrame();
    const QString path = tempFolder() + "/demo.rruff";
    // Three ## header lines come first; an empty line and a line of blanks between the two points
    // must not take a row.
    writeBytes(path, "##NAMES=Quartz\r\n##A\r\n##B\r\n5.00, 10\r\n\r\n   \r\n5.01, 11\r\n");
    LoadDemoData(path);
    Main1* sheet = ActiveSheet();
    EXPECT_EQ(sheet->Grid1->GetText(1, 2), "5.00");
    // Cells split at the comma only, so the blank after it stays in the text.
    EXPECT_EQ(sheet->Grid1->GetText(2, 3), " 11");
    EXPECT_EQ(sheet->Grid1->GetText(1, 4), "");
}

}  // namespace
