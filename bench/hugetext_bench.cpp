// Times opening peak files with one huge text: a data line of one 30 MB cell,
// and a 20 MB radiation line (then writing the settings and reading them
// back, as the next start does).  The window is shown and painted.
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/hugetext_bench
// (under an X display for the shown look; offscreen otherwise).
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "app/SettingsStore.h"
#include "files/FileCommands.h"
#include "files/PeakFile.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"

namespace {

void writeKvn(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    check(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), "write the file");
}

// Opens `path` through File > Open's reader and paints the result.
void openAndPaint(const char* name, const QString& path) {
    MemoryWatch mem;
    const double t0 = cpuNowMs();
    const double ms = millis([&] {
        FileName = path;
        OpenPeakFile();
        settle();
    });
    std::printf("%-22s open + paint: %8.0f ms wall, %8.0f ms CPU, %7.1f MB added\n", name, ms, cpuNowMs() - t0,
                mem.addedMb());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    startShownFrame(dir.path() + "/settings");

    const QByteArray head = "Korvane File\r\n01/01/2024\r\n";
    writeKvn(dir.path() + "/cell.kvn",
              head + "CuKa=1.541838\r\nTwo-Theta\tD-Spacing\r\n" + QByteArray(30 << 20, 'x') + "\r\n");
    writeKvn(dir.path() + "/rad.kvn", head + "CuKa=" + QByteArray(20 << 20, '1') + "\r\n26.6\t3.34\r\n");
    writeKvn(dir.path() + "/normal.kvn", head + "CuKa=1.541838\r\nTwo-Theta\tD-Spacing\r\n26.6\t3.34\r\n");

    openAndPaint("normal file", dir.path() + "/normal.kvn");
    openAndPaint("30 MB cell", dir.path() + "/cell.kvn");
    openAndPaint("20 MB radiation line", dir.path() + "/rad.kvn");

    MemoryWatch mem;
    QString kept;
    const double ms = millis([&] {
        check(WriteSettings(), "write the settings");
        // Read back as the next start reads it: the file afresh.
        QSettings fresh(dir.path() + "/settings/Korvane.ini", QSettings::IniFormat);
        kept = fresh.value("Options/Wavelength").toString();
        check(kept == Wavelength, "the radiation read back");
    });
    std::printf("%-22s write + read settings: %8.0f ms, %7.1f MB added\n", "20 MB radiation line", ms,
                mem.addedMb());
    return 0;
}
