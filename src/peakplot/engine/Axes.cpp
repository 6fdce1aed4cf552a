/*
 * Draws the axes of a peak-pattern window onto a Surface in a user scale 672 units wide and 160
 * high, with y growing upwards. DrawAxesAscending and DrawAxesDescending differ only in the
 * direction of x, which drawAxes mirrors through the scale. Each call sizes the picture, then
 * draws the title, frame, x ticks and labels, grid, axis titles and a linear or base-10 intensity
 * axis. Text is measured in the surface's current font, so each ApplyFontRecord comes before the
 * TextWidth and TextHeight calls it governs. An exception from any step ends the drawing where it
 * stands, and it is reported in a message box.
 */
#include "peakplot/engine/Axes.h"

#include <QString>
#include <cmath>
#include <stdexcept>

#include "peakplot/engine/PlotModel.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"
#include "platform/Surface.h"
#include "platform/Vb.h"

using namespace platform;

// The test is written as "not greater than zero" so that NaN, for which every comparison is false,
// is also refused.
double Log10(double x) {
    if (!(x > 0)) throw RuntimeError(errInvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    return std::log(x) / std::log(10.0);
}

// The colour is rounded to a whole RGB value. Size is set again after the face, so f.Size is the
// size in force whatever the face change did.
void ApplyFontRecord(Surface& s, const FontSpec& f, bool noUnderline) {
    s.setForeColor(uint32_t(std::llround(f.Color)));
    s.setFontSize(f.Size);
    s.setFontName(f.Name);
    s.setFontSize(f.Size);
    s.setFontBold(f.Bold);
    s.setFontUnderline(noUnderline ? false : f.Underline);
    s.setFontItalic(f.Italic);
}

namespace {

const uint32_t Grey = RGB(105, 105, 105);

// Writes the text with its top-left corner (as seen) at (x, y).
void writeAt(Surface& s, double x, double y, const QString& text) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(text);
}

// b is the intensity tick length: 3 units in extra-wide mode, 5 otherwise.
void drawAxes(PlotModel& m, Surface& s, bool ascending) {
    try {
        const bool extraWide = m.GraphWidthMode == PlotMode::ExtraWide;
        const double b = extraWide ? 3 : 5;
        m.SizePicture(extraWide);

        // Ascending x runs from -8 at the left edge to 664 at the right. Descending x runs from
        // 672 at the left edge down to 0 at the right. In both, y runs from 132 at the top down to
        // -28.
        s.setScaleLeft(ascending ? -8 : 672);
        s.setScaleTop(132);
        s.setScaleWidth(ascending ? 672 : -672);
        s.setScaleHeight(-160);

        // Plot title, centred over the x axis.
        ApplyFontRecord(s, m.GraphTitleFont);
        writeAt(s, 332 - s.TextWidth(m.GraphTitle) / 2, 116 - s.TextHeight(QStringLiteral("1")), m.GraphTitle);

        // The frame spans x 68 to 596, 528 units, and reaches up to PlotTopOffset + 100.
        m.PlotLeft = 68;
        const double left = m.PlotLeft, right = m.PlotLeft + 528;
        const double top = m.PlotTopOffset + 100;
        // Only the low 24 bits of the axes colour are kept, as an RGB value.
        const uint32_t axes = uint32_t(std::llround(m.GraphAxesColor)) & 0xFFFFFF;

        // Frame.
        s.setForeColor(axes);
        s.setDrawWidth(3);
        s.Line(left, 0, right, 0);
        s.Line(left, 0, left, top);
        s.Line(right, 0, right, top);
        s.setDrawWidth(1);

        // X tick labels and ticks.
        ApplyFontRecord(s, m.GraphAxesLFont, true);
        // Eleven labels sit at x = 112, 156, and so on up to 552. TickValue is read from index 1,
        // so j = 0 uses TickValue[1]. Each label shows one decimal and is centred on its tick.
        for (int j = 0; j <= 10; ++j) {
            const double x = m.PlotLeft + 44 + 44 * j;
            const QString text = vb::Format(m.TickValue[size_t(j) + 1], QStringLiteral("#0.0"));
            writeAt(s, x - s.TextWidth(text) / 2, -4, text);
        }
        for (int j = 0; j <= 10; ++j) {
            const double x = m.PlotLeft + 44 + 44 * j;
            s.setForeColor(axes);
            s.Line(x, 0, x, -3);
        }

        // Vertical grid lines, 8.8 units apart.
        if (m.ShowGrid) {
            // t = -1 gives x = 68, the frame's left side, and t = 11 gives 596, its right side.
            for (double t = -1; t <= 11; t += 0.2) {
                s.setForeColor(Grey);
                const double x = m.PlotLeft + 44 + 44 * t;
                s.Line(x, 0, x, top);
            }
        }

        // Axis titles.
        ApplyFontRecord(s, m.GraphAxesTFont);
        const QString intensity = QStringLiteral("Intensity");
        // With x mirrored, right (596) shows at the viewer's left. The "Intensity" title therefore
        // stays over the left-hand axis as seen in both directions.
        writeAt(s, (ascending ? left : right) - s.TextWidth(intensity) / 2,
                (m.PlotTopOffset + 105) - s.TextHeight(QStringLiteral("1")), intensity);
        const QString xTitle =
            m.GraphXType == PlotMode::TwoTheta ? QStringLiteral("Two-Theta") : QStringLiteral("D-Spacing");
        writeAt(s, 332 - s.TextWidth(xTitle) / 2, -14, xTitle);

        if (!m.GraphLogScale) {
            ApplyFontRecord(s, m.GraphAxesLFont, true);
            const double c = -s.TextHeight(QStringLiteral("1")) / 2;
            // Labels 10 to 100 are centred on y = PlotTopOffset + v. They are placed by the width
            // of "10" or "100" rather than their own text, so 10 to 90 line up. The two branches
            // keep each label 7.5 units outside the frame on both sides as seen.
            for (int v = 10; v <= 100; v += 10) {
                const QString label = vb::Format(v, QStringLiteral("###"));
                const double w = s.TextWidth(v < 100 ? QStringLiteral("10") : QStringLiteral("100"));
                const double y = m.PlotTopOffset + v + c;
                if (ascending) {
                    writeAt(s, left - w - 7.5, y, label);
                    writeAt(s, right + 7.5, y, label);
                } else {
                    writeAt(s, left - 7.5, y, label);
                    writeAt(s, right - w + 7.5, y, label);
                }
            }
            for (int v = 10; v <= 100; v += 10) {
                const double y = m.PlotTopOffset + v;
                s.setForeColor(axes);
                s.Line(right, y, right + b, y);
                s.Line(left, y, left - b, y);
            }
            if (m.ShowGrid) {
                for (int t = -2; t <= 100; t += 2) {
                    s.setForeColor(Grey);
                    s.Line(left, m.PlotTopOffset + t, right, m.PlotTopOffset + t);
                }
            }
        } else {
            // y = 50·log10(v), so v = 1 maps to y 0, 10 to 50 and 100 to 100. Unlike the linear
            // axis, this ignores PlotTopOffset.
            auto y = [](double v) { return 50 * Log10(v); };
            for (int v = 1; v <= 10; ++v) {
                s.setForeColor(axes);
                s.Line(left, y(v), left - b, y(v));
                s.Line(right, y(v), right + b, y(v));
            }
            if (m.ShowGrid) {
                if (ascending) {
                    for (int v = 1; v <= 10; ++v) {
                        s.setForeColor(Grey);
                        s.Line(left, y(v), right, y(v));
                    }
                } else {
                    for (double v = 1; v <= 9; v += 0.2) {
                        s.setForeColor(Grey);
                        s.Line(left, y(v), right + b, y(v));
                    }
                }
            }
            // These ticks cover 10 to 100; the tick at 10 was already drawn by the first loop.
            for (int v = 10; v <= 100; v += 10) {
                s.setForeColor(axes);
                s.Line(right, y(v), right + b, y(v));
                s.Line(left, y(v), left - b, y(v));
            }
            if (m.ShowGrid) {
                for (int v = 10; v <= 100; v += 10) {
                    s.setForeColor(Grey);
                    s.Line(left, y(v), right, y(v));
                }
            }
            ApplyFontRecord(s, m.GraphAxesLFont, true);
            const double h = s.TextHeight(QStringLiteral("1"));
            const QString ten = QStringLiteral("10"), hundred = QStringLiteral("100");
            // Only the decades 10 and 100 are labelled; y of 100 is written directly as 100, the
            // value y(100) gives.
            if (ascending) {
                writeAt(s, right + 7.5, y(10) - h / 2, ten);
                writeAt(s, left - s.TextWidth(ten) - 7.5, y(10) - h / 2, ten);
                writeAt(s, right + 7.5, 100 - h / 2, hundred);
                writeAt(s, left - s.TextWidth(hundred) - 7.5, 100 - h / 2, hundred);
            } else {
                writeAt(s, right - s.TextWidth(ten) + 7.5, y(10) - h / 2, ten);
                writeAt(s, left - 7.5, y(10) - h / 2, ten);
                writeAt(s, right - s.TextWidth(hundred) + 7.5, 100 - h / 2, hundred);
                writeAt(s, left - 7.5, 100 - h / 2, hundred);
            }
        }
    } catch (const std::exception& e) {
        // The axes end where they stand; the redraw goes on.
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Plotting Error"));
    }
}

}  // namespace

void DrawAxesAscending(PlotModel& m, Surface& s) { drawAxes(m, s, true); }
void DrawAxesDescending(PlotModel& m, Surface& s) { drawAxes(m, s, false); }
