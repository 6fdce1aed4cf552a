// The scan window's peak grid, its peak output (sheet, peak file, printed
// list), the quantification and the overlays, driven from the window.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QRadioButton>

#include "app/MDIForm1.h"
#include "app/PrintSupport.h"
#include "files/FileCommands.h"
#include "files/PeakFile.h"
#include "platform/SafeSave.h"
#include "match/MatchValues.h"
#include "match/Quant.h"
#include "platform/Grid.h"
#include "platform/Printer.h"
#include "platform/Vb.h"
#include "peakplot/PlotSettings.h"
#include "scan/ScanLabels.h"
#include "scan/ScanPeaks.h"
#include "scan/ScanPlot.h"
#include "scan/ScanTestSupport.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/PdfTools.h"

using namespace scan_test;
using platform::Drawn;
using testing_support::DialogScript;

namespace {

// Each test creates the main frame, which is not shown unless a test shows it, and sets the
// wavelength string that the peak file's third line is later checked against.
class ScanOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        Wavelength = "CuKa1=1.540562";
    }
    // Builds a path inside this test's temporary folder.
    QString temp(const QString& name) { return folder + u'/' + name; }

    // Opens the three-peak scan used by most tests; its peaks lie near 22.01, 26.0 and 31.01
    // degrees two-theta, the values the label test looks for.
    Graph3* threePeaks(DialogScript& script) { return threePeakScan(script, folder); }
    // A single click marks the row's peak on the plot; with `twice` set it double-clicks, which
    // picks the peak.
    static void click(Graph3* w, int row, bool twice = false) { clickRow(w, row, twice); }

    QString folder = testing_support::tempFolder();
};

}  // namespace

TEST_F(ScanOutputTest, GridClicksMarkAndPickPeaks) {
    DialogScript script;
    Graph3* w = threePeaks(script);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ScanPeakCount, 3);
    // Recording keeps every drawing call as a Drawn record, and clearing first means only what the
    // click draws is counted.
    w->Picture1->setRecording(true);
    w->Picture1->clearDrawn();

    // The click draws exactly two lines: a white one over the old marker and a red one for the new
    // one. The marker runs from 5% to 10% of ScanYMax above the apex; with ScanYMax 1000, that is
    // apex+50 to apex+100.
    click(w, 2);
    std::vector<Drawn> marks = ofKind(*w->Picture1, Drawn::Line);
    ASSERT_EQ(marks.size(), 2u);
    const double l = 0.05 * w->ScanYMax;
    EXPECT_EQ(marks[0].color, platform::RGB(255, 255, 255));  // the old marker (row 1) erased
    EXPECT_FLOAT_EQ(float(marks[0].x1), w->ScanPeakTwoTheta[1]);
    EXPECT_EQ(marks[1].color, platform::RGB(255, 0, 0));
    EXPECT_FLOAT_EQ(float(marks[1].x1), 26.0f);
    EXPECT_FLOAT_EQ(float(marks[1].y1), float(w->ScanPeakIntensity[2] + l));
    EXPECT_FLOAT_EQ(float(marks[1].y2), float(w->ScanPeakIntensity[2] + 2 * l));
    EXPECT_EQ(w->MarkedPeak, 2);

    // Three double clicks on row 3 pick its peak three times.
    for (int i = 0; i < 3; ++i) click(w, 3, true);
    EXPECT_EQ(w->SelCount, 3);
    EXPECT_NEAR(w->SelTwoTheta[3], 31.0f, 0.02f);
    EXPECT_EQ(w->SelD[3], w->ScanPeakD[3]);
    // The next redraw draws each picked peak as a blue line.
    int blue = 0;
    for (const Drawn& d : redrawn(w))
        if (d.kind == Drawn::Line && d.color == platform::RGB(0, 0, 255)) ++blue;
    EXPECT_EQ(blue, 3);
    // After Extract Peaks the peak list still holds three peaks and its second now sits near 31,
    // the picked two-theta.
    w->menuItem("mnuExtractPeaks2", 0)->trigger();
    EXPECT_EQ(w->ScanPeakCount, 3);
    EXPECT_NEAR(w->ScanPeakTwoTheta[2], 31.0f, 0.02f);

    // A window of one peak: its second row and the heading row do nothing.
    w->ScanThreshold = 0.9f;
    w->menuItem("mnuRefresh")->trigger();
    ASSERT_EQ(w->ScanPeakCount, 1);
    EXPECT_EQ(w->Grid1->GetText(1, 2), "");
    w->Picture1->clearDrawn();
    click(w, 2);
    click(w, 2, true);
    EXPECT_TRUE(w->Picture1->drawn().empty());
    EXPECT_EQ(w->SelCount, 0);
}

