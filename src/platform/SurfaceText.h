// What a surface keeps of the texts it writes, per font and device: each
// line's advance as QFontMetricsF measures it and, for the screen, the
// glyphs of a line written more than once.  A text written again (the peak
// labels and axis numbers of every redraw) is then neither measured nor
// shaped again; what is drawn and measured stays exactly what Qt gives for
// the text.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace platform {

class SurfaceText {
public:
    // Makes the font on the device (its metrics `fm`) the one measured and
    // drawn, keeping what is known of it and of the fonts used before.
    // `glyphs`: lines are drawn from glyphs shaped once (the screen).
    void select(const QFont& font, const QPaintDevice* device, const QFontMetricsF& fm, bool glyphs);

    // The current font's height and ascent, as fm gives them.
    double height() const { return m_height; }
    double ascent() const { return m_ascent; }

    // The advance of one line in the current font, as fm.horizontalAdvance.
    double advance(const QString& line);

    // Draws one line as QPainter::drawText(baseline, line) draws it, in the
    // painter's font (the current font) and pen.  A line of printable ASCII
    // in a font without lines over, through or under it is drawn from its
    // glyphs from its second time on; any other goes to drawText.
    void draw(QPainter& p, const QPointF& baseline, const QString& line);

private:
    struct Entry {
        double advance = -1;      // not measured yet
        int written = 0;          // times drawn before it was shaped
        bool shaped = false;      // glyphs made, or found not to be made
        QList<QGlyphRun> glyphs;  // positions from the baseline's left end; none: drawText draws
    };
    Entry& entry(const QString& line);
    // Lays the line out as drawText does: its glyphs.
    void shape(Entry& e, const QString& line) const;

    // Fonts, by font and resolution, each with its lines.
    QHash<QString, QHash<QString, Entry>> m_fonts;
    QString m_key;  // of the current font
    QHash<QString, Entry>* m_lines = nullptr;
    QFont m_font;
    const QFontMetricsF* m_fm = nullptr;
    const QPaintDevice* m_device = nullptr;
    double m_height = 0, m_ascent = 0;
    bool m_glyphs = false;  // lines of printable ASCII are drawn from glyphs
    int m_count = 0;        // lines kept over all fonts
};

}  // namespace platform
