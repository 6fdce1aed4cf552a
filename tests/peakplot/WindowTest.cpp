// The plot command, the Peak Options dialog and the peak-pattern window:
// from a sheet holding real reference lines to the drawn pattern, its grid
// and the highlighting of picked peaks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/frmAbout.h"
#include "files/View1.h"
#include "files/FileCommands.h"
#include "peakplot/PlotTestSupport.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/Options.h"
#include "peakplot/window/PlotPeaks.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace plot_test;
using platform::Drawn;
using testing_support::DialogScript;

namespace {

// The fixture gives each test a fresh frame and its active sheet, with stick plots and no labels.
// Its helpers type lines into the sheet and read back what a window draws.
class PeakPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        sheet = ActiveSheet();
        ASSERT_NE(sheet, nullptr);
        CurvePlot = false;
        LabelType = "None";
    }

    // Rows of a line list into the sheet from grid row 2 (row 1 holds the
    // headings), by the column map.
    void fill(const std::vector<Line>& rows, int firstRow = 2) {
        platform::Grid* g = sheet->Grid1;
        // Redraw is off while the rows are typed and back on afterwards, so the grid repaints
        // once.
        g->setReDraw(false);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = firstRow + int(i);
            const Line& l = rows[i];
            g->SetText(TwoTCol, r, QString::number(double(l.twoTheta), 'f', 3));
            g->SetText(IntensityCol, r, QString::number(double(l.intensity), 'f', 1));
            g->SetText(DCol, r, QString::number(double(l.d), 'f', 4));
            g->SetText(hklCol, r, l.hkl);
            g->SetText(NameCol, r, l.mineral);
        }
        g->setReDraw(true);
    }
    // Synthetic rows: two-theta, d, intensity.
    void fillRows(const std::vector<std::array<float, 3>>& rows) {
        std::vector<Line> lines;
        // The array holds two-theta, d and intensity. These go into Line as r[1], r[2], r[0],
        // after the name "X" and before an empty last field.
        for (const auto& r : rows) lines.push_back({"X", r[1], r[2], r[0], ""});
        fill(lines);
    }

    // Graph2Windows is indexed by entry number. An entry past the end gives nullptr, and so does
    // an entry whose window is gone, since qobject_cast of a null pointer returns null.
    Graph2* window(int entry) const {
        return entry < int(Graph2Windows.size()) ? qobject_cast<Graph2*>(Graph2Windows[size_t(entry)].data())
                                                 : nullptr;
    }
    // The window's pattern drawn again on its recording picture.
    std::vector<Drawn> redrawn(Graph2* w) const {
        // Recording is switched on here as well, so the helper also works on windows the test has
        // not prepared.
        w->Picture1->setRecording(true);
        w->Picture1->clearDrawn();
        w->Redraw();
        return w->Picture1->drawn();
    }
    // Sticks are vertical lines of the given width rising from y 0. Lines ending at -3 are left
    // out, as are lines of any other width.
    static std::vector<Drawn> sticksOf(const std::vector<Drawn>& all, int width) {
        std::vector<Drawn> out;
        for (const Drawn& d : all)
            if (d.kind == Drawn::Line && d.width == width && d.x1 == d.x2 && d.y1 == 0 && d.y2 != -3)
                out.push_back(d);
        return out;
    }

    Main1* sheet = nullptr;
};

}  // namespace

TEST_F(PeakPlotTest, QuartzLinesBecomeAPeakPatternWindow) {
    const std::vector<Line> quartz = quartzLines();
    ASSERT_EQ(quartz.size(), 31u);
    fill(quartz);
    LineWidth = 2;
    PlotTitle = "Quartz";
    Wavelength = "CuKa1=1.540562";
    // WavelengthValue starts at 0 so the plot command can be seen to take it from the Wavelength
    // text.
    WavelengthValue = 0;
    PlotPeaks();
    EXPECT_NEAR(WavelengthValue, 1.540562, 1e-6);

    ASSERT_EQ(Graph2Count, 1);
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());                   // a top-level window
    EXPECT_EQ(ActiveSheet(), sheet);              // the frame's active child stays the sheet
    EXPECT_EQ(w->GraphIndex, 1);
    EXPECT_EQ(w->PlotReady, 1);
    EXPECT_EQ(w->GraphPeakCount, 31);
    EXPECT_EQ(w->ExtractCount, 31);
    // With no file behind the sheet the title is just "Plot-". A later test shows the file path
    // appended after the dash.
    EXPECT_EQ(w->windowTitle(), "Plot-");
    EXPECT_EQ(w->Label4->text(), "CuKa1=1.540562");
    EXPECT_EQ(w->GraphWidthMode, "Normal");
    EXPECT_EQ(w->GraphTitle, "Quartz");
    // MaxIntensity is the strongest intensity in the sheet; the quartz lines peak at 100.
    EXPECT_FLOAT_EQ(MaxIntensity, 100);
    for (int i = 1; i <= 31; ++i) {
        EXPECT_EQ(w->GraphColor[size_t(i)], float(Colors[2]));  // one crystal: colour number 2
        EXPECT_EQ(w->GraphName[size_t(i)], "Quartz");
        if (i > 1) {
            EXPECT_GT(w->GraphTwoTheta[size_t(i)], w->GraphTwoTheta[size_t(i) - 1]);
        }
    }

    // The grid lists the peaks, ascending.
    platform::Grid* g = w->Grid1;
    EXPECT_EQ(g->MaxRows(), 31);
    EXPECT_EQ(g->HeaderText(1, 0), "2-Theta");
    EXPECT_EQ(g->HeaderText(2, 0), "D-Spacing");
    EXPECT_EQ(g->HeaderText(3, 0), "Inten");
    EXPECT_EQ(g->HeaderText(4, 0), "hkl");
    EXPECT_EQ(g->HeaderText(5, 0), "Name");
    // The two-theta column shows two decimals and d four; intensity shows as few digits as it
    // needs, 19.8 and 100.
    EXPECT_EQ(g->GetText(1, 1), "20.86");
    EXPECT_EQ(g->GetText(2, 1), "4.2556");
    EXPECT_EQ(g->GetText(3, 1), "19.8");
    EXPECT_EQ(g->GetText(4, 1), "1 0 0");
    EXPECT_EQ(g->GetText(5, 1), "Quartz");
    EXPECT_EQ(g->GetText(1, 2), "26.64");
    EXPECT_EQ(g->GetText(3, 2), "100");
    EXPECT_EQ(g->HeaderText(0, 31), "31");

    // Sticks from the first tick to the last, the strongest line 100 high.
    const std::vector<Drawn> st = sticksOf(redrawn(w), 2);
    ASSERT_EQ(st.size(), 31u);
    EXPECT_FLOAT_EQ(float(st.front().x1), 112);
    EXPECT_FLOAT_EQ(float(st.back().x1), 552);
    EXPECT_FLOAT_EQ(float(st[1].y2), 100);
    EXPECT_FLOAT_EQ(float(st[0].y2), 19.8f);
    for (const Drawn& d : st) EXPECT_EQ(d.color, uint32_t(Colors[2]));
}

