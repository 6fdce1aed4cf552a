// Extraction and quantification in the peak-pattern window: Options >
// Extract Peaks (Selected Peaks..., All Peaks Above...) and Options >
// Quantitative..., with peaks picked by double clicks in the window grid.
#include "match/MatchTestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <cmath>

#include "match/ExtractDialogs.h"
#include "match/MatchValues.h"
#include "match/Quant.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/PlotPeaks.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Grid.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"

using namespace testing_support;
using namespace match_test;
using namespace platform;

namespace {

// Fixture that fills the active sheet with four peaks (two-theta, intensity, d-spacing), plots
// them as a peak-pattern window and keeps that window in w, so every test picks and extracts on
// the same rows: 20.1234/100, 25.5555/50, 30/20 and 35/10.
class PatternAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        startFrame();
        // Two-theta, intensity (already percent), d-spacing.
        sheetOf({{"20.1234", "100", "4.41"}, {"25.5555", "50", "3.48"}, {"30", "20", "2.97"}, {"35", "10", "2.56"}});
        // Cleared before PlotPeaks so that the call yields a Graph2 peak-pattern window, which the
        // next lines look up.
        CurvePlot = false;
        PlotPeaks();
        // The window is looked up at index Graph2Count; qobject_cast gives null if that slot holds
        // no Graph2, and the ASSERT then stops the test before w is used.
        w = qobject_cast<Graph2*>(Graph2Windows[size_t(Graph2Count)].data());
        ASSERT_NE(w, nullptr);
    }
    // A double click on a row of the window grid picks its peak.
    void pick(int row) {
        platform::Grid* g = w->Grid1;
        // Rows are counted from 1, as in GetText, so pick(4) double clicks the centre of model row
        // 3, column 0, in the viewport where the grid takes mouse events.
        const QRect cell = g->visualRect(g->model()->index(row - 1, 0));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    QStringList gridColumn(int col) {
        QStringList out;
        // Column 0 reads the row header (the row numbers) rather than a cell, so the extraction
        // tests can check that numbering survives.
        for (int r = 1; r <= 4; ++r) out << (col == 0 ? w->Grid1->HeaderText(0, r) : w->Grid1->GetText(col, r));
        return out;
    }
    Graph2* w = nullptr;
    DialogScript script;
};

