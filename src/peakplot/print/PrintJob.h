// The print jobs of a peak-pattern window: Print XRD draws the pattern anew
// with printer lines and fonts (sticks or curve profiles, axes, labels and
// the window's annotations); Print Bitmap puts the window's picture on the
// page as one image, centred and scaled by the window's print size.  Both
// start with the program's print dialog and the page set-up.  A failing job
// is reported and discarded, never sent half-done; the window keeps its
// data either way.
#pragma once

#include <QImage>

#include "peakplot/print/PrintAxes.h"

class PlotModel;
namespace platform {
class Printer;
class Surface;
}

// The print dialog, then orientation, paper and copies on the printer, then
// the document started (a PDF's file asked for and opened).  False when the
// dialog was cancelled (CancelFlag is cleared); a refused or cancelled file
// throws the printer's error.
bool SetUpPrintPage(platform::Printer& printer);

// Printer pixels per screen pixel: the resolutions of the printable width
// and of the window's client area, each measured over whole inches (halves
// to even).  A width that counts as 0 inches is a division by zero
// (RuntimeError 11).
float PixelRatio(double printerInches, double printerPixels, double windowInches, double windowPixels);
// The same measured on the printer and on a window width in pixels at the
// given resolution.
float GetWidth1(platform::Printer& printer, double windowPixels, double windowDpi);

// The pattern of a window on the page: sticks or curve profiles with their
// axes and labels, then the boxes, lines and texts at a one-pixel pen in
// black, then the placed labels (once).  False when the pattern failed
// (after its message).
bool PrintPattern(PlotModel& m, PrintPage& page, platform::Surface& s);

// Print XRD.  The measured ratio is left in `ratio`.
void PrintGraph(PlotModel& m, platform::Printer& printer, double windowPixels, double windowDpi, float& ratio);

// Print Bitmap: the image drawn with the picture's user scale (left, top,
// width, height) into the rectangle from (left, top) to (width, height),
// fitted to the page with the aspect factor 1.7 and the margin of the print
// size ("Large" 0.05, "Small" 0.45).
void PrintBitmap1(const QImage& image, const PageWindow& pictureScale, const QString& printSize,
                  platform::Printer& printer);
