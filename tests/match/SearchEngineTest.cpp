// The search of a sheet's peak list (Options > Search/Match...) against a
// small reference table made for each test: the result sheet cell by cell,
// the rules of both modes, the window bounds, the counts and the failures.
#include "match/MatchTestSupport.h"

#include <cmath>

#include "files/FileCommands.h"
#include "match/MatchValues.h"
#include "match/SearchEngine.h"
#include "platform/Desktop.h"
#include "platform/Vb.h"
#include "sheet/Convert.h"
#include "sheet/PeakTable.h"

using namespace testing_support;
using namespace match_test;
using namespace platform;

namespace {

const QString kOpening = QStringLiteral("  Opening Database.  The Search Match May Take a Minute");

class SearchEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        f = startFrame();
        Wavelength = "CuKa1=1.540562";
    }
    // Options > Search/Match... answered with the option and tolerance, the
    // messages (two unless said) acknowledged; returns the sheet active
    // afterwards.
    Main1* search(int option, const QString& tolerance, int messages = 2) {
        answerSearchMatch(script, option, tolerance, "XRD Minerals A");
        for (int i = 0; i < messages; ++i) script.answer(vbOK);
        f->menuItem("mnuSearchMatch")->trigger();
        return ActiveSheet();
    }
    // The d-spacing the search computes for a two-theta at the wavelength.
    static float spacing(float twoTheta) {
        float d = 0;
        EXPECT_TRUE(SpacingOfTwoTheta(1.540562f, twoTheta, d));
        return d;
    }
    MDIForm1* f = nullptr;
    DialogScript script;
    ShippedDatabaseAfter restore;
};

TEST_F(SearchEngineTest, TheResultSheetCellByCell) {
    useReferenceRecords({{3.344, 4.256, 1.818, "Quartz"}, {3.3434, 9.0, 9.0, "Loner"}});
    dPrec = 5;
    Main1* searched = sheetOf({
        {"20.858", "20", "9.999", "1 0 0", "old name", "3", "note A", "x1"},
        {"26.640", "100", "", "1 0 1", "", "", "note B"},
        {"50.139", "12", "", "", "", "", "note C"},
        {"30.000", "5", "", "", "", "", "note D"},
    });
    searched->Grid1->SetText(1, 1, "My 2T");
    Main1* result = search(0, "0.01");

    ASSERT_NE(result, searched);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].prompt, kOpening);
    EXPECT_EQ(script.messages()[0].title, "Search/Match");
    EXPECT_EQ(script.messages()[0].style, vbExclamation);
    EXPECT_EQ(script.messages()[1].prompt, "There are 1 matches.  Strongest matches shown in spreadsheet.");
    EXPECT_EQ(script.messages()[1].title, "Search/Match Complete");
    EXPECT_EQ(script.messages()[1].style, vbExclamation);
    EXPECT_EQ(MatchCount, 1) << "only the names new to the searched peak's own cell count";

    // Its own headings; the rows by falling intensity, each row whole; the
    // d-spacings recomputed from two-theta, with 3 decimals from now on.
    EXPECT_EQ(dPrec, 3);
    const auto d = [](float tt) { return vb::FormatSingle(spacing(tt), "#0.000"); };
    const std::vector<QStringList> rows = {
        {"Two-Theta", "Intensity", "D-Spacing", "hkl", "Name", "Color", "", ""},
        {"26.640", "100.000", d(26.64f), "", "Quartz ", "", "note B", ""},
        {"20.858", "20.000", d(20.858f), "", "Quartz ", "", "note A", "x1"},
        {"50.139", "12.000", d(50.139f), "", "Quartz ", "", "note C", ""},
        {"30.000", "5.000", d(30.0f), "", "", "", "note D", ""},
        {"", "", "", "", "", "", "", ""},
    };
    for (int r = 0; r < int(rows.size()); ++r) {
        QStringList got;
        for (int c = 1; c <= 8; ++c) got << result->Grid1->GetText(c, r + 1);
        EXPECT_EQ(got, rows[size_t(r)]) << "grid row " << r + 1;
    }
    EXPECT_TRUE(result->Grid1->AllowCellOverflow);
    for (int c = NameCol; c <= NameCol + 3; ++c) EXPECT_DOUBLE_EQ(result->Grid1->ColWidth(c), 10.0) << c;
    ASSERT_NE(SheetRecord(result), nullptr);
    EXPECT_TRUE(SheetRecord(result)->Dirty);
    // The searched sheet is as it was; the browser is closed; nothing is left
    // switched.
    EXPECT_EQ(searched->Grid1->GetText(5, 2), "old name");
    EXPECT_EQ(searched->Grid1->GetText(3, 2), "9.999");
    EXPECT_EQ(Minerals::loaded(), nullptr);
    EXPECT_EQ(MousePointer(), vbDefault);
    EXPECT_FALSE(GridBusy);
    EXPECT_TRUE(result->Grid1->ReDraw());
}

