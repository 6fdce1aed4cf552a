// Segments set straight into an image: the pixels QPainter sets for each
// segment drawn alone, over every slope, length and sub-pixel position; the
// segments it leaves to the painter; and the painters whose segments it may
// not draw.
#include <gtest/gtest.h>

#include <QPainter>
#include <random>

#include "platform/CosmeticLine.h"

using namespace platform;

namespace {

// The pen that cosmeticSegmentImage accepts: cosmetic, one pixel wide, solid, flat caps. Each
// refused case below changes one thing on top of it.
QPen plainPen(QColor c) {
    QPen pen(c);
    pen.setCosmetic(true);
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// An opaque 32-bit image filled white. Format_RGB32 is the format accepted; the same painter on a
// premultiplied ARGB image is refused.
QImage blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

// For each random segment, the same points are drawn once by QPainter::drawLine and once by
// drawCosmeticSegment, each on its own white image. Wherever the direct path reports it drew, the
// two images must match pixel for pixel.
TEST(CosmeticLineTest, EachSegmentSetsThePixelsOfQPaintersLine) {
    // Random segments of each kind, in a small and a wide picture: any two
    // points, steep and flat ones of a scan's density, short ones, points
    // on 64ths and halves of a pixel (where rounding could go either way),
    // exact diagonals and points near and past the edges.
    std::mt19937_64 rng(35);
    // Fully opaque, since a translucent pen colour is refused.
    const QRgb green = qRgb(0, 128, 0);
    // A small picture with many segments, so that edges and corners are hit often, and a wider one
    // of a scan's proportions with fewer segments.
    for (const auto& [size, count] : {std::pair(QSize(64, 48), 40000), std::pair(QSize(788, 345), 3000)}) {
        // Endpoints range 3 pixels past each edge, so some segments cross or lie outside the
        // picture. d gives offsets of up to 4 either way before scaling.
        std::uniform_real_distribution<double> ux(-3, size.width() + 3), uy(-3, size.height() + 3), d(-4, 4);
        // grid floors v to a multiple of step. For example, grid(10.37, 0.5) = floor(20.74) * 0.5
        // = 10.0, and grid(10.37, 1.0/64) = 663 / 64 = 10.359375.
        auto grid = [&](double v, double step) { return std::floor(v / step) * step; };
        const QImage white = blank(size);
        QImage byPainter = white, direct = white;
        int drawn = 0;
        for (int i = 0; i < count; ++i) {
            QPointF a(ux(rng), uy(rng)), b;
            // The kind comes from i % 7. Kind 1 is steep: dx within ±0.04 and dy within ±12. Kind
            // 2 is the flat mirror of that. Kind 4 is short, at most 1.2 each way. Kind 6 is
            // nearly vertical and at most 2 long.
            switch (i % 7) {
            case 0: b = QPointF(ux(rng), uy(rng)); break;
            case 1: b = a + QPointF(d(rng) * 0.01, d(rng) * 3); break;
            case 2: b = a + QPointF(d(rng) * 3, d(rng) * 0.01); break;
            case 3:
                a = QPointF(grid(a.x(), 1.0 / 64), grid(a.y(), 0.5));
                b = QPointF(grid(ux(rng), 0.5), grid(uy(rng), 1.0 / 64));
                break;
            case 4: b = a + QPointF(d(rng) * 0.3, d(rng) * 0.3); break;
            case 5: {
                // t is a multiple of 1/64 within ±16. Equal dx and dy give slope +1 on odd i and
                // −1 on even i, so both exact diagonals occur.
                const double t = grid(d(rng) * 4, 1.0 / 64);
                b = a + QPointF(t, i % 2 ? t : -t);
                break;
            }
            default: b = a + QPointF(d(rng) * 0.03, d(rng) * 0.5); break;
            }
            // Both images are cleared each time, so each comparison holds one segment alone.
            byPainter.fill(Qt::white);
            direct.fill(Qt::white);
            {
                QPainter p(&byPainter);
                p.setPen(plainPen(QColor(green)));
                p.drawLine(a, b);
            }
            QPainter p(&direct);
            p.setPen(plainPen(QColor(green)));
            // With the plain pen on an RGB32 image of its own, the painter must be accepted, and
            // the image it returns is the painter's own device.
            QImage* target = cosmeticSegmentImage(p);
            ASSERT_EQ(target, &direct);
            const bool drew = drawCosmeticSegment(*target, a, b, green);
            // The painter ends before direct is compared.
            p.end();
            if (!drew) {
                // A refused segment must leave the image untouched, so nothing is half-drawn
                // before the refusal.
                EXPECT_TRUE(direct == white) << "a segment left to the painter draws nothing";
                continue;
            }
            ++drawn;
            ASSERT_TRUE(direct == byPainter) << "segment (" << a.x() << ", " << a.y() << ") - (" << b.x() << ", "
                                             << b.y() << ") in " << size.width() << "x" << size.height();
        }
        // More than half must be drawn directly, e.g. over 20000 of 40000 segments in the small
        // picture.
        EXPECT_GT(drawn, count / 2) << "most segments lie inside";
    }
}

TEST(CosmeticLineTest, SegmentsOffTheInsideOrOfNoLengthAreLeftToThePainter) {
    QImage image = blank(QSize(100, 80));
    const QRgb red = qRgb(255, 0, 0);
    for (const auto& [a, b] : std::vector<std::pair<QPointF, QPointF>>{{{1.9, 10}, {50, 40}},
                                                                       {{10, 10}, {97.1, 40}},
                                                                       {{10, 1.5}, {50, 40}},
                                                                       {{10, 10}, {50, 77.5}},
                                                                       {{-1e9, 10}, {50, 40}},
                                                                       {{qQNaN(), 10}, {50, 40}},
                                                                       {{30, 30}, {30, 30}},
                                                                       {{30, 30}, {30.001, 30.001}}}) {
        EXPECT_FALSE(drawCosmeticSegment(image, a, b, red)) << a.x() << ", " << a.y();
    }
    // None of the refused calls wrote a pixel.
    EXPECT_TRUE(image == blank(QSize(100, 80)));
}

TEST(CosmeticLineTest, OnlyAPlainPenOnAnImageOfItsOwnIsDrawnDirectly) {
    struct Case {
        const char* what;
        std::function<void(QPainter&)> set;
    };
    const std::vector<Case> refused{
        {"dashed", [](QPainter& p) { QPen pen = plainPen(Qt::black); pen.setStyle(Qt::DashLine); p.setPen(pen); }},
        {"wide", [](QPainter& p) { QPen pen = plainPen(Qt::black); pen.setWidth(3); p.setPen(pen); }},
        {"of no width", [](QPainter& p) { QPen pen = plainPen(Qt::black); pen.setWidth(0); p.setPen(pen); }},
        {"not cosmetic", [](QPainter& p) { QPen pen = plainPen(Qt::black); pen.setCosmetic(false); p.setPen(pen); }},
        {"translucent", [](QPainter& p) { p.setPen(plainPen(QColor(0, 0, 0, 128))); }},
        {"antialiased", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"clipped", [](QPainter& p) { p.setClipRect(QRect(0, 0, 50, 50)); }},
        {"translated", [](QPainter& p) { p.translate(0.5, 0); }},
        {"scaled", [](QPainter& p) { p.scale(2, 2); }},
        {"half opaque", [](QPainter& p) { p.setOpacity(0.5); }},
        {"xor", [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }},
    };
    // A fresh image and painter for each case, so that no setting carries over into the next case.
    for (const Case& c : refused) {
        QImage image = blank(QSize(100, 80));
        QPainter p(&image);
        p.setPen(plainPen(Qt::black));
        c.set(p);
        EXPECT_EQ(cosmeticSegmentImage(p), nullptr) << c.what;
    }
    {
        // Even the plain pen is refused on an image that is not Format_RGB32.
        QImage argb(QSize(100, 80), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&argb);
        p.setPen(plainPen(Qt::black));
        EXPECT_EQ(cosmeticSegmentImage(p), nullptr) << "another format";
    }
    // The baseline: the plain pen on an RGB32 image, with no transform, clip, hint or mode, gives
    // back that image.
    QImage image = blank(QSize(100, 80));
    QPainter p(&image);
    p.setPen(plainPen(Qt::black));
    EXPECT_EQ(cosmeticSegmentImage(p), &image);
}
