// The spreadsheet control's layout: its headers measure their sections as the
// table view's own headers do, and a grid set up before it is shown (as a new
// sheet is) or while hidden shows exactly as one set up while shown, and one
// filled with drawing off is painted once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <map>

#include "platform/Grid.h"

using platform::Grid;

namespace {

// Three passes rather than one, so that events posted while an earlier batch is handled, such as
// layout requests and the paints they lead to, are delivered before the test reads sizes or counts
// paints.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The size hint a plain header of the view would give for the grid's model,
// in the grid's font.
QSize plainHint(Grid& g, Qt::Orientation o) {
    QHeaderView* own = o == Qt::Horizontal ? g.horizontalHeader() : g.verticalHeader();
    // A fresh header that has measured nothing yet, so its hint comes only from the current model
    // and font; it is destroyed on return.
    QHeaderView plain(o);
    // The font comes from the grid's own header, not from the grid, so both headers measure text
    // in the same font.
    plain.setFont(own->font());
    plain.setModel(g.cells());
    return plain.sizeHint();
}

void biggerFont(Grid& g) {
    QFont f = g.font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    g.setFont(f);
}

TEST(GridHeaders, MeasureTheirSectionsAsTheViewsOwnHeaders) {
    // One after the other: sizes remembered for one font or text must not
    // answer for another.
    const struct Case {
        const char* what;
        // Applied before the grid is shown; the last case's change does nothing, and its font is
        // grown after showing instead.
        std::function<void(Grid&)> change;
    } cases[] = {
        {"letters and row numbers", [](Grid&) {}},
        {"a bigger font", biggerFont},
        {"the usual font again, numbered columns", [](Grid& g) { g.setColHeaderDisplay(1); }},
        {"a heading of two lines", [](Grid& g) { g.SetHeaderText(3, 0, "Two\nlines"); }},
        {"a long row label", [](Grid& g) { g.SetHeaderText(0, 2, "row label"); }},
        {"100000 rows", [](Grid& g) { g.setMaxRows(100000); }},
        {"a bigger font set while shown", [](Grid&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new grid for each case, so sizes measured for one case cannot carry into the next.
        Grid g;
        g.resize(500, 300);
        c.change(g);
        g.show();
        settle();
        // The font is grown only after the grid has been shown and has settled, so the headers
        // must measure again while visible.
        if (QString(c.what).endsWith("while shown")) {
            biggerFont(g);
            settle();
        }
        const QSize h = plainHint(g, Qt::Horizontal), v = plainHint(g, Qt::Vertical);
        EXPECT_EQ(g.horizontalHeader()->sizeHint(), h);
        EXPECT_EQ(g.verticalHeader()->sizeHint(), v);
        // The hint alone is not enough: the laid-out header must also take exactly the hinted
        // height and width.
        EXPECT_EQ(g.horizontalHeader()->height(), h.height());
        EXPECT_EQ(g.verticalHeader()->width(), v.width());
    }
}

TEST(GridHeaders, AFixedRowNumberWidthIsTheHeadersWidth) {
    Grid g;
    g.resize(500, 300);
    g.setMaxRows(100000);
    // Column 0 is the row-number column, set to 3 characters, while row numbers up to 100000 need
    // more digits than that.
    g.setColWidth(0, 3);
    g.show();
    settle();
    const int fixed = g.verticalHeader()->width();
    EXPECT_LT(fixed, plainHint(g, Qt::Vertical).width()) << "narrower than the numbers";
    EXPECT_EQ(g.verticalHeader()->sizeHint().width(), fixed);
    EXPECT_EQ(g.ColWidth(0), 3);
    // The viewport begins on the pixel right after the header, with no gap and no overlap.
    EXPECT_EQ(g.viewport()->geometry().left(), g.verticalHeader()->geometry().right() + 1);
}

// Drags the far edge of a header's section by `by` pixels with the mouse.
void dragSectionEdge(QHeaderView* h, int section, int by) {
    const bool across = h->orientation() == Qt::Horizontal;
    // The last pixel of the section in viewport coordinates: a section at 0 of size 30 gives 29,
    // where the header's resize handle lies.
    const int edge = h->sectionViewportPosition(section) + h->sectionSize(section) - 1;
    const QPoint from = across ? QPoint(edge, h->height() / 2) : QPoint(h->width() / 2, edge);
    const QPoint to = from + (across ? QPoint(by, 0) : QPoint(0, by));
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(h->viewport(), to);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, to);
}

TEST(GridHeaders, RowsKeepTheirHeightColumnsTakeADrag) {
    Grid g(nullptr, 100, 5000);
    g.resize(500, 300);
    g.setMaxRows(6000);  // rows added later are as the first
    g.show();
    settle();
    QHeaderView* rows = g.verticalHeader();
    QHeaderView* cols = g.horizontalHeader();
    // Fixed rows ignore a drag and Interactive columns take one; sections at both ends and in the
    // rows added later are checked.
    for (int r : {0, 4999, 5999}) EXPECT_EQ(rows->sectionResizeMode(r), QHeaderView::Fixed) << r;
    for (int c : {0, 99}) EXPECT_EQ(cols->sectionResizeMode(c), QHeaderView::Interactive) << c;
    const int height = rows->sectionSize(0), width = cols->sectionSize(0);
    dragSectionEdge(rows, 0, 15);
    dragSectionEdge(cols, 0, 15);
    EXPECT_EQ(rows->sectionSize(0), height);
    // A 15 pixel drag widens the column by exactly 15.
    EXPECT_EQ(cols->sectionSize(0), width + 15);
}

TEST(GridLayout, ASetUpBeforeShowingShowsAsOneWhileShown) {
    // Columns 1..8 get widths 13..20 characters, which is why column 8 reads back as 20, and
    // Action(0) makes (25, 2500) the current cell far outside the first screen.
    const auto setUp = [](Grid& g) {
        g.setColWidth(0, 6);
        for (int c = 1; c <= 8; ++c) g.setColWidth(c, 12 + c);
        g.Col = 25;
        g.Row = 2500;
        g.Action(0);
    };
    Grid before, after, hidden;
    // Same size and dimensions for all three grids, so their geometries and scroll ranges can be
    // compared.
    for (Grid* g : {&before, &after, &hidden}) {
        g->resize(500, 300);
        g->setMaxCols(30);
        g->setMaxRows(3000);
    }
    setUp(before);
    before.show();
    after.show();
    hidden.show();
    settle();
    setUp(after);
    // Set up again after the grid has already been laid out once, then shown.
    hidden.hide();
    setUp(hidden);
    hidden.show();
    settle();

    // The grid set up while shown is checked against itself as well, which still tests that the
    // current cell is in view and active.
    for (Grid* g : {&before, &hidden, &after}) {
        SCOPED_TRACE(g == &before ? "set up before showing" : g == &hidden ? "set up while hidden again" : "set up while shown");
        EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(g->currentIndex()))) << "the current cell is in view";
        EXPECT_EQ(g->ActiveCol(), 25);
        EXPECT_EQ(g->ActiveRow(), 2500);
        EXPECT_EQ(g->columnWidth(7), after.columnWidth(7));
        EXPECT_EQ(g->ColWidth(8), 20);
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), after.horizontalScrollBar()->maximum());
        EXPECT_EQ(g->horizontalScrollBar()->value(), after.horizontalScrollBar()->value());
        EXPECT_EQ(g->verticalScrollBar()->maximum(), after.verticalScrollBar()->maximum());
        EXPECT_EQ(g->verticalScrollBar()->value(), after.verticalScrollBar()->value());
        EXPECT_EQ(g->viewport()->geometry(), after.viewport()->geometry());
        EXPECT_EQ(g->horizontalHeader()->geometry(), after.horizontalHeader()->geometry());
        EXPECT_EQ(g->verticalHeader()->geometry(), after.verticalHeader()->geometry());
        EXPECT_EQ(g->columnViewportPosition(24), after.columnViewportPosition(24));
    }
}

