// A segment of a solid one-pixel cosmetic pen drawn straight into an RGB32
// image, setting exactly the pixels QPainter's raster engine sets for the
// same segment drawn alone (QPainter::drawLine): the same 26.6 fixed-point
// end points, the same major axis and the same 16.16 steps, one pixel per
// row or column, the end pixel left out.  A scan's trace is thousands of
// such segments, most of them a pixel or two long; QPainter sets up a pen
// stroker for each of them, which costs more than the pixels.
#pragma once

#include <QPointF>
#include <QRgb>

class QImage;
class QPainter;

namespace platform {

// The painter's image, when a segment the painter draws is drawn as
// drawCosmeticSegment draws it: a raster painter on an RGB32 image of its
// own (not shared, device pixel ratio 1), with a solid opaque one-pixel
// cosmetic pen, no antialiasing, clipping, transformation or opacity, and
// drawing over.  Otherwise null: the painter draws.
QImage* cosmeticSegmentImage(QPainter& painter);

// Draws the segment (device pixels) in the colour, as QPainter::drawLine
// does with such a pen.  Only a segment of two distinct points lying at
// least two pixels inside the image is drawn here; for any other it returns
// false and draws nothing.
bool drawCosmeticSegment(QImage& image, const QPointF& a, const QPointF& b, QRgb color);

}  // namespace platform
