/*
 * Maps user coordinates under a scale mode onto device pixels and draws lines, boxes, points,
 * polylines, text and pictures through the painter a subclass supplies. When recording is on, each
 * call is also stored as a Drawn entry, whether or not a painter exists. The font and its metrics
 * are cached and rebuilt only when the font, the metric device or that device's dpi changes. Print
 * lays out text, spaces, zones and tabs from the current position, CurrentX and CurrentY, which
 * every drawing call moves. ImageSurface paints into a QImage through a painter that image() and
 * resizeImage end.
 */
#include "platform/Surface.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <cmath>

#include "platform/CosmeticLine.h"
#include "platform/Vb.h"

namespace platform {

// ---- Print items --------------------------------------------------------

PrintItem::PrintItem(int value) : kind(Kind::Text) {
    // Non-negative numbers get a leading blank where the sign would be, and every number gets a
    // trailing blank: 5 gives " 5 " and -5 gives "-5 ". Widening to qint64 keeps the absolute
    // value of the smallest int from overflowing.
    text = (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(qint64(value))) +
           QStringLiteral(" ");
}
PrintItem::PrintItem(float value) : kind(Kind::Text), text(vb::Str(value) + QStringLiteral(" ")) {}
PrintItem::PrintItem(double value) : kind(Kind::Text), text(vb::StrD(value) + QStringLiteral(" ")) {}

namespace {

// CRLF, a lone CR and LF all end a line: "a\r\nb\rc" gives {"a", "b", "c"}. Empty parts are kept,
// so "a\n" gives two lines, the second empty.
QStringList splitLines(const QString& text) {
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return {text};  // one line
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// Falls back to 96 when there is no primary screen or it reports no positive dpi.
double screenDpi() {
    if (auto* s = QGuiApplication::primaryScreen()) {
        double d = s->logicalDotsPerInchX();
        if (d > 0) return d;
    }
    return 96.0;
}

void setImageDpi(QImage& image, double dpi) {
    // Converts inches to metres: 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780 dots per
    // metre.
    int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
}

}  // namespace

// ---- Surface ------------------------------------------------------------

Surface::Surface() = default;
Surface::~Surface() = default;

double Surface::unitsPerPixelX(int mode) const {
    const double dpi = dpiX();
    switch (mode) {
    case vbTwips: return 1440.0 / dpi;
    case vbPoints: return 72.0 / dpi;
    case vbPixels: return 1.0;
    case vbCharacters: return 1440.0 / dpi / 120.0;
    case vbInches: return 1.0 / dpi;
    case vbMillimeters: return 25.4 / dpi;
    case vbCentimeters: return 2.54 / dpi;
    default: {
        double w = deviceSize().width();
        return w > 0 ? m_width / w : 0.0;
    }
    }
}

double Surface::unitsPerPixelY(int mode) const {
    const double dpi = dpiY();
    switch (mode) {
    case vbTwips: return 1440.0 / dpi;
    case vbPoints: return 72.0 / dpi;
    case vbPixels: return 1.0;
    case vbCharacters: return 1440.0 / dpi / 240.0;
    case vbInches: return 1.0 / dpi;
    case vbMillimeters: return 25.4 / dpi;
    case vbCentimeters: return 2.54 / dpi;
    default: {
        double h = deviceSize().height();
        return h > 0 ? m_height / h : 0.0;
    }
    }
}

// Outside the user mode the origin is 0 and the extent is the device size in the mode's units: 800
// pixels at 96 dpi under twips give ScaleWidth 12000.
double Surface::ScaleLeft() const { return m_scaleMode == vbUser ? m_left : 0.0; }
double Surface::ScaleTop() const { return m_scaleMode == vbUser ? m_top : 0.0; }
double Surface::ScaleWidth() const {
    return m_scaleMode == vbUser ? m_width : deviceSize().width() * unitsPerPixelX(m_scaleMode);
}
double Surface::ScaleHeight() const {
    return m_scaleMode == vbUser ? m_height : deviceSize().height() * unitsPerPixelY(m_scaleMode);
}

// The check relies on vbUser and vbCentimeters bounding the valid modes. Entering the user mode
// keeps the current extent, measured in the old mode, with the origin at 0, so drawing does not
// jump. A zero extent (an empty device) becomes 1, so later divisions stay defined. Setting vbUser
// while already in it changes nothing.
void Surface::setScaleMode(int mode) {
    if (mode < vbUser || mode > vbCentimeters) throw RuntimeError::invalidPropertyValue();
    if (mode == vbUser) {
        if (m_scaleMode != vbUser) {
            double w = ScaleWidth(), h = ScaleHeight();
            m_left = 0;
            m_top = 0;
            m_width = w != 0 ? w : 1;
            m_height = h != 0 ? h : 1;
            m_scaleMode = vbUser;
        }
        return;
    }
    m_scaleMode = mode;
}

void Surface::setScaleLeft(double v) {
    // Switching first lets setScaleMode capture the extent before the origin is overwritten.
    setScaleMode(vbUser);
    m_left = v;
}
void Surface::setScaleTop(double v) {
    setScaleMode(vbUser);
    m_top = v;
}
void Surface::setScaleWidth(double v) {
    // Zero is refused because toDevice divides by the width. A negative width is allowed and runs
    // the axis from right to left.
    if (v == 0 || !std::isfinite(v)) throw RuntimeError::invalidPropertyValue();
    setScaleMode(vbUser);
    m_width = v;
}
void Surface::setScaleHeight(double v) {
    if (v == 0 || !std::isfinite(v)) throw RuntimeError::invalidPropertyValue();
    setScaleMode(vbUser);
    m_height = v;
}

// Corners may be given in either order: Scale(0, 100, 100, 0) gives height -100, which puts y =
// 100 at the top of the device.
void Surface::Scale(double x1, double y1, double x2, double y2) {
    if (x2 == x1 || y2 == y1) throw RuntimeError::invalidPropertyValue();
    m_scaleMode = vbUser;
    m_left = x1;
    m_top = y1;
    m_width = x2 - x1;
    m_height = y2 - y1;
}

// The stored user origin and extent stay, but go unused until the user mode returns.
void Surface::Scale() { m_scaleMode = vbTwips; }

// With a user scale of 0..100 on an 800-pixel device, x = 25 maps to 25 / 100 * 800 = 200.
double Surface::toDeviceX(double x) const {
    double w = ScaleWidth();
    return w == 0 ? 0.0 : (x - ScaleLeft()) / w * deviceSize().width();
}
double Surface::toDeviceY(double y) const {
    double h = ScaleHeight();
    return h == 0 ? 0.0 : (y - ScaleTop()) / h * deviceSize().height();
}
QPointF Surface::toDevice(double x, double y) const { return QPointF(toDeviceX(x), toDeviceY(y)); }
// The inverse of toDeviceX. A device with no width maps every pixel to the origin.
double Surface::toUserX(double deviceX) const {
    double dw = deviceSize().width();
    return dw == 0 ? ScaleLeft() : ScaleLeft() + deviceX / dw * ScaleWidth();
}
double Surface::toUserY(double deviceY) const {
    double dh = deviceSize().height();
    return dh == 0 ? ScaleTop() : ScaleTop() + deviceY / dh * ScaleHeight();
}

// Only the low 24 bits are kept. Changing the colour erases the whole device at once but leaves
// CurrentX and CurrentY where they were.
void Surface::setBackColor(uint32_t rgb) {
    m_backColor = rgb & 0xFFFFFF;
    eraseDevice();
    changed();
}

void Surface::setDrawWidth(int pixels) {
    if (pixels < 1 || pixels > 32767) throw RuntimeError::invalidPropertyValue();
    m_drawWidth = pixels;
}

void Surface::setDrawStyle(int style) {
    if (style < vbSolid || style > vbInsideSolid) throw RuntimeError::invalidPropertyValue();
    m_drawStyle = style;
}

// Results are cached by the trimmed lower-case name, so "Arial" and " arial " share one entry. A
// face the database does not list still counts when it resolves to a different family than a
// made-up name does.
bool Surface::isUsableFace(const QString& name) {
    static QHash<QString, bool> cache;
    const QString key = name.trimmed().toLower();
    if (key.isEmpty()) return false;
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return it.value();
    bool ok = QFontDatabase::hasFamily(name.trimmed());
    if (!ok) {
        // A face that fontconfig maps on purpose (Arial to Liberation Sans)
        // resolves to another family than a face nobody knows.
        static const QString fallback = QFontInfo(QFont(QStringLiteral("Korvane No Such Face"))).family();
        const QString resolved = QFontInfo(QFont(name.trimmed())).family();
        ok = resolved.compare(fallback, Qt::CaseInsensitive) != 0;
    }
    cache.insert(key, ok);
    return ok;
}

// The stored name is trimmed. The font itself is rebuilt later, by qfont.
void Surface::setFontName(const QString& name) {
    if (name == m_fontName) return;  // the face in use
    if (!isUsableFace(name)) throw RuntimeError::invalidPropertyValue();
    m_fontName = name.trimmed();
    m_fontChanged = true;
}

void Surface::setFontSize(double points) {
    // The negated test also refuses NaN, which no comparison would catch.
    if (!(points > 0) || points > 2160) throw RuntimeError::invalidPropertyValue();
    if (points == m_fontSize) return;
    m_fontSize = points;
    m_fontChanged = true;
}

// Rebuilds lazily from the stored attributes. Resetting the metrics makes the next metrics() call
// measure the new font.
QFont Surface::qfont() const {
    if (m_fontChanged) {
        m_font = QFont(m_fontName);
        m_font.setPointSizeF(m_fontSize);
        m_font.setBold(m_bold);
        m_font.setItalic(m_italic);
        m_font.setUnderline(m_underline);
        m_fontChanged = false;
        m_metrics.reset();
    }
    return m_font;
}

// Calling qfont first may drop the metrics, so the test below rebuilds them. They are also rebuilt
// when the metric device or its logical dpi changes, and m_text is given the same font and
// measures.
const QFontMetricsF& Surface::metrics() const {
    const QFont f = qfont();  // drops metrics of an older font
    QPaintDevice* device = metricDevice();
    const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    if (!m_metrics || device != m_metricsDevice || dpiX != m_metricsDpi.width() || dpiY != m_metricsDpi.height()) {
        m_metrics.emplace(f, device);
        m_metricsDevice = device;
        m_metricsDpi = QSize(dpiX, dpiY);
        m_text.select(f, device, *m_metrics, drawsKeptGlyphs());
    }
    return *m_metrics;
}

// Every drawn entry carries the draw width and style in force at the time of the call.
Drawn Surface::base(Drawn::Kind kind, uint32_t color) const {
    Drawn d;
    d.kind = kind;
    d.color = color;
    d.width = m_drawWidth;
    d.style = m_drawStyle;
    return d;
}

Drawn Surface::base(Drawn::Kind kind, uint32_t color, double x1, double y1, double x2, double y2, QPointF p1,
                    QPointF p2) const {
    Drawn d = base(kind, color);
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.p1 = p1;
    d.p2 = p2;
    return d;
}

void Surface::record(const Drawn& d) {
    if (m_recording) m_drawn.push_back(d);
}

// Rebuilds the pen only when something differs from the last call, including the painter's pen,
// brush or antialiasing having been changed by other code, such as a filled box's brush or text's
// pen.
void Surface::applyPen(QPainter& p, uint32_t color) {
    // Dash lengths as on a 96 dpi screen, scaled to the device.
    const double dpi = dpiX();
    if (&p == m_penPainter && color == m_penColor && m_drawWidth == m_penWidth && m_drawStyle == m_penStyle &&
        dpi == m_penDpi && p.pen() == m_pen && p.brush().style() == Qt::NoBrush &&
        !p.testRenderHint(QPainter::Antialiasing))
        return;
    QPen pen(toQColor(color));
    pen.setCosmetic(true);
    pen.setWidth(m_drawWidth);
    pen.setCapStyle(m_drawWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Dash styles apply only to one-pixel pens; wider pens draw solid, except that invisible stays
    // invisible at any width.
    int style = m_drawWidth == 1 ? m_drawStyle : vbSolid;
    if (m_drawStyle == vbInvisible) style = vbInvisible;
    // The dash scale never drops below 1. A 600-dpi device gives k = 6.25, so a dash is 112.5
    // pixels long.
    const double k = std::max(1.0, dpi / 96.0);
    switch (style) {
    case vbDash: pen.setDashPattern({18 * k, 6 * k}); break;
    case vbDot: pen.setDashPattern({3 * k, 3 * k}); break;
    case vbDashDot: pen.setDashPattern({9 * k, 6 * k, 3 * k, 6 * k}); break;
    case vbDashDotDot: pen.setDashPattern({9 * k, 3 * k, 3 * k, 3 * k, 3 * k, 3 * k}); break;
    case vbInvisible: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    m_penPainter = &p;
    m_penColor = color;
    m_penWidth = m_drawWidth;
    m_penStyle = m_drawStyle;
    m_penDpi = dpi;
    m_pen = pen;
}

// The entry is recorded before any painting, so a surface without a painter still records, and
// still moves the position to the second corner.
void Surface::Line(double x1, double y1, double x2, double y2, std::optional<uint32_t> color, LineShape shape) {
    const uint32_t c = color.value_or(m_foreColor) & 0xFFFFFF;
    const QPointF p1 = toDevice(x1, y1), p2 = toDevice(x2, y2);
    if (m_recording) {
        record(base(shape == LineShape::Segment ? Drawn::Line
                    : shape == LineShape::Box   ? Drawn::Box
                                                : Drawn::FilledBox,
                    c, x1, y1, x2, y2, p1, p2));
    }
    if (QPainter* p = painter()) {
        applyPen(*p, c);
        if (shape == LineShape::Segment) {
            if (p1 == p2)
                p->drawPoint(p1);
            else
                p->drawLine(p1, p2);
        } else {
            QRectF r = QRectF(p1, p2).normalized();
            // Setting the brush also fills the rectangle drawn next. The brush stays set, which
            // makes the next applyPen rebuild the pen.
            if (shape == LineShape::FilledBox) {
                p->fillRect(r, toQColor(c));
                p->setBrush(toQColor(c));
            }
            p->drawRect(r);
        }
        changed();
    }
    CurrentX = x2;
    CurrentY = y2;
}

void Surface::Polyline(std::span<const QPointF> points, std::optional<uint32_t> color) {
    // With fewer than two points, nothing is drawn or recorded and the position stays put.
    if (points.size() < 2) return;
    const uint32_t c = color.value_or(m_foreColor) & 0xFFFFFF;
    // The device points, by the same arithmetic as toDevice (the scale read
    // once, not once a point).
    const double left = ScaleLeft(), top = ScaleTop(), w = ScaleWidth(), h = ScaleHeight();
    const QSizeF dev = deviceSize();
    const double dw = dev.width(), dh = dev.height();
    // The buffer is a member, so repeated polylines reuse its storage.
    std::vector<QPointF>& device = m_deviceBuffer;
    device.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        device[i] = QPointF(w == 0 ? 0.0 : (points[i].x() - left) / w * dw,
                            h == 0 ? 0.0 : (points[i].y() - top) / h * dh);
    if (m_recording) {
        Drawn d = base(Drawn::Polyline, c);
        d.x1 = points.front().x();
        d.y1 = points.front().y();
        d.x2 = points.back().x();
        d.y2 = points.back().y();
        d.p1 = device.front();
        d.p2 = device.back();
        d.points.assign(points.begin(), points.end());
        d.devicePoints = device;
        record(d);
    }
    if (QPainter* p = painter()) {
        applyPen(*p, c);
        // Each segment drawn as Line draws it: a polyline of the same
        // points, or the segments given in one call, differ by a pixel here
        // and there and run dashes on across the segments.  A segment of no
        // length is a point.  With a plain one-pixel pen on an image, the
        // segments inside it are set straight into the image (the same
        // pixels; the segments of one colour may come in any order).
        if (p->pen().style() != Qt::NoPen) {
            QImage* direct = cosmeticSegmentImage(*p);
            const QRgb rgb = toQColor(c).rgb();
            for (size_t i = 1; i < device.size(); ++i) {
                if (device[i] == device[i - 1])
                    p->drawPoint(device[i]);
                else if (!direct || !drawCosmeticSegment(*direct, device[i - 1], device[i], rgb))
                    p->drawLine(device[i - 1], device[i]);
            }
        }
        changed();
    }
    CurrentX = points.back().x();
    CurrentY = points.back().y();
}

// Draws from the current position, which Line then moves to the end point.
void Surface::LineTo(double x2, double y2, std::optional<uint32_t> color, LineShape shape) {
    Line(CurrentX, CurrentY, x2, y2, color, shape);
}

void Surface::PSet(double x, double y, std::optional<uint32_t> color) {
    const uint32_t c = color.value_or(m_foreColor) & 0xFFFFFF;
    Drawn d = base(Drawn::Point, c);
    d.x1 = d.x2 = x;
    d.y1 = d.y2 = y;
    d.p1 = d.p2 = toDevice(x, y);
    record(d);
    if (QPainter* p = painter()) {
        applyPen(*p, c);
        // Made solid so a dashed draw style cannot hide a single point. Changing the pen after
        // applyPen leaves it unlike the cached one, so the next line rebuilds its pen.
        QPen pen = p->pen();
        pen.setStyle(Qt::SolidLine);
        pen.setCapStyle(m_drawWidth > 1 ? Qt::RoundCap : Qt::SquareCap);
        p->setPen(pen);
        p->drawPoint(d.p1);
        changed();
    }
    CurrentX = x;
    CurrentY = y;
}

// Does nothing when there is no painter.
void Surface::eraseDevice() {
    if (QPainter* p = painter()) {
        const QSizeF s = deviceSize();
        p->fillRect(QRectF(0, 0, s.width(), s.height()), toQColor(m_backColor));
    }
}

void Surface::Cls() {
    Drawn d = base(Drawn::Clear, m_backColor);
    record(d);
    eraseDevice();
    changed();
    // Moves to user coordinate (0, 0). Under a user scale whose origin is not 0, that is not the
    // top-left corner.
    CurrentX = 0;
    CurrentY = 0;
}

// Converts the widest line's pixel advance to user units: 120 pixels on an 800-pixel device with
// ScaleWidth 12000 give 1800.
double Surface::TextWidth(const QString& text) const {
    metrics();  // the current font measures
    double px = 0;
    for (const QString& line : splitLines(text)) px = std::max(px, m_text.advance(line));
    double dw = deviceSize().width();
    return dw == 0 ? 0.0 : px / dw * ScaleWidth();
}

double Surface::TextHeight(const QString& text) const {
    // A trailing line break adds a line, so "a\n" is two lines tall.
    double px = lineHeightPixels() * double(splitLines(text).size());
    double dh = deviceSize().height();
    return dh == 0 ? 0.0 : px / dh * ScaleHeight();
}

double Surface::lineHeightPixels() const {
    metrics();  // the current font measures
    return m_text.height();
}
// The width of an average character: the advance widths of the lower-case
// letters and the blank weighted by their frequency in English text (the
// classic definition of a font's average character width, which the font
// tables of metric-compatible faces no longer agree on).
double Surface::columnPixels() const {
    // The weights add up to 1000, so dividing the weighted sum by 1000 gives a weighted mean: a
    // font whose letters and blank are all 7 pixels wide gives 7.
    static const int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                    56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2, 166};
    const QFontMetricsF& fm = metrics();
    double sum = 0;
    for (int i = 0; i < 26; ++i) sum += weights[i] * fm.horizontalAdvance(QChar(u'a' + i));
    sum += weights[26] * fm.horizontalAdvance(QLatin1Char(' '));
    const double w = sum / 1000.0;
    // Falls back to 1 so zone and tab widths never become 0.
    return w > 0 ? w : 1.0;
}

// Returns the drawn width in pixels only for one line, and nothing for several lines. Empty text
// is still recorded and still returns a one-line width, but nothing is painted. The current
// position is left unchanged.
std::optional<double> Surface::drawTextAt(const QString& text) {
    const QPointF at = toDevice(CurrentX, CurrentY);
    const QFont f = qfont();
    metrics();  // the current font measures
    const double lineH = m_text.height();
    const QStringList lines = splitLines(text);
    double w = 0;
    for (const QString& line : lines) w = std::max(w, m_text.advance(line));
    if (m_recording) {
        const QPointF end(at.x() + w, at.y() + lineH * lines.size());
        Drawn d = base(Drawn::Text, m_foreColor, CurrentX, CurrentY, toUserX(end.x()), toUserY(end.y()), at, end);
        d.text = text;
        d.fontName = m_fontName;
        d.fontSize = m_fontSize;
        d.bold = m_bold;
        d.italic = m_italic;
        d.underline = m_underline;
        record(d);
    }
    const std::optional<double> oneLine = lines.size() == 1 ? std::optional<double>(w) : std::nullopt;
    if (text.isEmpty()) return oneLine;
    if (QPainter* p = painter()) {
        const bool kept = drawsKeptGlyphs();
        const QColor color = toQColor(m_foreColor);
        if (!kept) {
            p->setFont(f);
            p->setPen(color);
        } else {
            // On the screen text without lines under or through it takes
            // only the font and the pen's colour: a font already set, or a
            // solid pen of the colour (a line's), is kept, and the lines
            // drawn next keep their pen.
            if (!(p->font() == f)) p->setFont(f);
            const QPen& pen = p->pen();
            const bool lined = f.underline() || f.strikeOut() || f.overline();
            if (lined || pen.style() != Qt::SolidLine || pen.color() != color) p->setPen(color);
        }
        p->setBrush(Qt::NoBrush);
        // Text is laid out in device space: upright and left to right
        // whatever the signs of the scale.
        double y = at.y() + m_text.ascent();
        for (const QString& line : lines) {
            if (kept)
                m_text.draw(*p, QPointF(at.x(), y), line);
            else
                p->drawText(QPointF(at.x(), y), line);
            y += lineH;
        }
        changed();
    }
    return oneLine;
}

void Surface::newLine() {
    // Moves down one line in device pixels, so the step is downward on the device even when the y
    // scale is flipped. x returns to the left edge of the scale.
    const double y = toDeviceY(CurrentY) + lineHeightPixels();
    CurrentX = ScaleLeft();
    CurrentY = toUserY(y);
}

void Surface::printItems(const PrintItem* begin, const PrintItem* end, bool endLine) {
    const double lineH = lineHeightPixels();
    // The width of a column is needed only by zones and tabs.
    double col = 0;
    // The loop stops at the first zone or tab. With neither present, col stays 0, which the zone
    // and tab cases never see.
    for (const PrintItem* it = begin; it != end && col == 0; ++it)
        if (it->kind == PrintItem::Kind::Zone || it->kind == PrintItem::Kind::Tab) col = columnPixels();
    const double zoneW = col * PrintZoneColumns;
    const QFontMetricsF fm = metrics();

    // A printed line that would pass the bottom of the page continues on
    // the next page.
    auto keepOnPage = [&]() {
        if (!continuesOnNewPage()) return;
        double y = toDeviceY(CurrentY);
        // The y > 0.5 test keeps a line that starts at the top of a page from moving again, even
        // when it is taller than the page.
        if (y > 0.5 && y + lineH > deviceSize().height() + 0.5) {
            double x = CurrentX;
            startNewPage();
            CurrentX = x;
            CurrentY = ScaleTop();
        }
    };

    keepOnPage();
    double x = toDeviceX(CurrentX);
    for (const PrintItem* it = begin; it != end; ++it) {
        switch (it->kind) {
        case PrintItem::Kind::Text:
            // Text is drawn at the running x on the current line, so CurrentY stays unchanged
            // across the items.
            CurrentX = toUserX(x);
            if (const std::optional<double> w = drawTextAt(it->text))
                x += *w;
            else
                x += fm.horizontalAdvance(it->text);
            break;
        case PrintItem::Kind::Spc:
            // A negative count of spaces counts as none.
            x += fm.horizontalAdvance(QLatin1Char(' ')) * std::max(0, it->n);
            break;
        case PrintItem::Kind::Zone:
            // Moves to the next zone boundary strictly past x. With zones 100 wide, x = 150 goes
            // to 200, and x = 100 also goes to 200. The 1e-9 keeps an x sitting exactly on a
            // boundary from rounding down below it.
            x = (std::floor(x / zoneW + 1e-9) + 1.0) * zoneW;
            break;
        case PrintItem::Kind::Tab: {
            // Tab(n) goes to column n, starting at x = (n - 1) * col, with n below 1 taken as 1.
            // With col = 7 pixels, Tab(11) is at 70. A tab already passed starts a new line first.
            const double target = (std::max(1, it->n) - 1) * col;
            if (x > target + 1e-6) {
                newLine();
                keepOnPage();
            }
            x = target;
            break;
        }
        }
    }
    // Without a line end, CurrentX keeps the running x, so the next Print continues on the same
    // line.
    if (endLine) {
        newLine();
    } else {
        CurrentX = toUserX(x);
    }
}

void Surface::Print(const QString& text) {
    const PrintItem item(text);
    printItems(&item, &item + 1, true);
}

// No items, so only the page check and a new line run.
void Surface::Print() { printItems(nullptr, nullptr, true); }

void Surface::Print(std::initializer_list<PrintItem> items, bool endLine) {
    printItems(items.begin(), items.end(), endLine);
}

void Surface::Print(const std::vector<PrintItem>& items, bool endLine) {
    printItems(items.data(), items.data() + items.size(), endLine);
}

void Surface::PaintPicture(const QImage& image, double x, double y, double w, double h,
                           std::optional<QRectF> source) {
    const QPointF p1 = toDevice(x, y), p2 = toDevice(x + w, y + h);
    // Recorded with colour 0 before the painter check, so a surface without a painter still
    // records the picture.
    record(base(Drawn::Picture, 0, x, y, x + w, y + h, p1, p2));
    QPainter* p = painter();
    if (!p || image.isNull()) return;
    const QRectF src = source.value_or(QRectF(image.rect()));
    const QRectF target = QRectF(p1, p2).normalized();
    // A negative target extent or a negative source extent each mirror the image along that axis;
    // both together cancel out. The mirror turns about the target's centre, so the image stays in
    // place.
    const bool flipX = ((p2.x() - p1.x()) < 0) != (src.width() < 0);
    const bool flipY = ((p2.y() - p1.y()) < 0) != (src.height() < 0);
    p->save();
    if (flipX || flipY) {
        p->translate(target.center());
        p->scale(flipX ? -1 : 1, flipY ? -1 : 1);
        p->translate(-target.center());
    }
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(target, image, src.normalized());
    p->restore();
    changed();
}

// Leaves the back colour, font face and size, and the recording flag as they are. Marking the font
// as changed rebuilds it with bold, italic and underline cleared.
void Surface::resetState() {
    m_scaleMode = vbTwips;
    m_left = m_top = 0;
    m_width = m_height = 1;
    m_foreColor = 0;
    m_drawWidth = 1;
    m_drawStyle = vbSolid;
    m_bold = m_italic = m_underline = false;
    m_fontChanged = true;
    CurrentX = CurrentY = 0;
}

// ---- RecordingSurface ---------------------------------------------------

RecordingSurface::RecordingSurface(QSize pixels, double dpi)
    : m_size(pixels), m_dpi(dpi > 0 ? dpi : 96.0), m_metrics(new QImage(1, 1, QImage::Format_RGB32)) {
    // This 1x1 image only serves as the metric device, with the requested dpi (96 when none was
    // given), so text is measured as it would be at that resolution.
    setImageDpi(*m_metrics, m_dpi);
    setRecording(true);
}

RecordingSurface::~RecordingSurface() { delete m_metrics; }

QPaintDevice* RecordingSurface::metricDevice() const { return m_metrics; }

// ---- ImageSurface -------------------------------------------------------

ImageSurface::ImageSurface(QSize pixels, double dpi) : m_dpi(dpi > 0 ? dpi : screenDpi()) {
    // The image is at least 1x1 pixel; with no dpi given, the screen's is used.
    m_image = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    setImageDpi(m_image, m_dpi);
    m_image.fill(toQColor(m_backColor));
}

// Ends any open painter before the image is released.
ImageSurface::~ImageSurface() { flush(); }

QPainter* ImageSurface::painter() {
    syncSize();
    // Made on first need. image() ends it, so the next drawing call opens a new one.
    if (!m_painter) m_painter = new QPainter(&m_image);
    return m_painter;
}

void ImageSurface::flush() {
    if (m_painter) {
        m_painter->end();
        delete m_painter;
        m_painter = nullptr;
    }
}

const QImage& ImageSurface::image() {
    syncSize();
    // Ending the painter first ensures the returned image holds every drawing so far.
    flush();
    return m_image;
}

QPaintDevice* ImageSurface::metricDevice() const { return const_cast<QImage*>(&m_image); }

// A size below 1x1 is raised to 1x1, and an unchanged size does nothing. The painter is ended
// first, so none stays open on the image being replaced. The new image is filled with the back
// colour, and the old contents are copied to its top-left corner, cut off when the new image is
// smaller.
void ImageSurface::resizeImage(QSize pixels) {
    pixels = pixels.expandedTo(QSize(1, 1));
    if (pixels == m_image.size()) return;
    flush();
    QImage next(pixels, QImage::Format_RGB32);
    setImageDpi(next, m_dpi);
    next.fill(toQColor(m_backColor));
    {
        QPainter p(&next);
        p.drawImage(0, 0, m_image);
    }
    m_image = next;
    changed();
}

}  // namespace platform