// Paint events by widget.
struct PaintCounter : QObject {
    // Paint events keyed by the receiving object, counted for the whole application through an
    // application-wide event filter.
    std::map<QObject*, int> paints;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints[o];
        // Returning false lets each paint still reach its widget.
        return false;
    }
};

TEST(GridLayout, RowsWrittenWithDrawingOffArePaintedOnce) {
    // As a new sheet is filled: shown, then grown and written with drawing
    // off before it is first painted.
    Grid g;
    g.resize(500, 300);
    g.show();
    PaintCounter counter;
    // No events have been processed since show(), so the first paint after showing is among those
    // counted.
    qApp->installEventFilter(&counter);
    g.setMaxRows(25001);
    g.setReDraw(false);
    // Writes rows 1, 501, ..., 25001: 51 cells in all while drawing is off.
    for (int r = 1; r <= 25001; r += 500) g.SetText(1, r, QString::number(r));
    g.setReDraw(true);
    settle();
    qApp->removeEventFilter(&counter);

    for (QWidget* w : {g.viewport(), static_cast<QWidget*>(g.verticalScrollBar()),
                       static_cast<QWidget*>(g.horizontalScrollBar())}) {
        SCOPED_TRACE(w->metaObject()->className());
        // Growing and writing with drawing off must not add paints: the viewport and each scroll
        // bar are painted exactly once.
        EXPECT_EQ(counter.paints[w], 1);
    }
    // A grid grown only after it has settled on screen gives the reference range and geometry.
    Grid shown;
    shown.resize(500, 300);
    shown.show();
    settle();
    shown.setMaxRows(25001);
    settle();
    EXPECT_EQ(g.verticalScrollBar()->maximum(), shown.verticalScrollBar()->maximum());
    EXPECT_EQ(g.viewport()->geometry(), shown.viewport()->geometry());
    EXPECT_EQ(g.verticalHeader()->geometry(), shown.verticalHeader()->geometry());
}

}  // namespace
