// The screen axes of a peak-pattern window: picture width and scale, plot
// title, axis frame, x ticks and labels, the optional grey grid, axis titles
// and a linear or logarithmic intensity axis.
#pragma once

class PlotModel;
struct FontSpec;
namespace platform {
class Surface;
}

// Base-10 logarithm; a value of 0 or below (or not a number) raises
// "Invalid procedure call or argument".
double Log10(double x);

// x grows to the right (user scale -8, 132, 672, -160) or to the left (672,
// 132, -672, -160); both set PlotLeft to 68.  A failure ends the axes where
// they stand and is reported with the title "Plotting Error".
void DrawAxesAscending(PlotModel& m, platform::Surface& s);
void DrawAxesDescending(PlotModel& m, platform::Surface& s);

// Puts a window font record on the picture: colour, size, face, size again,
// bold, underline (off when `noUnderline`), italic.
void ApplyFontRecord(platform::Surface& s, const FontSpec& f, bool noUnderline = false);
