/*
 * Sets up a window's x scale. It sorts the peaks by the x quantity, copies the peaks strictly
 * inside a manual range into the range arrays, computes PixelsPerUnit and the eleven ticks, writes
 * the extension entries 0 and count + 1, and then calls the window's grid fill. A failure at any
 * step is caught once in SetupPeakScale, and the steps already done stay in place.
 */
#include "peakplot/engine/Scale.h"

#include <QString>
#include <cmath>
#include <stdexcept>

#include "peakplot/engine/PlotModel.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"

using namespace platform;

namespace {

RuntimeError divisionByZero() { return RuntimeError(errDivisionByZero, QStringLiteral("Division by zero")); }

// Picture units per x unit and the eleven ticks for the range start..start +
// width, all in single precision; the ticks are running sums of the step.
float setTicks(PlotModel& m, float start, float width) {
    // A zero width (GraphXMin equal to GraphXMax, or a single auto peak) or a non-finite one
    // throws before the division.
    if (width == 0.0f || !std::isfinite(width)) throw divisionByZero();
    // The ten steps span 440 picture units. For width 50 this gives 8.8 units per x unit and a
    // step of 5, so the ticks run start, start + 5, …, start + 50, each added onto the one before.
    m.PixelsPerUnit = 440.0f / width;
    const float step = width / 10.0f;
    m.TickValue[1] = start;
    for (int t = 2; t <= 11; ++t) m.TickValue[size_t(t)] = m.TickValue[size_t(t) - 1] + step;
    return step;
}

// Entry 0 and entry n + 1 of the x list in use: three steps outside its
// first and its last peak.
void setExtensions(std::vector<float>& x, int n, float step) {
    // With a step of 5 and a first peak at 20, entry 0 becomes 5. at() throws when n + 1 is past
    // the end.
    x.at(0) = x.at(1) - 3.0f * step;
    x.at(size_t(n) + 1) = x.at(size_t(n)) + 3.0f * step;
}

// The peaks strictly between the manual limits, by the given x list.
void takeRange(PlotModel& m, const std::vector<float>& x) {
    if (m.GraphPeakCount < 0 || m.GraphPeakCount > PeakCapacity) throw std::out_of_range("Subscript out of range");
    int count = 0;
    for (int i = 1; i <= m.GraphPeakCount; ++i) {
        const float v = x.at(size_t(i));
        // The limits are strict, so a peak lying exactly on GraphXMin or GraphXMax is left out.
        if (v > m.GraphXMin && v < m.GraphXMax) {
            ++count;
            // RangeFirst is set only when some peak falls inside; with none, it keeps its earlier
            // value and RangeCount becomes 0.
            if (count == 1) m.RangeFirst = i;
            const size_t k = size_t(count), w = size_t(i);
            m.RangeColor.at(k) = m.GraphColor.at(w);
            m.RangeTwoTheta.at(k) = m.GraphTwoTheta.at(w);
            m.RangeD.at(k) = m.GraphD.at(w);
            m.RangeIntensity.at(k) = m.GraphIntensity.at(w);
            m.RangeName.at(k) = FixedText(m.GraphName.at(w), RangeNameLength);
            m.RangeHkl.at(k) = m.GraphHkl.at(w);
        }
    }
    m.RangeCount = count;
}

float autoWidth(const PlotModel& m, const std::vector<float>& x) {
    if (m.GraphPeakCount < 0 || m.GraphPeakCount > PeakCapacity) throw std::out_of_range("Subscript out of range");
    // After the sort this is the last minus the first peak. A single peak gives 0, which setTicks
    // rejects.
    return x.at(size_t(m.GraphPeakCount)) - x.at(1);
}

}  // namespace

void SetupPeakScale(PlotModel& m) {
    try {
        // Sorting first makes entry 1 and entry count the smallest and largest x, which autoWidth
        // and the extensions rely on.
        if (m.GraphXType == PlotMode::TwoTheta)
            SortPeaksTwoTheta(m);
        else
            SortPeaksD(m);

        if (m.GraphXType == PlotMode::TwoTheta) {
            if (m.GraphScaleType == PlotMode::Manual) {
                takeRange(m, m.GraphTwoTheta);
                const float step = setTicks(m, m.GraphXMin, m.GraphXMax - m.GraphXMin);
                setExtensions(m.RangeTwoTheta, m.RangeCount, step);
                // A descending two-theta scale loads the grid instead of filling it.
                if (m.GraphXAscending)
                    m.FillPeakGrid();
                else
                    m.LoadPeakGrid();
            }
            if (m.GraphScaleType == PlotMode::Auto) {
                const float step = setTicks(m, m.GraphTwoTheta.at(1), autoWidth(m, m.GraphTwoTheta));
                setExtensions(m.GraphTwoTheta, m.GraphPeakCount, step);
                if (m.GraphXAscending)
                    m.FillPeakGridAuto();
                else
                    m.LoadPeakGrid();
            }
        }
        if (m.GraphXType == PlotMode::dSpacing) {
            if (m.GraphScaleType == PlotMode::Manual) {
                takeRange(m, m.GraphD);
                const float step = setTicks(m, m.GraphXMin, m.GraphXMax - m.GraphXMin);
                setExtensions(m.RangeD, m.RangeCount, step);
                m.FillPeakGrid();
            }
            if (m.GraphScaleType == PlotMode::Auto) {
                const float step = setTicks(m, m.GraphD.at(1), autoWidth(m, m.GraphD));
                setExtensions(m.GraphD, m.GraphPeakCount, step);
            }
            // Runs for every d-spacing set-up, after the manual fill as well.
            m.FillPeakGridAuto();
        }
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Check scale and data for incorrect values"), vbExclamation,
               QStringLiteral("Plotting Error"));
        SetMousePointer(vbDefault);
    }
}
