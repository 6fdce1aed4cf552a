// The window's peak grid: its four fills and the highlighting and picking of
// the peak a row shows.
#include <QString>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "peakplot/engine/Labels.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/window/Graph2.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"

using namespace platform;

namespace {

// Keeps the grid from painting while a fill writes, and marks the window
// busy; painting comes back however the fill ends.
struct Filling {
    // The window is held by reference, so a Filling must not outlive it.
    Graph2& w;
    explicit Filling(Graph2& window) : w(window) {
        // PlotReady stays 0 when a fill throws, since only a finished fill sets it to 1;
        // Grid1_Click ignores rows until then.
        w.PlotReady = 0;
        w.Grid1->setReDraw(false);
    }
    // Redraw comes back even when the fill leaves by an exception.
    ~Filling() { w.Grid1->setReDraw(true); }
};

QString number(float v, const char* mask) { return vb::Format(v, QString::fromLatin1(mask)); }

}  // namespace

void Graph2::setGridCell(int col, int row, const QString& text) {
    // Rows run from 1 to MaxRows; any other row throws, which LoadPeakGrid catches and
    // FillPeakGrid passes on to its caller.
    if (row < 1 || row > Grid1->MaxRows()) throw std::out_of_range("Subscript out of range");
    if (col == 0)
        Grid1->SetHeaderText(0, row, text);
    else
        Grid1->SetText(col, row, text);
}

void Graph2::setGridRow(int row, const QString& label, const QString& twoTheta, const QString& d, float intensity,
                        const QString& hkl, const QString& name) {
    setGridCell(0, row, label);
    setGridCell(1, row, twoTheta);
    setGridCell(2, row, d);
    // The intensity is converted with CStr, while the other columns arrive already formatted.
    setGridCell(3, row, vb::CStr(intensity));
    setGridCell(4, row, hkl);
    setGridCell(5, row, name);
}

// Writes the window's peaks in stored order, one per row, showing d to three decimals; the grid
// keeps at least one row even when there are no peaks.
void Graph2::FillPeakGrid() {
    SetMousePointer(vbHourglass);
    Filling filling(*this);
    const int n = GraphPeakCount;
    if (n < 0 || n > PeakCapacity) throw std::out_of_range("Subscript out of range");
    Grid1->setMaxRows(n < 2 ? 1 : n);
    for (int i = 1; i <= n; ++i) {
        const size_t k = size_t(i);
        setGridRow(i, QString::number(i), number(GraphTwoTheta[k], "#0.0#"), number(GraphD[k], "#0.0##"),
                   GraphIntensity[k], GraphHkl[k], GraphName[k]);
    }
    // The selection covers columns 1 to 4 of the first row.
    Grid1->selectBlock(1, 1, 4, 1);
    PlotReady = 1;
}

// Runs only under an automatic scale and leaves the row count as it is, so the grid must already
// have GraphPeakCount rows or setGridCell throws.
void Graph2::FillPeakGridAuto() {
    if (GraphScaleType != PlotMode::Auto) return;
    Filling filling(*this);
    const int n = GraphPeakCount;
    if (n < 0 || n > PeakCapacity) throw std::out_of_range("Subscript out of range");
    for (int i = 1; i <= n; ++i) {
        const size_t k = size_t(i);
        setGridRow(i, QString::number(i), number(GraphTwoTheta[k], "#0.0#"), number(GraphD[k], "#0.0#####"),
                   GraphIntensity[k], GraphHkl[k], GraphName[k]);
    }
    PlotReady = 1;
}

// Fills the rows in reverse: with 5 peaks, row 1 shows peak 5 and row 5 peak 1. Errors are caught
// and shown in a message box; a scale type that is neither automatic nor manual leaves the grid
// untouched.
void Graph2::LoadPeakGrid() {
    try {
        if (GraphScaleType == PlotMode::Auto) {
            Filling filling(*this);
            const int n = GraphPeakCount;
            if (n < 0 || n > PeakCapacity) throw std::out_of_range("Subscript out of range");
            for (int i = 1; i <= n; ++i) {
                const size_t k = size_t(n + 1 - i);
                setGridRow(i, QString::number(i), number(GraphTwoTheta[k], "#0.0#"),
                           number(GraphD[k], "#0.0#####"), GraphIntensity[k], GraphHkl[k], GraphName[k]);
            }
            PlotReady = 1;
        } else if (GraphScaleType == PlotMode::Manual) {
            Filling filling(*this);
            const int n = RangeCount;
            if (n < 0 || n > PeakCapacity) throw std::out_of_range("Subscript out of range");
            // Under a manual scale the row count becomes exactly RangeCount.
            Grid1->setMaxRows(n);
            for (int i = 1; i <= n; ++i) {
                const size_t k = size_t(n + 1 - i);
                // A zero shows as an empty cell, never as an earlier text.
                setGridRow(i, QString::number(RangeFirst + i - 1),
                           RangeTwoTheta[k] != 0.0f ? number(RangeTwoTheta[k], "#0.0#") : QString(),
                           RangeD[k] != 0.0f ? number(RangeD[k], "#0.0#####") : QString(), RangeIntensity[k],
                           RangeHkl[k], RangeName[k]);
            }
            Grid1->selectBlock(1, 1, 1, 1);
            PlotReady = 1;
        }
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Error Loading Grid"));
    }
}

