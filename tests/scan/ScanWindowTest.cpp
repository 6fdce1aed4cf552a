// The scan window from the real frame: the Scan Plot Options dialog, the
// five file formats and the sheet, the drawn plot, and the files that must
// not open a window.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolTip>

#include "files/FileCommands.h"
#include "peakplot/PlotSettings.h"
#include "platform/ElidedLabel.h"
#include "platform/Grid.h"
#include "scan/ScanModel.h"
#include "scan/ScanTestSupport.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

using namespace scan_test;
using platform::Drawn;
using testing_support::DialogScript;

namespace {

class ScanWindowTest : public ::testing::Test {
protected:
    // Each test starts from a fresh frame with the program wavelength set to copper, so a test can
    // check afterwards that opening a scan left this global value as it was.
    void SetUp() override {
        createFrame();
        Wavelength = "CuKa1=1.540562";
    }
    // Every file a test writes goes into the shared temporary folder under the given name.
    QString temp(const QString& name) const { return testing_support::tempFolder() + u'/' + name; }

    // 400 measured intensities of the zincite-anatase scan on an even
    // two-theta grid.
    static std::vector<Point> evenScan() {
        // The fixture must hold at least 700 points, since `at` throws on index 300 + 399
        // otherwise.
        const std::vector<Point> real =
            readCsvScan(testing_support::fixture(QStringLiteral("real/dara_TiO2_ZnO_2min.csv")));
        std::vector<Point> pts;
        // Only the measured intensities are kept; the two-theta values are replaced by an even
        // grid 10, 10.25, ... 109.75, so every format writes the same x values.
        for (int i = 0; i < 400; ++i) pts.push_back({10.0f + 0.25f * float(i), real.at(size_t(i) + 300).y});
        return pts;
    }
};

}  // namespace

TEST_F(ScanWindowTest, TheFiveFormatsOpenTheSamePointsWithTheirInformation) {
    const std::vector<Point> pts = evenScan();
    // Indexed by type - 1; these are the texts the FileType label must show for types 1 to 5.
    const char* const typeTexts[5] = {"RRuff (*.rruff)", "XY Processed (*.txt)", "Sietronics (*.cpi)", "DBW Type",
                                      "ScanPI"};
    const char* const names[5] = {"scan.rruff", "scan.txt", "scan.cpi", "scan_dbw.dat", "scan_pi.dat"};
    DialogScript script;
    for (int type = 1; type <= 5; ++type) {
        SCOPED_TRACE(type);
        const QString path = temp(QString::fromLatin1(names[type - 1]));
        // Each format is written with the same Co Kα radiation header text, but only the
        // Sietronics reader is expected to take it up.
        writeScan(path, type, pts, QStringLiteral("CoKa\r\n1.790260"));
        Graph3* w = nullptr;
        // Type 4 goes through its own opening helper; windows from types 1 to 3 are still open at
        // that point, so it is the fourth window.
        if (type == 4) {
            w = plotDbwFile(script, path);
            EXPECT_EQ(Graph3Count, 4);
        } else {
            w = plotScanFile(script, path, type, QStringLiteral("Mixture"));
        }
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isWindow());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Plot-") + path);
        ASSERT_EQ(w->ScanPoints, 400);
        for (int i = 1; i <= 400; ++i) {
            // The formats store two-theta as text, so x only has to round-trip within 1e-3, while
            // the whole-number intensities must come back exactly; both arrays are 1-based.
            ASSERT_NEAR(w->ScanX[size_t(i)], pts[size_t(i) - 1].x, 1e-3) << i;
            ASSERT_EQ(w->ScanY[size_t(i)], pts[size_t(i) - 1].y) << i;
        }
        EXPECT_EQ(w->ScanTitle, "Mixture");
        EXPECT_EQ(w->Label8[0]->text(), "Filename: " + QString::fromLatin1(names[type - 1]));
        // "Date: " is six characters, so this asks for a date text of at least seven characters
        // after it.
        EXPECT_TRUE(w->Label8[1]->text().startsWith("Date: ") && w->Label8[1]->text().size() > 12);
        EXPECT_EQ(w->Label8[2]->text(), "FileType: " + QString::fromLatin1(typeTexts[type - 1]));
        EXPECT_EQ(w->Label8[3]->text(), "No. of Peaks > 10%: " + QString::number(w->ScanPeakCount));
        EXPECT_GT(w->ScanPeakCount, 3);
        // A Sietronics header brings its own radiation; the others keep the
        // program's.
        const QString wave = type == 3 ? "CoKa=1.790260" : "CuKa1=1.540562";
        EXPECT_EQ(w->Label8[4]->text(), "Wavelength: " + wave);
        EXPECT_EQ(w->Label4->text(), wave);
        EXPECT_EQ(w->Label8[5]->text(), "Overlays: None");
        // Even after the Sietronics file brought Co Kα, the program-wide wavelength is unchanged;
        // only the window's labels show the file's radiation.
        EXPECT_EQ(Wavelength, "CuKa1=1.540562");
    }
}

