#include "sheet/SheetCalcValues.h"

void resetSheetCalcValues() {
    Threshold = 0.0f;
    RefineWindow = 0.0f;
    RefineOn = false;
    PickPeaksFirst = false;
    UpperLimit = 0.0f;
}
