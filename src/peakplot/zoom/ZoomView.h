// The zoom view of a peak-pattern window: a rectangle dragged over the
// window's plot is drawn again, enlarged, in the shared zoom window.  The
// zoom draws the whole pattern in the window's own picture units (frame from
// 68 to 596, data from 112 to 552, y upward from the x axis); its surface's
// scale makes the dragged rectangle fill it.
#pragma once

class PlotModel;
namespace platform {
class Surface;
}

// The dragged rectangle in the window's picture units: the x where the drag
// began, the y of its top edge (the larger of the two y of the drag), its
// width (negative on a descending x axis, where x grows to the left) and its
// height.
struct ZoomBand {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The rubber band of a drag that began at (startX, startY), both whole
// units, with the pointer now at (x, y): it follows the pointer only while
// the pointer lies right of the start on the screen (x > startX on an
// ascending axis, x < startX on a descending one); otherwise it is empty.
ZoomBand ZoomBandOf(int startX, int startY, double x, double y, bool ascending);

// The zoom request of a window in zoom mode when the mouse button is
// released over its picture.  A rectangle less than 10 units wide or 4 high
// gets the message "Zoom a larger area" (title "Zoom Error"); otherwise the
// shared zoom window is shown and the window's sticks or curve profiles are
// drawn on it.  Zoom mode ends either way (m.ZoomMode false); a failed
// drawing is reported with its cause.
enum class ZoomResult { TooSmall, Drawn, Failed };
ZoomResult ZoomRequest(PlotModel& m, const ZoomBand& band);

// The zoom axes: the surface's scale from the band, the frame with its ticks
// and a light grey grid of ten by ten cells over the band.  PlotLeft becomes
// 68.
void ZoomAxesAscending(PlotModel& m, platform::Surface& s, const ZoomBand& band);
void ZoomAxesDescending(PlotModel& m, platform::Surface& s, const ZoomBand& band);

// The zoomed pattern on a cleared surface: white background, zoom axes,
// then the sticks (in their colours and line styles) or the curve profiles
// (the points the window's own plot draws), each peak with its label.  A
// failure keeps what was drawn, is reported under the title "Zoom Error"
// with its cause, ends zoom mode and gives false.
bool PlotZoomSticks(PlotModel& m, platform::Surface& s, const ZoomBand& band);
bool PlotZoomCurvedTwoTheta(PlotModel& m, platform::Surface& s, const ZoomBand& band);
// The profiles of a "dSpacing" window with their labels, drawn by
// PlotZoomCurvedTwoTheta on the surface it has set up (background, zoom
// axes and line width); a failure goes to its caller.
void PlotZoomCurved(PlotModel& m, platform::Surface& s);
