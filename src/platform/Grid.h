// The spreadsheet control: a table view over a dense text model, addressed
// the way the sheet code addresses cells (1-based rows and columns; row 0 and
// column 0 are the grid's own headers).
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QRect>
#include <QTableView>
#include <QString>
#include <vector>

#include "platform/CellRow.h"

class QPrinter;
class QPainter;
class QFontMetrics;

namespace platform {

// Cell store: one compact block of texts per row (CellRow; a short row sits
// in its 16-byte handle), only as long as
// its last non-empty cell, and rows stored only up to the last row holding
// text, so empty rows cost nothing.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // 1-based cell access; out-of-range reads give "", writes are ignored.
    QString cell(int col, int row) const;
    // A cell's text where it is stored (valid until its row changes); empty
    // out of range.
    CellRow::Text cellView(int col, int row) const;
    bool cellEmpty(int col, int row) const { return cellView(col, row).isEmpty(); }
    // The part of a cell's text that can show in `width` pixels from its
    // start (ShownPart), with no copy of the rest.
    QString shownCell(int col, int row, const QFontMetrics& fm, int width) const;
    // The texts of columns col..col+count-1 of a row into out[0..count-1].
    void rowTexts(int row, int col, QString* out, int count) const;
    void setCell(int col, int row, const QString& text);

    // Bulk writes.  The texts of one row, texts[i] into column col + i (cells
    // past the last column are dropped; an empty text empties its cell): the
    // row's storage is written once, and the change is announced once.
    void setRowCells(int row, int col, const QStringView* texts, int count);
    void setRowCells(int row, int col, const CellRow::Text* texts, int count);
    // Columns 1..cells of a row made the first cells of `source`, as
    // setRowCells with its texts; an empty row takes a copy of its block.
    void setRowCopy(int row, const CellRow& source, int cells);
    // The stored texts of a row (1-based), or null for a row holding nothing.
    const CellRow* storedRow(int row) const {
        return row >= 1 && size_t(row) <= m_cells.size() && row <= m_rows ? &m_cells[size_t(row) - 1] : nullptr;
    }
    // Room for the rows up to `rows` made at once, before a bulk write.
    void reserveRows(int rows);

    int maxRows() const { return m_rows; }
    int maxCols() const { return m_cols; }
    void setMaxRows(int rows);
    void setMaxCols(int cols);

    // Rows r1..r2 deleted (the rows below move up, empty rows come in at the
    // end) or empty rows inserted before r1 (the last rows fall off): the row
    // count stays the same.
    void deleteRows(int r1, int r2);
    void insertRowsBefore(int r1, int r2);

    int colHeaderDisplay() const { return m_headerDisplay; }
    void setColHeaderDisplay(int mode);  // 1 numbers, 2 letters

    // Header texts shown in place of the letters or numbers: of column col
    // (row 0) or of row row (column 0); an empty text shows the letter or
    // number again.
    void setHeaderText(Qt::Orientation orientation, int section, const QString& text);
    QString headerText(Qt::Orientation orientation, int section) const;

    // Painting switch: while off, cell changes are stored but not announced
    // to views; switching it on again announces one change of all cells (no
    // model reset: the current cell and the selection stay).  Row and column
    // count changes are always announced (the view must know the size).
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    // Changes made between beginChanges() and endChanges() are announced once,
    // as one change of the given 1-based block (not at all while painting is
    // off).  Calls nest.
    void beginChanges();
    void endChanges(int col, int row, int col2, int row2);

    // Index of the last row holding any text (0 if none).
    int lastUsedRow() const;
    int lastUsedCol() const;

private:
    std::vector<CellRow> m_cells;  // m_cells[row-1], cell col-1
    int m_rows = 0;
    int m_cols = 0;
    int m_headerDisplay = 2;
    QHash<int, QString> m_colHeaderText, m_rowHeaderText;  // by 1-based section
    bool m_headerDirty = false;  // header texts changed while painting was off
    bool m_redraw = true;
    bool m_dirtyWhileOff = false;
    int m_quiet = 0;
    bool m_quietChanged = false;
    QRect m_quietBox;

    void trimRows();  // drops stored rows at the end that hold nothing
    void announce(int col, int row, int col2, int row2);
};