TEST_F(ScanOutputTest, PeaksGoToASheetByTheColumnMap) {
    DialogScript script;
    Graph3* w = threePeaks(script);
    ASSERT_NE(w, nullptr);
    // The column map and precisions are set before the copy. TTPrec 2 gives "26.00", dPrec 4 gives
    // the "#0.0000" form, and INTPrec 0 gives "##".
    TwoTCol = 1;
    IntensityCol = 2;
    DCol = 3;
    TTPrec = 2;
    dPrec = 4;
    INTPrec = 0;
    const int sheetsBefore = SheetIndex;
    // The sheet gets a heading row, then peak k in row k+1, so peak 2 is in row 3 and row 5, past
    // the third peak, is empty.
    w->menuItem("mnuCopyPeaks")->trigger();
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_GT(SheetIndex, sheetsBefore);
    EXPECT_EQ(TwoTCol, 1);
    EXPECT_EQ(IntensityCol, 2);
    EXPECT_EQ(DCol, 3);
    platform::Grid* g = sheet->Grid1;
    EXPECT_EQ(g->GetText(1, 1), "Two Theta");
    EXPECT_EQ(g->GetText(2, 1), "Intensity");
    EXPECT_EQ(g->GetText(3, 1), "D-spacing");
    EXPECT_EQ(g->GetText(1, 3), "26.00");
    EXPECT_EQ(g->GetText(3, 3), vb::Format(w->ScanPeakD[2], "#0.0000"));
    EXPECT_EQ(g->GetText(2, 3), vb::Format(w->ScanPeakIntensity[2], "##"));
    EXPECT_EQ(g->GetText(1, 5), "");
    EXPECT_EQ(PeakCount, 3);
}

// The sheet Edit > Copy Peaks to Spreadsheet makes holds peaks saved
// nowhere yet: File > Close asks to save it, Cancel keeps it, No drops it.
TEST_F(ScanOutputTest, TheCopiedPeaksSheetAsksToBeSavedOnClose) {
    // The frame must be shown and active for Alt+F to open its File menu popup.
    MDIForm1* f = frame();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    DialogScript script;
    Graph3* w = threePeaks(script);
    ASSERT_NE(w, nullptr);
    // Alt+E, P runs Edit > Copy Peaks to Spreadsheet, which leaves the new sheet active.
    menuKeys(w, Qt::Key_E, {Qt::Key_P});
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(PeakCount, 3);
    const QString caption = sheet->Caption();
    const int sheets = int(f->mdiArea->subWindowList().size());

    // The frame is activated first so the keys reach it. A failing ASSERT inside this lambda only
    // leaves the lambda, so the test carries on.
    auto closeByKeys = [f] {
        f->activateWindow();
        QApplication::setActiveWindow(f);
        QTest::keyClick(f, Qt::Key_F, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_C);
    };
    script.clear();
    // The answer is queued before the close so it meets the save prompt. Cancel must leave the
    // same sheet active.
    script.answer(platform::vbCancel);
    closeByKeys();
    ASSERT_EQ(script.messages().size(), 1u) << "closed without a word";
    EXPECT_EQ(script.last().prompt, "Save changes to " + caption + " now?");
    EXPECT_EQ(script.last().title, "Save File?");
    EXPECT_EQ(ActiveSheet(), sheet) << "Cancel keeps the sheet";

    script.answer(platform::vbNo);
    closeByKeys();
    // Runs pending deferred deletions so a closed subwindow has left the list before the windows
    // are counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(int(f->mdiArea->subWindowList().size()), sheets - 1);
}