TEST_F(ScanWindowTest, ThePlotHoldsTheCurveAxesAndTicksAtTheValuesTheyShow) {
    // Two-theta 10.6 to 70.6: the ticks stand at 10.6, 16.6, ... 70.6.
    std::vector<Point> pts;
    // 601 points from 10.6 to 70.6 with one Gaussian peak at 40: the lowest intensity is 100 and
    // the peak reaches 1000.
    for (int i = 0; i <= 600; ++i) {
        const float x = 10.6f + 0.1f * float(i);
        pts.push_back({x, 100.0f + 900.0f * std::exp(-std::pow((x - 40.0f) / 0.2f, 2.0f))});
    }
    DialogScript script;
    const QString path = temp("ticks.txt");
    writeScan(path, 2, pts);
    // The curve colour is fixed before opening, so the curve's segments can be picked out of the
    // drawing by colour alone.
    XRDColor = platform::RGB(0, 128, 0);
    Graph3* w = plotScanFile(script, path, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RawYMin, 100.0f);
    EXPECT_EQ(w->RawYMax, 1000.0f);
    // The y range is widened by a tenth of the raw span (900) at each end: 100 - 90 = 10 and 1000
    // + 90 = 1090.
    EXPECT_FLOAT_EQ(w->ScanYMin, 10.0f);
    EXPECT_FLOAT_EQ(w->ScanYMax, 1090.0f);

    const std::vector<Drawn> all = redrawn(w);
    // The scan as one polyline, point to point.
    std::vector<Drawn> curve;
    for (const Drawn& d : all)
        if (d.kind == Drawn::Line && d.color == platform::RGB(0, 128, 0)) curve.push_back(d);
    // 601 points give 600 segments, one per neighbouring pair.
    ASSERT_EQ(curve.size(), 600u);
    for (size_t i = 0; i < curve.size(); ++i) {
        ASSERT_NEAR(curve[i].x1, w->ScanX[i + 1], 1e-4);
        // Segment i runs from point i + 1 to point i + 2 of the 1-based arrays, so its end lies on
        // the next point.
        ASSERT_NEAR(curve[i].y2, w->ScanY[i + 2], 1e-3);
    }
    // The frame: left, bottom and right edges three pixels wide, no top.
    int frameLines = 0;
    for (const Drawn& d : all)
        if (d.kind == Drawn::Line && d.width == 3) {
            ++frameLines;
            // The left and bottom edges both start at the left end of the range, and the right
            // edge stands at its right end; the right end gets a looser tolerance.
            EXPECT_TRUE(std::fabs(d.x1 - 10.6) < 1e-4 || std::fabs(d.x1 - 70.6) < 1e-3);
        }
    EXPECT_EQ(frameLines, 3);
    // Each x label is centred on its own tick mark and value.
    const std::vector<Drawn> texts = ofKind(*w->Picture1, Drawn::Text);
    int xLabels = 0;
    for (const Drawn& t : texts) {
        bool isNumber = false;
        const double value = t.text.toDouble(&isNumber);
        // Only numeric texts at or below the bottom of the range count as x labels.
        if (!isNumber || t.y1 > w->ScanYMin) continue;  // the y labels stand higher
        ++xLabels;
        EXPECT_NEAR((t.x1 + t.x2) / 2, value, 0.051) << t.text.toStdString();
        bool tickBelow = false;
        for (const Drawn& d : all)
            if (d.kind == Drawn::Line && d.width == 1 && std::fabs(d.x1 - value) < 0.051 && d.x1 == d.x2 &&
                d.y1 == w->ScanYMin && d.y2 < d.y1)
                tickBelow = true;
        EXPECT_TRUE(tickBelow) << t.text.toStdString();
    }
    // Ticks every 6 degrees from 10.6 to 70.6 make 11 labels.
    EXPECT_EQ(xLabels, 11);
    EXPECT_EQ(w->XTickText[1], "10.6");
    EXPECT_EQ(w->XTickText[11], "70.6");
    // y labels on both sides: 10, 118, ... 1090.
    EXPECT_EQ(w->YTickText[1], "10");
    EXPECT_EQ(w->YTickText[11], "1090");
    int yLabels = 0;
    for (const Drawn& t : texts)
        if (t.text == "118") ++yLabels;
    // The 118 label appears once on each side of the plot.
    EXPECT_EQ(yLabels, 2);
}

