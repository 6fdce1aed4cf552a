// A scan window and the sheets read the same values: a measured two-theta
// reads the same in the window as in a sheet of the same file, and the
// window's saved peak list opens in the frame with each quantity in the
// column the sheet commands read it from.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <iostream>
#include <vector>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/ImportScan.h"
#include "match/ExtractDialogs.h"
#include "platform/Grid.h"
#include "platform/Vb.h"
#include "scan/ScanTestSupport.h"
#include "sheet/ColumnDefs.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

using namespace scan_test;
using testing_support::DialogScript;

namespace {

class ScanSheetAgreementTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        Wavelength = "CuKa1=1.540562";
    }

    // A menu item of the frame chosen by its keys.
    static void frameKeys(Qt::Key menu, Qt::Key item) {
        MDIForm1* f = frame();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        QTest::keyClick(f, menu, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, item);
    }

    // Options > Define Columns..., the six boxes typed over, OK.
    static void defineColumns(const std::array<int, 6>& map) {
        frame()->menuItem("mnuDefCols")->trigger();
        DefCols* dialog = DefCols::loaded();
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < 6; ++i) {
            QLineEdit* box = dialog->Text1[i];
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::number(map[size_t(i)]));
        }
        QTest::mouseClick(dialog->Command3D3, Qt::LeftButton);
        ASSERT_EQ((std::array<int, 6>{TwoTCol, IntensityCol, DCol, hklCol, NameCol, ColorCol}), map);
    }

    // The Extract dialog answered with a threshold and Continue.
    static void answerExtract(DialogScript& script, const QString& percent) {
        script.onModal([percent](QDialog* d) {
            auto* e = qobject_cast<Extract*>(d);
            EXPECT_NE(e, nullptr);
            if (!e) return int(QDialog::Rejected);
            e->Text1->selectAll();
            QTest::keyClicks(e->Text1, percent);
            QTest::mouseClick(e->Command1[0], Qt::LeftButton);
            return int(QDialog::Accepted);
        });
    }

    // A sheet's cell text, as the messages of a failure show it.
    static std::string cell(Main1* sheet, int col, int row) { return sheet->Grid1->GetText(col, row).toStdString(); }

    QString folder = testing_support::tempFolder();
};

}  // namespace

// Two-theta values written half way between two thousandths, most of them
// stored a little below the half: the window rounds each as a sheet shows
// it (the sheet's three decimals, the window's grid, and the sheet the
// window's peaks are copied to), and so its d-spacings agree too.
TEST_F(ScanSheetAgreementTest, AHalfWayTwoThetaReadsInTheWindowAsInASheet) {
    struct Peak {
        const char* written;   // as in the file
        int intensity;
        const char* sheet;     // the sheet's three decimals
        const char* grid;      // the window's grid ("#0.0#")
    };
    const Peak peaks[] = {
        {"7.99850", 2100, "7.999", "8.0"},     {"14.23450", 3400, "14.235", "14.24"},
        {"20.00050", 1800, "20.001", "20.0"},  {"28.94150", 6564, "28.942", "28.94"},
        {"36.54450", 2900, "36.545", "36.55"}, {"42.45450", 1500, "42.455", "42.46"},
        {"44.99950", 2500, "45.000", "45.0"},  {"67.74450", 1200, "67.745", "67.75"},
        {"90.12350", 1700, "90.124", "90.12"},
    };
    // A RRUFF file: three header lines, then a flat background of 100 with
    // each peak a single point above it.  The scan window passes over the
    // first point as a fourth header line, File > Import... reads it.
    QByteArray text = "##NAMES=half way\r\n##RRUFFID=none\r\n##IDEAL CHEMISTRY=none\r\n";
    std::vector<int> peakRow;  // the point of each peak, from 1
    int points = 0;
    auto point = [&](const QByteArray& x, int y) {
        text += x + ',' + QByteArray::number(y) + "\r\n";
        ++points;
    };
    point("5.0000", 100);
    for (const Peak& p : peaks) {
        const double x = QByteArray(p.written).toDouble();
        point(QByteArray::number(x - 0.25, 'f', 4), 100);
        point(p.written, p.intensity);
        peakRow.push_back(points);
        point(QByteArray::number(x + 0.25, 'f', 4), 100);
    }
    point("95.0000", 100);
    const QString path = folder + "/halfway.rruff";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    DialogScript script;
    Graph3* w = plotScanFile(script, path, 1);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ScanPoints, points - 1);
    ASSERT_EQ(w->ScanPeakCount, int(std::size(peaks)));

    // The same file through File > Import... (RRUFF), then Calc > D-spacings.
    script.chooseFile(path, 2);
    frameKeys(Qt::Key_F, Qt::Key_I);
    Main1* imported = ActiveSheet();
    ASSERT_NE(imported, nullptr);
    frameKeys(Qt::Key_C, Qt::Key_D);
    Main1* calc = ActiveSheet();
    ASSERT_NE(calc, imported);
    // The window's peaks through Edit > Copy Peaks to Spreadsheet.
    menuKeys(w, Qt::Key_E, {Qt::Key_P});
    Main1* copied = ActiveSheet();
    ASSERT_NE(copied, calc);

    for (int k = 1; k <= w->ScanPeakCount; ++k) {
        const Peak& p = peaks[k - 1];
        SCOPED_TRACE(p.written);
        const int row = peakRow[size_t(k - 1)] + 1;  // the sheet's heading row first
        const std::string twoTheta = cell(calc, TwoTCol, row);
        const std::string d = cell(calc, DCol, row);
        EXPECT_EQ(twoTheta, p.sheet);
        EXPECT_EQ(cell(copied, TwoTCol, k + 1), twoTheta);
        EXPECT_EQ(cell(copied, DCol, k + 1), d);
        EXPECT_EQ(vb::Format(w->ScanPeakTwoTheta[size_t(k)], "##0.000").toStdString(), twoTheta);
        EXPECT_EQ(w->Grid1->GetText(1, k).toStdString(), p.grid);
        EXPECT_EQ(w->Grid1->GetText(2, k), vb::Format(vb::ValS(QString::fromStdString(d)), "#0.0##"));
        // The scan's own point is rounded the same way.
        EXPECT_EQ(w->ScanX[size_t(peakRow[size_t(k - 1)] - 1)], w->ScanPeakTwoTheta[size_t(k)]);
    }
}

