// The spreadsheet control: the table view, its size, cells and blocks,
// selection, column widths, headers, the cell painting and the Action codes.
// Its other concerns have files of their own: GridModel.cpp (the cell store),
// GridEditing.cpp (editing and keys), GridClipboard.cpp (block texts and the
// clipboard), GridPrint.cpp (printing); GridPrivate.h is what they share.
#include "platform/GridPrivate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <climits>

namespace platform {

namespace {

// Furthest a text is looked for to the left of an empty cell it may run into.
constexpr int kOverflowScan = 64;
// Colours: selected cells, the frame of the current cell, grid lines.
const QColor kSelection(0xcc, 0xe0, 0xf7);
const QColor kCurrentFrame(0x1a, 0x5f, 0xb4);
const QColor kGridLine(0xd0, 0xd0, 0xd0);

}  // namespace

// ---------------------------------------------------------------------------
// Grid::Private: layout, blocks, selection, focus

void Grid::Private::applyFontMetrics() {
    const QFontMetricsF fm(q->font());
    zeroWidth = fm.horizontalAdvance(QLatin1Char('0'));
    if (zeroWidth <= 0) zeroWidth = 8.0;
    QHeaderView* vh = q->verticalHeader();
    vh->setMinimumSectionSize(4);
    vh->setDefaultSectionSize(qCeil(fm.height()) + 6);
    applyingWidths = true;
    QHeaderView* hh = q->horizontalHeader();
    hh->setMinimumSectionSize(4);
    hh->setDefaultSectionSize(pixelsFor(defaultChars));
    for (const auto& [col, chars] : colChars)
        if (col <= model()->maxCols()) setWidth(col, pixelsFor(chars));
    applyingWidths = false;
}

void Grid::Private::setWidth(int col, int pixels) {
    if (col == 0) {
        q->verticalHeader()->setFixedWidth(pixels);
        return;
    }
    if (q->isVisible()) {
        q->setColumnWidth(col - 1, pixels);
        return;
    }
    // A grid not yet shown: the view would answer the width change after its
    // first painting, with a second layout and painting of all cells; it is
    // laid out once when shown instead.
    QHeaderView* hh = q->horizontalHeader();
    const QSignalBlocker quiet(hh);
    hh->resizeSection(col - 1, pixels);
    layoutOnShow = true;
}

bool Grid::Private::normBlock(int& c1, int& r1, int& c2, int& r2) const {
    if (c2 < c1) std::swap(c1, c2);
    if (r2 < r1) std::swap(r1, r2);
    c1 = std::max(1, c1);
    r1 = std::max(1, r1);
    c2 = std::min(model()->maxCols(), c2);
    r2 = std::min(model()->maxRows(), r2);
    return c1 <= c2 && r1 <= r2;
}

bool Grid::Private::selectionBox(int& c1, int& r1, int& c2, int& r2) const {
    QItemSelectionModel* sm = q->selectionModel();
    if (!sm) return false;
    const QItemSelection sel = sm->selection();
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QItemSelectionRange& range : sel) {
        if (!range.isValid()) continue;
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    if (bottom < 0) return false;
    c1 = left + 1;
    r1 = top + 1;
    c2 = right + 1;
    r2 = bottom + 1;
    return true;
}

void Grid::Private::targetBlock(int& c1, int& r1, int& c2, int& r2) const {
    if (q->IsBlockSelected() && selectionBox(c1, r1, c2, r2)) return;
    c1 = c2 = q->ActiveCol();
    r1 = r2 = q->ActiveRow();
}

void Grid::Private::emitSelChange() {
    int c1, r1, c2, r2;
    if (!selectionBox(c1, r1, c2, r2) || (c1 == c2 && r1 == r2)) return;  // no block
    emit q->SelChange(c1, r1, c2, r2, q->ActiveCol(), q->ActiveRow());
}

void Grid::Private::setFocusState(bool in) {
    if (hasFocus == in) return;
    hasFocus = in;
    if (in)
        emit q->GotFocus();
    else
        emit q->LostFocus();
}

void Grid::Private::setCurrent(int col, int row) {
    const QModelIndex idx = model()->index(row - 1, col - 1);
    if (!idx.isValid()) return;
    Batch b(this);
    q->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    // A hidden grid is not laid out yet: it scrolls when shown.
    if (q->isVisible())
        q->scrollTo(idx);
    else
        scrollOnShow = true;
}

// ---------------------------------------------------------------------------
// GridHeader

namespace {

// Section sizes measured by header text, shared by every grid, for one font
// and style (another font or style starts them afresh).
struct MeasuredSections {
    QFont font;
    const QStyle* style = nullptr;
    QHash<QString, QSize> sizes[2];  // by orientation
};

MeasuredSections& measuredSections() {
    static MeasuredSections m;
    return m;
}

// More texts than a grid's headers show at a time; past it they are dropped
// (the row numbers of ever larger sheets would otherwise pile up).
constexpr qsizetype kMeasuredLimit = 4096;

}  // namespace

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    // As the table view's own headers: a click selects the row or column, and
    // the current cell's sections are marked.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize GridHeader::sizeHint() const {
    // The row numbers' column has a fixed width: the view takes that width and
    // nothing else from the hint.
    if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
        return QSize(maximumWidth(), defaultSectionSize());
    return QHeaderView::sizeHint();
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const {
    ensurePolished();
    const QAbstractItemModel* m = model();
    const QString text = m ? m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    if (text.isEmpty()) return QHeaderView::sectionSizeFromContents(logicalIndex);
    MeasuredSections& measured = measuredSections();
    if (measured.style != style() || measured.font != font()) {
        measured.font = font();
        measured.style = style();
        for (auto& sizes : measured.sizes) sizes.clear();
    }
    QHash<QString, QSize>& sizes = measured.sizes[orientation() == Qt::Horizontal ? 0 : 1];
    const auto it = sizes.constFind(text);
    if (it != sizes.constEnd()) return it.value();
    if (sizes.size() >= kMeasuredLimit) sizes.clear();
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    sizes.insert(text, size);
    return size;
}

// ---------------------------------------------------------------------------
// GridDelegate: painting the cells

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const {
    const Grid::Private* d = m_grid->d;
    if (!d) return;
    const GridModel* m = m_grid->m_model;
    const QRect r = opt.rect;
    const int row = index.row() + 1, col = index.column() + 1;
    const bool current = index == m_grid->currentIndex();

    // The view has filled a selected cell with the (light) highlight colour;
    // the current cell stays plain inside its frame.
    if (current && (opt.state & QStyle::State_Selected)) p->fillRect(r, opt.palette.color(QPalette::Base));

    // Of a text far wider than the cell only the part that can show is laid
    // out; a text running on from the left, only what reaches this cell.
    const QRect textRect = r.adjusted(kPad, 0, -kPad, -1);
    const QString text = m->shownCell(col, row, opt.fontMetrics, r.right() - textRect.left() + 1);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    bool lineRight = true;
    p->setFont(opt.font);
    p->setPen(opt.palette.color(QPalette::Text));
    if (!text.isEmpty()) {
        const bool canOverflow = m_grid->AllowCellOverflow && col < m->maxCols() && m->cellEmpty(col + 1, row);
        const int w = canOverflow ? opt.fontMetrics.horizontalAdvance(text) : 0;
        if (canOverflow && w > textRect.width()) {
            p->save();
            p->setClipRect(r, Qt::IntersectClip);
            p->drawText(QRect(textRect.left(), textRect.top(), w + 1, textRect.height()), flags, text);
            p->restore();
            lineRight = false;
        } else {
            p->drawText(textRect, flags, text);
        }
    } else if (m_grid->AllowCellOverflow && col > 1) {
        // A text from the nearest filled cell to the left may run into this one.
        int c = col - 1;
        for (int scanned = 0; c >= 1 && scanned < kOverflowScan && m->cellEmpty(c, row); ++scanned) --c;
        if (c >= 1 && !m->cellEmpty(c, row)) {
            const int x = m_grid->columnViewportPosition(c - 1) + kPad;
            const QString source = m->shownCell(c, row, opt.fontMetrics, r.right() - x + 1);
            const int w = opt.fontMetrics.horizontalAdvance(source);
            if (x + w > r.left()) {
                p->save();
                p->setClipRect(r, Qt::IntersectClip);
                p->drawText(QRect(x, textRect.top(), w + 1, textRect.height()), flags, source);
                p->restore();
                if (x + w > r.right() - kPad && col < m->maxCols() && m->cellEmpty(col + 1, row))
                    lineRight = false;
            }
        }
    }

    // The grid lines, one pixel wide.  Unscaled, the pixels a line covers are
    // filled as a rectangle, which the raster engine does far faster than it
    // strokes the line; scaled (a high-density screen, the printer), the line
    // is stroked, where the two would differ.
    if (p->deviceTransform().type() <= QTransform::TxTranslate) {
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), kGridLine);
        if (lineRight) p->fillRect(QRect(r.right(), r.top(), 1, r.height()), kGridLine);
    } else {
        p->setPen(kGridLine);
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        if (lineRight) p->drawLine(r.right(), r.top(), r.right(), r.bottom());
    }

    if (current) {
        QPen pen(kCurrentFrame, 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    }
}

