/*
 * Checks the single-precision Bragg conversions SpacingOfTwoTheta and TwoThetaOfSpacing, and the
 * two mnuCalc1 commands built on them. Item 0 computes two-theta from d, and item 1 computes d
 * from two-theta. Each command reads the active sheet through the column map into the peak table
 * and converts row by row. On success it opens a new sheet with fixed headings and formatted
 * values, and it moves the menu check mark that the Calculate button follows. The fixture makes a
 * fresh frame and sets the wavelength entry text. The tests cover refusals that leave no sheet,
 * and compare results with reference lines and with the number format over a large sheet.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextStream>
#include <cmath>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Convert.h"
#include "sheet/Main1.h"
#include "sheet/NumberFormat.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

// A wavelength for the direct function tests. The menu tests instead use the number in the
// fixture's Wavelength entry.
constexpr float kCuKa = 1.541838f;
// Turns degrees into radians for the tolerance formulas of the reference-line test.
constexpr double kDegree = 3.14159265358979 / 180.0;

// d = lambda / (2 sin theta). At two-theta 60, sin 30 is 0.5, so d equals lambda. At 180, sin 90
// is 1, so d is lambda / 2.
TEST(Bragg, RowsConvertBothWays) {
    float d = 0, twoTheta = 0;
    // Two-theta 60 gives d = lambda, and back.
    ASSERT_TRUE(SpacingOfTwoTheta(kCuKa, 60.0f, d));
    EXPECT_FLOAT_EQ(d, kCuKa);
    ASSERT_TRUE(TwoThetaOfSpacing(kCuKa, kCuKa, twoTheta));
    EXPECT_FLOAT_EQ(twoTheta, 60.0f);
    // Two-theta 180 gives lambda / 2.
    ASSERT_TRUE(SpacingOfTwoTheta(kCuKa, 180.0f, d));
    EXPECT_FLOAT_EQ(d, kCuKa / 2);
    // Negative values give negative results.
    ASSERT_TRUE(TwoThetaOfSpacing(kCuKa, -3.0f, twoTheta));
    float positive = 0;
    ASSERT_TRUE(TwoThetaOfSpacing(kCuKa, 3.0f, positive));
    // Conversion is odd in sign: a negated spacing gives exactly the negated angle.
    EXPECT_EQ(twoTheta, -positive);
    ASSERT_TRUE(SpacingOfTwoTheta(kCuKa, -30.0f, d));
    EXPECT_LT(d, 0.0f);
    // A wavelength of 0 gives 0 both ways.
    ASSERT_TRUE(TwoThetaOfSpacing(0.0f, 3.0f, twoTheta));
    EXPECT_EQ(twoTheta, 0.0f);
    ASSERT_TRUE(SpacingOfTwoTheta(0.0f, 30.0f, d));
    EXPECT_EQ(d, 0.0f);
}

// Every failing call leaves its output as it was, as the final check of 123 shows.
TEST(Bragg, RowsThatCannotBeConverted) {
    float out = 123.0f;
    EXPECT_FALSE(TwoThetaOfSpacing(kCuKa, 0.0f, out));    // division by zero
    // 1.5 / (2 × 0.75) is exactly 1, which would mean two-theta 180. A ratio of 1 is refused even
    // though it lies within the sine's range.
    EXPECT_FALSE(TwoThetaOfSpacing(1.5f, 0.75f, out));    // ratio exactly 1
    EXPECT_FALSE(TwoThetaOfSpacing(kCuKa, 0.7f, out));    // ratio above 1
    EXPECT_FALSE(TwoThetaOfSpacing(kCuKa, -0.5f, out));   // ratio below -1
    EXPECT_FALSE(TwoThetaOfSpacing(kCuKa, 1e-38f, out));  // ratio beyond the single range
    float back = 0;
    ASSERT_TRUE(SpacingOfTwoTheta(kCuKa, 180.0f, back));
    // So 180 degrees converts to lambda / 2 but cannot be converted back.
    EXPECT_FALSE(TwoThetaOfSpacing(kCuKa, back, out));    // lambda / 2 does not come back
    EXPECT_FALSE(SpacingOfTwoTheta(kCuKa, 0.0f, out));    // sine of 0
    // Half of 1e-38 degrees is about 8.7e-41 radians, so d ≈ 1.54 / 1.7e-40 ≈ 8.8e39. That lies
    // above the single-precision maximum of about 3.4e38.
    EXPECT_FALSE(SpacingOfTwoTheta(kCuKa, 1e-38f, out));  // d beyond the single range
    EXPECT_EQ(out, 123.0f);
}

class ConvertTest : public ::testing::Test {
protected:
    // The menu commands take the wavelength from the number after "=" in this entry, 1.540562.
    // Rounded to five decimals, that is the d the 60-degree row gives below.
    void SetUp() override {
        createFrame();
        source = ActiveSheet();
        ASSERT_NE(source, nullptr);
        grid = source->Grid1;
        Wavelength = "CuKa1=1.540562";
    }
    // Fills data rows (grid rows 2, 3 ...) with texts for columns 1, 2, 3 ...
    void fill(const std::vector<std::vector<QString>>& rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) grid->SetText(int(c) + 1, int(r) + 2, rows[r][c]);
    }
    // Counts the open MDI sheets. Each successful conversion adds one.
    int sheetCount() const { return int(frame()->mdiArea->subWindowList().size()); }
    void activate(Main1* sheet) { frame()->mdiArea->setActiveSubWindow(sheet->subWindow()); }
    // Index 0 is the two-theta direction and index 1 the D-spacings direction.
    bool checked(int index) const { return frame()->menuItem("mnuCalc1", index)->isChecked(); }
    Main1* source = nullptr;
    platform::Grid* grid = nullptr;
};

TEST_F(ConvertTest, DSpacingsGoIntoANewChangedSheet) {
    fill({{"26.636", "100", "", "1 0 1", "Quartz"}, {"20.856", "19.8", "9.9", "1 0 0", "Quartz"}});
    // The result sheet uses its own fixed headings, so this changed heading is kept only in the
    // source.
    grid->SetText(2, 1, " Counts ");
    SetUndoEnabled(true);
    // A conversion that raises this flag lowers it again afterwards, so false must hold at the
    // end.
    AllowManyRows = false;
    frame()->menuItem("mnuCalc1", 1)->trigger();

    ASSERT_EQ(sheetCount(), 2);
    Main1* result = ActiveSheet();
    ASSERT_NE(result, source);
    platform::Grid* g = result->Grid1;
    const char* headings[] = {"Two Theta", "Intensity", "D-spacing", "hkl", "Name", "Color"};
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(g->GetText(c, 1), headings[c - 1]);
    // Two-theta is written to 3 decimals, intensity to 3 and d to 5. The old d of 9.9 is replaced
    // by the computed 4.25570.
    const char* rows[][5] = {{"26.636", "100.000", "3.34388", "1 0 1", "Quartz"},
                             {"20.856", "19.800", "4.25570", "1 0 0", "Quartz"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(g->GetText(c + 1, r + 2), rows[r][c]) << "row " << r << " col " << c;
    EXPECT_EQ(g->GetText(1, 4), "");
    // The new sheet's cursor starts at the top-left cell.
    EXPECT_EQ(g->Row, 1);
    EXPECT_EQ(g->Col, 1);
    EXPECT_TRUE(SheetRecord(result)->Dirty);
    EXPECT_FALSE(SheetRecord(source)->Dirty);
    EXPECT_EQ(grid->GetText(3, 3), "9.9");  // the source stays as it was
    EXPECT_EQ(grid->GetText(2, 1), " Counts ");
    EXPECT_FLOAT_EQ(PeakD[1], 3.343880f);
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(0));
    // Conversion turns Undo off, since its result is a separate sheet.
    EXPECT_FALSE(frame()->menuItem("mnuUndo")->isEnabled());
    EXPECT_FALSE(AllowManyRows);
    EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(ConvertTest, TheCalculateButtonFollowsTheCheckMark) {
    // The two columns disagree, so the result shows which one was computed.
    fill({{"60", "100", "3.3439"}});
    auto convertedTwoTheta = []() { return ActiveSheet()->Grid1->GetText(1, 2); };
    auto convertedD = []() { return ActiveSheet()->Grid1->GetText(3, 2); };

    frame()->toolButton("Calculate")->trigger();  // D-spacings carries the mark at start
    EXPECT_EQ(convertedTwoTheta(), "60.000");
    EXPECT_EQ(convertedD(), "1.54056");

    activate(source);
    frame()->menuItem("mnuCalc1", 0)->trigger();
    EXPECT_EQ(convertedTwoTheta(), "26.636");
    EXPECT_EQ(convertedD(), "3.34390");
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(1));

    activate(source);
    // Every run adds a sheet, so after two Calculate runs and one menu run there are four.
    frame()->toolButton("Calculate")->trigger();
    EXPECT_EQ(convertedTwoTheta(), "26.636");
    EXPECT_EQ(sheetCount(), 4);

    activate(source);
    frame()->menuItem("mnuCalc1", 1)->trigger();
    activate(source);
    frame()->toolButton("Calculate")->trigger();
    EXPECT_EQ(convertedD(), "1.54056");
    EXPECT_EQ(sheetCount(), 6);
}

TEST_F(ConvertTest, OnlyAConversionMovesTheCheckMark) {
    fill({{"60", "100", "3.3439"}});
    // There is no column 13 to read, so the read itself fails before any conversion starts.
    TwoTCol = 13;  // a map no read can follow
    DialogScript script;
    script.answer(vbOK);
    frame()->menuItem("mnuCalc1", 0)->trigger();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "Error Reading Grid");
    EXPECT_EQ(sheetCount(), 1);  // a failed read makes no sheet
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(CancelFlag);
    EXPECT_FALSE(AllowManyRows);

    TwoTCol = 1;
    // Clicking the already checked item runs the conversion and leaves the mark where it was.
    frame()->menuItem("mnuCalc1", 1)->trigger();  // a click on the checked item keeps its mark
    EXPECT_EQ(sheetCount(), 2);
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(0));
}

TEST_F(ConvertTest, ABadRowStopsTheCommandWithoutASheet) {
    struct Case {
        const char* what;
        int direction;
        const char* twoTheta;
        const char* d;
    } cases[] = {
        {"empty d-spacing", 0, "20", ""},       {"d-spacing 0", 0, "20", "0"},
        {"ratio above 1", 0, "20", "0.7"},      {"ratio below -1", 0, "20", "-0.5"},
        {"two-theta 0", 1, "0", "3"},           {"empty two-theta", 1, "", "3"},
        {"d beyond the single range", 1, "1E-38", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad row is the second of three, so the first is converted before the command stops.
        fill({{"26.636", "100", "3.3439"}, {c.twoTheta, "50", c.d}, {"40", "10", "2.25"}});
        DialogScript script;
        script.answer(vbOK);
        frame()->menuItem("mnuCalc1", c.direction)->trigger();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "  Check data for incorrect or missing values");
        EXPECT_EQ(script.last().title, "Calculation Error");
        EXPECT_EQ(script.last().style, vbExclamation);
        EXPECT_EQ(sheetCount(), 1);
        EXPECT_EQ(ActiveSheet(), source);
        EXPECT_EQ(grid->GetText(1, 2), "26.636");
        EXPECT_EQ(grid->GetText(3, 2), "3.3439");
        EXPECT_FALSE(AllowManyRows);
        EXPECT_EQ(MousePointer(), vbDefault);
        // The mark moves even though a row stopped the conversion. A failed read (previous test)
        // leaves it alone.
        EXPECT_TRUE(checked(c.direction));
        // The rows before the bad one were converted in the table.
        if (c.direction == 0)
            EXPECT_NEAR(PeakTwoTheta[1], 26.6358, 1e-4);
        else
            EXPECT_NEAR(PeakD[1], 3.34388, 1e-5);
    }
}

// The D-spacings direction does not read d, so empty d cells do not stop it.
TEST_F(ConvertTest, AnEmptyDSpacingOnlyStopsTheTwoThetaDirection) {
    fill({{"26.636", "100", ""}, {"20.856", "19.8", ""}});
    frame()->menuItem("mnuCalc1", 1)->trigger();
    EXPECT_EQ(sheetCount(), 2);
    EXPECT_EQ(ActiveSheet()->Grid1->GetText(3, 3), "4.25570");
}

TEST_F(ConvertTest, ASheetWithoutDataGivesOnlyTheHeadings) {
    // Reading stops at the first row without numbers, so the 26.636 in row 3 is never converted
    // and the sheet gets headings only.
    for (const char* name : {"", "Quartz"}) {  // a first row with a name only counts as empty
        SCOPED_TRACE(name);
        activate(source);
        grid->SetText(5, 2, QString::fromLatin1(name));
        grid->SetText(1, 3, "26.636");
        const int before = sheetCount();
        frame()->menuItem("mnuCalc1", 0)->trigger();
        ASSERT_EQ(sheetCount(), before + 1);
        platform::Grid* g = ActiveSheet()->Grid1;
        EXPECT_EQ(g->GetText(1, 1), "Two Theta");
        EXPECT_EQ(g->GetText(3, 1), "D-spacing");
        EXPECT_EQ(g->GetText(2, 1), "Intensity");
        for (int r = 2; r <= 3; ++r)
            for (int c = 1; c <= 8; ++c) EXPECT_EQ(g->GetText(c, r), "");
    }
}

// An entry with no usable wavelength (none after "=", or one below zero)
// would give a sheet of zeros or of negative spacings: both directions say
// so and make no sheet; the sheet read stays as it was.
TEST_F(ConvertTest, AnUnusableWavelengthIsRefusedAndMakesNoSheet) {
    fill({{"26.636", "100", "3.3439"}, {"40", "10", "2.25"}});
    // The three entries have nothing after "=", a negative number, and no "=" at all. The message
    // quotes each entry as typed.
    for (const char* entry : {"CuKa=", "X=-1.5", "Unknown"}) {
        Wavelength = QString::fromLatin1(entry);
        for (int direction : {0, 1}) {
            SCOPED_TRACE(std::string(entry) + (direction == 0 ? " 2-theta" : " D-spacings"));
            DialogScript script;
            script.answer(vbOK);
            frame()->menuItem("mnuCalc1", direction)->trigger();
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.last().prompt, QStringLiteral("The wavelength (") + entry +
                                                ") is not a positive number.  Choose a wavelength with Set "
                                                "Wavelength first.");
            EXPECT_EQ(script.last().title, "Calculation Error");
            EXPECT_EQ(sheetCount(), 1);
            EXPECT_EQ(ActiveSheet(), source);
            EXPECT_EQ(grid->GetText(3, 2), "3.3439");
        }
    }
}

TEST_F(ConvertTest, AWholeScanConvertsAndTheRowLimitComesBack) {
    // Redrawing is switched off while 400 cells are filled, then switched back on before the
    // command runs.
    grid->setReDraw(false);
    // Two-theta runs from 10.2 at row 2 to 50.1 at row 401, so all 400 rows hold data.
    for (int r = 2; r <= 401; ++r) {
        grid->SetText(1, r, QString::number(10 + r * 0.1, 'f', 1));
        grid->SetText(2, r, "5");
    }
    grid->setReDraw(true);
    frame()->menuItem("mnuCalc1", 1)->trigger();
    ASSERT_EQ(sheetCount(), 2);
    // All 400 rows are converted, which is more than a peak file holds, yet AllowManyRows is back
    // to false afterwards.
    EXPECT_EQ(PeakCount, 400);
    EXPECT_NE(ActiveSheet()->Grid1->GetText(3, 401), "");
    EXPECT_FALSE(AllowManyRows);
}

// The result sheet keeps the source's map: d in column 1, two-theta in 3, intensity in 4.
TEST_F(ConvertTest, ConversionFollowsTheColumnMap) {
    TwoTCol = 3;
    DCol = 1;
    IntensityCol = 4;
    grid->SetText(3, 2, "26.636");
    grid->SetText(4, 2, "100");
    frame()->menuItem("mnuCalc1", 1)->trigger();
    platform::Grid* g = ActiveSheet()->Grid1;
    EXPECT_EQ(g->GetText(1, 1), "D-spacing");
    EXPECT_EQ(g->GetText(3, 1), "Two Theta");
    EXPECT_EQ(g->GetText(4, 1), "Intensity");
    EXPECT_EQ(g->GetText(1, 2), "3.34388");
    EXPECT_EQ(g->GetText(3, 2), "26.636");
    EXPECT_EQ(g->GetText(4, 2), "100.000");
}

// Reference lines for Cu K-alpha1: d to 4 decimals, two-theta to 3.
struct Line {
    QString mineral;
    // Kept as the file's text so the grid gets exactly the listed digits.
    QString d;
    QString twoTheta;
};

// Skips the header line and keeps fields 0, 1 and 6 of each line. Lines with fewer than seven
// fields are dropped.
std::vector<Line> readLines(const QString& path) {
    std::vector<Line> lines;
    QFile file(path);
    // EXPECT rather than ASSERT, since this function returns a value. A missing file gives an
    // empty list, which the size check in the test then catches.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QTextStream in(&file);
    in.readLine();  // mineral,d,I,h,k,l,two_theta,source_id
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(',');
        if (f.size() >= 7) lines.push_back({f[0], f[1], f[6]});
    }
    return lines;
}

TEST_F(ConvertTest, RealReferenceLinesConvertBothWays) {
    std::vector<Line> lines = readLines(fixture("real/quartz_lines.csv"));
    const std::vector<Line> more = readLines(fixture("real/reference_lines.csv"));
    lines.insert(lines.end(), more.begin(), more.end());
    ASSERT_GT(lines.size(), 100u);
    for (const char* m : {"Quartz", "Calcite", "Halite", "Corundum"})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [m](const Line& l) { return l.mineral == m; }));

    grid->setReDraw(false);
    for (size_t i = 0; i < lines.size(); ++i) {
        grid->SetText(1, int(i) + 2, lines[i].twoTheta);
        grid->SetText(2, int(i) + 2, "10");
        grid->SetText(3, int(i) + 2, lines[i].d);
        grid->SetText(5, int(i) + 2, lines[i].mineral);
    }
    grid->setReDraw(true);
    // These match the listed decimals: d to 4 and two-theta to 3.
    dPrec = 4;
    TTPrec = 3;

    // Each result agrees with the listed value within the listed decimals,
    // widened by what the rounding of the other listed value carries over.
    frame()->menuItem("mnuCalc1", 1)->trigger();
    platform::Grid* fromTwoTheta = ActiveSheet()->Grid1;
    activate(source);
    frame()->menuItem("mnuCalc1", 0)->trigger();
    platform::Grid* fromD = ActiveSheet()->Grid1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        SCOPED_TRACE((l.mineral + " d " + l.d + " two-theta " + l.twoTheta).toStdString());
        const double d = l.d.toDouble(), twoTheta = l.twoTheta.toDouble();
        const double halfAngle = twoTheta / 2 * kDegree;
        // Half the last listed digit of two-theta, 0.0005 degrees, shifts theta by 0.00025
        // degrees. Since dd/dθ = −d cot θ, this moves d by d / tan θ times that amount. For quartz
        // at 26.636, that is about 14.13 × 4.36e-6 ≈ 0.00006, on top of 0.0001.
        const double dTolerance = 0.0001 + d / std::tan(halfAngle) * (0.0005 / 2 * kDegree);
        // A d error of 0.00005 moves two-theta by 2 tan θ × Δd / d radians. For quartz that is
        // about 7.1e-6 rad, or 0.0004 degrees, on top of 0.001.
        const double twoThetaTolerance = 0.001 + 2 * std::tan(halfAngle) * 0.00005 / d / kDegree;
        EXPECT_NEAR(fromTwoTheta->GetText(3, int(i) + 2).toDouble(), d, dTolerance);
        EXPECT_NEAR(fromD->GetText(1, int(i) + 2).toDouble(), twoTheta, twoThetaTolerance);
        EXPECT_EQ(fromD->GetText(5, int(i) + 2), l.mineral);
    }

    // Quartz (101): d 3.3439 is 26.64 degrees, and 26.636 degrees is d 3.3439.
    EXPECT_EQ(fromD->GetText(1, 3), "26.636");
    EXPECT_EQ(fromTwoTheta->GetText(3, 3), "3.3439");
    // Two decimals round 26.636 to 26.64.
    TTPrec = 2;
    activate(source);
    frame()->menuItem("mnuCalc1", 0)->trigger();
    EXPECT_EQ(ActiveSheet()->Grid1->GetText(1, 3), "26.64");
}

}  // namespace

// A big sheet through both conversions at the precisions that format the
// number and at 0 (the number's own text as a whole number): each cell holds
// exactly the text the number format gives the converted value.
TEST_F(ConvertTest, ABigSheetConvertsToTheFormattedTexts) {
    // One more row than the data, because row 1 holds the headings.
    constexpr int kRows = 25000;
    grid->setMaxRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        // Two-theta runs from about 5.003 to 87.5 and d from about 0.9003 to 8.4, so both
        // directions stay within the law's range.
        const double twoTheta = 5.0 + r * 0.0033;
        grid->SetText(1, r + 1, QString::number(twoTheta, 'f', 4));
        grid->SetText(2, r + 1, QString::number(r % 50 == 0 ? 7 : (r * 37) % 1009));
        grid->SetText(3, r + 1, QString::number(0.9 + r * 0.0003, 'f', 5));
    }
    AllowManyRows = false;
    struct Case {
        int direction;
        int precision;
    };
    for (const Case& c : {Case{1, 5}, Case{1, 0}, Case{1, 2}, Case{0, 3}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " precision " << c.precision);
        const bool toD = c.direction == 1;
        (toD ? dPrec : TTPrec) = c.precision;
        // Each round starts from the source, because the previous result has just been closed.
        activate(source);
        frame()->menuItem("mnuCalc1", c.direction)->trigger();
        Main1* result = ActiveSheet();
        ASSERT_NE(result, source);
        // The expected texts are rebuilt from the source cell's text via vb::ValS and from
        // WavelengthValue narrowed to float. They then go through the same formatting the test's
        // heading comment describes.
        const float lambda = float(WavelengthValue);
        int wrong = 0;
        // Stops after five mismatches so that a systematic error does not flood the output.
        for (int r = 1; r <= kRows && wrong < 5; ++r) {
            const float from = vb::ValS(grid->GetText(toD ? 1 : 3, r + 1));
            float to = 0;
            ASSERT_TRUE(toD ? SpacingOfTwoTheta(lambda, from, to) : TwoThetaOfSpacing(lambda, from, to));
            QString want = vb::CStr(to);
            if (c.precision == 0)
                vb::FormatTextInto(want, QStringLiteral("##"));
            else
                vb::FormatSingleInto(want, to, PrecisionPattern(c.precision));
            const QString got = result->Grid1->GetText(toD ? 3 : 1, r + 1);
            if (got != want) {
                ++wrong;
                ADD_FAILURE() << "row " << r << ": " << got.toStdString() << " for " << want.toStdString();
            }
        }
        // The row after the last data row must stay empty.
        EXPECT_EQ(result->Grid1->GetText(1, kRows + 2), "");
        // Closes each result so that the sheets from the five rounds do not pile up.
        result->closeWithoutPrompt();
    }
}