// Peaks at 26.640, 20.858, 50.139 and 36.543 degrees (d 3.343, 4.255, 1.818,
// 2.457), strongest first, against records that test the accurate rule, the
// order by name and the literal name test.
TEST_F(SearchEngineTest, BothModesAppendNamesByTheirRules) {
    useReferenceRecords({
        {3.343, 1.818, 1.818, "Gel #1?"},      // d2 and d3 both on peak 3
        {3.343, 4.255, 9.9, "Zeta"},           // d3 on no searched peak
        {3.343, 4.255, 2.457, "beta"},
        {3.343, 4.255, 2.457, "Alpha"},
        {3.343, 4.255, 2.457, "Low Quartz"},
        {3.343, 4.255, 2.457, "Quartz"},       // inside "Low Quartz": never added
        {3.343, 4.255, 2.457, "quartz"},       // another case: added
        {3.343, 4.255, 2.457, "Mineral [A"},
        {4.255, 3.343, 1.818, "Mineral [A"},
        {3.36, 4.255, 2.457, "Far"},           // d1 outside every window
    });
    struct Case {
        int option;
        QStringList names;
        int count;
    } cases[] = {
        {0,
         {"Alpha beta Gel #1? Low Quartz Mineral [A quartz ", "Alpha beta Low Quartz Mineral [A quartz ",
          "Gel #1? Mineral [A ", "Alpha beta Low Quartz Mineral [A quartz "},
         6},
        {2,
         {"Alpha beta Gel #1? Low Quartz Mineral [A quartz Zeta ", "Alpha beta Far Low Quartz Mineral [A quartz Zeta ",
          "Gel #1? Mineral [A ", "Alpha beta Far Low Quartz Mineral [A quartz "},
         22},
    };
    Main1* searched = sheetOf({{"26.640", "100"}, {"20.858", "50"}, {"50.139", "30"}, {"36.543", "10"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        f->mdiArea->setActiveSubWindow(searched->subWindow());
        Main1* result = search(c.option, "0.01");
        ASSERT_NE(result, searched);
        EXPECT_EQ(resultNames(result), c.names);
        EXPECT_EQ(MatchCount, c.count);
    }
}

TEST_F(SearchEngineTest, WindowBoundsAreSinglePrecisionAndIncluded) {
    // A peak whose lower and upper bounds, taken in single precision, lie
    // outside the window computed in double precision: records exactly at the
    // single bounds are found, records one digit further out are not.
    const double tol = double(0.01f);
    float tt = 20.0f, lo = 0, hi = 0;
    double centre = 0;
    for (; tt < 60.0f; tt += 0.001f) {
        centre = vb::Val(vb::CStr(spacing(tt)));
        lo = vb::CSng(centre - tol);
        hi = vb::CSng(centre + tol);
        if (vb::Val(vb::CStr(lo)) < centre - tol && vb::Val(vb::CStr(hi)) > centre + tol) break;
    }
    ASSERT_LT(tt, 60.0f) << "no such peak";
    const double atLo = vb::Val(vb::CStr(lo)), atHi = vb::Val(vb::CStr(hi));
    const double step = std::pow(10.0, std::floor(std::log10(centre)) - 6);
    useReferenceRecords({{atLo, 9, 9, "AtLow"},
                         {atHi, 9, 9, "AtHigh"},
                         {atLo - step, 9, 9, "Below"},
                         {atHi + step, 9, 9, "Above"},
                         {9, atLo, 9, "SecondAtLow"},
                         {9, 9, atHi, "ThirdAtHigh"}});
    sheetOf({{vb::CStr(tt), "100"}});
    Main1* result = search(2, "0.01");
    EXPECT_EQ(resultNames(result), QStringList({"AtHigh AtLow SecondAtLow ThirdAtHigh "}));
}

TEST_F(SearchEngineTest, TheStrongest50StayAndThe6Or50StrongestAreSearched) {
    struct Case {
        int peaks, option, rows;
    } cases[] = {{80, 3, 50}, {80, 2, 6}, {4, 2, 4}, {4, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.peaks) + " peaks, option " + std::to_string(c.option));
        Main1* searched = FileNew();
        std::vector<QStringList> rows;
        for (int k = 1; k <= c.peaks; ++k) rows.push_back({QString::number(20 + 0.5 * k), QString::number(k)});
        sheetOf(rows);
        // A record on the strongest peak only.
        useReferenceRecords({{vb::Val(vb::CStr(spacing(float(20 + 0.5 * c.peaks)))), 0.5, 0.5, "Top"}});
        Main1* result = search(c.option, "0.001");
        ASSERT_NE(result, searched);
        EXPECT_EQ(MatchCount, 1);
        const QStringList intensities = columnOf(result, IntensityCol, 2, c.rows + 2);
        EXPECT_EQ(intensities.first(), QString::number(c.peaks) + ".000");
        EXPECT_EQ(intensities[c.rows - 1], QString::number(c.peaks - c.rows + 1) + ".000");
        EXPECT_EQ(intensities.last(), "") << "exactly the searched rows";
        EXPECT_EQ(resultNames(result).first(), "Top ");
        Minerals::Unload();
    }
}

TEST_F(SearchEngineTest, NothingFoundMakesNoSheet) {
    useReferenceRecords({{3.344, 4.256, 1.818, "Quartz"}});
    struct Case {
        const char* what;
        std::vector<QStringList> rows;
        const char* dataSet;
    } cases[] = {
        {"an empty sheet", {}, nullptr},
        {"no record in the window", {{"90.0", "100"}}, nullptr},
        {"a table name of no table", {{"26.640", "100"}}, "Quartz Minerals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Main1* searched = FileNew();
        sheetOf(c.rows);
        dPrec = 5;
        script.clear();
        if (c.dataSet) {
            // Only code can choose such a table: the dialogs offer the five.
            DataSet = c.dataSet;
            AccurateMatch = -1;
            SearchTolerance = 0.01f;
            script.answer(vbOK);
            script.answer(vbOK);
            SearchMatchSheet();
        } else {
            search(0, "0.01");
        }
        EXPECT_EQ(ActiveSheet(), searched);
        ASSERT_EQ(script.messages().size(), 2u);
        EXPECT_EQ(script.messages()[0].prompt, kOpening);
        EXPECT_EQ(script.messages()[1].prompt, "There are 0 matches.  Strongest matches shown in spreadsheet.");
        EXPECT_EQ(MatchCount, 0);
        EXPECT_EQ(dPrec, 3);
        EXPECT_EQ(Minerals::loaded(), nullptr);
        EXPECT_EQ(MousePointer(), vbDefault);
    }
}

TEST_F(SearchEngineTest, AnOpenBrowserIsUsedAndClosed) {
    useReferenceRecords({{3.344, 4.256, 1.818, "Quartz"}});
    f->menuItem("mnuMinerals")->trigger();
    Minerals* browser = Minerals::loaded();
    ASSERT_NE(browser, nullptr);
    sheetOf({{"26.640", "100"}, {"20.858", "20"}, {"50.139", "12"}});
    Main1* result = search(0, "0.01");
    EXPECT_EQ(resultNames(result), QStringList({"Quartz ", "Quartz ", "Quartz "}));
    EXPECT_EQ(Minerals::loaded(), nullptr);
}

TEST_F(SearchEngineTest, FailuresAreReportedOnceAndMakeNoSheet) {
    useReferenceRecords({{3.344, 4.256, 1.818, "Quartz"}});
    // A two-theta of 0 has no d-spacing.
    Main1* searched = sheetOf({{"26.640", "100"}, {"0", "20"}});
    search(0, "0.01", 1);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt, "  Search/Match Error");
    EXPECT_EQ(script.messages()[0].title, "Calculation Error");
    EXPECT_EQ(script.messages()[0].style, vbExclamation);
    EXPECT_EQ(ActiveSheet(), searched);
    EXPECT_EQ(MousePointer(), vbDefault);
    script.clear();

    // No database: one message, the search's own with the database's reason
    // (the damaged kinds: DamagedDatabaseTest).
    setMineralDataFolder(tempFolder());
    searched->Grid1->SetText(1, 3, "");
    searched->Grid1->SetText(2, 3, "");
    search(0, "0.01", 1);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.messages()[0].prompt.startsWith("  Search/Match Error\n\nCould not find file"));
    EXPECT_EQ(Minerals::loaded(), nullptr);
    EXPECT_EQ(ActiveSheet(), searched);
    EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(SearchEngineTest, ASheetOfMoreThan250RowsIsRefused) {
    std::vector<QStringList> rows;
    for (int k = 0; k < 251; ++k) rows.push_back({QString::number(20 + 0.1 * k), "10"});
    Main1* searched = sheetOf(rows);
    answerSearchMatch(script, 0, "0.01", "XRD Minerals A");
    script.answer(vbOK);
    f->menuItem("mnuSearchMatch")->trigger();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].title, "Cannot Proceed");
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(ActiveSheet(), searched);
    // The command lays out the sheet then active: the searched one.
    EXPECT_TRUE(searched->Grid1->AllowCellOverflow);
    EXPECT_DOUBLE_EQ(searched->Grid1->ColWidth(NameCol), 10.0);
    EXPECT_EQ(Minerals::loaded(), nullptr);
}

}  // namespace
