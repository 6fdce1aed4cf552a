#include "sheet/Convert.h"

#include <QAction>
#include <QPointer>
#include <cmath>
#include <exception>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "files/FileCommands.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Bragg.h"
#include "sheet/Main1.h"
#include "sheet/NumberFormat.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"

using namespace platform;

namespace {

// The frame whose Calc marks g_checked describes, and the direction they
// show.  A click on a checkable menu item toggles its own mark before the
// handler runs; the marks are put back from here, so that only a conversion
// moves them.
QPointer<QWidget> g_checkedFrame;
int g_checked = DFromTwoTheta;

int checkedDirection() {
    QWidget* f = frameWidget();
    if (g_checkedFrame != f) {
        g_checkedFrame = f;
        g_checked = DFromTwoTheta;  // as the frame creates its menu
    }
    return g_checked;
}

void showCheck(int direction) {
    if (QAction* a = frameMenuItem("mnuCalc1", 0)) a->setChecked(direction == TwoThetaFromD);
    if (QAction* a = frameMenuItem("mnuCalc1", 1)) a->setChecked(direction != TwoThetaFromD);
}

struct ConversionFailed {};

}  // namespace

bool TwoThetaOfSpacing(float lambda, float d, float& twoTheta) {
    double value = 0;
    if (!BraggTwoTheta(lambda, d, value)) return false;
    twoTheta = vb::CSng(value);
    return std::isfinite(twoTheta);
}

bool SpacingOfTwoTheta(float lambda, float twoTheta, float& d) {
    double value = 0;
    if (!BraggSpacingRoundedHalfAngle(lambda, twoTheta, value)) return false;
    const float stored = vb::CSng(value);
    if (!std::isfinite(stored)) return false;                 // beyond the single range
    d = stored;
    return true;
}

bool ConvertPeaks(int direction) {
    // The read may take more than 250 rows; every way out clears the switch.
    AllowManyRows = true;
    struct ManyRowsOff {
        ~ManyRowsOff() { AllowManyRows = false; }
    } manyRowsOff;

    if (!ReadGrid()) {
        // Refused or failed: nothing is converted and no sheet is made.
        CancelFlag = false;
        SetMousePointer(vbDefault);
        return false;
    }
    // No usable wavelength: no sheet of zeros (or of negative spacings).
    if (!UsableWavelength(QStringLiteral("Calculation Error"))) {
        SetMousePointer(vbDefault);
        return false;
    }
    const float lambda = float(WavelengthValue);

    try {
        // A text the formatting below replaces by the number is not written.
        if (direction == TwoThetaFromD) {
            SetCalcCheck(TwoThetaFromD);
            const bool text = !FormatWritesNumber(TTPrec);
            for (int i = 1; i <= PeakCount; ++i) {
                float twoTheta = 0;
                if (!TwoThetaOfSpacing(lambda, PeakD.at(size_t(i)), twoTheta)) throw ConversionFailed{};
                PeakTwoTheta.at(size_t(i)) = twoTheta;
                if (text) vb::CStrInto(SheetText(TwoTCol, i), twoTheta);
            }
        } else if (direction == DFromTwoTheta) {
            SetCalcCheck(DFromTwoTheta);
            const bool text = !FormatWritesNumber(dPrec);
            for (int i = 1; i <= PeakCount; ++i) {
                float d = 0;
                if (!SpacingOfTwoTheta(lambda, PeakTwoTheta.at(size_t(i)), d)) throw ConversionFailed{};
                PeakD.at(size_t(i)) = d;
                if (text) vb::CStrInto(SheetText(DCol, i), d);
            }
        }
        ColHeaders.at(size_t(TwoTCol)) = QStringLiteral("Two Theta");
        ColHeaders.at(size_t(DCol)) = QStringLiteral("D-spacing");
        ColHeaders.at(size_t(IntensityCol)) = QStringLiteral("Intensity");
    } catch (...) {
        MsgBox(QStringLiteral("  Check data for incorrect or missing values"), vbExclamation,
               QStringLiteral("Calculation Error"));
        SetMousePointer(vbDefault);
        return false;
    }

    FormatPeakTable();
    Main1* sheet = FileNew();
    if (!sheet) {
        // FileNew has reported its failure; nothing is written anywhere.
        SetMousePointer(vbDefault);
        return false;
    }
    WriteGrid();
    sheet->Grid1->Row = 1;
    sheet->Grid1->Col = 1;
    SetMousePointer(vbDefault);
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
    return true;
}

void SetCalcCheck(int direction) {
    checkedDirection();
    g_checked = direction == TwoThetaFromD ? TwoThetaFromD : DFromTwoTheta;
    showCheck(g_checked);
}

int CheckedCalcDirection() {
    QAction* twoTheta = frameMenuItem("mnuCalc1", 0);
    return twoTheta && twoTheta->isChecked() ? TwoThetaFromD : DFromTwoTheta;
}

void mnuCalc1_Click(int index) {
    showCheck(checkedDirection());
    SetUndoEnabled(false);
    SetMousePointer(vbHourglass);
    ConvertPeaks(index);
    SetMousePointer(vbDefault);
}

void CalculateButton_Click() {
    try {
        SetMousePointer(vbHourglass);
        ConvertPeaks(CheckedCalcDirection());
        SetMousePointer(vbDefault);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Error"));
        SetMousePointer(vbDefault);
    }
}
