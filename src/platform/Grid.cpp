// The spreadsheet control: a dense text model, a table view that edits it the
// way a spreadsheet does, and the grid's own printing.
#include "platform/Grid.h"

#include "platform/Desktop.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QStyledItemDelegate>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <map>

namespace platform {

namespace {

// Cell text padding on screen, pixels.
constexpr int kPad = 3;
// Furthest a text is looked for to the left of an empty cell it may run into.
constexpr int kOverflowScan = 64;
// Colours: selected cells, the frame of the current cell, grid lines.
const QColor kSelection(0xcc, 0xe0, 0xf7);
const QColor kCurrentFrame(0x1a, 0x5f, 0xb4);
const QColor kGridLine(0xd0, 0xd0, 0xd0);

QString columnLetters(int n) {
    QString s;
    while (n > 0) {
        --n;
        s.prepend(QChar(u'A' + n % 26));
        n /= 26;
    }
    return s;
}

// Classic virtual key code of a key.
int virtualKey(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Characters typed with Shift give the code of their key (US layout).
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: break;
    }
    if (k > 0 && k < 0x100) return k;  // other Latin-1 keys: their own code
    return 0;
}

int shiftMask(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    int s = 0;
    if ((m & Qt::ShiftModifier) || e->key() == Qt::Key_Backtab) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

// Character code of a key that types one (0 for none).
int asciiCode(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    const int k = e->key();
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return k - Qt::Key_A + 1;
    if (k == Qt::Key_Backspace) return 8;
    if (m & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const char16_t c = t.at(0).unicode();
    if (c < 32 || c == 127) return 0;
    return c;
}

bool isOutsideReason(Qt::FocusReason reason) {
    // Another program's window or a popup (a context menu) took the focus
    // for a moment: the grid keeps its state.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

// ---------------------------------------------------------------------------
// GridModel

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QString text = cell(index.column() + 1, index.row() + 1);
    if (text.isEmpty() && role == Qt::DisplayRole) return {};
    return text;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    setCell(index.column() + 1, index.row() + 1, value.toString());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole || section < 0) return {};
    const QHash<int, QString>& own = orientation == Qt::Horizontal ? m_colHeaderText : m_rowHeaderText;
    if (!own.isEmpty()) {
        auto it = own.constFind(section + 1);
        if (it != own.constEnd()) return it.value();
    }
    if (orientation == Qt::Horizontal && m_headerDisplay != 1) return columnLetters(section + 1);
    return QString::number(section + 1);
}

QString GridModel::cell(int col, int row) const {
    if (row < 1 || col < 1 || row > m_rows || col > m_cols) return {};
    if (size_t(row) > m_cells.size()) return {};
    const std::vector<QString>& r = m_cells[size_t(row) - 1];
    return size_t(col) <= r.size() ? r[size_t(col) - 1] : QString();
}

void GridModel::setCell(int col, int row, const QString& text) {
    if (row < 1 || col < 1 || row > m_rows || col > m_cols) return;
    const size_t r = size_t(row) - 1, c = size_t(col) - 1;
    if (text.isEmpty()) {
        if (r >= m_cells.size() || c >= m_cells[r].size() || m_cells[r][c].isEmpty()) return;
        std::vector<QString>& v = m_cells[r];
        v[c] = QString();
        while (!v.empty() && v.back().isEmpty()) v.pop_back();
        if (v.empty()) std::vector<QString>().swap(v);
        while (!m_cells.empty() && m_cells.back().empty()) m_cells.pop_back();
    } else {
        if (r >= m_cells.size()) m_cells.resize(r + 1);
        std::vector<QString>& v = m_cells[r];
        if (c >= v.size()) v.resize(c + 1);
        if (v[c] == text) return;
        v[c] = text;
    }
    if (m_quiet > 0) {
        m_quietChanged = true;
        return;
    }
    if (!m_redraw) {
        m_dirtyWhileOff = true;
        return;
    }
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::setRowTexts(int row, int col, const QString* texts, int count) {
    if (row < 1 || row > m_rows || col < 1 || col > m_cols || count <= 0) return;
    const int last = std::min(m_cols, col + count - 1);
    int lastText = 0;  // the last column given a text
    for (int c = last; c >= col && lastText == 0; --c)
        if (!texts[c - col].isEmpty()) lastText = c;
    const size_t r = size_t(row) - 1;
    if (lastText > 0) {
        if (r >= m_cells.size()) m_cells.resize(r + 1);
        std::vector<QString>& v = m_cells[r];
        if (v.size() < size_t(lastText)) v.resize(size_t(lastText));
    }
    if (r >= m_cells.size()) return;  // only empty texts for an empty row
    std::vector<QString>& v = m_cells[r];
    bool changed = false;
    for (int c = col; c <= last && size_t(c) <= v.size(); ++c) {
        QString& cell = v[size_t(c) - 1];
        const QString& text = texts[c - col];
        if (cell == text) continue;
        cell = text;
        changed = true;
    }
    if (!changed) return;
    while (!v.empty() && v.back().isEmpty()) v.pop_back();
    if (v.empty()) std::vector<QString>().swap(v);
    trimRows();
    if (m_quiet > 0) {
        m_quietChanged = true;
        return;
    }
    announce(col, row, last, row);
}

void GridModel::reserveRows(int rows) {
    rows = std::min(rows, m_rows);
    if (rows > 0 && size_t(rows) > m_cells.capacity()) m_cells.reserve(size_t(rows));
}

void GridModel::setMaxRows(int rows) {
    rows = std::max(0, rows);
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        if (m_cells.size() > size_t(rows)) m_cells.resize(size_t(rows));
        trimRows();
        endRemoveRows();
    }
}

void GridModel::setMaxCols(int cols) {
    cols = std::max(0, cols);
    if (cols > m_cols) {
        beginInsertColumns(QModelIndex(), m_cols, cols - 1);
        m_cols = cols;
        endInsertColumns();
    } else if (cols < m_cols) {
        beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
        m_cols = cols;
        for (std::vector<QString>& v : m_cells) {
            if (v.size() <= size_t(cols)) continue;
            v.resize(size_t(cols));
            while (!v.empty() && v.back().isEmpty()) v.pop_back();
            if (v.empty()) std::vector<QString>().swap(v);
        }
        trimRows();
        endRemoveColumns();
    }
}

void GridModel::trimRows() {
    while (!m_cells.empty() && m_cells.back().empty()) m_cells.pop_back();
}

void GridModel::deleteRows(int r1, int r2) {
    if (r2 < r1) std::swap(r1, r2);
    r1 = std::max(1, r1);
    r2 = std::min(m_rows, r2);
    if (r1 > r2) return;
    if (size_t(r1) <= m_cells.size()) {
        const size_t end = std::min(m_cells.size(), size_t(r2));
        m_cells.erase(m_cells.begin() + (r1 - 1), m_cells.begin() + ptrdiff_t(end));
        trimRows();
        announce(1, r1, m_cols, m_rows);
    }
}

void GridModel::insertRowsBefore(int r1, int r2) {
    if (r2 < r1) std::swap(r1, r2);
    r1 = std::max(1, r1);
    if (r1 > m_rows) return;
    const int n = std::min(r2, m_rows) - r1 + 1;
    if (n <= 0 || size_t(r1) > m_cells.size()) return;  // only empty rows move
    m_cells.insert(m_cells.begin() + (r1 - 1), size_t(n), std::vector<QString>());
    if (m_cells.size() > size_t(m_rows)) m_cells.resize(size_t(m_rows));
    trimRows();
    announce(1, r1, m_cols, m_rows);
}

void GridModel::setColHeaderDisplay(int mode) {
    if (mode == m_headerDisplay) return;
    m_headerDisplay = mode;
    if (m_cols > 0) emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

void GridModel::setHeaderText(Qt::Orientation orientation, int section, const QString& text) {
    if (section < 1) return;
    QHash<int, QString>& own = orientation == Qt::Horizontal ? m_colHeaderText : m_rowHeaderText;
    if (text.isEmpty())
        own.remove(section);
    else
        own.insert(section, text);
    const int count = orientation == Qt::Horizontal ? m_cols : m_rows;
    if (!m_redraw)
        m_headerDirty = true;
    else if (section <= count)
        emit headerDataChanged(orientation, section - 1, section - 1);
}

QString GridModel::headerText(Qt::Orientation orientation, int section) const {
    return (orientation == Qt::Horizontal ? m_colHeaderText : m_rowHeaderText).value(section);
}

void GridModel::setRedraw(bool on) {
    if (on == m_redraw) return;
    m_redraw = on;
    if (on && m_headerDirty) {
        m_headerDirty = false;
        if (m_cols > 0) emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
        if (m_rows > 0) emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
    }
    if (on && m_dirtyWhileOff) {
        m_dirtyWhileOff = false;
        if (m_rows > 0 && m_cols > 0)
            emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1), {Qt::DisplayRole, Qt::EditRole});
    }
}

void GridModel::beginChanges() {
    if (m_quiet++ == 0) {
        m_quietChanged = false;
        m_quietBox = QRect();
    }
}

void GridModel::endChanges(int col, int row, int col2, int row2) {
    if (col2 < col) std::swap(col, col2);
    if (row2 < row) std::swap(row, row2);
    m_quietBox |= QRect(QPoint(col, row), QPoint(col2, row2));
    if (--m_quiet > 0 || !m_quietChanged) return;
    m_quietChanged = false;
    const QRect box = m_quietBox;
    announce(box.left(), box.top(), box.right(), box.bottom());
}

void GridModel::announce(int col, int row, int col2, int row2) {
    col = std::max(1, col);
    row = std::max(1, row);
    col2 = std::min(m_cols, col2);
    row2 = std::min(m_rows, row2);
    if (col > col2 || row > row2) return;
    if (!m_redraw) {
        m_dirtyWhileOff = true;
        return;
    }
    emit dataChanged(index(row - 1, col - 1), index(row2 - 1, col2 - 1), {Qt::DisplayRole, Qt::EditRole});
}

int GridModel::lastUsedRow() const { return int(m_cells.size()); }

int GridModel::lastUsedCol() const {
    size_t n = 0;
    for (const std::vector<QString>& v : m_cells) n = std::max(n, v.size());
    return int(n);
}

// ---------------------------------------------------------------------------
// The cell delegate: paints cells (with text overflow and the grid lines) and
// gives the editor; its event filter routes the editor's keys to the grid.

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    Grid* m_grid;
};

