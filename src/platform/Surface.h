// The drawing surface shared by picture boxes and the printer.
//
// A surface has a user scale (ScaleLeft, ScaleTop, ScaleWidth, ScaleHeight):
// a point (x, y) lies (x - ScaleLeft) / ScaleWidth of the inner width from the
// left edge and (y - ScaleTop) / ScaleHeight of the inner height from the top
// edge.  A negative width mirrors x (x grows to the left), a negative height
// makes y grow upward.  Lines, boxes and points are drawn in user
// coordinates; text is written with its top-left corner (as seen) at the
// current point, always upright and unmirrored; TextWidth and TextHeight give
// the text's extent in user units with the sign of ScaleWidth and
// ScaleHeight.  DrawWidth is in device pixels; DrawStyle 0 to 4 (solid, dash,
// dot, dash-dot, dash-dot-dot) applies to lines of width 1 only.
//
// Backends: ImageSurface keeps its drawing in an image (PictureBox shows it
// in a widget); Printer draws on the printed page; RecordingSurface only
// records.  Every surface can record the primitives it draws (setRecording),
// in user coordinates and in device pixels, for tests.
//
// Plot code draws through this interface only, never with a QPainter.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/SurfaceText.h"

class QPaintDevice;
class QPainter;

namespace platform {

// Colours are RGB values as the program stores them: red + 256 green +
// 65536 blue.
inline uint32_t RGB(int r, int g, int b) {
    return uint32_t(r & 255) | (uint32_t(g & 255) << 8) | (uint32_t(b & 255) << 16);
}
inline QColor toQColor(uint32_t rgb) { return QColor(rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255); }
inline uint32_t fromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Scale modes.
enum ScaleModeValue : int {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

// Line styles (DrawStyle).
enum DrawStyleValue : int {
    vbSolid = 0,
    vbDash = 1,
    vbDot = 2,
    vbDashDot = 3,
    vbDashDotDot = 4,
    vbInvisible = 5,
    vbInsideSolid = 6,
};

// The three forms of Line.
enum class LineShape { Segment, Box, FilledBox };

// A primitive as drawn, kept by a recording surface.
struct Drawn {
    enum Kind { Line, Box, FilledBox, Point, Text, Picture, Clear, NewPage, Polyline };
    Kind kind = Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // user coordinates (text: its top-left; picture: its corners;
                                            // polyline: its first and last point)
    QPointF p1, p2;                         // the same in device pixels
    std::vector<QPointF> points;            // Polyline: every point, in user coordinates
    std::vector<QPointF> devicePoints;      // and in device pixels
    uint32_t color = 0;                     // line, point or text colour (Clear: the back colour)
    int width = 1;                          // DrawWidth
    int style = 0;                          // DrawStyle
    QString text;                           // Text: the text
    QString fontName;
    double fontSize = 0;
    bool bold = false, italic = false, underline = false;
};

// One item of a Print statement.  Print {a, Zone, b, Tab(20), c}: items
// follow each other directly (as with ';'), Zone moves to the next print zone
// (as ',' does; a zone is 14 columns of the average character width), Tab(n)
// to column n (on the next line when the line already reaches past it), Spc(n)
// writes n blanks.  Numbers are written with their sign position and a
// trailing blank (" 5 ", "-2.5 ").
struct PrintItem {
    enum class Kind { Text, Zone, Tab, Spc };
    Kind kind = Kind::Text;
    QString text;
    int n = 0;

    PrintItem(const QString& t) : kind(Kind::Text), text(t) {}
    PrintItem(const char* t) : kind(Kind::Text), text(QString::fromUtf8(t)) {}
    PrintItem(int value);
    PrintItem(float value);
    PrintItem(double value);

    static PrintItem zone() { return PrintItem(Kind::Zone, 0); }
    static PrintItem tab(int column) { return PrintItem(Kind::Tab, column); }
    static PrintItem spc(int count) { return PrintItem(Kind::Spc, count); }

private:
    PrintItem(Kind k, int count) : kind(k), n(count) {}
};

inline const PrintItem Zone = PrintItem::zone();
inline PrintItem Tab(int column) { return PrintItem::tab(column); }
inline PrintItem Spc(int count) { return PrintItem::spc(count); }

// Number of columns of a print zone.
inline constexpr int PrintZoneColumns = 14;

class Surface {
public:
    Surface();
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // ---- Scale ------------------------------------------------------------
    // Reading gives the scale in force (for a unit mode: 0, 0 and the inner
    // size in that unit).  Setting any of the four makes the scale a user
    // scale (ScaleMode 0); a width or height of 0 is refused (380).
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    // User scale with (x1, y1) at the top-left and (x2, y2) at the
    // bottom-right corner.
    void Scale(double x1, double y1, double x2, double y2);
    // Back to the surface's unit mode (twips).
    void Scale();
    // 0 user, 1 twips, 2 points, 3 pixels, 4 characters, 5 inches,
    // 6 millimetres, 7 centimetres.  Setting a unit mode resets the origin to
    // (0, 0); setting 0 keeps the current scale as a user scale.
    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);