// ---------------------------------------------------------------------------
// Grid

Grid::Grid(QWidget* parent, int maxCols, int maxRows)
    : QTableView(parent), d(new Private(this)), m_model(new GridModel(this)) {
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    m_model->setMaxCols(maxCols);
    m_model->setMaxRows(maxRows);
    // The font's measures go to the headers before they have sections: each
    // section would otherwise be resized (and announced) one by one.
    d->applyFontMetrics();
    // So do their resize modes: set on a header with sections, a mode is set
    // on each of them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setModel(m_model);
    d->delegate = new GridDelegate(this);
    setItemDelegate(d->delegate);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(true);
    setCornerButtonEnabled(true);
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, kSelection);
        pal.setColor(group, QPalette::HighlightedText, pal.color(group, QPalette::Text));
    }
    setPalette(pal);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (d && !d->applyingWidths) d->colChars[logical + 1] = d->charsFor(size);
    });
    d->setCurrent(1, 1);
}

Grid::~Grid() {
    if (d->editor) d->editor->removeEventFilter(d->delegate);
    delete d;
    d = nullptr;
}

int Grid::MaxRows() const { return m_model->maxRows(); }

void Grid::setMaxRows(int rows) {
    if (d->editor && d->editRow > rows) d->finishEdit(true);
    m_model->setMaxRows(rows);
    if (!currentIndex().isValid() && MaxRows() > 0 && MaxCols() > 0) d->setCurrent(1, 1);
}

