// Values in scan files that are no finite single ("NaN", "inf", 1e39), and
// the RRUFF closing line at the point limits, read through the commands a
// user runs: the scan window (Options > Plot Scan File...), an overlay
// (Overlay > Import Overlay...) and File > Import....
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "platform/Grid.h"
#include "scan/ScanTestSupport.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"

using namespace scan_test;
using testing_support::DialogScript;

namespace {

class ScanFileValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame()->show();
        Wavelength = "CuKa1=1.540562";
    }
    static QString temp(const QString& name) { return testing_support::tempFolder() + u'/' + name; }

    // File > Import... of `path` under the filter entry `index`; the sheet
    // then active.
    static Main1* importScan(DialogScript& script, const QString& path, int index) {
        script.chooseFile(path, index);
        frame()->menuItem(QStringLiteral("mnuImport"))->trigger();
        return ActiveSheet();
    }
    // Options > Plot Scan File... of `path` as type `type`, Plot; the new
    // window or none.
    static Graph3* plotFile(DialogScript& script, const QString& path, int type) {
        return type == 4 ? plotDbwFile(script, path) : plotScanFile(script, path, type);
    }
    // Overlay > Import Overlay... of `path` as overlay type `type`.
    static void importOverlay(DialogScript& script, Graph3* w, const QString& path, int type) {
        script.chooseFile(path, type);
        w->menuItem("mnuOverlay1", 0)->trigger();
    }
};

// Each file holds one value that is no finite single: the scan window opens
// no window, an overlay takes no slot, and File > Import... of a fixed-step
// scan fails, each with "Cannot Open File".  File > Import... pastes a
// delimited scan as its text, so the value shows as written.
TEST_F(ScanFileValuesTest, AValueThatIsNoFiniteSingleIsAFailedRead) {
    struct Case {
        const char* file;
        int type;  // scan window and overlay type (1 RRUFF .. 5 ScanPI)
        // Delimited scans: the cell where File > Import... shows the value.
        int col = 0, row = 0;
        const char* cellText = nullptr;
    };
    const Case cases[] = {
        {"nan.rruff", 1, 2, 5, " NaN"},
        {"inf.rruff", 1, 2, 5, " inf"},
        {"huge.rruff", 1, 2, 5, " 1e39"},
        {"inftheta_xy.txt", 2, 1, 4, "-Infinity"},
        {"nan_xy.txt", 2, 2, 7, " nan"},
        {"nanstart.cpi", 3},
        {"infstep.cpi", 3},
        {"infvalue.cpi", 3},
        {"hugevalue.cpi", 3},
        {"nanstep_dbw.dat", 4},
        {"infvalue_dbw.dat", 4},
        {"nanstart_pi.dat", 5},
        {"hugestep_pi.dat", 5},
    };
    DialogScript script;
    const QString over = temp("over.rruff");
    writeScan(over, 1, {{21, 100}, {22, 300}, {23, 150}});
    Graph3* w = threePeakScan(script, testing_support::tempFolder());
    ASSERT_NE(w, nullptr);
    importOverlay(script, w, over, 1);
    ASSERT_EQ(w->OverlayCount, 1);
    const float yMin = w->ScanYMin, yMax = w->ScanYMax;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = testing_support::fixture(QStringLiteral("oddvalues/") + QString::fromLatin1(c.file));
        ASSERT_TRUE(QFile::exists(path));

        const int windows = Graph3Count;
        script.answer(platform::vbOK);
        EXPECT_EQ(plotFile(script, path, c.type), nullptr);
        EXPECT_EQ(script.last().prompt, "Cannot Open File");
        EXPECT_EQ(script.last().title, "Open File Error");
        EXPECT_EQ(Graph3Count, windows);

        script.answer(platform::vbOK);
        importOverlay(script, w, path, c.type);
        EXPECT_EQ(script.last().prompt, "Cannot Open File");
        EXPECT_EQ(w->OverlayCount, 1);
        EXPECT_EQ(w->Label8[5]->text(), "Overlays:  over.rruff");
        EXPECT_EQ(w->ScanYMin, yMin);
        EXPECT_EQ(w->ScanYMax, yMax);

        script.clear();
        const int sheetIndex = c.type <= 2 ? c.type + 1 : c.type + 2;
        if (c.cellText) {
            Main1* sheet = importScan(script, path, sheetIndex);
            EXPECT_TRUE(script.messages().empty());
            EXPECT_EQ(sheet->Grid1->GetText(c.col, c.row), QString::fromLatin1(c.cellText));
        } else {
            script.answer(platform::vbOK);
            Main1* sheet = importScan(script, path, sheetIndex);
            EXPECT_EQ(script.last().prompt, "Cannot Open File");
            EXPECT_EQ(sheet->Grid1->GetText(1, 2), "");
        }
    }
}

// A RRUFF file of as many points as the target holds, closed by its
// "##END=" line, is read whole by the scan window, an overlay and File >
// Import...; one more point is refused.
TEST_F(ScanFileValuesTest, TheClosingLineIsNoPointAtTheLimits) {
    std::vector<Point> pts;
    for (int i = 0; i < 25003; ++i) pts.push_back({5.0f + 0.002f * float(i), float(100 + i % 500)});
    const auto firstOf = [&](int n) { return std::vector<Point>(pts.begin(), pts.begin() + n); };
    // writeScan ends a RRUFF file with "##END=".
    const QString window = temp("window.rruff"), windowOver = temp("window_over.rruff");
    const QString overlay = temp("overlay.rruff"), overlayOver = temp("overlay_over.rruff");
    writeScan(window, 1, firstOf(25000));
    writeScan(windowOver, 1, firstOf(25001));
    writeScan(overlay, 1, firstOf(25002));
    writeScan(overlayOver, 1, firstOf(25003));

    DialogScript script;
    Graph3* w = plotScanFile(script, window, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(w->ScanPoints, 25000);
    EXPECT_FLOAT_EQ(w->ScanXMax, pts[24999].x);

    script.answer(platform::vbOK);
    EXPECT_EQ(plotScanFile(script, windowOver, 1), nullptr);
    EXPECT_EQ(script.last().prompt, "Cannot Open File");

    script.clear();
    importOverlay(script, w, overlay, 1);
    EXPECT_TRUE(script.messages().empty());
    ASSERT_EQ(w->OverlayCount, 1);
    EXPECT_EQ(w->OverlayPoints[1], 25002);
    script.answer(platform::vbOK);
    importOverlay(script, w, overlayOver, 1);
    EXPECT_EQ(script.last().prompt, "Cannot Open File");
    EXPECT_EQ(w->OverlayCount, 1);

    // The sheet skips one header line less: the fourth "##" line is its
    // first row; the closing line is none.
    script.clear();
    Main1* sheet = importScan(script, window, 2);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(sheet->Grid1->GetText(1, 2), "##HEADER3=test");
    EXPECT_EQ(sheet->Grid1->GetText(1, 25002), QString::number(pts[24999].x, 'f', 4));
    EXPECT_EQ(sheet->Grid1->GetText(1, 25003), "");
    EXPECT_EQ(sheet->Grid1->MaxRows(), 25002);
}

}  // namespace
