// Every scan reader, read-only, against xylib reading the same file in the
// same process, at 25000 and 250000 points: our reader into points and (for
// the delimited formats) into sheet rows, the scan window's reader and the
// overlay reader (WindowReaders.h), the first run and the median; the
// ratios of the medians.  Every target refuses 250000 points: such a
// refusal is timed in turns with reading a file just under the target's
// limit, and has no ratio.  The results are checked (counts and sums; the
// rows' after the timing).  Returns the largest ratio.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ScanFiles.h"
#include "WindowReaders.h"
#include "files/ScanReaders.h"
#include "platform/Vb.h"

inline double readerTable(const QString& d, int kRuns) {
    double worst = 0;
    std::printf("%-13s %8s %16s %16s %16s %16s %16s  %s\n", "reader", "points", "ours first/med", "into rows",
                "window", "overlay", "xylib", "ratios of medians: ours (rows, window, overlay)");
    for (int n : {25000, 250000}) {
        for (const ScanFileFormat& f : kScanFileFormats) {
            const QString path = d + "r" + QString::number(n) + f.suffix;
            writeFile(path, benchScanBytes(f, n));
            const bool delimited = f.format != scanfile::ScanFormat::Sietronics &&
                                   f.format != scanfile::ScanFormat::Dbw && f.format != scanfile::ScanFormat::ScanPI;
            Runs ours, rows;
            // The sum the points should give, made before the timing.
            const double wantSumY = benchSumY(n);
            if (f.format != scanfile::ScanFormat::TabText) {
                ours = timeRuns(kRuns, [&] {
                    const scanfile::ScanPoints p = scanfile::readScanPoints(
                        path, f.format, f.skip, scanfile::StepPrecision::Double, scanfile::ScanTarget::Sheet);
                    double sy = 0;
                    for (float y : p.y) sy += y;
                    // The sheet takes at most 50000 points.
                    if (n > 50000)
                        check(p.error == scanfile::ScanError::TooLarge, "reader: refused past the sheet's rows");
                    else
                        check(p.ok() && p.count() == n && nearlyEqual(sy, wantSumY), "reader: the points");
                });
            }
            if (delimited) {
                // The rows are checked after each timed run: the intensities
                // of their second cells add up to the file's.
                scanfile::ScanRows r;
                rows = timeRuns(
                    kRuns, [&] { r = scanfile::readScanRows(path, f.format, f.skip); },
                    [&] {
                        // Tab text fills at most 50000 rows; the delimited scans any number.
                        if (f.format == scanfile::ScanFormat::TabText && n > 50000) {
                            check(r.error == scanfile::ScanError::TooLarge, "reader: refused past the sheet's rows");
                            return;
                        }
                        const size_t first = f.format == scanfile::ScanFormat::TabText ? 1 : 0;
                        check(r.ok() && r.rows.size() == size_t(n) + first, "reader: the rows");
                        double sy = 0;
                        for (size_t i = first; i < r.rows.size(); ++i)
                            if (r.rows.count(i) > 1) sy += vb::Val(r.rows.cell(i, 1));
                        check(nearlyEqual(sy, wantSumY), "reader: the intensities of the rows");
                    });
            }
            // The scan window's and the overlay's readers (they refuse 250000
            // points: timed below).
            const int type = windowTypeOf(f);
            Runs window, overlay;
            if (type && n <= 25000) {
                // A DBW file's closing intensity counts toward the window's
                // limit: its window file holds one point less.
                const int m = f.format == scanfile::ScanFormat::Dbw ? n - 1 : n;
                const QString windowPath = d + "w" + QString::number(m) + f.suffix;
                writeFile(windowPath, benchScanBytes(f, m));
                const WindowExpect want = windowExpect(f, m);
                window = timeWindowReads(windowPath, type, want, kRuns, false);
                overlay = timeWindowReads(windowPath, type, want, kRuns, true);
            }
            Runs xy;
            double ratio = -1;
            if (f.xylibFormat && haveXylib()) {
                xy = timeRuns(kRuns, [&] {
                    const ReadSummary s = xylibRead(path, f.xylibFormat);
                    check(s.points >= n && s.points <= n + 1, "xylib: the points");
                });
                // Past the sheet's rows the points are refused: no ratio.
                if (n <= 50000) {
                    ratio = ours.median / xy.median;
                    worst = std::max(worst, ratio);
                }
                if (window.median > 0) worst = std::max({worst, window.median / xy.median, overlay.median / xy.median});
            }
            const auto pair = [](const Runs& r) {
                char b[32];
                if (r.first == 0 && r.median == 0) std::snprintf(b, sizeof b, "-");
                else std::snprintf(b, sizeof b, "%.1f/%.1f", r.first, r.median);
                return std::string(b);
            };
            std::string ratioText = "-";
            if (ratio >= 0) {
                const auto of = [&](const Runs& r) {
                    char b[16] = "-";
                    if (r.median > 0) std::snprintf(b, sizeof b, "%.2f", r.median / xy.median);
                    return std::string(b);
                };
                char b[64];
                std::snprintf(b, sizeof b, "%.2f (%s, %s, %s)", ratio, of(rows).c_str(), of(window).c_str(),
                              of(overlay).c_str());
                ratioText = b;
            }
            std::printf("%-13s %8d %16s %16s %16s %16s %16s  %s\n", f.name, n, pair(ours).c_str(), pair(rows).c_str(),
                        pair(window).c_str(), pair(overlay).c_str(), pair(xy).c_str(), ratioText.c_str());
            if (n > 50000 && f.format != scanfile::ScanFormat::TabText) {
                // The refusal against reading a file just under the limit.
                const int under = 49992;
                const QString underPath = d + "under" + f.suffix;
                writeFile(underPath, benchScanBytes(f, under));
                const double underSumY = benchSumY(under);
                // Timed in turns, one refusal then one reading, so that the
                // machine's other work weighs on both alike.
                std::vector<double> refusals, readings;
                for (int i = 0; i < kRuns; ++i) {
                    refusals.push_back(cpuMillis([&] {
                        const scanfile::ScanPoints p = scanfile::readScanPoints(
                            path, f.format, f.skip, scanfile::StepPrecision::Double, scanfile::ScanTarget::Sheet);
                        check(p.error == scanfile::ScanError::TooLarge, "reader: refused past the sheet's rows");
                    }));
                    readings.push_back(cpuMillis([&] {
                        const scanfile::ScanPoints p = scanfile::readScanPoints(
                            underPath, f.format, f.skip, scanfile::StepPrecision::Double, scanfile::ScanTarget::Sheet);
                        double sy = 0;
                        for (float y : p.y) sy += y;
                        check(p.ok() && p.count() == under && nearlyEqual(sy, underSumY),
                              "reader: a file under the limit");
                    }));
                }
                std::printf("%-13s %8s refusal %.1f ms against reading %d points %.1f ms (medians, in turns)\n", "",
                            "", medianOf(refusals), under, medianOf(readings));
            }
            if (n > 50000 && type) {
                // The scan window's and the overlay's refusals against reading
                // a file just under the window's limit, in turns.
                const int under = 24992;
                const QString underPath = d + "under_window" + f.suffix;
                writeFile(underPath, benchScanBytes(f, under));
                const WindowExpect want = windowExpect(f, under);
                const QuietMessages quiet;
                for (const bool overlay : {false, true}) {
                    std::vector<double> refusals, readings;
                    for (int i = 0; i < kRuns; ++i) {
                        double ms = 0;
                        const bool opened = overlay ? overlayRead(path, type, {}, &ms) : windowRead(path, type, {}, &ms);
                        check(!opened, "refused past the window's points");
                        refusals.push_back(ms);
                        const bool read = overlay ? overlayRead(underPath, type, want, &ms)
                                                  : windowRead(underPath, type, want, &ms);
                        check(read, "a file under the window's limit");
                        readings.push_back(ms);
                    }
                    std::printf("%-13s %8s %s refusal %.1f ms against reading %d points %.1f ms (medians, in turns)\n",
                                "", "", overlay ? "overlay" : "window ", medianOf(refusals), want.points,
                                medianOf(readings));
                }
            }
        }
    }
    return worst;
}
