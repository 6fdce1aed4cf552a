#include "scan/ScanModel.h"

#include <algorithm>
#include <cmath>

#include "sheet/Convert.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"
#include "platform/Vb.h"

ScanModel::ScanModel()
    : ScanX(size_t(ScanCapacity) + 1, 0.0f),
      ScanY(size_t(ScanCapacity) + 1, 0.0f),
      ScanPeakTwoTheta(size_t(ScanPeakCapacity) + 1, 0.0f),
      ScanPeakD(size_t(ScanPeakCapacity) + 1, 0.0f),
      ScanPeakIntensity(size_t(ScanPeakCapacity) + 1, 0.0f),
      ScanPeakName(size_t(ScanPeakCapacity) + 1),
      ScanPeakHkl(size_t(ScanPeakCapacity) + 1),
      SelTwoTheta(size_t(SelCapacity) + 1, 0.0f),
      SelD(size_t(SelCapacity) + 1, 0.0f),
      SelIntensity(size_t(SelCapacity) + 1, 0.0f),
      QuantTwoTheta(size_t(QuantCapacity) + 1, 0.0f),
      QuantD(size_t(QuantCapacity) + 1, 0.0f),
      QuantIntensity(size_t(QuantCapacity) + 1, 0.0f),
      OverlayX(size_t(OverlayCapacity) + 1),
      OverlayY(size_t(OverlayCapacity) + 1),
      OverlayPoints(size_t(OverlayCapacity) + 1, 0) {}

namespace {
// A two-theta rounded to three decimals, as its "##0.000" text reads back.
float threeDecimals(float v) {
    if (!std::isfinite(v)) return v;
    return float(std::round(double(v) * 1000.0) / 1000.0);
}
}  // namespace

void FormatData1(ScanModel& m) {
    const int sel = std::min(m.SelCount, QuantCapacity);
    for (int i = 1; i <= sel; ++i) m.QuantTwoTheta.at(size_t(i)) = threeDecimals(m.QuantTwoTheta.at(size_t(i)));
    for (int i = 1; i <= m.ScanPoints; ++i) m.ScanX.at(size_t(i)) = threeDecimals(m.ScanX.at(size_t(i)));
    for (int k = 1; k <= m.ScanPeakCount; ++k)
        m.ScanPeakTwoTheta.at(size_t(k)) = threeDecimals(m.ScanPeakTwoTheta.at(size_t(k)));
}

void GetWave2(ScanModel& m) {
    // The program-wide value takes the text's leading number (0 for a text
    // that starts with a name); every reader of it parses the current entry
    // again first.
    WavelengthValue = vb::ValS(m.ScanWavelength);
    m.ScanWaveValue = WavelengthOf(m.ScanWavelength);
}

float ScanPeakSpacing(float wavelength, float twoTheta) {
    float d = 0.0f;
    return SpacingOfTwoTheta(wavelength, twoTheta, d) ? d : 0.0f;
}
