// Options > Extract Peaks... and Refine Peaks... on the active sheet, with
// their dialogs.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QFileInfo>
#include <cmath>

#include "SheetCalcFixture.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetPeaks.h"
#include "sheet/SheetValues.h"

using namespace testing_support;
using namespace platform;

namespace {

// Message expected when Refine Peaks is given more than 250 data rows; the 251-row case and the 1
// % calcite extract both check for it.
const QString kRowLimitText = QStringLiteral(
    "This Option Only Works With a Maximum of 250 Peaks.  You Need to Extract Peaks From Your Data First.");

// Two-theta (degrees) of a d-spacing by Bragg's law.
QString twoThetaOf(double d, double lambda) {
    // Solves lambda = 2 d sin(theta) for theta and doubles it, in degrees to six decimals; d 2
    // with lambda 2 gives asin(0.5) = 30, so "60.000000"; lambda greater than 2 d has no angle and
    // asin yields NaN.
    return QString::number(2.0 * std::asin(lambda / (2.0 * d)) * 180.0 / M_PI, 'f', 6);
}

// One line of a reference list: the mineral name, its d-spacing from field 1 and its two-theta
// from field 6.
struct ReferenceLine {
    QString mineral;
    double d = 0;
    double twoTheta = 0;
};

// Lines of a mineral line list (mineral,d,I,h,k,l,two_theta,...).
std::vector<ReferenceLine> referenceLines(const QString& path, const QString& mineral) {
    std::vector<ReferenceLine> lines;
    QFile file(path);
    // EXPECT rather than ASSERT, so an unreadable file gives an empty list; callers assert the
    // list is non-empty or has a set size.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QTextStream in(&file);
    // Discards the heading row before any line is matched.
    in.readLine();
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(',');
        // Rows with fewer than seven fields or another mineral are skipped; a field that does not
        // parse reads as 0.
        if (f.size() >= 7 && f[0] == mineral) lines.push_back({f[0], f[1].toDouble(), f[6].toDouble()});
    }
    return lines;
}

// Smallest absolute two-theta difference to any line; an empty list returns 1e9, which fails every
// tolerance these tests use.
double nearestTwoThetaGap(const std::vector<ReferenceLine>& lines, double twoTheta) {
    double best = 1e9;
    for (const ReferenceLine& l : lines) best = std::min(best, std::fabs(l.twoTheta - twoTheta));
    return best;
}

}  // namespace

// ---------------------------------------------------------------------------
// The dialogs

TEST_F(SheetCalcTest, TheDialogsShowTheirTextsAndStartFromTheirDefaults) {
    // Each onModal handler takes the next modal dialog in turn, so the three handlers serve the
    // three Show calls in the order they are made below.
    DialogScript script;
    script.onModal([](QDialog* d) {
        auto* e = dynamic_cast<Extract*>(d);
        EXPECT_NE(e, nullptr);
        if (!e) return 0;
        EXPECT_EQ(e->windowTitle(), "Extract Peaks");
        EXPECT_EQ(e->Label1->text(), "This option will extract peaks from your scan data.  This may take a minute.");
        EXPECT_EQ(e->Label2[0]->text(), "Extract peaks with intensity >= than:");
        EXPECT_EQ(e->Label2[1]->text(),
                  "Following this use Refine Peaks to filter out adjacent shoulder peaks and refine your data further.");
        EXPECT_EQ(e->Label3->text(), "%");
        EXPECT_EQ(e->Text1->text(), "10");
        EXPECT_EQ(e->Command1[0]->text(), "Continue");
        EXPECT_EQ(e->Command1[1]->text(), "Cancel");
        e->Text1->setText("25");
        e->Command1[0]->click();
        return 1;
    });
    script.onModal([](QDialog* d) {
        auto* e = dynamic_cast<Extract*>(d);
        // A second showing starts again from the default 10 rather than the 25 typed into the
        // first.
        EXPECT_EQ(e->Text1->text(), "10");  // not the 25 of the last showing
        e->Command1[1]->click();
        return 0;
    });
    script.onModal([](QDialog* d) {
        auto* r = dynamic_cast<Refine*>(d);
        EXPECT_NE(r, nullptr);
        if (!r) return 0;
        EXPECT_EQ(r->windowTitle(), "Refine Peaks");
        EXPECT_EQ(r->Label6->text(), "Refine and Filter Peaks");
        EXPECT_TRUE(r->Label6->font().bold());
        EXPECT_EQ(r->Label1->text(),
                  "This option will delete adjacent shoulder peaks from your data.  This may take a minute.");
        EXPECT_EQ(r->Label4->text(), "Delete adjacent shoulder peaks within +-:");
        EXPECT_EQ(r->Label5->text(), "Angstroms");
        EXPECT_EQ(r->Label2[1]->text(),
                  "You should aim to reduce the number of primary peaks to <12 in order to do a search/match");
        EXPECT_EQ(r->Text2->text(), "0.01");
        EXPECT_EQ(r->Command1[0]->text(), "Continue");
        EXPECT_EQ(r->Command1[1]->text(), "Cancel");
        r->Command1[0]->click();
        return 1;
    });
    // Continue stores 25 in Threshold; the Cancel on the second showing sets CancelFlag and leaves
    // Threshold at 25.
    ShowExtract();
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(Threshold, 25.0f);
    ShowExtract();
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(Threshold, 25.0f);  // Cancel leaves it
    ShowRefine();
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(RefineOn);
    EXPECT_FLOAT_EQ(RefineWindow, 0.01f);
}

