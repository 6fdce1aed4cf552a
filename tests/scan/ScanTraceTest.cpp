// The scan curve and the overlays as traces: one polyline each (broken only
// where the screen leaves a segment out), with the points, colours and widths
// of the segments they stand for, on the screen and on the printed page; the
// same pixels as drawing the segments one by one; and an imported overlay
// drawn over the kept picture, giving the picture of a full redraw.
#include <gtest/gtest.h>

#include <QTest>

#include "peakplot/PlotSettings.h"
#include "platform/PictureBox.h"
#include "scan/ScanPlot.h"
#include "scan/ScanPrint.h"
#include "scan/ScanTestSupport.h"
#include "sheet/SheetValues.h"

using namespace scan_test;
using platform::Drawn;

namespace {

struct Segment {
    double x1, y1, x2, y2;
    uint32_t color;
    int width;
    bool operator==(const Segment&) const = default;
};

std::vector<Segment> segmentsOfKind(const std::vector<Drawn>& drawn, Drawn::Kind kind, bool colouredOnly) {
    std::vector<Segment> out;
    for (const Drawn& d : segmentsOf(drawn))
        if (d.kind == kind && (!colouredOnly || d.color != platform::RGB(105, 105, 105)))
            out.push_back({d.x1, d.y1, d.x2, d.y2, d.color, d.width});
    return out;
}

// A scan whose curve dips below the bottom of the range (the screen leaves
// the segments from there out), repeats a point, and runs far past the
// range; three overlays of different lengths, one of them longer than its
// count.
ScanModel tracedModel() {
    ScanModel m;
    m.ScanPoints = 12;
    m.ScanX = {0, 10, 12, 14, 16, 16, 20, 22, 24, 26, 28, 30, 80};
    m.ScanY = {0, 200, 900, 50, 400, 400, 30, 20, 600, 450, 300, 250, 5000};
    m.ScanXMin = 10, m.ScanXMax = 30, m.ScanYMin = 100, m.ScanYMax = 1000;
    m.WinXRDColor = double(platform::RGB(0, 128, 0));
    EXPECT_TRUE(ComputeScanTicks(m));
    m.OverlayX[1] = {0, 11, 13, 15, 17};
    m.OverlayY[1] = {0, 300, 350, 330, 500};
    m.OverlayPoints[1] = 4;
    m.OverlayX[2] = {0, 12, 18, 24, 29, 29.5f};
    m.OverlayY[2] = {0, 800, 700, 750, 760, 999};
    m.OverlayPoints[2] = 4;  // the fifth value is not a point
    m.OverlayX[3] = {0, 20, 21};
    m.OverlayY[3] = {0, 150, 160};
    m.OverlayPoints[3] = 2;
    m.OverlayCount = 3;
    m.ShowOverlays = true;
    m.SelCount = 1;
    m.SelTwoTheta[1] = 25.0f;
    return m;
}

// The segments drawn one by one: the scan's from point i to i + 1 (on
// screen none that starts below the range), then each overlay's, shifted
// down.
std::vector<Segment> expectedSegments(const ScanModel& m, bool screen, double shift, int width) {
    std::vector<Segment> out;
    for (int i = 1; i < m.ScanPoints; ++i) {
        if (screen && m.ScanY[size_t(i)] < m.ScanYMin) continue;
        out.push_back({m.ScanX[size_t(i)], m.ScanY[size_t(i)], m.ScanX[size_t(i) + 1], m.ScanY[size_t(i) + 1],
                       platform::RGB(0, 128, 0), width});
    }
    for (int j = 1; j <= m.OverlayCount; ++j)
        for (int i = 1; i < m.OverlayPoints[size_t(j)]; ++i) {
            const auto& x = m.OverlayX[size_t(j)];
            const auto& y = m.OverlayY[size_t(j)];
            out.push_back({x[size_t(i)], y[size_t(i)] - shift, x[size_t(i) + 1], y[size_t(i) + 1] - shift,
                           OverlayColor(j), width});
        }
    return out;
}

// The traces drawn, in order: their colours and point counts.
std::vector<std::pair<uint32_t, size_t>> tracesOf(const std::vector<Drawn>& drawn) {
    std::vector<std::pair<uint32_t, size_t>> out;
    for (const Drawn& d : drawn)
        if (d.kind == Drawn::Polyline) out.push_back({d.color, d.points.size()});
    return out;
}

class ScanTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        Wavelength = "CuKa1=1.540562";
    }
    QString temp(const QString& name) const { return testing_support::tempFolder() + u'/' + name; }
};

}  // namespace

