// The zoom view: zoom mode from the window's menu, a rectangle dragged with
// the mouse over the real window, the zoom axes and the zoomed sticks and
// curve profiles, which are the window's own pattern under another scale.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <cmath>

#include "app/AppState.h"
#include "peakplot/PlotTestSupport.h"
#include "peakplot/WindowFixture.h"
#include "peakplot/engine/CurveGeometry.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Scale.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/PlotPeaks.h"
#include "peakplot/PlotSettings.h"
#include "peakplot/zoom/ZoomGraph.h"
#include "peakplot/zoom/ZoomView.h"
#include "platform/Desktop.h"
#include "platform/PictureBox.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace plot_test;
using namespace window_test;
using platform::Drawn;
using platform::RecordingSurface;
using testing_support::DialogScript;

namespace {

const uint32_t Grey = platform::RGB(160, 160, 160);

// The quartz lines plotted from a sheet with the given settings.
Graph2* plotQuartz(bool curve, const char* type, bool ascending = true) {
    enterQuartzLines();
    CurvePlot = curve;
    GraphType = type;
    XAscending = ascending;
    LabelType = "Code";
    LineWidth = 2;  // the pattern's lines stand apart from the axes' (width 1 and 3)
    return plotShownWindow();
}

QPoint device(Graph2* w, double x, double y) {
    return w->Picture1->toDevice(x, y).toPoint();
}

// A drag with the left button over the window's picture, in its picture
// units.
void drag(Graph2* w, QPointF from, QPointF to) {
    QWidget* p = w->Picture1;
    QTest::mousePress(p, Qt::LeftButton, {}, device(w, from.x(), from.y()));
    QTest::mouseMove(p, device(w, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
    QTest::mouseMove(p, device(w, to.x(), to.y()));
    QTest::mouseRelease(p, Qt::LeftButton, {}, device(w, to.x(), to.y()));
}

// Zoom mode on from the menu; the zoom window made ready to record.
platform::PictureBox* zoomOn(Graph2* w) {
    w->menuItem("mnuZoom")->trigger();
    EXPECT_TRUE(w->ZoomMode);
    EXPECT_TRUE(w->menuItem("mnuZoom")->isChecked());
    platform::PictureBox* z = ZoomGraph::instance()->Picture1;
    z->setRecording(true);
    z->clearDrawn();
    return z;
}

std::vector<Drawn> linesOf(const platform::Surface& s, int width) {
    std::vector<Drawn> out;
    for (const Drawn& d : lines(s))
        if (d.width == width) out.push_back(d);
    return out;
}

}  // namespace

TEST(ZoomAxes, TheBandBecomesTheScaleWithAGridOverItAndTheFrameTicks) {
    struct Case {
        const char* name;
        QPointF start, end;
        bool ascending;
        ZoomBand band;
    } cases[] = {
        {"a drag down", {300, 90}, {400, 50}, true, {300, 90, 100, 40}},
        {"a drag up zooms the same rectangle", {300, 50}, {400, 90}, true, {300, 90, 100, 40}},
        {"descending", {400, 90}, {300, 50}, false, {400, 90, -100, 40}},
        {"a drag to the left has no rectangle", {400, 90}, {300, 50}, true, {400, 90, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoomBand b = ZoomBandOf(int(c.start.x()), int(c.start.y()), c.end.x(), c.end.y(), c.ascending);
        EXPECT_EQ(b.left, c.band.left);
        EXPECT_EQ(b.top, c.band.top);
        EXPECT_EQ(b.width, c.band.width);
        EXPECT_EQ(b.height, c.band.height);
        if (b.width == 0) continue;

        PlotModel m;
        m.GraphXAscending = c.ascending;
        m.GraphAxesColor = platform::RGB(0, 0, 200);
        m.PlotLeft = 112;
        RecordingSurface s(QSize(600, 300));
        s.setRecording(true);
        (c.ascending ? ZoomAxesAscending : ZoomAxesDescending)(m, s, b);
        EXPECT_EQ(m.PlotLeft, 68);
        EXPECT_EQ(s.ScaleLeft(), b.left);
        EXPECT_EQ(s.ScaleTop(), 90);
        EXPECT_EQ(s.ScaleWidth(), b.width);
        EXPECT_EQ(s.ScaleHeight(), -40);
        const std::vector<Drawn> all = lines(s);
        ASSERT_EQ(all.size(), 3u + 11u + 22u + 20u);
        // Frame at width 3, x ticks 1.2 long below the axis at 112 ... 552.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(all[size_t(k)].width, 3);
        EXPECT_DOUBLE_EQ(all[3].x1, 112);
        EXPECT_DOUBLE_EQ(all[3].y2, -1.2);
        EXPECT_DOUBLE_EQ(all[13].x1, 552);
        // The grid: vertical and horizontal lines in turn, over the band only.
        for (int i = 0; i <= 10; ++i) {
            const Drawn& v = all[size_t(14 + 2 * i)];
            const Drawn& h = all[size_t(15 + 2 * i)];
            EXPECT_EQ(v.color, Grey);
            EXPECT_DOUBLE_EQ(v.x1, b.left + b.width / 10.0 * i);
            EXPECT_DOUBLE_EQ(v.y1, 90);
            EXPECT_DOUBLE_EQ(v.y2, 50);
            EXPECT_DOUBLE_EQ(h.y1, 90 - 4.0 * i);
        }
        // Intensity ticks 1.5 long pointing outward at 10 ... 100.
        const Drawn& tick = all[36];
        EXPECT_DOUBLE_EQ(std::abs(tick.x2 - tick.x1), 1.5);
        EXPECT_EQ(tick.color, c.ascending ? m.GraphAxesColor : Grey);
    }
}

class ZoomWindowTest : public ::testing::Test {
protected:
    void SetUp() override { createFrame(); }
    void TearDown() override {
        if (ZoomGraph* z = ZoomGraph::loaded()) delete z;
    }
};

TEST_F(ZoomWindowTest, ACurveZoomDrawsTheWindowsOwnProfilesUnderTheBandsScale) {
    for (const char* type : {"dSpacing", "TwoTheta"}) {
        SCOPED_TRACE(type);
        Graph2* w = plotQuartz(true, type);
        ASSERT_NE(w, nullptr);
        platform::PictureBox* z = zoomOn(w);
        EXPECT_EQ(w->Picture1->MousePointer(), platform::vbUpArrow);
        // Over the strongest lines, from the axis up to 60.
        DialogScript script;
        drag(w, {150, 60}, {350, 2});
        EXPECT_TRUE(script.messages().empty());
        ASSERT_NE(ZoomGraph::loaded(), nullptr);
        EXPECT_TRUE(ZoomGraph::loaded()->isVisible());
        EXPECT_FALSE(w->ZoomMode);
        EXPECT_FALSE(w->menuItem("mnuZoom")->isChecked());  // the mark follows the mode
        EXPECT_FALSE(w->Picture1->bandVisible());
        EXPECT_EQ(w->PlotLeft, 68);
        EXPECT_EQ(z->ScaleLeft(), w->ZoomDrag.left);
        EXPECT_EQ(z->ScaleTop(), 60);
        EXPECT_EQ(z->BackColor(), platform::RGB(255, 255, 255));

        // The profiles are the geometry's items, the same points the window's
        // picture draws (noise aside, which only the window draws), now
        // placed by the zoom's scale.
        const std::vector<CurveItem> items = CurveProfiles(*CurvePassOf(*w, CurveRenderer::Zoom));
        w->Picture1->setRecording(true);
        w->Picture1->clearDrawn();
        w->Redraw();
        std::vector<Drawn> screen;
        for (const Drawn& d : linesOf(*w->Picture1, w->GraphLineWidth))
            if (d.color != RGBOf(w->GraphXRDColor) || QString(type) == "dSpacing") screen.push_back(d);
        const std::vector<Drawn> zoomed = linesOf(*z, w->GraphLineWidth);
        size_t segments = 0, matched = 0;
        for (const CurveItem& c : items) {
            if (c.kind != CurveItem::Segment) continue;
            const Drawn& d = zoomed.at(segments++);
            EXPECT_FLOAT_EQ(float(d.x1), c.x1);
            EXPECT_FLOAT_EQ(float(d.y2), c.y2);
            EXPECT_EQ(d.color, c.color);
            EXPECT_NEAR(d.p1.x(), z->toDeviceX(c.x1), 1e-6);
        }
        EXPECT_EQ(zoomed.size(), segments);
        for (const Drawn& d : screen)
            for (const Drawn& e : zoomed)
                if (d.x1 == e.x1 && d.y1 == e.y1 && d.x2 == e.x2 && d.y2 == e.y2) {
                    ++matched;
                    // The same point, enlarged: further apart on the zoom's device.
                    break;
                }
        EXPECT_FALSE(screen.empty());
        EXPECT_EQ(matched, screen.size());
        if (qEnvironmentVariableIsSet("KORVANE_SHOTS"))
            ZoomGraph::loaded()->grab().toImage().save(qEnvironmentVariable("KORVANE_SHOTS") + "/zoom-" + type + ".png");
        // Labels stand on the tops.
        int labels = 0;
        for (const Drawn& t : texts(*z)) labels += !t.text.isEmpty();
        EXPECT_EQ(labels, w->GraphPeakCount);
        w->close();
    }
}

TEST_F(ZoomWindowTest, AStickZoomDrawsTheSticksInTheirColoursWithLabels) {
    Graph2* w = plotQuartz(false, "TwoTheta", false);
    ASSERT_NE(w, nullptr);
    platform::PictureBox* z = zoomOn(w);
    drag(w, {500, 105}, {150, -2});  // right on the screen: towards smaller x
    EXPECT_LT(w->ZoomDrag.width, 0);
    EXPECT_EQ(z->ScaleWidth(), w->ZoomDrag.width);
    std::vector<Drawn> st;
    for (const Drawn& d : lines(*z))
        if (d.x1 == d.x2 && d.y1 == 0 && d.y2 > 0 && d.width == w->GraphLineWidth) st.push_back(d);
    ASSERT_EQ(int(st.size()), w->GraphPeakCount);
    for (int i = 1; i <= w->GraphPeakCount; ++i) {
        EXPECT_FLOAT_EQ(float(st[size_t(i - 1)].x1), PeakX(*w, w->GraphTwoTheta[size_t(i)]));
        EXPECT_FLOAT_EQ(float(st[size_t(i - 1)].y2), w->GraphIntensity[size_t(i)]);
    }
    EXPECT_NE(findText(texts(*z), "1"), nullptr);
    EXPECT_EQ(z->DrawWidth(), 1);

    // A drag upwards zooms the rectangle dragged: its top is where it ended.
    z = zoomOn(w);
    drag(w, {500, 20}, {300, 80});
    EXPECT_EQ(z->ScaleTop(), 80);
    EXPECT_EQ(z->ScaleHeight(), -60);
    EXPECT_EQ(z->ScaleLeft(), 500);
    EXPECT_EQ(z->ScaleWidth(), -200);
}

TEST_F(ZoomWindowTest, AClickWithoutADragOrATooSmallRectangleGetsTheSizeMessage) {
    Graph2* w = plotQuartz(false, "TwoTheta");
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* name;
        QPointF from, to;
    } cases[] = {
        {"a click", {300, 50}, {300, 50}},
        {"9 wide", {300, 50}, {309, 10}},
        {"3 high", {300, 50}, {400, 47}},
        {"to the left", {300, 50}, {200, 10}},
    };
    // A drawn zoom before: its rectangle is not reused by a later click.
    zoomOn(w);
    drag(w, {200, 60}, {300, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zoomOn(w);
        DialogScript script;
        script.answer(platform::vbOK);
        drag(w, c.from, c.to);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "Zoom a larger area");
        EXPECT_EQ(script.last().title, "Zoom Error");
        EXPECT_EQ(script.last().style, platform::vbExclamation);
        EXPECT_FALSE(w->ZoomMode);
        EXPECT_FALSE(w->menuItem("mnuZoom")->isChecked());
        EXPECT_FALSE(w->Picture1->bandVisible());
    }
    // 10 by 4 is large enough.
    zoomOn(w);
    DialogScript script;
    drag(w, {300, 50}, {310, 46});
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ZoomWindowTest, TheMenuSwitchesZoomModeAndThePointerFollowsIt) {
    Graph2* w = plotQuartz(true, "TwoTheta");
    ASSERT_NE(w, nullptr);
    QAction* item = w->menuItem("mnuZoom");
    QTest::mouseMove(w->Picture1, device(w, 300, 50));
    EXPECT_EQ(w->Picture1->MousePointer(), platform::vbCrosshair);
    item->trigger();
    EXPECT_TRUE(w->ZoomMode);
    QTest::mouseMove(w->Picture1, device(w, 310, 60));
    EXPECT_EQ(w->Picture1->MousePointer(), platform::vbUpArrow);
    item->trigger();
    EXPECT_FALSE(w->ZoomMode);
    EXPECT_FALSE(item->isChecked());
    QTest::mouseMove(w->Picture1, device(w, 300, 50));
    EXPECT_EQ(w->Picture1->MousePointer(), platform::vbCrosshair);
    // Without zoom mode a release makes no request.
    DialogScript script;
    drag(w, {300, 50}, {302, 49});
    EXPECT_TRUE(script.messages().empty());
}

// The window's zoom toggle that no control offers: zoom mode as the menu
// item switches it, and no drawing tool afterwards.
TEST_F(ZoomWindowTest, TheZoomToggleEndsTheDrawingTools) {
    Graph2* w = plotQuartz(true, "TwoTheta");
    ASSERT_NE(w, nullptr);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        QTest::mouseClick(w->Toolbar1->widgetForAction(w->toolButton("Box Draw")), Qt::LeftButton);
        ASSERT_TRUE(w->BoxMode);
        w->ToggleZoomTool();
        EXPECT_EQ(w->ZoomMode, on);
        EXPECT_EQ(w->menuItem("mnuZoom")->isChecked(), on);
        EXPECT_EQ(w->Picture1->MousePointer(), platform::vbDefault);
        EXPECT_FALSE(w->BoxMode || w->LineMode || w->TextMode);
        EXPECT_FALSE(w->LastWasBox || w->LastWasLine || w->LastWasText);
    }
}

TEST_F(ZoomWindowTest, AFailedZoomReportsItsCauseAndEndsZoomMode) {
    Graph2* w = plotQuartz(true, "TwoTheta");
    ASSERT_NE(w, nullptr);
    zoomOn(w);
    FontName = "No Such Face At All";
    DialogScript script;
    script.answer(platform::vbOK);
    drag(w, {150, 60}, {350, 2});
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "Zoom Error");
    EXPECT_EQ(script.last().prompt, "Invalid property value");
    EXPECT_FALSE(w->ZoomMode);
    EXPECT_FALSE(w->menuItem("mnuZoom")->isChecked());
    EXPECT_EQ(platform::MousePointer(), platform::vbDefault);
    EXPECT_EQ(w->PlotLeft, 68);
}