TEST_F(PeakPlotTest, QuartzAndCalciteGetTwoColoursInEveryLayout) {
    std::vector<Line> mixture = quartzLines();
    // The calcite lines come from the mineral line file and are appended after the 31 quartz
    // lines, so the window sees two crystals.
    for (const Line& l : readLines(QStringLiteral(KORVANE_FIXTURES "/../../data/minerals/source/lines.csv"), {"Calcite"}))
        mixture.push_back(l);
    const int quartz = 31, calcite = int(mixture.size()) - quartz;
    ASSERT_GT(calcite, 30);
    fill(mixture);

    // Each case sets the globals before a new plot: x type, direction, scale and limits, log axis
    // and label type.
    struct Case {
        const char* type;
        bool ascending;
        const char* scale;
        float min, max;
        bool log;
        const char* label;
    } cases[] = {
        {"TwoTheta", true, "Auto", 0, 0, false, "TwoTheta"},
        {"TwoTheta", false, "Auto", 0, 0, true, "Name"},
        {"TwoTheta", true, "Manual", 20, 60, false, "Intensity"},
        {"TwoTheta", false, "Manual", 20, 60, true, "hkl"},
        {"dSpacing", true, "Auto", 0, 0, false, "dSpacing"},
        {"dSpacing", true, "Manual", 1.5f, 4, true, "Name"},
    };
    // Every plot opens a new entry, so the entry number follows the number of cases run so far.
    int entry = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << c.ascending << c.scale << c.log);
        GraphType = c.type;
        XAscending = c.ascending;
        ScaleType = c.scale;
        XMin = c.min;
        XMax = c.max;
        LogScale = c.log;
        LabelType = c.label;
        PlotPeaks();
        ASSERT_EQ(Graph2Count, ++entry);
        Graph2* w = window(entry);
        ASSERT_NE(w, nullptr);
        const bool manual = QString(c.scale) == "Manual";
        const bool d = QString(c.type) == "dSpacing";

        int inRange = 0;
        // A line counts as in range only when it lies strictly between the limits. This matches
        // the next test, where a peak on the lower limit is refused.
        for (const Line& l : mixture) {
            const float x = d ? l.d : l.twoTheta;
            if (!manual || (x > c.min && x < c.max)) ++inRange;
        }
        // With a manual scale the range count is compared; with an automatic scale, the whole peak
        // count.
        EXPECT_EQ(manual ? w->RangeCount : w->GraphPeakCount, inRange);

        const std::vector<Drawn> all = redrawn(w);
        const std::vector<Drawn> st = sticksOf(all, 1);
        ASSERT_EQ(int(st.size()), inRange);
        int q = 0, k = 0;
        // Each stick must lie between x 112 and 552, within 0.01, and stand no higher than 100,
        // whatever the direction or the log axis.
        for (const Drawn& s : st) {
            EXPECT_GE(s.x1, 111.99);
            EXPECT_LE(s.x1, 552.01);
            EXPECT_LE(s.y2, 100.0001);
            if (s.color == uint32_t(Colors[2])) ++q;
            if (s.color == uint32_t(Colors[3])) ++k;
        }
        EXPECT_EQ(q + k, inRange);  // quartz in colour 2, calcite in colour 3
        EXPECT_GT(q, 0);
        EXPECT_GT(k, 0);
        // The x axis runs the way the window says; the grid lists what is drawn.
        EXPECT_EQ(w->Picture1->ScaleWidth(), c.ascending ? 672 : -672);
        // The grid holds only the range peaks when the scale is manual and the axis descends;
        // otherwise every sheet line is listed.
        EXPECT_EQ(w->Grid1->MaxRows(), manual && !c.ascending ? inRange : int(mixture.size()));
        // One label per stick.
        int labels = 0;
        for (const Drawn& t : all)
            if (t.kind == Drawn::Text && (t.text.startsWith("Quartz") || t.text.startsWith("Calcite"))) ++labels;
        // The label count is checked only for Name labels. The other label types are drawn but not
        // counted here.
        if (QString(c.label) == "Name") {
            EXPECT_EQ(labels, inRange);
        }
    }
}