TEST_F(PatternAnalysisTest, ExtractPeaksReplaceTheActiveList) {
    // Selected Peaks...: the picks in picking order, repeats kept.
    pick(4);
    // Picks are appended, not toggled: picking row 4 twice gives two entries, and the extraction
    // below shows 35.0 twice, then 20.12.
    pick(4);
    pick(1);
    ASSERT_EQ(w->PickedCount, 3);
    w->menuItem("mnuExtract2", 0)->trigger();
    EXPECT_EQ(w->ExtractCount, 3);
    EXPECT_EQ(gridColumn(1), QStringList({"35.0", "35.0", "20.12", ""}));
    EXPECT_EQ(gridColumn(5), QStringList({"", "", "", ""})) << "names emptied";
    EXPECT_EQ(w->PickedCount, 0);
    EXPECT_TRUE(w->PeaksExtracted);
    // A second time, with no picks: the message, nothing changes.
    script.answer(vbOK);
    // With PickedCount back at 0 the same item only warns, and the earlier extraction of 3 peaks
    // is left as it was.
    w->menuItem("mnuExtract2", 0)->trigger();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt, "No Peaks Are Selected");
    EXPECT_EQ(script.messages()[0].title, "No Peaks Selected");
    EXPECT_EQ(w->ExtractCount, 3);

    // All Peaks Above... cancelled: the picks stay.
    pick(2);
    script.onModal([](QDialog* d) {
        d->show();
        // Command1[1] acts as Cancel: no extraction takes place and the pick of row 2 stays
        // counted.
        click(dynamic_cast<Extract*>(d)->Command1[1]);
        return 0;
    });
    w->menuItem("mnuExtract2", 1)->trigger();
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(w->PickedCount, 1);

    // All Peaks Above... 20 %: a peak at the cut enters, window order.
    struct Case {
        const char* typed;
        int count;
        QStringList twoTheta;
    } cases[] = {{"20", 3, {"20.12", "25.56", "30.0", ""}}, {"abc", 4, {"20.12", "25.56", "30.0", "35.0"}},
                 {"101", 0, {"", "", "", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // c is captured by reference, which holds because the handler runs inside the trigger call
        // below, while c is still the current case.
        script.onModal([&c](QDialog* d) {
            auto* e = dynamic_cast<Extract*>(d);
            e->show();
            e->Text1->selectAll();
            QTest::keyClicks(e->Text1, c.typed);
            click(e->Command1[0]);
            return 1;
        });
        w->menuItem("mnuExtract2", 1)->trigger();
        EXPECT_EQ(w->ExtractCount, c.count);
        EXPECT_EQ(gridColumn(1), c.twoTheta);
        EXPECT_EQ(gridColumn(0), QStringList({"1", "2", "3", "4"})) << "the row numbers stay";
        EXPECT_EQ(w->PickedCount, 0);
        EXPECT_TRUE(w->PeaksExtracted);
        EXPECT_EQ(MaxIntensity, 100.0f);
    }
}

TEST_F(PatternAnalysisTest, TheQuantitativeDialog) {
    struct Case {
        int option;  // -1: none chosen
        const char* typed;
        bool accepted;
        int background;
    } cases[] = {
        {0, "7", true, 0},      {-1, "0", true, 0},     {-1, "5", true, 5},       {1, "12.5", true, 12},
        {1, "13.5", true, 14},  {1, "0.4", true, 0},    {1, "-1", false, 0},      {1, "abc", false, 0},
        {1, "40000", true, 40000},  {1, "3e9", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The globals are set to sentinels so that the checks after ShowQuant can tell whether the
        // dialog wrote them.
        Background = 99;
        OKFlag = false;
        CancelFlag = false;
        if (!c.accepted) script.answer(vbOK);
        script.onModal([&c](QDialog* d) {
            auto* q = dynamic_cast<Quant*>(d);
            EXPECT_NE(q, nullptr);
            if (!q) return 0;
            q->show();
            EXPECT_EQ(q->windowTitle(), "Quantitative Analysis");
            EXPECT_EQ(q->Frame1->title(), "Set BackGround");
            EXPECT_FALSE(q->Auto1[0]->isChecked() || q->Auto1[1]->isChecked()) << "no option chosen";
            EXPECT_EQ(q->Text1->text(), "0");
            if (c.option >= 0) click(q->Auto1[c.option]);
            q->Text1->selectAll();
            QTest::keyClicks(q->Text1, c.typed);
            click(q->Command1[0]);
            // A refused value leaves the dialog open, so Cancel is clicked next; the refusal also
            // raises the "Bad Data" message answered above.
            EXPECT_EQ(q->unloaded(), c.accepted);
            if (!c.accepted) {
                EXPECT_FALSE(OKFlag);
                EXPECT_EQ(Background, 99) << "a refused value changes nothing";
                click(q->Command1[1]);
            }
            return 0;
        });
        ShowQuant();
        EXPECT_EQ(CancelFlag, !c.accepted);
        EXPECT_EQ(OKFlag, c.accepted);
        EXPECT_EQ(Background, c.accepted ? c.background : 99);
        if (!c.accepted) {
            ASSERT_FALSE(script.messages().empty());
            EXPECT_EQ(script.last().prompt, "The background is incorrect.  You must use a value > 0 ");
            EXPECT_EQ(script.last().title, "Bad Data");
        }
    }
}

TEST_F(PatternAnalysisTest, QuantitativeSharesOfThePickedPeaks) {
    // Background 10 (typed): total (100-10)+(50-10)+(20-10)+(10-10) = 140.
    struct Case {
        std::vector<int> picks;
        const char* background;
        QStringList labels;
    } cases[] = {
        {{2, 1}, "10", {"Total Area: 140", "Peak Area: 130", "Percentage: 92.85714"}},
        {{4}, "10", {"Total Area: 140", "Peak Area: 0", "Percentage: 0"}},          // at the background: adds 0
        {{2, 2}, "0", {"Total Area: 180", "Peak Area: 100", "Percentage: 55.55556"}}, // repeats count twice
        {{1}, "200", {"Total Area: 0", "Peak Area: 0", "Percentage: "}},            // nothing above: an error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        for (int row : c.picks) pick(row);
        // Only the background of 200 leads to the "Calculation Error" message, which needs a
        // scripted OK.
        const bool fails = QString(c.background) == "200";
        // Two handlers are queued in the order the dialogs appear: the Quant dialog, set to option
        // 1 with the typed background, then the results window, whose three labels are collected.
        script.onModal([&c](QDialog* d) {
            auto* q = dynamic_cast<Quant*>(d);
            q->show();
            click(q->Auto1[1]);
            q->Text1->selectAll();
            QTest::keyClicks(q->Text1, c.background);
            click(q->Command1[0]);
            return 1;
        });
        if (fails) script.answer(vbOK);
        QStringList shown;
        script.onModal([&shown](QDialog* d) {
            auto* r = dynamic_cast<QuantResults*>(d);
            EXPECT_NE(r, nullptr);
            if (!r) return 0;
            EXPECT_EQ(r->Label1->text(), "Using Selected Peaks");
            for (QLabel* l : r->Label2) shown << l->text();
            click(r->Command1);
            return 1;
        });
        w->menuItem("mnuQuantitative")->trigger();
        EXPECT_EQ(shown, c.labels);
        if (fails) {
            EXPECT_EQ(script.last().prompt, "  Error Quantifying Peaks");
            EXPECT_EQ(script.last().title, "Calculation Error");
        }
        EXPECT_FALSE(CancelFlag);
        // Reset by hand because pick() keeps appending, and the next case must start with only its
        // own picks.
        w->PickedCount = 0;  // as the label buttons clear the picks
        script.clear();
    }
    // The window's two-theta values are rounded to three decimals.
    EXPECT_EQ(w->GraphTwoTheta[1], 20.123f);
    EXPECT_EQ(w->GraphTwoTheta[2], 25.556f);
}

TEST_F(PatternAnalysisTest, QuantitativeWithoutPicksOrCancelled) {
    script.onModal([](QDialog* d) {
        d->show();
        click(dynamic_cast<Quant*>(d)->Auto1[0]);
        click(dynamic_cast<Quant*>(d)->Command1[0]);
        return 1;
    });
    script.answer(vbOK);
    // Even after the dialog is accepted, with no picks the item ends in the "No Peaks Are
    // Selected" message and no results window.
    w->menuItem("mnuQuantitative")->trigger();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt, "No Peaks Are Selected");
    pick(1);
    script.onModal([](QDialog* d) {
        d->show();
        d->close();  // the close box is Cancel
        return 0;
    });
    // Closing the dialog with a pick present ends the check quietly: no results window and no
    // further message, with CancelFlag false afterwards.
    w->menuItem("mnuQuantitative")->trigger();
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(script.messages().size(), 1u) << "no results window, no message";
}

}  // namespace
