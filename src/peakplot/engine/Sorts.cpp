#include <QString>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Scale.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"

using namespace platform;

namespace {

template <class T>
void permute(std::vector<T>& v, const std::vector<int>& order) {
    std::vector<T> moved(order.size());
    for (size_t j = 0; j < order.size(); ++j) moved[j] = std::move(v.at(size_t(order[j])));
    for (size_t j = 0; j < order.size(); ++j) v[j + 1] = std::move(moved[j]);
}

// The passes of the classic exchange sort (from the back, strict "less",
// stop after a pass without exchange) leave the peaks in stable ascending
// order of the key: a stable sort of the indexes gives the same order in
// n log n.  A key that is not a number falls back to the exchange passes.
void sortPeaks(PlotModel& m, const std::vector<float>& key) {
    try {
        const int n = m.GraphPeakCount;
        if (n < 2) return;
        if (n > PeakCapacity) throw std::out_of_range("Subscript out of range");
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 1);
        const bool plain = std::none_of(key.begin() + 1, key.begin() + n + 1, [](float v) { return std::isnan(v); });
        if (plain) {
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[size_t(a)] < key[size_t(b)]; });
        } else {
            for (int p = 2; p <= n; ++p) {
                bool exchanged = false;
                for (int j = n; j >= p; --j) {
                    if (key[size_t(order[size_t(j) - 1])] < key[size_t(order[size_t(j) - 2])]) {
                        std::swap(order[size_t(j) - 1], order[size_t(j) - 2]);
                        exchanged = true;
                    }
                }
                if (!exchanged) break;
            }
        }
        permute(m.GraphTwoTheta, order);
        permute(m.GraphD, order);
        permute(m.GraphIntensity, order);
        permute(m.GraphName, order);
        permute(m.GraphColor, order);
        permute(m.GraphHkl, order);
        permute(m.GraphStyle, order);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Sort Error"));
        SetMousePointer(vbDefault);
    }
}

}  // namespace

void SortPeaksTwoTheta(PlotModel& m) { sortPeaks(m, m.GraphTwoTheta); }
void SortPeaksD(PlotModel& m) { sortPeaks(m, m.GraphD); }
