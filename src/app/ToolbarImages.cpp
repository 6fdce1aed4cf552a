/*
 * Draws the toolbar pictures and the program icon with QPainter. ToolbarPicture paints one picture
 * on a transparent pixmap, using logical coordinates of kToolbarPictureSize scaled by the device
 * pixel ratio; ToolbarIcon bundles the 1x and 2x versions. Each draw function expects the
 * antialiased painter that ToolbarPicture sets up and leaves the pen and brush as it last set
 * them. ProgramIcon draws one design on a 32-unit grid, scaled to four sizes.
 */
#include "app/ToolbarImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

const QColor kOutline(40, 40, 40);

// A page with a folded corner.
void drawPage(QPainter& p, const QRectF& r, const QColor& fill = Qt::white) {
    // fold is the size of the cut corner. The outline skips the top-right corner by fold in each
    // direction, and the grey triangle drawn after it fills that cut.
    const qreal fold = 4;
    QPolygonF page;
    page << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
         << r.bottomRight() << r.bottomLeft();
    p.setPen(QPen(kOutline, 1));
    p.setBrush(fill);
    p.drawPolygon(page);
    QPolygonF corner;
    corner << QPointF(r.right() - fold, r.top()) << QPointF(r.right() - fold, r.top() + fold)
           << QPointF(r.right(), r.top() + fold);
    p.setBrush(QColor(210, 210, 210));
    p.drawPolygon(corner);
}

// The half-unit coordinates put the 1-unit outlines on pixel centres, so at ratio 1 each line
// covers one pixel instead of blurring over two.
void drawNew(QPainter& p) { drawPage(p, QRectF(4.5, 1.5, 11, 15)); }

void drawOpen(QPainter& p) {
    p.setPen(QPen(QColor(120, 90, 10), 1));
    // Back of the folder with its tab.
    QPolygonF back;
    back << QPointF(1.5, 4.5) << QPointF(6.5, 4.5) << QPointF(8, 6) << QPointF(15.5, 6) << QPointF(15.5, 15.5)
         << QPointF(1.5, 15.5);
    p.setBrush(QColor(222, 170, 40));
    p.drawPolygon(back);
    // The opened front flap.
    QPolygonF front;
    // The front flap reaches x 18.5, past the back's 15.5, and its top edge is shifted right,
    // which makes the folder look opened.
    front << QPointF(4.5, 9.5) << QPointF(18.5, 9.5) << QPointF(15.5, 15.5) << QPointF(1.5, 15.5);
    p.setBrush(QColor(250, 210, 90));
    p.drawPolygon(front);
    // An arrow coming out of it.
    p.setPen(QPen(QColor(20, 120, 40), 1.6));
    // Three strokes: the shaft, then two barbs meeting it at the tip (15, 2.5).
    p.drawLine(QPointF(12, 7), QPointF(15, 2.5));
    p.drawLine(QPointF(15, 2.5), QPointF(12.2, 2.8));
    p.drawLine(QPointF(15, 2.5), QPointF(15.6, 5.2));
}

void drawSave(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(45, 95, 180));
    p.drawRoundedRect(QRectF(2.5, 1.5, 15, 15), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 1.5, 9, 6));  // label
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawLine(QPointF(7, 3.5), QPointF(13, 3.5));
    p.drawLine(QPointF(7, 5.5), QPointF(13, 5.5));
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(6.5, 10.5, 7, 6));  // shutter
    p.setBrush(QColor(20, 40, 90));
    p.drawRect(QRectF(8.5, 11.5, 2, 4));
}

void drawPrint(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    // The paper going in is drawn before the body so the body covers its lower part; the paper
    // coming out is drawn after the body so it lies on top.
    p.drawRect(QRectF(5.5, 1.5, 9, 6));  // paper going in
    p.setBrush(QColor(170, 170, 175));
    p.drawRoundedRect(QRectF(1.5, 6.5, 17, 7), 1.5, 1.5);  // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 11.5, 9, 5));  // paper coming out
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(7, 13.5), QPointF(13, 13.5));
    // With no pen, the lamp is a plain filled square with no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 200, 60));
    p.drawRect(QRectF(15, 8, 2, 2));  // lamp
}

