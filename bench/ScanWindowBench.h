// The scan window's drawing, timed as a user sees it: the redraw of the
// shown window beside the floor (a plain QPainter polyline of the same
// points in a widget of the same size and place, shown the same way), and
// overlays imported one by one through "&Overlay" > "&Import Overlay...",
// each import timed, with the redraw and its floor at 1, 10 and 50 overlays.
// Used by scan_bench and mainroad; the times are wall-clock times to the
// display's answer (shownMillis).
#pragma once

#include <QAction>
#include <QPainter>
#include <QPen>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "platform/PictureBox.h"
#include "scan/Graph3.h"
#include "scan/ScanOptions.h"
#include "scan/ScanPlot.h"

namespace scanbench {

// A widget that paints polylines of device points with one cosmetic pen
// each, on white: the least a redraw of the same traces can cost.
class PolylineFloor : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<std::vector<QPointF>> traces;
    std::vector<QColor> colors;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        for (size_t t = 0; t < traces.size(); ++t) {
            QPen pen(colors[t]);
            pen.setCosmetic(true);
            p.setPen(pen);
            p.drawPolyline(traces[t].data(), int(traces[t].size()));
        }
    }
};

// The window's traces in device pixels of its picture, as last drawn: the
// scan and the first `overlays` overlays.
inline void tracesOf(Graph3* w, int overlays, PolylineFloor& floor) {
    platform::PictureBox* pic = w->Picture1;
    floor.traces.clear();
    floor.colors.clear();
    auto add = [&](const std::vector<float>& x, const std::vector<float>& y, int n, double shift, uint32_t rgb) {
        std::vector<QPointF> pts;
        for (int i = 1; i <= n; ++i) pts.push_back(pic->toDevice(x[size_t(i)], y[size_t(i)] - shift));
        floor.traces.push_back(std::move(pts));
        floor.colors.push_back(platform::toQColor(rgb));
    };
    add(w->ScanX, w->ScanY, w->ScanPoints, 0.0, uint32_t(int64_t(w->WinXRDColor)) & 0xFFFFFF);
    const double shift = 0.03 * (double(w->ScanYMax) - double(w->ScanYMin));
    for (int j = 1; j <= overlays; ++j)
        add(w->OverlayX[size_t(j)], w->OverlayY[size_t(j)], w->OverlayPoints[size_t(j)], shift, OverlayColor(j));
}

struct Pair {
    Runs redraw, floor;
};

struct Figures {
    Pair scan;                   // no overlay
    Pair overlays[3];            // 1, 10 and 50 overlays
    std::vector<double> imports;  // each import, in order
    bool samePicture = false;     // the picture after the imports is the full redraw's
};

inline const int kOverlaySteps[3] = {1, 10, 50};

inline void print(const char* what, const Runs& r) {
    std::printf("%-52s first %8.2f ms   median %8.2f ms\n", what, r.first, r.median);
}

inline void printPair(const char* what, const Pair& p) {
    char line[128];
    std::snprintf(line, sizeof line, "redraw %s", what);
    print(line, p.redraw);
    std::snprintf(line, sizeof line, "  floor: QPainter polylines, same points and window");
    print(line, p.floor);
    std::printf("  %-50s %8.2f (median over median)\n", "ratio", p.redraw.median / p.floor.median);
}

// Times the redraw of the window and its floor.
inline Pair redrawAndFloor(Graph3* w, PolylineFloor& floor, int overlays, int runs) {
    Pair p;
    floor.hide();
    p.redraw = shownRuns(runs, [&] { w->Redraw(); });
    tracesOf(w, overlays, floor);
    floor.setGeometry(w->Picture1->geometry());
    floor.show();
    floor.raise();
    settle();
    p.floor = shownRuns(runs, [&] { floor.update(); });
    floor.hide();
    settle();
    return p;
}

// Writes overlay k: the scan's points with the intensities pulled toward
// the lowest one (within the window's range, which an overlay must not
// widen here: a widened range redraws the whole plot), as an XY processed
// file (filter 2).
inline void writeOverlay(Graph3* w, const QString& path, int k) {
    float lo = w->ScanY[1];
    for (int i = 1; i <= w->ScanPoints; ++i) lo = std::min(lo, w->ScanY[size_t(i)]);
    const double f = 0.5 + 0.01 * k;
    QByteArray out;
    for (int i = 0; i < 5; ++i) out += "##HEADER\r\n";
    for (int i = 1; i <= w->ScanPoints; ++i) {
        const double y = lo + (double(w->ScanY[size_t(i)]) - lo) * f;
        out += QByteArray::number(double(w->ScanX[size_t(i)]), 'f', 4) + ", " + QByteArray::number(std::lround(y)) +
               "\r\n";
    }
    writeFile(path, out);
}

// The whole measure on a loaded, shown window with no overlay.
// `answerFileDialog(path, filterIndex)` makes the next file dialog answer
// with that file.
inline Figures measure(Graph3* w, const QString& dir, int runs,
                       const std::function<void(const QString&, int)>& answerFileDialog) {
    Figures f;
    PolylineFloor floor(w->Picture1->parentWidget());
    f.scan = redrawAndFloor(w, floor, 0, runs);

    QAction* import = w->menuItem(QStringLiteral("mnuOverlay1"), 0);
    check(import != nullptr, "the Import Overlay menu item");
    if (!import) return f;
    const float yMin = w->ScanYMin, yMax = w->ScanYMax;
    int step = 0;
    for (int k = 1; k <= OverlayCapacity; ++k) {
        const QString path = dir + QStringLiteral("/overlay%1.txt").arg(k);
        writeOverlay(w, path, k);
        answerFileDialog(path, 2);
        f.imports.push_back(shownMillis([&] { import->trigger(); }));
        check(w->OverlayCount == k && w->OverlayPoints[size_t(k)] == w->ScanPoints, "an overlay of every point");
        check(w->ScanYMin == yMin && w->ScanYMax == yMax, "the overlays keep the range");
        if (k == OverlayCapacity) {
            const QImage kept = w->Picture1->image().copy();
            w->Redraw();
            f.samePicture = kept == w->Picture1->image();
            check(f.samePicture, "the imports give the picture of a full redraw");
        }
        if (step < 3 && k == kOverlaySteps[step]) f.overlays[step++] = redrawAndFloor(w, floor, k, runs);
    }
    return f;
}

inline void printFigures(const Figures& f) {
    printPair("of the scan (clear, axes, 25000 points)", f.scan);
    char what[96];
    for (int s = 0; s < 3; ++s) {
        std::snprintf(what, sizeof what, "with %d overlay%s", kOverlaySteps[s], kOverlaySteps[s] == 1 ? "" : "s");
        printPair(what, f.overlays[s]);
    }
    if (f.imports.empty()) return;
    std::printf("overlay imports one by one (ms):");
    for (size_t i = 0; i < f.imports.size(); ++i) std::printf("%s%.1f", i % 10 ? " " : "\n   ", f.imports[i]);
    const double firstHalf = medianOf({f.imports.begin(), f.imports.begin() + f.imports.size() / 2});
    const double lastHalf = medianOf({f.imports.begin() + f.imports.size() / 2, f.imports.end()});
    std::printf("\n  first %.1f ms, 50th %.1f ms (ratio %.2f); median of imports 1-25 %.1f ms, 26-50 %.1f ms\n",
                f.imports.front(), f.imports.back(), f.imports.back() / f.imports.front(), firstHalf, lastHalf);
}

}  // namespace scanbench
