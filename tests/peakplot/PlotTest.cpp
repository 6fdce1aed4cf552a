// Axes, stick plot, annotations and peak labels, drawn on a recording
// surface and checked in picture units.
#include <gtest/gtest.h>

#include <cmath>

#include "peakplot/PlotTestSupport.h"
#include "peakplot/engine/Axes.h"
#include "peakplot/engine/Labels.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Scale.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/PlotSettings.h"
#include "platform/Dialogs.h"
#include "platform/Surface.h"
#include "support/TestSupport.h"

using namespace plot_test;
using platform::Drawn;
using platform::RecordingSurface;
using testing_support::DialogScript;

namespace {

// The axes colour set in the model, looked for on the frame lines below.
const uint32_t AxesRGB = platform::RGB(0, 0, 160);

// Five peaks in their own colours, set up along two-theta with the "Auto"
// scale: 20, 25, 30, 40, 50 degrees.
void fiveSetUp(PlotModel& m, const char* type = "TwoTheta", const char* scale = "Auto") {
    // Each tuple gives two-theta, d-spacing, intensity, name, hkl, colour and style, listed out of
    // order; once set up, the peaks stand in two-theta order 20, 25, 30, 40, 50, as the label
    // order checked in the stick tests shows.
    setPeaks(m, {{40, 0.25f, 50, "b", "1 1 0", float(platform::RGB(0, 0, 255)), 1},
                 {20, 0.5f, 100, "a", "1 0 0", float(platform::RGB(255, 0, 255)), 0},
                 {30, 1.0f / 3, 12.5f, "c", "", float(platform::RGB(0, 128, 0)), 2},
                 {50, 0.2f, 10, "d", "2 0 0", float(platform::RGB(128, 0, 0)), 3},
                 {25, 0.4f, 70, "e", "1 1 1", float(platform::RGB(0, 128, 128)), 4}});
    m.GraphXType = type;
    m.GraphScaleType = scale;
    m.GraphAxesColor = AxesRGB;
    m.GraphTitle = "Quartz";
    // Sticks use pen width 2, so linesOfWidth(s, 2) picks them out from the width-3 frame.
    m.GraphLineWidth = 2;
    m.GraphAxesTFont.Bold = true;
    m.GraphAxesTFont.Size = 10;
    // Runs last so it sees the type and scale set above; the manual-range tests set GraphXMin and
    // GraphXMax before calling this helper.
    SetupPeakScale(m);
}

double centreX(const Drawn& d) { return (d.x1 + d.x2) / 2; }
double centreY(const Drawn& d) { return (d.y1 + d.y2) / 2; }

// The recorded lines of a given pen width.
std::vector<Drawn> linesOfWidth(const RecordingSurface& s, int width) {
    std::vector<Drawn> out;
    for (const Drawn& d : lines(s))
        if (d.width == width) out.push_back(d);
    return out;
}

// Endpoints are matched in the order given, within 1e-6, so the same line recorded from its other
// end would not match.
bool hasLine(const RecordingSurface& s, double x1, double y1, double x2, double y2) {
    for (const Drawn& d : lines(s))
        if (std::abs(d.x1 - x1) < 1e-6 && std::abs(d.y1 - y1) < 1e-6 && std::abs(d.x2 - x2) < 1e-6 &&
            std::abs(d.y2 - y2) < 1e-6)
            return true;
    return false;
}

}  // namespace

