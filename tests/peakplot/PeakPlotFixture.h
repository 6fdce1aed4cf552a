// The fixture of the plot command, Peak Options dialog and peak-pattern
// window tests: the frame with its first sheet, filling the sheet with lines
// and reading back what a window drew.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/frmAbout.h"
#include "files/View1.h"
#include "files/FileCommands.h"
#include "peakplot/PlotTestSupport.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/Options.h"
#include "peakplot/window/PlotPeaks.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

namespace peak_plot_test {

using namespace plot_test;
using platform::Drawn;

class PeakPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        sheet = ActiveSheet();
        ASSERT_NE(sheet, nullptr);
        CurvePlot = false;
        LabelType = "None";
    }

    // Rows of a line list into the sheet from grid row 2 (row 1 holds the
    // headings), by the column map.
    void fill(const std::vector<Line>& rows, int firstRow = 2) {
        platform::Grid* g = sheet->Grid1;
        g->setReDraw(false);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = firstRow + int(i);
            const Line& l = rows[i];
            g->SetText(TwoTCol, r, QString::number(double(l.twoTheta), 'f', 3));
            g->SetText(IntensityCol, r, QString::number(double(l.intensity), 'f', 1));
            g->SetText(DCol, r, QString::number(double(l.d), 'f', 4));
            g->SetText(hklCol, r, l.hkl);
            g->SetText(NameCol, r, l.mineral);
        }
        g->setReDraw(true);
    }
    // Empties columns 1 to 8 of grid rows 2 to lastRow.
    void clearRows(int lastRow) {
        platform::Grid* g = sheet->Grid1;
        g->setReDraw(false);
        for (int r = 2; r <= lastRow; ++r)
            for (int col = 1; col <= 8; ++col) g->SetText(col, r, "");
        g->setReDraw(true);
    }
    // Synthetic rows: two-theta, d, intensity.
    void fillRows(const std::vector<std::array<float, 3>>& rows) {
        std::vector<Line> lines;
        for (const auto& r : rows) lines.push_back({"X", r[1], r[2], r[0], ""});
        fill(lines);
    }

    Graph2* window(int entry) const {
        return entry < int(Graph2Windows.size()) ? qobject_cast<Graph2*>(Graph2Windows[size_t(entry)].data())
                                                 : nullptr;
    }
    // The window's pattern drawn again on its recording picture.
    std::vector<Drawn> redrawn(Graph2* w) const {
        w->Picture1->setRecording(true);
        w->Picture1->clearDrawn();
        w->Redraw();
        return w->Picture1->drawn();
    }
    static std::vector<Drawn> sticksOf(const std::vector<Drawn>& all, int width) {
        std::vector<Drawn> out;
        for (const Drawn& d : all)
            if (d.kind == Drawn::Line && d.width == width && d.x1 == d.x2 && d.y1 == 0 && d.y2 != -3)
                out.push_back(d);
        return out;
    }

    Main1* sheet = nullptr;
};

}  // namespace peak_plot_test
