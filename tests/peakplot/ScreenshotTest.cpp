// The peak-pattern window rendered for real (offscreen): the picture holds a
// pattern, and text reads the same on a mirrored x axis.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "peakplot/engine/CurveGeometry.h"
#include "peakplot/window/Options.h"
#include "peakplot/PlotTestSupport.h"
#include "peakplot/WindowFixture.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/PlotPeaks.h"
#include "peakplot/PlotSettings.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace plot_test;
using namespace window_test;
using platform::Drawn;

namespace {

// Plots the quartz lines and returns the new window, shown and drawn.
Graph2* plotQuartz(bool ascending) {
    enterQuartzLines();
    CurvePlot = false;
    XAscending = ascending;
    LabelType = "TwoTheta";
    PlotTitle = "Quartz, Cu K-alpha1";
    return plotShownWindow();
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

TEST(PeakPatternScreenshot, ADefaultPlotOfAPeakFileShowsItsCurveProfiles) {
    // Factory settings: File > Open of a peak file (the quartz lines),
    // Options > Plot Peak File..., Plot.
    const QString path = testing_support::tempFolder() + "/quartz-lines.kvn";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "Korvane File\r\n01/02/2024\r\nCuKa1=1.540562\r\n"
                          "Two-Theta\tIntensity\tD-Spacing\thkl\tName\tColor\r\n";
        for (const Line& l : quartzLines())
            text += QString("%1\t%2\t%3\t%4\tQuartz\t2\r\n")
                        .arg(double(l.twoTheta), 0, 'f', 3)
                        .arg(double(l.intensity), 0, 'f', 1)
                        .arg(double(l.d), 0, 'f', 4)
                        .arg(l.hkl)
                        .toLatin1();
        file.write(text);
    }
    MDIForm1* f = createFrame();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    testing_support::DialogScript script;
    script.chooseFile(path);
    f->menuItem("mnuOpen")->trigger();
    f->menuItem("mnuGraphOptions")->trigger();
    Options* dialog = OptionsForm();
    ASSERT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->Command3D1, Qt::LeftButton);
    auto* w = qobject_cast<Graph2*>(Graph2Windows[size_t(Graph2Count)].data());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QApplication::processEvents();
    EXPECT_TRUE(w->GraphCurvePlot);
    EXPECT_TRUE(script.messages().empty());
    if (qEnvironmentVariableIsSet("KORVANE_SHOTS")) w->grab().toImage().save(qEnvironmentVariable("KORVANE_SHOTS") + "/curve-profiles.png");

    // Near the top of every peak of 5 percent or more, well above the
    // baseline, the picture holds the peak's colour.
    const QImage picture = w->Picture1->image().convertToFormat(QImage::Format_RGB32);
    int checked = 0;
    for (int i = 1; i <= w->GraphPeakCount; ++i) {
        const size_t k = size_t(i);
        const float intensity = w->GraphIntensity[k];
        if (intensity < 5) continue;
        const QColor want = platform::toQColor(RGBOf(w->GraphColor[k]));
        const PeakPoint top = CurveApexOf(*w, w->GraphTwoTheta[k], intensity);
        const int x = int(std::lround(w->Picture1->toDeviceX(top.x)));
        const int yTop = int(std::lround(w->Picture1->toDeviceY(top.y)));
        const int yLow = int(std::lround(w->Picture1->toDeviceY(4 + 0.6 * intensity)));
        bool found = false;
        for (int y = yTop; y <= yLow && !found; ++y)
            for (int dx = -2; dx <= 2 && !found; ++dx) {
                const QColor c = picture.pixelColor(x + dx, y);
                found = std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                            std::abs(c.blue() - want.blue()) < 40;
            }
        EXPECT_TRUE(found) << "peak " << i << " at " << w->GraphTwoTheta[k];
        ++checked;
    }
    EXPECT_GE(checked, 6);
}