// A small table of three rows; the middle row filled with `mark`.
void drawRows(QPainter& p, const QColor& mark) {
    // The rows sit at y 2.5, 7.5 and 12.5, each 4 high. The vertical line at x 5.5 runs from the
    // first row's top to the last row's bottom at 16.5, splitting off a narrow first column.
    p.setPen(QPen(QColor(110, 110, 110), 1));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 1 ? mark : QColor(Qt::white));
        p.drawRect(QRectF(1.5, 2.5 + i * 5, 11, 4));
    }
    p.drawLine(QPointF(5.5, 2.5), QPointF(5.5, 16.5));
}

void drawDeleteRow(QPainter& p) {
    drawRows(p, QColor(250, 190, 190));
    // The round caps soften the ends of the thick strokes of the cross.
    p.setPen(QPen(QColor(210, 20, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13.5, 6), QPointF(18.5, 12));
    p.drawLine(QPointF(18.5, 6), QPointF(13.5, 12));
}

void drawInsertRow(QPainter& p) {
    drawRows(p, QColor(190, 240, 190));
    p.setPen(QPen(QColor(20, 150, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 6), QPointF(16, 12));
    p.drawLine(QPointF(13, 9), QPointF(19, 9));
}

void drawCalculate(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(90, 95, 105));
    p.drawRoundedRect(QRectF(4.5, 0.5, 11, 17), 1.5, 1.5);
    p.setBrush(QColor(190, 230, 190));
    p.drawRect(QRectF(6.5, 2.5, 7, 4));  // display
    p.setPen(Qt::NoPen);
    // The keys form a 3 by 3 grid with a column step of 2.5 and a row step of 2.8; only the
    // bottom-right key (row 2, column 2) is orange.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            p.setBrush(row == 2 && col == 2 ? QColor(240, 140, 40) : QColor(235, 235, 235));
            p.drawRect(QRectF(6.5 + col * 2.5, 8.5 + row * 2.8, 1.8, 1.8));
        }
}

// Axes of a small plot.
void drawAxes(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(2.5, 1.5), QPointF(2.5, 16.5));
    p.drawLine(QPointF(2.5, 16.5), QPointF(19, 16.5));
}

void drawPlotPeaks(QPainter& p) {
    drawAxes(p);
    p.setPen(QPen(QColor(30, 70, 200), 1.6));
    const qreal xs[] = {5, 8, 10.5, 13, 16.5};
    const qreal tops[] = {10, 3, 12, 7, 11};
    // Each peak rises from y 16, just above the axis at 16.5, to its top; a smaller y is higher,
    // so the peak with top 3 is the tallest.
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(xs[i], 16), QPointF(xs[i], tops[i]));
}

