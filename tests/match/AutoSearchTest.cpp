// The automatic search of scan data in a sheet (Options > Auto Search/
// Match...): peak picking, near duplicates, the fixed tolerances and search
// counts, the values left behind and the failures, against small reference
// tables made for each test.
#include "match/MatchTestSupport.h"

#include <cmath>

#include "files/FileCommands.h"
#include "match/AutoSearch.h"
#include "match/MatchValues.h"
#include "platform/Desktop.h"
#include "platform/Vb.h"
#include "sheet/Convert.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetPeaks.h"

using namespace testing_support;
using namespace match_test;
using namespace platform;

namespace {

const QString kOpening = QStringLiteral("  Opening Database.  The Search Match May Take a Minute");

float spacing(float twoTheta) {
    float d = 0;
    EXPECT_TRUE(SpacingOfTwoTheta(1.540562f, twoTheta, d));
    return d;
}

// A scan of the given peaks: every peak a point between two points of
// intensity 1, in two-theta order, from a first point at 10 to a last one at
// 120 degrees (both 5000: never peaks themselves).
std::vector<QStringList> scanOf(std::vector<std::pair<double, QString>> peaks) {
    std::sort(peaks.begin(), peaks.end());
    std::vector<QStringList> rows{{"10", "5000"}};
    for (const auto& [tt, intensity] : peaks) {
        rows.push_back({QString::number(tt - 0.004, 'f', 3), "1"});
        rows.push_back({QString::number(tt, 'f', 3), intensity});
        rows.push_back({QString::number(tt + 0.004, 'f', 3), "1"});
    }
    rows.push_back({"120", "5000"});
    return rows;
}

class AutoSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        f = startFrame();
        Wavelength = "CuKa1=1.540562";
    }
    // Options > Auto Search/Match... with an option, the messages
    // acknowledged; the sheet active afterwards.
    Main1* autoSearch(int option, int messages = 2) {
        answerAutoSearch(script, option, "XRD Minerals A");
        for (int i = 0; i < messages; ++i) script.answer(vbOK);
        f->menuItem("mnuAutoSearchM")->trigger();
        return ActiveSheet();
    }
    MDIForm1* f = nullptr;
    DialogScript script;
    ShippedDatabaseAfter restore;
};

