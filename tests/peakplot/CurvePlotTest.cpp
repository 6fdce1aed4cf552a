// The curve-profile redraw of a peak-pattern window on a recording surface:
// the frame, the profiles of the shared geometry in their colours and pen,
// the labels on the tops, both x directions and the failure path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "peakplot/PlotTestSupport.h"
#include "peakplot/engine/CurveGeometry.h"
#include "peakplot/engine/CurvePlot.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Scale.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Random.h"
#include "platform/Surface.h"
#include "support/TestSupport.h"

using namespace plot_test;
using platform::Drawn;
using platform::RecordingSurface;
using testing_support::DialogScript;

namespace {

const uint32_t Magenta = platform::RGB(255, 0, 255), Teal = platform::RGB(0, 128, 128),
               Olive = platform::RGB(128, 128, 0), Grey = platform::RGB(96, 96, 96);

// Quartz's strongest lines (Cu K-alpha1): a close pair at 36.54/36.59 and a
// separated rest.
void quartzModel(PlotModel& m, const char* type = "TwoTheta", const char* scale = "Auto") {
    setPeaks(m, {{26.64f, 3.343f, 100, "Quartz", "1 0 1", float(Magenta)},
                 {20.86f, 4.255f, 22, "Quartz", "1 0 0", float(Magenta)},
                 {36.54f, 2.457f, 8, "Quartz", "1 1 0", float(Teal)},
                 {36.59f, 2.454f, 12, "Quartz", "1 0 2", float(Olive)},
                 {50.14f, 1.818f, 14, "Quartz", "1 1 2", float(Magenta)}});
    m.GraphXType = type;
    m.GraphScaleType = scale;
    m.GraphPeakWidth = 0.01f;
    m.GraphXRDColor = Grey;
    m.GraphLineWidth = 2;
    m.GraphLabelType = "Code";
    m.GraphCurvePlot = true;
    SetupPeakScale(m);
}

std::vector<Drawn> ofWidth(const RecordingSurface& s, int width) {
    std::vector<Drawn> out;
    for (const Drawn& d : lines(s))
        if (d.width == width) out.push_back(d);
    return out;
}

}  // namespace

TEST(CurvePlot, TheRedrawDrawsTheSharedGeometryAfterTheFrameWithLabelsOnTheTops) {
    for (const char* type : {"TwoTheta", "dSpacing"}) {
        SCOPED_TRACE(type);
        PlotModel m;
        quartzModel(m, type);
        RecordingSurface s(QSize(840, 400));
        s.setRecording(true);
        platform::resetRnd();
        PlotCurvedTwoTheta(m, s);
        EXPECT_EQ(m.PlotLeft, 68);
        EXPECT_EQ(m.PlotTopOffset, 4);
        EXPECT_EQ(s.DrawWidth(), 2);  // the window's pen stays
        EXPECT_EQ(s.ForeColor(), Grey);

        // The profiles are exactly the geometry's lines, in order, at the
        // window's pen width, after the frame (which is drawn once).
        platform::resetRnd();
        const std::vector<CurveItem> items = CurveProfiles(*CurvePassOf(m, CurveRenderer::Screen));
        const std::vector<Drawn> drawn = ofWidth(s, 2);
        std::vector<CurveItem> segments;
        for (const CurveItem& c : items)
            if (c.kind == CurveItem::Segment) segments.push_back(c);
        ASSERT_EQ(drawn.size(), segments.size());
        for (size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_FLOAT_EQ(drawn[k].x1, segments[k].x1);
            EXPECT_FLOAT_EQ(drawn[k].y2, segments[k].y2);
            EXPECT_EQ(drawn[k].color, segments[k].color);
        }
        EXPECT_EQ(std::count_if(s.drawn().begin(), s.drawn().end(),
                                [](const Drawn& d) { return d.kind == Drawn::Text && d.text == "Intensity"; }),
                  1);

        // Each label stands with its left edge on its peak's x and its lower
        // edge on the top of the profile, in the peak's colour.
        const std::vector<Drawn> all = texts(s);
        for (int i = 1; i <= 5; ++i) {
            const Drawn* label = findText(all, QString::number(i));
            ASSERT_NE(label, nullptr) << i;
            const float v = type == QStringLiteral("TwoTheta") ? m.GraphTwoTheta[size_t(i)] : m.GraphD[size_t(i)];
            const PeakPoint top = CurveApexOf(m, v, m.GraphIntensity[size_t(i)]);
            EXPECT_NEAR(label->x1, top.x, 1e-4);
            EXPECT_NEAR(label->p2.y(), s.toDeviceY(top.y), 1.0);
            EXPECT_EQ(label->color, RGBOf(m.GraphColor[size_t(i)]));
        }
    }
}