TEST_F(PeakPlotTest, RefusalsAndMessagesOfThePlotCommand) {
    // In each case the plot command must refuse the sheet with one exclamation message. No window
    // may open, and the mouse pointer must be back at the default.
    struct Case {
        const char* name;
        std::vector<std::array<float, 3>> rows;  // two-theta, d, intensity
        const char* type;
        const char* scale;
        float min, max;
        const char* prompt;
        const char* title;
    } cases[] = {
        {"two peaks inside a manual range", {{20, 4, 10}, {30, 3, 20}, {40, 2, 30}, {50, 1.8f, 40}}, "TwoTheta",
         "Manual", 25, 45, "Your scale is incorrect.  You need at least 2 values to plot", "Bad Data"},
        {"a peak on the lower limit", {{20, 4, 10}, {30, 3, 20}, {40, 2, 30}}, "TwoTheta", "Manual", 20, 45,
         "Your scale is incorrect.  You need at least 2 values to plot", "Bad Data"},
        {"limits the wrong way round", {{20, 4, 10}, {30, 3, 20}, {40, 2, 30}}, "TwoTheta", "Manual", 45, 10,
         "Your scale is incorrect.  You need at least 2 values to plot", "Bad Data"},
        {"one peak", {{20, 4, 10}}, "TwoTheta", "Auto", 0, 0, "  Insufficient data to proceed.", "Bad Data Error"},
        {"one peak, manual", {{20, 4, 10}}, "TwoTheta", "Manual", 10, 30,
         "Your scale is incorrect.  You need at least 2 values to plot", "Bad Data"},
        {"no d-spacing in the first row", {{20, 0, 10}, {30, 3, 20}, {40, 2, 30}}, "dSpacing", "Auto", 0, 0,
         "There is missing data.  Check your data before retrying this operation ", "Bad Data"},
        {"no intensity in the first row", {{20, 4, 0}, {30, 3, 20}}, "TwoTheta", "Auto", 0, 0,
         "There is missing data.  Check your data before retrying this operation ", "Bad Data"},
        {"no intensities at all", {{20, 4, 0}, {30, 3, 0}}, "TwoTheta", "Auto", 0, 0, "Plotting Error 12",
         "Plotting Error 12"},
        {"an empty sheet", {}, "TwoTheta", "Auto", 0, 0,
         "There is missing data.  Check your data before retrying this operation ", "Bad Data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows 2 to 10 in columns 1 to 8 are blanked first, so a shorter case does not inherit
        // rows from the case before it.
        sheet->Grid1->setReDraw(false);
        for (int r = 2; r <= 10; ++r)
            for (int col = 1; col <= 8; ++col) sheet->Grid1->SetText(col, r, "");
        sheet->Grid1->setReDraw(true);
        fillRows(c.rows);
        GraphType = c.type;
        ScaleType = c.scale;
        XMin = c.min;
        XMax = c.max;
        DialogScript script;
        script.answer(platform::vbOK);
        PlotPeaks();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, c.prompt);
        EXPECT_EQ(script.last().title, c.title);
        EXPECT_EQ(script.last().style, platform::vbExclamation);
        EXPECT_EQ(Graph2Count, 0);
        EXPECT_EQ(platform::MousePointer(), platform::vbDefault);
    }
    // The sheet refused along d-spacing plots along two-theta.
    sheet->Grid1->SetText(DCol, 2, "");
    // The first row has d 0, which was refused for a d-spacing plot above. A two-theta plot does
    // not need it, and a window opens.
    fillRows({{20, 0, 10}, {30, 3, 20}, {40, 2, 30}});
    GraphType = "TwoTheta";
    ScaleType = "Auto";
    PlotPeaks();
    EXPECT_EQ(Graph2Count, 1);
}

TEST_F(PeakPlotTest, IntensitiesBecomePercentOfTheStrongestAndWindowsTakeNewEntries) {
    // Each intensity is taken as a share of the strongest, 1000: 250, 500 and 1000 become 25, 50
    // and 100 percent.
    fillRows({{20, 4, 250}, {30, 3, 500}, {40, 2, 1000}});
    PlotPeaks();
    EXPECT_FLOAT_EQ(MaxIntensity, 1000);
    EXPECT_EQ(SheetText(IntensityCol, 1), "25.0");
    EXPECT_EQ(SheetText(IntensityCol, 2), "50.0");
    EXPECT_EQ(SheetText(IntensityCol, 3), "100.0");
    EXPECT_EQ(sheet->Grid1->GetText(IntensityCol, 2), "250.0");  // the sheet itself is unchanged
    Graph2* first = window(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->GraphIntensity[1], 25);

    // A second plot takes entry 2 and leaves entry 1 as it was.
    PlotPeaks();
    EXPECT_EQ(Graph2Count, 2);
    EXPECT_EQ(window(1), first);
    ASSERT_NE(window(2), nullptr);
    EXPECT_EQ(window(2)->GraphIndex, 2);
    // Once the first window is closed and deleted, entry 1 is empty but the count stays 2. The
    // second window keeps index 2, so entries are never renumbered.
    first->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Graph2Count, 2);
    EXPECT_EQ(window(1), nullptr);
    EXPECT_EQ(window(2)->GraphIndex, 2);
}

TEST_F(PeakPlotTest, RowLimitOfTheSheetAndTheWindowsThousandPeaks) {
    std::vector<std::array<float, 3>> rows;
    // The 1001 synthetic rows have two-theta from 10 to 110 in steps of 0.1, d falling by 0.005 a
    // row from 9, and intensity cycling from 1 to 100.
    for (int i = 0; i < 1001; ++i) rows.push_back({10 + 0.1f * float(i), 9 - 0.005f * float(i), float(1 + i % 100)});
    // The first 251 rows are entered, and the reader refuses them while AllowManyRows is off.
    fillRows(std::vector<std::array<float, 3>>(rows.begin(), rows.begin() + 251));
    {
        DialogScript script;
        script.answer(platform::vbOK);
        PlotPeaks();  // the 251st row is refused by the reader
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().title, "Cannot Proceed");
        EXPECT_EQ(Graph2Count, 0);
        // The refusal leaves CancelFlag false.
        EXPECT_FALSE(CancelFlag);
    }
    // With the row limit lifted: 1000 peaks load and draw completely, 1001
    // end in the load's message and the plot command's.
    AllowManyRows = true;
    fillRows(std::vector<std::array<float, 3>>(rows.begin(), rows.begin() + 1000));
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GraphPeakCount, 1000);
    EXPECT_EQ(w->Grid1->MaxRows(), 1000);
    // Grid row 1000 holds i = 999: 10 + 0.1 x 999 = 109.9.
    EXPECT_EQ(w->Grid1->GetText(1, 1000), "109.9");
    EXPECT_EQ(sticksOf(redrawn(w), 1).size(), 1000u);

    fillRows(rows);
    // Two OK answers are queued because two messages come: the load's "Plotting Error" and then
    // "Plotting Error 12" from the plot command.
    DialogScript script;
    script.answer(platform::vbOK);
    script.answer(platform::vbOK);
    PlotPeaks();
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].prompt, "Subscript out of range  Check scale and data for missing or duplicated values");
    EXPECT_EQ(script.messages()[0].title, "Plotting Error");
    EXPECT_EQ(script.messages()[1].prompt, "Plotting Error 12");
    // The failed plot still took entry 2, so the count is 2. After the deferred deletes that entry
    // holds no window.
    EXPECT_EQ(Graph2Count, 2);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window(2), nullptr);
}