int Grid::MaxCols() const { return m_model->maxCols(); }

void Grid::setMaxCols(int cols) {
    if (d->editor && d->editCol > cols) d->finishEdit(true);
    const int before = MaxCols();
    m_model->setMaxCols(cols);
    if (MaxCols() > before) {
        d->applyingWidths = true;
        for (const auto& [col, chars] : d->colChars)
            if (col > before && col <= MaxCols()) d->setWidth(col, d->pixelsFor(chars));
        d->applyingWidths = false;
    }
    if (!currentIndex().isValid() && MaxRows() > 0 && MaxCols() > 0) d->setCurrent(1, 1);
}

QString Grid::Text() const { return m_model->cell(Col, Row); }

void Grid::setText(const QString& text) {
    if (!BlockMode) {
        m_model->setCell(Col, Row, text);
        return;
    }
    int c1 = Col, r1 = Row, c2 = Col2, r2 = Row2;
    if (d->normBlock(c1, r1, c2, r2)) d->fillBlock(c1, r1, c2, r2, text);
}

QString Grid::GetText(int col, int row) const { return m_model->cell(col, row); }

void Grid::SetText(int col, int row, const QString& text) { m_model->setCell(col, row, text); }

int Grid::ActiveCol() const { return currentIndex().column() + 1; }

int Grid::ActiveRow() const { return currentIndex().row() + 1; }

bool Grid::IsBlockSelected() const {
    int c1, r1, c2, r2;
    return d->selectionBox(c1, r1, c2, r2) && (c2 > c1 || r2 > r1);
}

int Grid::SelBlockCol() const {
    int c1, r1, c2, r2;
    return d->selectionBox(c1, r1, c2, r2) ? c1 : ActiveCol();
}

int Grid::SelBlockCol2() const {
    int c1, r1, c2, r2;
    return d->selectionBox(c1, r1, c2, r2) ? c2 : ActiveCol();
}

int Grid::SelBlockRow() const {
    int c1, r1, c2, r2;
    return d->selectionBox(c1, r1, c2, r2) ? r1 : ActiveRow();
}

int Grid::SelBlockRow2() const {
    int c1, r1, c2, r2;
    return d->selectionBox(c1, r1, c2, r2) ? r2 : ActiveRow();
}

