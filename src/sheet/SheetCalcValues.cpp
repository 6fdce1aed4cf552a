#include "sheet/SheetCalcValues.h"
#include "platform/StartValues.h"

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(Threshold, RefineWindow, RefineOn, PickPeaksFirst, UpperLimit);
}  // namespace

void resetSheetCalcValues() {
    kAtStart.restore();
}
