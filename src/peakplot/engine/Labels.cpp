/*
 * Holds the steps every peak-pattern redraw shares, and the placing of peak labels. DrawPlotFrame
 * opens a redraw. PeakLabelText and ApplyLabelFont give a label its text and the program-wide font
 * kept in FontName, FontSize and the other font globals. A placed label goes from a grid row
 * through GridRowPeak, which maps the row to the peak list the plot draws, to PeakTopOf, which
 * finds where that peak stands. DrawPeakLabels then stores it as a new placed label and prints it.
 * ResetAfterPlotError restores fixed values after a failed redraw.
 */
#include "peakplot/engine/Labels.h"

#include <cmath>

#include "peakplot/engine/Axes.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/PlotSettings.h"
#include "platform/Surface.h"
#include "platform/Vb.h"

using namespace platform;

void DrawPlotFrame(PlotModel& m, Surface& s) {
    s.setDrawStyle(vbSolid);
    if (m.GraphXAscending)
        DrawAxesAscending(m, s);
    else
        DrawAxesDescending(m, s);
    // Annotations come after the axes, so they lie over them.
    DrawAnnotations(m, s);
}

QString PeakLabelText(const PlotModel& m, int i) {
    const QString& type = m.GraphLabelType;
    const bool manual = m.GraphScaleType == PlotMode::Manual;
    const size_t k = size_t(i);
    QString text;
    if (type == LabelKind::Code) {
        // Under Manual, range peak i is window peak RangeFirst + i - 1: with RangeFirst 5, range
        // peak 2 is labelled 6.
        text = vb::Format(manual ? m.RangeFirst + i - 1 : i, QStringLiteral("###"));
    } else if (type == LabelKind::TwoTheta) {
        text = vb::Format(manual ? m.RangeTwoTheta.at(k) : m.GraphTwoTheta.at(k), QStringLiteral("#0.0#"));
    } else if (type == LabelKind::dSpacing) {
        text = vb::Format(manual ? m.RangeD.at(k) : m.GraphD.at(k), QStringLiteral("#0.0##"));
    } else if (type == LabelKind::Intensity) {
        text = vb::CStr(manual ? m.RangeIntensity.at(k) : m.GraphIntensity.at(k));
    } else if (type == LabelKind::Name) {
        text = manual ? m.RangeName.at(k) : m.GraphName.at(k);
    } else if (type == LabelKind::hkl) {
        text = manual ? m.RangeHkl.at(k) : m.GraphHkl.at(k);
    } else if (type == LabelKind::Text) {
        text = UserLabel;
    }
    // Leading blanks are trimmed from every kind of text; a label type that no branch matches
    // gives an empty text.
    return vb::LTrim(text);
}

void ApplyLabelFont(Surface& s) {
    s.setFontSize(FontSize);
    s.setFontName(FontName);
    s.setFontSize(FontSize);
    s.setFontItalic(FontItalic);
    s.setFontBold(FontBold);
    s.setFontUnderline(FontUnderline);
}

void ResetAfterPlotError(PlotModel& m, Surface& s) {
    m.DrawFontColor = double(RGB(128, 0, 128));
    m.GraphPeakWidth = 0.009f;
    m.GraphXRDColor = 0;
    FontBold = false;
    FontName = QStringLiteral("Arial");
    FontItalic = false;
    FontUnderline = false;
    FontSize = 8;
    LineWidth = 1;
    s.setDrawStyle(vbSolid);
}

std::optional<GridPeak> GridRowPeak(const PlotModel& m, int row) {
    const bool twoTheta = m.GraphXType == PlotMode::TwoTheta;
    const bool dSpacing = m.GraphXType == PlotMode::dSpacing;
    const bool manual = m.GraphScaleType == PlotMode::Manual;
    const bool automatic = m.GraphScaleType == PlotMode::Auto;
    if (!(twoTheta || dSpacing) || !(manual || automatic)) return std::nullopt;
    const int n = std::min(m.GraphPeakCount, PeakCapacity);
    if (automatic) {
        if (row < 1 || row > n) return std::nullopt;
        // Along two-theta in descending order the grid lists peaks from the highest x: with 10
        // peaks, row 1 is peak 10 and row 10 is peak 1.
        const int i = (twoTheta && !m.GraphXAscending) ? n + 1 - row : row;
        return GridPeak{i, i, false};
    }
    if (twoTheta && !m.GraphXAscending) {
        // The grid lists only the range, highest x first.
        const int count = std::min(m.RangeCount, PeakCapacity);
        if (row < 1 || row > count) return std::nullopt;
        // With 4 range peaks, row 1 is range peak 4; the drawn and shown indices are the same.
        const int k = count + 1 - row;
        return GridPeak{k, k, true};
    }
    // The grid lists every window peak; only those inside the range are drawn.
    if (row < 1 || row > n) return std::nullopt;
    // Here the row is a window peak number, and subtracting the range start gives its range index:
    // with RangeFirst 5, row 7 is range peak 3 and is shown as 7.
    const int k = row - m.RangeFirst + 1;
    if (m.RangeCount < 1 || k < 1 || k > m.RangeCount) return std::nullopt;
    return GridPeak{k, row, true};
}