// Each accepted text takes its leading number: "abc" and "" give 0, " 12.5 %" skips the space and
// stops at the next one, and "3,5" stops at the comma and gives 3.
TEST_F(SheetCalcTest, TheDialogsReadTheLeadingNumberAndRefuseNegatives) {
    struct Case {
        const char* text;
        float value;
    } accepted[] = {{"abc", 0.0f}, {"", 0.0f}, {" 12.5 %", 12.5f}, {"0", 0.0f}, {"3,5", 3.0f}};
    for (const Case& c : accepted) {
        SCOPED_TRACE(c.text);
        DialogScript script;
        // Set true first so the asserts show that Continue clears it.
        CancelFlag = true;
        // Queued in the order the dialogs are shown: ShowExtract then ShowRefine.
        continueExtract(script, c.text);
        continueRefine(script, c.text);
        ShowExtract();
        EXPECT_EQ(Threshold, c.value);
        // Cleared so the check below proves ShowRefine sets it again.
        RefineOn = false;
        CancelFlag = true;
        ShowRefine();
        EXPECT_EQ(RefineWindow, c.value);
        EXPECT_TRUE(RefineOn);
        EXPECT_FALSE(CancelFlag);
    }

    // A negative number: the message, the dialog stays open and nothing
    // changes; Cancel then closes it.
    const struct {
        const char* name;
        void (*show)();
        // Picks the dialog's number box: Text1 on Extract, Text2 on Refine.
        QLineEdit* (*entry)(QDialog*);
        const char* text;
    } dialogs[] = {
        {"Extract", ShowExtract, [](QDialog* d) { return dynamic_cast<Extract*>(d)->Text1; }, "-5"},
        {"Refine", ShowRefine, [](QDialog* d) { return dynamic_cast<Refine*>(d)->Text2; }, "-0.01"},
    };
    // The sentinel values set just before each showing; a negative entry must leave all three as
    // they are.
    auto unchanged = [] {
        EXPECT_EQ(Threshold, 7.0f);
        EXPECT_FALSE(RefineOn);
        EXPECT_EQ(RefineWindow, 0.5f);
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        Threshold = 7.0f;
        RefineWindow = 0.5f;
        RefineOn = false;
        CancelFlag = false;
        DialogScript script;
        // Pre-answers the one message box the negative entry raises.
        script.answer(vbOK);
        script.onModal([&](QDialog* d) {
            auto* p = dynamic_cast<PeakParameterDialog*>(d);
            dialog.entry(d)->setText(dialog.text);
            p->Command1[0]->click();
            // The dialog is still open after the refused Continue, so the same handler can go on
            // to press Cancel.
            EXPECT_FALSE(p->unloaded());
            EXPECT_FALSE(CancelFlag);
            unchanged();
            p->Command1[1]->click();
            return 0;
        });
        dialog.show();
        EXPECT_TRUE(CancelFlag);
        unchanged();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "Enter a valid number");
        EXPECT_EQ(script.last().title, "Incorrect Format");
        EXPECT_EQ(script.last().style, vbInformation);
        EXPECT_EQ(MsgResult, vbOK);
    }
}

