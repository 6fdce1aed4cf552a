// Helpers of the scan-window tests: scan files written in the five formats,
// the real scans and reference lines, and opening a scan window the way a
// user does (Options > Plot Scan File..., Browse, Plot).
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "platform/Surface.h"
#include "scan/Graph3.h"
#include "scan/ScanOptions.h"
#include "support/TestSupport.h"

namespace scan_test {

struct Point {
    float x = 0;
    float y = 0;
};

// The measured zincite-anatase scan (two-theta, intensity).
inline std::vector<Point> readCsvScan(const QString& path) {
    std::vector<Point> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || !(line[0].isDigit())) continue;
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("[,\\s]+")));
        if (parts.size() < 2) continue;
        out.push_back({parts[0].toFloat(), parts[1].toFloat()});
    }
    return out;
}

// Writes the points as a file of the given type (1 RRUFF, 2 XY processed,
// 3 Sietronics, 4 DBW, 5 ScanPI) with the header lines the scan window
// reads.  The fixed-step types take the first point's x and the step
// between the first two points; their intensities are written whole.
inline void writeScan(const QString& path, int type, const std::vector<Point>& pts,
                      const QString& radiation = QStringLiteral("CuKa1\r\n1.540562")) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray out;
    auto line = [&out](const QString& s) { out += s.toLatin1() + "\r\n"; };
    const double start = pts.front().x;
    const double step = pts.size() > 1 ? double(pts[1].x) - pts[0].x : 0.1;
    auto whole = [](float y) { return QString::number(qint64(std::lround(y))); };
    switch (type) {
    case 1:
    case 2:
        for (int i = 0; i < (type == 1 ? 4 : 5); ++i) line(QStringLiteral("##HEADER%1=test, scan").arg(i));
        for (const Point& p : pts) line(QString::number(p.x, 'f', 4) + QStringLiteral(", ") + QString::number(p.y));
        if (type == 1) line(QStringLiteral("##END="));
        break;
    case 3:
        line(QStringLiteral("Test scan"));
        line(QString::number(start, 'f', 4));
        line(QString::number(pts.back().x, 'f', 4));
        line(QString::number(step, 'f', 4));
        out += radiation.toLatin1() + "\r\n";
        for (int i = 0; i < 4; ++i) line(QStringLiteral("x"));
        for (const Point& p : pts) line(whole(p.y));
        break;
    case 4: {
        line(QString::number(start, 'f', 4).rightJustified(8) + u' ' + QString::number(step, 'f', 5).leftJustified(7));
        QString row;
        std::vector<Point> all = pts;
        all.push_back(pts.back());  // the last intensity of a DBW file is no point
        for (size_t i = 0; i < all.size(); ++i) {
            row += QStringLiteral("   ") + whole(all[i].y).rightJustified(5);
            if (row.size() == 64 || i + 1 == all.size()) {
                line(row);
                row.clear();
            }
        }
        break;
    }
    case 5: {
        line(u' ' + QString::number(start, 'f', 4).leftJustified(9) + QString::number(step, 'f', 5).leftJustified(9));
        QString row;
        for (size_t i = 0; i < pts.size(); ++i) {
            row += whole(pts[i].y).rightJustified(7) + QStringLiteral(".00");
            if ((i + 1) % 6 == 0 || i + 1 == pts.size()) {
                line(row);
                row.clear();
            }
        }
        break;
    }
    default: break;
    }
    f.write(out);
}

