// The scan plot on a drawing surface: the user scale, the axes frame, tick
// marks and labels on three sides, the title and the axis titles, grid
// lines, the scan curve, the overlays and labels, and the marker lines of the
// picked peaks.  The screen (Graph3Plot) and the tests draw through it.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct ScanModel;
struct FontSpec;
namespace platform {
class Surface;
}

// The x tick values (ScanXMin and ten steps of a tenth of the x span, summed
// in single precision) and the y label texts ("#####" of the bottom of the
// range and ten steps of a tenth of its span).  False when the range holds
// values that cannot be plotted (not finite).
bool ComputeScanTicks(ScanModel& m);

// The y label texts ("#####") for the current intensity range.
void MakeYLabels(ScanModel& m);

// Sets the surface's user scale (the data range inside margins of a fifth of
// its span on each side, y upward) and draws the axes, ticks, labels, title,
// axis titles and grid lines.  The left axis and every x tick stand at the
// value their label shows; the y labels are made again when the range has
// changed since they were made.  A range of zero span cannot be drawn: the
// surface refuses the scale (platform::RuntimeError).
void DrawScanAxes(ScanModel& m, platform::Surface& s);

// The whole plot: axes, curve, overlays and labels, and a blue line at every
// picked peak.  Throws platform::RuntimeError (or std::exception) where the
// drawing fails; what was drawn stays.
void PlotScan(ScanModel& m, platform::Surface& s);

// The overlays from `first` on, each a polyline in its colour (green,
// magenta, blue, red, then yellow), drawn 3 % of the intensity range below
// its values.
void PlotOverlay(ScanModel& m, platform::Surface& s, int first = 1);

// The blue marker lines of the picked peaks, drawn last, over everything.
void PlotPickedPeaks(ScanModel& m, platform::Surface& s);

// One trace: the line through the points first..last (at most the last
// element) of (x, y - shift), drawn as polylines in the colour.  With a
// floor, a segment whose first point lies below it is left out and the line
// breaks there.
void PlotTrace(platform::Surface& s, const std::vector<float>& x, const std::vector<float>& y, int first, int last,
               double shift, uint32_t color, std::optional<float> floor = std::nullopt);
uint32_t OverlayColor(int overlay);

// The surface's font and colour from a window font (underline off).
void ApplyWinFont(platform::Surface& s, const FontSpec& f);
