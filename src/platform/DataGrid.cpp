/*
 * Serves the bound data control's record set to a table view. The model reads rows, fields, shown
 * texts and edit texts straight from the record set and writes an edited cell back through Edit,
 * setField and Update. The grid keeps each column's width, number pattern and visibility in
 * m_columns, indexed by column, and applies them after every refresh. The current record and the
 * view's current cell follow each other in both directions: record moves reach syncView through
 * onCurrentChanged, and clicks reach Recordset::Move through currentChanged. m_syncing keeps each
 * path from setting off the other.
 */
#include "platform/DataGrid.h"

#include <QHeaderView>
#include <QProxyStyle>

#include "platform/Database.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

namespace platform {

namespace {

// Only these types get the number texts (CStrD or the column's pattern); every other value, bool
// included, is shown through toString.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Cells with a narrow text margin, so that columns laid out in twips for a
// small font show their numbers whole.
class CompactCellStyle : public QProxyStyle {
public:
    // Only the focus frame's horizontal margin is narrowed, to 1; every other metric comes from
    // the underlying style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin) return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Model

DataGridModel::DataGridModel(DataGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

// The table is flat, so any valid parent has no rows; an unbound grid has neither rows nor
// columns.
int DataGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_grid->m_control) return 0;
    return m_grid->m_control->recordset().RecordCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_grid->m_control) return 0;
    return m_grid->m_control->recordset().FieldCount();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_grid->m_control) return QVariant();
    if (role == Qt::DisplayRole) return m_grid->shownText(index.row(), index.column());
    // The editor starts from the plain CStrD text even where the column has a number pattern, so a
    // value shown rounded is edited whole; a null cell starts empty.
    if (role == Qt::EditRole) {
        const QVariant v = m_grid->m_control->recordset().value(index.row(), index.column());
        if (v.isNull()) return QString();
        return isNumber(v) ? vb::CStrD(v.toDouble()) : v.toString();
    }
    return QVariant();
}

// The new text is compared with the same text the edit role gives, so a cell opened and left
// unchanged writes nothing. Otherwise the record set is moved to the row and the text is handed to
// setField, which converts it for the column. A DatabaseError from Move, setField or Update
// cancels the edit, is reported through writeFailed, and returns false so the view keeps the old
// value.
bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !m_grid->m_control) return false;
    Recordset& rs = m_grid->m_control->recordset();
    const QVariant old = rs.value(index.row(), index.column());
    const QString text = value.toString();
    const QString oldText = old.isNull() ? QString() : (isNumber(old) ? vb::CStrD(old.toDouble()) : old.toString());
    if (text == oldText) return true;
    try {
        // Move emits currentChanged even for the same row, so it is only called when the row
        // differs.
        if (rs.AbsolutePosition() != index.row()) rs.Move(index.row());
        rs.Edit();
        rs.setField(index.column(), text);
        rs.Update();
    } catch (const DatabaseError& e) {
        rs.CancelUpdate();
        emit m_grid->writeFailed(e.description());
        return false;
    }
    return true;
}

// Cells are editable only while bound and not read-only; readOnlyChanged refreshes every cell so
// that views ask again.
Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_grid->m_control && !m_grid->m_control->ReadOnly()) f |= Qt::ItemIsEditable;
    return f;
}

// Only column headers get text (the field names); row headers show nothing.
QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_grid->m_control) return QVariant();
    return m_grid->m_control->recordset().FieldName(section);
}

// ---------------------------------------------------------------------------
// Columns

int DataGridColumn::Width() const {
    // Pixels are turned into twips rounded to nearest: 75 px at 15 twips per pixel gives 1125.
    const int px = m_grid->columnWidth(m_index);
    return int(px * TwipsPerPixelX() + 0.5);
}

// The width is kept in the layout, so it survives a refresh that brings the same fields back.
void DataGridColumn::setWidth(int twips) {
    m_grid->layout(m_index).width = twips;
    m_grid->applyLayout(m_index);
}