TEST_F(ScanWindowTest, WiderRangeRemakesTheYLabelsAndExtraWideScrolls) {
    std::vector<Point> pts;
    // Intensities cycle 50 to 110, so the range is 60 and the bottom becomes 50 - 6 = 44.
    for (int i = 0; i < 200; ++i) pts.push_back({20.0f + 0.05f * float(i), float(50 + (i % 7) * 10)});
    DialogScript script;
    const QString path = temp("small.txt");
    writeScan(path, 2, pts);
    Graph3* w = plotScanFile(script, path, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->YTickText[1], "44");
    // A range widened later (as an overlay does) gets labels of its own.
    w->ScanYMax = 1044.0f;
    redrawn(w);
    EXPECT_EQ(w->YTickText[11], "1044");

    w->PlotWidth = "ExtraWide";
    w->Redraw();
    EXPECT_TRUE(w->HScroll1->isVisible());
    // An extra-wide plot is twice the visible area and scrolls; scrolling to the end moves the
    // picture to a negative x.
    EXPECT_EQ(w->Picture1->width(), 2 * w->Picture2->width());
    w->HScroll1->setValue(w->HScroll1->maximum());
    EXPECT_LT(w->Picture1->x(), 0);
    w->PlotWidth = "Normal";
    w->Redraw();
    EXPECT_FALSE(w->HScroll1->isVisible());
    EXPECT_EQ(w->Picture1->x(), 0);
    EXPECT_EQ(w->Picture1->width(), w->Picture2->width());
}

