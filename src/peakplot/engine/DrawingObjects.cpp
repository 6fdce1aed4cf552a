/*
 * Keeps and draws the objects a user places on a plot picture. Every list is 1-based: entry 0 is
 * never read, and each count names the last valid index. AddLabel grows the label lists.
 * DrawAnnotations draws boxes, lines and texts first and the placed labels last, so labels lie
 * over them.
 */
#include "peakplot/engine/DrawingObjects.h"

#include "platform/Surface.h"

using namespace platform;

DrawingObjects::DrawingObjects() {
    // Entry 0 of every growing list stays unused.
    LabelText.resize(1);
    LabelX.resize(1);
    LabelY.resize(1);
    LabelFontName.resize(1);
    LabelSize.resize(1);
    LabelBold.resize(1);
    LabelItalic.resize(1);
    LabelUnderline.resize(1);
    LabelColor.resize(1);
    BoxX1.resize(1);
    BoxY1.resize(1);
    BoxX2.resize(1);
    BoxY2.resize(1);
    LineX1.resize(1);
    LineY1.resize(1);
    LineX2.resize(1);
    LineY2.resize(1);
    TextString.resize(1);
    TextX.resize(1);
    TextY.resize(1);
    TextFontName.resize(1);
    TextFontSize.resize(1);
    TextFontBold.resize(1);
    TextFontItalic.resize(1);
    TextColor.resize(1);
}

int DrawingObjects::AddLabel() {
    ++LabelCount;
    // Every label list is resized to LabelCount + 1. From an empty set, the first call returns 1
    // and leaves lists of two entries. The new entry holds default values until the caller fills
    // it.
    const size_t n = size_t(LabelCount) + 1;
    LabelText.resize(n);
    LabelX.resize(n);
    LabelY.resize(n);
    LabelFontName.resize(n);
    LabelSize.resize(n);
    LabelBold.resize(n);
    LabelItalic.resize(n);
    LabelUnderline.resize(n);
    LabelColor.resize(n);
    return LabelCount;
}

void DrawDrawnObjects(const DrawingObjects& d, Surface& s) {
    s.setForeColor(0);
    // Indices run from 1 to the count and are read with at(), so a count larger than its lists
    // throws std::out_of_range instead of reading past them.
    for (int i = 1; i <= d.BoxCount; ++i) {
        const size_t k = size_t(i);
        s.Line(d.BoxX1.at(k), d.BoxY1.at(k), d.BoxX2.at(k), d.BoxY2.at(k), 0u, LineShape::Box);
    }
    for (int i = 1; i <= d.LineCount; ++i) {
        const size_t k = size_t(i);
        s.Line(d.LineX1.at(k), d.LineY1.at(k), d.LineX2.at(k), d.LineY2.at(k), 0u);
    }
    for (int i = 1; i <= d.TextCount; ++i) {
        const size_t k = size_t(i);
        s.setFontSize(d.TextFontSize.at(k));
        s.setFontName(d.TextFontName.at(k));
        s.setFontSize(d.TextFontSize.at(k));
        s.setFontBold(d.TextFontBold.at(k));
        s.setFontItalic(d.TextFontItalic.at(k));
        s.setFontUnderline(false);  // texts carry no underline of their own
        s.setForeColor(uint32_t(d.TextColor.at(k)));
        s.CurrentX = d.TextX.at(k);
        s.CurrentY = d.TextY.at(k);
        s.Print(d.TextString.at(k));
    }
}

void PrintPlacedLabels(const DrawingObjects& d, Surface& s) {
    for (int i = 1; i <= d.LabelCount; ++i) {
        const size_t k = size_t(i);
        s.setFontSize(d.LabelSize.at(k));
        s.setFontName(d.LabelFontName.at(k));
        s.setFontSize(d.LabelSize.at(k));
        s.setFontItalic(d.LabelItalic.at(k));
        s.setFontBold(d.LabelBold.at(k));
        s.setFontUnderline(d.LabelUnderline.at(k));
        s.setForeColor(uint32_t(d.LabelColor.at(k)));
        // Each label's height is measured after its own font is set, since labels differ in font.
        // Subtracting it puts the lower edge of the text on the stored point.
        const double h = s.TextHeight(QStringLiteral("1"));
        s.CurrentX = d.LabelX.at(k);
        s.CurrentY = d.LabelY.at(k) - h;
        s.Print(d.LabelText.at(k));
    }
}

void DrawAnnotations(DrawingObjects& d, Surface& s) {
    DrawDrawnObjects(d, s);
    PrintPlacedLabels(d, s);
}
