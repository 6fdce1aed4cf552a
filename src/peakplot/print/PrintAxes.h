// The axes of a printed peak pattern: the page's coordinate window, the plot
// title, the frame, the x ticks and their numbers, the optional grid, the
// axis titles and the linear or logarithmic intensity scale.  Everything
// printed afterwards on the page uses the coordinates set here, which are
// those of the window's picture (x from PlotLeft 68 to 596, y in intensity
// units growing upwards).  The screen and the zoom view have axes of their
// own.
#pragma once

#include <QString>

class PlotModel;
namespace platform {
class Surface;
}

// What one print job of a window carries besides the window's model.
struct PrintPage {
    int orientation = 1;           // of the page: 2 landscape, else portrait
    float PrintPixelRatio = 1;     // printer pixels per screen pixel
    bool FontWarningShown = false;  // the screen-font message was shown in this job
};

// A pen of n screen pixels on the printer: n x PrintPixelRatio, halves to
// even, at least one printer pixel.
int PrinterPen(const PrintPage& page, int screenPixels);

// The page's user scale (left, top, width, height) for an orientation and
// print size ("Large" or "Small"), ascending or descending.
struct PageWindow {
    double left = 0, top = 0, width = 0, height = 0;
};
PageWindow PrintPageWindow(int orientation, const QString& printSize, bool ascending);

// x grows to the right (ascending) or to the left on paper.  Both set
// PlotLeft to 68.  A font the printer cannot use is replaced by "Arial" with
// one message per job ("Print Error"); any other failure is reported
// ("Curve Plotting Error") and ends the axes where they stand.
void PrintAxesAscending(PlotModel& m, PrintPage& page, platform::Surface& s);
void PrintAxesDescending(PlotModel& m, PrintPage& page, platform::Surface& s);
void PrintAxes(PlotModel& m, PrintPage& page, platform::Surface& s);  // by GraphXAscending