TEST(AutoSearchPicking, StrictMaximaAboveTheFraction) {
    // Points 1..n: the first and last are never peaks, a flat top gives none,
    // a peak of exactly 2 % of the strongest stays, one just below goes.
    const std::vector<float> tt{0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    const std::vector<float> in{0, 900, 1, 1000, 1, 300, 300, 1, 20, 1, 19.99f, 1, 950};
    float strongest = 0;
    const PickedPeaks p = PickStrongMaxima(tt, in, 12, 0.02f, strongest);
    EXPECT_EQ(strongest, 1000.0f);
    EXPECT_EQ(p.twoTheta, std::vector<float>({0, 12, 17}));
    EXPECT_EQ(p.intensity, std::vector<float>({0, 1000, 20}));
    EXPECT_EQ(p.point, std::vector<int>({0, 3, 8}));
    const PickedPeaks none = PickStrongMaxima(tt, in, 2, 0.02f, strongest);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(strongest, -99999.0f);
}

TEST(AutoSearchPicking, NearDuplicatesGoToTheStrongerPeak) {
    // d-spacings by falling intensity: a chain of three, each within 0.01 of
    // the next, keeps only the first; a difference of exactly 0.01 (as single
    // values) is a duplicate too.
    const float a = 3.0f, b = a - 0.01f;
    const std::vector<float> d{0, 3.5f, 3.508f, 3.516f, a, b, 2.0f};
    const std::vector<char> marked = NearDuplicateMarks(d, 6, 0.01f);
    EXPECT_EQ(marked, std::vector<char>({0, 0, 1, 1, 0, 1, 0}));
}

TEST_F(AutoSearchTest, TheResultSheetOfTheStrongestPeaks) {
    useReferenceRecords({{3.344, 4.256, 1.818, "Quartz"}});
    dPrec = 2;
    Threshold = 7.0f;
    std::vector<QStringList> rows = scanOf({{26.640, "1000"},
                                            {26.700, "500"},   // within 0.01 A of the strongest: dropped
                                            {20.858, "200"},
                                            {50.139, "120"},
                                            {40.000, "20"},    // exactly 2 %: kept
                                            {45.000, "19.99"}, // below: dropped
                                            {60.000, "10"}});
    // A flat top of two equal points is no peak.
    rows.insert(rows.end() - 1, {{"63.998", "1"}, {"64.000", "300"}, {"64.002", "300"}, {"64.004", "1"}});
    Main1* scan = sheetOf(rows);
    // A note beside a peak's point goes with the peak; one beside another
    // point does not reach the result.
    for (int r = 2; r <= int(rows.size()) + 1; ++r)
        if (scan->Grid1->GetText(1, r) == "20.858") scan->Grid1->SetText(7, r, "at 20.858");
    scan->Grid1->SetText(7, 3, "stray");
    Main1* result = autoSearch(0);
    ASSERT_NE(result, scan);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].prompt, kOpening);
    EXPECT_EQ(script.messages()[0].title, "Search/Match");
    EXPECT_EQ(script.messages()[1].prompt, "There are 1 matches.  Strongest matches shown in spreadsheet.");
    EXPECT_EQ(script.messages()[1].title, "Search/Match Complete");

    // Percent of the strongest peak, by falling intensity, d-spacings with the
    // user's decimals.
    const auto d = [](float tt) { return vb::FormatSingle(spacing(tt), "#0.00"); };
    const std::vector<QStringList> want = {
        {"Two-Theta", "Intensity", "D-Spacing", "hkl", "Name", "Color", ""},
        {"26.640", "100.000", d(26.64f), "", "Quartz ", "", ""},
        {"20.858", "20.000", d(20.858f), "", "Quartz ", "", "at 20.858"},
        {"50.139", "12.000", d(50.139f), "", "Quartz ", "", ""},
        {"40.000", "2.000", d(40.0f), "", "", "", ""},
        {"", "", "", "", "", "", ""},
    };
    for (int r = 0; r < int(want.size()); ++r) {
        QStringList got;
        for (int c = 1; c <= 7; ++c) got << result->Grid1->GetText(c, r + 1);
        EXPECT_EQ(got, want[size_t(r)]) << "grid row " << r + 1;
    }
    EXPECT_TRUE(SheetRecord(result)->Dirty);
    EXPECT_TRUE(result->Grid1->AllowCellOverflow);
    // Left behind: the fixed values, the raw maximum, the user's decimals;
    // the 250-row switch is off again.
    EXPECT_EQ(Threshold, 0.02f);
    EXPECT_EQ(RefineWindow, 0.01f);
    EXPECT_EQ(SearchTolerance, 0.03f);
    EXPECT_EQ(MaxIntensity, 1000.0f);
    EXPECT_EQ(dPrec, 2);
    EXPECT_FALSE(AllowManyRows);
    EXPECT_EQ(DataSet, "XRD Minerals A");
    EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(AutoSearchTest, TheOptionsChooseTheToleranceAndTheNumberSearched) {
    // 60 peaks; the strongest three at the quartz lines; "Near" lies 0.05 A
    // off them (found with the 0.08 of the expanded options only), "Deep"
    // has its third line on the 8th strongest peak (found by the multiphase
    // options only), "Half" lacks a third line (never found: the accurate
    // test runs in every option).
    std::vector<std::pair<double, QString>> peaks{{26.640, "1000"}, {20.858, "900"}, {50.139, "800"}};
    float eighth = 0;
    for (double tt = 30.0; peaks.size() < 60; tt += 0.5) {
        if (std::abs(tt - 50.139) < 0.5) continue;  // no neighbour of the third quartz line
        peaks.push_back({tt, QString::number(700 - 10 * int(peaks.size()))});
        if (peaks.size() == 8) eighth = float(tt);
    }
    const auto at = [](float tt) { return vb::Val(vb::FormatSingle(spacing(tt), "#0.000")); };
    useReferenceRecords({{at(26.64f) + 0.05, at(20.858f) + 0.05, at(50.139f) - 0.05, "Near"},
                         {at(26.64f), at(20.858f), at(eighth), "Deep"},
                         {at(26.64f), at(20.858f), 0.1, "Half"}});
    Main1* scan = sheetOf(scanOf(peaks));
    struct Case {
        int option;
        float tolerance;
        int rows;
        const char* names;
    } cases[] = {{0, 0.03f, 0, nullptr}, {1, 0.03f, 50, "Deep "}, {2, 0.08f, 6, "Near "}, {3, 0.08f, 50, "Deep Near "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        f->mdiArea->setActiveSubWindow(scan->subWindow());
        Main1* result = autoSearch(c.option);
        EXPECT_EQ(SearchTolerance, c.tolerance);
        EXPECT_EQ(PeakCount, c.rows ? c.rows : 50) << "the table keeps the 50 strongest";
        if (!c.names) {
            EXPECT_EQ(result, scan) << "no match, no sheet";
            EXPECT_EQ(MatchCount, 0);
            continue;
        }
        ASSERT_NE(result, scan);
        const QStringList names = resultNames(result);
        EXPECT_EQ(names.size(), c.rows);
        EXPECT_EQ(names.first(), c.names);
    }
}

TEST_F(AutoSearchTest, ScansWithoutPeaksAndFailures) {
    useReferenceRecords({{3.344, 4.256, 1.818, "Quartz"}});
    struct Case {
        const char* what;
        std::vector<QStringList> rows;
        QString wavelength;
        QStringList prompts;
    } cases[] = {
        {"two points", {{"20", "5"}, {"21", "9"}}, "CuKa1=1.540562",
         {kOpening, "There are 0 matches.  Strongest matches shown in spreadsheet."}},
        {"a rising scan", {{"20", "1"}, {"21", "2"}, {"22", "3"}}, "CuKa1=1.540562",
         {kOpening, "There are 0 matches.  Strongest matches shown in spreadsheet."}},
        {"a strongest peak of 0", {{"20", "-1"}, {"21", "0"}, {"22", "-1"}}, "CuKa1=1.540562", {"  Search/Match"}},
        {"a two-theta of 0", {{"-1", "1"}, {"0", "10"}, {"1", "1"}}, "CuKa1=1.540562", {"  Search/Match"}},
        {"no wavelength", {{"20", "1"}, {"21", "10"}, {"22", "1"}}, "Unknown",
         {"The wavelength (Unknown) is not a positive number.  Choose a wavelength with Set Wavelength first."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Main1* scan = FileNew();
        sheetOf(c.rows);
        Wavelength = c.wavelength;
        script.clear();
        Main1* after = autoSearch(0, int(c.prompts.size()));
        EXPECT_EQ(after, scan);
        QStringList prompts;
        for (const ShownMessage& m : script.messages()) prompts << m.prompt;
        EXPECT_EQ(prompts, c.prompts);
        if (c.prompts.size() == 1) {
            EXPECT_EQ(script.messages()[0].title, "Search/Match Error");
        }
        EXPECT_EQ(MatchCount, 0);
        EXPECT_FALSE(AllowManyRows);
        EXPECT_EQ(MousePointer(), vbDefault);
    }
}

TEST_F(AutoSearchTest, ARefusedReadEndsTheRun) {
    // More rows than the peak table holds: the reader says so and nothing is
    // searched.
    Main1* scan = ActiveSheet();
    scan->Grid1->setMaxRows(MaxPeakRows + 3);
    for (int r = 2; r <= MaxPeakRows + 2; ++r) {
        scan->Grid1->SetText(1, r, "20");
        scan->Grid1->SetText(2, r, "1");
    }
    MatchCount = 7;
    Main1* after = autoSearch(0, 1);
    EXPECT_EQ(after, scan);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].title, "Open File Error");
    EXPECT_EQ(MatchCount, 0);
    EXPECT_FALSE(CancelFlag);
    EXPECT_FALSE(AllowManyRows);
}

}  // namespace
