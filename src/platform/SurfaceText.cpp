#include "platform/SurfaceText.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace platform {

namespace {

// Lines kept over all fonts before everything kept is dropped: far more
// than the texts of one picture, far less memory than the picture itself.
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

void SurfaceText::select(const QFont& font, const QPaintDevice* device, const QFontMetricsF& fm) {
    m_key = font.key() + QLatin1Char('@') + QString::number(device->logicalDpiX()) + QLatin1Char('x') +
            QString::number(device->logicalDpiY());
    m_lines = &m_fonts[m_key];
    m_fm = &fm;
    m_device = device;
    m_decorated = font.underline() || font.strikeOut() || font.overline();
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

double SurfaceText::advance(const QString& line) {
    Entry& e = entry(line);
    if (e.advance < 0) e.advance = m_fm->horizontalAdvance(line);
    return e.advance;
}

void SurfaceText::draw(QPainter& p, const QPointF& baseline, const QString& line) {
    Entry& e = entry(line);
    if (!e.shaped) {
        e.shaped = true;
        e.plain = !m_decorated && plainText(line);
        if (e.plain) {
            // The line laid out as drawText lays it out: in the painter's
            // font (resolved for the device), left to right from the origin.
            QTextLayout layout(line, p.font(), m_device);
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
    }
    if (!e.plain) {
        p.drawText(baseline, line);
        return;
    }
    for (const QGlyphRun& run : e.glyphs) p.drawGlyphRun(baseline, run);
}

}  // namespace platform