TEST(ScreenAxes, AscendingGeometryTitlesTicksAndLabels) {
    // Offset 4 lifts the side lines' tops and every intensity tick and label by 4, while the
    // bottom line and the x labels stay put.
    for (int offset : {0, 4}) {
        SCOPED_TRACE(offset);
        PlotModel m;
        fiveSetUp(m);
        m.PlotTopOffset = offset;
        RecordingSurface s(QSize(840, 400));
        DrawAxesAscending(m, s);
        // User x runs from -8 over a width of 672, and y runs from 132 with a negative height, so
        // y grows upward down to -28 at the bottom edge.
        EXPECT_EQ(m.PlotLeft, 68);
        EXPECT_EQ(s.ScaleLeft(), -8);
        EXPECT_EQ(s.ScaleWidth(), 672);
        EXPECT_EQ(s.ScaleTop(), 132);
        EXPECT_EQ(s.ScaleHeight(), -160);

        // The frame at pen width 3, in the axes colour.
        const std::vector<Drawn> frame = linesOfWidth(s, 3);
        // Exactly three lines at width 3: the bottom line and the two side lines, with no top
        // line.
        ASSERT_EQ(frame.size(), 3u);
        EXPECT_TRUE(hasLine(s, 68, 0, 596, 0));
        EXPECT_TRUE(hasLine(s, 68, 0, 68, 100 + offset));
        EXPECT_TRUE(hasLine(s, 596, 0, 596, 100 + offset));
        for (const Drawn& d : frame) EXPECT_EQ(d.color, AxesRGB);

        // Eleven x ticks 44 apart from 112, 3 long, labelled with the tick
        // values in one decimal, centred under them.
        const std::vector<Drawn> all = texts(s);
        // Ticks at 112 + 44j for j = 0..10 span 440 units, from 112 to 552, and the labels step 3
        // degrees; for example, j = 4 gives x 288 and "32.0".
        for (int j = 0; j <= 10; ++j) {
            const double x = 112 + 44 * j;
            EXPECT_TRUE(hasLine(s, x, 0, x, -3)) << x;
            const QString label = QString::number(20 + 3 * j) + ".0";
            const Drawn* t = findText(all, label);
            ASSERT_NE(t, nullptr) << label.toStdString();
            EXPECT_NEAR(centreX(*t), x, 0.01);
            EXPECT_EQ(t->y1, -4);
        }

        // Intensity labels 10..100 on both sides, 7.5 outside the lines,
        // centred on their ticks; ticks 5 long on both lines.
        for (int v = 10; v <= 100; v += 10) {
            std::vector<Drawn> pair;
            for (const Drawn& t : all)
                if (t.text == QString::number(v) && std::abs(centreY(t) - (v + offset)) < 0.01) pair.push_back(t);
            ASSERT_EQ(pair.size(), 2u) << v;
            // The two labels of one value are told apart by their left edge.
            const Drawn& leftLabel = pair[0].x1 < pair[1].x1 ? pair[0] : pair[1];
            const Drawn& rightLabel = pair[0].x1 < pair[1].x1 ? pair[1] : pair[0];
            // Left labels end at 68 - 7.5 = 60.5 and right labels start at 596 + 7.5 = 603.5.
            EXPECT_NEAR(leftLabel.x2, 60.5, 0.01);
            EXPECT_NEAR(rightLabel.x1, 603.5, 1e-9);
            EXPECT_TRUE(hasLine(s, 596, v + offset, 601, v + offset));
            EXPECT_TRUE(hasLine(s, 68, v + offset, 63, v + offset));
        }
        // Zero intensity gets no label.
        EXPECT_EQ(findText(all, "0"), nullptr);

        // Titles: the plot title above the middle, "Intensity" over the
        // axis, the x title under the labels.
        const Drawn* title = findText(all, "Quartz");
        ASSERT_NE(title, nullptr);
        // 332 is the middle of the frame, (68 + 596) / 2.
        EXPECT_NEAR(centreX(*title), 332, 0.01);
        EXPECT_NEAR(title->y2, 116, 0.01);
        const Drawn* intensity = findText(all, "Intensity");
        ASSERT_NE(intensity, nullptr);
        EXPECT_NEAR(centreX(*intensity), 68, 0.01);
        EXPECT_NEAR(intensity->y2, 105 + offset, 0.01);
        EXPECT_TRUE(intensity->bold);  // the axes-title font
        const Drawn* xTitle = findText(all, "Two-Theta");
        ASSERT_NE(xTitle, nullptr);
        EXPECT_NEAR(centreX(*xTitle), 332, 0.01);
        EXPECT_EQ(xTitle->y1, -14);
        EXPECT_EQ(s.DrawWidth(), 1);
    }
}

