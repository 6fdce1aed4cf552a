// The scan window's reader (ReadScanFile, as a scan window's load runs it)
// and the overlay reader (ReadOverlayFile, as Overlay > Import Overlay...
// runs it) on a bench scan file, each into a fresh window model made before
// the timing.  Their results are checked against the file's points.
#pragma once

#include <QString>
#include <memory>

#include "BenchSupport.h"
#include "ScanFiles.h"
#include "files/ScanReaders.h"
#include "platform/Dialogs.h"
#include "scan/ScanModel.h"
#include "scan/ScanRead.h"

// The scan window's type of a bench format (1 RRUFF .. 5 ScanPI), 0 for a
// format it does not read.
inline int windowTypeOf(const ScanFileFormat& f) {
    switch (f.format) {
    case scanfile::ScanFormat::Rruff: return 1;
    case scanfile::ScanFormat::XyProcessed: return 2;
    case scanfile::ScanFormat::Sietronics: return 3;
    case scanfile::ScanFormat::Dbw: return 4;
    case scanfile::ScanFormat::ScanPI: return 5;
    default: return 0;
    }
}

// What the window's readers take of a bench file of n points: the delimited
// formats read one header line more than the file has, so their first point
// is taken as a header line.
struct WindowExpect {
    int points = 0;
    double sumY = 0;
};
inline WindowExpect windowExpect(const ScanFileFormat& f, int n) {
    const bool delimited = windowTypeOf(f) <= 2;
    return {delimited ? n - 1 : n, benchSumY(n) - (delimited ? benchCounts(n, 0) : 0)};
}

// Message boxes answered OK without a word while it lives: a refused file
// says why in one.
struct QuietMessages {
    platform::DialogHandler previous;
    QuietMessages() {
        platform::DialogHandler h = platform::dialogHandler();
        h.msgBox = [](const QString&, int, const QString&) { return int(platform::vbOK); };
        previous = platform::setDialogHandler(h);
    }
    ~QuietMessages() { platform::setDialogHandler(previous); }
};

// One read of `path` by the scan window's reader; true when it opened the
// scan (its points are then checked against `want`).
inline bool windowRead(const QString& path, int type, const WindowExpect& want, double* ms = nullptr) {
    auto m = std::make_unique<ScanModel>();
    m->ScanFileName = path;
    m->ScanFileType = type;
    bool ok = false;
    const double t = cpuMillis([&] { ok = ReadScanFile(*m); });
    if (ms) *ms = t;
    if (ok) {
        double sum = 0;
        for (int i = 1; i <= m->ScanPoints; ++i) sum += m->ScanY[size_t(i)];
        check(m->ScanPoints == want.points && nearlyEqual(sum, want.sumY), "scan window reader: the points");
    }
    return ok;
}

// One read of `path` by the overlay reader into a window without overlays.
inline bool overlayRead(const QString& path, int type, const WindowExpect& want, double* ms = nullptr) {
    auto m = std::make_unique<ScanModel>();
    m->ScanYMin = 0;
    m->ScanYMax = 1;
    bool ok = false;
    const double t = cpuMillis([&] { ok = ReadOverlayFile(*m, path, type); });
    if (ms) *ms = t;
    if (ok) {
        double sum = 0;
        for (int i = 1; i <= m->OverlayPoints[1]; ++i) sum += m->OverlayY[1][size_t(i)];
        check(m->OverlayCount == 1 && m->OverlayPoints[1] == want.points && nearlyEqual(sum, want.sumY),
              "overlay reader: the points");
    }
    return ok;
}

// `runs` reads by the scan window's reader (overlay: the overlay reader),
// each expected to open the scan: the first and the median.
inline Runs timeWindowReads(const QString& path, int type, const WindowExpect& want, int runs, bool overlay) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        double ms = 0;
        const bool ok = overlay ? overlayRead(path, type, want, &ms) : windowRead(path, type, want, &ms);
        check(ok, overlay ? "overlay reader: the file opens" : "scan window reader: the file opens");
        t.push_back(ms);
    }
    return {t.front(), medianOf(t)};
}