// ---------------------------------------------------------------------------
// Grid::Private

class Grid::Private {
public:
    explicit Private(Grid* grid) : q(grid) {}

    Grid* q;
    GridDelegate* delegate = nullptr;

    // The open editor and the cell it edits.
    QPointer<QLineEdit> editor;
    int editCol = 0, editRow = 0;
    QString editOriginal;
    bool editorFilled = false;
    bool typedStart = false;

    bool hasFocus = false;
    bool revertingCurrent = false;
    bool forwardingKey = false;  // a key of the grid is on its way to the open editor

    // Selection changes inside one user action are reported once, at its end,
    // when the current cell is final.
    int batch = 0;
    bool selPending = false;
    struct Batch {
        explicit Batch(Private* p) : d(p) { ++d->batch; }
        ~Batch() {
            if (--d->batch == 0 && d->selPending) {
                d->selPending = false;
                d->emitSelChange();
            }
        }
        Private* d;
    };

    // Column widths in characters.
    double zeroWidth = 8.0;
    double defaultChars = 9.0;
    std::map<int, double> colChars;  // explicit widths by column (0: row numbers)
    bool applyingWidths = false;

    GridModel* model() const { return q->m_model; }

    int pixelsFor(double chars) const { return std::max(1, qRound(chars * zeroWidth) + 2 * kPad); }
    double charsFor(int pixels) const { return std::max(0.0, (pixels - 2 * kPad) / zeroWidth); }

