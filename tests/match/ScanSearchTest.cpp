// The scan window's Search/Match and Auto Search/Match: a real scan plotted
// in a scan window, its menu items, the window's peaks and grid, the result
// sheet and the label afterwards.
#include "match/MatchTestSupport.h"
#include "scan/ScanTestSupport.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "match/ExtractDialogs.h"
#include "match/MatchValues.h"
#include "platform/Grid.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetValues.h"

using namespace testing_support;
using namespace match_test;
using platform::vbOK;

namespace {

bool holds(const QString& cell, const QString& mineral) { return (u' ' + cell).contains(u' ' + mineral + u' '); }

// The names of the window's peaks 1..ScanPeakCount, and checks on the list
// every search leaves: at most 50 peaks by rising two-theta, the grid
// showing the same names.
QStringList windowNames(Graph3* w) {
    QStringList names;
    EXPECT_LE(w->ScanPeakCount, 50);
    for (int k = 1; k <= w->ScanPeakCount; ++k) {
        if (k > 1) {
            EXPECT_LE(w->ScanPeakTwoTheta[size_t(k - 1)], w->ScanPeakTwoTheta[size_t(k)]);
        }
        names << w->ScanPeakName[size_t(k)];
        EXPECT_EQ(w->Grid1->GetText(5, k), w->ScanPeakName[size_t(k)]) << "grid row " << k;
    }
    return names;
}

bool anyHolds(const QStringList& cells, const QString& mineral) {
    for (const QString& c : cells)
        if (holds(c, mineral)) return true;
    return false;
}

// A frame with a scan window, closed after the test.
class ScanSearch : public ::testing::Test {
protected:
    void SetUp() override { startFrame(); }
    void TearDown() override {
        if (m_window) m_window->close();
    }
    // The scan file in a new scan window, with the Cu K-alpha1 wavelength.
    Graph3* open(const QString& path) {
        Wavelength = "CuKa1=1.540562";
        DialogScript script;
        m_window = scan_test::plotScanFile(script, path, 1);
        EXPECT_NE(m_window, nullptr);
        return m_window;
    }
    // The TiO2 and ZnO mixture scan.
    Graph3* openMixture() { return open(fixture("real/dara_TiO2_ZnO_2min.rruff")); }

private:
    QPointer<Graph3> m_window;
};

// Runs one of the window's two search commands with the dialog answered;
// returns the new result sheet (none when the frame's active sheet stayed).
Main1* runSearch(Graph3* w, bool automatic, int option, const QString& dataSet = "XRD Minerals A") {
    Main1* before = ActiveSheet();
    DialogScript script;
    if (automatic) answerAutoSearch(script, option, dataSet);
    else answerSearchMatch(script, option, "0.02", dataSet);
    script.answer(vbOK);  // opening the database
    script.answer(vbOK);  // the count
    w->menuItem(automatic ? "mnuAutoSearchM" : "mnuSearchMatch")->trigger();
    Main1* after = ActiveSheet();
    return after != before ? after : nullptr;
}

TEST_F(ScanSearch, SearchMatchNamesZinciteAndAnataseInTheMixtureScan) {
    Graph3* w = openMixture();
    ASSERT_NE(w, nullptr);
    w->ScanThreshold = 0.02f;  // the peaks above 2 %, as All Peaks Above... takes them
    w->ExtractPeaks();
    ASSERT_GT(w->ScanPeakCount, 50) << "the extraction keeps more than 50 peaks: the search cuts them";
    for (int option : {0, 1, 2, 3}) {
        SCOPED_TRACE(option);
        Main1* result = runSearch(w, false, option);
        ASSERT_NE(result, nullptr);
        const QStringList sheetNames = resultNames(result);
        const QStringList names = windowNames(w);
        // Every result, the first of the session too, has its numbers in the
        // sheet's formats.
        for (const auto& [col, places] : {std::pair{DCol, dPrec}, {TwoTCol, TTPrec}, {IntensityCol, INTPrec}})
            EXPECT_EQ(result->Grid1->GetText(col, 2).section(u'.', 1).size(), places) << "column " << col;
        EXPECT_EQ(sheetNames.size(), option % 2 ? 50 : 6) << "the strongest 50 (multiphase) or 6";
        EXPECT_EQ(names.size(), 50);
        EXPECT_TRUE(anyHolds(names, "Zincite"));
        EXPECT_TRUE(anyHolds(sheetNames, "Zincite"));
        if (option % 2) {
            EXPECT_TRUE(anyHolds(names, "Anatase"));
        }
        EXPECT_EQ(names.size() - names.count(QString()), sheetNames.size() - sheetNames.count(QString()))
            << "the window's names are the sheet's";
        EXPECT_EQ(w->Label8[3]->text(), QStringLiteral("No. of Matches: %1").arg(MatchCount));
        EXPECT_GT(MatchCount, 0);
        EXPECT_EQ(DataSet, "XRD Minerals A") << "the table chosen lasts for one search";
        EXPECT_FALSE(RefineOn);
    }
}

TEST_F(ScanSearch, AutoSearchPicksAgainAndNamesZinciteAndAnatase) {
    Graph3* w = openMixture();
    ASSERT_NE(w, nullptr);
    Threshold = 25.0f;
    PickPeaksFirst = false;
    for (int option : {0, 1, 2, 3}) {
        SCOPED_TRACE(option);
        Main1* result = runSearch(w, true, option);
        ASSERT_NE(result, nullptr);
        const QStringList sheetNames = resultNames(result);
        const QStringList names = windowNames(w);
        EXPECT_EQ(sheetNames.size(), option % 2 ? std::min(50, w->ScanPeakCount) : 6);
        EXPECT_TRUE(holds(sheetNames.value(0), "Zincite")) << sheetNames.value(0).toStdString();
        EXPECT_TRUE(anyHolds(names, "Zincite"));
        // Anatase's second and third lines are weaker than the six strongest
        // peaks: only a search of 50 confirms it.
        if (option % 2) {
            EXPECT_TRUE(anyHolds(names, "Anatase"));
        }
        EXPECT_EQ(w->Label8[3]->text(), QStringLiteral("No. of Matches: %1").arg(MatchCount));
        EXPECT_FLOAT_EQ(SearchTolerance, option < 2 ? 0.03f : 0.08f);
        EXPECT_FLOAT_EQ(RefineWindow, 0.01f);
        EXPECT_FLOAT_EQ(Threshold, 25.0f) << "the sheet commands keep their threshold";
        EXPECT_FALSE(PickPeaksFirst);
        EXPECT_EQ(DataSet, "XRD Minerals A");
    }
    // Every run starts again from the scan: the same peaks each time.
    const std::vector<float> first(w->ScanPeakTwoTheta.begin() + 1, w->ScanPeakTwoTheta.begin() + 1 + w->ScanPeakCount);
    runSearch(w, true, 0);
    EXPECT_EQ(std::vector<float>(w->ScanPeakTwoTheta.begin() + 1, w->ScanPeakTwoTheta.begin() + 1 + w->ScanPeakCount),
              first);
}

// Options > Search Mineral From Database... of the scan window, chosen by
// its keys after Extract Peaks > All Peaks Above...: the three lines of the
// chosen mineral looked for among the window's peaks (the frame's sheet is
// empty), the result shown in the "Mineral Match" window.
TEST_F(ScanSearch, MineralCheckOfTheExtractedPeaksFindsZinciteAndAnatase) {
    Graph3* w = openMixture();
    ASSERT_NE(w, nullptr);
    DialogScript script;
    script.onModal([](QDialog* d) {
        auto* e = qobject_cast<Extract*>(d);
        EXPECT_NE(e, nullptr);
        if (!e) return 0;
        e->show();
        e->Text1->selectAll();
        QTest::keyClicks(e->Text1, "2");
        click(e->Command1[0]);
        return int(QDialog::Accepted);
    });
    scan_test::menuKeys(w, Qt::Key_O, {Qt::Key_E, Qt::Key_A});
    ASSERT_FLOAT_EQ(w->ScanThreshold, 0.02f);
    const std::vector<float> peaks(w->ScanPeakD.begin() + 1, w->ScanPeakD.begin() + 1 + w->ScanPeakCount);
    ASSERT_GT(peaks.size(), 10u);
    // Abernathyite's first line lies beyond the scan's range.
    const struct {
        const char* mineral;
        bool matches;
    } cases[] = {{"Zincite", true}, {"Anatase", true}, {"Abernathyite", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mineral);
        // 0.02 A: the scan's own zero shift moves Anatase's strongest line by 0.014 A.
        answerCheck(script, c.mineral, "0.02");
        scan_test::menuKeys(w, Qt::Key_O, {Qt::Key_M});
        EXPECT_EQ(MinName, c.mineral);
        EXPECT_FLOAT_EQ(SearchTolerance, 0.02f);
        if (!c.matches) {
            EXPECT_LT(MinMatchCount, 3);
            EXPECT_EQ(shownResult(), QString(c.mineral) + " does not match peaks, Your search was unsuccesful.");
            continue;
        }
        EXPECT_EQ(MinMatchCount, 3);
        EXPECT_TRUE(shownResult().startsWith(QString(c.mineral) + " matches 3 peaks."));
        // Each line found on one of the window's own peaks, within the tolerance.
        const float lines[] = {MinD1, MinD2, MinD3}, found[] = {MinPeak1, MinPeak2, MinPeak3};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NE(std::find(peaks.begin(), peaks.end(), found[k]), peaks.end()) << found[k];
            EXPECT_LT(std::fabs(found[k] - lines[k]), 0.02f) << lines[k];
        }
    }
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(std::vector<float>(w->ScanPeakD.begin() + 1, w->ScanPeakD.begin() + 1 + w->ScanPeakCount), peaks)
        << "the check leaves the window's peaks as they were";
}

