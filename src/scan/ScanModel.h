// What a scan window holds: its scan, the peaks extracted from it, the peaks
// picked in its grid, the quantification list, overlays, axes geometry and
// the appearance settings it copied when it opened.  Plain data and the pure
// procedures on it (peak extraction, refinement, sorts, the drawing of the
// plot on a surface), so that the window, its printing and the tests share
// them; the window class (Graph3) adds the controls.
//
// Arrays are numbered from 1 (entry 0 unused), as the window's lists are.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "peakplot/engine/DrawingObjects.h"
#include "peakplot/PlotSettings.h"

// Capacities of the window's lists.
inline constexpr int ScanCapacity = 25000;        // scan points
inline constexpr int ScanPeakCapacity = 20000;    // extracted peaks
inline constexpr int SelCapacity = 12000;         // peaks picked in the grid
inline constexpr int QuantCapacity = 2000;        // peaks taken for quantification
inline constexpr int OverlayCapacity = 50;        // overlaid scans
inline constexpr int OverlayPointCapacity = 25002;

// A font of the window: face, style, size in points and colour (RGB).
using WinFont = FontSpec;

// The drawn boxes, lines and texts, the placed labels (Labels menu), the
// kind Undo removes and the font of new texts are the window's
// DrawingObjects, the structure of every plot window (the font and colour of
// new texts: DrawFontName, DrawFontSize, DrawFontBold, DrawFontItalic,
// DrawFontColor; label sizes: LabelSize).
struct ScanModel : DrawingObjects {
    ScanModel();

    // ---- Scan ---------------------------------------------------------------
    std::vector<float> ScanX;  // two-theta of point i, 1..ScanPoints
    std::vector<float> ScanY;  // intensity of point i
    int ScanPoints = 0;
    float ScanXMin = 9999999.0f, ScanXMax = -9999.0f;
    float ScanYMin = 9999999.0f, ScanYMax = -9999.0f;  // plotted range (widened)
    float RawYMin = 0.0f, RawYMax = 0.0f;                // intensity range before widening
    float ScanStart = 0.0f, ScanStep = 0.0f, ScanEnd = 0.0f;

    // ---- File ---------------------------------------------------------------
    QString ScanFileName;      // full path of the scan file
    int ScanFileType = 0;      // 1 RRUFF, 2 XY processed, 3 Sietronics, 4 DBW, 5 ScanPI
    QString ScanShortName;     // shown after "Filename: "
    QString ScanFileTypeText;  // shown after "FileType: "
    QString ScanFileDate;      // shown after "Date: "
    QString ScanWavelength;    // radiation entry of this window ("CuKa=1.541838")
    float ScanWaveValue = 0.0f;

    // ---- Peaks --------------------------------------------------------------
    std::vector<float> ScanPeakTwoTheta, ScanPeakD, ScanPeakIntensity;  // 1..ScanPeakCount
    std::vector<QString> ScanPeakName, ScanPeakHkl;
    int ScanPeakCount = 0;
    float ScanThreshold = 0.1f;  // extraction cut, fraction of the strongest maximum
    float ScanRefineWindow = 0.0f;
    float ScanTolerance = 0.0f;
    bool ScanAccurate = false;

    // Peaks picked in the grid (double clicks), in the order picked.
    std::vector<float> SelTwoTheta, SelD, SelIntensity;
    int SelCount = 0;
    // Peaks taken for quantification.
    std::vector<float> QuantTwoTheta, QuantD, QuantIntensity;
    int QuantCount = 0;
    int MarkedPeak = 1;  // grid row marked last
    float MarkX = 0.0f, MarkY = 0.0f;

    // ---- Overlays (entries 1..OverlayCount) ----------------------------------
    std::vector<std::vector<float>> OverlayX, OverlayY;  // point 1..OverlayPoints[j]
    std::vector<int> OverlayPoints;
    int OverlayCount = 0;
    QString OverlayNames, OverlayNamesOld;
    bool ShowOverlays = false;

    // ---- Appearance ---------------------------------------------------------
    QString PlotWidth = PlotMode::Normal;  // "Normal" or "ExtraWide"
    QString ScanTitle;
    double WinXRDColor = 0, WinAxesColor = 0;
    WinFont WinAxesLFont, WinAxesTFont, WinTitleFont;
    std::array<QString, 3> WinAxesTitle{};  // (0) x title, (1) y title
    bool ShowGrid = false;
    QString ScanLabelType;
    bool LabelAll = false;
    QString PrintSize = QStringLiteral("Large");
    float PrintFactor = 0.0f;
    QString BitmapFile;

    // ---- Axes geometry ------------------------------------------------------
    std::array<float, 12> XTick{};          // 1..11: tick values
    std::array<QString, 12> XTickText{};    // 1..11: their texts ("#0.0")
    std::array<QString, 12> YTickText{};    // 1..11: y label texts ("#####")
    float PlotScaleWidth = 0.0f;
    int AxisX = 0;
    float YLabelOffset = 0.0f;
    // The y range the y label texts were made for.
    float TickYMin = 0.0f, TickYMax = 0.0f;

    // ---- Mouse -------------------------------------------------------------
    bool ZoomMode = false;             // the next drag zooms
    bool ZoomDrag = false;             // a zoom drag is under way
    // The rubber band: left, top (the larger intensity), width and height.
    float BandLeft = 0.0f, BandTop = 0.0f, BandWidth = 0.0f, BandHeight = 0.0f;
    float ReadoutTwoTheta = 0.0f;      // the two-theta the read-out shows
};

// Rounds every two-theta of the window to three decimals: the quantification
// list (entries 1..SelCount, as the window does it), the scan points and the
// peaks.  Intensities and d-spacings stay.
void FormatData1(ScanModel& m);

// The window's wavelength value: the leading number of ScanWavelength, or,
// when that is 0, the number after its first "=" (0 without one), into
// ScanWaveValue; the program-wide WavelengthValue takes the leading number.
void GetWave2(ScanModel& m);

// The d-spacing of a peak at two-theta (degrees) for a wavelength, as the
// window computes it (half angle in single precision, pi 3.141592654, the
// quotient in double precision stored as single).  A two-theta whose sine is
// 0 gives 0.
float ScanPeakSpacing(float wavelength, float twoTheta);