TEST_F(ScanOutputTest, ThePeakFileReadsBackWithFullStops) {
    DialogScript script;
    Graph3* w = threePeaks(script);
    ASSERT_NE(w, nullptr);
    w->ScanPeakName[2] = "Zincite";
    // A German locale would write decimal commas; the save must still write full stops. The C
    // locale is restored straight after so the later reads are not affected.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString path = temp("peaks.txt");
    script.chooseFile(path, 2);
    w->menuItem("mnuSavePeak")->trigger();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(FileName, path);
    EXPECT_EQ(Files[1], path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The file is CRLF text split on '\n', so each line keeps its '\r'. Seven lines (title, a
    // second line, wavelength, headings, three peaks) plus the empty piece after the last newline
    // make 8.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "Korvane Peak File\r");
    EXPECT_EQ(lines[2], "CuKa1=1.540562\r");
    // The factory column map: two-theta, intensity, d-spacing, hkl, name.
    EXPECT_EQ(lines[3], "Two-Theta\tIntensity\tD-Spacing\thkl\tName\r");
    // Peak 1 has no hkl or name, so its row ends in two empty tab-separated fields.
    EXPECT_EQ(lines[4], vb::CStr(w->ScanPeakTwoTheta[1]).toLatin1() + "\t" + vb::CStr(w->ScanPeakIntensity[1]).toLatin1() +
                            "\t" + vb::CStr(w->ScanPeakD[1]).toLatin1() + "\t\t\r");
    EXPECT_TRUE(lines[5].endsWith("\t\tZincite\r"));
    EXPECT_TRUE(lines[5].contains('.'));

    // File > Open gives the same peaks in a sheet.
    script.chooseFile(path, 1);
    frame()->menuItem("mnuOpen")->trigger();
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Wavelength, "CuKa1=1.540562");
    EXPECT_EQ(sheet->Grid1->GetText(1, 1), "Two-Theta");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FLOAT_EQ(vb::ValS(sheet->Grid1->GetText(1, k + 1)), w->ScanPeakTwoTheta[size_t(k)]);
        EXPECT_FLOAT_EQ(vb::ValS(sheet->Grid1->GetText(2, k + 1)), w->ScanPeakIntensity[size_t(k)]);
        EXPECT_FLOAT_EQ(vb::ValS(sheet->Grid1->GetText(3, k + 1)), w->ScanPeakD[size_t(k)]);
    }
    EXPECT_EQ(sheet->Grid1->GetText(5, 3), "Zincite");

    // A failed save keeps the old file and says why.
    const QByteArray before = [&] { QFile g(path); g.open(QIODevice::ReadOnly); return g.readAll(); }();
    WriteFaultHook = [](const QString&) { return QStringLiteral("No space left on device"); };
    w->ScanPeakName[2] = "changed";
    script.chooseFile(path, 2);
    script.answer(platform::vbOK);
    w->menuItem("mnuSavePeak")->trigger();
    EXPECT_EQ(script.last().title, "Save Failed");
    EXPECT_TRUE(script.last().prompt.contains("No space left on device"));
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), before);
}

