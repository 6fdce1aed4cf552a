#include "platform/SurfaceText.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace platform {

namespace {

// Lines kept over all fonts before everything kept is dropped: the labels
// of the largest picture (a scan's 20 000 peaks), a few hundred bytes each.
constexpr int KeptLines = 20000;

// Characters that Qt lays out alike in a line and in drawText: no tabs,
// controls or other scripts.
bool plainText(const QString& line) {
    if (line.isEmpty()) return false;
    for (const QChar c : line)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

}  // namespace

void SurfaceText::select(const QFont& font, const QPaintDevice* device, const QFontMetricsF& fm, bool glyphs) {
    m_key = font.key() + QLatin1Char('@') + QString::number(device->logicalDpiX()) + QLatin1Char('x') +
            QString::number(device->logicalDpiY());
    m_lines = &m_fonts[m_key];
    m_font = font;
    m_fm = &fm;
    m_device = device;
    m_height = fm.height();
    m_ascent = fm.ascent();
    m_glyphs = glyphs && !font.underline() && !font.strikeOut() && !font.overline();
}

SurfaceText::Entry& SurfaceText::entry(const QString& line) {
    auto it = m_lines->find(line);
    if (it != m_lines->end()) return *it;
    if (++m_count > KeptLines) {
        m_fonts.clear();
        m_lines = &m_fonts[m_key];
        m_count = 1;
    }
    return *m_lines->insert(line, Entry{});
}

void SurfaceText::shape(Entry& e, const QString& line) const {
    e.shaped = true;
    if (!m_glyphs || !plainText(line)) return;
    // A line of printable ASCII laid out on the device has the glyphs that
    // drawText draws, left to right from the origin.
    QTextLayout layout(line, m_font, m_device);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    layout.endLayout();
    const QPointF origin(l.x(), l.y() + l.ascent());
    e.glyphs = l.glyphRuns();
    for (QGlyphRun& run : e.glyphs) {
        QList<QPointF> at = run.positions();
        for (QPointF& q : at) q -= origin;
        run.setPositions(at);
    }
}

double SurfaceText::advance(const QString& line) {
    Entry& e = entry(line);
    if (e.advance < 0) e.advance = m_fm->horizontalAdvance(line);
    return e.advance;
}

void SurfaceText::draw(QPainter& p, const QPointF& baseline, const QString& line) {
    Entry& e = entry(line);
    // A line written once costs no more than drawText: it is shaped when it
    // is written again.
    if (!e.shaped && ++e.written > 1) shape(e, line);
    // The glyphs are of the current font: a painter whose font differs (one
    // the device's own font completed) draws the text itself.
    if (e.glyphs.isEmpty() || !(p.font() == m_font)) {
        p.drawText(baseline, line);
        return;
    }
    for (const QGlyphRun& run : e.glyphs) p.drawGlyphRun(baseline, run);
}

}  // namespace platform
