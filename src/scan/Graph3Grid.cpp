// The scan window's peak grid: filled from the peak list; a click marks a
// peak on the plot, a double click adds it to the picked peaks.
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "scan/Graph3.h"

using namespace platform;

// Fills grid rows 1 to ScanPeakCount from the peak arrays, with the row number in column 0. Redraw
// stays off until every cell is written, so the grid repaints once at the end.
void Graph3::FillPeakGrid() {
    const int n = ScanPeakCount;
    // The grid never has fewer than two rows. With one peak, rows is 2 and the second loop blanks
    // row 2; with no peaks both rows are blanked.
    const int rows = n < 2 ? 2 : n;
    Grid1->setReDraw(false);
    Grid1->setMaxRows(rows);
    for (int i = 1; i <= n; ++i) {
        const size_t k = size_t(i);
        Grid1->SetHeaderText(0, i, QString::number(i));
        Grid1->SetText(1, i, vb::Format(ScanPeakTwoTheta[k], QStringLiteral("#0.0#")));
        Grid1->SetText(2, i, vb::Format(ScanPeakD[k], QStringLiteral("#0.0##")));
        Grid1->SetText(3, i, vb::CStr(ScanPeakIntensity[k]));
        Grid1->SetText(4, i, ScanPeakHkl[k]);
        Grid1->SetText(5, i, ScanPeakName[k]);
    }
    // Rows past the peaks hold nothing.
    for (int i = n + 1; i <= rows; ++i) {
        Grid1->SetHeaderText(0, i, QString());
        for (int c = 1; c <= 5; ++c) Grid1->SetText(c, i, QString());
    }
    Grid1->selectBlock(1, 1, 4, 1);
    Grid1->setReDraw(true);
    Picture1->Refresh();
}

bool Graph3::isPeakRow(int row) const { return row >= 1 && row <= ScanPeakCount; }

// Moves the red mark to the clicked peak. The mark is a short vertical tick between 5% and 10% of
// ScanYMax above the peak. For example, with ScanYMax 1000 and a peak of 400, it runs from 450 to
// 500.
void Graph3::Grid1_Click(int col, int row) {
    if (!isPeakRow(row)) return;  // the heading row and rows past the peaks
    const double l = 0.05 * double(ScanYMax);
    Picture1->setDrawWidth(1);
    Picture1->setDrawStyle(platform::vbSolid);
    // The previous tick is redrawn in white to erase it. Load sets MarkedPeak to 1, so the first
    // click erases above peak 1 when that peak exists.
    if (isPeakRow(MarkedPeak)) {
        const size_t m = size_t(MarkedPeak);
        const double y = ScanPeakIntensity[m];
        Picture1->Line(ScanPeakTwoTheta[m], vb::CSng(y + l), ScanPeakTwoTheta[m], vb::CSng(y + 2 * l),
                       platform::RGB(255, 255, 255));
    }
    Picture1->setForeColor(platform::RGB(128, 0, 0));
    const size_t k = size_t(row);
    const double y = ScanPeakIntensity[k];
    Picture1->Line(ScanPeakTwoTheta[k], vb::CSng(y + l), ScanPeakTwoTheta[k], vb::CSng(y + 2 * l),
                   platform::RGB(255, 0, 0));
    MarkX = ScanPeakTwoTheta[k];
    MarkY = ScanPeakIntensity[k];
    MarkedPeak = row;
    Picture1->Refresh();
}

// Appends the peak to the 1-based Sel arrays, where SelCount is the last slot used. A full list
// shows a warning and adds nothing. An accepted peak gets a navy line across the whole intensity
// range.
void Graph3::Grid1_DblClick(int col, int row) {
    if (!isPeakRow(row)) return;
    if (SelCount >= SelCapacity) {
        MsgBox(QStringLiteral("No more than %1 peaks can be selected.").arg(SelCapacity), vbExclamation,
               QStringLiteral("Too Many Peaks Selected"));
        return;
    }
    ++SelCount;
    MarkedPeak = row;
    const size_t k = size_t(row), s = size_t(SelCount);
    SelTwoTheta[s] = ScanPeakTwoTheta[k];
    SelIntensity[s] = ScanPeakIntensity[k];
    SelD[s] = ScanPeakD[k];
    Picture1->setDrawWidth(1);
    Picture1->setForeColor(platform::RGB(0, 0, 128));
    Picture1->Line(SelTwoTheta[s], ScanYMax, SelTwoTheta[s], ScanYMin);
    Picture1->Refresh();
}