TEST(CurvePlot, ADescendingAxisMirrorsTheSameProfiles) {
    PlotModel up, down;
    quartzModel(up, "dSpacing");
    quartzModel(down, "dSpacing");
    down.GraphXAscending = false;
    RecordingSurface a(QSize(840, 400)), b(QSize(840, 400));
    a.setRecording(true);
    b.setRecording(true);
    PlotCurvedTwoTheta(up, a);
    PlotCurvedTwoTheta(down, b);
    const std::vector<Drawn> la = ofWidth(a, 2), lb = ofWidth(b, 2);
    ASSERT_EQ(la.size(), lb.size());
    ASSERT_FALSE(la.empty());
    // The same user coordinates, mirrored on the device about one axis.
    const double axis = la[0].p1.x() + lb[0].p1.x();
    for (size_t k = 0; k < la.size(); ++k) {
        EXPECT_EQ(la[k].x1, lb[k].x1);
        EXPECT_EQ(la[k].y1, lb[k].y1);
        EXPECT_NEAR(la[k].p1.x() + lb[k].p1.x(), axis, 1e-6);
        EXPECT_NEAR(la[k].p1.y(), lb[k].p1.y(), 1e-6);
    }
    EXPECT_LT(la.front().p1.x(), la.back().p1.x());  // smaller d-spacings on the left ...
    EXPECT_GT(lb.front().p1.x(), lb.back().p1.x());  // ... and on the right
}

TEST(CurvePlot, OnlyTheFrameForAnUnknownGraphOrScaleType) {
    for (const auto& [type, scale] : {std::pair{"Other", "Auto"}, std::pair{"TwoTheta", "manual"}}) {
        PlotModel m;
        quartzModel(m);
        m.GraphXType = type;
        m.GraphScaleType = scale;
        RecordingSurface s(QSize(840, 400));
        s.setRecording(true);
        PlotCurvedTwoTheta(m, s);
        EXPECT_TRUE(ofWidth(s, 2).empty()) << type << scale;
        EXPECT_EQ(m.PlotLeft, 68);
    }
}

TEST(CurvePlot, AFailedRedrawIsReportedAndKeepsWhatWasDrawn) {
    // A label font that no surface can use fails the first label.
    for (const char* type : {"TwoTheta", "dSpacing"}) {
        SCOPED_TRACE(type);
        PlotModel m;
        quartzModel(m, type);
        FontName = "No Such Face At All";
        FontSize = 12;
        LineWidth = 3;
        RecordingSurface s(QSize(840, 400));
        s.setRecording(true);
        DialogScript script;
        script.answer(platform::vbOK);
        platform::SetMousePointer(platform::vbHourglass);
        PlotCurvedTwoTheta(m, s);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().title, "Plotting Error");
        EXPECT_EQ(platform::MousePointer(), platform::vbDefault);
        EXPECT_FALSE(ofWidth(s, 2).empty());  // the first peak's profile stays
        EXPECT_EQ(m.PlotLeft, 68);
        EXPECT_EQ(s.DrawStyle(), platform::vbSolid);
        // Along two-theta the failure resets the window's and the label
        // settings; along d-spacing it resets nothing.
        const bool twoTheta = type == QStringLiteral("TwoTheta");
        EXPECT_EQ(FontName == "Arial", twoTheta);
        EXPECT_EQ(LineWidth == 1, twoTheta);
        EXPECT_EQ(m.GraphPeakWidth == 0.009f, twoTheta);
        EXPECT_EQ(m.GraphXRDColor == 0, twoTheta);
    }
}