TEST_F(ScanTraceTest, EachTraceIsOnePolylineOfItsSegmentsOnScreenAndPage) {
    const uint32_t green = platform::RGB(0, 255, 0), magenta = platform::RGB(255, 0, 255),
                   blue = platform::RGB(0, 0, 255), curve = platform::RGB(0, 128, 0);
    {
        SCOPED_TRACE("screen");
        ScanModel m = tracedModel();
        platform::RecordingSurface s(QSize(800, 500));
        PlotScan(m, s);
        // The scan breaks after points 3 and 6 (below the range) and 7.
        const std::vector<std::pair<uint32_t, size_t>> traces{{curve, 3}, {curve, 3}, {curve, 5},
                                                              {green, 4}, {magenta, 4}, {blue, 2}};
        EXPECT_EQ(tracesOf(s.drawn()), traces);
        const double shift = 0.03 * (1000 - 100);
        std::vector<Segment> lines = segmentsOfKind(s.drawn(), Drawn::Line, true);
        std::vector<Segment> traced;
        for (const Segment& l : lines)
            if (l.color == curve || l.color == green || l.color == magenta || (l.color == blue && l.x1 != 25))
                traced.push_back(l);
        EXPECT_EQ(traced, expectedSegments(m, true, shift, 1));
        // Every device point is the surface's own mapping of its point, and
        // the picked peak's marker comes last, over the overlays.
        for (const Drawn& d : s.drawn())
            for (size_t i = 0; i < d.points.size(); ++i)
                EXPECT_EQ(d.devicePoints[i], s.toDevice(d.points[i].x(), d.points[i].y()));
        ASSERT_FALSE(s.drawn().empty());
        EXPECT_EQ(s.drawn().back().kind, Drawn::Line);
        EXPECT_EQ(s.drawn().back().color, blue);
    }
    {
        SCOPED_TRACE("page");
        ScanModel m = tracedModel();
        platform::RecordingSurface page(QSize(1100, 850), 300);
        DrawScanPage(m, page, true, 2.4);
        const std::vector<std::pair<uint32_t, size_t>> traces{{curve, 12}, {green, 4}, {magenta, 4}, {blue, 2}};
        EXPECT_EQ(tracesOf(page.drawn()), traces);
        std::vector<Segment> traced;
        for (const Segment& l : segmentsOfKind(page.drawn(), Drawn::Line, true))
            if (l.color == curve || l.color == green || l.color == magenta || (l.color == blue && l.width == 2))
                traced.push_back(l);
        // The page's marker lines are yellow; its overlays a twentieth down.
        EXPECT_EQ(traced, expectedSegments(m, false, (1000 - 100) / 20.0, 2));
    }
}