TEST(ScreenAxes, DescendingIsTheAscendingPictureMirrored) {
    PlotModel m;
    fiveSetUp(m, "dSpacing");
    m.GraphXAscending = false;
    RecordingSurface s(QSize(840, 400));
    DrawAxesDescending(m, s);
    // A scale left of 672 with width -672 mirrors x, so user x 112 lands near the right edge of
    // the device.
    EXPECT_EQ(s.ScaleLeft(), 672);
    EXPECT_EQ(s.ScaleWidth(), -672);
    EXPECT_TRUE(hasLine(s, 68, 0, 596, 0));
    EXPECT_TRUE(hasLine(s, 112, 0, 112, -3));

    const std::vector<Drawn> all = texts(s);
    // The first tick (the smallest d) stands at the right, the last at the left.
    const Drawn* first = findText(all, "0.2");
    const Drawn* last = findText(all, "0.5");
    ASSERT_TRUE(first && last);
    EXPECT_GT(first->p1.x(), last->p1.x());
    // The positions here are device pixels (p1, p2), compared through toDeviceX because the
    // mirrored scale makes user x run right to left.
    EXPECT_NEAR((first->p1.x() + first->p2.x()) / 2, s.toDeviceX(112), 0.01);
    // "Intensity" over the line that is now on the left; the x title.
    const Drawn* intensity = findText(all, "Intensity");
    ASSERT_NE(intensity, nullptr);
    EXPECT_NEAR((intensity->p1.x() + intensity->p2.x()) / 2, s.toDeviceX(596), 0.01);
    ASSERT_NE(findText(all, "D-Spacing"), nullptr);
    // Intensity labels outside the frame on both sides, 7.5 units off.
    const double unit = 840.0 / 672;
    for (const Drawn& t : all) {
        if (t.text != "50") continue;
        // A "50" whose device x lies right of the frame's middle belongs to the line at user x 68,
        // which the mirror puts on the right.
        if (t.p1.x() > s.toDeviceX(332))
            EXPECT_NEAR(t.p1.x(), s.toDeviceX(68) + 7.5 * unit, 0.01);
        else
            EXPECT_NEAR(t.p2.x(), s.toDeviceX(596) - 7.5 * unit, 0.01);
    }
}

TEST(ScreenAxes, LogarithmicIntensityAxis) {
    PlotModel m;
    fiveSetUp(m);
    m.GraphLogScale = true;
    RecordingSurface s(QSize(840, 400));
    DrawAxesAscending(m, s);
    // The log axis gives 50 units to a decade, with intensity 1 at y 0; for example, intensity 2
    // has its tick at 50 * log10(2) ≈ 15.05.
    for (int v = 1; v <= 10; ++v) EXPECT_TRUE(hasLine(s, 68, 50 * std::log10(v), 63, 50 * std::log10(v))) << v;
    for (int v = 10; v <= 100; v += 10) EXPECT_TRUE(hasLine(s, 596, 50 * std::log10(v), 601, 50 * std::log10(v))) << v;
    int atFifty = 0;
    for (const Drawn& d : lines(s))
        if (d.y1 == 50 && d.y2 == 50 && d.color == AxesRGB) ++atFifty;
    EXPECT_EQ(atFifty, 4);  // y = 50 ends one decade and starts the next, on both lines
    const std::vector<Drawn> all = texts(s);
    int tens = 0, hundreds = 0;
    for (const Drawn& t : all) {
        if (t.text == "10") {
            ++tens;
            EXPECT_NEAR(centreY(t), 50, 0.01);
        }
        if (t.text == "100") {
            ++hundreds;
            EXPECT_NEAR(centreY(t), 100, 0.01);
        }
    }
    EXPECT_EQ(tens, 2);
    EXPECT_EQ(hundreds, 2);
    // Only decade values are labelled; 20 has no label.
    EXPECT_EQ(findText(all, "20"), nullptr);
}

