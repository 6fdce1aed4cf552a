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
// A two-theta rounded to three decimals: its "##0.000" text read back, as a
// sheet shows and reads the same value (a value stored just below a half
// rounds as its text does, up).
float threeDecimals(float v, const vb::NumberPattern& pattern) {
    return std::isfinite(v) ? vb::ReadBackSingle(v, pattern) : v;
}
}  // namespace

void FormatData1(ScanModel& m) {
    const vb::NumberPattern pattern(QStringLiteral("##0.000"));
    const int sel = std::min(m.SelCount, QuantCapacity);
    for (int i = 1; i <= sel; ++i)
        m.QuantTwoTheta.at(size_t(i)) = threeDecimals(m.QuantTwoTheta.at(size_t(i)), pattern);
    for (int i = 1; i <= m.ScanPoints; ++i) m.ScanX.at(size_t(i)) = threeDecimals(m.ScanX.at(size_t(i)), pattern);
    for (int k = 1; k <= m.ScanPeakCount; ++k)
        m.ScanPeakTwoTheta.at(size_t(k)) = threeDecimals(m.ScanPeakTwoTheta.at(size_t(k)), pattern);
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
