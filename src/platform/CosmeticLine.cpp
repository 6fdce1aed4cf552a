#include "platform/CosmeticLine.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// 26.6 fixed point, truncated, as the raster engine's stroker converts.
int toFixed26(double v) { return int(v * 64.0); }

// a / b in 16.16 fixed point.
int fixedDiv(int a, int b) {
    if (std::abs(a) > 0x7fff) return int(static_cast<long long>(a) * (1 << 16) / b);
    return a * (1 << 16) / b;
}

}  // namespace

QImage* cosmeticSegmentImage(QPainter& p) {
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || p.device()->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(p.device());
    if (image->format() != QImage::Format_RGB32 || !image->isDetached() || image->devicePixelRatio() != 1.0 ||
        image->width() > 16384 || image->height() > 16384)
        return nullptr;
    const QPen& pen = p.pen();
    if (pen.style() != Qt::SolidLine || !pen.isCosmetic() || pen.widthF() != 1.0 ||
        pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255)
        return nullptr;
    if (p.testRenderHint(QPainter::Antialiasing) || p.hasClipping() || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver ||
        p.combinedTransform().type() != QTransform::TxNone || p.deviceTransform().type() != QTransform::TxNone)
        return nullptr;
    return image;
}

bool drawCosmeticSegment(QImage& image, const QPointF& a, const QPointF& b, QRgb color) {
    const double right = image.width() - 3, bottom = image.height() - 3;
    auto inside = [&](const QPointF& q) { return q.x() >= 2 && q.y() >= 2 && q.x() <= right && q.y() <= bottom; };
    if (a == b || !inside(a) || !inside(b)) return false;
    int x1 = toFixed26(a.x()), y1 = toFixed26(a.y()), x2 = toFixed26(b.x()), y2 = toFixed26(b.y());
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx == 0 && dy == 0) return false;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const QRgb pixel = 0xff000000u | color;
    if (dx < dy) {
        // Steep: one pixel per row, from the upper end down, at the
        // column the line crosses there.
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int step = fixedDiv(x2 - x1, y2 - y1);
        int y = (y1 + 32) >> 6;
        const int end = (y2 + 32) >> 6;
        if (y == end) return true;
        int x = x1 * (1 << 10) + (((y * (1 << 6)) + (step > 0 ? 32 : 0) - y1) * step >> 6);
        do {
            reinterpret_cast<QRgb*>(bits + y * stride)[x >> 16] = pixel;
            x += step;
        } while (++y < end);
    } else {
        // Flat: one pixel per column, from the left end.
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int step = fixedDiv(y2 - y1, x2 - x1);
        int x = (x1 + 32) >> 6;
        const int end = (x2 + 32) >> 6;
        if (x == end) return true;
        int y = y1 * (1 << 10) + (((x * (1 << 6)) + (step > 0 ? 32 : 0) - x1) * step >> 6);
        do {
            reinterpret_cast<QRgb*>(bits + (y >> 16) * stride)[x] = pixel;
            y += step;
        } while (++x < end);
    }
    return true;
}

}  // namespace platform
