// The drawing surface: user scales with signed extents, primitives, text
// that stays readable under mirrored scales, print zones, fonts and pens.
#include <gtest/gtest.h>

#include <QPainter>
#include <QFontMetricsF>
#include <QTest>
#include <cmath>

#include "support/TestSupport.h"
#include "platform/PictureBox.h"
#include "platform/Surface.h"

using namespace platform;

namespace {

// The two layouts of the peak-pattern picture.
struct Layout {
    const char* name;
    double left, top, width, height;
};
const Layout Ascending{"ascending", -8, 132, 672, -160};
const Layout Descending{"descending", 672, 132, -672, -160};

void applyLayout(Surface& s, const Layout& l) {
    s.setScaleLeft(l.left);
    s.setScaleTop(l.top);
    s.setScaleWidth(l.width);
    s.setScaleHeight(l.height);
}

// The smallest rectangle holding every pixel that differs from white.
QRect inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(SurfaceScale, PeakPatternLayoutsMapToTheExpectedDevicePoints) {
    // 840 x 400 pixels: 1.25 pixels per unit across, 2.5 down.
    struct Case {
        const Layout* layout;
        double x, y;
        double px, py;
    } cases[] = {
        {&Ascending, -8, 132, 0, 0},       {&Ascending, 664, -28, 840, 400},
        {&Ascending, 68, 0, 95, 330},      {&Ascending, 596, 100, 755, 80},
        {&Ascending, 112, 4, 150, 320},    {&Descending, 672, 132, 0, 0},
        {&Descending, 0, -28, 840, 400},   {&Descending, 68, 0, 755, 330},
        {&Descending, 596, 100, 95, 80},   {&Descending, 112, 4, 700, 320},
    };
    for (const Case& c : cases) {
        RecordingSurface s(QSize(840, 400));
        applyLayout(s, *c.layout);
        s.Line(c.x, c.y, c.x + 44, c.y);
        ASSERT_EQ(s.drawn().size(), 1u);
        const Drawn& d = s.drawn().front();
        EXPECT_NEAR(d.p1.x(), c.px, 1e-9) << c.layout->name << " x " << c.x;
        EXPECT_NEAR(d.p1.y(), c.py, 1e-9) << c.layout->name << " y " << c.y;
        // 44 units across go right when ascending and left when descending.
        EXPECT_NEAR(d.p2.x() - d.p1.x(), c.layout == &Ascending ? 55 : -55, 1e-9);
        EXPECT_EQ(d.x1, c.x);
        EXPECT_EQ(d.y2, c.y);
        // The current point is left at the end of the line.
        EXPECT_EQ(s.CurrentX, c.x + 44);
        EXPECT_EQ(s.CurrentY, c.y);
        EXPECT_NEAR(s.toUserX(d.p1.x()), c.x, 1e-9);
        EXPECT_NEAR(s.toUserY(d.p1.y()), c.y, 1e-9);
    }
}

TEST(SurfaceScale, TextMetricsCarryTheSignOfTheScaleAndTheFormulasCentreText) {
    for (const Layout* l : {&Ascending, &Descending}) {
        RecordingSurface s(QSize(840, 400));
        applyLayout(s, *l);
        s.setFontName("Arial");
        s.setFontSize(10);
        const double w = s.TextWidth("Two-Theta");
        const double h = s.TextHeight("1");
        EXPECT_EQ(w > 0, l == &Ascending) << l->name;
        EXPECT_LT(h, 0) << l->name;
        EXPECT_NEAR(s.TextHeight("a\nb"), 2 * h, 1e-9);
        // x - w/2 centres the text on x; y - h puts its lower edge on y.
        s.CurrentX = 332 - w / 2;
        s.CurrentY = 116 - h;
        s.Print("Two-Theta");
        const Drawn& t = s.drawn().front();
        EXPECT_EQ(t.kind, Drawn::Text);
        EXPECT_NEAR((t.p1.x() + t.p2.x()) / 2, s.toDeviceX(332), 1e-6) << l->name;
        EXPECT_NEAR(t.p2.y(), s.toDeviceY(116), 1e-6) << l->name;
        // Device extents are positive: the text runs left to right, downward.
        EXPECT_GT(t.p2.x(), t.p1.x());
        EXPECT_GT(t.p2.y(), t.p1.y());
        EXPECT_EQ(t.fontName, "Arial");
        // After Print the current point is at the start of the next line.
        EXPECT_EQ(s.CurrentX, l->left);
        EXPECT_NEAR(s.CurrentY, 116, 1e-6);
    }
}

TEST(SurfaceScale, ScaleModesAndRefusedScales) {
    RecordingSurface s(QSize(200, 100), 96);
    EXPECT_EQ(s.ScaleMode(), vbTwips);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 3000);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 1500);
    s.setScaleMode(vbPixels);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 200);
    s.setScaleMode(vbInches);
    EXPECT_NEAR(s.ScaleWidth(), 200.0 / 96, 1e-12);
    s.Scale(10, 50, 20, 0);  // corners: y grows upward
    EXPECT_EQ(s.ScaleMode(), vbUser);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -50);
    EXPECT_NEAR(s.toDeviceY(0), 100, 1e-12);
    s.setScaleMode(vbTwips);
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), 0);
    s.setScaleTop(5);  // setting one value keeps the rest of the scale in force
    EXPECT_EQ(s.ScaleMode(), vbUser);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 3000);
    for (auto bad : {0.0, std::nan("")}) {
        try {
            s.setScaleWidth(bad);
            ADD_FAILURE() << "width " << bad << " accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errInvalidPropertyValue);
        }
    }
    EXPECT_THROW(s.setScaleMode(8), RuntimeError);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 3000);
}