void drawPlotScan(QPainter& p) {
    drawAxes(p);
    QPainterPath path;
    const QPointF pts[] = {{3, 14.5}, {4.5, 14},  {5.5, 14.5}, {6.5, 13},  {7.2, 4},   {8, 13.5},
                           {9, 14.2}, {10, 13.6}, {11, 14.3},  {12, 12.5}, {12.8, 8},  {13.6, 13.2},
                           {14.6, 14}, {15.6, 13.5}, {16.4, 11}, {17, 13.8}, {18.5, 14.2}};
    path.moveTo(pts[0]);
    // The points are joined by straight segments in order, giving a baseline near y 14 with two
    // sharp peaks at x 7.2 and 12.8.
    for (size_t i = 1; i < std::size(pts); ++i) path.lineTo(pts[i]);
    p.setPen(QPen(QColor(210, 30, 30), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A magnifying glass whose lens centre is (cx, cy).
void drawMagnifier(QPainter& p, qreal cx, qreal cy, qreal r) {
    // The handle is drawn first so the lens covers its inner end. The handle starts at r*0.7 along
    // both axes, about 0.99 r from the centre, so it meets the rim and then runs 5 units further
    // out.
    p.setPen(QPen(QColor(60, 45, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx + r * 0.7, cy + r * 0.7), QPointF(cx + r * 0.7 + 5, cy + r * 0.7 + 5));
    p.setPen(QPen(QColor(50, 50, 60), 1.5));
    p.setBrush(QColor(190, 225, 250, 220));
    p.drawEllipse(QPointF(cx, cy), r, r);
}

void drawSearch(QPainter& p) {
    // Peaks looked at through the glass.
    drawMagnifier(p, 7.5, 7, 5.5);
    p.setPen(QPen(QColor(30, 70, 200), 1.3));
    p.drawLine(QPointF(5.5, 10), QPointF(5.5, 6));
    p.drawLine(QPointF(7.5, 10), QPointF(7.5, 3.5));
    p.drawLine(QPointF(9.5, 10), QPointF(9.5, 7));
}

void drawAutoSearch(QPainter& p) {
    drawMagnifier(p, 7.5, 7, 5.5);
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(200, 30, 30));
    // The letter's 11-unit box spans 2..13 by 1.5..12.5, which centres it on the lens at (7.5, 7).
    p.drawText(QRectF(2, 1.5, 11, 11), Qt::AlignCenter, QStringLiteral("A"));
}

void drawProgramIcon(QPainter& p, qreal size) {
    // The design is laid out on a 32-unit grid; scaling by size/32 draws it at half scale for size
    // 16 and double for 64.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(20, 40, 90), 1.5));
    p.setBrush(QColor(235, 242, 252));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.drawLine(QPointF(5, 26), QPointF(27, 26));
    p.setPen(QPen(QColor(30, 70, 200), 2.2));
    const qreal xs[] = {8, 12, 15, 19, 24};
    const qreal tops[] = {17, 6, 20, 12, 18};
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(xs[i], 25), QPointF(xs[i], tops[i]));
}

}  // namespace

QPixmap ToolbarPicture(int index, qreal devicePixelRatio) {
    // The pixmap has physical pixels of the logical size times the ratio, doubled for 2.0. Setting
    // the ratio lets the draw functions keep using logical coordinates.
    QPixmap pix(qRound(kToolbarPictureSize.width() * devicePixelRatio),
                qRound(kToolbarPictureSize.height() * devicePixelRatio));
    pix.setDevicePixelRatio(devicePixelRatio);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Any index without a picture (0, 10 to 13, or above 15) leaves the pixmap fully transparent.
    switch (index) {
    case 1: drawNew(p); break;
    case 2: drawOpen(p); break;
    case 3: drawSave(p); break;
    case 4: drawPrint(p); break;
    case 5: drawDeleteRow(p); break;
    case 6: drawInsertRow(p); break;
    case 7: drawCalculate(p); break;
    case 8: drawPlotPeaks(p); break;
    case 9: drawPlotScan(p); break;
    case 14: drawAutoSearch(p); break;
    case 15: drawSearch(p); break;
    default: break;
    }
    return pix;
}

QIcon ToolbarIcon(int index) {
    QIcon icon;
    // Both the 1x and the 2x pixmaps are added so QIcon can pick the sharper one on a high-density
    // screen.
    icon.addPixmap(ToolbarPicture(index, 1.0));
    icon.addPixmap(ToolbarPicture(index, 2.0));
    return icon;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pix(size, size);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        drawProgramIcon(p, size);
        // The painter is ended before the pixmap is added, so painting is finished before the icon
        // takes it.
        p.end();
        icon.addPixmap(pix);
    }
    return icon;
}
