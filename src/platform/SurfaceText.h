// What a surface keeps of the texts it writes, per font and device: each
// line's advance as QFontMetricsF measures it and, for the screen, its
// shaped glyphs.  A text written again (the peak labels and axis numbers of
// every redraw) is then neither measured nor shaped again; what is drawn
// and measured stays exactly what Qt gives for the text.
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
    void select(const QFont& font, const QPaintDevice* device, const QFontMetricsF& fm);

    // The advance of one line in the current font, as fm.horizontalAdvance.
    double advance(const QString& line);

    // Draws one line as QPainter::drawText(baseline, line) draws it, in the
    // painter's font (the current font) and pen.  A line of printable ASCII
    // in a font without lines through or under it is shaped once and drawn
    // from its glyphs; any other goes to drawText.
    void draw(QPainter& p, const QPointF& baseline, const QString& line);

private:
    struct Entry {
        double advance = -1;     // not measured yet
        bool shaped = false;
        bool plain = false;      // drawn from its glyphs
        QList<QGlyphRun> glyphs; // positions from the baseline's left end
    };
    Entry& entry(const QString& line);

    // Fonts, by font and resolution, each with its lines.
    QHash<QString, QHash<QString, Entry>> m_fonts;
    QString m_key;  // of the current font
    QHash<QString, Entry>* m_lines = nullptr;
    const QFontMetricsF* m_fm = nullptr;
    const QPaintDevice* m_device = nullptr;
    bool m_decorated = false;  // the current font has a line through or under it
    int m_count = 0;           // lines kept over all fonts
};

}  // namespace platform
