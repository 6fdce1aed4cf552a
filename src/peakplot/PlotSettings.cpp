/*
 * Keeps the plot settings and fonts of PlotSettings.h restorable and fills the axes fonts from
 * font records. kAtStart records every setting's value at program start, and resetPlotSettings
 * puts all of them back. The two Store functions copy a FontSpec field by field into one font's
 * settings.
 */
#include "peakplot/PlotSettings.h"

#include "platform/StartValues.h"

namespace {

// Every plot setting and font at program start (their initialisers in
// PlotSettings.h); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(GraphType, LabelType, ScaleType, GraphWidth, Peakwidth, XRDColor, AxesColor, CurvePlot,
                    XAscending, LineWidth, LogScale, XMin, XMax, PlotTitle, AxesTitle, UserLabel, ShowLabels, LabelAllPeaks,
                    FontName, FontBold, FontItalic, FontUnderline, FontSize, FontColor,
                    AxesLFont, AxesLFontBold, AxesLFontItalic, AxesLFontUnderline, AxesLFontSize, AxesLFontColor,
                    AxesTFont, AxesTFontBold, AxesTFontItalic, AxesTFontUnderline, AxesTFontSize, AxesTFontColor,
                    TitleFont, TitleFontBold, TitleFontItalic, TitleFontUnderline, TitleFontSize, TitleFontColor);

}  // namespace

void resetPlotSettings() { kAtStart.restore(); }

// The record's Underline is ignored, so the stored underline is always false. The colour is a
// double in the record and is truncated to the long that the settings keep.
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
