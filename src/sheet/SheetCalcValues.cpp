#include "sheet/SheetCalcValues.h"
#include "platform/StartValues.h"

namespace {
// The values of the start (their initialisers); the reset restores them.
const platform::StartValues kAtStart{std::tie(Threshold, RefineWindow, RefineOn, PickPeaksFirst, UpperLimit)};
}  // namespace

void resetSheetCalcValues() {
    kAtStart.restore();
}
