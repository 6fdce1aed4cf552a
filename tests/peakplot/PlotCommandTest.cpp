// The plot command: from a sheet holding real reference lines to a
// peak-pattern window, its colours and layouts, its refusals and messages,
// its row limits and the window's own copy of the settings.
#include "peakplot/PeakPlotFixture.h"

using namespace plot_test;
using peak_plot_test::PeakPlotTest;
using platform::Drawn;
using testing_support::DialogScript;

TEST_F(PeakPlotTest, QuartzLinesBecomeAPeakPatternWindow) {
    const std::vector<Line> quartz = quartzLines();
    // The quartz reference list holds 31 lines; the checks below count on that.
    ASSERT_EQ(quartz.size(), 31u);
    fill(quartz);
    LineWidth = 2;
    PlotTitle = "Quartz";
    Wavelength = "CuKa1=1.540562";
    // The value is reset so the check after PlotPeaks shows it was parsed from the text after "=".
    WavelengthValue = 0;
    PlotPeaks();
    EXPECT_NEAR(WavelengthValue, 1.540562, 1e-6);

    // Graph2Count counts windows made, and window(1) is the first entry.
    ASSERT_EQ(Graph2Count, 1);
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());                   // a top-level window
    EXPECT_EQ(ActiveSheet(), sheet);              // the frame's active child stays the sheet
    EXPECT_EQ(w->GraphIndex, 1);
    EXPECT_EQ(w->PlotReady, 1);
    EXPECT_EQ(w->GraphPeakCount, 31);
    // A new window's extract set starts as all of its peaks.
    EXPECT_EQ(w->ExtractCount, 31);
    // The sheet has no file path, so the title is just "Plot-".
    EXPECT_EQ(w->windowTitle(), "Plot-");
    EXPECT_EQ(w->Label4->text(), "CuKa1=1.540562");
    EXPECT_EQ(w->GraphWidthMode, "Normal");
    EXPECT_EQ(w->GraphTitle, "Quartz");
    // MaxIntensity is the strongest raw intensity; here it is already 100.
    EXPECT_FLOAT_EQ(MaxIntensity, 100);
    for (int i = 1; i <= 31; ++i) {
        EXPECT_EQ(w->GraphColor[size_t(i)], float(Colors[2]));  // one crystal: colour number 2
        EXPECT_EQ(w->GraphName[size_t(i)], "Quartz");
        if (i > 1) {
            // The window holds its peaks in rising two-theta order.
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
    // Two-theta shows two decimals and d four; the intensity 100 shows as "100", not "100.0".
    EXPECT_EQ(g->GetText(1, 1), "20.86");
    EXPECT_EQ(g->GetText(2, 1), "4.2556");
    EXPECT_EQ(g->GetText(3, 1), "19.8");
    EXPECT_EQ(g->GetText(4, 1), "1 0 0");
    EXPECT_EQ(g->GetText(5, 1), "Quartz");
    EXPECT_EQ(g->GetText(1, 2), "26.64");
    EXPECT_EQ(g->GetText(3, 2), "100");
    // The row headings number the peaks from 1 to 31.
    EXPECT_EQ(g->HeaderText(0, 31), "31");

    // Sticks from the first tick to the last, the strongest line 100 high.
    const std::vector<Drawn> st = sticksOf(redrawn(w), 2);
    ASSERT_EQ(st.size(), 31u);
    // The axis runs from x 112 to 552, 440 units for the whole range, with the lowest and highest
    // two-theta on its ends.
    EXPECT_FLOAT_EQ(float(st.front().x1), 112);
    EXPECT_FLOAT_EQ(float(st.back().x1), 552);
    // st[1] is the 26.64 line at 100 percent; st[0] is 20.86 at 19.8.
    EXPECT_FLOAT_EQ(float(st[1].y2), 100);
    EXPECT_FLOAT_EQ(float(st[0].y2), 19.8f);
    for (const Drawn& d : st) EXPECT_EQ(d.color, uint32_t(Colors[2]));
}

TEST_F(PeakPlotTest, QuartzAndCalciteGetTwoColoursInEveryLayout) {
    std::vector<Line> mixture = quartzLines();
    // Calcite's lines are read from the mineral table and appended after quartz's 31.
    for (const Line& l : readLines(QStringLiteral(KORVANE_FIXTURES "/../../data/minerals/source/lines.csv"), {"Calcite"}))
        mixture.push_back(l);
    const int quartz = 31, calcite = int(mixture.size()) - quartz;
    // Enough calcite lines are needed for both colours to show in every layout.
    ASSERT_GT(calcite, 30);
    fill(mixture);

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
    // Each case plots a new window, so the entry number follows the window count.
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
        for (const Line& l : mixture) {
            const float x = d ? l.d : l.twoTheta;
            // The limits are exclusive: a line exactly on XMin or XMax is left out.
            if (!manual || (x > c.min && x < c.max)) ++inRange;
        }
        // A manual range counts its peaks in RangeCount, an automatic one in GraphPeakCount.
        EXPECT_EQ(manual ? w->RangeCount : w->GraphPeakCount, inRange);

        const std::vector<Drawn> all = redrawn(w);
        const std::vector<Drawn> st = sticksOf(all, 1);
        // Width 1 is the default line width, so there is one stick per line in range.
        ASSERT_EQ(int(st.size()), inRange);
        int q = 0, k = 0;
        for (const Drawn& s : st) {
            // A 0.01 tolerance allows for rounding at the axis ends 112 and 552.
            EXPECT_GE(s.x1, 111.99);
            EXPECT_LE(s.x1, 552.01);
            // No stick rises above 100, log scale or not.
            EXPECT_LE(s.y2, 100.0001);
            if (s.color == uint32_t(Colors[2])) ++q;
            if (s.color == uint32_t(Colors[3])) ++k;
        }
        EXPECT_EQ(q + k, inRange);  // quartz in colour 2, calcite in colour 3
        EXPECT_GT(q, 0);
        EXPECT_GT(k, 0);
        // The x axis runs the way the window says; the grid lists what is drawn.
        EXPECT_EQ(w->Picture1->ScaleWidth(), c.ascending ? 672 : -672);
        // Only a manual, descending layout limits the grid to the range; every other layout lists
        // all lines.
        EXPECT_EQ(w->Grid1->MaxRows(), manual && !c.ascending ? inRange : int(mixture.size()));
        // One label per stick.
        int labels = 0;
        for (const Drawn& t : all)
            if (t.kind == Drawn::Text && (t.text.startsWith("Quartz") || t.text.startsWith("Calcite"))) ++labels;
        // Only "Name" labels start with a mineral name, so only that layout is counted.
        if (QString(c.label) == "Name") {
            EXPECT_EQ(labels, inRange);
        }
    }
}

