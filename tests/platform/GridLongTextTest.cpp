// Cells with texts far wider than the grid: painted as quickly as short ones
// and to the same pixels as the whole text drawn the plain way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "platform/Grid.h"

using namespace platform;

namespace {

// A shown grid as the sheets have it: texts run on over empty cells.
class GridLongText : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(700, 300);
        grid.setMaxCols(12);
        grid.setMaxRows(20);
        grid.setAllowCellOverflow(true);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QImage shot() {
        QApplication::processEvents();
        return grid.viewport()->grab().toImage();
    }
    Grid grid;
};

// A text with kerning pairs, ligatures, digits and spaces, `n` characters.
QString sample(qsizetype n) {
    const QString unit = QStringLiteral("AVATAR Wave fi ffl Quartz 26.636\u00c5 1 0 1; ");
    QString text;
    text.reserve(n + unit.size());
    while (text.size() < n) text += unit;
    text.truncate(n);
    return text;
}

TEST_F(GridLongText, AHugeCellPaintsQuicklyAsTheStartOfItsText) {
    // In a cell of its own and running on over the empty cells to its right.
    const QString huge = sample(8'000'000);
    for (int col : {2, 5}) {
        SCOPED_TRACE(col);
        for (int c = 1; c <= 12; ++c) grid.SetText(c, 3, c > 3 ? QString() : QStringLiteral("x"));
        grid.SetText(col, 3, huge);
        QElapsedTimer clock;
        clock.start();
        const QImage hugeShot = shot();
        EXPECT_LT(clock.elapsed(), 1000) << "ms to paint";
        // 3000 characters run far past the grid's right edge and are drawn
        // whole.
        grid.SetText(col, 3, huge.first(3000));
        EXPECT_TRUE(shot() == hugeShot);
        EXPECT_EQ(grid.GetText(col, 3).size(), 3000);
    }
    grid.SetText(2, 3, huge);
    EXPECT_EQ(grid.GetText(2, 3), huge) << "the cell keeps its whole text";
}

TEST_F(GridLongText, CellsLookAsTheirWholeTextsDrawnThePlainWay) {
    // Short texts and long ones (cut before they are laid out) in a row of
    // filled cells: each text drawn within its cell, 3 pixels in from its
    // sides.
    const QStringList texts = {QStringLiteral("26.636"), QStringLiteral("Quartz"), sample(40),    sample(5000),
                               sample(9000),             QStringLiteral("1 0 1"),  sample(70'000), QStringLiteral("W"),
                               sample(4096),             sample(4097),             sample(12),    sample(300'000)};
    QImage expected = shot();
    const QImage blank = expected;
    for (int i = 0; i < texts.size(); ++i) grid.SetText(i + 1, 5, texts[i]);
    const QImage painted = shot();
    QPainter p(&expected);
    p.setFont(grid.font());
    p.setPen(grid.palette().color(QPalette::Text));
    const QRect shown = grid.viewport()->rect();
    int compared = 0;
    for (int i = 0; i < texts.size(); ++i) {
        const QRect cell = grid.visualRect(grid.cells()->index(4, i));
        if (!shown.intersects(cell)) continue;
        p.drawText(cell.adjusted(3, 0, -3, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texts[i]);
        SCOPED_TRACE(i);
        EXPECT_TRUE(painted.copy(cell) == expected.copy(cell));
        EXPECT_FALSE(painted.copy(cell) == blank.copy(cell));
        ++compared;
    }
    EXPECT_GE(compared, 6);
}

}  // namespace
