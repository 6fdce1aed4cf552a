// Values in scan files that are no finite single ("NaN", "inf", 1e39), and
// the RRUFF closing line at the point limits, read through the commands a
// user runs: the scan window (Options > Plot Scan File...), an overlay
// (Overlay > Import Overlay...) and File > Import....
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiArea>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "peakplot/MenuKeys.h"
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
    static qsizetype sheetCount() { return frame()->mdiArea->subWindowList().size(); }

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
// scan fails, each with "Cannot Open File".  A fixed-step header whose start
// or step is no number describes no scan: its import makes no sheet either.
// File > Import... pastes a delimited scan as its text, so the value shows as
// written.
TEST_F(ScanFileValuesTest, AValueThatIsNoFiniteSingleIsAFailedRead) {
    struct Case {
        const char* file;
        int type;  // scan window and overlay type (1 RRUFF .. 5 ScanPI)
        // Delimited scans: the cell where File > Import... shows the value.
        int col = 0, row = 0;
        const char* cellText = nullptr;
        bool header = false;  // fixed-step scans: the value is the header's start or step
    };
    const Case cases[] = {
        {"nan.rruff", 1, 2, 5, " NaN"},
        {"inf.rruff", 1, 2, 5, " inf"},
        {"huge.rruff", 1, 2, 5, " 1e39"},
        {"inftheta_xy.txt", 2, 1, 4, "-Infinity"},
        {"nan_xy.txt", 2, 2, 7, " nan"},
        {"nanstart.cpi", 3, 0, 0, nullptr, true},
        {"infstep.cpi", 3, 0, 0, nullptr, true},
        {"infvalue.cpi", 3},
        {"hugevalue.cpi", 3},
        {"nanstep_dbw.dat", 4, 0, 0, nullptr, true},
        {"infvalue_dbw.dat", 4},
        {"nanstart_pi.dat", 5, 0, 0, nullptr, true},
        {"hugestep_pi.dat", 5, 0, 0, nullptr, true},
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
            const qsizetype sheets = sheetCount();
            script.answer(platform::vbOK);
            Main1* sheet = importScan(script, path, sheetIndex);
            EXPECT_EQ(script.last().prompt, "Cannot Open File");
            EXPECT_EQ(sheetCount(), sheets + (c.header ? 0 : 1));
            if (!c.header) {
                EXPECT_EQ(sheet->Grid1->GetText(1, 2), "");
            }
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

// Options > Plot Scan File... by its keys, Browse to `path` as `type` (a DBW
// path, which Browse refuses but keeps the type of, is typed into the box),
// then Plot, all by keys and mouse clicks.  The new window, or none.
Graph3* plotByKeys(DialogScript& script, const QString& path, int type) {
    const int before = Graph3Count;
    menu_keys::choose(frame(), {"&Options", "Plot &Scan File..."});
    ScanOptions* dialog = ScanOptions::instance();
    if (!dialog->isVisible()) return nullptr;
    script.chooseFile(path, type);
    if (type == 4) script.answer(platform::vbOK);  // "Unable to Open this File Format"
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    if (type == 4) {
        dialog->Text1->setFocus();
        QTest::keyClick(dialog->Text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->Text1, path);
    }
    EXPECT_EQ(dialog->Text1->text(), path);
    EXPECT_FALSE(dialog->Check1->isChecked());
    QTest::mouseClick(dialog->Plot[0], Qt::LeftButton);
    return Graph3Count > before ? LastScanWindow() : nullptr;
}

// A header whose start and step put points where no diffraction angle lies
// (two-theta at or below 0, at or above 180) describes no scan: the scan
// window does not open, an overlay takes no slot and File > Import... makes
// no sheet, each with "Cannot Open File".  A scan whose points all lie
// inside opens on every route, whichever way its step goes.  A delimited
// scan with a point outside is no scan for the scan window and its overlays;
// File > Import... pastes such a file's text as it stands, as it does every
// delimited file.
TEST_F(ScanFileValuesTest, PointsWhereNoDiffractionAngleLiesAreAFailedRead) {
    struct Case {
        const char* name;
        int type;         // 1 RRUFF .. 5 ScanPI
        QByteArray bytes;
        bool opens;       // in the scan window and as an overlay
        float first = 0;  // two-theta of the first point of a scan that opens
    };
    using scan_test::fixedStepScan;
    const QByteArray rruffHead = "##NAMES=X\r\n##A\r\n##B\r\n##C=2THETA, INTENSITY\r\n";
    const Case cases[] = {
        {"negative.cpi", 3, fixedStepScan(3, "5", "-0.01", 8501), false},
        {"huge_step.cpi", 3, fixedStepScan(3, "5", "1e30", 20), false},
        {"far.cpi", 3, fixedStepScan(3, "3.4E38", "1E37", 3), false},
        {"zero_dbw.dat", 4, fixedStepScan(4, "0", "0.02", 20), false},
        {"negative_dbw.dat", 4, fixedStepScan(4, "5", "-0.01", 600), false},
        {"far_dbw.dat", 4, fixedStepScan(4, "1E39", "0.02", 3), false},
        {"end180_pi.dat", 5, fixedStepScan(5, "170", "5", 4), false},
        {"huge_step_pi.dat", 5, fixedStepScan(5, "5", "1e30", 20), false},
        {"reversed.cpi", 3, fixedStepScan(3, "90", "-0.05", 200), true, 90.0f},
        {"reversed_dbw.dat", 4, fixedStepScan(4, "90", "-0.05", 201), true, 90.0f},
        {"reversed_pi.dat", 5, fixedStepScan(5, "90", "-0.05", 200), true, 90.0f},
        {"zero.rruff", 1, rruffHead + "20.0, 100\r\n0.0, 5\r\n20.1, 90\r\n", false},
        {"over_xy.txt", 2, "##A\r\n" + rruffHead + "178.0, 100\r\n185.0, 5\r\n", false},
    };
    MDIForm1* f = frame();
    DialogScript script;
    const QString host = temp("host.rruff");
    writeScan(host, 1, {{21, 100}, {22, 300}, {23, 150}});
    Graph3* w = plotByKeys(script, host, 1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(script.messages().empty()) << script.last().prompt.toStdString();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = temp(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();

        // The scan window.
        script.clear();
        const int windows = Graph3Count;
        if (!c.opens) script.answer(platform::vbOK);
        Graph3* opened = plotByKeys(script, path, c.type);
        if (c.opens) {
            ASSERT_NE(opened, nullptr);
            EXPECT_FLOAT_EQ(opened->ScanX[1], c.first);
            EXPECT_LT(opened->ScanX[size_t(opened->ScanPoints)], c.first) << "the points go down";
            opened->close();
        } else {
            EXPECT_EQ(opened, nullptr);
            EXPECT_EQ(Graph3Count, windows);
            EXPECT_EQ(script.last().prompt, "Cannot Open File");
            EXPECT_EQ(script.last().title, "Open File Error");
        }

        // An overlay.
        script.clear();
        const int overlays = w->OverlayCount;
        const QString label = w->Label8[5]->text();
        script.chooseFile(path, c.type);
        if (!c.opens) script.answer(platform::vbOK);
        menu_keys::choose(w, {"&Options", "&Overlay", "&Import Overlay..."});
        if (c.opens) {
            EXPECT_TRUE(script.messages().empty()) << script.last().prompt.toStdString();
            ASSERT_EQ(w->OverlayCount, overlays + 1);
            EXPECT_FLOAT_EQ(w->OverlayX[size_t(w->OverlayCount)][1], c.first);
        } else {
            EXPECT_EQ(script.last().prompt, "Cannot Open File");
            EXPECT_EQ(w->OverlayCount, overlays);
            EXPECT_EQ(w->Label8[5]->text(), label);
        }

        // File > Import...: the fixed-step types are entries 5 to 7, the
        // delimited ones 2 and 3.
        script.clear();
        const qsizetype sheets = sheetCount();
        script.chooseFile(path, c.type <= 2 ? c.type + 1 : c.type + 2);
        const bool fails = !c.opens && c.type >= 3;
        if (fails) script.answer(platform::vbOK);
        menu_keys::choose(f, {"&File", "&Import..."});
        if (fails) {
            EXPECT_EQ(script.last().prompt, "Cannot Open File");
            EXPECT_EQ(sheetCount(), sheets) << "a sheet was made";
        } else {
            EXPECT_TRUE(script.messages().empty()) << script.last().prompt.toStdString();
            ASSERT_EQ(sheetCount(), sheets + 1);
            if (c.type >= 3) {
                EXPECT_EQ(ActiveSheet()->Grid1->GetText(TwoTCol, 2), "90.000");
            }
        }
    }
    // The last delimited file's points came in as written (its fifth header
    // line is row 2).
    EXPECT_EQ(ActiveSheet()->Grid1->GetText(1, 4), "185.0");
}

}  // namespace