TEST_F(PeakPlotTest, TheWindowLoadTakesItsOwnCopyOfTheSettings) {
    fillRows({{20, 4, 10}, {30, 3, 100}, {40, 2, 30}});
    // The sheet's path becomes the global FileName and the suffix of the window title.
    sheet->FilePath = "/data/quartz.kvn";
    // The zero global limits do not reach the window, whose limits read 1 and 20.
    XMin = 0;
    XMax = 0;
    // ExtraWide in the global GraphWidth still opens the window at Normal width, with no scroll
    // bar.
    GraphWidth = "ExtraWide";
    CurvePlot = true;
    AxesColor = long(platform::RGB(0, 0, 255));
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FileName, "/data/quartz.kvn");
    EXPECT_EQ(w->windowTitle(), "Plot-/data/quartz.kvn");
    EXPECT_EQ(w->GraphXMin, 1.0f);
    EXPECT_EQ(w->GraphXMax, 20.0f);
    EXPECT_EQ(w->GraphWidthMode, "Normal");
    EXPECT_FALSE(w->HScroll1->isVisible());
    EXPECT_TRUE(w->GraphCurvePlot);
    // A curve window has a top offset of 4, Log Scale disabled and Peak Width enabled. The stick
    // window below has the reverse, with offset 0.
    EXPECT_EQ(w->PlotTopOffset, 4);
    EXPECT_FALSE(w->menuItem("mnuLogScale")->isEnabled());
    EXPECT_TRUE(w->menuItem("mnuPeakWidth")->isEnabled());
    EXPECT_TRUE(w->menuItem("mnuGraphtype2", 0)->isChecked());
    EXPECT_TRUE(w->menuItem("mnuSize2", 0)->isChecked());
    EXPECT_FALSE(w->menuItem("mnuEXtract")->isVisible());
    // Later changes of the settings leave the window as it is.
    AxesColor = 0;
    PlotTitle = "changed";
    EXPECT_EQ(w->GraphAxesColor, double(platform::RGB(0, 0, 255)));
    EXPECT_EQ(w->GraphTitle, "");

    CurvePlot = false;
    PlotPeaks();
    Graph2* sticks = window(2);
    ASSERT_NE(sticks, nullptr);
    EXPECT_TRUE(sticks->menuItem("mnuLogScale")->isEnabled());
    EXPECT_FALSE(sticks->menuItem("mnuPeakWidth")->isEnabled());
    EXPECT_EQ(sticks->PlotTopOffset, 0);
}

TEST_F(PeakPlotTest, FileHelpAndAboutCommandsOfTheWindow) {
    const QString path = testing_support::tempFolder() + "/quartz.kvn";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A file containing one header line stands behind the sheet, so the View command has a
        // real file to hold.
        f.write("Korvane File\r\n");
    }
    fillRows({{20, 4.4f, 100}, {30, 3, 30}, {40, 2.2f, 50}});
    sheet->FilePath = path;
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    FileName = "something else";  // opened elsewhere since
    w->menuItem("mnuView1")->trigger();
    ASSERT_NE(View1::loaded(), nullptr);
    // View opens the window's own file, not the one the global FileName names now.
    EXPECT_EQ(View1::loaded()->heldFile(), path);
    w->menuItem("mnuAbout")->trigger();
    EXPECT_TRUE(frmAbout::instance()->isVisible());
    EXPECT_FALSE(frmAbout::instance()->isModal());
    w->menuItem("mnuContents")->trigger();  // no message either way
    // Undo and Add Noise do nothing; OK closes the window.
    w->menuItem("mnuUndo")->trigger();
    w->menuItem("mnuNoise")->trigger();
    // The QPointer becomes null once the window is deleted, so the posted deferred deletes are
    // sent before the check.
    QPointer<Graph2> gone = w;
    w->Command3D3->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(PeakPlotTest, ColourNumbersBecomeColoursAndLineStyles) {
    // With AutoColors off, the sheet's colour column decides each peak's colour and line style.
    AutoColors = false;
    XRDColor = long(platform::RGB(10, 20, 30));
    // According to the table, codes 1 and 42 take the matching Colors entry, and 0 and 48 fall
    // back to XRDColor. Codes 43 to 46 draw colour 0 in styles 1 to 4, and 47 draws colour 0 in
    // style 0.
    struct Case {
        float code;
        uint32_t color;
        int style;
    } cases[] = {
        {0, platform::RGB(10, 20, 30), 0}, {48, platform::RGB(10, 20, 30), 0}, {1, uint32_t(Colors[1]), 0},
        {42, uint32_t(Colors[42]), 0},     {43, 0, 1},                          {44, 0, 2},
        {45, 0, 3},                        {46, 0, 4},                          {47, 0, 0},
    };
    std::vector<Line> rows;
    // Two-theta of 20 + i puts the sticks along the axis in case order, so st[i] belongs to
    // cases[i].
    for (size_t i = 0; i < std::size(cases); ++i) rows.push_back({"X", 4 - 0.2f * float(i), 50, 20 + float(i), ""});
    fill(rows);
    for (size_t i = 0; i < std::size(cases); ++i)
        sheet->Grid1->SetText(ColorCol, int(i) + 2, QString::number(double(cases[i].code)));
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    const std::vector<Drawn> st = sticksOf(redrawn(w), 1);
    ASSERT_EQ(st.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].code);
        EXPECT_EQ(w->GraphColor[i + 1], float(cases[i].color));
        EXPECT_EQ(w->GraphStyle[i + 1], cases[i].style);
        EXPECT_EQ(st[i].color, cases[i].color);
        EXPECT_EQ(st[i].style, cases[i].style);
    }
}

