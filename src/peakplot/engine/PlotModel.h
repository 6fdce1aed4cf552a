// The state of one peak-pattern window: its own copy of the peaks and of the
// plot settings, the scale the drawing shares, the placed labels and drawn
// annotations (its DrawingObjects) and the picked peaks.  The window (Graph2) is a PlotModel; the
// plot engine's procedures take the model and the picture they draw on.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "peakplot/PlotSettings.h"
#include "peakplot/engine/DrawingObjects.h"

// A window holds at most this many peaks, in entries 1..count of arrays that
// run from 0 to PeakCapacity + 1 (entry 0 and entry count + 1 hold the
// extension values of the scale set-up).
inline constexpr int PeakCapacity = 1000;
inline constexpr int PeakArraySize = PeakCapacity + 2;
// Picks are kept in entries 1..MaxPicks.
inline constexpr int MaxPicks = 1000;
// Length of the fixed-width names of the peaks inside a manual range.
inline constexpr int RangeNameLength = 50;

class PlotModel : public DrawingObjects {
public:
    PlotModel();
    virtual ~PlotModel();
    PlotModel(const PlotModel&) = delete;
    PlotModel& operator=(const PlotModel&) = delete;

    // ---- Identity and readiness ------------------------------------------
    int GraphIndex = 0;
    int PlotReady = 0;   // 1 when picture and grid are built, else 0
    int CurrentRow = 1;  // grid row last highlighted
    bool PrintPass = false;

    // ---- The window's peaks (entries 1..GraphPeakCount) -------------------
    int GraphPeakCount = 0;
    std::vector<float> GraphTwoTheta, GraphD, GraphIntensity;
    std::vector<QString> GraphName, GraphHkl;
    std::vector<float> GraphColor;  // RGB value of each peak
    std::vector<int> GraphStyle;    // line style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot

    // ---- The analysis peak set --------------------------------------------
    int ExtractCount = 0;
    std::vector<float> ExtractTwoTheta, ExtractD, ExtractIntensity;
    std::vector<QString> ExtractHkl, ExtractName;
    bool PeaksExtracted = false;

    // ---- The scale --------------------------------------------------------
    // Peaks strictly inside a manual range, entries 1..RangeCount; range
    // peak k is window peak RangeFirst + k - 1.
    std::vector<float> RangeTwoTheta, RangeD, RangeIntensity;
    std::vector<QString> RangeName;  // RangeNameLength characters, padded with blanks
    std::vector<QString> RangeHkl;
    std::vector<float> RangeColor;
    int RangeFirst = 0;
    int RangeCount = 0;
    std::array<float, 12> TickValue{};  // entries 1..11: the x tick values
    float PixelsPerUnit = 0;            // picture units per x unit
    int PlotLeft = 0;                   // x of the intensity axis (68 between drawings)

    // ---- The window's copies of the settings ------------------------------
    float GraphXMin = 0, GraphXMax = 0;
    QString GraphScaleType = PlotMode::Auto;   // "Auto" or "Manual"
    QString GraphXType = PlotMode::TwoTheta;   // "TwoTheta" or "dSpacing"
    bool GraphXAscending = true;
    bool TwoThetaAscending = true;
    QString GraphWidthMode = PlotMode::Normal;  // "Normal" or "ExtraWide"
    int GraphLineWidth = 1;
    bool GraphLogScale = false;
    bool GraphCurvePlot = false;
    int PlotTopOffset = 0;  // y of zero intensity: 4 for curve profiles, 0 for sticks
    float GraphPeakWidth = 0;
    QString GraphLabelType = LabelKind::None;
    QString GraphTitle;
    QString GraphWavelength;
    double GraphXRDColor = 0;
    double GraphAxesColor = 0;
    QString PrintSize = "Large";
    bool ShowGrid = false;
    float PrintWidth = 0;
    FontSpec GraphAxesLFont;  // numbers on the axes
    FontSpec GraphAxesTFont;  // axis titles
    FontSpec GraphTitleFont;  // plot title

    // ---- Zoom -------------------------------------------------------------
    bool ZoomMode = false;

    // ---- Picked peaks (entries 1..PickedCount) ---------------------------
    std::vector<float> PickedTwoTheta, PickedD, PickedIntensity;
    int PickedCount = 0;
    int QuantPeakCount = 0;
    QString SavedBitmapName;

    // ---- Scratch of the stick plot ---------------------------------------
    std::vector<float> StickTops;  // top of the j-th stick drawn
    float StickX = 0;              // x and top of the stick drawn last
    float StickTop = 0;

    // ---- What the window provides to the engine --------------------------
    // The fills of the window's peak grid (a bare model has no grid).
    virtual void FillPeakGrid() {}
    virtual void LoadPeakGrid() {}
    virtual void FillPeakGridAuto() {}
    // Sizes the drawing picture for the width mode (twice the viewport and
    // a scroll bar for "ExtraWide", the viewport's width otherwise).
    virtual void SizePicture(bool extraWide) {}
};

// The fixed-width form of a name: cut or padded with blanks to n characters.
QString FixedText(const QString& text, int n);