// The three handlers serve ShowExtract, ShowRefine and ShowExtract in turn; each closes without
// Continue, and each such close must set CancelFlag.
TEST_F(SheetCalcTest, ClosingTheDialogsOtherwiseIsCancel) {
    DialogScript script;
    script.onModal([](QDialog* d) {
        d->close();  // the close box
        return 0;
    });
    script.onModal([](QDialog* d) {
        d->reject();  // Escape
        return 0;
    });
    // Returns without pressing any button.
    script.onModal([](QDialog*) { return 0; });  // closed without a button
    CancelFlag = false;
    ShowExtract();
    EXPECT_TRUE(CancelFlag);
    CancelFlag = false;
    ShowRefine();
    EXPECT_TRUE(CancelFlag);
    EXPECT_FALSE(RefineOn);
    CancelFlag = false;
    ShowExtract();
    EXPECT_TRUE(CancelFlag);
}

// ---------------------------------------------------------------------------
// Extract Peaks

TEST_F(SheetCalcTest, ExtractKeepsTheLocalMaximaAboveThreshold) {
    // Local maxima: 12.3456 and 13 (a flat top of 20), 15.0004 (200),
    // 17.25 (100.9) and 19 (0.8, 0.4 % of the strongest).  The end points
    // are never maxima; 16 (100) lies below 15.
    fill({{"10", "50"}, {"11", "10"}, {"12.3456", "20", "", "1 0 1", "Quartz", "3"}, {"13", "20", "", "", "", "", "kept"},
          {"14", "5"}, {"15.0004", "200"}, {"16", "100"}, {"17.25", "100.9"}, {"18", "0.5"}, {"19", "0.8"},
          {"20", "0.2"}, {"21", "0"}});
    // Renames column 2's heading so the new sheet can be checked for copying the source's
    // headings.
    grid->SetText(2, 1, "Counts");
    // Intensities are given as a percentage of the strongest maximum (200): 20 gives 10, 100.9
    // gives 50, and the 0.8 peak at 0.4 % gives an empty cell. A threshold of 10 keeps 10, so the
    // comparison is >=, and at 101 nothing is left. Two-theta is shown to three decimals, so
    // 12.3456 becomes 12.346.
    struct Case {
        const char* threshold;
        QStringList twoTheta;
        QStringList intensity;
    } cases[] = {
        {"10", {"12.346", "13.000", "15.000", "17.250"}, {"10", "10", "100", "50"}},
        {"0", {"12.346", "13.000", "15.000", "17.250", "19.000"}, {"10", "10", "100", "50", ""}},
        {"50", {"15.000", "17.250"}, {"100", "50"}},
        {"100", {"15.000"}, {"100"}},
        {"101", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        activate(source);
        // Every extract adds exactly one sheet, even when no peak passes.
        const int before = sheetCount();
        extract(c.threshold);
        ASSERT_EQ(sheetCount(), before + 1);
        Main1* result = ActiveSheet();
        ASSERT_NE(result, source);
        const int n = int(c.twoTheta.size());
        EXPECT_EQ(dataRows(), n);
        EXPECT_EQ(column(1, n), c.twoTheta);
        EXPECT_EQ(column(2, n), c.intensity);
        // d-spacing, hkl, name and column 6 are left empty, so the Quartz row's 1 0 1 and 3 are
        // not carried over.
        for (int col : {3, 4, 5, 6}) EXPECT_EQ(column(col, n), QStringList(QList<QString>(n, QString()))) << col;
        EXPECT_EQ(cell(2, 1), "Counts");  // the source's headings
        EXPECT_TRUE(SheetRecord(result)->Dirty);
    }
    // Column 7, which the column map does not name, keeps the source's row.
    activate(source);
    extract("10");
    EXPECT_EQ(cell(7, 5), "kept");
    EXPECT_FALSE(CancelFlag);
    EXPECT_FALSE(AllowManyRows);
    EXPECT_EQ(MousePointer(), vbDefault);
    // Undo stays disabled after an extract.
    EXPECT_FALSE(frame()->menuItem("mnuUndo")->isEnabled());
    // The source sheet is as it was.
    EXPECT_EQ(grid->GetText(1, 4), "12.3456");
    EXPECT_EQ(grid->GetText(5, 4), "Quartz");
    EXPECT_FALSE(SheetRecord(source)->Dirty);
}

// None of these inputs has an interior point higher than both neighbours, so each still gets a new
// sheet, with headings and no data rows.
TEST_F(SheetCalcTest, ExtractOfScansWithoutMaximaAndOfFlatZeroScans) {
    struct Case {
        const char* what;
        std::vector<std::vector<QString>> rows;
    } empty[] = {
        {"no points", {}},
        {"one point", {{"10", "5"}}},
        {"two points", {{"10", "5"}, {"11", "9"}}},
        {"rising only", {{"10", "1"}, {"11", "2"}, {"12", "3"}, {"13", "4"}}},
    };
    for (const Case& c : empty) {
        SCOPED_TRACE(c.what);
        activate(source);
        clearRows(5);
        fill(c.rows);
        const int before = sheetCount();
        extract("0");
        ASSERT_EQ(sheetCount(), before + 1);
        EXPECT_EQ(dataRows(), 0);
        EXPECT_EQ(cell(1, 1), "Two-Theta");
    }

    // Every maximum 0: the percentages cannot be computed.
    activate(source);
    // Every maximum here is 0, so working out each maximum as a percentage of the strongest would
    // divide by zero.
    fill({{"10", "0"}, {"11", "0"}, {"12", "0"}, {"13", "0"}});
    const int before = sheetCount();
    DialogScript script;
    continueExtract(script, "10");
    script.answer(vbOK);
    // Runs through the menu so the error message and its cleanup are exercised; no sheet is added
    // and the source stays active.
    frame()->menuItem("mnuExtract")->trigger();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt, "  Error Extracting Peaks");
    EXPECT_EQ(script.last().title, "Calculation Error");
    EXPECT_EQ(script.last().style, vbExclamation);
    EXPECT_EQ(sheetCount(), before);
    EXPECT_EQ(ActiveSheet(), source);
    EXPECT_FALSE(CancelFlag);
    EXPECT_FALSE(AllowManyRows);
    EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(SheetCalcTest, CancelledExtractOrRefineChangesNothing) {
    fill({{"10", "1"}, {"11", "5"}, {"12", "1"}});
    // Closing either dialog must leave only the source sheet, no rows flag and the source not
    // dirty.
    for (const char* item : {"mnuExtract", "mnuRefinePeaks"}) {
        SCOPED_TRACE(item);
        DialogScript script;
        script.onModal([](QDialog* d) {
            d->close();
            return 0;
        });
        CancelFlag = false;
        frame()->menuItem(item)->trigger();
        EXPECT_EQ(sheetCount(), 1);
        EXPECT_TRUE(CancelFlag);  // left for the next dialog to clear
        EXPECT_FALSE(AllowManyRows);
        EXPECT_FALSE(SheetRecord(source)->Dirty);
    }
}

// ---------------------------------------------------------------------------
// Refine Peaks

TEST_F(SheetCalcTest, RefineSortsScalesAndDeletesShoulderPeaks) {
    // d is lambda / (2 sin theta), and results are ranked by intensity and scaled so the strongest
    // is 100. In case one d 1 lies exactly 1 from d 2, so the weaker peak goes: the window is
    // inclusive. At 0.99 both stay, and 50 of 200 gives 25.000. In the last case two rows at 40
    // give the same d, and window 0 removes the weaker 3; 5 of 7 gives 71.429.
    Wavelength = "Test=2";  // two-theta 60 gives d 2, 180 gives d 1
    struct Case {
        const char* what;
        std::vector<std::vector<QString>> rows;
        const char* window;
        QStringList twoTheta, intensity, d;
    } cases[] = {
        {"a weaker peak exactly one window away goes", {{"180", "50"}, {"60", "200", "", "1 0 1", "Quartz", "4"}}, "1",
         {"60.000"}, {"100.000"}, {"2.00000"}},
        {"just outside the window it stays", {{"180", "50"}, {"60", "200"}}, "0.99",
         {"60.000", "180.000"}, {"100.000", "25.000"}, {"2.00000", "1.00000"}},
        // 5, 5, 7: the exchange sort gives 7, then the 5 of the second row.
        {"window 0 deletes only equal d-spacings", {{"20", "5"}, {"30", "5"}, {"40", "7"}, {"40", "3"}}, "0",
         {"40.000", "30.000", "20.000"}, {"100.000", "71.429", "71.429"}, {"2.92380", "3.86370", "5.75877"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activate(source);
        clearRows(5);
        fill(c.rows);
        refine(c.window);
        Main1* result = ActiveSheet();
        ASSERT_NE(result, source);
        const int n = int(c.twoTheta.size());
        EXPECT_EQ(dataRows(), n);
        EXPECT_EQ(column(1, n), c.twoTheta);
        EXPECT_EQ(column(2, n), c.intensity);
        EXPECT_EQ(column(3, n), c.d);
        // hkl, name and column 6 come out empty, so "1 0 1" and "Quartz" are dropped.
        for (int col : {4, 5, 6}) EXPECT_EQ(column(col, n), QStringList(QList<QString>(n, QString()))) << col;
        EXPECT_TRUE(SheetRecord(result)->Dirty);
        // RefineOn is cleared again once the run ends.
        EXPECT_FALSE(RefineOn);
        EXPECT_FALSE(CancelFlag);
        EXPECT_FALSE(AllowManyRows);
        EXPECT_EQ(MousePointer(), vbDefault);
    }
    EXPECT_FALSE(SheetRecord(source)->Dirty);
}

TEST_F(SheetCalcTest, ARowInTheWindowOfADeletedRowIsDeletedToo) {
    // d, d + 0.8 w and d + 1.6 w with w = 0.1, intensities falling: the third
    // lies within the window of the second only, and goes with it.
    const double lambda = 1.540562;
    Wavelength = "CuKa1=1.540562";
    fill({{twoThetaOf(2.0, lambda), "100"}, {twoThetaOf(2.08, lambda), "80"}, {twoThetaOf(2.16, lambda), "60"},
          {twoThetaOf(3.0, lambda), "50"}});
    // 2.08 lies 0.08 from 2.00 and goes; 2.16 lies 0.16 from 2.00 but only 0.08 from 2.08, so the
    // deleted row still removes it, and only 2.00 and 3.00 are left.
    refine("0.1");
    EXPECT_EQ(dataRows(), 2);
    EXPECT_EQ(column(3, 2), QStringList({"2.00000", "3.00000"}));
    EXPECT_EQ(column(2, 2), QStringList({"100.000", "50.000"}));
}

TEST_F(SheetCalcTest, RefineTakesAtMost250Peaks) {
    Wavelength = "CuKa1=1.540562";
    for (int rows : {250, 251}) {
        SCOPED_TRACE(rows);
        activate(source);
        std::vector<std::vector<QString>> data;
        // Two-theta rises by 0.25 each row, so every d differs and window 0 deletes nothing; all
        // 250 rows must come out.
        for (int i = 0; i < rows; ++i) data.push_back({QString::number(20 + i * 0.25), QString::number(1 + i % 17)});
        fill(data);
        const int before = sheetCount();
        DialogScript script;
        continueRefine(script, "0");
        // The message box is answered only when the 251-row refusal is expected.
        if (rows > 250) script.answer(vbOK);
        frame()->menuItem("mnuRefinePeaks")->trigger();
        if (rows <= 250) {
            EXPECT_EQ(sheetCount(), before + 1);
            EXPECT_EQ(dataRows(), 250);
            EXPECT_TRUE(script.messages().empty());
        } else {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.last().prompt, kRowLimitText);
            EXPECT_EQ(script.last().title, "Cannot Proceed");
            EXPECT_EQ(sheetCount(), before);
            EXPECT_TRUE(CancelFlag);
            EXPECT_FALSE(AllowManyRows);
            EXPECT_EQ(MousePointer(), vbDefault);
        }
    }
}

// Two-theta 0 would put sin 0 under the d-spacing division, and all-zero intensities leave nothing
// to scale to 100.
TEST_F(SheetCalcTest, ARefineThatFailsMakesNoSheet) {
    struct Case {
        const char* what;
        std::vector<std::vector<QString>> rows;
    } cases[] = {
        {"two-theta 0", {{"26.6", "100"}, {"0", "50"}, {"20.8", "20"}}},
        {"every intensity 0", {{"26.6", "0"}, {"20.8", "0"}}},
    };
    Wavelength = "CuKa1=1.540562";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearRows(5);
        fill(c.rows);
        DialogScript script;
        continueRefine(script, "0.01");
        script.answer(vbOK);
        frame()->menuItem("mnuRefinePeaks")->trigger();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "  Error Refining Peaks");
        EXPECT_EQ(script.last().title, "Calculation Error");
        EXPECT_EQ(script.last().style, vbExclamation);
        // Only the source sheet remains after the error.
        EXPECT_EQ(sheetCount(), 1);
        EXPECT_FALSE(RefineOn);
        EXPECT_FALSE(CancelFlag);
        EXPECT_EQ(MousePointer(), vbDefault);
    }
}

