// The settings table and the factory sets.  Columns: section, key as read,
// key as written (when it differs), kind, variable, then its value as the
// stored default, at start-up, after Restore Settings and after a failed
// start-up load ({} where that set leaves it), then an Integer's range or a
// computed stored default.

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "app/ShellCommands.h"
#include "peakplot/PlotSettings.h"
#include "platform/Settings.h"
#include "sheet/SheetValues.h"

namespace {

using K = SettingKind;

// The family name shared by every font's Text row, so the stored defaults and the sets all spell
// it the same way.
const char* const Arial = "Arial";

// One row per setting, in the column order given above; {} in a set's column leaves the variable
// as that set finds it. Wavelength, for example, has CoKa=1.790260 as its stored default, keeps
// its value at start-up, becomes CuKa=1.541838 after Restore Settings and CoKa=1.7902 after a
// failed load. A row may read one key and write another, as Peakwidth is read and PeakWidth
// written. Integer rows end in their range (0 to 8 for the column numbers), and Paths rows ending
// in a function take their stored default from it.
const SettingRow kRows[] = {
    // section    key                writtenKey   kind          variable             stored   startUp  restore  fallback
    {"Paths", "DataBase", "Database", K::Text, &DataBase, {}, {}, {}, {}, 0, 0, [] { return DefaultDataBasePath(); }},
    {"Paths", "Convert", nullptr, K::Text, &Convert, {}, {}, {}, {}, 0, 0, [] { return DefaultConvertPath(); }},
    {"Paths", "HomePage", nullptr, K::Text, &HomePage, {}, {}, {}, {}, 0, 0, [] { return kDefaultHomePage; }},
    {"Paths", "UpdatePage", nullptr, K::Text, &UpdatePage, {}, {}, {}, {}, 0, 0, [] { return kDefaultUpdatePage; }},
    {"Paths", "SysInfo", nullptr, K::Text, &SysInfo, "", {}, {}, {}},

    {"Options", "CurvePlot", nullptr, K::Flag, &CurvePlot, true, true, true, true},
    {"Options", "DCol", nullptr, K::Integer, &DCol, 3, {}, {}, {}, 0, 8},
    {"Options", "IntensityCol", nullptr, K::Integer, &IntensityCol, 2, {}, {}, {}, 0, 8},
    {"Options", "TwoTCol", nullptr, K::Integer, &TwoTCol, 1, {}, {}, {}, 0, 8},
    {"Options", "NameCol", nullptr, K::Integer, &NameCol, 5, {}, {}, {}, 0, 8},
    {"Options", "ColorCol", nullptr, K::Integer, &ColorCol, 6, {}, {}, {}, 0, 8},
    {"Options", "hklCol", nullptr, K::Integer, &hklCol, 4, {}, {}, {}, 0, 8},
    {"Options", "Peakwidth", "PeakWidth", K::Size, &Peakwidth, 0.007f, 0.009f, 0.007f, 0.007f},
    {"Options", "AxesColor", nullptr, K::Colour, &AxesColor, 0, {}, 0, 0},
    {"Options", "XRDColor", nullptr, K::Colour, &XRDColor, 0, 0, 0, 0},
    {"Options", "Grid", nullptr, K::EnterDirection, &::Grid, false, {}, false, false},
    {"Options", "Headers", nullptr, K::Text, &Headers, "LETTERS", "Letters", "Letters", {}},
    {"Options", "Wavelength", nullptr, K::Text, &Wavelength, "CoKa=1.790260", {}, "CuKa=1.541838", "CoKa=1.7902"},
    // A list longer than the whole store could hold is no list: a bad count.
    {"Wavelengths", "Number", nullptr, K::Integer, &WaveCount, 0, {}, 15, 15, 0, 32767, nullptr,
     [] { return platform::SettingCount(kSettingsApp); }},
    {"Options", "dPrec", nullptr, K::Integer, &dPrec, 5, 5, 5, 5, 0, 6},
    {"Options", "TTPrec", nullptr, K::Integer, &TTPrec, 3, 3, 3, 3, 0, 6},
    {"Options", "INTPrec", nullptr, K::Integer, &INTPrec, 3, 3, 3, 3, 0, 6},

    // The peak-label font (its underline is kept by no store).
    {"Fonts", "FontName", nullptr, K::Text, &FontName, Arial, Arial, Arial, Arial},
    {"Fonts", "FontBold", nullptr, K::Flag, &FontBold, false, false, false, false},
    {"Fonts", "FontSize", nullptr, K::Size, &FontSize, 8.0f, 8.0f, 8.0f, 8.0f},
    {"Fonts", "FontItalic", nullptr, K::Flag, &FontItalic, false, false, false, false},
    {"", "FontUnderline", nullptr, K::Value, &FontUnderline, {}, false, false, false},
    {"Fonts", "FontColor", nullptr, K::Colour, &FontColor, 0, int(RGBValue(128, 0, 128)), 0, 0},
    // The axes-label font.
    {"Fonts", "AxesLFont", nullptr, K::Text, &AxesLFont, Arial, {}, Arial, Arial},
    {"Fonts", "AxesLFontBold", nullptr, K::Flag, &AxesLFontBold, false, {}, false, false},
    {"Fonts", "AxesLFontSize", nullptr, K::Size, &AxesLFontSize, 8.0f, {}, 8.0f, 8.0f},
    {"Fonts", "AxesLFontItalic", nullptr, K::Flag, &AxesLFontItalic, false, {}, false, false},
    {"Fonts", "AxesLFontUnderline", nullptr, K::Flag, &AxesLFontUnderline, false, {}, false, false},
    {"Fonts", "AxesLFontColor", nullptr, K::Colour, &AxesLFontColor, 0, {}, 0, 0},
    // The axes-title font.
    {"Fonts", "AxesTFont", nullptr, K::Text, &AxesTFont, Arial, {}, Arial, Arial},
    {"Fonts", "AxesTFontBold", nullptr, K::Flag, &AxesTFontBold, true, {}, true, true},
    {"Fonts", "AxesTFontSize", nullptr, K::Size, &AxesTFontSize, 10.0f, {}, 10.0f, 10.0f},
    {"Fonts", "AxesTFontItalic", nullptr, K::Flag, &AxesTFontItalic, false, {}, false, false},
    {"Fonts", "AxesTFontUnderline", nullptr, K::Flag, &AxesTFontUnderline, true, {}, false, false},
    {"Fonts", "AxesTFontColor", nullptr, K::Colour, &AxesTFontColor, 0, {}, 0, 0},
    {"AxesTitle", "AxesTitleX", nullptr, K::Text, &AxesTitle[0], "Two Theta", {}, "Two Theta", {}},
    {"AxesTitle", "AxesTitleY", nullptr, K::Text, &AxesTitle[1], "Intensity", {}, "Intensity", {}},
    // The plot-title font.
    {"Fonts", "TitleFont", nullptr, K::Text, &TitleFont, Arial, {}, Arial, Arial},
    {"Fonts", "TitleFontBold", nullptr, K::Flag, &TitleFontBold, true, {}, true, true},
    {"Fonts", "TitleFontSize", nullptr, K::Size, &TitleFontSize, 10.0f, {}, 10.0f, 12.0f},
    {"Fonts", "TitleFontItalic", nullptr, K::Flag, &TitleFontItalic, false, {}, false, false},
    {"Fonts", "TitleFontUnderline", nullptr, K::Flag, &TitleFontUnderline, false, {}, false, false},
    {"Fonts", "TitleFontColor", nullptr, K::Colour, &TitleFontColor, 0, {}, 0, 0},

    // Kept by no store: the plot's modes and the values the sets give.
    {"", "GraphType", nullptr, K::Value, &GraphType, {}, PlotMode::TwoTheta.data(), PlotMode::TwoTheta.data(),
     PlotMode::TwoTheta.data()},
    {"", "LabelType", nullptr, K::Value, &LabelType, {}, LabelKind::NoLabels.data(), LabelKind::NoLabels.data(),
     LabelKind::NoLabels.data()},
    {"", "ScaleType", nullptr, K::Value, &ScaleType, {}, PlotMode::Auto.data(), PlotMode::Auto.data(),
     PlotMode::Auto.data()},
    {"", "GraphWidth", nullptr, K::Value, &GraphWidth, {}, {}, PlotMode::ExtraWide.data(), PlotMode::ExtraWide.data()},
    {"", "XAscending", nullptr, K::Value, &XAscending, {}, true, true, true},
    {"", "LineWidth", nullptr, K::Value, &LineWidth, {}, 1, 1, 1},
    {"", "AutoColors", nullptr, K::Value, &AutoColors, {}, true, true, true},
    {"", "LogScale", nullptr, K::Value, &LogScale, {}, false, false, false},
    {"", "SheetNumber", nullptr, K::Value, &SheetNumber, {}, 0, 0, 0},
    {"", "NormColumn", nullptr, K::Value, &NormColumn, {}, {}, 1.0f, 1.0f},
    {"", "NormValue", nullptr, K::Value, &NormValue, {}, {}, 100.0f, 100.0f},
    {"", "GridFontName", nullptr, K::Value, &GridFontName, {}, "MS Sans Serif", {}, {}},
    {"", "GridFontSize", nullptr, K::Value, &GridFontSize, {}, 9.75f, {}, {}},
    {"", "GridFontBold", nullptr, K::Value, &GridFontBold, {}, true, {}, {}},
    {"", "GridFontItalic", nullptr, K::Value, &GridFontItalic, {}, false, {}, {}},
};

// Turns N red, green, blue triples into N + 1 colour values with slot 0 left at zero, because the
// colour tables are numbered from 1. The 15 restore triples give a 16-entry array whose slot 1
// holds RGBValue(0, 0, 0). Callers copy from slot 1 onward, as MDIForm1 does into Colors.
template <std::size_t N>
std::array<long, N + 1> palette(const int (&rgb)[N][3]) {
    std::array<long, N + 1> c{};
    // Triple i lands in slot i + 1, so the last of N triples fills slot N.
    for (std::size_t i = 0; i < N; ++i) c[i + 1] = RGBValue(rgb[i][0], rgb[i][1], rgb[i][2]);
    return c;
}

}  // namespace

