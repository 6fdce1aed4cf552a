#include "peakplot/PlotSettings.h"

void resetPlotSettings() {
    GraphType = "TwoTheta";
    LabelType = "NoLabels";
    ScaleType = "Auto";
    GraphWidth = "Normal";
    Peakwidth = 0.009f;
    XRDColor = 0;
    AxesColor = 0;
    CurvePlot = true;
    XAscending = true;
    LineWidth = 1;
    LogScale = false;
    XMin = XMax = 0.0f;
    PlotTitle.clear();
    AxesTitle = {"Two Theta", "Intensity"};
    UserLabel.clear();
    ShowLabels = false;
    LabelAllPeaks = true;
    FontName = "Arial";
    FontBold = FontItalic = FontUnderline = false;
    FontSize = 8.0f;
    FontColor = 0;
    AxesLFont = "Arial";
    AxesLFontBold = AxesLFontItalic = AxesLFontUnderline = false;
    AxesLFontSize = 8.0f;
    AxesLFontColor = 0;
    AxesTFont = "Arial";
    AxesTFontBold = true;
    AxesTFontItalic = false;
    AxesTFontUnderline = false;
    AxesTFontSize = 10.0f;
    AxesTFontColor = 0;
    TitleFont = "Arial";
    TitleFontBold = true;
    TitleFontItalic = false;
    TitleFontUnderline = false;
    TitleFontSize = 10.0f;
    TitleFontColor = 0;
}