TEST_F(SheetCalcTest, AWavelengthOfZeroLeavesOnlyTheStrongestPeak) {
    // With a wavelength of 0 every d is 0, so each weaker peak lies within 0.01 of the strongest
    // and is deleted.
    Wavelength = "none";
    fill({{"20.8", "20"}, {"26.6", "100"}, {"50.1", "10"}});
    refine("0.01");
    EXPECT_EQ(dataRows(), 1);
    EXPECT_EQ(cell(1, 2), "26.600");
    EXPECT_EQ(cell(3, 2), "0.00000");
}

TEST_F(SheetCalcTest, RefinePicksTheMaximaFirstAfterTheAutomaticSearch) {
    Wavelength = "CuKa1=1.540562";
    // Maxima 21 (40), 23 (100) and 25 (5); 5 is below 10 % of 100.
    fill({{"20", "10"}, {"21", "40"}, {"22", "20"}, {"23", "100"}, {"24", "3"}, {"25", "5"}, {"26", "1"}});
    // Refine first runs the peak search at Threshold 10 %. Maxima 21, 23 and 25 are found, 25 (5
    // %) is dropped, and the survivors are ranked 23 then 21. Afterwards Threshold is 0.1 and the
    // flag is cleared.
    PickPeaksFirst = true;
    Threshold = 10.0f;
    refine("0");
    EXPECT_EQ(dataRows(), 2);
    EXPECT_EQ(column(1, 2), QStringList({"23.000", "21.000"}));
    EXPECT_EQ(column(2, 2), QStringList({"100.000", "40.000"}));
    EXPECT_FLOAT_EQ(Threshold, 0.1f);
    EXPECT_FALSE(PickPeaksFirst);
}

