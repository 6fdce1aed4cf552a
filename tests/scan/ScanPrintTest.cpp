// Printing a scan window: the page scale, the drawn page and its texts in
// the PDF, the picture print, and a failing print that keeps the window.
#include <gtest/gtest.h>

#include <cerrno>

#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>

#include "app/PrintDialog1.h"
#include "app/PrintSupport.h"
#include "peakplot/PlotSettings.h"
#include "peakplot/dialogs/PlotDialogs.h"
#include "platform/Vb.h"
#include "platform/Printer.h"
#include "platform/SafeSave.h"
#include "scan/ScanPlot.h"
#include "scan/ScanPrint.h"
#include "scan/ScanTestSupport.h"
#include "sheet/SheetValues.h"
#include "support/PdfTools.h"

using namespace scan_test;
using platform::Drawn;
using testing_support::DialogScript;

namespace {

// The shared print dialog answered: "Print to PDF", portrait or landscape,
// the copies; or Cancel.
void answerPrint(DialogScript& script, bool landscape, const QString& copies = "1", bool cancel = false) {
    script.onModal([=](QDialog* d) {
        auto* dlg = dynamic_cast<PrintDialog1*>(d);
        if (!dlg) return 0;
        if (cancel) {
            dlg->CancelButton->click();
            return 0;
        }
        dlg->Option1[landscape ? 1 : 0]->setChecked(true);
        dlg->Text1->setText(copies);
        dlg->OKButton->click();
        return int(dlg->result());
    });
}

class ScanPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        Wavelength = "CuKa1=1.540562";
    }
    // Two-theta 10 to 70, intensities 100 to 1000 with one peak at 40.
    Graph3* openScan(DialogScript& script) {
        std::vector<Point> pts;
        for (int i = 0; i <= 600; ++i) {
            const float x = 10.0f + 0.1f * float(i);
            pts.push_back({x, std::round(100.0f + 900.0f * std::exp(-std::pow((x - 40.0f) / 0.3f, 2.0f)))});
        }
        const QString path = testing_support::tempFolder() + "/print.txt";
        writeScan(path, 2, pts);
        return plotScanFile(script, path, 2, QStringLiteral("Printed scan"));
    }
};

}  // namespace

TEST_F(ScanPrintTest, PageScaleByOrientationAndSize) {
    ScanModel m;
    m.ScanXMin = 10;
    m.ScanXMax = 70;
    m.ScanYMin = 0;
    m.ScanYMax = 1000;
    ASSERT_TRUE(ComputeScanTicks(m));
    struct Case {
        bool landscape;
        const char* size;
        double left, top, width, height;
    };
    const Case cases[] = {
        {true, "Large", -2, 1200, 84, -1400},  {true, "Small", -20, 1500, 120, -2000},
        {false, "Large", -2, 1200, 84, -3000}, {false, "Small", -8, 1300, 96, -4000},
        {true, "Medium", -2, 1200, 84, -1400},  // the picture print's size prints as "Large"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + (c.landscape ? " landscape" : " portrait"));
        platform::RecordingSurface page(QSize(1100, 850), 100);
        m.PrintSize = c.size;
        PDrawAxes1(m, page, c.landscape);
        EXPECT_DOUBLE_EQ(page.ScaleLeft(), c.left);
        EXPECT_DOUBLE_EQ(page.ScaleTop(), c.top);
        EXPECT_DOUBLE_EQ(page.ScaleWidth(), c.width);
        EXPECT_DOUBLE_EQ(page.ScaleHeight(), c.height);
    }
    // X labels of 5 and 12.345 print as "5.0" and "12.3"; with the grid, 51
    // grey lines each way.
    m.XTick[1] = 5.0f;
    m.XTick[2] = 12.345f;
    m.ShowGrid = true;
    platform::RecordingSurface page(QSize(1100, 850), 100);
    PDrawAxes1(m, page, true);
    QStringList texts;
    int grey = 0;
    for (const Drawn& d : page.drawn()) {
        if (d.kind == Drawn::Text) texts << d.text;
        if (d.kind == Drawn::Line && d.color == platform::RGB(105, 105, 105)) ++grey;
    }
    EXPECT_TRUE(texts.contains("5.0"));
    EXPECT_TRUE(texts.contains("12.3"));
    EXPECT_TRUE(texts.contains("Intensity"));
    EXPECT_TRUE(texts.contains("Two-Theta"));
    EXPECT_EQ(grey, 102);
}