// Each case must end in exactly one exclamation box and no window.
TEST_F(PeakPlotTest, RefusalsAndMessagesOfThePlotCommand) {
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
        // Earlier cases filled more rows; clearing them keeps the stale rows out of this case.
        clearRows(10);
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
        // The busy pointer is restored even on a refusal.
        EXPECT_EQ(platform::MousePointer(), platform::vbDefault);
    }
    // The sheet refused along d-spacing plots along two-theta.
    sheet->Grid1->SetText(DCol, 2, "");
    fillRows({{20, 0, 10}, {30, 3, 20}, {40, 2, 30}});
    GraphType = "TwoTheta";
    ScaleType = "Auto";
    PlotPeaks();
    EXPECT_EQ(Graph2Count, 1);
}

TEST_F(PeakPlotTest, IntensitiesBecomePercentOfTheStrongestAndWindowsTakeNewEntries) {
    // Intensities become a percentage of the strongest: 250 of 1000 gives 25.0, 500 gives 50.0.
    fillRows({{20, 4, 250}, {30, 3, 500}, {40, 2, 1000}});
    PlotPeaks();
    EXPECT_FLOAT_EQ(MaxIntensity, 1000);
    EXPECT_EQ(SheetText(IntensityCol, 1), "25.0");
    EXPECT_EQ(SheetText(IntensityCol, 2), "50.0");
    EXPECT_EQ(SheetText(IntensityCol, 3), "100.0");
    // SheetText reads the scaled copy; the grid still shows the raw 250.0.
    EXPECT_EQ(sheet->Grid1->GetText(IntensityCol, 2), "250.0");  // the sheet itself is unchanged
    Graph2* first = window(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->GraphIntensity[1], 25);

    // A second plot adds a window with entry and GraphIndex 2 and leaves the first one in place.
    PlotPeaks();
    EXPECT_EQ(Graph2Count, 2);
    EXPECT_EQ(window(1), first);
    ASSERT_NE(window(2), nullptr);
    EXPECT_EQ(window(2)->GraphIndex, 2);
    // Closing a window empties its entry, but the count and the other windows' indexes stay as
    // they were.
    first->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Graph2Count, 2);
    EXPECT_EQ(window(1), nullptr);
    EXPECT_EQ(window(2)->GraphIndex, 2);
}

TEST_F(PeakPlotTest, RowLimitOfTheSheetAndTheWindowsThousandPeaks) {
    std::vector<std::array<float, 3>> rows;
    // 1001 rows: two-theta 10 + 0.1 i, d falling from 9, intensity cycling from 1 to 100.
    for (int i = 0; i < 1001; ++i) rows.push_back({10 + 0.1f * float(i), 9 - 0.005f * float(i), float(1 + i % 100)});
    // 251 rows go over the sheet reader's limit.
    fillRows(std::vector<std::array<float, 3>>(rows.begin(), rows.begin() + 251));
    {
        DialogScript script;
        script.answer(platform::vbOK);
        PlotPeaks();  // the 251st row is refused by the reader
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().title, "Cannot Proceed");
        EXPECT_EQ(Graph2Count, 0);
        // The refusal does not leave CancelFlag set.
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
    // Row 1000 is i = 999: 10 + 99.9 gives 109.9.
    EXPECT_EQ(w->Grid1->GetText(1, 1000), "109.9");
    EXPECT_EQ(sticksOf(redrawn(w), 1).size(), 1000u);

    // The full 1001 rows exceed the window's 1000 peaks.
    fillRows(rows);
    DialogScript script;
    script.answer(platform::vbOK);
    script.answer(platform::vbOK);
    PlotPeaks();
    ASSERT_EQ(script.messages().size(), 2u);
    // The failed load reports first; the plot command then adds its own error.
    EXPECT_EQ(script.messages()[0].prompt, "Subscript out of range  Check scale and data for missing or duplicated values");
    EXPECT_EQ(script.messages()[0].title, "Plotting Error");
    EXPECT_EQ(script.messages()[1].prompt, "Plotting Error 12");
    // The failed window was still counted; only the deferred delete empties its entry.
    EXPECT_EQ(Graph2Count, 2);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window(2), nullptr);
}