// ---------------------------------------------------------------------------
// Measured scans

TEST_F(SheetCalcTest, QuartzScanGivesTheQuartzLines) {
    const QString scan = measuredQuartzScan();
    // The test is skipped when no measured quartz scan is available.
    if (scan.isEmpty()) GTEST_SKIP() << kNoQuartzScan;
    const std::vector<ReferenceLine> quartz =
        referenceLines(fixture("real/quartz_lines.csv"), QStringLiteral("Quartz"));
    ASSERT_FALSE(quartz.empty());
    Wavelength = "CuKa1=1.540562";
    ASSERT_EQ(fillFromScan(scan), 1693);
    // The 1693 points span grid rows 2 to 1694, which is 1692 steps; half of one step allows for a
    // maximum lying on the nearest measured point.
    const double halfStep = (vb::Val(grid->GetText(1, 1694)) - vb::Val(grid->GetText(1, 2))) / 1692 / 2;

    extract("2");
    Main1* extracted = ActiveSheet();
    ASSERT_NE(extracted, source);
    EXPECT_EQ(dataRows(), 16);
    refine("0.01");  // takes away the K-alpha 2 partners of the strong lines
    ASSERT_NE(ActiveSheet(), extracted);
    const int n = dataRows();
    // Refine brings the 16 extracted peaks down to 11.
    ASSERT_EQ(n, 11);
    EXPECT_EQ(cell(2, 2), "100.000");
    // A maximum can only be a measured point: half a step is added to the
    // 0.05 degrees.
    for (int r = 2; r < 2 + n; ++r) {
        const double twoTheta = vb::Val(cell(1, r));
        EXPECT_LE(nearestTwoThetaGap(quartz, twoTheta), 0.05 + halfStep) << "peak at " << twoTheta;
    }
    // The strongest peak is quartz (1 0 1).
    EXPECT_NEAR(vb::Val(cell(1, 2)), 26.636, 0.05 + halfStep);
}