    void applyFontMetrics();
    bool normBlock(int& c1, int& r1, int& c2, int& r2) const;
    bool selectionBox(int& c1, int& r1, int& c2, int& r2) const;
    void targetBlock(int& c1, int& r1, int& c2, int& r2) const;
    void emitSelChange();
    void setFocusState(bool in);
    void setCurrent(int col, int row);

    QString blockText(int c1, int r1, int c2, int r2) const;
    bool layText(const QString& text, int c1, int r1, int c2, int r2, int blockRows);
    bool fillBlock(int c1, int r1, int c2, int r2, const QString& text);

    void finishEdit(bool commit);
    void typeStart(const QKeyEvent* e, int ascii);
    bool editorKey(QKeyEvent* e);
    void editorFocusOut(const QFocusEvent* e);
    void navigate(QKeyEvent* e);
    void tabMove(bool forward);

    void copy();
    void cut();
    void paste();
    void clearCells();

    void printAction();
};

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
    for (const auto& [col, chars] : colChars) {
        if (col == 0)
            vh->setFixedWidth(pixelsFor(chars));
        else if (col <= model()->maxCols())
            q->setColumnWidth(col - 1, pixelsFor(chars));
    }
    applyingWidths = false;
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
    q->scrollTo(idx);
}

QString Grid::Private::blockText(int c1, int r1, int c2, int r2) const {
    QString out;
    for (int r = r1; r <= r2; ++r) {
        if (r > r1) out += QLatin1String("\r\n");
        for (int c = c1; c <= c2; ++c) {
            if (c > c1) out += QLatin1Char('\t');
            out += model()->cell(c, r);
        }
    }
    return out;
}

