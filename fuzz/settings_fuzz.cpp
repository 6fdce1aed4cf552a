// The settings file: any bytes as the store's file, read at start-up and
// written at shutdown.  Oracles: every value read lies in its range; what
// the program writes reads back the same.
#include <QDir>
#include <cmath>

#include "FuzzSupport.h"
#include "app/SettingsStore.h"
#include "app/ShellCommands.h"
#include "files/FileCommands.h"
#include "peakplot/PlotSettings.h"
#include "platform/Settings.h"
#include "sheet/SheetValues.h"

namespace {

// A colour is a 24-bit RGB value, so anything below 0 or above 0xFFFFFF (16777215) fails.
bool colour(long c) { return c >= 0 && c <= 0xFFFFFF; }
// Rejects NaN, infinities, zero and negatives: 0 or -1 fails, while 0.5 passes.
bool size(float s) { return std::isfinite(s) && s > 0; }

// Reads only the globals that ReadSettings fills, so it runs after each read; whatever bytes the
// file held, each value must already lie in its range.
void checkRanges() {
    // Column 0 passes here alongside columns 1 to 8.
    for (int c : {TwoTCol, IntensityCol, DCol, hklCol, NameCol, ColorCol})
        FUZZ_CHECK(c >= 0 && c <= 8, "a column " + QString::number(c));
    for (int p : {dPrec, TTPrec, INTPrec}) FUZZ_CHECK(p >= 0 && p <= 6, "decimals " + QString::number(p));
    for (float s : {Peakwidth, FontSize, AxesLFontSize, AxesTFontSize, TitleFontSize})
        FUZZ_CHECK(size(s), "a size " + QString::number(s));
    for (long c : {XRDColor, AxesColor, FontColor, AxesLFontColor, AxesTFontColor, TitleFontColor})
        FUZZ_CHECK(colour(c), "a colour " + QString::number(c));
    // The palette is checked from index 1 to 43; element 0 is not checked.
    for (int i = 1; i <= 43; ++i) FUZZ_CHECK(colour(Colors[size_t(i)]), "palette " + QString::number(i));
    FUZZ_CHECK(WaveCount >= 0 && WaveCount <= 32767, QString::number(WaveCount));
    // The list holds one entry more than the count: a WaveCount of 3 needs four entries.
    FUZZ_CHECK(int(Wavelengths.size()) == WaveCount + 1, "the wavelength list and its count");
}

// Every value the store keeps, as one text.
QString snapshot() {
    QStringList v;
    for (int i = 1; i <= 4; ++i) v << Files[size_t(i)];
    v << DataBase << Convert << HomePage << UpdatePage << SysInfo << Headers << Wavelength;
    // Seventeen significant digits name every double exactly, so any drift in a value read back
    // shows in the text comparison.
    for (double x : {double(CurvePlot), double(::Grid), double(Peakwidth), double(FontSize), double(AxesLFontSize),
                     double(AxesTFontSize), double(TitleFontSize), double(FontBold), double(FontItalic),
                     double(AxesLFontBold), double(AxesLFontItalic), double(AxesLFontUnderline),
                     double(AxesTFontBold), double(AxesTFontItalic), double(AxesTFontUnderline),
                     double(TitleFontBold), double(TitleFontItalic), double(TitleFontUnderline)})
        v << QString::number(x, 'g', 17);
    // Integers and colours go in a fixed order, so two snapshots compare item by item.
    for (long x : {long(TwoTCol), long(IntensityCol), long(DCol), long(hklCol), long(NameCol), long(ColorCol),
                   long(dPrec), long(TTPrec), long(INTPrec), XRDColor, AxesColor, FontColor, AxesLFontColor,
                   AxesTFontColor, TitleFontColor, long(WaveCount)})
        v << QString::number(x);
    v << FontName << AxesLFont << AxesTFont << TitleFont << AxesTitle[0] << AxesTitle[1];
    for (int i = 1; i <= 43; ++i) v << QString::number(Colors[size_t(i)]);
    for (const QString& w : Wavelengths) v << w;
    return v.join(u'\n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensureApplication();
    const QString folder = fuzz::runFolder() + "/store";
    // Starting from an empty folder keeps a previous run's file out of this run.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    platform::setSettingsFolder(QString());
    fuzz::writeRunFile("store/Korvane.ini", QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    platform::setSettingsFolder(folder);

    ReadSettings();
    checkRanges();
    // Written once, the values then read back unchanged through any number
    // of shutdowns and start-ups.
    WriteSettings();
    platform::setSettingsFolder(folder);
    ReadSettings();
    checkRanges();
    // The snapshot follows one write and read rather than the first read, because writing may
    // change how the fuzzed text is held. From then on, a second write and read must change
    // nothing.
    const QString first = snapshot();
    WriteSettings();
    platform::setSettingsFolder(folder);
    ReadSettings();
    FUZZ_CHECK(snapshot() == first, "written values do not read back");
    return 0;
}