// The whole table as a read-only view, in table order. kRows has static storage, so the view stays
// valid for the program's life.
std::span<const SettingRow> SettingRows() { return kRows; }

// The 15 colours that Restore Settings copies into Colors slots 1 to 15. The triple table and the
// converted array are function-local statics, so the conversion runs once, on the first call, and
// every later call returns the same array.
const std::array<long, 16>& RestoreColors() {
    static const int rgb[15][3] = {{0, 0, 0},     {0, 0, 255},   {128, 128, 0}, {0, 255, 255}, {255, 0, 255},
                                   {255, 255, 0}, {0, 128, 0},   {255, 0, 0},   {0, 255, 0},   {0, 64, 128},
                                   {0, 128, 128}, {128, 0, 0},   {128, 0, 128}, {127, 127, 127}, {0, 128, 0}};
    static const std::array<long, 16> colors = palette(rgb);
    return colors;
}

// The 43 colours that a failed start-up load copies into Colors slots 1 to 43. The first 14 match
// the restore table; from the fifteenth on, the list differs from it and runs on well past its
// end. Like RestoreColors, it is built once, on the first call.
const std::array<long, 44>& FallbackColors() {
    static const int rgb[43][3] = {
        {0, 0, 0},      {0, 0, 255},    {128, 128, 0},   {0, 255, 255},  {255, 0, 255}, {255, 255, 0},
        {0, 128, 0},    {255, 0, 0},    {0, 255, 0},     {0, 64, 128},   {0, 128, 128}, {128, 0, 0},
        {128, 0, 128},  {127, 127, 127}, {255, 128, 128}, {0, 128, 55},  {255, 128, 192}, {0, 128, 192},
        {167, 0, 247},  {95, 65, 66},   {128, 64, 64},   {255, 128, 64}, {50, 87, 109}, {147, 13, 30},
        {64, 0, 64},    {64, 0, 128},   {112, 52, 68},   {133, 26, 68},  {104, 54, 66}, {52, 182, 123},
        {221, 180, 113}, {143, 90, 90}, {174, 188, 46},  {133, 157, 77}, {87, 147, 98}, {98, 124, 136},
        {94, 95, 140},  {124, 109, 121}, {183, 64, 70},  {240, 182, 6},  {187, 146, 60}, {70, 176, 89},
        {185, 67, 62}};
    static const std::array<long, 44> colors = palette(rgb);
    return colors;
}