// Lays text out from (c1, r1), clipped to c2/r2.  blockRows is the row count
// of the addressed block (0 for a one-cell block that takes the text's shape):
// a line end at the very end of the text is ignored unless the text then has
// exactly blockRows lines (a block's own text, whose last row is one empty
// cell).  True when a cell changed.
bool Grid::Private::layText(const QString& text, int c1, int r1, int c2, int r2, int blockRows) {
    QStringView v(text);
    int lines = 1;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'\n' || (v[i] == u'\r' && !(i + 1 < v.size() && v[i + 1] == u'\n'))) ++lines;
    }
    const bool endsWithBreak = v.endsWith(u'\n') || v.endsWith(u'\r');
    if (endsWithBreak && lines != blockRows) v.chop(v.endsWith(u"\r\n") ? 2 : 1);

    bool changed = false;
    int lastCol = c1, lastRow = r1;
    model()->beginChanges();
    qsizetype pos = 0;
    for (int row = r1; row <= r2; ++row) {
        qsizetype end = pos;
        while (end < v.size() && v[end] != u'\r' && v[end] != u'\n') ++end;
        const QStringView line = v.mid(pos, end - pos);
        qsizetype f = 0;
        for (int col = c1; col <= c2; ++col) {
            const qsizetype tab = line.indexOf(u'\t', f);
            const QString field = (tab < 0 ? line.mid(f) : line.mid(f, tab - f)).toString();
            if (model()->cell(col, row) != field) {
                model()->setCell(col, row, field);
                changed = true;
            }
            lastCol = std::max(lastCol, col);
            if (tab < 0) break;
            f = tab + 1;
        }
        lastRow = row;
        if (end >= v.size()) break;
        pos = end + ((v[end] == u'\r' && end + 1 < v.size() && v[end + 1] == u'\n') ? 2 : 1);
    }
    model()->endChanges(c1, r1, lastCol, lastRow);
    return changed;
}