TEST_F(SheetCalcTest, CalciteScanThroughExtractAndRefine) {
    // A measured scan of calcite with rhodochrosite and arcanite: 8293 points.
    ASSERT_EQ(fillFromScan(fixture("real/dara_MnCO3_CaCO3_K2SO4_12min.csv")), 8293);
    Wavelength = "CuKa1=1.540562";

    // At 1 % the list is still too long to refine.
    extract("1");
    // A 1 % threshold leaves more than 250 peaks, so Refine must refuse and add no sheet.
    EXPECT_GT(dataRows(), 250);
    {
        DialogScript script;
        continueRefine(script, "0.01");
        script.answer(vbOK);
        const int before = sheetCount();
        frame()->menuItem("mnuRefinePeaks")->trigger();
        EXPECT_EQ(script.last().prompt, kRowLimitText);
        EXPECT_EQ(sheetCount(), before);
    }

    // Extract left its own sheet active, so the source is activated again before the second
    // extract.
    activate(source);
    extract("3");
    EXPECT_EQ(dataRows(), 10);
    refine("0.01");
    EXPECT_EQ(dataRows(), 5);
    // The strongest peak is calcite (1 0 4), d 3.0361 A.  This sample's
    // calcite lines lie 0.05 to 0.07 degrees above the computed ones, so the
    // d-spacing is compared (within 0.01 A).
    const std::vector<ReferenceLine> calcite =
        referenceLines(fixture("real/reference_lines.csv"), QStringLiteral("Calcite"));
    double strongest = 0;
    // The calcite line between 29 and 30 degrees two-theta gives its d; if several fall there, the
    // last one wins.
    for (const ReferenceLine& l : calcite)
        if (l.twoTheta > 29 && l.twoTheta < 30) strongest = l.d;
    ASSERT_NEAR(strongest, 3.0361, 1e-9);
    EXPECT_EQ(cell(2, 2), "100.000");
    EXPECT_NEAR(vb::Val(cell(3, 2)), strongest, 0.01);
    EXPECT_EQ(cell(1, 2), "29.463");
}

