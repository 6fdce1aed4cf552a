// The peak-pattern window: its file, help and about commands, the grid
// listing of the scale set-up, highlighting of picked peaks by click and
// double click, and redrawing on resize and on an extra-wide picture.
#include "peakplot/PeakPlotFixture.h"

using namespace plot_test;
using peak_plot_test::PeakPlotTest;
using platform::Drawn;
using testing_support::DialogScript;

TEST_F(PeakPlotTest, FileHelpAndAboutCommandsOfTheWindow) {
    const QString path = testing_support::tempFolder() + "/quartz.kvn";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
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
    EXPECT_EQ(View1::loaded()->heldFile(), path);
    w->menuItem("mnuAbout")->trigger();
    EXPECT_TRUE(frmAbout::instance()->isVisible());
    EXPECT_FALSE(frmAbout::instance()->isModal());
    w->menuItem("mnuContents")->trigger();  // no message either way
    // Undo and Add Noise do nothing; OK closes the window.
    w->menuItem("mnuUndo")->trigger();
    w->menuItem("mnuNoise")->trigger();
    QPointer<Graph2> gone = w;
    w->Command3D3->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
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
    for (int i = 1; i <= 10; ++i) rows.push_back({10.0f * float(i), 10 / float(i), 10.0f * float(i)});
    fillRows(rows);
    XAscending = false;
    LineWidth = 3;
    PlotPeaks();
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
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
        w->Grid1_Click(1, c.row);
        const std::vector<Drawn> drawn = w->Picture1->drawn();
        EXPECT_TRUE(w->Grid1->BlockMode);
        if (!c.peak) {
            EXPECT_TRUE(drawn.empty());
            EXPECT_EQ(w->CurrentRow, before);
            continue;
        }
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
        w->PeaksExtracted = ready == 1;
        w->Grid1->BlockMode = false;
        w->Picture1->clearDrawn();
        w->Grid1_Click(1, 3);
        EXPECT_TRUE(w->Picture1->drawn().empty());
        EXPECT_TRUE(w->Grid1->BlockMode);
    }
}

TEST_F(PeakPlotTest, HighlightingFollowsTheScaleLogAndCurveProfiles) {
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
    EXPECT_FLOAT_EQ(float(drawn.back().x1), 112 + (40 - 22) * (440.0f / 23));
    EXPECT_NEAR(drawn.back().y2, 50 * std::log10(50.0), 1e-4);
    w->Picture1->clearDrawn();
    w->Grid1_Click(1, 1);  // 20 degrees lies outside the range: nothing to mark
    EXPECT_TRUE(w->Picture1->drawn().empty());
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
    w->Grid1_DblClick(1, 1);
    w->Grid1_DblClick(1, 0);  // the heading row picks nothing
    w->Grid1_DblClick(1, 4);
    ASSERT_EQ(w->PickedCount, 2);
    EXPECT_FLOAT_EQ(w->PickedTwoTheta[1], 40);
    EXPECT_FLOAT_EQ(w->PickedD[1], 2.2f);
    EXPECT_FLOAT_EQ(w->PickedIntensity[1], 50);
    EXPECT_EQ(w->PickedTwoTheta[2], w->PickedTwoTheta[1]);
    const std::vector<Drawn> drawn = w->Picture1->drawn();
    ASSERT_EQ(drawn.size(), 2u);
    for (const Drawn& d : drawn) {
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
    w->PlotReady = 0;
    w->resize(w->width() + 40, w->height() + 30);
    QApplication::processEvents();
    EXPECT_TRUE(w->Picture1->drawn().empty());
    w->PlotReady = 1;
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
    const int viewport = w->Picture2->width();
    w->GraphWidthMode = "ExtraWide";
    w->Picture1->setRecording(true);
    w->Redraw();
    EXPECT_FALSE(w->HScroll1->isHidden());
    EXPECT_EQ(w->Picture1->width(), 2 * viewport);
    EXPECT_EQ(w->HScroll1->minimum(), 1);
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
