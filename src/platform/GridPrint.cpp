// The spreadsheet control's printing: the used cells as a table with
// headers, grid lines and border, over as many pages as they need.
#include "platform/GridPrivate.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>

#include <vector>

namespace platform {

// PrintOk stays false unless printing succeeds. If something is already painting on the printer,
// its painter is reused between save() and restore() so its state is left untouched. Otherwise a
// painter is opened here, and both print() and end() must succeed.
void Grid::Private::printAction() {
    QPrinter* printer = q->PrintTarget;
    q->PrintOk = false;
    if (!printer) return;
    if (printer->paintingActive()) {
        QPaintEngine* engine = printer->paintEngine();
        QPainter* painter = engine ? engine->painter() : nullptr;
        if (!painter || !painter->isActive()) return;
        painter->save();
        q->PrintOk = q->print(*painter);
        painter->restore();
        return;
    }
    QPainter painter;
    if (!painter.begin(printer)) return;
    const bool ok = q->print(painter);
    q->PrintOk = painter.end() && ok;
}

// Returns true without drawing when there is nothing to print.
bool Grid::print(QPainter& p) {
    if (!p.isActive() || !p.device()) return false;
    QPaintDevice* dev = p.device();
    const int lastRow = PrintUseDataMax ? m_model->lastUsedRow() : MaxRows();
    const int lastCol = PrintUseDataMax ? m_model->lastUsedCol() : MaxCols();
    if (lastRow < 1 || lastCol < 1) return true;

    // Margins are divided by 1440 per inch and page-layout offsets by 72 points per inch. At 600
    // dpi, a margin of 1440 gives 600 px, and an unprintable edge of 18 pt gives 150 px, so ml is
    // 450.
    const double dpiX = dev->logicalDpiX(), dpiY = dev->logicalDpiY();
    // The painter's origin is the printable area's corner; margins count from
    // the paper's edge.
    double offL = 0, offT = 0, offR = 0, offB = 0;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(dev);
    if (paged) {
        const QPageLayout layout = paged->pageLayout();
        const QRectF full = layout.fullRectPoints(), paint = layout.paintRectPoints();
        offL = (paint.left() - full.left()) * dpiX / 72.0;
        offT = (paint.top() - full.top()) * dpiY / 72.0;
        offR = (full.right() - paint.right()) * dpiX / 72.0;
        offB = (full.bottom() - paint.bottom()) * dpiY / 72.0;
    }
    const double ml = std::max(0.0, PrintMarginLeft * dpiX / 1440.0 - offL);
    const double mt = std::max(0.0, PrintMarginTop * dpiY / 1440.0 - offT);
    const double mr = std::max(0.0, PrintMarginRight * dpiX / 1440.0 - offR);
    const double mb = std::max(0.0, PrintMarginBottom * dpiY / 1440.0 - offB);
    QRectF area(ml, mt, dev->width() - ml - mr, dev->height() - mt - mb);
    // If the margins leave no room, the whole device is used.
    if (area.width() <= 0 || area.height() <= 0) area = QRectF(0, 0, dev->width(), dev->height());

    // Screen sizes carried over to the device.
    const double sx = dpiX / std::max(1, logicalDpiX()), sy = dpiY / std::max(1, logicalDpiY());
    const QFont font(this->font(), dev);
    const QFontMetricsF fm(font, dev);
    const double pad = kPad * sx;
    // A row is at least the text height plus 4 scaled pixels, and at least the screen's default
    // row height scaled.
    const double rowH = std::max(fm.height() + 4 * sy, verticalHeader()->defaultSectionSize() * sy);
    auto colW = [&](int c) { return columnWidth(c - 1) * sx; };
    // The row header fits the widest row number plus padding, but is never narrower than the
    // scaled screen header.
    const double headW =
        PrintRowHeaders ? std::max(fm.horizontalAdvance(QString::number(lastRow)) + 4 * pad,
                                   verticalHeader()->width() * sx)
                        : 0.0;
    const double headH = PrintColHeaders ? rowH : 0.0;
    // At least 1 device pixel wide, for example 4 at 600 dpi.
    const double lineW = std::max(1.0, dpiX / 150.0);

    // Column groups that fit the page's width; rows per page.
    std::vector<std::pair<int, int>> groups;
    // Groups are built greedily, and each starts with one column even if that column is wider than
    // the page. With room 900 and widths 400, 400, 400, the groups are (1,2) and (3,3).
    for (int c = 1; c <= lastCol;) {
        const int start = c;
        double w = colW(c++);
        while (c <= lastCol && w + colW(c) <= area.width() - headW) w += colW(c++);
        groups.emplace_back(start, c - 1);
    }
    const int rowsPerPage = std::max(1, int((area.height() - headH) / rowH));

    p.save();
    p.setFont(font);
    const QPen textPen(Qt::black);
    const QPen linePen(Qt::black, lineW);
    bool first = true;
    // All row pages of one column group print before the next group starts.
    for (const auto& [g1, g2] : groups) {
        for (int r0 = 1; r0 <= lastRow; r0 += rowsPerPage) {
            // Every page after the first needs newPage(). A paged device that fails returns false,
            // and a device without pages stops after one page with true.
            if (!first && (!paged || !paged->newPage())) {
                // A device without pages shows the first page only.
                p.restore();
                return !paged;
            }
            first = false;
            const int r1 = std::min(lastRow, r0 + rowsPerPage - 1);
            std::vector<double> xs;  // left edge of each column of the group, then the right end
            double x = area.left() + headW;
            for (int c = g1; c <= g2; ++c) {
                xs.push_back(x);
                x += colW(c);
            }
            xs.push_back(x);
            const double top = area.top(), cellsTop = top + headH;
            const QRectF table(area.left(), top, x - area.left(), headH + (r1 - r0 + 1) * rowH);

            if (PrintColHeaders) {
                if (PrintColor) p.fillRect(QRectF(area.left(), top, table.width(), headH), QColor(0xe8, 0xe8, 0xe8));
                p.setPen(textPen);
                for (int c = g1; c <= g2; ++c) {
                    const QRectF cell(xs[size_t(c - g1)], top, colW(c), headH);
                    p.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine,
                               m_model->headerData(c - 1, Qt::Horizontal).toString());
                }
            }
            if (PrintRowHeaders) {
                if (PrintColor) p.fillRect(QRectF(area.left(), cellsTop, headW, table.height() - headH), QColor(0xe8, 0xe8, 0xe8));
                p.setPen(textPen);
                for (int r = r0; r <= r1; ++r)
                    p.drawText(QRectF(area.left(), cellsTop + (r - r0) * rowH, headW, rowH),
                               Qt::AlignCenter | Qt::TextSingleLine, QString::number(r));
            }

            // Cells; texts may run on over empty cells to their right.
            std::vector<char> covered(size_t(g2 - g1 + 2), 0);  // boundary after column c hidden by a text
            for (int r = r0; r <= r1; ++r) {
                const double y = cellsTop + (r - r0) * rowH;
                std::fill(covered.begin(), covered.end(), 0);
                p.setPen(textPen);
                for (int c = g1; c <= g2; ++c) {
                    const QString text = m_model->cell(c, r);
                    if (text.isEmpty()) continue;
                    // A text spreads right while it needs more room and the next cell is empty. If
                    // it needs 150 px and the columns are 64 px, it spans three columns (192 px),
                    // and the boundaries after the first two are covered.
                    int end = c;
                    if (AllowCellOverflow) {
                        const double need = fm.horizontalAdvance(text) + 2 * pad;
                        while (end < g2 && xs[size_t(end - g1 + 1)] - xs[size_t(c - g1)] < need &&
                               m_model->cell(end + 1, r).isEmpty()) {
                            covered[size_t(end - g1)] = 1;
                            ++end;
                        }
                    }
                    // The span is inset by the padding on both sides.
                    const QRectF span(xs[size_t(c - g1)] + pad, y, xs[size_t(end - g1 + 1)] - xs[size_t(c - g1)] - 2 * pad, rowH);
                    p.drawText(span, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                }
                // Only inner boundaries are drawn here. The table's outer edges come from the
                // border.
                if (PrintGrid) {
                    p.setPen(linePen);
                    for (int c = g1; c < g2; ++c) {
                        if (covered[size_t(c - g1)]) continue;
                        const double bx = xs[size_t(c - g1 + 1)];
                        p.drawLine(QPointF(bx, y), QPointF(bx, y + rowH));
                    }
                }
            }
            // Row separators, the line under the column headers, and the line beside the row
            // headers are drawn after the cells so the lines lie on top.
            if (PrintGrid) {
                p.setPen(linePen);
                for (int r = r0; r < r1; ++r) {
                    const double y = cellsTop + (r - r0 + 1) * rowH;
                    p.drawLine(QPointF(area.left(), y), QPointF(table.right(), y));
                }
                if (PrintColHeaders) {
                    p.drawLine(QPointF(area.left(), cellsTop), QPointF(table.right(), cellsTop));
                    for (int c = g1; c < g2; ++c)
                        p.drawLine(QPointF(xs[size_t(c - g1 + 1)], top), QPointF(xs[size_t(c - g1 + 1)], cellsTop));
                }
                if (PrintRowHeaders)
                    p.drawLine(QPointF(area.left() + headW, top), QPointF(area.left() + headW, table.bottom()));
            }
            if (PrintBorder) {
                p.setPen(linePen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(table);
            }
        }
    }
    // Leaves the caller's painter state as it was.
    p.restore();
    return true;
}

}  // namespace platform
