// Times reading a 25000-point scan of each format: the reader alone, and
// File > Import... into a new sheet; xylib's reading of the same file beside
// it where xylib knows the format (built with it when installed).
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/scanread_bench
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "files/ImportScan.h"
#include "files/ScanReaders.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"

#ifdef KORVANE_HAVE_XYLIB
#include <xylib/xylib.h>
#endif

namespace {


// Best of a few runs, so that a cold cache does not count.
template <class F>
double best(F&& f, int runs = 5) {
    double b = 1e300;
    for (int i = 0; i < runs; ++i) b = std::min(b, millis(f));
    return b;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

struct Format {
    const char* name;
    const char* file;
    int index;  // filter entry of the Import dialog
    scanfile::ScanFormat format;
    int skip;
    const char* xylibFormat;  // nullptr: xylib has no reader for it
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::setSettingsFolder(dir.path() + "/settings");
    resetProgramState();
    createFrame();

    // 25000 points, 5 to 55 degrees, intensities with a peak every 2 degrees.
    const int n = 25000;
    QByteArray tab = "Two-Theta\tIntensity\r\n", rruff = "##NAMES=Bench\r\n##A\r\n##B\r\n",
               xy = "##NAMES=Bench\r\n##A\r\n##B\r\n##C\r\n", csv = "two_theta,intensity\r\n",
               cpi = "SIETRONICS XRD SCAN\r\n5.0\r\n54.998\r\n0.002\r\nCu\r\n1.540598\r\n\r\n\r\n\r\nSCANDATA\r\n",
               dbw = "    5.00   0.002   55.00\r\n", pi = " 5.0      0.002    \r\n";
    for (int i = 0; i < n; ++i) {
        const double x = 5.0 + i * 0.002;
        const QByteArray xs = QByteArray::number(x, 'f', 3);
        const QByteArray ys = QByteArray::number(100 + (i * 37) % 9000);
        tab += xs + "\t" + ys + "\r\n";
        rruff += xs + ", " + ys + "\r\n";
        xy += xs + ", " + ys + "\n";
        csv += xs + "," + ys + "\r\n";
        cpi += ys + "\r\n";
        dbw += ys.rightJustified(8, ' ') + ((i + 1) % 8 == 0 ? "\r\n" : "");
        pi += (ys + ".00").rightJustified(10, ' ') + ((i + 1) % 6 == 0 ? "\r" : "");
    }
    dbw += "     100\r\n";
    const QString d = dir.path() + "/";
    write(d + "scan_tab.txt", tab);
    write(d + "scan.rruff", rruff);
    write(d + "scan_xy.txt", xy);
    write(d + "scan.csv", csv);
    write(d + "scan.cpi", cpi);
    write(d + "scan_dbw.dat", dbw);
    write(d + "scan_pi.dat", pi);

    using scanfile::ScanFormat;
    const Format formats[] = {
        {"Tab text", "scan_tab.txt", 1, ScanFormat::TabText, 0, nullptr},
        {"RRUFF", "scan.rruff", 2, ScanFormat::Rruff, 3, "text"},
        {"XY processed", "scan_xy.txt", 3, ScanFormat::XyProcessed, 4, "text"},
        {"CSV", "scan.csv", 4, ScanFormat::Csv, 1, "csv"},
        {"Sietronics", "scan.cpi", 5, ScanFormat::Sietronics, 0, "cpi"},
        {"DBW", "scan_dbw.dat", 6, ScanFormat::Dbw, 0, "dbws"},
        {"ScanPI", "scan_pi.dat", 7, ScanFormat::ScanPI, 0, nullptr},
    };

    std::printf("%-13s %12s %16s %14s\n", "25000 points", "reader (ms)", "into sheet (ms)", "xylib (ms)");
    for (const Format& f : formats) {
        const QString path = d + f.file;
        const bool fixedStep = f.index >= 5;
        const double reader = best([&] {
            if (fixedStep)
                scanfile::readScanPoints(path, f.format, 0, scanfile::StepPrecision::Double, scanfile::ScanTarget::Sheet);
            else
                scanfile::readScanRows(path, f.format, f.skip);
        });

        platform::DialogHandler handler;
        handler.fileDialog = [&](const platform::FileDialogRequest&) {
            platform::FileDialogResult r;
            r.cancelled = false;
            r.fileName = path;
            r.filterIndex = f.index;
            return r;
        };
        handler.msgBox = [](const QString& prompt, int, const QString&) {
            std::printf("unexpected message: %s\n", prompt.toUtf8().constData());
            return int(platform::vbOK);
        };
        platform::setDialogHandler(handler);
        const double sheet = best([] { ImportScan(); }, 3);

        double xylibMs = -1;
#ifdef KORVANE_HAVE_XYLIB
        if (f.xylibFormat) {
            xylibMs = best([&] {
                std::unique_ptr<xylib::DataSet> ds(xylib::load_file(path.toStdString(), f.xylibFormat));
                (void)ds->get_block(0)->get_column(2).get_value(0);
            });
        }
#endif
        if (xylibMs >= 0)
            std::printf("%-13s %12.1f %16.1f %14.1f\n", f.name, reader, sheet, xylibMs);
        else
            std::printf("%-13s %12.1f %16.1f %14s\n", f.name, reader, sheet, "-");
    }
    closeAllProgramWindows();
    return 0;
}
