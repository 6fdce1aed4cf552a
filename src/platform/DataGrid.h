// A grid bound to a data control: one row per record of its record set, the
// fields in table order as columns numbered from 0.  The grid's current row
// is the record set's current record.  While the data control is not
// read-only, a changed cell is written to the table at once.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

namespace platform {

class DataControl;
class DataGrid;

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(DataGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    friend class DataGrid;
    DataGrid* m_grid;
};

// One column of the grid, as `Columns(i)` gives it.
class DataGridColumn {
public:
    DataGridColumn(DataGrid* grid, int index) : m_grid(grid), m_index(index) {}
    // Width in twips.
    int Width() const;
    void setWidth(int twips);
    // A number pattern ("#0.000"): numbers in the column are shown with it.
    QString NumberFormat() const;
    void setNumberFormat(const QString& pattern);
    bool Visible() const;
    void setVisible(bool on);

private:
    DataGrid* m_grid;
    int m_index;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Binds the grid to a data control (nullptr unbinds).
    void setDataSource(DataControl* control);
    DataControl* dataSource() const { return m_control; }

    // The current row (the record set's current record; -1 when none) and
    // the current column.  Setting Row moves the current record; a row
    // outside the record set throws DatabaseError.
    int Row() const;
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    // The shown text of the cell at Row and Col (throws without a current row).
    QString Text() const;
    // The shown text of any cell ("" outside the rows).
    QString CellText(int row, int col) const;
    // Rows and columns the grid shows.
    int Rows() const;
    int Cols() const;

    DataGridColumn Columns(int index) { return DataGridColumn(this, index); }

    // Size in twips.
    int Width() const;
    int Height() const;
    void setWidth(int twips);
    void setHeight(int twips);

signals:
    // A cell could not be written to the table (the grid keeps the old value).
    void writeFailed(const QString& description);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class DataGridModel;
    friend class DataGridColumn;
    struct ColumnLayout {
        int width = -1;  // twips; -1 the default
        QString format;
        bool visible = true;
    };
    ColumnLayout& layout(int index);
    void applyLayout(int index);
    void onRefreshed();
    void onCurrentChanged(int row);
    void syncView();
    QString shownText(int row, int col) const;

    DataControl* m_control = nullptr;
    DataGridModel* m_model;
    std::vector<ColumnLayout> m_columns;
    QStringList m_fieldNames;
    int m_col = 0;
    bool m_syncing = false;
    bool m_syncQueued = false;
};

}  // namespace platform