// Extract Peaks > All Peaks Above 5 % of the measured quartz scan, Save Peak
// File As, then File > Open of that file in the frame and Calc > D-spacings:
// the sheet reads the window's two-theta, intensity, d-spacing and names
// where the column map puts them, whatever the map.
TEST_F(ScanSheetAgreementTest, ASavedPeakListOpensWithEachQuantityInItsMappedColumn) {
    struct Map {
        std::array<int, 6> columns;  // two-theta, intensity, d-spacing, hkl, name, colour
        // The headings row of the file, column 1 on: hkl or name that the
        // map puts in no column of its own follows the columns used.
        std::vector<const char*> headings;
    };
    const Map maps[] = {
        {{1, 2, 3, 4, 5, 6}, {"Two-Theta", "Intensity", "D-Spacing", "hkl", "Name"}},
        {{3, 1, 2, 5, 4, 6}, {"Intensity", "D-Spacing", "Two-Theta", "Name", "hkl"}},
        // Gaps, hkl on the two-theta column, the colour in column 1.
        {{2, 6, 4, 2, 7, 1}, {"", "Two-Theta", "", "D-Spacing", "", "Intensity", "Name", "hkl"}},
    };
    QString scan = testing_support::measuredQuartzScan();
    if (scan.isEmpty()) {
        // A fresh clone: the computed quartz scan the program ships.
        std::cout << "measured scan absent, the demo scan is used: " << testing_support::kNoQuartzScan << "\n";
        scan = DemoDataPath();
        Wavelength = "CoKa=1.790260";
    } else {
        const QString rruff = folder + "/quartz.rruff";
        writeScan(rruff, 1, readCsvScan(scan));
        scan = rruff;
    }

    DialogScript script;
    int run = 0;
    for (const Map& map : maps) {
        SCOPED_TRACE(run);
        defineColumns(map.columns);
        Graph3* w = plotScanFile(script, scan, 1);
        ASSERT_NE(w, nullptr);
        answerExtract(script, "5");
        menuKeys(w, Qt::Key_O, {Qt::Key_E, Qt::Key_A});
        ASSERT_FLOAT_EQ(w->ScanThreshold, 0.05f);
        const int n = w->ScanPeakCount;
        ASSERT_GT(n, 5);
        w->ScanPeakName[2] = "Quartz";
        const QString path = folder + QStringLiteral("/quartz%1.kvn").arg(++run);
        script.chooseFile(path, 1);
        menuKeys(w, Qt::Key_F, {Qt::Key_F});
        ASSERT_TRUE(QFile::exists(path));

        script.chooseFile(path, 1);
        frameKeys(Qt::Key_F, Qt::Key_O);
        Main1* opened = ActiveSheet();
        ASSERT_NE(opened, nullptr);
        platform::Grid* g = opened->Grid1;
        for (size_t c = 0; c < map.headings.size(); ++c)
            EXPECT_EQ(g->GetText(int(c) + 1, 1).toStdString(), map.headings[c]) << "column " << c + 1;
        for (int k = 1; k <= n; ++k)
            ASSERT_NEAR(vb::ValS(g->GetText(DCol, k + 1)), w->ScanPeakD[size_t(k)], 1e-5f) << k;

        frameKeys(Qt::Key_C, Qt::Key_D);
        Main1* calc = ActiveSheet();
        ASSERT_NE(calc, opened);
        ASSERT_EQ(PeakCount, n);
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(k);
            const size_t i = size_t(k);
            ASSERT_FLOAT_EQ(PeakTwoTheta[i], w->ScanPeakTwoTheta[i]);
            ASSERT_FLOAT_EQ(PeakIntensity[i], w->ScanPeakIntensity[i]);
            ASSERT_NEAR(PeakD[i], w->ScanPeakD[i], 2e-3f);
            ASSERT_NEAR(vb::ValS(calc->Grid1->GetText(DCol, k + 1)), PeakD[i], 1e-3f);
            ASSERT_EQ(PeakName[i], k == 2 ? "Quartz" : "");
            ASSERT_EQ(PeakColor[i], 0.0f);
        }
        w->close();
    }
}