PeakPoint PeakTopOf(const PlotModel& m, const GridPeak& peak) {
    const size_t k = size_t(peak.drawn);
    const bool d = m.GraphXType == PlotMode::dSpacing;
    const float v = peak.manual ? (d ? m.RangeD.at(k) : m.RangeTwoTheta.at(k)) : (d ? m.GraphD.at(k) : m.GraphTwoTheta.at(k));
    const float intensity = peak.manual ? m.RangeIntensity.at(k) : m.GraphIntensity.at(k);
    // On a curve plot the point is the profile's apex; otherwise it is the stick top at the peak's
    // x.
    if (m.GraphCurvePlot) return CurveApexOf(m, v, intensity);
    return PeakPoint{PeakX(m, v), StickTopOf(m, intensity)};
}

void DrawPeakLabels(PlotModel& m, Surface& s, int row) {
    m.PlotReady = 0;
    // However it ends, the window is ready again and labels no further peak.
    struct Done {
        PlotModel& m;
        ~Done() {
            m.PlotReady = 1;
            m.GraphLabelType = LabelKind::None;
        }
    } done{m};
    const std::optional<GridPeak> peak = GridRowPeak(m, row);
    if (peak) {
        const int n = m.AddLabel();
        const size_t e = size_t(n);
        const PeakPoint top = PeakTopOf(m, *peak);
        m.LabelX[e] = top.x;
        m.LabelY[e] = top.y;
        m.LabelSize[e] = vb::CIntUnchecked(FontSize);
        m.LabelFontName[e] = FontName;
        m.LabelBold[e] = FontBold;
        m.LabelItalic[e] = FontItalic;
        m.LabelUnderline[e] = FontUnderline;

        const size_t k = size_t(peak->drawn);
        const bool manual = peak->manual;
        const float color = manual ? m.RangeColor.at(k) : m.GraphColor.at(k);
        // The stored colour is rounded to a whole number and kept to its low 24 bits.
        m.LabelColor[e] = long(std::llround(color)) & 0xFFFFFF;
        s.setForeColor(uint32_t(m.LabelColor[e]));

        const QString& type = m.GraphLabelType;
        QString text;
        // Code labels use the grid's number (shown), so the label matches the grid row even when
        // the plot draws only the range.
        if (type == LabelKind::Code)
            text = vb::Format(peak->shown, QStringLiteral("###"));
        else if (type == LabelKind::TwoTheta)
            text = vb::Format(manual ? m.RangeTwoTheta.at(k) : m.GraphTwoTheta.at(k), QStringLiteral("#0.0#"));
        else if (type == LabelKind::dSpacing)
            text = vb::Format(manual ? m.RangeD.at(k) : m.GraphD.at(k), QStringLiteral("#0.0##"));
        else if (type == LabelKind::Intensity)
            text = vb::Format(manual ? m.RangeIntensity.at(k) : m.GraphIntensity.at(k), QStringLiteral("###"));
        else if (type == LabelKind::hkl)
            text = manual ? m.RangeHkl.at(k) : m.GraphHkl.at(k);
        else if (type == LabelKind::Name)
            text = manual ? m.RangeName.at(k) : m.GraphName.at(k);
        else if (type == LabelKind::Text)
            text = UserLabel;
        m.LabelText[e] = text;

        double h;
        if (manual) {
            ApplyLabelFont(s);
            h = s.TextHeight(QStringLiteral("1"));
        } else {
            h = s.TextHeight(QStringLiteral("1"));
            ApplyLabelFont(s);
        }
        // Lifting the print position by one text height puts the text's lower edge on the peak
        // top, as PrintPlacedLabels does on a redraw.
        s.CurrentX = m.LabelX[e];
        s.CurrentY = m.LabelY[e] - h;
        s.Print(text);
    }
}