// Names and hkl come from the editable database: a tab or line break in one
// must neither shift the row's fields nor split it when the file is opened.
TEST_F(ScanOutputTest, ThePeakFileKeepsItsRowsWhateverTheNames) {
    DialogScript script;
    Graph3* w = threePeaks(script);
    ASSERT_NE(w, nullptr);
    // Tabs, CR and LF are each written as a space when the file is saved. So "Zinc\r\nite" reads
    // back as "Zinc  ite" with two spaces, and "0\r0\n2" as "0 0 2".
    w->ScanPeakName[1] = "Quartz\tlow";
    w->ScanPeakHkl[1] = "1 0\t1";
    w->ScanPeakName[2] = "Zinc\r\nite";
    w->ScanPeakHkl[2] = "0\r0\n2";
    w->ScanPeakName[3] = "\tRutile\n";
    const QString path = temp("names.kvn");
    script.chooseFile(path, 1);
    w->menuItem("mnuSavePeak")->trigger();

    script.chooseFile(path, 1);
    frame()->menuItem("mnuOpen")->trigger();
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    platform::Grid* g = sheet->Grid1;
    const QString rows[3][2] = {{"1 0 1", "Quartz low"}, {"0 0 2", "Zinc  ite"}, {"", " Rutile "}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(vb::ValS(g->GetText(1, k + 1)), w->ScanPeakTwoTheta[size_t(k)]);
        EXPECT_EQ(g->GetText(4, k + 1), rows[k - 1][0]);
        EXPECT_EQ(g->GetText(5, k + 1), rows[k - 1][1]);
        // An empty column 6 shows no field was pushed right. An empty row 5 shows no line break
        // made an extra row.
        EXPECT_EQ(g->GetText(6, k + 1), "");
    }
    EXPECT_EQ(g->GetText(1, 5), "");
    EXPECT_EQ(g->GetText(5, 5), "");
    // The window keeps its own texts.
    EXPECT_EQ(w->ScanPeakName[2], "Zinc\r\nite");
}

TEST_F(ScanOutputTest, ThePrintedPeakListHoldsThePeaksOncePerCopy) {
    DialogScript script;
    Graph3* w = threePeaks(script);
    ASSERT_NE(w, nullptr);
    // Intensity 0.3 prints as nothing and d 4.03751 prints as "4.038". The stored values must stay
    // unrounded.
    w->ScanPeakD[1] = 4.03751f;
    w->ScanPeakIntensity[3] = 0.3f;  // rounds to nothing: no failure
    // Two copies of the PDF printer give two pages, each holding the list heading once.
    script.choosePrint(platform::PdfPrinterName, 2);
    w->menuItem("mnuPrintPeaks")->trigger();
    ASSERT_EQ(platform::printedFiles().size(), 1);
    const QString file = platform::printedFiles().front();
    EXPECT_EQ(testing_support::pdfInfo(file).pages, 2);
    const QString page = testing_support::pdfText(file, 1);
    EXPECT_TRUE(page.contains("Extracted Peaks"));
    EXPECT_TRUE(page.contains("THREE.RRUFF"));
    EXPECT_TRUE(page.contains("4.038"));
    EXPECT_TRUE(page.contains("26"));
    EXPECT_EQ(testing_support::pdfText(file, 2).count("Extracted Peaks"), 1);
    // Only the print is rounded.
    EXPECT_EQ(w->ScanPeakD[1], 4.03751f);
    EXPECT_EQ(Copies, 2);
    // Cancel prints nothing.
    script.cancelPrint();
    w->menuItem("mnuPrintPeaks")->trigger();
    EXPECT_EQ(platform::printedFiles().size(), 1);
    // An orientation the printer refuses is reported, not thrown out of the menu.
    script.choosePrint(platform::PdfPrinterName, 1, 0);
    script.answer(platform::vbOK);
    w->menuItem("mnuPrintPeaks")->trigger();
    EXPECT_EQ(script.last().title, "Print Error");
    EXPECT_EQ(platform::printedFiles().size(), 1);
}