TEST(SurfacePens, DrawStyleAppliesAtWidthOneAndWidthIsInDevicePixels) {
    auto rowInk = [](const QImage& img, int y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    struct Case {
        int width, style;
        bool gaps;
    } cases[] = {{1, vbSolid, false}, {1, vbDash, true}, {1, vbDot, true}, {1, vbDashDot, true},
                 {1, vbDashDotDot, true}, {3, vbDash, false}};
    for (const Case& c : cases) {
        ImageSurface s(QSize(200, 40), 96);
        s.setScaleMode(vbPixels);
        s.setDrawWidth(c.width);
        s.setDrawStyle(c.style);
        s.Line(10, 20, 190, 20, RGB(255, 0, 0));
        const QImage& img = s.image();
        const int ink = rowInk(img, 20);
        if (c.gaps) {
            EXPECT_GT(ink, 30) << "style " << c.style;
            EXPECT_LT(ink, 170) << "style " << c.style;
        } else {
            EXPECT_GE(ink, 178) << "width " << c.width << " style " << c.style;
        }
        // A pen 3 pixels wide covers three rows, a pen of 1 one row.
        EXPECT_EQ(rowInk(img, 22), 0) << "width " << c.width;
        EXPECT_EQ(rowInk(img, 21) > 0, c.width == 3) << "width " << c.width;
    }
    ImageSurface s;
    EXPECT_THROW(s.setDrawWidth(0), RuntimeError);
    EXPECT_THROW(s.setDrawStyle(7), RuntimeError);
}

TEST(SurfaceShapes, BoxesPointsClearAndBackColor) {
    ImageSurface s(QSize(100, 100), 96);
    s.Scale(0, 100, 100, 0);  // y upward
    s.Line(10, 90, 40, 60, RGB(0, 0, 255), LineShape::Box);
    s.Line(60, 40, 90, 10, RGB(0, 128, 0), LineShape::FilledBox);
    s.PSet(50, 50, RGB(255, 0, 0));
    QImage img = s.image();
    EXPECT_EQ(img.pixel(10, 25) & 0xFFFFFF, 0x0000FFu);      // left edge of the outline
    EXPECT_EQ(img.pixel(25, 25) & 0xFFFFFF, 0xFFFFFFu);      // inside the outline: empty
    EXPECT_EQ(img.pixel(75, 75) & 0xFFFFFF, 0x008000u);      // inside the filled box
    EXPECT_EQ(img.pixel(50, 50) & 0xFFFFFF, 0xFF0000u);      // the point
    EXPECT_EQ(s.CurrentX, 50);
    EXPECT_EQ(s.CurrentY, 50);
    s.Cls();
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 0);
    EXPECT_TRUE(inkBox(s.image()).isEmpty());
    s.setBackColor(RGB(255, 255, 0));  // a new back colour erases with itself
    EXPECT_EQ(s.image().pixel(3, 97) & 0xFFFFFF, 0xFFFF00u);
}