bool Grid::Private::fillBlock(int c1, int r1, int c2, int r2, const QString& text) {
    bool changed = false;
    model()->beginChanges();
    for (int r = r1; r <= r2; ++r) {
        // Clearing rows that hold nothing costs nothing.
        if (text.isEmpty() && r > model()->lastUsedRow()) break;
        for (int c = c1; c <= c2; ++c) {
            if (model()->cell(c, r) == text) continue;
            model()->setCell(c, r, text);
            changed = true;
        }
    }
    model()->endChanges(c1, r1, c2, r2);
    return changed;
}

void Grid::Private::finishEdit(bool commit) {
    if (!editor) return;
    QPointer<QLineEdit> ed = editor;
    const QString text = ed->text();
    const int col = editCol, row = editRow;
    editor = nullptr;
    q->QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
    const bool changed = commit && text != editOriginal;
    if (changed) {
        model()->setCell(col, row, text);
        emit q->Change(col, row);
    }
    emit q->EditMode(col, row, 0, changed);
}

void Grid::Private::typeStart(const QKeyEvent* e, int ascii) {
    const QModelIndex cur = q->currentIndex();
    if (!cur.isValid()) return;
    typedStart = true;
    q->edit(cur, QAbstractItemView::EditKeyPressed, nullptr);
    typedStart = false;
    if (!editor) return;
    int k = ascii;
    emit q->KeyPress(k);
    if (!editor || k == 0) return;  // the character was dropped: the text stays (selected)
    editor->selectAll();
    if (k == 8)
        editor->del();
    else if (k != ascii)
        editor->insert(QString(QChar(char16_t(k))));
    else
        editor->insert(e->text());
}

bool Grid::Private::editorKey(QKeyEvent* e) {
    Batch b(this);
    int key = virtualKey(e);
    const int original = key;
    emit q->KeyDown(key, shiftMask(e));
    if (!editor) return true;
    if (original != 0 && key == 0) return true;

    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finishEdit(true);
        return true;
    case Qt::Key_Escape:
        finishEdit(false);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        finishEdit(true);
        tabMove(e->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        finishEdit(true);
        navigate(e);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool atEdge = e->key() == Qt::Key_Left ? editor->cursorPosition() == 0
                                                     : editor->cursorPosition() == editor->text().size();
        if (!mods && atEdge && !editor->hasSelectedText()) {
            finishEdit(true);
            navigate(e);
            return true;
        }
        return false;
    }
    default:
        break;
    }
    const int ascii = asciiCode(e);
    if (ascii == 0) return false;
    int k = ascii;
    emit q->KeyPress(k);
    if (!editor || k == 0) return true;
    if (k == ascii) return false;  // the editor types it
    if (k == 8)
        editor->backspace();
    else
        editor->insert(QString(QChar(char16_t(k))));
    return true;
}

void Grid::Private::editorFocusOut(const QFocusEvent* e) {
    if (isOutsideReason(e->reason())) return;
    QWidget* now = QApplication::focusWidget();
    if (now && (now == q || q->isAncestorOf(now))) return;
    finishEdit(true);
    setFocusState(false);
}

void Grid::Private::navigate(QKeyEvent* e) {
    const QModelIndex cur = q->currentIndex();
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (cur.isValid() && !mods) {
        if (e->key() == Qt::Key_Down && cur.row() == model()->maxRows() - 1) {
            emit q->Advance(true);
            e->accept();
            return;
        }
        if (e->key() == Qt::Key_Up && cur.row() == 0) {
            emit q->Advance(false);
            e->accept();
            return;
        }
    }
    q->QTableView::keyPressEvent(e);
}

void Grid::Private::tabMove(bool forward) {
    const QModelIndex cur = q->currentIndex();
    if (!cur.isValid()) return;
    int r = cur.row(), c = cur.column();
    const int rows = model()->maxRows(), cols = model()->maxCols();
    if (forward) {
        if (c + 1 < cols) {
            ++c;
        } else if (r + 1 < rows) {
            ++r;
            c = 0;
        } else {
            emit q->Advance(true);
            return;
        }
    } else {
        if (c > 0) {
            --c;
        } else if (r > 0) {
            --r;
            c = cols - 1;
        } else {
            emit q->Advance(false);
            return;
        }
    }
    setCurrent(c + 1, r + 1);
}

