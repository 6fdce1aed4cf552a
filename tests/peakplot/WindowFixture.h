// A peak-pattern window of the real quartz lines, with the helpers that
// drive it by mouse: clicks on grid rows, toolbar buttons and drags on the
// picture in its own coordinates.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <cmath>

#include "app/AppState.h"
#include "peakplot/MenuKeys.h"
#include "peakplot/PlotTestSupport.h"
#include "peakplot/dialogs/Font1.h"
#include "peakplot/dialogs/PlotDialogs.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/PlotPeaks.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"
#include "support/TestSupport.h"

namespace window_test {

using namespace plot_test;

// The real quartz lines typed into the active sheet from row 2: two-theta,
// intensity, d-spacing, hkl and name in the columns of the column map.
inline void enterQuartzLines() {
    Main1* sheet = ActiveSheet();
    EXPECT_NE(sheet, nullptr);
    if (!sheet) return;
    platform::Grid* g = sheet->Grid1;
    const std::vector<Line> rows = quartzLines();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = 2 + int(i);
        g->SetText(TwoTCol, r, QString::number(double(rows[i].twoTheta), 'f', 3));
        g->SetText(IntensityCol, r, QString::number(double(rows[i].intensity), 'f', 1));
        g->SetText(DCol, r, QString::number(double(rows[i].d), 'f', 4));
        g->SetText(hklCol, r, rows[i].hkl);
        g->SetText(NameCol, r, rows[i].mineral);
    }
}

// Plot, and the window it made (none when it made none).
inline Graph2* plotNewWindow() {
    PlotPeaks();
    return qobject_cast<Graph2*>(Graph2Windows.at(size_t(Graph2Count)).data());
}

// Plot, and the window it made shown on the screen and drawn.
inline Graph2* plotShownWindow() {
    Graph2* w = plotNewWindow();
    if (w) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
    }
    return w;
}

using namespace plot_test;
using platform::Drawn;

class WindowCommands : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        CurvePlot = false;
        LabelType = "None";
        Wavelength = "CuKa1=1.540562";
    }

    // A window of the quartz lines plotted with the settings as they stand.
    Graph2* plotQuartz() {
        enterQuartzLines();
        Graph2* w = plotNewWindow();
        EXPECT_NE(w, nullptr);
        if (w) w->Picture1->setRecording(true);
        return w;
    }

    static std::vector<Drawn> redrawn(Graph2* w) {
        w->Picture1->clearDrawn();
        w->Redraw();
        return w->Picture1->drawn();
    }
    static std::vector<Drawn> sticksOf(const std::vector<Drawn>& all) {
        std::vector<Drawn> out;
        for (const Drawn& d : all)
            if (d.kind == Drawn::Line && d.x1 == d.x2 && d.y1 == 0 && d.y2 > 0 && d.x1 >= 112 && d.x1 <= 552)
                out.push_back(d);
        return out;
    }
    static int countOf(const std::vector<Drawn>& all, Drawn::Kind kind) {
        int n = 0;
        for (const Drawn& d : all) n += d.kind == kind;
        return n;
    }

    // Mouse on the picture at user coordinates.
    static QPoint at(Graph2* w, double x, double y) { return w->Picture1->toDevice(x, y).toPoint(); }
    static void drag(Graph2* w, double x1, double y1, double x2, double y2) {
        QTest::mousePress(w->Picture1, Qt::LeftButton, {}, at(w, x1, y1));
        QTest::mouseMove(w->Picture1, at(w, (x1 + x2) / 2, (y1 + y2) / 2));
        QTest::mouseMove(w->Picture1, at(w, x2, y2));
        QTest::mouseRelease(w->Picture1, Qt::LeftButton, {}, at(w, x2, y2));
    }
    static void clickTool(Graph2* w, const char* key) {
        QWidget* b = w->Toolbar1->widgetForAction(w->toolButton(QString::fromLatin1(key)));
        ASSERT_NE(b, nullptr) << key;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void clickRow(Graph2* w, int row) {
        platform::Grid* g = w->Grid1;
        const QModelIndex index = g->model()->index(row - 1, 0);
        g->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    }
};

}  // namespace window_test