TEST_F(ScanWindowTest, FromTheSheetEveryRowIsPlottedWithItsOwnRange) {
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    // Rows 1..6 of the table in grid rows 2..7; row 1 holds the smallest
    // and row 6 the largest intensity.
    const float rows[6][2] = {{20, 5}, {21, 40}, {22, 90}, {23, 35}, {24, 20}, {25, 120}};
    for (int r = 0; r < 6; ++r) {
        sheet->Grid1->SetText(TwoTCol, r + 2, QString::number(rows[r][0]));
        sheet->Grid1->SetText(IntensityCol, r + 2, QString::number(rows[r][1]));
    }
    SetSheetPath(sheet, "/data/scans/mixture_of_two_phases.csv");

    frame()->menuItem("mnuPlotScan")->trigger();
    ScanOptions* dialog = ScanOptions::instance();
    dialog->Check1->setChecked(true);
    QTest::mouseClick(dialog->Plot[0], Qt::LeftButton);
    Graph3* w = LastScanWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ScanPoints, 6);
    EXPECT_EQ(w->ScanX[1], 20.0f);
    EXPECT_EQ(w->ScanX[6], 25.0f);
    EXPECT_EQ(w->RawYMin, 5.0f);
    EXPECT_EQ(w->RawYMax, 120.0f);
    // Only the bottom of the range moves, by a tenth of the span 120 - 5 = 115, and the top stays
    // at the largest intensity.
    EXPECT_FLOAT_EQ(w->ScanYMin, 5.0f - 11.5f);
    EXPECT_EQ(w->ScanYMax, 120.0f);
    // A sheet's path is shown by its last 25 characters.
    EXPECT_EQ(w->Label8[0]->text(), "Filename: " + QString("/data/scans/mixture_of_two_phases.csv").right(25));
    EXPECT_EQ(w->Label8[2]->text(), "FileType: *.csv");
    EXPECT_EQ(w->ScanPeakCount, 1);  // 22 (90) only; the last row is no candidate
    EXPECT_TRUE(dialog->isVisible());  // the dialog stays for the next plot

    // Fewer than two rows: no window.
    for (int r = 3; r <= 7; ++r) {
        sheet->Grid1->SetText(TwoTCol, r, QString());
        sheet->Grid1->SetText(IntensityCol, r, QString());
    }
    DialogScript script;
    script.answer(platform::vbOK);
    QTest::mouseClick(dialog->Plot[0], Qt::LeftButton);
    EXPECT_EQ(script.last().prompt, "Insufficient Data");
    EXPECT_EQ(script.last().title, "Error Reading Grid");
    // The first plotted window is still open, so the count stays at one.
    EXPECT_EQ(Graph3Count, 1);
}

TEST_F(ScanWindowTest, FilesThatCannotBePlottedOpenNoWindow) {
    std::vector<Point> big;
    // 25001 points, one more than a scan can take; removing the last one later gives the 25000
    // that load.
    for (int i = 0; i < 25001; ++i) big.push_back({5.0f + 0.003f * float(i), float(100 + i % 50)});
    std::vector<Point> small(big.begin(), big.begin() + 10);
    struct Case {
        const char* name;
        int type;
        QByteArray content;  // written as is when not empty
        const char* message;
    };
    // Four header lines and 50001 one-value lines put the file past the 50000-row limit.
    QByteArray longFile = "a\r\nb\r\nc\r\nd\r\n";
    for (int i = 0; i < 50001; ++i) longFile += "1\r\n";
    const Case cases[] = {
        {"points.cpi", 3, {}, "Cannot Open File"},                  // 25001 points
        {"lines.txt", 2, longFile, "Your file is too large (>50000 Rows).  This does not appear to be a XRD file."},
        {"words.cpi", 3, "a\r\n1\r\n2\r\n0.1\r\nCu\r\n1.5\r\n\r\n\r\n\r\n\r\nmany\r\n", "Cannot Open File"},
        {"empty.rruff", 1, "##A\r\n##B\r\n##C\r\n##D\r\n##END=\r\n", "Cannot Open File"},
        {"missing.txt", 2, {}, "Cannot Open File"},
        {"any.txt", 6, "1,2\r\n", "Unable to Open this File Format"},
    };
    DialogScript script;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = temp(QString::fromLatin1(c.name));
        // Cases with no content are written only for the points file; the missing file is never
        // created.
        if (!c.content.isEmpty()) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(c.content);
        } else if (QString::fromLatin1(c.name) == "points.cpi") {
            writeScan(path, 3, big);
        }
        script.answer(platform::vbOK);
        EXPECT_EQ(plotScanFile(script, path, c.type), nullptr);
        EXPECT_EQ(script.last().prompt, c.message);
        EXPECT_EQ(script.last().title, "Open File Error");
        // None of the refused files leaves a window behind.
        EXPECT_EQ(Graph3Count, 0);
    }
    // A scan without an intensity range opens, and says why nothing is drawn.
    const QString flat = temp("flat.txt");
    // Three equal intensities give no intensity range: the window opens but the plot reports an
    // error.
    writeScan(flat, 2, std::vector<Point>{{10, 5}, {11, 5}, {12, 5}});
    script.answer(platform::vbOK);
    Graph3* f = plotScanFile(script, flat, 2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(script.last().prompt, "Check scale and data for incorrect values");
    EXPECT_EQ(script.last().title, "Plotting Error");
    f->close();

    // Exactly 25000 points load and draw.
    const QString path = temp("full.cpi");
    big.pop_back();
    writeScan(path, 3, big);
    Graph3* w = plotScanFile(script, path, 3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ScanPoints, 25000);
    const std::vector<Drawn> all = redrawn(w);
    // At least one drawn item per segment of the 25000 points.
    EXPECT_GT(all.size(), 24999u);
}