// A fixed-step scan file of type 3 (Sietronics), 4 (DBW) or 5 (ScanPI)
// holding `n` intensities, its header's start and step written as given (any
// text may stand there).
inline QByteArray fixedStepScan(int type, const QString& start, const QString& step, int n) {
    QStringList lines;
    QString row;
    switch (type) {
    case 3:
        lines << "SIETRONICS XRD SCAN" << start << "90.00" << step << "Cu" << "1.540598" << "" << "" << ""
              << "SCANDATA";
        for (int i = 1; i <= n; ++i) lines << QString::number(100 + i % 50);
        break;
    case 4:
        lines << start.rightJustified(8) + u' ' + step.leftJustified(7) + QStringLiteral("   90.00");
        for (int i = 1; i <= n; ++i) {
            row += QStringLiteral("%1").arg(100 + i % 50, 8);
            if (i % 8 == 0 || i == n) lines << std::exchange(row, QString());
        }
        break;
    default:
        lines << u' ' + start.leftJustified(9) + step.leftJustified(9);
        for (int i = 1; i <= n; ++i) {
            row += QStringLiteral("%1.00").arg(100 + i % 50, 7);
            if (i % 6 == 0 || i == n) lines << std::exchange(row, QString());
        }
        break;
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Opens a scan window the way a user does: Options > Plot Scan File... on
// the frame, Browse (the file dialog answered with `path` and `type`), a
// title, Plot.  Returns the new window, or none when none opened.
inline Graph3* plotScanFile(testing_support::DialogScript& script, const QString& path, int type,
                            const QString& title = QString()) {
    const int before = Graph3Count;
    frame()->menuItem(QStringLiteral("mnuPlotScan"))->trigger();
    ScanOptions* dialog = ScanOptions::instance();
    if (!dialog->isVisible()) return nullptr;
    script.chooseFile(path, type);
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    dialog->Title->setText(title);
    dialog->Check1->setChecked(false);
    QTest::mouseClick(dialog->Plot[0], Qt::LeftButton);
    return Graph3Count > before ? LastScanWindow() : nullptr;
}

// Opens a DBW file in a scan window: Browse refuses the DBW type but keeps
// it ("Unable to Open this File Format"), so the path is typed by hand, then
// Plot.  Returns the new window, or none when none opened.
inline Graph3* plotDbwFile(testing_support::DialogScript& script, const QString& path) {
    const int before = Graph3Count;
    frame()->menuItem(QStringLiteral("mnuPlotScan"))->trigger();
    ScanOptions* dialog = ScanOptions::instance();
    script.chooseFile(path, 4);
    script.answer(platform::vbOK);
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    EXPECT_EQ(script.last().prompt, "Unable to Open this File Format");
    dialog->Text1->setText(path);
    QTest::mouseClick(dialog->Plot[0], Qt::LeftButton);
    return Graph3Count > before ? LastScanWindow() : nullptr;
}

// A scan with peaks at 22, 26 and 31 degrees (intensities 400, 900, 250
// above a background of 50), written as a RRUFF file in `folder` and opened.
inline Graph3* threePeakScan(testing_support::DialogScript& script, const QString& folder,
                             const QString& name = QStringLiteral("three.rruff")) {
    std::vector<Point> pts;
    for (int i = 0; i <= 400; ++i) {
        const float x = 20.0f + 0.03f * float(i);
        float y = 50.0f;
        for (auto [c, h] : {std::pair{22.0f, 400.0f}, {26.0f, 900.0f}, {31.0f, 250.0f}})
            y += h * std::exp(-std::pow((x - c) / 0.08f, 2.0f));
        pts.push_back({x, std::round(y)});
    }
    const QString path = folder + u'/' + name;
    writeScan(path, 1, pts);
    return plotScanFile(script, path, 1);
}

// A scan with one peak at 30 degrees (500 above a background of 80, 0.05
// degree steps from 20 to 45), written as a RRUFF file at `path` and opened.
inline Graph3* onePeakScan(testing_support::DialogScript& script, const QString& path) {
    std::vector<Point> pts;
    for (int i = 0; i <= 500; ++i) {
        const float x = 20.0f + 0.05f * float(i);
        pts.push_back({x, std::round(80.0f + 500.0f * std::exp(-std::pow((x - 30.0f) / 0.2f, 2.0f)))});
    }
    writeScan(path, 1, pts);
    return plotScanFile(script, path, 1);
}

// A click (or double click) with the mouse on a row of the peak grid.
inline void clickRow(Graph3* w, int row, bool twice = false) {
    platform::Grid* g = w->Grid1;
    const QModelIndex index = g->cells()->index(row - 1, 0);
    g->scrollTo(index);
    const QPoint at = g->visualRect(index).center();
    if (twice)
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
}

// A menu item chosen by its keys: Alt and the menu's letter, then the
// letters of the items down to it.
inline void menuKeys(Graph3* w, Qt::Key menu, std::initializer_list<Qt::Key> items) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QTest::keyClick(w, menu, Qt::AltModifier);
    for (Qt::Key key : items) {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, key);
    }
}

// A mouse move over a widget, with the buttons held down, delivered as the
// event loop delivers it.
inline void moveMouse(QWidget* widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The primitives drawn, each polyline given as the lines from each of its
// points to the next (what it draws).
inline std::vector<platform::Drawn> segmentsOf(const std::vector<platform::Drawn>& drawn) {
    std::vector<platform::Drawn> out;
    for (const platform::Drawn& d : drawn) {
        if (d.kind != platform::Drawn::Polyline) {
            out.push_back(d);
            continue;
        }
        for (size_t i = 1; i < d.points.size(); ++i) {
            platform::Drawn line = d;
            line.kind = platform::Drawn::Line;
            line.points.clear();
            line.devicePoints.clear();
            line.x1 = d.points[i - 1].x();
            line.y1 = d.points[i - 1].y();
            line.x2 = d.points[i].x();
            line.y2 = d.points[i].y();
            line.p1 = d.devicePoints[i - 1];
            line.p2 = d.devicePoints[i];
            out.push_back(line);
        }
    }
    return out;
}

// The primitives of one kind drawn on a recording picture (polylines as
// their lines).
inline std::vector<platform::Drawn> ofKind(const platform::Surface& s, platform::Drawn::Kind kind) {
    std::vector<platform::Drawn> out;
    for (const platform::Drawn& d : segmentsOf(s.drawn()))
        if (d.kind == kind) out.push_back(d);
    return out;
}

// The scan window's picture drawn again while recording (polylines as their
// lines).
inline std::vector<platform::Drawn> redrawn(Graph3* w) {
    w->Picture1->setRecording(true);
    w->Picture1->clearDrawn();
    w->Redraw();
    return segmentsOf(w->Picture1->drawn());
}

}  // namespace scan_test
