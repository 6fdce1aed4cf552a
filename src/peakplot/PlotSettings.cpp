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
