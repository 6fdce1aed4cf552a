#include "peakplot/engine/PlotModel.h"

PlotModel::PlotModel() {
    const size_t n = PeakArraySize;
    GraphTwoTheta.assign(n, 0.0f);
    GraphD.assign(n, 0.0f);
    GraphIntensity.assign(n, 0.0f);
    GraphName.assign(n, QString());
    GraphHkl.assign(n, QString());
    GraphColor.assign(n, 0.0f);
    GraphStyle.assign(n, 0);
    ExtractTwoTheta.assign(n, 0.0f);
    ExtractD.assign(n, 0.0f);
    ExtractIntensity.assign(n, 0.0f);
    ExtractHkl.assign(n, QString());
    ExtractName.assign(n, QString());
    RangeTwoTheta.assign(n, 0.0f);
    RangeD.assign(n, 0.0f);
    RangeIntensity.assign(n, 0.0f);
    RangeName.assign(n, QString());
    RangeHkl.assign(n, QString());
    RangeColor.assign(n, 0.0f);
    PickedTwoTheta.assign(MaxPicks + 1, 0.0f);
    PickedD.assign(MaxPicks + 1, 0.0f);
    PickedIntensity.assign(MaxPicks + 1, 0.0f);
    // Entry 0 of every growing list stays unused.
    LabelText.resize(1);
    LabelX.resize(1);
    LabelY.resize(1);
    LabelFontName.resize(1);
    LabelSize.resize(1);
    LabelBold.resize(1);
    LabelItalic.resize(1);
    LabelUnderline.resize(1);
    LabelColor.resize(1);
    BoxX1.resize(1);
    BoxY1.resize(1);
    BoxX2.resize(1);
    BoxY2.resize(1);
    LineX1.resize(1);
    LineY1.resize(1);
    LineX2.resize(1);
    LineY2.resize(1);
    TextString.resize(1);
    TextX.resize(1);
    TextY.resize(1);
    TextFontName.resize(1);
    TextFontSize.resize(1);
    TextFontBold.resize(1);
    TextFontItalic.resize(1);
    TextColor.resize(1);
    StickTops.resize(1);
}

PlotModel::~PlotModel() = default;

int PlotModel::AddLabel() {
    ++LabelCount;
    const size_t n = size_t(LabelCount) + 1;
    LabelText.resize(n);
    LabelX.resize(n);
    LabelY.resize(n);
    LabelFontName.resize(n);
    LabelSize.resize(n);
    LabelBold.resize(n);
    LabelItalic.resize(n);
    LabelUnderline.resize(n);
    LabelColor.resize(n);
    return LabelCount;
}

QString FixedText(const QString& text, int n) {
    if (text.size() >= n) return text.left(n);
    return text + QString(n - text.size(), QLatin1Char(' '));
}