TEST(ScreenAxes, GreyGridLinesAndTickLengths) {
    struct Case {
        bool grid, log, ascending;
        const char* width;
        int grey;
        double tick;  // length of the intensity ticks
    } cases[] = {
        {false, false, true, "Normal", 0, 5},   {true, false, true, "Normal", 61 + 52, 5},
        {true, false, false, "Normal", 61 + 52, 5}, {true, true, true, "Normal", 61 + 10 + 10, 5},
        {true, true, false, "Normal", 61 + 41 + 10, 5}, {false, false, true, "ExtraWide", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid << c.log << c.ascending << c.width);
        PlotModel m;
        fiveSetUp(m);
        m.ShowGrid = c.grid;
        m.GraphLogScale = c.log;
        m.GraphWidthMode = c.width;
        RecordingSurface s(QSize(840, 400));
        if (c.ascending)
            DrawAxesAscending(m, s);
        else
            DrawAxesDescending(m, s);
        // Grid lines are counted by their grey colour; with no grid there are none, and each grid
        // case expects its own exact count.
        int grey = 0;
        for (const Drawn& d : lines(s))
            if (d.color == platform::RGB(105, 105, 105)) ++grey;
        EXPECT_EQ(grey, c.grey);
        // The intensity tick at 100 runs right from 596 for the case's length, which is 3 under
        // "ExtraWide"; x ticks stay 3 long in every case.
        EXPECT_TRUE(hasLine(s, 596, 100, 596 + c.tick, 100));
        EXPECT_TRUE(hasLine(s, 112, 0, 112, -3));
    }
}

TEST(StickPlot, SticksStandAtTheirXWithTheirHeightColourAndStyle) {
    PlotModel m;
    fiveSetUp(m);
    RecordingSurface s(QSize(840, 400));
    s.setDrawStyle(platform::vbDot);  // left over from earlier drawing
    PlotSticks(m, s);
    for (const Drawn& d : linesOfWidth(s, 3)) EXPECT_EQ(d.style, platform::vbSolid);  // the frame
    // Exactly the five sticks are drawn at width 2, in two-theta order.
    const std::vector<Drawn> drawn = linesOfWidth(s, 2);
    ASSERT_EQ(drawn.size(), 5u);
    // 440 units cover 30 degrees from 20 to 50; for example, 40 degrees lands at 112 + 20 * 440/30
    // ≈ 405.3.
    const float ppu = 440.0f / 30;
    for (int i = 1; i <= 5; ++i) {
        // Model peak arrays are indexed from 1.
        const Drawn& d = drawn[size_t(i) - 1];
        EXPECT_FLOAT_EQ(float(d.x1), 112 + (m.GraphTwoTheta[size_t(i)] - 20) * ppu);
        EXPECT_EQ(d.x2, d.x1);
        EXPECT_EQ(d.y1, 0);
        EXPECT_FLOAT_EQ(float(d.y2), m.GraphIntensity[size_t(i)]);
        EXPECT_EQ(d.color, uint32_t(m.GraphColor[size_t(i)]));
        EXPECT_EQ(d.style, m.GraphStyle[size_t(i)]);
    }
    EXPECT_FLOAT_EQ(float(drawn.front().x1), 112);
    EXPECT_FLOAT_EQ(float(drawn.back().x1), 552);
    // Every redraw ends with a solid pen of width 1.
    EXPECT_EQ(s.DrawWidth(), 1);
    EXPECT_EQ(s.DrawStyle(), platform::vbSolid);
    // StickX and StickTop hold the x and top of the last stick drawn: 50 degrees at 552, with
    // intensity 10.
    EXPECT_FLOAT_EQ(m.StickX, 552);
    EXPECT_FLOAT_EQ(m.StickTop, 10);
}

