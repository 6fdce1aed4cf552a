// The scan window's Labels menu: "Set &Labels..." (the Peak Labels dialog,
// then a label on the peak of the grid's current row or a label on every
// peak) and "&Clear All Labels".
#include "peakplot/dialogs/PlotDialogs.h"
#include "peakplot/PlotSettings.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "scan/Graph3.h"
#include "scan/ScanLabels.h"

void Graph3::mnuLabels2_Click(int index) {
    if (index == 0) {
        if (ShowLabelsDialog()) {
            ScanLabelType = LabelType;
            if (!LabelAllPeaks) {
                LabelAll = false;
                BuildPeakLabels(*this, Grid1->ActiveRow());
            } else {
                ClearPlacedLabels(*this);
                LabelAll = true;
            }
            // The picture is cleared on both paths, so labels switched off
            // leave the screen at once.
            ShowOverlays = true;
            Redraw();
        }
    } else if (index == 1) {
        ClearPlacedLabels(*this);
        LabelAll = false;
        ShowLabels = false;  // hides the placed labels of every scan window
        ShowOverlays = true;
        Redraw();
    }
    Picture1->Refresh();
}
