#include "match/MatchValues.h"

#include "match/MineralCheck.h"

void resetMatchValues() {
    AccurateMatch = -1;
    Multiphase = false;
    SearchTolerance = 0.0f;
    MatchCount = 0;
    Background = 0;
    TotalArea = PeakArea = QuantPercent = 0.0f;
    resetMineralCheckValues();
}

void SetMatchOption(int option) {
    const bool known = option >= 0 && option <= 3;
    AccurateMatch = known && option >= 2 ? 0 : -1;
    Multiphase = known && (option == 1 || option == 3);
}
