// The spreadsheet control's cell store: a dense text model with bulk writes,
// row deletion and insertion, header texts and a painting switch.
#include "platform/Grid.h"
#include "platform/ShownPart.h"

#include <QVarLengthArray>
#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// Converts a 1-based column number to letters in bijective base 26, where each step takes one off
// before dividing, so there is no zero digit: 1 gives "A", 26 gives "Z", and 27 gives "AA" (27→26,
// digit A, n=1; 1→0, digit A). Zero or a negative number gives an empty string.
QString columnLetters(int n) {
    QString s;
    while (n > 0) {
        --n;
        s.prepend(QChar(u'A' + n % 26));
        n /= 26;
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// GridModel

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// The table is flat, so any valid parent has no rows beneath it.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

// Model indices count from 0, while cell() counts columns and rows from 1. An empty cell gives an
// invalid variant for display, so the view draws nothing, but an empty string for editing.
QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QString text = cell(index.column() + 1, index.row() + 1);
    if (text.isEmpty() && role == Qt::DisplayRole) return {};
    return text;
}

// Only the edit role is accepted. Once the index is valid the result is true, even when setCell()
// ignores the write or nothing changes.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    setCell(index.column() + 1, index.row() + 1, value.toString());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// An own header text, stored under the 1-based section, takes priority. Otherwise horizontal
// headers show letters unless m_headerDisplay is 1, and everything else shows numbers: section 2
// shows "C" or "3".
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

// Rows past m_cells.size() are empty and have no storage, because trimRows() drops trailing empty
// rows. Stored rows and columns are indexed from 0.
QString GridModel::cell(int col, int row) const {
    if (row < 1 || col < 1 || row > m_rows || col > m_cols) return {};
    if (size_t(row) > m_cells.size()) return {};
    return m_cells[size_t(row) - 1].text(col - 1);
}

// Uses the same bounds as cell(), but returns the row's view of the text instead of a QString.
CellRow::Text GridModel::cellView(int col, int row) const {
    if (row < 1 || col < 1 || row > m_rows || col > m_cols) return {};
    if (size_t(row) > m_cells.size()) return {};
    return m_cells[size_t(row) - 1].view(col - 1);
}

// ShownPart gets the length and a lambda that cuts the text's head. The lambda holds `text` by
// reference, so it is only usable during this call.
QString GridModel::shownCell(int col, int row, const QFontMetrics& fm, int width) const {
    const CellRow::Text text = cellView(col, row);
    return ShownPart(qsizetype(text.length), [&text](qsizetype n) { return text.head(n); }, fm, width);
}

// Every one of the `count` slots in `out` is written. For m_cols=10, col=8 and count=5, inGrid is
// clamp(3,0,5)=3, so out[3] and out[4] become empty.
void GridModel::rowTexts(int row, int col, QString* out, int count) const {
    if (count <= 0) return;
    if (row < 1 || row > m_rows || size_t(row) > m_cells.size() || col > m_cols) {
        std::fill(out, out + count, QString());
        return;
    }
    const int inGrid = std::clamp(m_cols - col + 1, 0, count);  // columns past the last read as ""
    m_cells[size_t(row) - 1].texts(col - 1, out, inGrid);
    std::fill(out + inGrid, out + count, QString());
}

void GridModel::setCell(int col, int row, const QString& text) {
    const QStringView view(text);
    setRowCells(row, col, &view, 1);
}

// The QVarLengthArray keeps up to 16 views on the stack. A negative count gives an empty array,
// and the inner overload then returns because count <= 0.
void GridModel::setRowCells(int row, int col, const QStringView* texts, int count) {
    QVarLengthArray<CellRow::Text, 16> views(std::max(count, 0));
    for (int i = 0; i < count; ++i) views[i] = CellRow::Text::of(texts[i]);
    setRowCells(row, col, views.data(), count);
}

// A fast path copies the whole row when the target row is in range and empty (or not yet stored),
// `cells` fits the grid, and the source holds no more than `cells` cells. Any other case goes cell
// by cell through setRowCells().
void GridModel::setRowCopy(int row, const CellRow& source, int cells) {
    const size_t r = size_t(row) - 1;
    const bool fresh = row >= 1 && row <= m_rows && (r >= m_cells.size() || m_cells[r].empty());
    if (!fresh || cells > m_cols || source.count() > cells) {
        QVarLengthArray<CellRow::Text, 16> views(std::max(cells, 0));
        source.views(0, views.data(), cells);
        setRowCells(row, 1, views.data(), cells);
        return;
    }
    if (source.empty()) return;
    // When rows are written in order, each one is appended instead of resizing.
    if (r == m_cells.size()) m_cells.emplace_back();  // rows written in turn
    else if (r > m_cells.size()) m_cells.resize(r + 1);
    m_cells[r].copyFrom(source, cells);
    trimRows();
    // Inside beginChanges()/endChanges() the write is only flagged, and endChanges() announces the
    // combined box.
    if (m_quiet > 0) {
        m_quietChanged = true;
        return;
    }
    announce(1, row, std::min(m_cols, cells), row);
}

// Writes are clipped at the last column: with m_cols=10, col=9 and count=5, last is 10 and only
// two texts are written. A row is created only if some text is non-empty, so no empty tail rows
// are stored. No signal is sent when replace() reports no change.
void GridModel::setRowCells(int row, int col, const CellRow::Text* texts, int count) {
    if (row < 1 || row > m_rows || col < 1 || col > m_cols || count <= 0) return;
    const int last = std::min(m_cols, col + count - 1);
    const size_t r = size_t(row) - 1;
    if (r >= m_cells.size()) {
        bool any = false;
        for (int c = col; c <= last && !any; ++c) any = !texts[c - col].isEmpty();
        if (!any) return;  // only empty texts for an empty row
        m_cells.resize(r + 1);
    }
    if (!m_cells[r].replace(col - 1, texts, last - col + 1)) return;
    trimRows();
    if (m_quiet > 0) {
        m_quietChanged = true;
        return;
    }
    announce(col, row, last, row);
}

// Never reserves past the grid's row count and never shrinks capacity.
void GridModel::reserveRows(int rows) {
    rows = std::min(rows, m_rows);
    if (rows > 0 && size_t(rows) > m_cells.capacity()) m_cells.reserve(size_t(rows));
}

// Growing adds rows without storage. Shrinking drops stored rows past the new count between
// beginRemoveRows and endRemoveRows, so views never see stale rows.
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

// Each stored row is truncated to the new width. Rows can become empty this way, so trailing ones
// are trimmed.
void GridModel::setMaxCols(int cols) {
    cols = std::max(0, cols);
    if (cols > m_cols) {
        beginInsertColumns(QModelIndex(), m_cols, cols - 1);
        m_cols = cols;
        endInsertColumns();
    } else if (cols < m_cols) {
        beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
        m_cols = cols;
        for (CellRow& v : m_cells) v.truncate(cols);
        trimRows();
        endRemoveColumns();
    }
}

// Keeps the rule that the last stored row is non-empty, which lastUsedRow() depends on.
void GridModel::trimRows() {
    while (!m_cells.empty() && m_cells.back().empty()) m_cells.pop_back();
}

// The order is normalized and the range clamped to 1..m_rows. Rows below move up while m_rows
// stays the same, so empty rows fill in at the bottom. With 10 stored rows, deleting 3..5 leaves
// 7, and rows 3 through the last grid row are announced because they all moved.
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

// If r1 lies past the stored rows, every row that would move is empty and nothing changes. Rows
// pushed past m_rows are discarded: with m_rows=10 and 10 stored rows, inserting 2 at row 3 loses
// the old rows 9 and 10.
void GridModel::insertRowsBefore(int r1, int r2) {
    if (r2 < r1) std::swap(r1, r2);
    r1 = std::max(1, r1);
    if (r1 > m_rows) return;
    const int n = std::min(r2, m_rows) - r1 + 1;
    if (n <= 0 || size_t(r1) > m_cells.size()) return;  // only empty rows move
    std::vector<CellRow> blanks(static_cast<size_t>(n));
    m_cells.insert(m_cells.begin() + (r1 - 1), std::make_move_iterator(blanks.begin()),
                   std::make_move_iterator(blanks.end()));
    if (m_cells.size() > size_t(m_rows)) m_cells.resize(size_t(m_rows));
    trimRows();
    announce(1, r1, m_cols, m_rows);
}

// A change of mode re-announces every column header.
void GridModel::setColHeaderDisplay(int mode) {
    if (mode == m_headerDisplay) return;
    m_headerDisplay = mode;
    if (m_cols > 0) emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

// Sections are 1-based, and an empty text removes the own text so the default returns. While
// painting is off the change is only flagged for setRedraw(). A section past the count is stored
// without a signal.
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

// Turning painting on flushes pending header changes for both orientations and pending cell
// changes as one whole-grid dataChanged. Turning it off emits nothing.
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

// Calls can nest, and only the outermost one resets the flag and box.
void GridModel::beginChanges() {
    if (m_quiet++ == 0) {
        m_quietChanged = false;
        m_quietBox = QRect();
    }
}

// Each nested call adds its box to the union, and only the outermost call announces it, and only
// if something changed. For example, (1,1)-(3,2) then (5,4)-(5,4) give (1,1)-(5,4). QRect(QPoint,
// QPoint) is inclusive, so right() and bottom() are col2 and row2.
void GridModel::endChanges(int col, int row, int col2, int row2) {
    if (col2 < col) std::swap(col, col2);
    if (row2 < row) std::swap(row, row2);
    m_quietBox |= QRect(QPoint(col, row), QPoint(col2, row2));
    if (--m_quiet > 0 || !m_quietChanged) return;
    m_quietChanged = false;
    const QRect box = m_quietBox;
    announce(box.left(), box.top(), box.right(), box.bottom());
}

// Clamps the 1-based box to the grid and converts it to 0-based indices. With painting off it only
// marks the grid dirty for a full refresh later.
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

// Equals the stored row count, because trimRows() keeps no empty rows at the end.
int GridModel::lastUsedRow() const { return int(m_cells.size()); }

// The largest count() over all stored rows.
int GridModel::lastUsedCol() const {
    int n = 0;
    for (const CellRow& v : m_cells) n = std::max(n, v.count());
    return n;
}

}  // namespace platform