TEST_F(PeakPlotTest, GridListingsOfTheScaleSetUp) {
    // Window peaks 20, 25, 30, 40, 50 degrees; a manual range 22..45.
    fillRows({{40, 2.2522f, 50}, {20, 4.4363f, 100}, {30, 2.9763f, 30}, {50, 1.8227f, 10}, {25, 3.5588f, 70}});
    ScaleType = "Manual";
    XMin = 22;
    XMax = 45;
    XAscending = false;
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    platform::Grid* g = w->Grid1;
    // Descending two-theta with a manual range: only the range, highest first.
    EXPECT_EQ(g->MaxRows(), 3);
    EXPECT_EQ(g->GetText(1, 1), "40.0");
    EXPECT_EQ(g->GetText(2, 1), "2.2522");
    EXPECT_EQ(g->GetText(1, 3), "25.0");
    EXPECT_EQ(g->HeaderText(0, 1), "2");  // numbered from the range's first peak
    EXPECT_EQ(g->HeaderText(0, 3), "4");

    // A range peak at zero shows an empty cell, not an earlier text.
    w->RangeD[3] = 0;
    // In the range 22..45 the peaks are 25, 30 and 40, so RangeD[3] belongs to 40, which the
    // descending list shows in row 1. LoadPeakGrid then refills the grid from the range arrays.
    w->LoadPeakGrid();
    EXPECT_EQ(g->GetText(2, 1), "");
    EXPECT_EQ(g->GetText(1, 1), "40.0");

    // Ascending: every window peak, d in up to three decimals.
    XAscending = true;
    PlotPeaks();
    platform::Grid* g2 = window(2)->Grid1;
    EXPECT_EQ(g2->MaxRows(), 5);
    EXPECT_EQ(g2->GetText(1, 1), "20.0");
    EXPECT_EQ(g2->GetText(2, 1), "4.436");
    EXPECT_EQ(g2->GetText(1, 5), "50.0");
    // Automatic scale: d in up to six decimals.
    ScaleType = "Auto";
    PlotPeaks();
    EXPECT_EQ(window(3)->Grid1->GetText(2, 1), "4.4363");

    // The analysis set replaces the listing, blank rows keep their numbers.
    Graph2* w3 = window(3);
    // One extracted peak is set up by hand. PlaceText4 lists it with two-theta to two decimals and
    // d to three, and leaves PlotReady at 1.
    w3->ExtractCount = 1;
    w3->ExtractTwoTheta[1] = 26.638f;
    w3->ExtractD[1] = 3.34363f;
    w3->ExtractIntensity[1] = 100;
    w3->ExtractName[1] = "Quartz";
    w3->PlaceText4();
    EXPECT_EQ(w3->Grid1->GetText(1, 1), "26.64");
    EXPECT_EQ(w3->Grid1->GetText(2, 1), "3.344");
    EXPECT_EQ(w3->Grid1->GetText(1, 2), "");
    EXPECT_EQ(w3->Grid1->HeaderText(0, 5), "5");
    EXPECT_EQ(w3->PlotReady, 1);
}

TEST_F(PeakPlotTest, AClickHighlightsThePeakItsRowShowsAndPutsBackTheOneBefore) {
    std::vector<std::array<float, 3>> rows;
    // Ten peaks at 10 to 100 degrees, with d = 10/i and an intensity equal to the angle.
    for (int i = 1; i <= 10; ++i) rows.push_back({10.0f * float(i), 10 / float(i), 10.0f * float(i)});
    fillRows(rows);
    XAscending = false;
    LineWidth = 3;
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    // Peak 4 gets line style 2 so the last click can show that the red mark keeps it.
    w->GraphStyle[4] = 2;
    w->Picture1->setRecording(true);
    const uint32_t red = platform::RGB(255, 0, 0);

    struct Click {
        int row;
        int peak;      // window peak highlighted, 0 for none
        int putBack;   // window peak put back first, 0 for none
    } clicks[] = {
        {1, 10, 10},  // row 1 of a descending list is the largest two-theta; row 1 was current
        {10, 1, 10},
        {10, 1, 1},   // the same row again: put back, then red again
        {0, 0, 0},    // the heading row: ignored
        {11, 0, 0},   // past the peaks: ignored
        {7, 4, 1},    // keeps the peak's line style and the window's width
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.row);
        w->Picture1->clearDrawn();
        const int before = w->CurrentRow;
        // Grid1_Click is called directly. Every call leaves the grid in block mode, whether or not
        // it marks a peak.
        w->Grid1_Click(1, c.row);
        const std::vector<Drawn> drawn = w->Picture1->drawn();
        EXPECT_TRUE(w->Grid1->BlockMode);
        if (!c.peak) {
            EXPECT_TRUE(drawn.empty());
            EXPECT_EQ(w->CurrentRow, before);
            continue;
        }
        // A mark is two lines. First the previous peak is put back in its own colour and height,
        // then the new peak is drawn in red at the window's line width.
        ASSERT_EQ(drawn.size(), 2u);
        const Drawn& back = drawn[0];
        const Drawn& mark = drawn[1];
        EXPECT_FLOAT_EQ(float(back.x1), PeakX(*w, w->GraphTwoTheta[size_t(c.putBack)]));
        EXPECT_FLOAT_EQ(float(back.y2), w->GraphIntensity[size_t(c.putBack)]);
        EXPECT_EQ(back.color, uint32_t(w->GraphColor[size_t(c.putBack)]));
        EXPECT_FLOAT_EQ(float(mark.x1), PeakX(*w, w->GraphTwoTheta[size_t(c.peak)]));
        EXPECT_FLOAT_EQ(float(mark.y2), w->GraphIntensity[size_t(c.peak)]);
        EXPECT_EQ(mark.color, red);
        EXPECT_EQ(mark.width, 3);
        EXPECT_EQ(mark.style, w->GraphStyle[size_t(c.peak)]);
        EXPECT_EQ(w->CurrentRow, c.row);
        EXPECT_EQ(w->Grid1->SelBlockRow(), c.row);
        EXPECT_FLOAT_EQ(w->StickX, float(mark.x1));
    }

    // Not while the grid is being filled, nor after Extract Peaks.
    for (int ready : {0, 1}) {
        w->PlotReady = ready;
        w->ExtractDone = ready == 1;
        w->Grid1->BlockMode = false;
        w->Picture1->clearDrawn();
        w->Grid1_Click(1, 3);
        EXPECT_TRUE(w->Picture1->drawn().empty());
        EXPECT_TRUE(w->Grid1->BlockMode);
    }
}

