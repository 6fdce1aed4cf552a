// Plot settings and fonts kept by the settings store and the factory
// settings, read by the peak-pattern window, its printing and zoom.
#pragma once

#include <QLatin1String>
#include <QString>
#include <array>

// The display modes, kept as these texts in the settings files and in each
// window's copies of the settings.
namespace PlotMode {
// The x axis (GraphType, GraphXType).
inline constexpr QLatin1String TwoTheta{"TwoTheta"};
inline constexpr QLatin1String dSpacing{"dSpacing"};
// The x scale (ScaleType, GraphScaleType).
inline constexpr QLatin1String Auto{"Auto"};
inline constexpr QLatin1String Manual{"Manual"};
// The picture width (GraphWidth, GraphWidthMode).
inline constexpr QLatin1String Normal{"Normal"};
inline constexpr QLatin1String ExtraWide{"ExtraWide"};
}  // namespace PlotMode

// The peak-label types (LabelType, GraphLabelType).
namespace LabelKind {
inline constexpr QLatin1String NoLabels{"NoLabels"};  // the program-wide start-up value
inline constexpr QLatin1String None{"None"};
inline constexpr QLatin1String Code{"Code"};
inline constexpr QLatin1String TwoTheta{"TwoTheta"};
inline constexpr QLatin1String dSpacing{"dSpacing"};
inline constexpr QLatin1String Intensity{"Intensity"};
inline constexpr QLatin1String Name{"Name"};
inline constexpr QLatin1String hkl{"hkl"};
inline constexpr QLatin1String Text{"Text"};
}  // namespace LabelKind

inline QString GraphType = PlotMode::TwoTheta;   // "TwoTheta" or "dSpacing"
inline QString LabelType = LabelKind::NoLabels;
inline QString ScaleType = PlotMode::Auto;       // "Auto" or "Manual"
inline QString GraphWidth = PlotMode::Normal;    // "Normal" or "ExtraWide"
inline float Peakwidth = 0.009f;
inline long XRDColor = 0;
inline long AxesColor = 0;
inline bool CurvePlot = true;
inline bool XAscending = true;
inline int LineWidth = 1;
inline bool LogScale = false;
inline float XMin = 0.0f;
inline float XMax = 0.0f;
inline QString PlotTitle;
inline std::array<QString, 2> AxesTitle{"Two Theta", "Intensity"};
// The text every peak gets with the label type "Text".
inline QString UserLabel;
// Results of the Peak Labels dialog shared by the graph windows: placed
// labels are drawn; the labels go on every peak rather than the current one.
// Both off until the dialog's first OK.
inline bool ShowLabels = false;
inline bool LabelAllPeaks = false;

// A font record of a peak-pattern window: face, italic, underline, size in
// points, bold and colour (RGB).
struct FontSpec {
    QString Name = "Arial";
    bool Italic = false;
    bool Underline = false;
    float Size = 8.0f;
    bool Bold = false;
    double Color = 0;
};

// Peak-label font.
inline QString FontName = "Arial";
inline bool FontBold = false;
inline bool FontItalic = false;
inline bool FontUnderline = false;
inline float FontSize = 8.0f;
inline long FontColor = 0;
// Axes-label font.
inline QString AxesLFont = "Arial";
inline bool AxesLFontBold = false;
inline bool AxesLFontItalic = false;
inline bool AxesLFontUnderline = false;
inline float AxesLFontSize = 8.0f;
inline long AxesLFontColor = 0;
// Axes-title font.
inline QString AxesTFont = "Arial";
inline bool AxesTFontBold = true;
inline bool AxesTFontItalic = false;
inline bool AxesTFontUnderline = false;
inline float AxesTFontSize = 10.0f;
inline long AxesTFontColor = 0;
// Plot-title font.
inline QString TitleFont = "Arial";
inline bool TitleFontBold = true;
inline bool TitleFontItalic = false;
inline bool TitleFontUnderline = false;
inline float TitleFontSize = 10.0f;
inline long TitleFontColor = 0;

void resetPlotSettings();

// The program's axes-label (axes-title) font taken from a font record, with
// underline off.
void StoreAxesLFont(const FontSpec& f);
void StoreAxesTFont(const FontSpec& f);