namespace {

// The Quant dialog answered: "Automatic", or an entered background.
void answerQuant(DialogScript& script, const QString& background, DialogScript* refused = nullptr) {
    // An empty background clicks Automatic. Otherwise "Entered" is clicked, and when `refused` is
    // given, -5 and "many" are tried first. The caller queues an OK for each refusal message. The
    // dialog is always reported Accepted.
    script.onModal([background, refused](QDialog* d) {
        auto* q = qobject_cast<Quant*>(d);
        if (background.isEmpty()) {
            QTest::mouseClick(q->Auto1[0], Qt::LeftButton);
        } else {
            QTest::mouseClick(q->Auto1[1], Qt::LeftButton);
            if (refused) {
                // A refused value keeps the dialog open.
                q->Text1->setText("-5");
                QTest::mouseClick(q->Command1[0], Qt::LeftButton);
                EXPECT_TRUE(q->isVisible() || !q->unloaded());
                q->Text1->setText("many");
                QTest::mouseClick(q->Command1[0], Qt::LeftButton);
                EXPECT_FALSE(q->unloaded());
            }
            q->Text1->setText(background);
        }
        QTest::mouseClick(q->Command1[0], Qt::LeftButton);
        return int(QDialog::Accepted);
    });
}

// The results window answered with OK; its three texts as shown.
std::shared_ptr<std::array<QString, 3>> answerResults(DialogScript& script) {
    // Shared so the modal handler, which runs later, and the caller see the same three texts.
    auto shown = std::make_shared<std::array<QString, 3>>();
    script.onModal([shown](QDialog* d) {
        auto* r = qobject_cast<QuantResults*>(d);
        for (int i = 0; i < 3; ++i) (*shown)[size_t(i)] = r->Label2[size_t(i)]->text();
        QTest::mouseClick(r->Command1, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    return shown;
}

}  // namespace

TEST_F(ScanOutputTest, QuantificationOfZinciteInTheMixture) {
    DialogScript script;
    Graph3* w = plotScanFile(script, testing_support::fixture("real/dara_TiO2_ZnO_2min.rruff"), 1);
    ASSERT_NE(w, nullptr);
    // Zincite's three strongest lines (d 2.8141, 2.6019, 2.4753 A): the
    // grid rows of the peaks nearest to them, picked by double clicks.
    std::vector<int> rows;
    // For each reference d the nearest peak by d is chosen, starting from row 1. Only a strictly
    // closer peak replaces it, so a tie keeps the lower row.
    for (double d : {2.8141, 2.6019, 2.4753}) {
        int best = 1;
        for (int k = 1; k <= w->ScanPeakCount; ++k)
            if (std::fabs(w->ScanPeakD[size_t(k)] - d) < std::fabs(w->ScanPeakD[size_t(best)] - d)) best = k;
        EXPECT_LT(std::fabs(w->ScanPeakD[size_t(best)] - d), 0.01) << d;
        rows.push_back(best);
        click(w, best, true);
    }
    ASSERT_EQ(w->SelCount, 3);

    // The test's own sums over the same peaks.
    auto expected = [&](int b) {
        double total = 0, picked = 0;
        for (int k = 1; k <= w->ScanPeakCount; ++k)
            if (w->ScanPeakIntensity[size_t(k)] >= float(b)) total += w->ScanPeakIntensity[size_t(k)] - b;
        for (int r : rows)
            if (w->ScanPeakIntensity[size_t(r)] >= float(b)) picked += w->ScanPeakIntensity[size_t(r)] - b;
        return std::array<double, 3>{total, picked, picked / total * 100};
    };
    struct Run {
        QString entered;  // empty: Automatic
        int background;
    };
    // Automatic background is RawYMin plus 3% of RawYMax, made an integer. For example, 200 + 0.03
    // × 10000 = 500.
    const int automatic = vb::CIntUnchecked(double(w->RawYMin) + 0.03 * double(w->RawYMax));
    for (const Run& run : {Run{"", automatic}, Run{"1500", 1500}}) {
        SCOPED_TRACE(run.background);
        // The entered run also walks through the two refused values before 1500.
        answerQuant(script, run.entered, run.entered.isEmpty() ? nullptr : &script);
        if (!run.entered.isEmpty()) {
            script.answer(platform::vbOK);  // -5
            script.answer(platform::vbOK);  // "many"
        }
        const auto shown = answerResults(script);
        w->menuItem("mnuQuantitative")->trigger();
        EXPECT_EQ((*shown)[0], "Total Area: " + vb::CStr(TotalArea));
        EXPECT_EQ((*shown)[1], "Peak Area: " + vb::CStr(PeakArea));
        EXPECT_EQ((*shown)[2], "Percentage: " + vb::CStr(QuantPercent));
        EXPECT_EQ(Background, run.background);
        const auto want = expected(run.background);
        EXPECT_NEAR(TotalArea, want[0], want[0] * 1e-6);
        EXPECT_NEAR(PeakArea, want[1], want[1] * 1e-6);
        EXPECT_NEAR(QuantPercent, want[2], 1e-4);
        EXPECT_GT(QuantPercent, 20.0f);
        EXPECT_LT(QuantPercent, 90.0f);
    }
    // Three picks give three quantified peaks, stored in rising two-theta.
    EXPECT_EQ(w->QuantCount, 3);
    for (int k = 2; k <= 3; ++k) EXPECT_LT(w->QuantTwoTheta[size_t(k) - 1], w->QuantTwoTheta[size_t(k)]);

    // A background above every peak: no total, so no percentage, and no
    // value of the run before is shown.
    answerQuant(script, "20000");
    script.answer(platform::vbOK);
    const auto shown = answerResults(script);
    w->menuItem("mnuQuantitative")->trigger();
    EXPECT_EQ(script.last().prompt, "  Error Quantifying Peaks");
    EXPECT_EQ(script.last().title, "Calculation Error");
    EXPECT_EQ((*shown)[0], "Total Area: 0");
    EXPECT_EQ((*shown)[1], "Peak Area: 0");
    EXPECT_EQ((*shown)[2], "Percentage: ");

    // Cancel changes nothing; no picks, no run.
    script.onModal([](QDialog* d) {
        QTest::mouseClick(qobject_cast<Quant*>(d)->Command1[1], Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    w->menuItem("mnuQuantitative")->trigger();
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(Background, 20000);
    // With the pick list emptied, the run stops at the "No Peaks Are Selected" message.
    w->SelCount = 0;
    answerQuant(script, "");
    script.answer(platform::vbOK);
    w->menuItem("mnuQuantitative")->trigger();
    EXPECT_EQ(script.last().prompt, "No Peaks Are Selected");
}

TEST_F(ScanOutputTest, OverlaysInTheirColoursUpToFifty) {
    DialogScript script;
    Graph3* w = threePeaks(script);
    ASSERT_NE(w, nullptr);
    std::vector<Point> pts;
    // Twenty points, 0.5 degrees apart from 21, with intensities 100 to 290, so each overlay draws
    // 19 segments.
    for (int i = 0; i < 20; ++i) pts.push_back({21.0f + 0.5f * float(i), float(100 + 10 * i)});
    const QString cpi = temp("over.cpi"), rruff = temp("over.rruff");
    writeScan(cpi, 3, pts);
    std::vector<Point> tall = pts;
    for (Point& p : tall) p.y *= 10;  // up to 2900: above the scan's range
    writeScan(rruff, 1, tall);

    // A cancelled import changes nothing.
    script.cancelFile();
    w->menuItem("mnuOverlay1", 0)->trigger();
    EXPECT_EQ(w->OverlayCount, 0);
    EXPECT_FALSE(w->ShowOverlays);
    EXPECT_FALSE(CancelFlag);

    script.chooseFile(cpi, 3);
    w->menuItem("mnuOverlay1", 0)->trigger();
    const float top = w->ScanYMax;
    script.chooseFile(rruff, 1);
    w->menuItem("mnuOverlay1", 0)->trigger();
    EXPECT_EQ(w->OverlayCount, 2);
    EXPECT_EQ(w->ScanYMax, 2900.0f);  // the delimited overlay widens the range
    EXPECT_GT(w->ScanYMax, top);
    EXPECT_EQ(w->YTickText[11], "2900");  // and the labels follow it
    EXPECT_EQ(w->Label8[5]->text(), "Overlays:  over.cpi over.rruff");
    // Overlays are drawn 3% of the Y range below their values. The first overlay (the CPI file) is
    // green and the second (the tall RRUFF file) is magenta.
    const double shift = 0.03 * (w->ScanYMax - w->ScanYMin);
    std::vector<Drawn> green, magenta;
    for (const Drawn& d : redrawn(w)) {
        if (d.kind != Drawn::Line) continue;
        if (d.color == platform::RGB(0, 255, 0)) green.push_back(d);
        if (d.color == platform::RGB(255, 0, 255)) magenta.push_back(d);
    }
    ASSERT_EQ(green.size(), 19u);
    ASSERT_EQ(magenta.size(), 19u);
    EXPECT_NEAR(green[0].y1, 100 - shift, 1e-3);
    EXPECT_NEAR(magenta[0].y1, 1000 - shift, 1e-3);

    // A failed read takes no slot and no name.
    const QString bad = temp("bad.cpi");
    // An empty CPI file is a failed read.
    QFile(bad).open(QIODevice::WriteOnly);
    script.chooseFile(bad, 3);
    script.answer(platform::vbOK);
    w->menuItem("mnuOverlay1", 0)->trigger();
    EXPECT_EQ(script.last().prompt, "Cannot Open File");
    EXPECT_EQ(w->OverlayCount, 2);
    EXPECT_EQ(w->Label8[5]->text(), "Overlays:  over.cpi over.rruff");
    EXPECT_TRUE(w->ShowOverlays);

    // Overlays 3 to 50 are further copies of the CPI file, filling all fifty slots.
    for (int j = 3; j <= 50; ++j) {
        script.chooseFile(cpi, 3);
        w->menuItem("mnuOverlay1", 0)->trigger();
    }
    EXPECT_EQ(w->OverlayCount, 50);
    EXPECT_EQ(OverlayColor(4), platform::RGB(255, 0, 0));
    EXPECT_EQ(OverlayColor(5), platform::RGB(255, 255, 0));
    script.chooseFile(cpi, 3);
    script.answer(platform::vbOK);
    w->menuItem("mnuOverlay1", 0)->trigger();
    EXPECT_EQ(script.last().prompt, "No more than 50 overlays can be shown in one window.");
    EXPECT_EQ(w->OverlayCount, 50);
    int yellow = 0;
    for (const Drawn& d : redrawn(w))
        if (d.kind == Drawn::Line && d.color == platform::RGB(255, 255, 0)) ++yellow;
    // Overlays 5 to 50 are all yellow: 46 overlays × 19 segments.
    EXPECT_EQ(yellow, 46 * 19);

    // Overlays survive a resize; Clear Overlay leaves the scan alone.
    w->Picture1->clearDrawn();
    w->resize(w->width() + 60, w->height() + 40);
    QApplication::processEvents();
    int drawnGreen = 0;
    // After the resize the green overlay is counted again from its drawn segments, 19 once more.
    for (const Drawn& d : segmentsOf(w->Picture1->drawn()))
        if (d.kind == Drawn::Line && d.color == platform::RGB(0, 255, 0)) ++drawnGreen;
    EXPECT_EQ(drawnGreen, 19);
    // Entry 1 of the Overlay menu clears every overlay and empties the name list.
    w->menuItem("mnuOverlay1", 1)->trigger();
    EXPECT_EQ(w->OverlayCount, 0);
    EXPECT_EQ(w->Label8[5]->text(), "Overlays: ");
    for (const Drawn& d : redrawn(w)) EXPECT_NE(d.color, platform::RGB(0, 255, 0));
}

TEST_F(ScanOutputTest, PeakLabelsStandOnTheirPeaksThroughRedrawsAndResizes) {
    DialogScript script;
    Graph3* w = threePeaks(script);
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* type;
        int peak;
        QString text;
    };
    w->ScanPeakName[2] = "Zincite";
    UserLabel = "mine";
    // "None" and "NoLabels" give no text. "TwoTheta" gives the "#0.0#" form, so 26 shows as
    // "26.0".
    const Case cases[] = {{"Code", 3, "3"}, {"TwoTheta", 2, "26.0"}, {"Name", 2, "Zincite"},
                          {"Text", 1, "mine"}, {"None", 1, ""}, {"NoLabels", 1, ""}};
    for (const Case& c : cases) {
        w->ScanLabelType = c.type;
        EXPECT_EQ(ScanLabelText(*w, c.peak), c.text) << c.type;
    }
    // An intensity of 0.4 formats to an empty label.
    w->ScanPeakIntensity[1] = 0.4f;
    w->ScanLabelType = "Intensity";
    EXPECT_EQ(ScanLabelText(*w, 1), "");

    // Placed labels: the peak of the current grid row, in the label font.
    w->ScanLabelType = "TwoTheta";
    FontSize = 9.5f;
    // The grid row picks the peak, and row 4 has none. FontSize 9.5 is stored as a label size of
    // 10.
    EXPECT_TRUE(BuildPeakLabels(*w, 2));
    EXPECT_FALSE(BuildPeakLabels(*w, 4));  // no peak on that row
    EXPECT_EQ(w->LabelCount, 1);
    EXPECT_EQ(w->LabelSize[1], 10);
    ShowLabels = true;
    // All-peak labels too.
    w->LabelAll = true;
    auto labelsOf = [w](const std::vector<Drawn>& all) {
        std::vector<Drawn> out;
        for (const Drawn& d : all)
            if (d.kind == Drawn::Text && d.y1 > w->ScanYMin && (d.text == "26.0" || d.text == "22.01" || d.text == "31.01")) out.push_back(d);
        return out;
    };
    const std::vector<Drawn> first = labelsOf(redrawn(w));
    ASSERT_EQ(first.size(), 4u);  // three all-peak labels and the placed one
    for (const Drawn& t : first) {
        const int k = t.text == "22.01" ? 1 : t.text == "26.0" ? 2 : 3;
        EXPECT_NEAR(t.x1, w->ScanPeakTwoTheta[size_t(k)], 1e-4);
        EXPECT_GT(t.y1, w->ScanPeakIntensity[size_t(k)]);  // above the apex, standing on it
        EXPECT_LT(t.y2, w->ScanPeakIntensity[size_t(k)] + 1e-3 + (t.y1 - t.y2));
    }
    // A resize redraws them where they were, in the new picture's scale.
    w->Picture1->clearDrawn();
    w->resize(w->width() - 80, w->height() + 30);
    QApplication::processEvents();
    const std::vector<Drawn> resized = labelsOf(w->Picture1->drawn());
    ASSERT_EQ(resized.size(), 4u);
    // Positions are compared in drawing order, so both redraws must draw the labels in the same
    // order.
    for (size_t i = 0; i < resized.size(); ++i) EXPECT_NEAR(resized[i].x1, first[i].x1, 1e-4);
    // Hidden with ShowLabels off, the all-peak labels stay.
    ShowLabels = false;
    // With ShowLabels off only the placed label is hidden, leaving the three all-peak labels.
    EXPECT_EQ(labelsOf(redrawn(w)).size(), 3u);
}