TEST_F(ScanPrintTest, ThePrintButtonPrintsTheDrawnScan) {
    DialogScript script;
    Graph3* w = openScan(script);
    ASSERT_NE(w, nullptr);
    // A picked peak and an overlay go onto the page too.
    w->SelCount = 1;
    w->SelTwoTheta[1] = 40.0f;
    w->OverlayCount = 1;
    w->OverlayPoints[1] = 3;
    w->OverlayX[1] = {0, 20, 30, 40};
    w->OverlayY[1] = {0, 500, 600, 700};
    w->ShowOverlays = true;

    platform::Printer& printer = platform::CurrentPrinter();
    printer.setRecording(true);
    printer.clearDrawn();
    answerPrint(script, true, "3");
    QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    ASSERT_EQ(platform::printedFiles().size(), 1);
    EXPECT_EQ(printer.Copies(), 3);
    EXPECT_EQ(printer.Orientation(), platform::vbPRORLandscape);
    const QString file = platform::printedFiles().front();
    EXPECT_EQ(testing_support::pdfInfo(file).pages, 1);
    const QString text = testing_support::pdfText(file);
    for (const char* t : {"Printed scan", "Intensity", "Two-Theta", "10.0", "40.0", "70.0", "1090"})
        EXPECT_TRUE(text.contains(t)) << t;

    // Every pair of points joined; the overlay a twentieth of the range low;
    // the picked peak in yellow; line widths in printer pixels.
    int curve = 0, yellow = 0, thick = 0;
    std::vector<Drawn> overlay;
    for (const Drawn& d : segmentsOf(printer.drawn())) {
        if (d.kind != Drawn::Line) continue;
        if (d.color == 0 && d.width == std::max(1, int(std::lround(w->PrintFactor))) && d.x1 != d.x2) ++curve;
        if (d.color == platform::RGB(0, 255, 0)) overlay.push_back(d);
        if (d.color == platform::RGB(255, 255, 0)) ++yellow;
        if (d.width == 3 * std::max(1, int(std::lround(w->PrintFactor)))) ++thick;
    }
    EXPECT_GT(w->PrintFactor, 1.0f);
    EXPECT_GE(curve, 600);
    EXPECT_EQ(yellow, 1);
    EXPECT_EQ(thick, 3);
    ASSERT_EQ(overlay.size(), 2u);
    EXPECT_NEAR(overlay[0].y1, 500 - (w->ScanYMax - w->ScanYMin) / 20, 1e-3);

    // "&Small..." prints at once and stays the size of the button.
    answerPrint(script, false);
    w->menuItem("mnuSize", 0)->trigger();
    EXPECT_EQ(w->PrintSize, "Small");
    EXPECT_TRUE(w->menuItem("mnuSize", 0)->isChecked());
    EXPECT_FALSE(w->menuItem("mnuSize", 1)->isChecked());
    EXPECT_EQ(platform::printedFiles().size(), 2);
    // Cancel prints nothing.
    answerPrint(script, false, "1", true);
    QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(platform::printedFiles().size(), 2);
}