TEST(StickPlot, LogScaleDrawsEveryPeakAndTakesNoLogarithmOfZero) {
    PlotModel m;
    // The intensities cover decades, zero, one half and a negative value, to check log tops at and
    // below 1.
    setPeaks(m, {{20, 4, 100}, {25, 3, 10}, {30, 2, 1}, {35, 1.5f, 0}, {40, 1.2f, 0.5f}, {45, 1, -3}, {50, 0.9f, 100}});
    m.GraphLogScale = true;
    m.GraphLineWidth = 2;
    SetupPeakScale(m);
    LineWidth = 3;
    FontName = "DejaVu Sans";
    m.GraphLabelType = "Intensity";
    RecordingSurface s(QSize(840, 400));
    PlotSticks(m, s);  // no message: nothing fails
    const std::vector<Drawn> drawn = linesOfWidth(s, 2);
    ASSERT_EQ(drawn.size(), 7u);
    // Tops follow 50 * log10(intensity), so 100 → 100, 10 → 50, 1 → 0 and 0.5 → about -15.05; zero
    // and negative intensities get a top of 0 instead of a logarithm.
    const double tops[7] = {100, 50, 0, 0, 50 * std::log10(0.5), 0, 100};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(drawn[size_t(i)].y2, tops[i], 1e-4) << i;
    // Labels of the flat sticks rest on the zero line.
    const std::vector<Drawn> labels = texts(s);
    const Drawn* zero = findText(labels, "0");
    ASSERT_NE(zero, nullptr);
    // The label of the zero-intensity stick has its bottom edge on y 0.
    EXPECT_NEAR(zero->y2, 0, 1e-6);
    // Nothing was reset.
    EXPECT_EQ(LineWidth, 3);
    EXPECT_EQ(FontName, "DejaVu Sans");
}

TEST(StickPlot, ManualRangeDrawsItsPeaksFromTheLowerLimit) {
    PlotModel m;
    m.GraphXMin = 22;
    m.GraphXMax = 45;
    fiveSetUp(m, "TwoTheta", "Manual");
    m.GraphLabelType = "Code";
    RecordingSurface s(QSize(840, 400));
    PlotSticks(m, s);
    const std::vector<Drawn> drawn = linesOfWidth(s, 2);
    // Only peaks inside 22 to 45 degrees are drawn, so 20 and 50 are dropped.
    ASSERT_EQ(drawn.size(), 3u);  // 25, 30, 40
    // 440 units now cover the 23 degrees from the lower limit 22.
    const float ppu = 440.0f / 23;
    EXPECT_FLOAT_EQ(float(drawn[0].x1), 112 + (25 - 22) * ppu);
    EXPECT_FLOAT_EQ(float(drawn[2].x1), 112 + (40 - 22) * ppu);
    // Colour and style of the peak drawn (the window's second peak, 25 degrees).
    EXPECT_EQ(drawn[0].color, platform::RGB(0, 128, 128));
    // The first drawn stick takes the 25-degree peak's own style 4, and the third takes the
    // 40-degree peak's style 1.
    EXPECT_EQ(drawn[0].style, 4);
    EXPECT_EQ(drawn[2].style, 1);
    // "Code" numbers the peaks as the window lists them.
    const std::vector<Drawn> all = texts(s);
    // Codes are window positions 2 to 4, not range positions 1 to 3, so "1" is absent.
    for (const char* code : {"2", "3", "4"}) EXPECT_NE(findText(all, code), nullptr) << code;
    EXPECT_EQ(findText(all, "1"), nullptr);
}

