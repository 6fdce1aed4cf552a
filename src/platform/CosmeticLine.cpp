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

// The pixels of a segment along its major axis (26.6 end points): one at
// each whole major coordinate from the lower end's, rounded, up to the upper
// end's, rounded and left out; the minor coordinate followed in 16.16 from
// the lower end, taken in the middle of each step where it grows and at the
// step's start where it does not.
template <class Put>
void stepAlong(int major1, int minor1, int major2, int minor2, Put&& put) {
    if (major1 > major2) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const int step = fixedDiv(minor2 - minor1, major2 - major1);
    int at = (major1 + 32) >> 6;
    const int end = (major2 + 32) >> 6;
    if (at == end) return;
    int minor = minor1 * (1 << 10) + (((at * (1 << 6)) + (step > 0 ? 32 : 0) - major1) * step >> 6);
    do {
        put(at, minor >> 16);
        minor += step;
    } while (++at < end);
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
    const int x1 = toFixed26(a.x()), y1 = toFixed26(a.y()), x2 = toFixed26(b.x()), y2 = toFixed26(b.y());
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx == 0 && dy == 0) return false;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const QRgb pixel = 0xff000000u | color;
    if (dx < dy)  // steep: a pixel in each row
        stepAlong(y1, x1, y2, x2, [&](int y, int x) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel; });
    else  // flat: a pixel in each column
        stepAlong(x1, y1, x2, y2, [&](int x, int y) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel; });
    return true;
}

}  // namespace platform
