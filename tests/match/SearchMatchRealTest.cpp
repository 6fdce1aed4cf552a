// The frame's search/match commands on sheets made from real files, against
// the shipped reference tables: the known mineral must be among the names.
// (The tables are built from computed powder lines; exact candidate lists
// depend on them and are not checked.)
#include "match/MatchTestSupport.h"

#include <QFile>

#include "files/Import2.h"
#include "match/MatchValues.h"

using namespace testing_support;
using namespace match_test;
using platform::vbOK;

namespace {

// True when a Name cell holds the mineral as one of its names.
bool holds(const QString& cell, const QString& mineral) { return (u' ' + cell).contains(u' ' + mineral + u' '); }

bool anyHolds(const QStringList& cells, const QString& mineral) {
    for (const QString& c : cells)
        if (holds(c, mineral)) return true;
    return false;
}

TEST(SearchMatchReal, PeakListsFindTheirMineralOnTheStrongestPeak) {
    struct Case {
        const char* file;
        const char* dataSet;
        const char* mineral;
    } cases[] = {
        {"real/quartz_b_peaks.kvn", "XRD Minerals A", "Quartz"},
        {"real/quartz_b_peaks.kvn", "XRD Minerals B", "Quartz"},
        {"real/quartz_b_peaks.kvn", "Rock Forming Minerals", "Quartz"},
        {"real/quartz_b_peaks.kvn", "Economic Minerals", "Quartz"},
        {"real/kaolinite_peaks.kvn", "Clay Minerals", "Kaolinite"},
    };
    MDIForm1* f = startFrame();
    for (const Case& c : cases) {
        for (int option : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(c.file) + ", " + c.dataSet + ", option " + std::to_string(option));
            DialogScript script;
            Main1* searched = openPeakFile(f, script, fixture(c.file));
            answerSearchMatch(script, option, "0.01", c.dataSet);
            script.answer(vbOK);
            script.answer(vbOK);
            f->menuItem("mnuSearchMatch")->trigger();
            Main1* result = ActiveSheet();
            ASSERT_NE(result, searched);
            const QStringList names = resultNames(result);
            const int peaks = int(columnOf(searched, TwoTCol, 2, 300).indexOf(QString()));
            EXPECT_EQ(names.size(), option % 2 ? std::min(50, peaks) : 6) << "the strongest 50 (multiphase) or 6";
            EXPECT_TRUE(holds(names.first(), c.mineral)) << names.first().toStdString();
            EXPECT_EQ(DataSet, c.dataSet) << "the menu command leaves the table chosen";
        }
    }
}

// The automatic search through the frame: `option` of the Auto Search/Match
// dialog on the active sheet; returns the result's Name cells.
QStringList autoSearchNames(MDIForm1* f, int option) {
    Main1* scan = ActiveSheet();
    DialogScript script;
    answerAutoSearch(script, option, "XRD Minerals A");
    script.answer(vbOK);
    script.answer(vbOK);
    f->menuItem("mnuAutoSearchM")->trigger();
    Main1* result = ActiveSheet();
    EXPECT_NE(result, scan);
    if (result == scan) return {};
    f->mdiArea->setActiveSubWindow(scan->subWindow());
    return resultNames(result);
}

TEST(AutoSearchReal, ZinciteAndAnataseInTheMixtureScan) {
    MDIForm1* f = startFrame();
    DialogScript script;
    Wavelength = "CuKa1=1.540562";
    importScan(f, script, fixture("real/dara_TiO2_ZnO_2min.rruff"), 2);
    for (int option : {0, 1, 2, 3}) {
        SCOPED_TRACE(option);
        const QStringList names = autoSearchNames(f, option);
        EXPECT_TRUE(holds(names.value(0), "Zincite")) << names.value(0).toStdString();
        // Anatase's second and third lines (1.892 and 2.379 A) are weaker
        // than the six strongest peaks: only the multiphase options, which
        // search 50, can confirm it.
        if (option == 1 || option == 3) {
            EXPECT_TRUE(anyHolds(names, "Anatase"));
        }
    }
}

TEST(AutoSearchReal, QuartzInTheMeasuredQuartzScan) {
    const QString path = measuredQuartzScan();
    if (path.isEmpty()) GTEST_SKIP() << kNoQuartzScan;
    MDIForm1* f = startFrame();
    Wavelength = "CuKa1=1.540562";
    f->menuItem("mnuImport2")->trigger();
    Import2* dlg = Import2::loaded();
    ASSERT_NE(dlg, nullptr);
    click(dlg->Option1[1]);  // Space
    DialogScript script;
    script.chooseFile(path, 3);
    click(dlg->OKButton);
    for (int option : {0, 1, 2, 3}) {
        SCOPED_TRACE(option);
        const QStringList names = autoSearchNames(f, option);
        EXPECT_TRUE(holds(names.value(0), "Quartz")) << names.value(0).toStdString();
    }
}

}  // namespace
