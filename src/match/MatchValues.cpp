#include "match/MatchValues.h"

#include "match/MineralCheck.h"
#include "platform/StartValues.h"

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(AccurateMatch, Multiphase, SearchTolerance, MatchCount, Background, TotalArea, PeakArea, QuantPercent);
}  // namespace

void resetMatchValues() {
    kAtStart.restore();
    resetMineralCheckValues();
}

void SetMatchOption(int option) {
    const bool known = option >= 0 && option <= 3;
    AccurateMatch = known && option >= 2 ? 0 : -1;
    Multiphase = known && (option == 1 || option == 3);
}
