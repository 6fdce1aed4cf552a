/*
 * Prints a peak pattern's axes. It first sets the printer surface's user scale from the
 * orientation, print size and direction. It then draws the title, the frame, the x ticks numbered
 * from TickValue, an optional grey grid, the axis titles and a linear or logarithmic intensity
 * scale whose zero lies at PlotTopOffset. Fonts pass through applyFont, which replaces a refused
 * face with Arial and warns once per PrintPage. PrintAxes picks the direction from
 * GraphXAscending, and each wrapper catches a failure and reports it.
 */
#include "peakplot/print/PrintAxes.h"

#include <cmath>
#include <stdexcept>

#include "peakplot/engine/Axes.h"
#include "peakplot/engine/PlotModel.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Surface.h"
#include "platform/Vb.h"

using namespace platform;

namespace {

const uint32_t GridGrey = RGB(105, 105, 105);
// The frame sides lie 528 units apart, which is twelve steps of 44. The ticks fill L + 44 to L +
// 484, the 440 units that setTicks spreads over its ten steps.
constexpr double L = 68, R = 596;

uint32_t rgbOf(double colour) { return uint32_t(std::llround(colour)) & 0xFFFFFF; }

// A font record put on the printer: colour, face, size, bold, underline,
// italic.  A face the printer refuses becomes "Arial", with the message
// about screen fonts once per job.
void applyFont(Surface& s, PrintPage& page, const FontSpec& f, bool noUnderline = false) {
    s.setForeColor(rgbOf(f.Color));
    try {
        // Only the invalid-property-value error is handled here; any other error goes on to the
        // wrapper's catch.
        s.setFontName(f.Name);
    } catch (const RuntimeError& e) {
        if (e.number() != errInvalidPropertyValue) throw;
        s.setFontName(QStringLiteral("Arial"));
        if (!page.FontWarningShown)
            MsgBox(QStringLiteral("You are trying to print screen fonts.  Korvane will substitute these with true "
                                  "type fonts."),
                   vbExclamation, QStringLiteral("Print Error"));
        // The flag is set on every substitution, but the message shows only the first time.
        page.FontWarningShown = true;
        SetMousePointer(vbDefault);
    }
    s.setFontSize(f.Size);
    s.setFontBold(f.Bold);
    s.setFontUnderline(noUnderline ? false : f.Underline);
    s.setFontItalic(f.Italic);
}

void writeAt(Surface& s, double x, double y, const QString& text) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(text);
}

