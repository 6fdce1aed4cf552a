// The scan window's peak grid: filled from the peak list.
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "scan/Graph3.h"

void Graph3::FillPeakGrid() {
    const int n = ScanPeakCount;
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
