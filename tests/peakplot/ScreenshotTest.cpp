// The peak-pattern window rendered for real (offscreen): the picture holds a
// pattern, and text reads the same on a mirrored x axis.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include "app/AppState.h"
#include "peakplot/PlotTestSupport.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/PlotPeaks.h"
#include "peakplot/window/PlotSettings.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace plot_test;
using platform::Drawn;

namespace {

// Plots the quartz lines and returns the new window, shown and drawn.
Graph2* plotQuartz(bool ascending) {
    Main1* sheet = ActiveSheet();
    const std::vector<Line> quartz = quartzLines();
    for (size_t i = 0; i < quartz.size(); ++i) {
        const int r = int(i) + 2;
        sheet->Grid1->SetText(TwoTCol, r, QString::number(double(quartz[i].twoTheta), 'f', 3));
        sheet->Grid1->SetText(IntensityCol, r, QString::number(double(quartz[i].intensity), 'f', 1));
        sheet->Grid1->SetText(DCol, r, QString::number(double(quartz[i].d), 'f', 4));
        sheet->Grid1->SetText(hklCol, r, quartz[i].hkl);
        sheet->Grid1->SetText(NameCol, r, quartz[i].mineral);
    }
    CurvePlot = false;
    XAscending = ascending;
    LabelType = "TwoTheta";
    PlotTitle = "Quartz, Cu K-alpha1";
    PlotPeaks();
    auto* w = qobject_cast<Graph2*>(Graph2Windows[size_t(Graph2Count)].data());
    if (w) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
    }
    return w;
}

int inkPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
}

// The device rectangle of the first text drawn with the given content.
QRect textRect(Graph2* w, const QString& text) {
    w->Picture1->setRecording(true);
    w->Picture1->clearDrawn();
    w->Redraw();
    for (const Drawn& d : w->Picture1->drawn())
        if (d.kind == Drawn::Text && d.text == text) return QRectF(d.p1, d.p2).toAlignedRect();
    return {};
}

}  // namespace

TEST(PeakPatternScreenshot, ThePictureHoldsAPatternAndTextIsNeverMirrored) {
    createFrame();
    Graph2* up = plotQuartz(true);
    ASSERT_NE(up, nullptr);
    Graph2* down = plotQuartz(false);
    ASSERT_NE(down, nullptr);
    ASSERT_EQ(up->Picture1->size(), down->Picture1->size());

    const QImage window = up->grab().toImage();
    const QImage picture = up->Picture1->image().copy();
    const QRect all = picture.rect();
    EXPECT_GT(inkPixels(picture, all), all.width() * all.height() / 50);  // far from blank
    if (qEnvironmentVariableIsSet("KORVANE_SHOTS")) {
        const QString folder = qEnvironmentVariable("KORVANE_SHOTS");
        QDir().mkpath(folder);
        window.save(folder + "/peak-pattern-ascending.png");
        down->grab().toImage().save(folder + "/peak-pattern-descending.png");
    }

    // The x title is centred on the middle of the axis in both layouts, so
    // it stands at the same place; unmirrored, its pixels are the same.
    const QRect upTitle = textRect(up, "Two-Theta");
    const QRect downTitle = textRect(down, "Two-Theta");
    ASSERT_FALSE(upTitle.isEmpty());
    EXPECT_EQ(upTitle, downTitle);
    const QImage upText = up->Picture1->image().copy(upTitle);
    const QImage downText = down->Picture1->image().copy(downTitle);
    EXPECT_GT(inkPixels(upText, upText.rect()), 20);
    EXPECT_EQ(upText, downText);
    // And its mirror image is not what was drawn.
    EXPECT_NE(upText.mirrored(true, false), downText);
}