TEST_F(PeakPlotTest, HighlightingFollowsTheScaleLogAndCurveProfiles) {
    // The 25-degree peak has intensity 0 so the mark on the log axis can be seen to stay flat.
    fillRows({{20, 4.4f, 100}, {25, 3.5f, 0}, {30, 3, 30}, {40, 2.2f, 50}, {50, 1.8f, 10}});
    // Manual ascending: the grid lists every window peak; a row shows the
    // peak in its row and only plotted peaks are marked.
    ScaleType = "Manual";
    XMin = 22;
    XMax = 45;
    LogScale = true;
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    w->Picture1->setRecording(true);
    w->Grid1_Click(1, 4);  // 40 degrees
    std::vector<Drawn> drawn = w->Picture1->drawn();
    ASSERT_FALSE(drawn.empty());
    // The range 22..45 spans 23 degrees over 440 x units. 40 degrees is 18 degrees in, so x = 112
    // + 18 x 440 / 23, about 456.3.
    EXPECT_FLOAT_EQ(float(drawn.back().x1), 112 + (40 - 22) * (440.0f / 23));
    // On the log axis a peak of 50 stands at 50 x log10(50), about 84.95.
    EXPECT_NEAR(drawn.back().y2, 50 * std::log10(50.0), 1e-4);
    w->Picture1->clearDrawn();
    w->Grid1_Click(1, 1);  // 20 degrees lies outside the range: nothing to mark
    EXPECT_TRUE(w->Picture1->drawn().empty());
    // The current row stays 4 because nothing was marked.
    EXPECT_EQ(w->CurrentRow, 4);
    w->Grid1_Click(1, 2);  // intensity 0 on the log scale: a flat red mark
    drawn = w->Picture1->drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn.back().y2, 0);
    EXPECT_EQ(w->CurrentRow, 2);

    // Curve profiles: short marks above the peak; the white put-back starts
    // 4 above it on a two-theta graph with the "Auto" scale.
    CurvePlot = true;
    ScaleType = "Auto";
    PlotPeaks();
    Graph2* c = window(2);
    ASSERT_NE(c, nullptr);
    c->Picture1->setRecording(true);
    c->Grid1_Click(1, 3);
    drawn = c->Picture1->drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].color, platform::RGB(255, 255, 255));
    // The white line runs from 104 to 108 above the peak of 100. The red mark runs from 35 to 38
    // on the peak of 30 and is 1 wide.
    EXPECT_FLOAT_EQ(float(drawn[0].y1), 100 + 4);
    EXPECT_FLOAT_EQ(float(drawn[0].y2), 100 + 8);
    EXPECT_EQ(drawn[1].color, platform::RGB(255, 0, 0));
    EXPECT_FLOAT_EQ(float(drawn[1].y1), 30 + 5);
    EXPECT_FLOAT_EQ(float(drawn[1].y2), 30 + 8);
    EXPECT_EQ(drawn[1].width, 1);
}

TEST_F(PeakPlotTest, ADoubleClickPicksThePeakAndMarksItFullHeight) {
    fillRows({{20, 4.4f, 100}, {30, 3, 30}, {40, 2.2f, 50}});
    GraphType = "dSpacing";
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    w->Picture1->setRecording(true);
    // A d-spacing list is ascending by d: row 1 is the 40-degree peak.
    w->Grid1_DblClick(1, 1);
    // Double-clicking the same row twice makes two picks of the same peak; duplicates are kept, as
    // PickedTwoTheta[2] equal to [1] shows.
    w->Grid1_DblClick(1, 1);
    w->Grid1_DblClick(1, 0);  // the heading row picks nothing
    // Row 4 lies past the three peaks and picks nothing, so there are still two picks.
    w->Grid1_DblClick(1, 4);
    ASSERT_EQ(w->PickedCount, 2);
    EXPECT_FLOAT_EQ(w->PickedTwoTheta[1], 40);
    EXPECT_FLOAT_EQ(w->PickedD[1], 2.2f);
    EXPECT_FLOAT_EQ(w->PickedIntensity[1], 50);
    EXPECT_EQ(w->PickedTwoTheta[2], w->PickedTwoTheta[1]);
    const std::vector<Drawn> drawn = w->Picture1->drawn();
    ASSERT_EQ(drawn.size(), 2u);
    for (const Drawn& d : drawn) {
        // Each pick draws one RGB(0, 0, 128) line from 100 down to 0 at x 112. That is where the
        // 40-degree peak, the smallest d, stands on the ascending d axis.
        EXPECT_EQ(d.color, platform::RGB(0, 0, 128));
        EXPECT_FLOAT_EQ(float(d.x1), 112);
        EXPECT_EQ(d.y1, 100);
        EXPECT_EQ(d.y2, 0);
        EXPECT_EQ(d.width, 1);
    }
    // At most 1000 picks.
    w->PickedCount = 1000;
    w->Grid1_DblClick(1, 2);
    EXPECT_EQ(w->PickedCount, 1000);
}