    // Mapping between user coordinates and device pixels of the inner area.
    QPointF toDevice(double x, double y) const;
    double toDeviceX(double x) const;
    double toDeviceY(double y) const;
    double toUserX(double deviceX) const;
    double toUserY(double deviceY) const;

    // Inner size in device pixels and the device resolution.
    virtual QSizeF deviceSize() const = 0;
    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;

    // ---- Drawing state ----------------------------------------------------
    double CurrentX = 0;
    double CurrentY = 0;

    uint32_t ForeColor() const { return m_foreColor; }
    void setForeColor(uint32_t rgb) { m_foreColor = rgb & 0xFFFFFF; }
    uint32_t BackColor() const { return m_backColor; }
    // Setting the back colour erases the drawing (as Cls does, keeping the
    // current point).
    virtual void setBackColor(uint32_t rgb);

    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels);  // 1 to 32767, else 380
    int DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);   // 0 to 6, else 380

    // ---- Font -------------------------------------------------------------
    // A face the surface cannot draw with is refused with error 380 and the
    // face stays as it was.  "Arial" and the other common faces are mapped to
    // the installed metric-compatible ones.
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& name);
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points);  // above 0 and at most 2160, else 380
    bool FontBold() const { return m_bold; }
    void setFontBold(bool on) { setFlag(m_bold, on); }
    bool FontItalic() const { return m_italic; }
    void setFontItalic(bool on) { setFlag(m_italic, on); }
    bool FontUnderline() const { return m_underline; }
    void setFontUnderline(bool on) { setFlag(m_underline, on); }
    // The current font as Qt sees it (point size included).
    QFont qfont() const;
    // True when the face can be used on surfaces.
    static bool isUsableFace(const QString& name);

    // ---- Primitives -------------------------------------------------------
    // A segment, a box outline or a filled box between two corners, in the
    // given colour or ForeColor; the current point moves to (x2, y2).
    void Line(double x1, double y1, double x2, double y2,
              std::optional<uint32_t> color = std::nullopt, LineShape shape = LineShape::Segment);
    // The connected line through the points (user coordinates), in the given
    // colour or ForeColor: the same picture as Line from each point to the
    // next, drawn as one item with one pen (recorded as one Polyline).  The
    // current point moves to the last point; fewer than two points draw
    // nothing.
    void Polyline(std::span<const QPointF> points, std::optional<uint32_t> color = std::nullopt);
    // The same from the current point.
    void LineTo(double x2, double y2, std::optional<uint32_t> color = std::nullopt,
                LineShape shape = LineShape::Segment);
    // A point of DrawWidth pixels; the current point moves to it.
    void PSet(double x, double y, std::optional<uint32_t> color = std::nullopt);
    // Erases the drawing with BackColor; the current point goes to (0, 0).
    void Cls();

    // Text extent in user units, carrying the sign of the scale.  The height
    // of one line is the font's height; a text of n lines is n lines high.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Writes the text at the current point, then moves to the start of the
    // next line (CurrentX = ScaleLeft, CurrentY one line further down).
    void Print(const QString& text);
    // An empty line.
    void Print();
    // A print statement (see PrintItem).  With endLine false the current
    // point stays after the last item, as a trailing ';' leaves it.
    void Print(std::initializer_list<PrintItem> items, bool endLine = true);
    void Print(const std::vector<PrintItem>& items, bool endLine = true);

    // Draws the image (or its source part, in image pixels) stretched into
    // the rectangle with corner (x, y) and extents (w, h) in user units.  The
    // picture comes out mirrored only where the rectangle runs against the
    // device's direction (a negative device width or height).
    void PaintPicture(const QImage& image, double x, double y, double w, double h,
                      std::optional<QRectF> source = std::nullopt);

    // ---- Recording (tests) -----------------------------------------------
    void setRecording(bool on) { m_recording = on; }
    bool recording() const { return m_recording; }
    const std::vector<Drawn>& drawn() const { return m_drawn; }
    void clearDrawn() { m_drawn.clear(); }

