/*
 * Turns a scan window's peak data into label texts and prints them on a Surface. ScanLabelText
 * formats one peak by the window's ScanLabelType. PlotLabelsAll calls it afresh for every
 * extracted peak at each drawing. BuildPeakLabels instead freezes a text, an apex position and the
 * program's peak-label font into the parallel Label arrays, and PlotLabels1 replays those arrays.
 * ClearPlacedLabels drops them back to their unused entry 0. Both drawing functions move the
 * surface's current point and leave its font at the last label printed.
 */
#include "scan/ScanLabels.h"

#include <cmath>

#include "peakplot/PlotSettings.h"
#include "platform/Surface.h"
#include "platform/Vb.h"
#include "scan/ScanModel.h"

using platform::Surface;

namespace {

// The height of "1" in the surface's current font, as a positive number of
// intensity units.
double digitHeight(Surface& s) { return std::fabs(s.TextHeight(QStringLiteral("1"))); }

void printAt(Surface& s, double x, double y, const QString& text) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(text);
}

}  // namespace

// Types are tested in turn. The per-peak kinds read with at(), so a k outside the arrays throws
// std::out_of_range; Code and Text index nothing.
QString ScanLabelText(const ScanModel& m, int k) {
    const QString& type = m.ScanLabelType;
    const size_t i = size_t(k);
    if (type == LabelKind::Code) return vb::Format(k, QStringLiteral("###"));
    if (type == LabelKind::TwoTheta) return vb::Format(m.ScanPeakTwoTheta.at(i), QStringLiteral("#0.0#"));
    if (type == LabelKind::dSpacing) return vb::Format(m.ScanPeakD.at(i), QStringLiteral("#0.0##"));
    if (type == LabelKind::Intensity) return vb::Format(m.ScanPeakIntensity.at(i), QStringLiteral("###"));
    if (type == LabelKind::hkl) return m.ScanPeakHkl.at(i);
    if (type == LabelKind::Name) return m.ScanPeakName.at(i);
    if (type == LabelKind::Text) return UserLabel;
    return QString();
}

bool BuildPeakLabels(ScanModel& m, int row) {
    // Rows count from 1 like the peaks. A rejected row returns before LabelCount is incremented,
    // so nothing changes.
    if (row < 1 || row > m.ScanPeakCount) return false;
    const int n = ++m.LabelCount;
    // Every array grows to n + 1 so index n is valid and entry 0 stays unused; the arrays must
    // keep one common length.
    m.LabelText.resize(size_t(n) + 1);
    m.LabelX.resize(size_t(n) + 1);
    m.LabelY.resize(size_t(n) + 1);
    m.LabelFontName.resize(size_t(n) + 1);
    m.LabelSize.resize(size_t(n) + 1);
    m.LabelBold.resize(size_t(n) + 1);
    m.LabelItalic.resize(size_t(n) + 1);
    m.LabelUnderline.resize(size_t(n) + 1);
    m.LabelColor.resize(size_t(n) + 1);
    const size_t i = size_t(n);
    // The label sits on the peak's apex in data units; the lift above it is added only when drawn.
    m.LabelX[i] = m.ScanPeakTwoTheta.at(size_t(row));
    m.LabelY[i] = m.ScanPeakIntensity.at(size_t(row));
    m.LabelSize[i] = vb::CIntUnchecked(FontSize);
    m.LabelFontName[i] = FontName;
    m.LabelBold[i] = FontBold;
    m.LabelItalic[i] = FontItalic;
    m.LabelUnderline[i] = FontUnderline;
    m.LabelColor[i] = 0;
    // The text is fixed now, so a later change of label type leaves placed labels as they are.
    m.LabelText[i] = ScanLabelText(m, row);
    return true;
}

void PlotLabelsAll(ScanModel& m, Surface& s) {
    for (int k = 1; k <= m.ScanPeakCount; ++k) {
        const QString text = ScanLabelText(m, k);
        // Measured in the font the surface holds before the label's own.
        const double y = m.ScanPeakIntensity[size_t(k)] + digitHeight(s);
        s.setFontSize(FontSize);
        s.setFontName(FontName);
        s.setFontSize(FontSize);
        s.setFontItalic(FontItalic);
        s.setFontBold(FontBold);
        s.setFontUnderline(FontUnderline);
        s.setForeColor(0);
        printAt(s, m.ScanPeakTwoTheta[size_t(k)], y, text);
    }
}

void PlotLabels1(ScanModel& m, Surface& s) {
    for (int n = 1; n <= m.LabelCount; ++n) {
        const size_t i = size_t(n);
        // The lift is measured in whatever font the previous label left on the surface; the first
        // label uses the font the surface held before.
        const double y = m.LabelY.at(i) + digitHeight(s);
        s.setFontName(m.LabelFontName.at(i));
        s.setFontSize(m.LabelSize.at(i));
        s.setFontItalic(m.LabelItalic.at(i));
        s.setFontBold(m.LabelBold.at(i));
        s.setFontUnderline(m.LabelUnderline.at(i));
        // The stored colour is truncated to an integer and only its low 24 bits, the RGB part, are
        // kept.
        s.setForeColor(uint32_t(int64_t(m.LabelColor.at(i))) & 0xFFFFFF);
        printAt(s, m.LabelX.at(i), y, m.LabelText.at(i));
    }
}

void ClearPlacedLabels(ScanModel& m) {
    m.LabelCount = 0;
    // assign(1, ...) keeps entry 0 so numbering from 1 still holds; the font arrays keep their old
    // length.
    m.LabelText.assign(1, QString());
    m.LabelX.assign(1, 0.0f);
    m.LabelY.assign(1, 0.0f);
}
