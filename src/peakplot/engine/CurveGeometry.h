// The geometry of curve-profile patterns, shared by every renderer that
// draws them (the window's picture, the printer, the zoom view): peaks in,
// lines and label anchors out, in the picture units of the peak-pattern plot.
// Nothing here draws; a renderer draws the items in order, each line in its
// colour, with its own surface and scale.
//
// One pass draws the peaks of one list (the window's peaks under "Auto", the
// peaks inside the manual range under "Manual") in ascending x:
// - a side of a peak stands clear when the gap to its neighbour is at least
//   twice the profile width (ProfileWidth = PeakSpan x Peakwidth, PeakSpan
//   the x span of all the window's peaks); the outer sides of the first and
//   the last peak always stand clear;
// - a clear side is a flank of nine segments from its foot, HalfWidth from
//   the peak, up to the apex;
// - two close neighbours are joined at the right-hand peak: a parabola
//   through both tops and a valley at 0.65 of the lower top (sampled in
//   single-precision steps) when the tops differ by less than 15, otherwise
//   two broken lines from a valley moved towards the weaker peak; two
//   neighbours at one x are joined by a straight line between the tops;
// - between clear neighbours a baseline piece (or, on the window's picture
//   along two-theta with the scale "Auto", random noise over the whole gap);
// - a label anchor on every apex, and the two baseline ends out to the axis
//   frame.  A pass without peaks is one baseline across the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class PlotModel;

// Who draws: the window's picture, the printer or the zoom view.  They draw
// the same pattern; the picture alone puts noise on the two-theta baseline
// ("Auto"), and the printer keeps the parabola samples in double precision.
enum class CurveRenderer { Screen, Printer, Zoom };

// Where a point of the pattern lies in picture units: x value v at
// plotLeft + (v - origin) x pixelsPerUnit, height h above zero intensity at
// plotBase + h, both handed over in single precision.
struct CurveMapping {
    int plotLeft = 112;  // picture x of the origin: the axis start (68) + 44
    int plotBase = 4;    // picture y of zero intensity
    float origin = 0;
    float pixelsPerUnit = 0;
    float x(double v) const { return float(plotLeft + (v - double(origin)) * double(pixelsPerUnit)); }
    float y(double h) const { return float(plotBase + h); }
};

struct CurvePeak {
    float x = 0;          // two-theta or d-spacing
    float intensity = 0;  // percent of the strongest peak
    float color = 0;      // RGB value
};

struct CurvePass {
    std::vector<CurvePeak> peaks;  // peak 1 first, ascending x
    float peakSpan = 0;            // x span of all the window's peaks
    float peakwidth = 0;           // profile width as a fraction of peakSpan
    CurveMapping map;
    float joinStep = 0.01f;        // parabola samples: 0.01 along two-theta, 0.001 along d-spacing
    double baselineColor = 0;      // RGB value of baseline pieces, ends and noise
    bool labels = false;           // an anchor on every apex
    // Noise runs between neighbours instead of baseline pieces, from the
    // given uniform [0, 1) source.
    bool noise = false;
    std::function<float()> random;
    // Parabola samples kept in double and split by colour at the exact
    // midpoint (the printer); otherwise samples and midpoint in single.
    bool doubleJoinSamples = false;
};

// One item of the drawing, in drawing order.
struct CurveItem {
    enum Kind : uint8_t { Segment, Label };
    Kind kind = Segment;
    int peak = 0;  // pass index (1-based) of the peak drawn; 0 for the baseline ends
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a segment's ends; a label's anchor (x1, y1): the apex
    uint32_t color = 0;                     // RGB
};

// A colour as the window stores it (a number) as an RGB value: rounded half
// to even; a number beyond 32 bits gives black.
uint32_t RGBOf(double value);

// The widths of one pass.
struct CurveWidths {
    float profileWidth = 0;  // peakSpan x peakwidth
    float halfWidth = 0;
    float clearance = 0;     // 2 x profileWidth: the gap at which neighbours stand clear
};
CurveWidths CurveWidthsOf(float peakSpan, float peakwidth);

// The drawing of one pass.
std::vector<CurveItem> CurveProfiles(const CurvePass& pass);

// The pass of a peak-pattern window as the given renderer draws it after its
// axes (which leave PlotLeft at 68): none for a graph type other than
// "TwoTheta" and "dSpacing" or a scale type other than "Auto" and "Manual".
std::optional<CurvePass> CurvePassOf(const PlotModel& m, CurveRenderer who);

// The apex of a curve peak (by its x value and intensity) where the pattern
// of the window draws it.
struct PeakPoint {
    float x = 0;
    float y = 0;
};
PeakPoint CurveApexOf(const PlotModel& m, float v, float intensity);
