// Inside the spreadsheet control: what its files (Grid.cpp, GridModel.cpp,
// GridEditing.cpp, GridClipboard.cpp, GridPrint.cpp) share: the cell
// delegate and the control's private state.  Not for use outside them.
#pragma once

#include "platform/Grid.h"

#include <QHeaderView>
#include <QPointer>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QtMath>

#include <algorithm>
#include <map>

class QFocusEvent;
class QKeyEvent;

namespace platform {

namespace gridimpl {

// Cell text padding on screen, pixels.
inline constexpr int kPad = 3;

inline bool isOutsideReason(Qt::FocusReason reason) {
    // Another program's window or a popup (a context menu) took the focus
    // for a moment: the grid keeps its state.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace gridimpl

using gridimpl::isOutsideReason;
using gridimpl::kPad;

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
// The grid's headers.  A header measures its sections from their texts (the
// horizontal one for its height, the vertical one for its width) again after
// every change of the row or column count; measuring a text is dear, and the
// grid shows few distinct ones, so the sizes are remembered by text for the
// font and style in use.  The row numbers are not measured at all while
// their column has a width of its own.

class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent);

    QSize sizeHint() const override;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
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
    bool layoutOnShow = false;  // the grid changed its layout while hidden
    bool scrollOnShow = false;  // the current cell was set while it was hidden

    GridModel* model() const { return q->m_model; }

    int pixelsFor(double chars) const { return std::max(1, qRound(chars * zeroWidth) + 2 * kPad); }
    double charsFor(int pixels) const { return std::max(0.0, (pixels - 2 * kPad) / zeroWidth); }

    void applyFontMetrics();
    // Column col (0: the row numbers) gets a width of `pixels`.
    void setWidth(int col, int pixels);
    bool normBlock(int& c1, int& r1, int& c2, int& r2) const;
    bool selectionBox(int& c1, int& r1, int& c2, int& r2) const;
    void targetBlock(int& c1, int& r1, int& c2, int& r2) const;
    void emitSelChange();
    void setFocusState(bool in);
    void setCurrent(int col, int row);

    QString blockText(int c1, int r1, int c2, int r2) const;
    // `cut` (if given) tells whether text was left over past c2 or r2.
    bool layText(const QString& text, int c1, int r1, int c2, int r2, int blockRows, bool* cut = nullptr);
    // Lays the text out in its own shape from (c1, r1) as far as the grid
    // reaches; text that lies past the grid's last row or column is reported
    // ("Paste"), as a paste at one cell must not lose rows in silence.
    bool layTextFrom(const QString& text, int c1, int r1);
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

}  // namespace platform
