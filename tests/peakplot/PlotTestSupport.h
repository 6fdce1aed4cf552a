// Helpers of the peak-pattern tests: a model with peaks, the lines and texts
// a recording surface kept, and the real reference line lists.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <vector>

#include "peakplot/engine/PlotModel.h"
#include "platform/Surface.h"
#include "support/TestSupport.h"

namespace plot_test {

struct Peak {
    Peak(float t, float dd, float i, QString n = {}, QString h = {}, float c = 0, int st = 0)
        : twoTheta(t), d(dd), intensity(i), name(std::move(n)), hkl(std::move(h)), color(c), style(st) {}
    float twoTheta = 0;
    float d = 0;
    float intensity = 0;
    QString name;
    QString hkl;
    float color = 0;  // RGB value of the window
    int style = 0;
};

// Puts the peaks into entries 1..n of the model.
inline void setPeaks(PlotModel& m, const std::vector<Peak>& peaks) {
    m.GraphPeakCount = int(peaks.size());
    for (size_t i = 0; i < peaks.size(); ++i) {
        const Peak& p = peaks[i];
        m.GraphTwoTheta[i + 1] = p.twoTheta;
        m.GraphD[i + 1] = p.d;
        m.GraphIntensity[i + 1] = p.intensity;
        m.GraphName[i + 1] = p.name;
        m.GraphHkl[i + 1] = p.hkl;
        m.GraphColor[i + 1] = p.color;
        m.GraphStyle[i + 1] = p.style;
    }
}

// The primitives of one kind.
inline std::vector<platform::Drawn> ofKind(const platform::Surface& s, platform::Drawn::Kind kind) {
    std::vector<platform::Drawn> out;
    for (const platform::Drawn& d : s.drawn())
        if (d.kind == kind) out.push_back(d);
    return out;
}
inline std::vector<platform::Drawn> lines(const platform::Surface& s) { return ofKind(s, platform::Drawn::Line); }
inline std::vector<platform::Drawn> texts(const platform::Surface& s) { return ofKind(s, platform::Drawn::Text); }

// Vertical lines that start on the zero line: the sticks.
inline std::vector<platform::Drawn> sticks(const platform::Surface& s, uint32_t notColor) {
    std::vector<platform::Drawn> out;
    for (const platform::Drawn& d : lines(s))
        if (d.x1 == d.x2 && d.y1 == 0 && d.y2 != -3 && d.color != notColor) out.push_back(d);
    return out;
}

// The first text with the given content, or null.
inline const platform::Drawn* findText(const std::vector<platform::Drawn>& all, const QString& text) {
    for (const platform::Drawn& d : all)
        if (d.text == text) return &d;
    return nullptr;
}

// A line list of the shared reference data: rows of the given minerals,
// as (mineral, d, I, h, k, l, two_theta).
struct Line {
    QString mineral;
    float d = 0, intensity = 0, twoTheta = 0;
    QString hkl;
};
inline std::vector<Line> readLines(const QString& path, const QStringList& minerals = {}) {
    std::vector<Line> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    QTextStream in(&f);
    in.readLine();  // headings
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(',');
        if (fields.size() < 7) continue;
        if (!minerals.isEmpty() && !minerals.contains(fields[0])) continue;
        Line l;
        l.mineral = fields[0];
        l.d = fields[1].toFloat();
        l.intensity = fields[2].toFloat();
        l.hkl = fields[3] + " " + fields[4] + " " + fields[5];
        l.twoTheta = fields[6].toFloat();
        out.push_back(l);
    }
    return out;
}
inline std::vector<Line> quartzLines() { return readLines(testing_support::fixture("real/quartz_lines.csv")); }

}  // namespace plot_test