void Grid::Private::copy() {
    int c1, r1, c2, r2;
    targetBlock(c1, r1, c2, r2);
    if (c1 < 1 || r1 < 1) return;
    ClipboardClear();
    ClipboardSetText(blockText(c1, r1, c2, r2));
}

void Grid::Private::cut() {
    int c1, r1, c2, r2;
    targetBlock(c1, r1, c2, r2);
    if (c1 < 1 || r1 < 1) return;
    ClipboardClear();
    ClipboardSetText(blockText(c1, r1, c2, r2));
    if (fillBlock(c1, r1, c2, r2, QString())) emit q->Change(c1, r1);
}

void Grid::Private::paste() {
    const QString text = ClipboardText();
    if (text.isEmpty()) return;
    int c1, r1, c2, r2;
    if (q->IsBlockSelected() && selectionBox(c1, r1, c2, r2)) {
        if (layText(text, c1, r1, c2, r2, r2 - r1 + 1)) emit q->Change(c1, r1);
        return;
    }
    c1 = q->ActiveCol();
    r1 = q->ActiveRow();
    if (c1 < 1 || r1 < 1) return;
    if (layText(text, c1, r1, model()->maxCols(), model()->maxRows(), 0)) emit q->Change(c1, r1);
}

void Grid::Private::clearCells() {
    int c1, r1, c2, r2;
    targetBlock(c1, r1, c2, r2);
    if (c1 < 1 || r1 < 1) return;
    if (fillBlock(c1, r1, c2, r2, QString())) emit q->Change(c1, r1);
}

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