TEST(StickPlot, LabelsRestOnTheStickTopsInThePeakColour) {
    struct Case {
        const char* type;
        QStringList expected;  // in peak order 20, 25, 30, 40, 50
    } cases[] = {
        {"TwoTheta", {"20.0", "25.0", "30.0", "40.0", "50.0"}},
        {"dSpacing", {"0.5", "0.4", "0.333", "0.25", "0.2"}},
        {"Intensity", {"100", "70", "12.5", "50", "10"}},
        {"Name", {"a", "e", "c", "b", "d"}},
        {"hkl", {"1 0 0", "1 1 1", "", "1 1 0", "2 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PlotModel m;
        fiveSetUp(m);
        m.GraphLabelType = c.type;
        FontName = "DejaVu Sans";
        FontSize = 9;
        RecordingSurface s(QSize(840, 400));
        PlotSticks(m, s);
        const std::vector<Drawn> drawn = linesOfWidth(s, 2);
        const std::vector<Drawn> all = texts(s);
        // The labels are the last five texts, one after each stick.
        ASSERT_GE(all.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const Drawn& t = all[all.size() - 5 + size_t(i)];
            EXPECT_EQ(t.text, c.expected[i]);
            // Each label's left edge is its stick's x and its bottom edge is the stick's top; it
            // is drawn in the stick's colour, with the global FontName and FontSize.
            EXPECT_NEAR(t.x1, drawn[size_t(i)].x1, 1e-9);
            EXPECT_NEAR(t.y2, drawn[size_t(i)].y2, 1e-6);
            EXPECT_EQ(t.color, drawn[size_t(i)].color);
            EXPECT_EQ(t.fontName, "DejaVu Sans");
            EXPECT_EQ(t.fontSize, 9);
        }
    }
}

TEST(StickPlot, NoLabelsForTypeNoneAndEmptyTextsForUnknownTypes) {
    for (const char* type : {"None", "NoLabels"}) {
        SCOPED_TRACE(type);
        PlotModel m;
        fiveSetUp(m);
        m.GraphLabelType = type;
        RecordingSurface s(QSize(840, 400));
        PlotSticks(m, s);
        const std::vector<Drawn> all = texts(s);
        const size_t axes = 1 + 11 + 2 + 20;  // title, tick labels, axis titles, intensity labels
        // "None" draws only the 34 axes texts and leaves the fore colour at the axes colour; an
        // unknown type still draws one text per stick, each of them empty.
        if (QString(type) == "None") {
            EXPECT_EQ(all.size(), axes);
            EXPECT_EQ(s.ForeColor(), AxesRGB);
        } else {
            ASSERT_EQ(all.size(), axes + 5);
            for (size_t i = axes; i < all.size(); ++i) EXPECT_EQ(all[i].text, "");
        }
    }
}

TEST(StickPlot, AFailureKeepsWhatWasDrawnReportsAndResets) {
    DialogScript script;
    script.answer(platform::vbOK);
    PlotModel m;
    fiveSetUp(m);
    m.GraphLabelType = "TwoTheta";
    m.GraphXRDColor = 255;
    // A face that cannot be drawn makes the first label fail.
    FontName = "Korvane No Such Face";
    LineWidth = 4;
    RecordingSurface s(QSize(840, 400));
    PlotSticks(m, s);
    EXPECT_EQ(linesOfWidth(s, 2).size(), 1u);  // the first stick, then its label failed
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "Plotting Error");
    EXPECT_EQ(script.last().prompt, "Invalid property value");
    // After the failure, these globals and model fields hold the values checked here and the pen
    // style is solid, while the stick already drawn stays recorded.
    EXPECT_EQ(FontName, "Arial");
    EXPECT_EQ(FontSize, 8.0f);
    EXPECT_EQ(LineWidth, 1);
    EXPECT_EQ(m.GraphXRDColor, 0);
    EXPECT_FLOAT_EQ(m.GraphPeakWidth, 0.009f);
    EXPECT_EQ(m.DrawFontColor, double(platform::RGB(128, 0, 128)));
    EXPECT_EQ(s.DrawStyle(), platform::vbSolid);
}

TEST(Annotations, BoxesLinesTextsAndPlacedLabelsAreDrawnWithTheFrame) {
    PlotModel m;
    fiveSetUp(m);
    m.GraphLabelType = "None";
    // Annotation arrays are indexed from 1, so each holds a dummy entry at index 0 and each count
    // is 1.
    m.BoxCount = 1;
    m.BoxX1 = {0, 300};
    m.BoxY1 = {0, 20};
    m.BoxX2 = {0, 200};
    m.BoxY2 = {0, 60};
    m.LineCount = 1;
    m.LineX1 = {0, 150};
    m.LineY1 = {0, 80};
    m.LineX2 = {0, 250};
    m.LineY2 = {0, 90};
    m.TextCount = 1;
    m.TextString = {"", "note"};
    m.TextX = {0, 400};
    m.TextY = {0, 70};
    m.TextFontName = {"", "DejaVu Sans"};
    m.TextFontSize = {0, 12};
    m.TextFontBold = {false, true};
    m.TextFontItalic = {false, false};
    m.TextColor = {0, long(platform::RGB(0, 128, 0))};
    // AddLabel returns the index of the new placed label, whose fields are filled in below.
    const int n = m.AddLabel();
    m.LabelText[size_t(n)] = "26.64";
    m.LabelX[size_t(n)] = 200;
    m.LabelY[size_t(n)] = 40;
    m.LabelFontName[size_t(n)] = "DejaVu Sans";
    m.LabelSize[size_t(n)] = 10;
    m.LabelColor[size_t(n)] = long(platform::RGB(255, 0, 0));
    RecordingSurface s(QSize(840, 400));
    PlotSticks(m, s);

    const std::vector<Drawn> boxes = ofKind(s, Drawn::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // The box is drawn in colour 0, keeping its corners as given, x1 300 and y2 60.
    EXPECT_EQ(boxes[0].color, 0u);
    EXPECT_EQ(boxes[0].x1, 300);
    EXPECT_EQ(boxes[0].y2, 60);
    EXPECT_TRUE(hasLine(s, 150, 80, 250, 90));
    const std::vector<Drawn> all = texts(s);
    const Drawn* note = findText(all, "note");
    ASSERT_NE(note, nullptr);
    // The note's top-left corner is at (400, 70), with its own bold flag and colour; the placed
    // label stands with its bottom edge at y 40.
    EXPECT_NEAR(note->x1, 400, 1e-9);
    EXPECT_NEAR(note->y1, 70, 1e-9);
    EXPECT_TRUE(note->bold);
    EXPECT_FALSE(note->underline);
    EXPECT_EQ(note->color, platform::RGB(0, 128, 0));
    const Drawn* label = findText(all, "26.64");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->x1, 200, 1e-9);
    EXPECT_NEAR(label->y2, 40, 1e-6);
    EXPECT_EQ(label->color, platform::RGB(255, 0, 0));
}

TEST(PeakLabels, LabelTextsByTypeAndScale) {
    PlotModel m;
    m.GraphXMin = 22;
    m.GraphXMax = 45;
    fiveSetUp(m, "TwoTheta", "Manual");  // range peaks 25, 30, 40 = window peaks 2..4
    m.GraphName[3] = "  Quartz";
    // FixedText gives the range name a length of 50, and the manual Name label keeps that padding
    // while dropping the leading spaces.
    m.RangeName[2] = FixedText("  Quartz", 50);
    // Leading spaces are dropped from the user label and trailing ones are kept, giving "mark  ".
    UserLabel = "  mark  ";
    struct Case {
        const char* type;
        const char* scale;
        int peak;
        QString text;
    } cases[] = {
        {"Code", "Auto", 3, "3"},
        {"Code", "Manual", 1, "2"},
        {"TwoTheta", "Auto", 1, "20.0"},
        {"dSpacing", "Auto", 3, "0.333"},
        {"Intensity", "Auto", 3, "12.5"},
        {"Intensity", "Auto", 1, "100"},
        {"Name", "Auto", 3, "Quartz"},
        {"Name", "Manual", 2, QString("Quartz").leftJustified(48, ' ')},
        {"hkl", "Manual", 1, "1 1 1"},
        {"Text", "Auto", 2, "mark  "},
        {"NoLabels", "Auto", 2, ""},
    };
    // One model serves every case; peak numbers are window positions under "Auto" and range
    // positions under "Manual", so Code Manual 1 gives "2", the 25-degree peak.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.scale);
        m.GraphLabelType = c.type;
        m.GraphScaleType = c.scale;
        // Name trims leading spaces only, so "  Quartz" padded to 50 becomes "Quartz" plus 42
        // spaces, 48 characters; intensity 12.5 keeps its decimal, 100 shows none, and the
        // d-spacing 1/3 shows as 0.333.
        EXPECT_EQ(PeakLabelText(m, c.peak), c.text);
    }
}

