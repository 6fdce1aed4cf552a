// The scan window's quantification: the share of the picked peaks in the
// sum of all peak heights above a background ("&Quantitative Analysis...").
#include <cmath>
#include <limits>

#include "app/AppState.h"
#include "match/MatchValues.h"
#include "match/Quant.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "scan/Graph3.h"
#include "scan/ScanPeaks.h"

using namespace platform;

namespace {

// The sum of (intensity - background) over the intensities at or above it.
float areaAbove(const std::vector<float>& intensity, int n, int background) {
    // Indices run from 1 to n. Example: intensities 50, 120 and 200 with background 100 sum to 320
    // over 2 counted values, giving 320 - 200 = 120.
    float sum = 0.0f;
    int64_t counted = 0;
    const float b = float(background);
    for (int i = 1; i <= n; ++i) {
        if (intensity[size_t(i)] >= b) {
            sum += intensity[size_t(i)];
            ++counted;
        }
    }
    return vb::CSng(double(sum) - double(background) * double(counted));
}

}  // namespace

bool Graph3::Quantitative1() {
    // A value this run does not reach is shown empty, never an older one.
    TotalArea = PeakArea = QuantPercent = std::numeric_limits<float>::quiet_NaN();
    // A zero Background means automatic: RawYMin plus 3% of RawYMax, so 40 + 0.03 × 1000 = 70. The
    // conversion fails only when the value does not fit a 32-bit integer.
    if (Background == 0) {
        int32_t computed = 0;
        if (!vb::TryCLng(double(RawYMin) + 0.03 * double(RawYMax), computed)) {
            SetMousePointer(vbDefault);
            MsgBox(QStringLiteral("  Error Quantifying Peaks"), vbExclamation, QStringLiteral("Calculation Error"));
            return false;
        }
        // The computed background is kept, so later runs reuse it instead of computing it again.
        Background = computed;
    }
    TotalArea = areaAbove(ScanPeakIntensity, ScanPeakCount, Background);
    PeakArea = areaAbove(QuantIntensity, QuantCount, Background);
    // With no peak at or above the background the total is zero; the error is reported and
    // QuantPercent stays NaN.
    if (TotalArea == 0.0f) {
        SetMousePointer(vbDefault);
        MsgBox(QStringLiteral("  Error Quantifying Peaks"), vbExclamation, QStringLiteral("Calculation Error"));
        return false;
    }
    // Example: a PeakArea of 120 and a TotalArea of 480 give 25.
    QuantPercent = vb::CSng(double(PeakArea) / double(TotalArea) * 100.0);
    return true;
}

void Graph3::mnuQuantitative_Click() {
    ShowQuant();
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    if (SelCount == 0) {
        MsgBox(QStringLiteral("No Peaks Are Selected"), vbExclamation, QStringLiteral("No Peaks Selected"));
        return;
    }
    if (SelCount > QuantCapacity) {
        MsgBox(QStringLiteral("No more than %1 selected peaks can be quantified.").arg(QuantCapacity), vbExclamation,
               QStringLiteral("Too Many Peaks Selected"));
        return;
    }
    SetMousePointer(vbHourglass);
    // Zeroing first leaves no values from a larger earlier selection beyond SelCount.
    std::fill(QuantTwoTheta.begin(), QuantTwoTheta.end(), 0.0f);
    std::fill(QuantD.begin(), QuantD.end(), 0.0f);
    std::fill(QuantIntensity.begin(), QuantIntensity.end(), 0.0f);
    for (int k = 1; k <= SelCount; ++k) {
        QuantTwoTheta[size_t(k)] = SelTwoTheta[size_t(k)];
        QuantD[size_t(k)] = SelD[size_t(k)];
        QuantIntensity[size_t(k)] = SelIntensity[size_t(k)];
    }
    QuantCount = SelCount;
    SortT2(*this);
    FormatData1(*this);
    CancelFlag = false;
    // The result is not checked: ShowQuantResults opens either way, with any value not reached
    // left as NaN.
    Quantitative1();
    SetMousePointer(vbDefault);
    ShowQuantResults();
}