// ---------------------------------------------------------------------------
// GridDelegate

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

    const QString text = m->cell(col, row);
    const QRect textRect = r.adjusted(kPad, 0, -kPad, -1);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    bool lineRight = true;
    p->setFont(opt.font);
    p->setPen(opt.palette.color(QPalette::Text));
    if (!text.isEmpty()) {
        const bool canOverflow = m_grid->AllowCellOverflow && col < m->maxCols() && m->cell(col + 1, row).isEmpty();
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
        for (int scanned = 0; c >= 1 && scanned < kOverflowScan && m->cell(c, row).isEmpty(); ++scanned) --c;
        const QString source = c >= 1 ? m->cell(c, row) : QString();
        if (!source.isEmpty()) {
            const int x = m_grid->columnViewportPosition(c - 1) + kPad;
            const int w = opt.fontMetrics.horizontalAdvance(source);
            if (x + w > r.left()) {
                p->save();
                p->setClipRect(r, Qt::IntersectClip);
                p->drawText(QRect(x, textRect.top(), w + 1, textRect.height()), flags, source);
                p->restore();
                if (x + w > r.right() - kPad && col < m->maxCols() && m->cell(col + 1, row).isEmpty())
                    lineRight = false;
            }
        }
    }

    p->setPen(kGridLine);
    p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (lineRight) p->drawLine(r.right(), r.top(), r.right(), r.bottom());

    if (current) {
        QPen pen(kCurrentFrame, 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    }
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setTextMargins(kPad - 2, 0, 0, 0);
    if (Grid::Private* d = m_grid->d) {
        d->editor = editor;
        d->editorFilled = false;
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Filled once: later announcements of the cell (painting switched back
    // on while the editor is open) must not wipe what the user typed.
    Grid::Private* d = m_grid->d;
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!d || !le || d->editorFilled) return;
    le->setText(m_grid->m_model->cell(index.column() + 1, index.row() + 1));
    d->editorFilled = true;
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
    editor->setGeometry(option.rect.adjusted(1, 1, -1, -1));
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    Grid::Private* d = m_grid->d;
    if (!d || !d->editor || object != d->editor.data()) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return d->editorKey(static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride: {
        auto* ke = static_cast<QKeyEvent*>(event);
        switch (ke->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            ke->accept();
            return true;
        default:
            return false;
        }
    }
    case QEvent::FocusIn:
        d->setFocusState(true);
        return false;
    case QEvent::FocusOut:
        d->editorFocusOut(static_cast<QFocusEvent*>(event));
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Grid

Grid::Grid(QWidget* parent) : QTableView(parent), d(new Private(this)), m_model(new GridModel(this)) {
    m_model->setMaxCols(500);
    m_model->setMaxRows(500);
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
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, kSelection);
        pal.setColor(group, QPalette::HighlightedText, pal.color(group, QPalette::Text));
    }
    setPalette(pal);
    d->applyFontMetrics();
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
            if (col > before && col <= MaxCols()) setColumnWidth(col - 1, d->pixelsFor(chars));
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

QString Grid::Clip() const {
    int c1 = Col, r1 = Row, c2 = Col2, r2 = Row2;
    if (!d->normBlock(c1, r1, c2, r2)) return {};
    return d->blockText(c1, r1, c2, r2);
}

void Grid::setClip(const QString& text) {
    int c1 = Col, r1 = Row, c2 = Col2, r2 = Row2;
    if (!d->normBlock(c1, r1, c2, r2)) return;
    if (c1 == c2 && r1 == r2)
        d->layText(text, c1, r1, MaxCols(), MaxRows(), 0);
    else
        d->layText(text, c1, r1, c2, r2, r2 - r1 + 1);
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
    if (col == 0)
        verticalHeader()->setFixedWidth(d->pixelsFor(chars));
    else
        setColumnWidth(col - 1, d->pixelsFor(chars));
    d->applyingWidths = false;
}

bool Grid::ReDraw() const { return m_model->redraw(); }

void Grid::setReDraw(bool on) {
    if (on == m_model->redraw()) return;
    m_model->setRedraw(on);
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

bool Grid::print(QPainter& p) {
    if (!p.isActive() || !p.device()) return false;
    QPaintDevice* dev = p.device();
    const int lastRow = PrintUseDataMax ? m_model->lastUsedRow() : MaxRows();
    const int lastCol = PrintUseDataMax ? m_model->lastUsedCol() : MaxCols();
    if (lastRow < 1 || lastCol < 1) return true;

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
    if (area.width() <= 0 || area.height() <= 0) area = QRectF(0, 0, dev->width(), dev->height());

    // Screen sizes carried over to the device.
    const double sx = dpiX / std::max(1, logicalDpiX()), sy = dpiY / std::max(1, logicalDpiY());
    const QFont font(this->font(), dev);
    const QFontMetricsF fm(font, dev);
    const double pad = kPad * sx;
    const double rowH = std::max(fm.height() + 4 * sy, verticalHeader()->defaultSectionSize() * sy);
    auto colW = [&](int c) { return columnWidth(c - 1) * sx; };
    const double headW =
        PrintRowHeaders ? std::max(fm.horizontalAdvance(QString::number(lastRow)) + 4 * pad,
                                   verticalHeader()->width() * sx)
                        : 0.0;
    const double headH = PrintColHeaders ? rowH : 0.0;
    const double lineW = std::max(1.0, dpiX / 150.0);

    // Column groups that fit the page's width; rows per page.
    std::vector<std::pair<int, int>> groups;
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
    for (const auto& [g1, g2] : groups) {
        for (int r0 = 1; r0 <= lastRow; r0 += rowsPerPage) {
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
                    int end = c;
                    if (AllowCellOverflow) {
                        const double need = fm.horizontalAdvance(text) + 2 * pad;
                        while (end < g2 && xs[size_t(end - g1 + 1)] - xs[size_t(c - g1)] < need &&
                               m_model->cell(end + 1, r).isEmpty()) {
                            covered[size_t(end - g1)] = 1;
                            ++end;
                        }
                    }
                    const QRectF span(xs[size_t(c - g1)] + pad, y, xs[size_t(end - g1 + 1)] - xs[size_t(c - g1)] - 2 * pad, rowH);
                    p.drawText(span, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                }
                if (PrintGrid) {
                    p.setPen(linePen);
                    for (int c = g1; c < g2; ++c) {
                        if (covered[size_t(c - g1)]) continue;
                        const double bx = xs[size_t(c - g1 + 1)];
                        p.drawLine(QPointF(bx, y), QPointF(bx, y + rowH));
                    }
                }
            }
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
    p.restore();
    return true;
}

bool Grid::isEditing() const { return !d->editor.isNull(); }

void Grid::startEdit() {
    if (d->editor) return;
    const QModelIndex cur = currentIndex();
    if (cur.isValid()) edit(cur, QAbstractItemView::EditKeyPressed, nullptr);
}

void Grid::commitEdit() { d->finishEdit(true); }

void Grid::cancelEdit() { d->finishEdit(false); }

QWidget* Grid::editorWidget() const { return d->editor.data(); }

bool Grid::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !d->editor) {
        // Keys the grid handles itself are not taken as shortcuts elsewhere.
        auto* ke = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const int k = ke->key();
        const bool clip = mods == Qt::ControlModifier && (k == Qt::Key_C || k == Qt::Key_X || k == Qt::Key_V);
        const bool plain = !mods && (k == Qt::Key_Delete || k == Qt::Key_F2 || k == Qt::Key_Return || k == Qt::Key_Enter);
        if (clip || plain) {
            ke->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void Grid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange && d) {
        d->applyFontMetrics();
        if (d->editor) d->editor->setFont(font());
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

void Grid::keyPressEvent(QKeyEvent* e) {
    if (d->editor) {
        // A key that the open editor did not use comes up to the grid, its
        // parent, once and stops here.  Only a key that reached the grid
        // without passing the editor first goes on to the editor, once.
        if (d->editor->hasFocus() || d->forwardingKey) {
            e->accept();
            return;
        }
        d->forwardingKey = true;
        d->editor->setFocus();
        QCoreApplication::sendEvent(d->editor, e);
        d->forwardingKey = false;
        e->accept();
        return;
    }
    Private::Batch b(d);
    int key = virtualKey(e);
    const int original = key;
    emit KeyDown(key, shiftMask(e));
    e->accept();
    if ((original != 0 && key == 0) || d->editor) return;

    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
    const int k = e->key();
    if (ctrl && !alt && (k == Qt::Key_C || k == Qt::Key_X || k == Qt::Key_V)) {
        int ascii = asciiCode(e);
        emit KeyPress(ascii);
        if (k == Qt::Key_C)
            d->copy();
        else if (k == Qt::Key_X)
            d->cut();
        else
            d->paste();
        return;
    }
    switch (k) {
    case Qt::Key_Delete:
        if (!mods) {
            d->clearCells();
            return;
        }
        break;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!ctrl && !alt) {
            startEdit();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!ctrl && !alt) {
            d->tabMove(k == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
            return;
        }
        break;
    case Qt::Key_Backspace:
        if (!ctrl && !alt) {
            d->typeStart(e, 8);
            return;
        }
        break;
    default:
        break;
    }
    if (!ctrl && !alt) {
        const int ascii = asciiCode(e);
        if (ascii >= 32) {
            d->typeStart(e, ascii);
            return;
        }
    }
    d->navigate(e);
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

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The grid's editor ends through finishEdit(); any other request to close
    // it (the view moving away from the cell) commits or reverts it there.
    if (editor && editor == d->editor.data()) d->finishEdit(hint != QAbstractItemDelegate::RevertModelCache);
}

bool Grid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool wasEditing = !d->editor.isNull();
    const bool result = QTableView::edit(index, trigger, event);
    if (!wasEditing && d->editor) {
        d->editCol = index.column() + 1;
        d->editRow = index.row() + 1;
        d->editOriginal = m_model->cell(d->editCol, d->editRow);
        if (!d->typedStart) {
            d->editor->deselect();
            d->editor->end(false);
        }
        emit EditMode(d->editCol, d->editRow, 1, false);
    }
    return result;
}

}  // namespace platform