// The grid widget.  Property names follow the sheet code's usage.
//
// Keys.  Every key the grid (or its open cell editor) receives raises KeyDown
// first, with a classic virtual key code (Enter 13, Escape 27, Tab 9,
// Backspace 8, Delete 46, Space 32, letters 65..90 whatever the case, digits
// 48..57, keypad digits 96..105, arrows 37..40 (left, up, right, down), Page
// Up/Down 33/34, End 35, Home 36, Insert 45, F1.. 112..) and a shift mask (1
// Shift, 2 Ctrl, 4 Alt).  A slot that sets keyCode to 0 swallows the key: the
// grid then does nothing with it.  A key that gives a character then raises
// KeyPress with its code: printable characters, Backspace (8) and Ctrl+letter
// (control codes: Ctrl+C 3, Ctrl+V 22, Ctrl+X 24); Enter, Escape and Tab raise
// none.  A slot that sets keyAscii to 0 drops the character, another value
// types that character instead.
//
// Editing.  Typing a character on a cell opens the editor with that character
// in place of the text (KeyDown, then EditMode 1, then KeyPress); Backspace
// opens it empty; F2, Enter and a double click open it keeping the text.
// Enter commits (Change if the text changed, then EditMode 0) and leaves the
// current cell where it is; Escape cancels (EditMode 0, not changed); Tab,
// Up, Down, Page Up/Down (and Left/Right at the ends of the text) and moving
// to another cell commit first.
//
// Navigation.  Down on the last row and Tab on the last cell raise
// Advance(true); Up on the first row and Shift+Tab on the first cell raise
// Advance(false).  Tab moves right, then to the first column of the next row.
//
// Clipboard.  Ctrl+C copies the selected block (or the current cell) as Clip
// text (tabs between cells, CR LF between rows, no line end after the last
// row); Ctrl+X copies and clears it; Ctrl+V pastes the clipboard text with
// Clip's layout into the selected block, or from the current cell in the
// text's own shape when no block is selected (one trailing line end is
// ignored); Delete clears the selected block (or the current cell).  Each
// raises KeyDown (and KeyPress) before it acts; cut, paste and Delete then
// raise Change once, with the block's top-left cell.
class Grid : public QTableView {
    Q_OBJECT
public:
    // A grid of 500 x 500 cells, or of the size its owner is about to give it
    // (made at that size at once, not cut or grown after).
    explicit Grid(QWidget* parent = nullptr, int maxCols = 500, int maxRows = 500);
    ~Grid() override;

    GridModel* cells() const { return m_model; }

    // Size (a new grid has 500 columns and 500 rows).  Growing or shrinking
    // costs only the rows added or removed.
    int MaxRows() const;
    void setMaxRows(int rows);
    int MaxCols() const;
    void setMaxCols(int cols);

    // Addressed cell or block.  Blocks are normalised (Col2 < Col is taken
    // as Col2..Col) and clipped to the grid.
    int Col = 1, Row = 1, Col2 = 1, Row2 = 1;
    bool BlockMode = false;

    // Text of the addressed cell; in block mode setting it fills every cell
    // of the addressed block.
    QString Text() const;
    void setText(const QString& text);

    // The addressed block (whatever BlockMode) as text: cells separated by
    // tabs, rows by CR LF, no line end after the last row.  Setting it lays
    // the text out from the block's top-left cell: lines (separated by CR LF,
    // CR or LF) go to successive rows, tab-separated fields to successive
    // columns, clipped to the block (a block of one cell takes the whole
    // text's shape, clipped to the grid, and text past the grid's last row or
    // column is reported).  One line end at the very end of
    // the text (as text copied from other programs has) is ignored, unless
    // the text then has exactly as many lines as the block has rows: so a
    // block's own Clip text always sets back the same cells.  Cells the text
    // does not reach keep their texts; an empty text empties the top-left
    // cell.
    QString Clip() const;
    void setClip(const QString& text);

    QString GetText(int col, int row) const;
    void SetText(int col, int row, const QString& text);

    // Active (current) cell.
    int ActiveCol() const;
    int ActiveRow() const;

    // Selection: one rectangular block.  A click on a row header selects
    // the whole row (columns 1..MaxCols), on a column header the whole
    // column.  Without a selection the SelBlock values give the active cell.
    bool IsBlockSelected() const;  // more than one cell selected
    int SelBlockCol() const;
    int SelBlockCol2() const;
    int SelBlockRow() const;
    int SelBlockRow2() const;
    void selectBlock(int col, int row, int col2, int row2);  // for code and tests
    void clearSelection();

    // Column width in characters (the width of '0' in the grid font, plus a
    // small cell padding); column 0 is the row-number column.  Widths stay
    // in characters when the grid's font changes.
    double ColWidth(int col) const;
    void setColWidth(int col, double chars);