TEST_F(PeakPlotTest, PlacedLabelsOfTheHighlightedPeakSurviveARedraw) {
    fillRows({{20, 4.4f, 100}, {30, 3, 30}, {40, 2.2f, 50}});
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    w->Grid1->setFocus();
    // The click on row 2 marks the 30-degree peak, and its block is selected. DrawPeakLabels with
    // the TwoTheta type then stores one label for that peak and sets the type back to None.
    w->Grid1_Click(2, 2);
    w->Grid1->selectBlock(2, 2, 2, 2);
    w->GraphLabelType = "TwoTheta";
    w->DrawPeakLabels();
    ASSERT_EQ(w->LabelCount, 1);
    EXPECT_EQ(w->LabelText[1], "30.0");
    EXPECT_FLOAT_EQ(w->LabelX[1], PeakX(*w, 30));
    EXPECT_FLOAT_EQ(w->LabelY[1], 30);
    EXPECT_EQ(w->GraphLabelType, "None");
    int found = 0;
    // The position check, y2 at 30 and x at the label's x, tells the placed label apart from the
    // same text drawn as an axis tick.
    for (const Drawn& t : redrawn(w))
        if (t.kind == Drawn::Text && t.text == "30.0" && std::abs(t.y2 - 30) < 1e-4 &&
            std::abs(t.x1 - w->LabelX[1]) < 1e-4)
            ++found;
    EXPECT_EQ(found, 1);  // the tick label "30.0" stands below the axis
}

TEST_F(PeakPlotTest, ResizingRedrawsOnlyOnceTheWindowIsReady) {
    fillRows({{20, 4.4f, 100}, {30, 3, 30}, {40, 2.2f, 50}});
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    w->Picture1->setRecording(true);
    w->Picture1->clearDrawn();
    // With PlotReady at 0 the resize repaints nothing, so the recording stays empty.
    w->PlotReady = 0;
    w->resize(w->width() + 40, w->height() + 30);
    QApplication::processEvents();
    EXPECT_TRUE(w->Picture1->drawn().empty());
    w->PlotReady = 1;
    // Zoom mode is on before the second resize. The repaint starts with a Clear, draws the 3
    // sticks, ends zoom mode and sets the pointer to 2.
    w->ZoomMode = true;
    w->menuItem("mnuZoom")->setChecked(true);
    w->resize(w->width() + 40, w->height() + 30);
    QApplication::processEvents();
    const std::vector<Drawn> drawn = w->Picture1->drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().kind, Drawn::Clear);
    EXPECT_EQ(sticksOf(drawn, 1).size(), 3u);
    EXPECT_FALSE(w->ZoomMode);
    EXPECT_FALSE(w->menuItem("mnuZoom")->isChecked());
    EXPECT_EQ(w->Picture1->MousePointer(), 2);
    // The picture fills the panel.
    EXPECT_EQ(w->Picture1->size(), w->Panel3D2->contentsRect().size());
}

TEST_F(PeakPlotTest, AnExtraWidePictureIsTwiceTheViewportAndScrollsSideways) {
    fillRows({{20, 4.4f, 100}, {30, 3, 30}, {40, 2.2f, 50}});
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    // Picture2's width is the reference for the doubled picture.
    const int viewport = w->Picture2->width();
    w->GraphWidthMode = "ExtraWide";
    w->Picture1->setRecording(true);
    w->Redraw();
    EXPECT_FALSE(w->HScroll1->isHidden());
    EXPECT_EQ(w->Picture1->width(), 2 * viewport);
    EXPECT_EQ(w->HScroll1->minimum(), 1);
    // The scroll range runs from 1 to half of the picture's Width, counted in the picture's own
    // units.
    EXPECT_NEAR(w->HScroll1->maximum(), w->Picture1->Width() / 2, 1);
    EXPECT_EQ(w->HScroll1->value(), 1);
    EXPECT_EQ(w->Picture1->x(), 0);
    // Intensity ticks are 3 long on the wide picture.
    bool shortTick = false;
    for (const Drawn& d : w->Picture1->drawn())
        if (d.kind == Drawn::Line && d.x1 == 596 && d.y1 == 10 && d.x2 == 599) shortTick = true;
    EXPECT_TRUE(shortTick);
    // Scrolling moves the picture's left edge to 1 minus the value (twips).
    w->HScroll1->setValue(1501);
    EXPECT_EQ(w->Picture1->Left(), -1500);
    // Every redraw starts at the left end again; back to normal width hides the bar.
    w->Redraw();
    EXPECT_EQ(w->Picture1->x(), 0);
    w->GraphWidthMode = "Normal";
    w->Redraw();
    EXPECT_TRUE(w->HScroll1->isHidden());
    EXPECT_EQ(w->Picture1->width(), viewport);
}