TEST(PeakLabels, PlacedLabelOfTheSelectedRowStandsOnItsPeaksTop) {
    // Peaks at 20, 25, 30, 40, 50 degrees over 440 units from 112: the label
    // stands on the top of the row's stick (or profile), wherever the stick
    // drawn last was.
    const float perDegree = 440.0f / 30;
    struct Case {
        const char* name;
        const char* type;
        const char* scale;
        bool ascending;
        bool curve;
        int row;
        QString text;
        float x, top;
    } cases[] = {
        {"code of a descending list", "Code", "Auto", false, false, 1, "5", 552, 10},
        {"two-theta", "TwoTheta", "Auto", true, false, 2, "25.0", 112 + 5 * perDegree, 70},
        {"two-theta on a curve plot", "TwoTheta", "Auto", true, true, 2, "25.0", 112 + 5 * perDegree, 74},
        {"d-spacing", "dSpacing", "Auto", true, false, 3, "0.333", 112 + 10 * perDegree, 0.4f},
        {"intensity below one half", "Intensity", "Auto", true, false, 3, "", 112 + 10 * perDegree, 0.4f},
        {"name of a manual range", "Name", "Manual", false, false, 1, QString(50, QChar('n')),
         112 + 18 * 440.0f / 23, 50},
        {"a type outside the table", "NoLabels", "Auto", true, true, 1, "", 112, 104},
    };
    // The row follows list order, so a descending list puts 50 degrees first (Code "5" at 552, top
    // 10); a curve plot raises the top by 4, for example 70 → 74; the manual descending row 1 is
    // the 40-degree peak at 112 + 18 * 440/23.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlotModel m;
        m.GraphXMin = 22;
        m.GraphXMax = 45;
        fiveSetUp(m, "TwoTheta", c.scale);
        // Set by hand because no axes are drawn here.
        m.PlotLeft = 68;  // as the axes leave it
        m.GraphXAscending = c.ascending;
        m.GraphCurvePlot = c.curve;
        // The 30-degree peak, row 3 when ascending; its label stands at top 0.4, and its Intensity
        // text is empty.
        m.GraphIntensity[3] = 0.4f;
        // The 60 characters are cut to 50 by FixedText, and the Name label keeps all 50.
        m.RangeName[3] = FixedText(QString(60, QChar('n')), 50);  // 40 degrees, first row when descending
        m.GraphLabelType = c.type;
        // A stale stick position, which the label must not take.
        m.StickX = 300;  // a stale stick
        m.StickTop = 55;
        FontName = "DejaVu Sans";
        FontSize = 10.5f;
        FontBold = true;
        RecordingSurface s(QSize(840, 400));
        // The scale is set as DrawAxesAscending leaves it, since only the label is drawn.
        s.setScaleLeft(-8);
        s.setScaleTop(132);
        s.setScaleWidth(672);
        s.setScaleHeight(-160);
        // One call adds exactly one placed label, draws exactly one text, sets GraphLabelType to
        // "None" and sets PlotReady to 1.
        DrawPeakLabels(m, s, c.row);
        ASSERT_EQ(m.LabelCount, 1);
        EXPECT_EQ(m.LabelText[1], c.text);
        EXPECT_NEAR(m.LabelX[1], c.x, 1e-3);
        EXPECT_NEAR(m.LabelY[1], c.top, 1e-5);
        EXPECT_EQ(m.LabelSize[1], 10);  // half to even
        EXPECT_TRUE(m.LabelBold[1]);
        EXPECT_EQ(m.GraphLabelType, "None");
        EXPECT_EQ(m.PlotReady, 1);
        const std::vector<Drawn> all = texts(s);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_NEAR(all[0].x1, c.x, 1e-3);
        EXPECT_EQ(uint32_t(m.LabelColor[1]), all[0].color);
    }
}

TEST(PeakLabels, RowsWithoutAPlottedPeakAddNoLabel) {
    PlotModel m;
    fiveSetUp(m);
    m.GraphLabelType = "TwoTheta";
    RecordingSurface s(QSize(840, 400));
    // Row 0, a negative row and rows past the five peaks add no label and draw nothing, yet the
    // calls still set the label type to "None" and PlotReady to 1.
    for (int row : {0, 6, 1000, 1002, -1}) DrawPeakLabels(m, s, row);
    EXPECT_EQ(m.LabelCount, 0);
    EXPECT_TRUE(texts(s).empty());
    EXPECT_EQ(m.GraphLabelType, "None");
    EXPECT_EQ(m.PlotReady, 1);
}