QString DataGridColumn::NumberFormat() const { return m_grid->layout(m_index).format; }

void DataGridColumn::setNumberFormat(const QString& pattern) {
    m_grid->layout(m_index).format = pattern;
    m_grid->applyLayout(m_index);
}

bool DataGridColumn::Visible() const { return m_grid->layout(m_index).visible; }

void DataGridColumn::setVisible(bool on) {
    m_grid->layout(m_index).visible = on;
    m_grid->applyLayout(m_index);
}

// ---------------------------------------------------------------------------
// Grid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_model(new DataGridModel(this)) {
    setModel(m_model);
    auto* style = new CompactCellStyle;
    style->setParent(this);
    setStyle(style);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    // A cell too narrow for its text shows what fits, never an ellipsis.
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(u'M') + 4);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &DataGrid::writeFailed, this,
            [](const QString& description) { MsgBox(description, vbExclamation, QStringLiteral("Database Error")); });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSource(DataControl* control) {
    if (m_control) disconnect(m_control, nullptr, this, nullptr);
    m_control = control;
    if (control) {
        connect(control, &DataControl::refreshed, this, &DataGrid::onRefreshed);
        connect(control, &DataControl::currentChanged, this, &DataGrid::onCurrentChanged);
        connect(control, &DataControl::rowChanged, this, [this](int row) {
            emit m_model->dataChanged(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
        });
        auto rowsMoved = [this] {
            m_model->beginResetModel();
            m_model->endResetModel();
            onCurrentChanged(m_control->recordset().AbsolutePosition());
        };
        connect(control, &DataControl::rowRemoved, this, rowsMoved);
        connect(control, &DataControl::rowAppended, this, rowsMoved);
        connect(control, &DataControl::readOnlyChanged, this, [this] {
            emit m_model->dataChanged(m_model->index(0, 0),
                                      m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
        });
    }
    onRefreshed();
}

// The layout list grows on demand, so a column can be set up before the data has that many fields;
// a negative index is treated as column 0.
DataGrid::ColumnLayout& DataGrid::layout(int index) {
    if (index < 0) index = 0;
    if (size_t(index) >= m_columns.size()) m_columns.resize(size_t(index) + 1);
    return m_columns[size_t(index)];
}

// Columns past the model's count are skipped here; their layout is kept and applied by onRefreshed
// once the columns exist.
void DataGrid::applyLayout(int index) {
    if (index < 0 || index >= m_model->columnCount()) return;
    const ColumnLayout& c = layout(index);
    setColumnHidden(index, !c.visible);
    // A width of -1 means the header's default section size.
    if (c.width >= 0) setColumnWidth(index, TwipsToPixelsX(c.width));
    else setColumnWidth(index, horizontalHeader()->defaultSectionSize());
    viewport()->update();
}

// Layouts are kept when the new field names match the old ones, compared case-insensitively and in
// order. They are also kept when there are no fields, as after a failed refresh, so a refresh that
// fails does not lose them.
void DataGrid::onRefreshed() {
    const QStringList names = m_control ? m_control->recordset().FieldNames() : QStringList();
    bool same = names.size() == m_fieldNames.size();
    for (int i = 0; same && i < names.size(); ++i)
        same = names[i].compare(m_fieldNames[i], Qt::CaseInsensitive) == 0;
    if (!same && !names.isEmpty()) {
        // Other fields: the columns start from the defaults again.
        m_columns.clear();
        m_fieldNames = names;
    }
    // During the reset m_syncing stops currentChanged from moving the record set to whatever index
    // the view picks.
    m_syncing = true;
    m_model->beginResetModel();
    m_model->endResetModel();
    m_syncing = false;
    // Every column's layout is applied again after the reset.
    for (int i = 0; i < m_model->columnCount(); ++i) applyLayout(i);
    onCurrentChanged(m_control ? m_control->recordset().AbsolutePosition() : -1);
}

// A hidden grid follows at once. A shown grid queues a single syncView: 500 moves made by one
// command give one update once control returns to the event loop.
void DataGrid::onCurrentChanged(int) {
    if (!isVisible()) {
        syncView();
        return;
    }
    // A shown grid follows the record once the present command is done, so
    // that a run of moves (a query engine reading every row) costs one update.
    if (m_syncQueued) return;
    m_syncQueued = true;
    QMetaObject::invokeMethod(this, [this] { syncView(); }, Qt::QueuedConnection);
}

// The remembered column is kept when it exists; otherwise column 0 is used, and with no current
// record the selection is cleared. m_syncing stops setCurrentIndex from moving the record set in
// turn.
void DataGrid::syncView() {
    m_syncQueued = false;
    const int row = m_control ? m_control->recordset().AbsolutePosition() : -1;
    m_syncing = true;
    if (row >= 0 && m_col >= 0 && m_col < m_model->columnCount()) {
        const QModelIndex idx = m_model->index(row, m_col);
        if (currentIndex() != idx) setCurrentIndex(idx);
    } else if (row >= 0 && m_model->columnCount() > 0) {
        setCurrentIndex(m_model->index(row, 0));
    } else {
        selectionModel()->clear();
    }
    m_syncing = false;
}

// This is the view's own move, such as a click or an arrow key. The column is remembered, and the
// record set follows the row. A move the record set refuses is ignored.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid() || !m_control) return;
    m_col = current.column();
    Recordset& rs = m_control->recordset();
    if (rs.AbsolutePosition() != current.row()) {
        m_syncing = true;
        try {
            rs.Move(current.row());
        } catch (const DatabaseError&) {
        }
        m_syncing = false;
    }
}

int DataGrid::Row() const { return m_control ? m_control->recordset().AbsolutePosition() : -1; }

void DataGrid::setRow(int row) {
    // An unbound grid has no rows; a row out of range throws from Move, and the view follows
    // through currentChanged.
    if (!m_control) throw DatabaseError(QStringLiteral("Invalid row number."));
    m_control->recordset().Move(row);
}

void DataGrid::setCol(int col) {
    // Any column number is kept; syncView falls back to column 0 for one that does not exist, and
    // Text throws for it.
    m_col = col;
    onCurrentChanged(Row());
}

QString DataGrid::Text() const {
    const int row = Row();
    if (row < 0) throw DatabaseError(QStringLiteral("No current record."));
    if (m_col < 0 || m_col >= m_model->columnCount()) throw DatabaseError(QStringLiteral("Invalid column number."));
    return shownText(row, m_col);
}

QString DataGrid::CellText(int row, int col) const { return shownText(row, col); }

// Out-of-range cells give an invalid value and so "". A number uses the column's pattern when one
// is set (for example "#0.000") and CStrD otherwise.
QString DataGrid::shownText(int row, int col) const {
    if (!m_control) return QString();
    const QVariant v = m_control->recordset().value(row, col);
    if (!v.isValid() || v.isNull()) return QString();
    if (!isNumber(v)) return v.toString();
    const QString format = size_t(col) < m_columns.size() ? m_columns[size_t(col)].format : QString();
    return format.isEmpty() ? vb::CStrD(v.toDouble()) : vb::Format(v.toDouble(), format);
}

int DataGrid::Rows() const { return m_model->rowCount(); }
int DataGrid::Cols() const { return m_model->columnCount(); }

// The same nearest-twip rounding as the column widths.
int DataGrid::Width() const { return int(width() * TwipsPerPixelX() + 0.5); }
int DataGrid::Height() const { return int(height() * TwipsPerPixelY() + 0.5); }
void DataGrid::setWidth(int twips) { resize(TwipsToPixelsX(twips), height()); }
void DataGrid::setHeight(int twips) { resize(width(), TwipsToPixelsY(twips)); }

}  // namespace platform