TEST_F(ScanPrintTest, ThePageCarriesTheDrawnBoxesLinesAndTexts) {
    DialogScript script;
    Graph3* w = openScan(script);
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto at = [w](double x, double y) { return w->Picture1->toDevice(x, y).toPoint(); };
    auto drag = [w](QPoint a, QPoint b) {
        QTest::mousePress(w->Picture1, Qt::LeftButton, {}, a);
        moveMouse(w->Picture1, b, Qt::LeftButton);
        QTest::mouseRelease(w->Picture1, Qt::LeftButton, {}, b);
    };
    w->menuItem("mnuBox")->trigger();
    drag(at(20, 800), at(30, 600));
    w->menuItem("mnuLine")->trigger();
    drag(at(45, 900), at(55, 700));
    w->menuItem("mnuTExt")->trigger();
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, at(50, 500));
    QTest::keyClicks(w->Picture1, "Anatase");
    ASSERT_EQ(w->BoxCount, 1);
    ASSERT_EQ(w->LineCount, 1);
    ASSERT_EQ(w->TextCount, 1);

    platform::Printer& printer = platform::CurrentPrinter();
    printer.setRecording(true);
    printer.clearDrawn();
    answerPrint(script, true);
    QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    ASSERT_EQ(platform::printedFiles().size(), 1);
    EXPECT_TRUE(testing_support::pdfText(platform::printedFiles().front()).contains("Anatase"));

    // In data units, black and thin, before the scan curve; the text at its
    // own corner in its own font.
    const int thin = std::max(1, int(std::lround(w->PrintFactor)));
    int box = -1, line = -1, text = -1, curve = -1;
    const std::vector<Drawn> drawn = segmentsOf(printer.drawn());
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        if (d.kind == Drawn::Box && d.x1 == w->BoxX1[1] && d.y1 == w->BoxY1[1] && d.x2 == w->BoxX2[1] &&
            d.y2 == w->BoxY2[1] && d.color == 0 && d.width == thin)
            box = int(i);
        if (d.kind == Drawn::Line && d.x1 == w->LineX1[1] && d.y2 == w->LineY2[1] && d.color == 0 && d.width == thin)
            line = int(i);
        if (d.kind == Drawn::Text && d.text == "Anatase") {
            text = int(i);
            EXPECT_NEAR(d.x1, w->TextX[1], 1e-3);
            EXPECT_NEAR(d.y1, w->TextY[1], 1e-3);
        }
        if (d.kind == Drawn::Line && curve < 0 && d.x1 == w->ScanX[1] && d.x2 == w->ScanX[2]) curve = int(i);
    }
    EXPECT_GE(box, 0);
    EXPECT_GT(line, box);
    EXPECT_GT(text, line);
    EXPECT_GT(curve, text);
}

