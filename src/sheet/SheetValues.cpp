/*
 * Supplies the built-in colour palette, the default column map and a reset that puts every
 * program-wide sheet value back to its start-up value.
 */
#include "sheet/SheetValues.h"

#include "platform/StartValues.h"
#include "sheet/Main1.h"  // the undo record's sheet is compared with its start

const std::array<long, 44>& DefaultColors() {
    // The palette is built once, on the first call, and every later caller shares it.
    static const std::array<long, 44> colors = [] {
        static const int rgb[43][3] = {
            {0, 0, 0},      {0, 0, 255},    {128, 128, 0},  {128, 255, 255}, {255, 0, 255},
            {255, 255, 0},  {0, 128, 0},    {255, 0, 0},    {0, 255, 0},     {0, 64, 128},
            {0, 128, 128},  {128, 0, 0},    {128, 0, 128},  {127, 127, 127}, {255, 128, 128},
            {0, 128, 55},   {255, 128, 192}, {0, 128, 192}, {167, 0, 247},   {95, 65, 66},
            {128, 64, 64},  {255, 128, 64}, {50, 87, 109},  {147, 13, 30},   {64, 0, 64},
            {64, 0, 128},   {152, 209, 6},  {133, 26, 68},  {104, 54, 66},   {52, 182, 123},
            {221, 180, 113}, {143, 90, 90}, {174, 188, 46}, {5, 25, 47},     {87, 147, 98},
            {98, 124, 136}, {94, 95, 140},  {124, 109, 121}, {183, 64, 70},  {240, 182, 6},
            {187, 146, 60}, {86, 215, 89},  {185, 67, 62}};
        std::array<long, 44> c{};
        // Table entry i fills palette entry i + 1, and entry 0 stays 0. For example, {0, 0, 255}
        // gives 255 x 65536 = 16711680.
        for (int i = 0; i < 43; ++i) c[i + 1] = RGBValue(rgb[i][0], rgb[i][1], rgb[i][2]);
        return c;
    }();
    return colors;
}

void SetDefaultColumnMap() {
    // These are the same numbers as the column map's initialisers.
    TwoTCol = 1;
    IntensityCol = 2;
    DCol = 3;
    hklCol = 4;
    NameCol = 5;
    ColorCol = 6;
}

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(TwoTCol, IntensityCol, DCol, hklCol, NameCol, ColorCol, dPrec, TTPrec, INTPrec, Grid, Headers, GridFontName, GridFontSize, GridFontBold, GridFontItalic, Wavelengths, WaveCount, Wavelength, WavelengthValue, Colors, AutoColors, NormColumn, NormValue, UndoCol, UndoCol2, UndoRow, UndoRow2, UndoText, UndoKind, UndoSheet, CopyCol, CopyCol2, CopyRow, CopyRow2);
}  // namespace

void resetSheetValues() {
    // The column map, formats, grid options, wavelength list, palette, undo record and copy block
    // are all put back together, so the undo sheet pointer returns to its start as well.
    kAtStart.restore();
}