TEST(SurfaceText, TextIsReadableOnMirroredAndFlippedScales) {
    const QString text = "Korvane 2θ 123";
    // Reference: the same font drawn by Qt straight onto an image.
    ImageSurface probe(QSize(400, 120), 96);
    probe.setFontName("Arial");
    probe.setFontSize(14);
    QImage reference(400, 120, QImage::Format_RGB32);
    reference.setDotsPerMeterX(probe.image().dotsPerMeterX());
    reference.setDotsPerMeterY(probe.image().dotsPerMeterY());
    reference.fill(Qt::white);
    {
        QPainter p(&reference);
        p.setFont(probe.qfont());
        p.setPen(Qt::black);
        p.drawText(QPointF(100, 40 + QFontMetricsF(probe.qfont(), &reference).ascent()), text);
    }
    const QRect refBox = inkBox(reference);
    ASSERT_FALSE(refBox.isEmpty());

    const Layout layouts[] = {{"plain", 0, 0, 400, 120}, {"mirrored x", 400, 0, -400, 120},
                              {"upward y", 0, 120, 400, -120}, {"both", 400, 120, -400, -120}};
    for (const Layout& l : layouts) {
        ImageSurface s(QSize(400, 120), 96);
        applyLayout(s, l);
        s.setFontName("Arial");
        s.setFontSize(14);
        // Device point (100, 40) in this layout.
        s.CurrentX = s.toUserX(100);
        s.CurrentY = s.toUserY(40);
        s.Print(text);
        const QImage& img = s.image();
        EXPECT_EQ(inkBox(img), refBox) << l.name;
        EXPECT_EQ(img, reference) << l.name << ": the text differs from the upright reference";
    }
}

namespace {

// An image surface that writes every text as the printer does: font and
// pen set for each text, drawn by Qt's drawText.
class DrawTextSurface : public ImageSurface {
public:
    using ImageSurface::ImageSurface;

protected:
    bool drawsKeptGlyphs() const override { return false; }
};

const QString Texts[] = {"5.11", "17.27967", "Quartz", "1 0 1", "AV Wa To", "fi ffl", " 12.5 ", "x  ",
                         "\u00c5 2\u03b8", "a\tb", "two\nlines", ""};

// Labels in four fonts (one underlined), each beside a line of its colour
// or of another, with pens of width 1 and 2, solid and dashed, at
// fractional places.
void drawLabels(ImageSurface& s) {
    struct Font {
        const char* name;
        double size;
        bool bold, italic, underline;
    };
    const Font fonts[] = {{"Arial", 8, false, false, false},
                          {"Times New Roman", 9.75, true, false, false},
                          {"Courier New", 12, false, true, false},
                          {"Arial", 8, false, false, true}};
    int k = 0;
    for (const Font& f : fonts) {
        s.setFontName(f.name);
        s.setFontSize(f.size);
        s.setFontBold(f.bold);
        s.setFontItalic(f.italic);
        s.setFontUnderline(f.underline);
        for (const QString& t : Texts) {
            const uint32_t color = RGB(37 * k % 256, 91 * k % 256, 53 * k % 256);
            const double x = 10 + (k % 4) * 140 + 0.37 * (k % 3), y = 10 + (k / 4) * 33 + 0.41 * (k % 5);
            s.setDrawWidth(k % 3 == 2 ? 2 : 1);
            s.setDrawStyle(k % 5 == 4 ? vbDash : vbSolid);
            s.Line(x - 5, y - 3, x + 60, y + 20, k % 4 == 3 ? RGB(0, 0, 255) : color);
            s.setForeColor(color);
            s.CurrentX = x;
            s.CurrentY = y;
            s.Print(t);
            s.Line(x, y + 15, x + 50, y + 2, color);
            ++k;
        }
    }
}

}  // namespace

