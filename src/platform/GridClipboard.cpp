// The spreadsheet control's block texts: Clip (a block as tab- and
// line-separated text, and laying such text out over cells), filling a block,
// and the clipboard keys copy, cut, paste and Delete.
#include "platform/GridPrivate.h"

#include "platform/Desktop.h"
#include "platform/Dialogs.h"

namespace platform {

namespace {

// True when the text holds more than tabs and line breaks.
bool holdsText(QStringView text) {
    for (QChar c : text)
        if (c != u'\t' && c != u'\r' && c != u'\n') return true;
    return false;
}

}  // namespace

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
bool Grid::Private::layText(const QString& text, int c1, int r1, int c2, int r2, int blockRows, bool* cut) {
    QStringView v(text);
    int lines = 1;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'\n' || (v[i] == u'\r' && !(i + 1 < v.size() && v[i + 1] == u'\n'))) ++lines;
    }
    const bool endsWithBreak = v.endsWith(u'\n') || v.endsWith(u'\r');
    if (endsWithBreak && lines != blockRows) v.chop(v.endsWith(u"\r\n") ? 2 : 1);

    bool changed = false;
    bool leftOver = false;
    int lastCol = c1, lastRow = r1;
    model()->beginChanges();
    qsizetype pos = 0;
    for (int row = r1;; ++row) {
        if (row > r2) {
            leftOver = holdsText(v.mid(pos));  // lines remain below the last row
            break;
        }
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
            if (col == c2 && holdsText(line.mid(f))) leftOver = true;  // fields right of the last column
        }
        lastRow = row;
        if (end >= v.size()) break;
        pos = end + ((v[end] == u'\r' && end + 1 < v.size() && v[end + 1] == u'\n') ? 2 : 1);
    }
    model()->endChanges(c1, r1, lastCol, lastRow);
    if (cut) *cut = leftOver;
    return changed;
}

bool Grid::Private::layTextFrom(const QString& text, int c1, int r1) {
    bool cut = false;
    const int rows = model()->maxRows(), cols = model()->maxCols();
    const bool changed = layText(text, c1, r1, cols, rows, 0, &cut);
    if (cut)
        MsgBox(QStringLiteral("The text does not fit in the sheet: what lies past row %1 or column %2 was not pasted.")
                   .arg(rows)
                   .arg(cols),
               vbExclamation, QStringLiteral("Paste"));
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
    if (layTextFrom(text, c1, r1)) emit q->Change(c1, r1);
}

void Grid::Private::clearCells() {
    int c1, r1, c2, r2;
    targetBlock(c1, r1, c2, r2);
    if (c1 < 1 || r1 < 1) return;
    if (fillBlock(c1, r1, c2, r2, QString())) emit q->Change(c1, r1);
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
        d->layTextFrom(text, c1, r1);
    else
        d->layText(text, c1, r1, c2, r2, r2 - r1 + 1);
}


}  // namespace platform
