// Scan files of every import format holding the same points, made for the
// benchmarks: n points from 5 to 55 degrees two-theta, a smooth pattern of
// quartz-like peaks on a flat background (whole-number counts), so that peak
// extraction finds real peaks and not noise.
#pragma once

#include <QByteArray>
#include <QString>
#include <cmath>

#include "files/ScanReaders.h"

struct ScanFileFormat {
    const char* name;
    const char* suffix;               // file name after "scan"
    int filterIndex;                  // entry of File > Import...'s filter
    scanfile::ScanFormat format;
    int skip;                         // header lines of a delimited format
    const char* xylibFormat;          // nullptr: xylib has no reader for it
};

inline const ScanFileFormat kScanFileFormats[] = {
    {"Tab text", "_tab.txt", 1, scanfile::ScanFormat::TabText, 0, nullptr},
    {"RRUFF", ".rruff", 2, scanfile::ScanFormat::Rruff, 3, "text"},
    {"XY processed", "_xy.txt", 3, scanfile::ScanFormat::XyProcessed, 4, "text"},
    {"CSV", ".csv", 4, scanfile::ScanFormat::Csv, 1, "csv"},
    {"Sietronics", ".cpi", 5, scanfile::ScanFormat::Sietronics, 0, "cpi"},
    {"DBW", "_dbw.dat", 6, scanfile::ScanFormat::Dbw, 0, "dbws"},
    {"ScanPI", "_pi.dat", 7, scanfile::ScanFormat::ScanPI, 0, nullptr},
};

inline double benchStep(int n) { return 50.0 / n; }
inline double benchX(int n, int i) { return 5.0 + i * benchStep(n); }

// The counts at point i of n.
inline int benchCounts(int n, int i) {
    static const double peaks[][2] = {{20.86, 2200}, {26.64, 9000}, {36.54, 1500}, {39.46, 1100},
                                      {40.29, 400},  {42.45, 1000},  {45.79, 380},  {50.14, 1300},
                                      {54.87, 500},  {12.10, 300},  {31.00, 240},  {33.50, 950}};
    const double x = benchX(n, i);
    double y = 100 + 20 * std::sin(x / 7);
    for (const auto& p : peaks) {
        const double d = (x - p[0]) / 0.04;
        if (std::abs(d) < 12) y += p[1] * std::exp(-0.5 * d * d);
    }
    return int(std::lround(y));
}

// The sums a reader of the file should give back.
inline double benchSumX(int n) {
    double s = 0;
    for (int i = 0; i < n; ++i) s += float(benchX(n, i));
    return s;
}
inline double benchSumY(int n) {
    double s = 0;
    for (int i = 0; i < n; ++i) s += benchCounts(n, i);
    return s;
}

// The bytes of the file of format `f` with n points.
inline QByteArray benchScanBytes(const ScanFileFormat& f, int n) {
    using scanfile::ScanFormat;
    const int decimals = n > 25000 ? 5 : 4;
    QByteArray out;
    out.reserve(qsizetype(n) * 16 + 256);
    switch (f.format) {
    case ScanFormat::TabText: out += "Two-Theta\tIntensity\r\n"; break;
    case ScanFormat::Rruff: out += "##NAMES=Bench\r\n##RRUFFID=R000000\r\n##LOCALITY=none\r\n"; break;
    case ScanFormat::XyProcessed: out += "##NAMES=Bench\r\n##A=1\r\n##B=2\r\n##C=3\r\n"; break;
    case ScanFormat::Csv: out += "two_theta,intensity\r\n"; break;
    case ScanFormat::Sietronics:
        out += "SIETRONICS XRD SCAN\r\n5.0\r\n" + QByteArray::number(benchX(n, n - 1), 'f', decimals) + "\r\n" +
               QByteArray::number(benchStep(n), 'f', decimals) + "\r\nCu\r\n1.540598\r\n\r\n\r\n\r\nSCANDATA\r\n";
        break;
    case ScanFormat::Dbw:
        out += QByteArray("5.00").rightJustified(8, ' ') +
               QByteArray::number(benchStep(n), 'f', std::min(decimals, 6)).rightJustified(8, ' ') +
               QByteArray::number(benchX(n, n - 1), 'f', 2).rightJustified(8, ' ') + "\r\n";
        break;
    case ScanFormat::ScanPI:
        out += " 5.0      " + QByteArray::number(benchStep(n), 'f', std::min(decimals, 6)).leftJustified(9, ' ') +
               "\r\n";
        break;
    }
    for (int i = 0; i < n; ++i) {
        const QByteArray xs = QByteArray::number(benchX(n, i), 'f', decimals);
        const QByteArray ys = QByteArray::number(benchCounts(n, i));
        switch (f.format) {
        case ScanFormat::TabText: out += xs + '\t' + ys + "\r\n"; break;
        case ScanFormat::Rruff: out += xs + ", " + ys + "\r\n"; break;
        case ScanFormat::XyProcessed: out += xs + ", " + ys + "\n"; break;
        case ScanFormat::Csv: out += xs + ',' + ys + "\r\n"; break;
        case ScanFormat::Sietronics: out += ys + "\r\n"; break;
        case ScanFormat::Dbw: out += ys.rightJustified(8, ' ') + ((i + 1) % 8 == 0 ? "\r\n" : ""); break;
        case ScanFormat::ScanPI: out += (ys + ".00").rightJustified(10, ' ') + ((i + 1) % 6 == 0 ? "\r\n" : ""); break;
        }
    }
    // A DBW file ends with one more number, which closes the scan.
    if (f.format == ScanFormat::Dbw) out += "     100\r\n";
    if (f.format == ScanFormat::ScanPI && n % 6 != 0) out += "\r\n";
    return out;
}