TEST(SurfaceText, TextWrittenAgainIsQtsOwnPictureAndMeasure) {
    // The screen draws a line of text written again from glyphs shaped
    // once and keeps the pen of the lines beside it: the picture is
    // drawText's with font and pen set for every text, the first time and
    // every time after.
    ImageSurface screen(QSize(600, 420), 96);
    DrawTextSurface reference(QSize(600, 420), 96);
    for (ImageSurface* s : {static_cast<ImageSurface*>(&screen), static_cast<ImageSurface*>(&reference)})
        s->setScaleMode(vbPixels);
    for (int pass = 1; pass <= 3; ++pass) {
        for (ImageSurface* s : {static_cast<ImageSurface*>(&screen), static_cast<ImageSurface*>(&reference)}) {
            s->Cls();
            drawLabels(*s);
        }
        EXPECT_LT(inkBox(screen.image()).top(), 20);
        EXPECT_EQ(screen.image(), reference.image()) << "pass " << pass;
    }
    // Widths and heights are the font metrics', measured or kept.
    for (double size : {8.0, 14.0}) {
        screen.setFontSize(size);
        const QFontMetricsF fm(screen.qfont(), &screen.image());
        for (int pass = 1; pass <= 2; ++pass)
            for (const QString& t : Texts) {
                double width = 0;
                for (const QString& line : t.split(QLatin1Char('\n'))) width = std::max(width, fm.horizontalAdvance(line));
                // In pixels, by the arithmetic of every user scale.
                EXPECT_EQ(screen.TextWidth(t), width / 600 * screen.ScaleWidth()) << t.toStdString();
                EXPECT_EQ(screen.TextHeight(t), fm.height() * (t.count(QLatin1Char('\n')) + 1) / 420 * screen.ScaleHeight())
                    << t.toStdString();
            }
    }
}

TEST(SurfaceText, FontsAreCheckedAndUnusableFacesRefused) {
    RecordingSurface s;
    s.setFontName("Arial");  // mapped to an installed metric-compatible face
    s.setFontSize(8.25);
    s.setFontBold(true);
    EXPECT_EQ(s.FontName(), "Arial");
    EXPECT_TRUE(s.qfont().bold());
    EXPECT_DOUBLE_EQ(s.qfont().pointSizeF(), 8.25);
    for (const char* face : {"MS Sans Serif", "No Such Face At All", ""}) {
        try {
            s.setFontName(face);
            ADD_FAILURE() << face << " accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errInvalidPropertyValue) << face;
        }
        EXPECT_EQ(s.FontName(), "Arial");
    }
    EXPECT_THROW(s.setFontSize(0), RuntimeError);
    EXPECT_DOUBLE_EQ(s.FontSize(), 8.25);
}

TEST(SurfaceText, PrintZonesSemicolonsAndTab) {
    RecordingSurface s(QSize(2000, 400));
    s.setScaleMode(vbPixels);
    s.setFontName("Arial");
    s.setFontSize(10);
    const double col = [&] {
        RecordingSurface probe(QSize(10, 10));
        probe.setFontName("Arial");
        probe.setFontSize(10);
        probe.setScaleMode(vbPixels);
        probe.Print({"x", Tab(2)}, false);
        return probe.CurrentX;  // column 2 starts one column in
    }();
    ASSERT_GT(col, 2);
    const double zone = 14 * col;
    // "     Code", H1, H2 ; a long item pushes the next one a zone further.
    s.Print({"     Code", Zone, "2-Theta", Zone, "A name longer than a zone", Zone, "I", Zone, 5, "x"});
    const auto& d = s.drawn();
    ASSERT_EQ(d.size(), 6u);
    EXPECT_NEAR(d[0].p1.x(), 0, 1e-9);
    EXPECT_NEAR(d[1].p1.x(), zone, 1e-6);
    EXPECT_NEAR(d[2].p1.x(), 2 * zone, 1e-6);
    EXPECT_NEAR(d[3].p1.x(), 4 * zone, 1e-6);
    EXPECT_NEAR(d[4].p1.x(), 5 * zone, 1e-6);
    EXPECT_EQ(d[4].text, " 5 ");  // numbers with sign place and trailing blank
    EXPECT_NEAR(d[5].p1.x(), d[4].p2.x(), 1e-6);  // ';' follows directly
    EXPECT_EQ(s.CurrentX, 0);
    const double line = d[0].p2.y() - d[0].p1.y();
    EXPECT_NEAR(s.CurrentY, line, 1e-6);

    // Tab(113): column 113 on this line, or on the next when the line
    // already reaches past it.
    s.clearDrawn();
    s.Print({"short", Tab(113), "T6"});
    EXPECT_NEAR(s.drawn()[1].p1.x(), 112 * col, 1e-6);
    EXPECT_NEAR(s.drawn()[1].p1.y(), line, 1e-6);
    s.clearDrawn();
    s.Print({QString(130, QChar('W')), Tab(113), "T6"});
    EXPECT_NEAR(s.drawn()[1].p1.x(), 112 * col, 1e-6);
    EXPECT_NEAR(s.drawn()[1].p1.y(), 3 * line, 1e-6);  // pushed onto the next line
    // A trailing ';' keeps the position; an empty Print moves one line.
    s.clearDrawn();
    s.CurrentX = 0;
    s.CurrentY = 0;
    s.Print({"ab"}, false);
    EXPECT_GT(s.CurrentX, 0);
    EXPECT_NEAR(s.CurrentX, s.TextWidth(QStringLiteral("ab")), 1e-9);  // the text's own width
    EXPECT_EQ(s.CurrentY, 0);
    s.Print();
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_NEAR(s.CurrentY, line, 1e-6);
}

