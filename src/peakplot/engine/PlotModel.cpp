/*
 * Sizes every per-peak array of a new window model to PeakArraySize zero or empty entries and the
 * pick arrays to MaxPicks + 1. It also gives names a fixed width by cutting or padding them.
 */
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
    // Entry 0 of the pick arrays stays unused, so picks fill 1..MaxPicks.
    PickedTwoTheta.assign(MaxPicks + 1, 0.0f);
    PickedD.assign(MaxPicks + 1, 0.0f);
    PickedIntensity.assign(MaxPicks + 1, 0.0f);
    // A single entry to start; the stick pass grows it to the number of sticks.
    StickTops.resize(1);
}

PlotModel::~PlotModel() = default;

QString FixedText(const QString& text, int n) {
    // FixedText("abc", 5) gives "abc  ", and a longer text keeps only its first n characters.
    if (text.size() >= n) return text.left(n);
    return text + QString(n - text.size(), QLatin1Char(' '));
}