TEST_F(ScanTraceTest, APolylineDrawsThePixelsOfItsSegments) {
    // A curve with steep and flat parts, repeated points and points off the
    // picture, in each pen the plot uses.
    std::vector<QPointF> pts;
    unsigned seed = 7;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double x = -5 + i * 0.11;
        double y = 200 + 150 * std::sin(i / 40.0) + double((seed >> 16) % 40);
        if (i % 500 == 250) y = 5000;  // far above
        pts.emplace_back(x, y);
        if (i % 97 == 0) pts.emplace_back(x, y);  // a segment of no length
    }
    struct Case {
        int width, style;
    };
    for (const Case c : {Case{1, platform::vbSolid}, Case{1, platform::vbDash}, Case{1, platform::vbDot},
                         Case{3, platform::vbSolid}}) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " style " << c.style);
        platform::ImageSurface bySegment(QSize(320, 240), 96), byPolyline(QSize(320, 240), 96);
        for (platform::ImageSurface* s : {&bySegment, &byPolyline}) {
            s->Scale(0, 500, 330, 0);
            s->setDrawWidth(c.width);
            s->setDrawStyle(c.style);
        }
        for (size_t i = 1; i < pts.size(); ++i)
            bySegment.Line(pts[i - 1].x(), pts[i - 1].y(), pts[i].x(), pts[i].y(), platform::RGB(0, 128, 0));
        byPolyline.Polyline(pts, platform::RGB(0, 128, 0));
        EXPECT_TRUE(bySegment.image() == byPolyline.image());
        EXPECT_EQ(byPolyline.CurrentX, pts.back().x());
        EXPECT_EQ(byPolyline.CurrentY, pts.back().y());
    }
}

TEST_F(ScanTraceTest, AnImportedOverlayIsDrawnOverTheKeptPictureAsAFullRedrawWould) {
    testing_support::DialogScript script;
    std::vector<Point> pts;
    for (int i = 0; i <= 300; ++i) {
        const float x = 20.0f + 0.1f * float(i);
        pts.push_back({x, std::round(100.0f + 900.0f * std::exp(-std::pow((x - 35.0f) / 0.4f, 2.0f)))});
    }
    const QString scan = temp("kept.txt");
    writeScan(scan, 2, pts);
    Graph3* w = plotScanFile(script, scan, 2);
    ASSERT_NE(w, nullptr);
    w->SelCount = 1;  // a picked peak: its marker lies over every overlay
    w->SelTwoTheta[1] = 35.0f;
    w->Redraw();

    std::vector<Point> low = pts, tall = pts;
    for (Point& p : low) p.y = 100 + (p.y - 100) / 2;
    for (Point& p : tall) p.y *= 3;
    const QString lowPath = temp("low.txt"), cpiPath = temp("low.cpi"), tallPath = temp("tall.txt");
    writeScan(lowPath, 2, low);
    writeScan(cpiPath, 3, low);
    writeScan(tallPath, 2, tall);

    auto import = [&](const QString& path, int type) {
        w->Picture1->setRecording(true);
        w->Picture1->clearDrawn();
        script.chooseFile(path, type);
        w->menuItem("mnuOverlay1", 0)->trigger();
        const std::vector<Drawn> drawn = w->Picture1->drawn();
        const QImage kept = w->Picture1->image().copy();
        w->Redraw();
        EXPECT_TRUE(kept == w->Picture1->image()) << "the picture of a full redraw";
        return drawn;
    };
    // Within the range: the new overlay alone, then the marker again.
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        const std::vector<Drawn> drawn = import(k == 1 ? lowPath : cpiPath, k == 1 ? 2 : 3);
        ASSERT_EQ(w->OverlayCount, k);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].kind, Drawn::Polyline);
        EXPECT_EQ(drawn[0].color, OverlayColor(k));
        EXPECT_EQ(drawn[0].points.size(), low.size());
        EXPECT_EQ(drawn[1].kind, Drawn::Line);
        EXPECT_EQ(drawn[1].color, platform::RGB(0, 0, 255));
    }
    // A range widened by the overlay: the whole plot again, every overlay.
    const std::vector<Drawn> widened = import(tallPath, 2);
    ASSERT_FALSE(widened.empty());
    EXPECT_EQ(widened.front().kind, Drawn::Clear);
    EXPECT_EQ(tracesOf(widened).size(), 4u);

    // A cancelled import draws nothing.
    w->Picture1->clearDrawn();
    script.cancelFile();
    w->menuItem("mnuOverlay1", 0)->trigger();
    EXPECT_TRUE(w->Picture1->drawn().empty());
    EXPECT_EQ(w->OverlayCount, 3);
}