    bool ReDraw() const;
    void setReDraw(bool on);

    int ColHeaderDisplay() const;  // 1 numbers, 2 letters
    void setColHeaderDisplay(int mode);

    // The header cells: SetHeaderText(col, 0, text) is the heading of
    // column col, SetHeaderText(0, row, text) the heading of row row (an
    // empty text shows the letter or number again).
    void SetHeaderText(int col, int row, const QString& text);
    QString HeaderText(int col, int row) const;

    // When on, a text wider than its cell is drawn on over the empty cells to
    // its right (on screen and in print); otherwise it is cut at the cell's
    // edge.  Use setAllowCellOverflow() to repaint at once.
    bool AllowCellOverflow = false;
    void setAllowCellOverflow(bool on);

    // Actions (the current edit is committed first): 0 make the addressed
    // cell active (and clear the block selection); 5 delete the addressed rows
    // (Row..Row2 in block mode, Row otherwise): the rows below move up, empty
    // rows come in at the end; 7 insert empty rows before Row (Row2-Row+1 of
    // them in block mode, one otherwise): the last rows fall off; 12 clear the
    // addressed block (in block mode) or cell; 32 print (see print()).  5 and
    // 7 keep MaxRows.  Unknown codes do nothing.
    void Action(int code);

    // Grid printing: the cells 1..last used column and 1..last used row
    // (PrintUseDataMax; else all MaxCols x MaxRows) as a table on the
    // painter's device, inside the margins (twips from the paper's edge),
    // with grid lines (PrintGrid), a border around the table (PrintBorder) and
    // the grid's column letters / row numbers (PrintColHeaders,
    // PrintRowHeaders; shaded when PrintColor).  Rows run on over as many
    // pages as they need (new pages through QPagedPaintDevice::newPage();
    // a device without pages gets the first page only); columns wider than
    // the page go on further pages.  Returns false when the painter is not
    // active.  Nothing is drawn for a grid without text.
    int PrintMarginLeft = 0, PrintMarginTop = 0, PrintMarginRight = 0, PrintMarginBottom = 0;  // twips
    bool PrintColor = true, PrintGrid = true, PrintBorder = true;
    bool PrintColHeaders = true, PrintRowHeaders = true, PrintUseDataMax = true;
    // The printer Action 32 prints on.  When a document is open on it (the
    // program's Printer after pagePainter()), the grid draws into that
    // document with its painter, from the current page on (a job printing
    // several copies starts a new page between them, Printer::NewPage).
    // Otherwise Action 32 opens a document of its own, prints and closes it.
    QPrinter* PrintTarget = nullptr;
    bool PrintOk = true;  // false when the last Action 32 could not print
    bool print(QPainter& painter);

    // True while a cell editor is open.
    bool isEditing() const;
    // Opens the editor on the active cell keeping its text (as F2 does),
    // commits it (as Enter does) or cancels it (as Escape does); for code and
    // tests.
    void startEdit();
    void commitEdit();
    void cancelEdit();
    // The open cell editor (a QLineEdit), or null.
    QWidget* editorWidget() const;

signals:
    // Events of the control, in the order the sheet window handles them.
    void KeyDown(int& keyCode, int shift);          // before the key is handled; keyCode 0 swallows it
    void KeyPress(int& keyAscii);                   // a character typed into a cell
    void EditMode(int col, int row, int mode, bool changeMade);  // 1 entering, 0 leaving
    void Change(int col, int row);                  // a cell's text changed by the user
    // The current cell moved from (col, row) to (newCol, newRow) (raised just
    // after the move, also for Action 0; col and row are 0 when there was no
    // current cell); cancel = true puts the current cell back.
    void LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void Advance(bool advanceNext);                 // tried to move past the last / before the first cell
    // A block of more than one cell is selected, or the selected block
    // changed (by the user or by selectBlock()): the block (normalised) and
    // the current cell, all 1-based.  Moving the current cell alone (which
    // selects just that cell) raises none.
    void SelChange(int blockCol, int blockRow, int blockCol2, int blockRow2, int curCol, int curRow);
    // The keyboard focus came into / left the grid (its cell editor counts as
    // the grid; switching to another program's window does not count).
    void GotFocus();
    void LostFocus();
    // A mouse click (on release) and a double click on a cell.
    void Click(int col, int row);
    void DblClick(int col, int row);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void updateGeometries() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    class Private;
    Private* d;
    GridModel* m_model;
    friend class GridDelegate;
};

}  // namespace platform