void Graph2::PlaceText4() {
    Filling filling(*this);
    // Only the first min(GraphPeakCount, MaxRows) rows are blanked; the extracted peaks are then
    // written from row 1.
    const int n = std::min(GraphPeakCount, Grid1->MaxRows());
    for (int i = 1; i <= n; ++i) {
        setGridCell(0, i, QString::number(i));
        for (int c = 1; c <= 5; ++c) setGridCell(c, i, QString());
    }
    if (ExtractCount < 0 || ExtractCount > PeakCapacity) throw std::out_of_range("Subscript out of range");
    for (int i = 1; i <= ExtractCount; ++i) {
        const size_t k = size_t(i);
        setGridRow(i, QString::number(i), number(ExtractTwoTheta[k], "#0.0#"), number(ExtractD[k], "#0.0##"),
                   ExtractIntensity[k], ExtractHkl[k], ExtractName[k]);
    }
    Grid1->selectBlock(1, 1, 4, 1);
    PlotReady = 1;
}

void Graph2::Grid1_Click(int col, int row) {
    // BlockMode is set before the early returns, so it holds even when the click is ignored.
    Grid1->BlockMode = true;
    // Clicks are ignored after extraction and while a fill has not finished.
    if (PeaksExtracted || PlotReady != 1) return;
    // Only rows that show a plotted peak are marked.
    const std::optional<GridPeak> peak = GridRowPeak(*this, row);
    if (!peak) return;
    try {
        Grid1->Row = row;
        Grid1->Row2 = row;
        Grid1->Col = GraphXAscending ? 0 : 1;
        Grid1->Col2 = 5;
        Grid1->selectBlock(1, row, 5, row);

        // The previously marked row's mark is drawn over in its normal look, so that only one peak
        // shows red.
        const std::optional<GridPeak> previous = GridRowPeak(*this, CurrentRow);
        auto colour = [this](const GridPeak& p) {
            const float c = p.manual ? RangeColor.at(size_t(p.drawn)) : GraphColor.at(size_t(p.drawn));
            // The stored colour is rounded and masked to 24 bits.
            return uint32_t(std::llround(c)) & 0xFFFFFF;
        };
        auto style = [this](const GridPeak& p) {
            // A manual peak's style is looked up by its window peak number: RangeFirst 10 and
            // drawn 3 give entry 12.
            return GraphStyle.at(size_t(p.manual ? RangeFirst + p.drawn - 1 : p.drawn));
        };
        const uint32_t red = RGB(255, 0, 0), white = RGB(255, 255, 255);

        if (GraphCurvePlot) {
            // Short marks above the profile's apex.
            Picture1->setDrawWidth(1);
            Picture1->setDrawStyle(vbSolid);
            if (previous) {
                const PeakPoint top = PeakTopOf(*this, *previous);
                const bool autoTwoTheta =
                    GraphXType == PlotMode::TwoTheta && GraphScaleType == PlotMode::Auto;
                // For an automatic two-theta plot the white stroke starts one unit lower, at the
                // apex itself.
                Picture1->Line(top.x, top.y + (autoTwoTheta ? 0 : 1), top.x, top.y + 4, white);
            }
            const PeakPoint top = PeakTopOf(*this, *peak);
            Picture1->Line(top.x, top.y + 1, top.x, top.y + 4, red);
        } else {
            Picture1->setDrawWidth(GraphLineWidth);
            if (previous) {
                const PeakPoint top = PeakTopOf(*this, *previous);
                StickX = top.x;
                StickTop = top.y;
                Picture1->setDrawStyle(style(*previous));
                // The previous stick is redrawn from the baseline in its own colour and style.
                Picture1->Line(StickX, 0, StickX, StickTop, colour(*previous));
            }
            const PeakPoint top = PeakTopOf(*this, *peak);
            StickX = top.x;
            StickTop = top.y;
            Picture1->setDrawStyle(style(*peak));
            Picture1->Line(StickX, 0, StickX, StickTop, red);
            Picture1->setDrawStyle(vbSolid);
        }
        // CurrentRow moves only after both marks were drawn; a mark that throws leaves it on the
        // old row.
        CurrentRow = row;
    } catch (const std::exception&) {
        // A mark that cannot be drawn is left out; nothing is reported.
    }
}

void Graph2::Grid1_DblClick(int col, int row) {
    const std::optional<GridPeak> peak = GridRowPeak(*this, row);
    // Unlike a single click, a double click does not check PlotReady or extraction, only that the
    // row shows a peak and that fewer than MaxPicks are picked.
    if (!peak || PickedCount >= MaxPicks) return;
    const size_t i = size_t(peak->drawn);
    // PickedCount is raised first, so the first pick is stored at index 1.
    const size_t k = size_t(++PickedCount);
    CurrentRow = row;
    PickedTwoTheta[k] = peak->manual ? RangeTwoTheta.at(i) : GraphTwoTheta.at(i);
    PickedIntensity[k] = peak->manual ? RangeIntensity.at(i) : GraphIntensity.at(i);
    PickedD[k] = peak->manual ? RangeD.at(i) : GraphD.at(i);
    Picture1->setDrawWidth(1);
    Picture1->setForeColor(RGB(0, 0, 128));
    const float x = PeakTopOf(*this, *peak).x;
    // The pick is marked by a navy line from 100 down to 0 at the peak's x.
    Picture1->Line(x, 100, x, 0);
}
