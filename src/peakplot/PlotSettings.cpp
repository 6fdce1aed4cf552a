#include "peakplot/PlotSettings.h"

#include <tuple>

namespace {

// Every plot setting and font, by reference.
auto allPlotSettings() {
    return std::tie(GraphType, LabelType, ScaleType, GraphWidth, Peakwidth, XRDColor, AxesColor, CurvePlot,
                    XAscending, LineWidth, LogScale, XMin, XMax, PlotTitle, AxesTitle, UserLabel,
                    FontName, FontBold, FontItalic, FontUnderline, FontSize, FontColor,
                    AxesLFont, AxesLFontBold, AxesLFontItalic, AxesLFontUnderline, AxesLFontSize, AxesLFontColor,
                    AxesTFont, AxesTFontBold, AxesTFontItalic, AxesTFontUnderline, AxesTFontSize, AxesTFontColor,
                    TitleFont, TitleFontBold, TitleFontItalic, TitleFontUnderline, TitleFontSize, TitleFontColor);
}

// Their values at program start (the initialisers in PlotSettings.h run
// before this copy is taken).
const auto kAtStart = std::apply([](const auto&... v) { return std::make_tuple(v...); }, allPlotSettings());

}  // namespace

void resetPlotSettings() { allPlotSettings() = kAtStart; }

void StoreAxesLFont(const FontSpec& f) {
    AxesLFont = f.Name;
    AxesLFontItalic = f.Italic;
    AxesLFontUnderline = false;
    AxesLFontSize = f.Size;
    AxesLFontBold = f.Bold;
    AxesLFontColor = long(f.Color);
}

void StoreAxesTFont(const FontSpec& f) {
    AxesTFont = f.Name;
    AxesTFontItalic = f.Italic;
    AxesTFontUnderline = false;
    AxesTFontSize = f.Size;
    AxesTFontBold = f.Bold;
    AxesTFontColor = long(f.Color);
}