TEST_F(SheetCalcTest, DemoDataGivesQuartzWithTheFactorySettings) {
    // These tests start from the factory wavelength, which is not the CuKa1 set by the others.
    ASSERT_EQ(Wavelength, "CoKa=1.790260");  // the factory wavelength
    const std::vector<ReferenceLine> quartz =
        referenceLines(fixture("real/quartz_lines.csv"), QStringLiteral("Quartz"));
    ASSERT_EQ(quartz.size(), 31u);
    // Compares d-spacings rather than two-theta, so the check does not depend on the wavelength.
    auto nearestD = [&quartz](double d) {
        double best = 1e9;
        for (const ReferenceLine& l : quartz) best = std::min(best, std::fabs(l.d - d));
        return best;
    };
    frame()->menuItem("mnuDemoData")->trigger();
    Main1* demo = ActiveSheet();
    ASSERT_NE(demo, source);

    // Calc > D-spacings on the whole scan: every row converts.
    frame()->menuItem("mnuCalc1", 1)->trigger();
    ASSERT_NE(ActiveSheet(), demo);
    EXPECT_EQ(dataRows(), 8501);

    // Extract Peaks, then Calc > D-spacings: quartz's own lines.
    activate(demo);
    extract("3");
    ASSERT_NE(ActiveSheet(), demo);
    const int n = dataRows();
    ASSERT_GE(n, 8);
    frame()->menuItem("mnuCalc1", 1)->trigger();
    EXPECT_EQ(dataRows(), n);
    // Each extracted peak's d must lie within 0.002 A of some quartz line.
    for (int r = 2; r < 2 + n; ++r) EXPECT_LE(nearestD(vb::Val(cell(3, r))), 0.002) << "row " << r;
    // The strongest is quartz (1 0 1), d 3.3439 A.
    int strongest = 2;
    // The strict > keeps the first row when two intensities tie.
    for (int r = 2; r < 2 + n; ++r)
        if (vb::Val(cell(2, r)) > vb::Val(cell(2, strongest))) strongest = r;
    EXPECT_NEAR(vb::Val(cell(3, strongest)), 3.3439, 0.001);
}