void printAxes(PlotModel& m, PrintPage& page, Surface& s, bool ascending) {
    const bool landscape = page.orientation == 2;
    const PageWindow w = PrintPageWindow(page.orientation, m.PrintSize, ascending);
    s.setScaleLeft(w.left);
    s.setScaleTop(w.top);
    s.setScaleWidth(w.width);
    s.setScaleHeight(w.height);
    // The tick lengths for x (tx) and intensity (ty) are shorter in landscape.
    const double tx = landscape ? 1.5 : 2, ty = landscape ? 3 : 5;
    // The intensity zero of the scale: the zero line of the pattern printed
    // on it (raised to 4 for curve profiles).
    const double B = m.PlotTopOffset;
    const uint32_t axes = rgbOf(m.GraphAxesColor);

    applyFont(s, page, m.GraphTitleFont);
    // Centres the title on x 332, the midpoint of 68 and 596.
    writeAt(s, 332 - s.TextWidth(m.GraphTitle) / 2, 115 - s.TextHeight(QStringLiteral("1")), m.GraphTitle);
    // Later printing positions peaks through PeakX, which counts from PlotLeft.
    m.PlotLeft = 68;

    s.setForeColor(axes);
    s.setDrawWidth(PrinterPen(page, 3));
    // The zero line, with both sides rising 100 intensity units above B.
    s.Line(L, 0, R, 0, axes);
    s.Line(L, 0, L, B + 100, axes);
    s.Line(R, 0, R, B + 100, axes);
    s.setDrawWidth(PrinterPen(page, 1));

    applyFont(s, page, m.GraphAxesLFont, true);
    for (int i = 0; i <= 10; ++i) {
        // TickValue entries 1..11 are printed with one decimal, centred under their ticks.
        const QString text = vb::Format(m.TickValue.at(size_t(i + 1)), QStringLiteral("#0.0"));
        writeAt(s, L + 44 + 44 * i - s.TextWidth(text) / 2, -4, text);
    }
    for (int i = 0; i <= 10; ++i) {
        s.setForeColor(axes);
        s.Line(L + 44 + 44 * i, 0, L + 44 + 44 * i, -tx, axes);
    }
    if (m.ShowGrid)
        for (double t = -1; t <= 11; t += 0.2) s.Line(L + 44 + 44 * t, 0, L + 44 + 44 * t, B + 100, GridGrey);

    applyFont(s, page, m.GraphAxesLFont, true);
    // The label font's height is measured before the title font replaces it, because both heights
    // place the titles.
    const double hL = s.TextHeight(QStringLiteral("1"));
    applyFont(s, page, m.GraphAxesTFont);
    const double hT = s.TextHeight(QStringLiteral("1"));
    const QString intensity = QStringLiteral("Intensity");
    writeAt(s, (ascending ? L : R) - s.TextWidth(intensity) / 2, B + 105 - hL - hT, intensity);
    const QString xTitle =
        m.GraphXType == PlotMode::TwoTheta ? QStringLiteral("Two-Theta") : QStringLiteral("D-Spacing");
    writeAt(s, 332 - s.TextWidth(xTitle) / 2, -10 + hL + 1.5 * tx, xTitle);

    // The intensity numbers beside the frame line on each side of the paper.
    const double rightX = ascending ? R + 8.5 : L - 7.5;
    auto leftX = [&](const QString& widest) {
        return ascending ? L - s.TextWidth(widest) - 8.5 : R - s.TextWidth(widest) + 7.5;
    };
    const uint32_t labelColour = rgbOf(m.GraphAxesLFont.Color);

    if (!m.GraphLogScale) {
        applyFont(s, page, m.GraphAxesLFont, true);
        const double half = -s.TextHeight(QStringLiteral("1")) / 2;
        auto ticks = [&](int I) {
            s.setForeColor(axes);
            s.Line(R, B + I, R + (ascending ? ty : -ty), B + I, axes);
            s.Line(L, B + I, L - (ascending ? ty : -ty), B + I, axes);
        };
        auto number = [&](int I) { return vb::Format(I, QStringLiteral("###")); };
        // Numbers are right-aligned by the width of "100", or of "10" for every lower value.
        auto widest = [](int I) { return I == 100 ? QStringLiteral("100") : QStringLiteral("10"); };
        if (ascending) {
            for (int I = 10; I <= 100; I += 10) writeAt(s, rightX, B + I + half, number(I));
            for (int I = 10; I <= 100; I += 10) {
                ticks(I);
                // The ticks switch the colour to the axes colour, so the label colour is set again
                // before each left-hand number.
                s.setForeColor(labelColour);
                writeAt(s, leftX(widest(I)), B + I + half, number(I));
            }
        } else {
            for (int I = 10; I <= 100; I += 10) {
                writeAt(s, rightX, B + I + half, number(I));
                writeAt(s, leftX(widest(I)), B + I + half, number(I));
            }
            for (int I = 10; I <= 100; I += 10) ticks(I);
        }
        if (m.ShowGrid)
            for (int j = -2; j <= 100; j += 2) s.Line(L, B + j, R, B + j, GridGrey);
    } else {
        s.setDrawWidth(PrinterPen(page, 1));
        s.setForeColor(axes);
        const double out = ascending ? ty : -ty;
        // Matches StickTopOf: 1 maps to 0, 10 to 50 and 100 to 100.
        auto level = [](int v) { return 50 * Log10(v); };
        for (int v = 1; v <= 10; ++v) {
            s.Line(L, level(v), L - out, level(v), axes);
            s.Line(R, level(v), R + out, level(v), axes);
        }
        if (m.ShowGrid)
            for (int v = 1; v <= 10; ++v) s.Line(L, level(v), R, level(v), GridGrey);
        // The upper decade; the tick at 10 is drawn again here.
        for (int v = 10; v <= 100; v += 10) {
            s.Line(R, level(v), R + out, level(v), axes);
            s.Line(L, level(v), L - out, level(v), axes);
        }
        if (m.ShowGrid)
            for (int v = 10; v <= 100; v += 10) s.Line(L, level(v), R, level(v), GridGrey);
        applyFont(s, page, m.GraphAxesLFont, true);
        const double h = s.TextHeight(QStringLiteral("1"));
        for (const char* text : {"10", "100"}) {
            const QString t = QString::fromLatin1(text);
            // "10" is centred on level 50 and "100" on level 100.
            const double y = (t == QLatin1String("10") ? 50 : 100) - h / 2;
            writeAt(s, rightX, y, t);
            writeAt(s, leftX(t), y, t);
        }
    }
}

}  // namespace

int PrinterPen(const PrintPage& page, int screenPixels) {
    int16_t pen = 1;
    // Converting to a 16-bit integer rounds halves to even, so 2 pixels at ratio 1.25 (2.5) give
    // 2. A result beyond the 16-bit range throws "Overflow".
    if (!vb::TryCInt(double(float(screenPixels) * page.PrintPixelRatio), pen)) throw std::overflow_error("Overflow");
    // Tiny ratios such as 0.3 still give a one-pixel pen.
    return pen < 1 ? 1 : pen;
}

PageWindow PrintPageWindow(int orientation, const QString& printSize, bool ascending) {
    const bool small = printSize == QLatin1String("Small");
    PageWindow w;
    if (orientation == 2)
        w = small ? PageWindow{-218, 200, 1100, -300} : PageWindow{-8, 150, 680, -200};
    else
        w = small ? PageWindow{-118, 325, 900, -550} : PageWindow{-8, 265, 680, -430};
    // Mirrors the window: Large portrait, left -8 and width 680, becomes left 672 and width -680,
    // so x grows to the left.
    if (!ascending) {
        w.left += w.width;
        w.width = -w.width;
    }
    return w;
}

void PrintAxesAscending(PlotModel& m, PrintPage& page, Surface& s) {
    try {
        printAxes(m, page, s, true);
    } catch (const std::exception&) {
        // Both directions report any failure with the same message.
        MsgBox(QStringLiteral("Check data for missing or duplicated values"), vbExclamation,
               QStringLiteral("Curve Plotting Error"));
        SetMousePointer(vbDefault);
    }
}

void PrintAxesDescending(PlotModel& m, PrintPage& page, Surface& s) {
    try {
        printAxes(m, page, s, false);
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Check data for missing or duplicated values"), vbExclamation,
               QStringLiteral("Curve Plotting Error"));
        SetMousePointer(vbDefault);
    }
}

void PrintAxes(PlotModel& m, PrintPage& page, Surface& s) {
    if (m.GraphXAscending)
        PrintAxesAscending(m, page, s);
    else
        PrintAxesDescending(m, page, s);
}