TEST_F(ScanSearch, QuartzInTheMeasuredQuartzScan) {
    const QString source = measuredQuartzScan();
    if (source.isEmpty()) GTEST_SKIP() << kNoQuartzScan;
    const QString path = tempFolder() + "/quartz.rruff";
    scan_test::writeScan(path, 1, scan_test::readCsvScan(source));
    Graph3* w = open(path);
    ASSERT_NE(w, nullptr);
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        Main1* result = runSearch(w, automatic, 0);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(holds(resultNames(result).value(0), "Quartz")) << resultNames(result).value(0).toStdString();
        EXPECT_TRUE(anyHolds(windowNames(w), "Quartz"));
    }
}

TEST_F(ScanSearch, CancelledDialogsLeaveTheWindowAlone) {
    Graph3* w = openMixture();
    ASSERT_NE(w, nullptr);
    runSearch(w, false, 1);
    const QStringList names = windowNames(w);
    const QString label = w->Label8[3]->text();
    for (const char* item : {"mnuSearchMatch", "mnuAutoSearchM"}) {
        SCOPED_TRACE(item);
        DialogScript cancel;
        cancel.onModal([](QDialog* d) {
            d->show();
            auto* search = dynamic_cast<SearchMatch1*>(d);
            auto* autoSearch = dynamic_cast<AutoSearchM*>(d);
            click(search ? search->Command1[1] : autoSearch->Command1[1]);
            return 0;
        });
        w->menuItem(item)->trigger();
        EXPECT_FALSE(CancelFlag);
        EXPECT_EQ(windowNames(w), names);
        EXPECT_EQ(w->Label8[3]->text(), label);
    }
}

TEST_F(ScanSearch, AutoSearchStopsOnAWavelengthOfZero) {
    Graph3* w = openMixture();
    ASSERT_NE(w, nullptr);
    w->ScanWavelength = QStringLiteral("none");
    DialogScript run;
    answerAutoSearch(run, 0, "XRD Minerals A");
    run.answer(vbOK);
    Main1* before = ActiveSheet();
    w->menuItem("mnuAutoSearchM")->trigger();
    EXPECT_EQ(run.last().prompt, QStringLiteral("The wavelength (none) is not a positive number.  Choose a "
                                                "wavelength with Set Wavelength first."));
    EXPECT_EQ(run.last().title, QStringLiteral("Search/Match Error"));
    EXPECT_EQ(run.messages().size(), 1u) << "no search";
    EXPECT_EQ(ActiveSheet(), before) << "no result sheet";
    EXPECT_EQ(w->Label8[3]->text(), QStringLiteral("No. of Matches: 0"));
}

}  // namespace
