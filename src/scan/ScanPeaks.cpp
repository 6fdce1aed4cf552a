// Peak extraction, refinement and the sorts of a scan window's lists.
#include "scan/ScanPeaks.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/Vb.h"
#include "scan/ScanModel.h"
#include "sheet/PeakTable.h"

namespace {

// Reorders entries 1..n of the arrays by the permutation `order` (order[k] is
// the old index of new entry k + 1).
template <typename T>
void permute(std::vector<T>& a, const std::vector<int>& order) {
    // All old values are gathered before any is written, so no source is overwritten before it is
    // read; entry 0 is untouched. Example: order {3, 1, 2} makes new 1, 2, 3 the old 3, 1, 2.
    std::vector<T> old(order.size());
    for (size_t k = 0; k < order.size(); ++k) old[k] = a.at(size_t(order[k]));
    for (size_t k = 0; k < order.size(); ++k) a[k + 1] = std::move(old[k]);
}

// Indexes 1..n in the stable order of rising key.
std::vector<int> risingOrder(const std::vector<float>& key, int n) {
    // A negative n gives an empty order, which sorts nothing.
    std::vector<int> order(size_t(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 1);
    // A stable sort keeps equal keys in index order.
    std::stable_sort(order.begin(), order.end(),
                     [&key](int a, int b) { return key[size_t(a)] < key[size_t(b)]; });
    return order;
}

}  // namespace

bool ExtractPeaks2(ScanModel& m) {
    // Copies the old two-theta list for the comparison at the end.
    const std::vector<float> before(m.ScanPeakTwoTheta.begin() + 1,
                                    m.ScanPeakTwoTheta.begin() + 1 + std::max(m.ScanPeakCount, 0));

    // Candidates: the local maxima in scan order.
    std::vector<float> candX, candY;
    // The first and last points are never candidates. A flat top of equal points yields one
    // candidate per point.
    for (int i = 2; i <= m.ScanPoints - 1; ++i) {
        const float y = m.ScanY.at(size_t(i));
        if (y >= m.ScanY.at(size_t(i) - 1) && y >= m.ScanY.at(size_t(i) + 1)) {
            candX.push_back(m.ScanX.at(size_t(i)));
            candY.push_back(y);
        }
    }
    MaxIntensity = -99999.0f;
    for (float y : candY)
        if (y > MaxIntensity) MaxIntensity = y;

    // Computed in double, then stored as single. Example: strongest 5000, threshold 0.1 gives a
    // cut of 500.
    const float cut = vb::CSng(double(MaxIntensity) * double(m.ScanThreshold));
    bool complete = true;
    int n = 0;
    for (size_t c = 0; c < candY.size(); ++c) {
        // Written as !(>=) so a NaN intensity is dropped as well.
        if (!(candY[c] >= cut)) continue;
        // The list is full and another candidate qualifies. The peaks taken so far stay, and false
        // is returned.
        if (n == ScanPeakCapacity) {
            complete = false;
            break;
        }
        ++n;
        m.ScanPeakTwoTheta[size_t(n)] = candX[c];
        m.ScanPeakIntensity[size_t(n)] = candY[c];
    }
    m.ScanPeakCount = n;

    // Refreshes ScanWaveValue from the window's entry before the d-spacings are computed.
    GetWave2(m);
    for (int k = 1; k <= n; ++k)
        m.ScanPeakD[size_t(k)] = ScanPeakSpacing(m.ScanWaveValue, m.ScanPeakTwoTheta[size_t(k)]);

    // Names found for the old peaks belong to them only while the list is
    // the same.
    const bool same = int(before.size()) == n &&
                      std::equal(before.begin(), before.end(), m.ScanPeakTwoTheta.begin() + 1);
    // Clears names only when the count or any two-theta differs.
    if (!same) EraseArrays(m);
    return complete;
}

void RefinePeaks2(ScanModel& m) {
    const int n = m.ScanPeakCount;
    auto& t = m.ScanPeakTwoTheta;
    auto& d = m.ScanPeakD;
    auto& y = m.ScanPeakIntensity;
    // Exchange sort, strongest first.
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (y[size_t(i)] < y[size_t(j)]) {
                std::swap(t[size_t(i)], t[size_t(j)]);
                std::swap(d[size_t(i)], d[size_t(j)]);
                std::swap(y[size_t(i)], y[size_t(j)]);
            }
        }
    }
    // Mark the weaker peaks within the window of each peak.
    std::vector<char> marked(size_t(std::max(n, 0)) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        // The window is in d units. Example: d 3.34 with window 0.02 gives [3.32, 3.36].
        const float low = vb::CSng(double(d[size_t(i)]) - double(m.ScanRefineWindow));
        const float high = vb::CSng(double(d[size_t(i)]) + double(m.ScanRefineWindow));
        for (int j = i + 1; j <= n; ++j)
            if (low <= d[size_t(j)] && d[size_t(j)] <= high) marked[size_t(j)] = 1;
    }
    int kept = 0;
    // Compacts in place. kept never exceeds i, so no entry is overwritten before it is read.
    for (int i = 1; i <= n; ++i) {
        if (marked[size_t(i)]) continue;
        ++kept;
        t[size_t(kept)] = t[size_t(i)];
        d[size_t(kept)] = d[size_t(i)];
        y[size_t(kept)] = y[size_t(i)];
    }
    m.ScanPeakCount = kept;
}

void SortT(ScanModel& m) {
    const std::vector<int> order = risingOrder(m.ScanPeakTwoTheta, m.ScanPeakCount);
    permute(m.ScanPeakTwoTheta, order);
    permute(m.ScanPeakD, order);
    permute(m.ScanPeakIntensity, order);
    permute(m.ScanPeakName, order);
}

void SortT2(ScanModel& m) {
    const std::vector<int> order = risingOrder(m.QuantTwoTheta, m.QuantCount);
    permute(m.QuantTwoTheta, order);
    permute(m.QuantD, order);
    permute(m.QuantIntensity, order);
}

void EraseArrays(ScanModel& m) {
    std::fill(m.ScanPeakName.begin(), m.ScanPeakName.end(), QString());
    std::fill(m.ScanPeakHkl.begin(), m.ScanPeakHkl.end(), QString());
}

QString PeakCountText(const ScanModel& m) {
    // The threshold is shown as a percentage: 0.1 × 100 gives 10.
    return QStringLiteral("No. of Peaks > ") + vb::CStr(vb::CSng(double(m.ScanThreshold) * 100.0)) +
           QStringLiteral("%: ") + QString::number(m.ScanPeakCount);
}