TEST_F(PeakPlotTest, TheWindowLoadTakesItsOwnCopyOfTheSettings) {
    fillRows({{20, 4, 10}, {30, 3, 100}, {40, 2, 30}});
    // The sheet's path becomes FileName and the window title.
    sheet->FilePath = "/data/quartz.kvn";
    // Zero limits come out as 1 and 20 in the window.
    XMin = 0;
    XMax = 0;
    // ExtraWide is asked for, but this curve-plot window keeps the normal width and hides the
    // scroll bar.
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
    // A curve plot leaves 4 at the top, a stick plot 0; the log menu is enabled only for sticks
    // and the peak-width menu only for curves.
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

TEST_F(PeakPlotTest, ColourNumbersBecomeColoursAndLineStyles) {
    // With automatic colours off, each row's colour number from ColorCol is used.
    AutoColors = false;
    // XRDColor is the fallback for codes 0 and 48.
    XRDColor = long(platform::RGB(10, 20, 30));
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
    // Two-theta rises 20, 21, ... so the sticks come out in case order; d falls from 4 in steps of
    // 0.2.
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
        // GraphColor holds the colour as a float.
        EXPECT_EQ(w->GraphColor[i + 1], float(cases[i].color));
        EXPECT_EQ(w->GraphStyle[i + 1], cases[i].style);
        EXPECT_EQ(st[i].color, cases[i].color);
        EXPECT_EQ(st[i].style, cases[i].style);
    }
}

// Two-theta values no diffractometer gives stretch the pattern far beyond
// the picture: one typed without its decimal point (396600 for 39.66), or
// counts pasted into the two-theta column (pairs a thousand apart, which
// the profile joins).  The curve plot chosen in Peak Options and plotted with
// its button keeps its baseline noise to steps of at least one picture unit
// and its joins to a bounded number of samples, instead of one piece per
// degree and per hundredth of a degree (hundreds of thousands of pieces,
// seconds and hundreds of megabytes at every redraw).
TEST_F(PeakPlotTest, MistypedTwoThetasKeepTheCurvePlotWithinThePicture) {
    // Ten pairs a thousand apart and ten thousand between pairs: 1000 and 2000, 11000 and 12000,
    // up to 92000.
    std::vector<std::array<float, 3>> counts;
    for (int k = 0; k < 10; ++k) {
        counts.push_back({1000.0f + 10000.0f * float(k), 0, 50});
        counts.push_back({2000.0f + 10000.0f * float(k), 0, 50});
    }
    const struct {
        const char* name;
        std::vector<std::array<float, 3>> rows;  // two-theta, d, intensity
    } cases[] = {
        {"a decimal point left out", {{20.86f, 4.255f, 22}, {26.64f, 3.343f, 100}, {36.54f, 2.457f, 8}, {396600, 0, 12}}},
        {"counts in the two-theta column", counts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRows(30);
        fillRows(c.rows);
        const int before = Graph2Count;
        // The dialog closed by the last Plot goes, as the event loop lets it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The toolbar opens the dialog that real mouse clicks then drive.
        frame()->toolButton(QStringLiteral("Plot Peaks"))->trigger();
        Options* options = Options::loaded();
        ASSERT_TRUE(options && options->isVisible());
        // Clicks are sent as real events, so the window must be shown on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
        QRadioButton* curve = options->Appear[1];  // "Curve Plot*"
        // The click lands 6 pixels in, on the radio indicator, to choose the curve plot.
        QTest::mouseClick(curve, Qt::LeftButton, {}, QPoint(6, curve->height() / 2));
        ASSERT_TRUE(curve->isChecked());
        QTest::mouseClick(options->Command3D1, Qt::LeftButton);  // Plot
        ASSERT_EQ(Graph2Count, before + 1);
        // The newest window is the entry numbered by the count.
        Graph2* w = window(Graph2Count);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->GraphCurvePlot);
        EXPECT_EQ(w->GraphPeakCount, int(c.rows.size()));
        // Every line piece of the redraw is counted, along with the rightmost x any piece reaches.
        size_t pieces = 0;
        float right = 0;
        for (const Drawn& d : redrawn(w)) {
            if (d.kind != Drawn::Line) continue;
            ++pieces;
            right = std::max(right, float(std::max(d.x1, d.x2)));
        }
        EXPECT_LT(pieces, 100000u);
        // The pattern still reaches the last peak at the right end of the axis.
        EXPECT_GE(right, 552.0f);
    }
}