TEST(SurfacePicture, PaintPictureMirrorsOnlyAgainstTheDeviceDirection) {
    QImage src(20, 10, QImage::Format_RGB32);
    src.fill(Qt::white);
    for (int y = 0; y < 10; ++y) src.setPixel(0, y, qRgb(255, 0, 0));  // red left column
    struct Case {
        const char* name;
        Layout layout;
        double x, y, w, h;
        bool mirrored;
    } cases[] = {
        {"plain", {"", 0, 0, 100, 100}, 10, 10, 40, 20, false},
        {"negative user width on a plain scale", {"", 0, 0, 100, 100}, 50, 10, -40, 20, true},
        // A page scale with negative extents and a rectangle whose extents
        // are negative too (a descending picture printed as a bitmap).
        {"descending both", {"", 100, 0, -100, 100}, 90, 10, -40, 20, false},
    };
    for (const Case& c : cases) {
        ImageSurface s(QSize(100, 100), 96);
        applyLayout(s, c.layout);
        s.PaintPicture(src, c.x, c.y, c.w, c.h);
        const QImage& img = s.image();
        const QRect box = inkBox(img);
        ASSERT_FALSE(box.isEmpty()) << c.name;
        const bool redAtLeft = qRed(img.pixel(box.left(), box.center().y())) == 255 &&
                               qGreen(img.pixel(box.left(), box.center().y())) < 128;
        EXPECT_EQ(!redAtLeft, c.mirrored) << c.name;
    }
}

TEST(PictureBoxTest, KeepsItsDrawingReportsMouseInUserUnitsAndSizesInTwips) {
    PictureBox box;
    box.setWidth(3000);   // 200 pixels at 96 dpi
    box.setHeight(1500);  // 100 pixels
    EXPECT_EQ(box.width(), int(std::lround(3000 / (1440.0 / box.dpiX()))));
    box.Scale(0, 10, 20, 0);
    box.Line(0, 5, 20, 5, RGB(0, 0, 0));
    box.show();
    QApplication::processEvents();
    const int row = int(std::lround(box.toDeviceY(5)));
    EXPECT_EQ(box.grab().toImage().pixel(box.width() / 2, row) & 0xFFFFFF, 0u);
    box.setWidth(box.Width() * 1.5);  // bigger: the drawing stays
    EXPECT_EQ(box.image().pixel(10, row) & 0xFFFFFF, 0u);

    double gotX = -1, gotY = -1;
    int gotButton = 0;
    QObject::connect(&box, &PictureBox::MouseDown, [&](int button, int, double x, double y) {
        gotButton = button;
        gotX = x;
        gotY = y;
    });
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() / 4, box.height() / 5));
    EXPECT_EQ(gotButton, 1);
    EXPECT_NEAR(gotX, 5, 1e-9);  // a quarter of 0..20
    EXPECT_NEAR(gotY, 8, 1e-9);  // a fifth of the way down from 10 to 0
    box.setMousePointer(2);
    EXPECT_EQ(box.cursor().shape(), Qt::CrossCursor);
}