// Labels > Set Labels... on every peak (d-spacing, in a 12-point label
// font), then Print: each peak's label on the page after the scan curve,
// black, in the label font, its top one digit's height above the apex;
// printing stores nothing.  Then a placed label on the grid's current peak
// is printed alone, in its own font.
TEST_F(ScanPrintTest, ThePageCarriesThePeakLabelsStandingOnTheirPeaks) {
    DialogScript script;
    Graph3* w = threePeakScan(script, testing_support::tempFolder());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ScanPeakCount, 3);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    FontSize = 12.0f;
    auto answerLabels = [&script](int option, bool currentPeak) {
        script.onModal([=](QDialog* d) {
            auto* l = qobject_cast<SetLabels*>(d);
            if (!l) return 0;
            QTest::mouseClick(l->LabelOpt[size_t(option)], Qt::LeftButton);
            QTest::mouseClick(l->Option3D1[currentPeak ? 1 : 0], Qt::LeftButton);
            QTest::mouseClick(l->Command3D2[1], Qt::LeftButton);
            return l->result();
        });
    };
    platform::Printer& printer = platform::CurrentPrinter();
    printer.setRecording(true);
    // Prints the page: the labels among `texts` printed, in order, all after
    // the scan curve.
    auto printPage = [&](const std::vector<QString>& texts, std::vector<Drawn>& labels) {
        printer.clearDrawn();
        answerPrint(script, true);
        QTest::mouseClick(w->Command3D1, Qt::LeftButton);
        int curve = -1, firstLabel = -1;
        const std::vector<Drawn> drawn = segmentsOf(printer.drawn());
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& d = drawn[i];
            if (d.kind == Drawn::Line && curve < 0 && d.x1 == w->ScanX[1] && d.x2 == w->ScanX[2]) curve = int(i);
            // Inside the frame: no tick label stands there.
            if (d.kind == Drawn::Text && std::find(texts.begin(), texts.end(), d.text) != texts.end() &&
                d.y1 > w->ScanYMin && d.x1 > w->ScanXMin && d.x1 < w->ScanXMax) {
                if (firstLabel < 0) firstLabel = int(i);
                labels.push_back(d);
            }
        }
        EXPECT_GE(curve, 0);
        EXPECT_GT(firstLabel, curve);
    };
    answerLabels(2, false);
    menuKeys(w, Qt::Key_L, {Qt::Key_L});
    ASSERT_TRUE(w->LabelAll);
    ASSERT_TRUE(ShowLabels);
    const size_t stored = w->LabelText.size();
    std::vector<QString> spacings;
    for (int k = 1; k <= 3; ++k) spacings.push_back(vb::Format(w->ScanPeakD[size_t(k)], "#0.0##"));
    std::vector<Drawn> labels;
    printPage(spacings, labels);
    ASSERT_EQ(labels.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Drawn& d = labels[i];
        EXPECT_EQ(d.text, spacings[i]);
        EXPECT_NEAR(d.x1, w->ScanPeakTwoTheta[i + 1], 1e-4);
        EXPECT_EQ(d.color, 0u);
        EXPECT_EQ(d.fontName, FontName);
        EXPECT_EQ(d.fontSize, 12.0);
        EXPECT_GT(d.y1, w->ScanPeakIntensity[i + 1]);  // the text runs down from its top
    }
    // Measured in the font before each label's own: from the second on, the
    // label font, so the second and third stand equally high above their apex.
    EXPECT_NEAR(labels[1].y1 - w->ScanPeakIntensity[2], labels[2].y1 - w->ScanPeakIntensity[3],
                1e-4 * (w->ScanYMax - w->ScanYMin));
    EXPECT_EQ(w->LabelCount, 0);
    EXPECT_EQ(w->LabelText.size(), stored);

    // A placed label: intensity on the peak of row 2, the only label printed.
    clickRow(w, 2);
    answerLabels(3, true);
    menuKeys(w, Qt::Key_L, {Qt::Key_L});
    ASSERT_FALSE(w->LabelAll);
    ASSERT_EQ(w->LabelCount, 1);
    const QString placed = vb::Format(w->ScanPeakIntensity[2], "###");
    labels.clear();
    printPage({placed, spacings[0], spacings[1], spacings[2]}, labels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, placed);
    EXPECT_NEAR(labels[0].x1, w->ScanPeakTwoTheta[2], 1e-4);
    EXPECT_EQ(labels[0].fontSize, 12.0);
    EXPECT_GT(labels[0].y1, w->ScanPeakIntensity[2]);
    EXPECT_TRUE(testing_support::pdfText(platform::printedFiles().back()).contains(placed));
}

TEST_F(ScanPrintTest, AFailingOverlayEndsTheOverlaysAloneAndThePageGoesOn) {
    ScanModel m;
    m.ScanPoints = 2;
    m.ScanX = {0, 10, 70};
    m.ScanY = {0, 0, 1000};
    m.ScanXMin = 10, m.ScanXMax = 70, m.ScanYMin = 0, m.ScanYMax = 1000;
    ASSERT_TRUE(ComputeScanTicks(m));
    m.OverlayX[1] = {0, 20, 30};
    m.OverlayY[1] = {0, 500, 600};
    m.OverlayPoints[1] = 2;
    m.OverlayCount = OverlayCapacity + 1;  // past the overlays the window holds
    m.ShowOverlays = true;
    m.SelCount = 1;
    m.SelTwoTheta[1] = 40.0f;
    platform::RecordingSurface page(QSize(1100, 850), 100);
    DrawScanPage(m, page, true, 1.0);
    int green = 0, yellow = 0;
    for (const Drawn& d : page.drawn()) {
        if (d.color == platform::RGB(0, 255, 0)) ++green;
        if (d.color == platform::RGB(255, 255, 0)) ++yellow;
    }
    EXPECT_EQ(green, 1);
    EXPECT_EQ(yellow, 1);
    EXPECT_TRUE(m.ShowOverlays);
}

