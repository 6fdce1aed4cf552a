/*
 * Turns the active sheet's peak list into a new peak-pattern window. PlotPeaks reads the grid and
 * may colour the crystals. PercentIntensity then rescales the shared intensity array in place and
 * writes it back to the sheet, so the checks that follow see percentages. Failed checks throw
 * RuntimeError, and the handlers at the end of PlotPeaks choose the message by error number.
 */
#include "peakplot/window/PlotPeaks.h"

#include <QString>
#include <new>
#include <stdexcept>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/Options.h"
#include "peakplot/PlotSettings.h"
#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"
#include "platform/Vb.h"
#include "sheet/Colors.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

RuntimeError divisionByZero() { return RuntimeError(errDivisionByZero, QStringLiteral("Division by zero")); }
RuntimeError overflow() { return RuntimeError(6, QStringLiteral("Overflow")); }

}  // namespace

void PercentIntensity() {
    // Rows 1 to PeakCount are read, so PeakCount must be a valid index of PeakIntensity; index 0
    // is never used.
    if (PeakCount < 0 || PeakCount > MaxPeakRows || size_t(PeakCount) >= PeakIntensity.size())
        throw std::out_of_range("Subscript out of range");
    MaxIntensity = -99999.0f;
    for (int i = 1; i <= PeakCount; ++i)
        if (PeakIntensity[size_t(i)] > MaxIntensity) MaxIntensity = PeakIntensity[size_t(i)];
    for (int i = 1; i <= PeakCount; ++i) {
        float& v = PeakIntensity[size_t(i)];
        // Zero divided by zero overflows; anything else divided by zero is
        // a division by zero.
        if (MaxIntensity == 0.0f) throw v == 0.0f ? overflow() : divisionByZero();
        // For intensities 50, 200 and 100 the maximum is 200, so the rows become 25, 100 and 50.
        v = v / MaxIntensity * 100.0f;
        SheetText(IntensityCol, i) = vb::Format(v, QStringLiteral("########0.0#"));
    }
}

void PlotPeaks() {
    SetMousePointer(vbHourglass);
    DefaultPointerAtEnd pointer;
    try {
        const bool read = ReadGrid();
        if (CancelFlag || !read) {
            CancelFlag = false;
            return;
        }
        if (AutoColors) AssignColors();
        PercentIntensity();

        const bool dSpacing = GraphType == PlotMode::dSpacing;
        const bool twoTheta = GraphType == PlotMode::TwoTheta;
        // These checks come after scaling. All-zero intensities have already thrown overflow in
        // PercentIntensity and give Plotting Error 12; a zero first row that reaches this point is
        // reported as missing data.
        if (dSpacing && PeakD.at(1) == 0.0f) throw divisionByZero();
        if (twoTheta && PeakTwoTheta.at(1) == 0.0f) throw divisionByZero();
        if (PeakIntensity.at(1) == 0.0f) throw divisionByZero();

        if (ScaleType == PlotMode::Manual) {
            int inside = 0;
            // Counts peaks strictly between XMin and XMax and stops at three; with x values 10,
            // 20, 30 and 40 and limits 15 and 35, only two lie inside and the plot is refused.
            for (int i = 1; i <= PeakCount && inside < 3; ++i) {
                const float x = dSpacing ? PeakD.at(size_t(i)) : PeakTwoTheta.at(size_t(i));
                if (x > XMin && x < XMax) ++inside;
            }
            if (inside < 3) {
                MsgBox(QStringLiteral("Your scale is incorrect.  You need at least 2 values to plot"), vbExclamation,
                       QStringLiteral("Bad Data"));
                return;
            }
        }

        if (PeakCount >= 2) {
            ++Graph2Count;
            // Windows are kept 1-based: the vector grows to Graph2Count + 1 so the new count is a
            // valid index, and slot 0 stays unused.
            Graph2Windows.resize(size_t(Graph2Count) + 1);
            auto* window = new Graph2;
            Graph2Windows[size_t(Graph2Count)] = window;
            // The load copies the peaks and settings and draws; a load that
            // failed has reported and closed the window, which then cannot
            // be shown.
            if (!window->Load()) throw RuntimeError(364, QStringLiteral("Object was unloaded"));
            window->show();
        } else {
            MsgBox(QStringLiteral("  Insufficient data to proceed."), vbExclamation, QStringLiteral("Bad Data Error"));
        }
    } catch (const std::bad_alloc&) {
        MsgBox(QStringLiteral("Out of memory  . Close some windows"), vbOKOnly, QStringLiteral("Error"));
    } catch (const RuntimeError& e) {
        // Only a division-by-zero number gets the missing-data text; overflow, the failed load
        // (364) and any other number give Plotting Error 12.
        if (e.number() == errDivisionByZero)
            MsgBox(QStringLiteral("There is missing data.  Check your data before retrying this operation "),
                   vbExclamation, QStringLiteral("Bad Data"));
        else
            MsgBox(QStringLiteral("Plotting Error 12"), vbExclamation, QStringLiteral("Plotting Error 12"));
    } catch (const std::exception&) {
        // Standard exceptions end here, such as out_of_range from the bounds check and the at()
        // calls.
        MsgBox(QStringLiteral("Plotting Error 12"), vbExclamation, QStringLiteral("Plotting Error 12"));
    }
}

void registerPeakPlotCommands() {
    registerMenuHandler(QStringLiteral("mnuGraphOptions"), [](int) { ShowOptions(); });
    registerToolbarHandler(QStringLiteral("Plot Peaks"), [] { ShowOptions(); });
}
