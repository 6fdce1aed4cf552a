// What the redraws of a peak-pattern window share: the frame (axes and
// annotations), the peak-label text and font, the placed labels, and the
// recovery after a failed redraw.
#pragma once

#include <QString>
#include <optional>

#include "peakplot/engine/CurveGeometry.h"
#include "peakplot/engine/DrawingObjects.h"

class PlotModel;
namespace platform {
class Surface;
}

// The opening of every redraw: a solid pen, the axes chosen by
// GraphXAscending, then the window's annotations.
void DrawPlotFrame(PlotModel& m, platform::Surface& s);

// The label text of window peak i (scale "Auto") or of range peak i (scale
// "Manual") by GraphLabelType, without leading blanks.
QString PeakLabelText(const PlotModel& m, int i);

// Puts the program-wide peak-label font on the picture.
void ApplyLabelFont(platform::Surface& s);

// What a failed redraw resets: the window's new-text colour, peak width and
// XRD colour, the program-wide label font and line width.  The pen goes
// back to solid.
void ResetAfterPlotError(PlotModel& m, platform::Surface& s);

// The peak a row of the window's peak grid shows, as it is drawn: `drawn`
// is its index in the list the plot draws (window peaks under "Auto", range
// peaks under "Manual"), `shown` its number in the list the grid shows.
// None for the heading row, rows past the peaks, and rows whose peak lies
// outside a manual range.
struct GridPeak {
    int drawn = 0;
    int shown = 0;
    bool manual = false;
};
std::optional<GridPeak> GridRowPeak(const PlotModel& m, int row);

// Where a peak stands on the picture: its x and its top, the top of its
// stick on a stick plot and the apex of its profile on a curve plot.  The
// highlighting, the picks and the placed labels all stand on it.
PeakPoint PeakTopOf(const PlotModel& m, const GridPeak& peak);

// The placed label of the peak in the given grid row, standing on the
// peak's top (PeakTopOf), in the peak's colour and the program-wide label font; it joins the
// window's placed labels and GraphLabelType becomes "None".  A row that
// shows no plotted peak adds nothing.
void DrawPeakLabels(PlotModel& m, platform::Surface& s, int row);