void Grid::selectBlock(int col, int row, int col2, int row2) {
    if (!d->normBlock(col, row, col2, row2)) return;
    Private::Batch b(d);
    const QModelIndex tl = m_model->index(row - 1, col - 1), br = m_model->index(row2 - 1, col2 - 1);
    const QModelIndex cur = currentIndex();
    if (!cur.isValid() || cur.row() < row - 1 || cur.row() > row2 - 1 || cur.column() < col - 1 ||
        cur.column() > col2 - 1)
        selectionModel()->setCurrentIndex(tl, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
}

void Grid::clearSelection() {
    Private::Batch b(d);
    const QModelIndex cur = currentIndex();
    if (cur.isValid())
        selectionModel()->select(cur, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
}

double Grid::ColWidth(int col) const {
    if (col < 0 || col > MaxCols()) return 0;
    const auto it = d->colChars.find(col);
    const int px = col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
    if (it != d->colChars.end() && (col == 0 || px == d->pixelsFor(it->second))) return it->second;
    if (col == 0) return d->charsFor(verticalHeader()->sizeHint().width());
    return d->charsFor(px);
}

void Grid::setColWidth(int col, double chars) {
    if (col < 0 || col > MaxCols() || chars < 0) return;
    d->colChars[col] = chars;
    d->applyingWidths = true;
    d->setWidth(col, d->pixelsFor(chars));
    d->applyingWidths = false;
}

bool Grid::ReDraw() const { return m_model->redraw(); }

void Grid::setReDraw(bool on) {
    if (on == m_model->redraw()) return;
    m_model->setRedraw(on);
    // Rows added while drawing was off are laid out now, before the painting
    // that follows: laid out in the middle of that painting (and its scroll
    // bars placed again by the view's queued answer to their new range), the
    // view would be painted a second time.
    if (on && isVisible()) {
        executeDelayedItemsLayout();
        QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    setUpdatesEnabled(on);
}

int Grid::ColHeaderDisplay() const { return m_model->colHeaderDisplay(); }

void Grid::setColHeaderDisplay(int mode) { m_model->setColHeaderDisplay(mode); }

void Grid::SetHeaderText(int col, int row, const QString& text) {
    if (row == 0 && col >= 1)
        m_model->setHeaderText(Qt::Horizontal, col, text);
    else if (col == 0 && row >= 1)
        m_model->setHeaderText(Qt::Vertical, row, text);
}

QString Grid::HeaderText(int col, int row) const {
    if (row == 0 && col >= 1) return m_model->headerText(Qt::Horizontal, col);
    if (col == 0 && row >= 1) return m_model->headerText(Qt::Vertical, row);
    return {};
}

void Grid::setAllowCellOverflow(bool on) {
    AllowCellOverflow = on;
    viewport()->update();
}

void Grid::Action(int code) {
    switch (code) {
    case 0:
        if (Col >= 1 && Col <= MaxCols() && Row >= 1 && Row <= MaxRows()) d->setCurrent(Col, Row);
        break;
    case 5: {
        d->finishEdit(true);
        m_model->deleteRows(Row, BlockMode ? Row2 : Row);
        break;
    }
    case 7: {
        d->finishEdit(true);
        m_model->insertRowsBefore(BlockMode ? std::min(Row, Row2) : Row, BlockMode ? std::max(Row, Row2) : Row);
        break;
    }
    case 12: {
        d->finishEdit(true);
        int c1 = Col, r1 = Row, c2 = BlockMode ? Col2 : Col, r2 = BlockMode ? Row2 : Row;
        if (d->normBlock(c1, r1, c2, r2)) d->fillBlock(c1, r1, c2, r2, QString());
        break;
    }
    case 32:
        d->finishEdit(true);
        d->printAction();
        break;
    default:
        break;
    }
}

void Grid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange && d) {
        d->applyFontMetrics();
        if (d->editor) d->editor->setFont(font());
    }
}

void Grid::updateGeometries() {
    // A hidden grid (a sheet being made or filled before it is shown) lays out
    // its headers and scroll bars once, when shown.
    d->layoutOnShow = !isVisible();
    if (d->layoutOnShow) return;
    QTableView::updateGeometries();
}

void Grid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (d->scrollOnShow) {
        d->scrollOnShow = false;
        if (currentIndex().isValid()) scrollTo(currentIndex());
    }
}

void Grid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (idx.isValid() && event->button() == Qt::LeftButton) emit Click(idx.column() + 1, idx.row() + 1);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (idx.isValid() && event->button() == Qt::LeftButton) emit DblClick(idx.column() + 1, idx.row() + 1);
}

void Grid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason) d->setFocusState(true);
}

void Grid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    if (isOutsideReason(event->reason())) return;
    QWidget* now = QApplication::focusWidget();
    if (now && isAncestorOf(now)) return;  // into the grid's own editor
    d->setFocusState(false);
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (d->editor && (current.row() + 1 != d->editRow || current.column() + 1 != d->editCol)) d->finishEdit(true);
    QTableView::currentChanged(current, previous);
    if (d->revertingCurrent) return;
    bool cancel = false;
    emit LeaveCell(previous.isValid() ? previous.column() + 1 : 0, previous.isValid() ? previous.row() + 1 : 0,
                   current.isValid() ? current.column() + 1 : 0, current.isValid() ? current.row() + 1 : 0, cancel);
    if (cancel && previous.isValid() && current != previous) {
        d->revertingCurrent = true;
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
        d->revertingCurrent = false;
    }
}

void Grid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    if (!d) return;
    if (d->batch > 0) {
        d->selPending = true;
        return;
    }
    d->emitSelChange();
}

}  // namespace platform