TEST_F(ScanPrintTest, AFailingPrintIsReportedAndTheWindowStays) {
    DialogScript script;
    std::vector<Point> flat{{10, 5}, {11, 5}, {12, 5}};
    const QString path = testing_support::tempFolder() + "/flat.txt";
    writeScan(path, 2, flat);
    script.answer(platform::vbOK);  // nothing to draw on screen
    Graph3* w = plotScanFile(script, path, 2);
    ASSERT_NE(w, nullptr);
    w->SelCount = 1;
    answerPrint(script, true);
    script.answer(platform::vbOK);
    QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    EXPECT_EQ(script.last().title, "Printing Error");
    EXPECT_EQ(script.last().prompt, "Check scale and data for incorrect values");
    EXPECT_TRUE(platform::printedFiles().isEmpty());
    EXPECT_FALSE(platform::CurrentPrinter().documentOpen());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->ScanPoints, 3);
    EXPECT_EQ(w->SelCount, 1);
}

TEST_F(ScanPrintTest, ThePicturePrintIsCentredWithItsMargin) {
    DialogScript script;
    Graph3* w = openScan(script);
    ASSERT_NE(w, nullptr);
    XMin = 3.0f;
    XMax = 9.0f;
    platform::Printer& printer = platform::CurrentPrinter();
    printer.setRecording(true);
    struct Case {
        int index;
        const char* size;
        double share;  // of the printable width
    };
    const Case cases[] = {{1, "Medium", 1 / 1.4}, {0, "Small", 1 / 1.9}, {2, "Large", 1 / 1.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        printer.clearDrawn();
        answerPrint(script, false, "2");
        w->menuItem("mnuPrintBitmap1", c.index)->trigger();
        EXPECT_EQ(w->PrintSize, c.size);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w->menuItem("mnuPrintBitmap1", i)->isChecked(), i == c.index);
        std::vector<Drawn> pictures;
        for (const Drawn& d : printer.drawn())
            if (d.kind == Drawn::Picture) pictures.push_back(d);
        ASSERT_EQ(pictures.size(), 1u);
        const QSizeF page = printer.deviceSize();
        const double left = std::min(pictures[0].p1.x(), pictures[0].p2.x());
        const double right = std::max(pictures[0].p1.x(), pictures[0].p2.x());
        EXPECT_NEAR((right - left) / page.width(), c.share, 0.01);
        EXPECT_NEAR((left + right) / 2, page.width() / 2, 2.0);
        EXPECT_EQ(printer.Copies(), 2);
    }
    EXPECT_EQ(platform::printedFiles().size(), 3);
    EXPECT_EQ(XMin, 3.0f);  // the peak-pattern plot's limits stay
    EXPECT_EQ(XMax, 9.0f);
}

// A PDF file that is refused or not named ends the scan print before the
// page is drawn: one "Print Error" with the reason, or nothing on Cancel.
TEST_F(ScanPrintTest, ARefusedOrCancelledPdfFileEndsThePrintOnce) {
    DialogScript script;
    Graph3* w = openScan(script);
    ASSERT_NE(w, nullptr);
    platform::setPrintOutputFolder(QString());  // the user names the file
    const QString file = testing_support::tempFolder() + "/scan.pdf";
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "refused");
        SaveStepFaultHook = [](const QString& step) { return step == "open" ? EACCES : 0; };
        script.clear();
        answerPrint(script, false);
        if (cancel) {
            script.cancelFile();
        } else {
            script.chooseFile(file);
            script.answer(platform::vbOK);
        }
        QTest::mouseClick(w->Command3D1, Qt::LeftButton);
        EXPECT_EQ(script.fileRequests().size(), 1u);
        if (cancel) {
            EXPECT_TRUE(script.messages().empty()) << script.last().prompt.toStdString();
        } else {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.last().title, "Print Error");
            EXPECT_EQ(script.last().prompt, "Printer error: cannot write " + file + ": Permission denied");
        }
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_FALSE(platform::CurrentPrinter().documentOpen());
        EXPECT_TRUE(w->isVisible());
    }
    SaveStepFaultHook = nullptr;
}