TEST_F(ScanWindowTest, AnEmptyPathIsRefusedAndCancelClosesOnlyTheDialog) {
    // The tool button opens the dialog with no path filled in, so Plot is refused.
    frame()->toolButton("Plot Scanfile")->trigger();
    ScanOptions* dialog = ScanOptions::instance();
    ASSERT_TRUE(dialog->isVisible());
    DialogScript script;
    script.answer(platform::vbOK);
    QTest::mouseClick(dialog->Plot[0], Qt::LeftButton);
    EXPECT_EQ(script.last().prompt, "Enter a Valid Filename");
    EXPECT_EQ(script.last().title, "Enter a Valid Filename");
    EXPECT_EQ(Graph3Count, 0);

    std::vector<Point> pts;
    for (int i = 0; i < 50; ++i) pts.push_back({30.0f + 0.1f * float(i), float(10 + i % 5)});
    const QString path = temp("a.rruff");
    writeScan(path, 1, pts);
    Graph3* first = plotScanFile(script, path, 1);
    ASSERT_NE(first, nullptr);
    // Plot is clicked again with the path still filled in, so the same file opens in a new window
    // whose data is separate from the first: changing one title leaves the other.
    QTest::mouseClick(dialog->Plot[0], Qt::LeftButton);  // a second, independent window
    Graph3* second = LastScanWindow();
    ASSERT_NE(second, first);
    second->ScanTitle = "changed";
    EXPECT_EQ(first->ScanTitle, "");
    // Cancel deletes the dialog once deferred deletions run, so the next instance call gives a
    // different object, while open plot windows stay.
    QTest::mouseClick(dialog->Plot[1], Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ScanOptions::instance() == dialog, false);
    EXPECT_TRUE(first->isVisible());
    // The window's OK button closes it.
    QPointer<Graph3> guard(first);
    // The window is deleted on a deferred event; the guard turns null once it has gone.
    QTest::mouseClick(first->Command3D3, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ScanWindowTest, ALongFileNameShowsItsStartAndEndBesideTheGrid) {
    // The name of the demo scan is far wider than the information labels.
    const QString name = QStringLiteral("Quartz__R040031-1__Powder__Xray_Data_XY_Processed__3098.rruff");
    const QString path = temp(name);
    writeScan(path, 1, evenScan());
    DialogScript script;
    Graph3* w = plotScanFile(script, path, 1);
    ASSERT_NE(w, nullptr);
    // Events are processed so the label has its laid-out width before its shown text is measured.
    QApplication::processEvents();
    auto* label = dynamic_cast<platform::ElidedLabel*>(w->Label8[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Filename: " + name);
    const QString shown = label->shownText();
    // The shown text fits the label's width and keeps both the start and the end of the name,
    // dropping the middle.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
    EXPECT_TRUE(shown.startsWith("Filename: Quartz")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("3098.rruff")) << shown.toStdString();
    // Its whole text on the tool tip; a text that fits is drawn whole.
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &tip);
    EXPECT_EQ(QToolTip::text(), label->text());
    EXPECT_EQ(w->Label8[5]->text(), "Overlays: None");
    // A text that already fits is shown unchanged.
    EXPECT_EQ(dynamic_cast<platform::ElidedLabel*>(w->Label8[5])->shownText(), "Overlays: None");
}
