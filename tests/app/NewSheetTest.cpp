// A new sheet window from the toolbar's New button: where and how it shows,
// and that it is laid out and painted once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Desktop.h"
#include "sheet/Main1.h"
#include "support/TestSupport.h"

namespace {

// Counts the paintings of every widget.
struct PaintCounter : QObject {
    QHash<QObject*, int> paints;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints[o];
        return false;
    }
};

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

TEST(NewSheet, TheNewButtonShowsASheetAtTheTopLeftPaintedOnce) {
    MDIForm1* f = createFrame();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    settle();
    Main1* first = ActiveSheet();
    ASSERT_NE(first, nullptr);

    PaintCounter counter;
    qApp->installEventFilter(&counter);
    QTest::mouseClick(f->Toolbar1->widgetForAction(f->toolButton("New")), Qt::LeftButton);
    settle();
    qApp->removeEventFilter(&counter);

    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, first);
    platform::Grid* g = sheet->Grid1;
    EXPECT_EQ(sheet->Caption(), "Sheet2-");
    EXPECT_EQ(sheet->subWindow()->geometry(),
              QRect(0, 0, platform::TwipsToPixelsX(8800), platform::TwipsToPixelsY(4600)));
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->ActiveCol(), 1);
    EXPECT_EQ(g->ActiveRow(), 1);
    EXPECT_EQ(g->GetText(1, 1), "Two-Theta");
    EXPECT_EQ(g->ColWidth(0), 6);
    EXPECT_EQ(g->ColWidth(1), 10);
    // Laid out: the cells begin right of the row numbers and below the
    // headings, and the scroll bars span the sheet's 100 x 5000 cells.
    EXPECT_EQ(g->viewport()->geometry().left(), g->verticalHeader()->geometry().right() + 1);
    EXPECT_EQ(g->viewport()->geometry().top(), g->horizontalHeader()->geometry().bottom() + 1);
    EXPECT_GT(g->horizontalHeader()->height(), g->fontMetrics().height());
    // (They scroll by whole rows and columns: to the last ones that fit.)
    const int rowsInView = g->viewport()->height() / g->rowHeight(0);
    EXPECT_EQ(g->verticalScrollBar()->maximum(), 5000 - rowsInView);
    int colsInView = 0;
    for (int c = 99, w = g->columnWidth(c); w <= g->viewport()->width(); w += g->columnWidth(--c)) ++colsInView;
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 100 - colsInView);

    // The click repaints its button at once, before the event loop runs: the
    // new window is complete by then and painted once.
    EXPECT_EQ(counter.paints.value(g->viewport()), 1) << "the cells are painted once";
    EXPECT_EQ(counter.paints.value(sheet->subWindow()), 1);
    EXPECT_EQ(counter.paints.value(first->Grid1->viewport()), 0) << "the sheet below is covered";
}

}  // namespace
