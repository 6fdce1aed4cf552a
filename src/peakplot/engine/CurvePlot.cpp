/*
 * Draws curve-profile patterns on a picture. PlotCurvedTwoTheta draws the frame and sets the pen
 * width first, because CurvePassOf builds the pass from the picture after its axes. DrawCurvePass
 * then turns the window's pass into items with CurveProfiles and hands them to DrawCurveItems,
 * which draws them in order. A failure anywhere in the redraw is caught in one place and reported
 * in a message box.
 */
#include "peakplot/engine/CurvePlot.h"

#include <QString>
#include <optional>
#include <stdexcept>

#include "peakplot/engine/CurveGeometry.h"
#include "peakplot/engine/Labels.h"
#include "peakplot/engine/PlotModel.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"
#include "platform/Surface.h"

using namespace platform;

void DrawCurveItems(const PlotModel& m, Surface& s, const std::vector<CurveItem>& items) {
    // Every label is in the same font on the same scale: its height is
    // measured once, at the first label.
    std::optional<double> labelHeight;
    for (const CurveItem& c : items) {
        if (c.kind == CurveItem::Segment) {
            // The pen colour is changed only when it differs, so a run of lines in one colour sets
            // it once.
            if (s.ForeColor() != c.color) s.setForeColor(c.color);
            s.Line(c.x1, c.y1, c.x2, c.y2);
            continue;
        }
        const QString text = PeakLabelText(m, c.peak);
        ApplyLabelFont(s);
        s.setForeColor(c.color);
        s.CurrentX = c.x1;
        if (!labelHeight) labelHeight = s.TextHeight(QStringLiteral("1"));
        // Lifting the print position by one text height puts the label's lower edge on the apex.
        s.CurrentY = c.y1 - *labelHeight;
        s.Print(text);
    }
}

void DrawCurvePass(const PlotModel& m, Surface& s, CurveRenderer who) {
    if (const std::optional<CurvePass> pass = CurvePassOf(m, who)) DrawCurveItems(m, s, CurveProfiles(*pass));
}

void PlotCurved(PlotModel& m, Surface& s) { DrawCurvePass(m, s, CurveRenderer::Screen); }

void PlotCurvedTwoTheta(PlotModel& m, Surface& s) {
    bool dSpacing = false;
    try {
        m.PlotTopOffset = 4;
        DrawPlotFrame(m, s);
        s.setDrawWidth(m.GraphLineWidth);
        // Both branches draw the same screen pass; the flag only decides what the failure handler
        // below resets.
        dSpacing = m.GraphXType == PlotMode::dSpacing;
        if (dSpacing)
            PlotCurved(m, s);
        else
            DrawCurvePass(m, s, CurveRenderer::Screen);
        s.setDrawStyle(vbSolid);
    } catch (const std::exception& e) {
        SetMousePointer(vbDefault);
        // A failure along d-spacing resets no setting.
        if (dSpacing)
            s.setDrawStyle(vbSolid);
        else
            ResetAfterPlotError(m, s);
        // A RuntimeError is reported by its own description, any other exception by what().
        const auto* runtime = dynamic_cast<const RuntimeError*>(&e);
        MsgBox(runtime ? runtime->description() : QString::fromUtf8(e.what()), vbExclamation,
               QStringLiteral("Plotting Error"));
    }
}