protected:
    // Backends draw in device pixels.  `painter()` gives the painter of the
    // device, begun as needed, or none for a surface that only records.
    virtual QPainter* painter() = 0;
    // Called after something was drawn (an image surface repaints its view).
    virtual void changed() {}
    // The device whose font metrics text is measured with.
    virtual QPaintDevice* metricDevice() const = 0;
    // True on a printer: a line that would pass the bottom of the page
    // continues on a new page.
    virtual bool continuesOnNewPage() const { return false; }
    virtual void startNewPage() {}
    // Erases the device with the back colour.
    virtual void eraseDevice();
    // True where text is drawn from glyphs shaped once (the screen); the
    // printer gets every text as Qt's drawText.
    virtual bool drawsKeptGlyphs() const { return false; }

    void record(const Drawn& d);
    // Units of the given scale mode per device pixel.
    double unitsPerPixelX(int mode) const;
    double unitsPerPixelY(int mode) const;
    // Resets the drawing state (colours, pen, font, scale, position).
    void resetState();

    uint32_t m_backColor = 0xFFFFFF;

private:
    // Sets the line pen of the colour and the drawing state, no brush and no
    // antialiasing, unless the painter already has them.
    void applyPen(QPainter& p, uint32_t color);
    void setFlag(bool& flag, bool on) {
        if (flag != on) {
            flag = on;
            m_fontChanged = true;
        }
    }
    // The metrics of the current font on the metric device, kept until the
    // font changes (text is measured and written many times in one font).
    const QFontMetricsF& metrics() const;
    // Returns the advance of the text when it is one line (it is measured
    // once), else nothing.
    std::optional<double> drawTextAt(const QString& text);
    void printItems(const PrintItem* begin, const PrintItem* end, bool endLine);
    void newLine();
    double lineHeightPixels() const;
    double columnPixels() const;
    Drawn base(Drawn::Kind kind, uint32_t color) const;
    // The same with its corners in user coordinates and device pixels.
    Drawn base(Drawn::Kind kind, uint32_t color, double x1, double y1, double x2, double y2, QPointF p1,
               QPointF p2) const;

    int m_scaleMode = vbTwips;
    double m_left = 0, m_top = 0, m_width = 1, m_height = 1;  // user scale (mode 0)
    uint32_t m_foreColor = 0;
    int m_drawWidth = 1;
    int m_drawStyle = vbSolid;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 8.25;
    bool m_bold = false, m_italic = false, m_underline = false;
    mutable bool m_fontChanged = true;
    mutable std::optional<QFontMetricsF> m_metrics;
    mutable QFont m_font;
    mutable const QPaintDevice* m_metricsDevice = nullptr;
    mutable QSize m_metricsDpi;
    mutable SurfaceText m_text;  // the advances and glyphs of texts written
    bool m_recording = false;
    std::vector<Drawn> m_drawn;
    // The pen applyPen set last: its painter, colour, width, style and the
    // pen itself (compared with the painter's, which other drawing changes).
    const QPainter* m_penPainter = nullptr;
    uint32_t m_penColor = 0;
    int m_penWidth = 0, m_penStyle = -1;
    double m_penDpi = 0;
    QPen m_pen;
    std::vector<QPointF> m_deviceBuffer;  // Polyline's device points, kept between calls

protected:
    void setDefaultFont(const QString& name, double size) {
        m_fontName = name;
        m_fontSize = size;
        m_fontChanged = true;
    }
};

// A surface of a given size that draws nothing and records every primitive
// (tests of plot code).  Text is measured at the surface's resolution.
class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(QSize pixels = QSize(640, 480), double dpi = 96);
    ~RecordingSurface() override;

    void resize(QSize pixels) { m_size = pixels; }
    QSizeF deviceSize() const override { return QSizeF(m_size); }
    double dpiX() const override { return m_dpi; }
    double dpiY() const override { return m_dpi; }

protected:
    QPainter* painter() override { return nullptr; }
    QPaintDevice* metricDevice() const override;
    void eraseDevice() override {}

private:
    QSize m_size;
    double m_dpi;
    QImage* m_metrics;
};

// A surface that keeps its drawing in an image.
class ImageSurface : public Surface {
public:
    // dpi 0: the screen's logical resolution.
    explicit ImageSurface(QSize pixels = QSize(1, 1), double dpi = 0);
    ~ImageSurface() override;

    // New size in pixels: the drawing is kept, new area gets BackColor.
    void resizeImage(QSize pixels);
    // The drawing as it stands.
    const QImage& image();
    // Ends drawing for now (the image is complete); drawing goes on later.
    void flush();

    QSizeF deviceSize() const override { return QSizeF(m_image.size()); }
    double dpiX() const override { return m_dpi; }
    double dpiY() const override { return m_dpi; }

protected:
    QPainter* painter() override;
    QPaintDevice* metricDevice() const override;
    bool drawsKeptGlyphs() const override { return true; }
    // Brings the image to the size it should have (a widget's size).
    virtual void syncSize() {}

private:
    QImage m_image;
    double m_dpi;
    QPainter* m_painter = nullptr;
};

}  // namespace platform
