// What a user places on a plot picture: drawn boxes, lines and texts, placed
// peak labels, the kind of object placed last (Undo follows it) and the font
// of new texts.  One structure held by every window model that draws on a
// plot picture; the screen and the printer draw it with DrawAnnotations.
#pragma once

#include <QString>
#include <vector>

namespace platform {
class Surface;
}

struct DrawingObjects {
    DrawingObjects();

    // ---- Placed peak labels (entries 1..LabelCount) -----------------------
    int LabelCount = 0;
    std::vector<QString> LabelText;
    std::vector<float> LabelX, LabelY;  // left edge and lower edge
    std::vector<QString> LabelFontName;
    std::vector<int> LabelSize;  // whole points
    std::vector<bool> LabelBold, LabelItalic, LabelUnderline;
    std::vector<long> LabelColor;
    // Appends one entry to the label lists and returns its index.
    int AddLabel();

    // ---- Drawn annotations (entries 1..count) ----------------------------
    int BoxCount = 0;
    std::vector<float> BoxX1, BoxY1, BoxX2, BoxY2;
    int LineCount = 0;
    std::vector<float> LineX1, LineY1, LineX2, LineY2;
    int TextCount = 0;
    std::vector<QString> TextString;
    std::vector<float> TextX, TextY;  // top-left corner
    std::vector<QString> TextFontName;
    std::vector<float> TextFontSize;
    std::vector<bool> TextFontBold, TextFontItalic;
    std::vector<long> TextColor;

    // ---- The kind of object placed (or tool chosen) last -----------------
    bool LastWasLabel = false, LastWasBox = false, LastWasLine = false, LastWasText = false;

    // ---- The font of new annotation texts --------------------------------
    QString DrawFontName = "Arial";
    float DrawFontSize = 10;
    bool DrawFontBold = false;
    bool DrawFontItalic = false;
    double DrawFontColor = 0;
};

// The boxes and lines (black) and the texts (each in its own font and
// colour, never underlined), in that order.
void DrawDrawnObjects(const DrawingObjects& d, platform::Surface& s);
// The placed labels, each in its own font and colour, its lower edge at its
// point, on the picture or the printed page.
void PrintPlacedLabels(const DrawingObjects& d, platform::Surface& s);
// The drawn objects, then the placed labels.
void DrawAnnotations(DrawingObjects& d, platform::Surface& s);