TEST_F(PeakPlotTest, OptionsDialogShowsTheSettingsAndAppliesThemOnItsButtons) {
    GraphType = "dSpacing";
    XAscending = true;
    CurvePlot = true;
    LabelType = "Text";
    ScaleType = "Manual";
    XMin = 5;
    XMax = 60;
    LineWidth = 3;
    PlotTitle = "Calcite";
    // The menu item opens the dialog without making it modal, filled from the globals set above.
    frame()->menuItem("mnuGraphOptions")->trigger();
    Options* dlg = OptionsForm();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->windowTitle(), "Peak Options");
    EXPECT_TRUE(dlg->Graphtype[2]->isChecked());
    EXPECT_TRUE(dlg->Appear[1]->isChecked());
    EXPECT_TRUE(dlg->Label[0]->isChecked());  // "Text" has no option: "none*" stays
    EXPECT_TRUE(dlg->Scaletype[1]->isChecked());
    EXPECT_TRUE(dlg->Text1->isEnabled());
    EXPECT_EQ(dlg->Text1->text(), "5");
    EXPECT_EQ(dlg->Text2->text(), "60");
    EXPECT_EQ(dlg->Text4->text(), "3");
    EXPECT_EQ(dlg->Text3->text(), "Calcite");
    // The toolbar button brings the same dialog forward.
    frame()->Toolbar1_ButtonClick("Plot Peaks");
    EXPECT_EQ(OptionsForm(), dlg);

    // A scale outside 1..105 is refused; what came before it is applied.
    dlg->Graphtype[1]->setChecked(true);
    dlg->Check3D1->setChecked(true);
    dlg->Text1->setText("0.5");
    dlg->Text3->setText("new title");
    {
        DialogScript script;
        script.answer(platform::vbOK);
        // Command3D2_Click applies the options in turn. The 0.5 limit is refused after the type,
        // direction, scale, label and log settings have been applied, but before the title, which
        // stays Calcite.
        dlg->Command3D2_Click();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "Your scale is incorrect.  You must use values between 1 and 105");
        EXPECT_EQ(script.last().title, "Bad Data");
    }
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(GraphType, "TwoTheta");
    EXPECT_FALSE(XAscending);
    EXPECT_EQ(ScaleType, "Manual");
    EXPECT_EQ(LabelType, "None");
    EXPECT_FALSE(LogScale);  // curve profiles never start on a log axis
    EXPECT_EQ(PlotTitle, "Calcite");

    // A limit that is no number changes nothing.
    dlg->Text1->setText("abc");
    dlg->Appear[0]->setChecked(true);
    {
        DialogScript script;
        script.answer(platform::vbOK);
        dlg->Command3D2_Click();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().title, "Bad Data");
    }
    // CurvePlot is still true, so the switch to sticks is not applied when the limit is refused.
    EXPECT_TRUE(CurvePlot);

    // Under "automatic" the limits are not read.
    dlg->Scaletype[0]->click();
    EXPECT_FALSE(dlg->Text1->isEnabled());
    dlg->Text4->setText("2.5");
    QPointer<Options> gone = dlg;
    dlg->Command3D2->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());  // OK closes (unloads) the dialog
    EXPECT_EQ(ScaleType, "Auto");
    EXPECT_EQ(XMin, 0.5f);
    EXPECT_FALSE(CurvePlot);
    EXPECT_TRUE(LogScale);
    // The width 2.5 becomes 2, as the table in the next test also shows.
    EXPECT_EQ(LineWidth, 2);
    EXPECT_EQ(PlotTitle, "new title");
}

TEST_F(PeakPlotTest, OptionsLineWidthAndTheCloseBox) {
    struct Case {
        const char* text;
        int width;
    } cases[] = {{"0", 1}, {"5", 1}, {"-2", 1}, {"1e9", 1}, {"3.5", 4}, {"2.5", 2}, {"4", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case opens a fresh dialog, since OK closes and deletes it.
        ShowOptions();
        Options* dlg = OptionsForm();
        dlg->Text4->setText(c.text);
        dlg->Command3D2_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(LineWidth, c.width);
    }
    {
        ShowOptions();
        Options* dlg = OptionsForm();
        dlg->Text4->setText("wide");
        DialogScript script;
        script.answer(platform::vbOK);
        dlg->Command3D2_Click();
        // A width that is not a number is refused with "Incorrect Format", and the dialog stays
        // open.
        EXPECT_EQ(script.last().title, "Incorrect Format");
        EXPECT_TRUE(dlg->isVisible());
        // The close box applies nothing.
        dlg->Graphtype[2]->setChecked(true);
        dlg->Text3->setText("never");
        dlg->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        // Escape closes it too; the next showing loads the settings afresh.
        ShowOptions();
        QPointer<Options> dlg = OptionsForm();
        dlg->Text4->setText("1");
        QTest::keyClick(dlg, Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dlg.isNull());
        ShowOptions();
        // The reopened dialog shows 4, the width from the last accepted case, not the 1 typed
        // before Escape.
        EXPECT_EQ(OptionsForm()->Text4->text(), "4");
    }
    // Type, title and width are unchanged, so neither the close box nor Escape applied anything.
    EXPECT_EQ(GraphType, "TwoTheta");
    EXPECT_EQ(PlotTitle, "");
    EXPECT_EQ(LineWidth, 4);
}

TEST_F(PeakPlotTest, ThePlotButtonPlotsTheActiveSheetAndClosesTheDialog) {
    fill(quartzLines());
    ShowOptions();
    Options* dlg = OptionsForm();
    // Sticks and the two-theta label are chosen in the dialog; the Plot button applies them, plots
    // the active sheet and closes the dialog.
    dlg->Appear[0]->setChecked(true);
    dlg->Label[1]->setChecked(true);
    QPointer<Options> gone = dlg;
    dlg->Command3D1->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    ASSERT_EQ(Graph2Count, 1);
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->GraphCurvePlot);
    EXPECT_EQ(w->GraphLabelType, "TwoTheta");
    const std::vector<Drawn> all = redrawn(w);
    // "26.64" is the strongest quartz line, labelled by its two-theta.
    EXPECT_NE(findText(all, "26.64"), nullptr);
    EXPECT_EQ(platform::MousePointer(), platform::vbDefault);

    // A refused plot closes the dialog as well.
    sheet->Grid1->setReDraw(false);
    for (int r = 2; r <= 40; ++r)
        for (int c = 1; c <= 8; ++c) sheet->Grid1->SetText(c, r, "");
    sheet->Grid1->setReDraw(true);
    ShowOptions();
    gone = OptionsForm();
    DialogScript script;
    script.answer(platform::vbOK);
    gone->Command3D1_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(script.last().title, "Bad Data");
    // No new window opens, so the count stays 1.
    EXPECT_EQ(Graph2Count, 1);
}
