#include "app/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/ShellCommands.h"
#include "files/FileCommands.h"
#include "peakplot/PlotSettings.h"
#include "platform/Settings.h"
#include "platform/Vb.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

// ---- reading ------------------------------------------------------------
// Each reader returns the key's default when the key is missing or its text
// does not convert; a stored value never disturbs another key.

QString text(const QString& section, const QString& key, const QString& def) {
    return GetSetting(kSettingsApp, section, key, def);
}

bool stored(const QString& section, const QString& key, QString& out) {
    if (!HasSetting(kSettingsApp, section, key)) return false;
    out = GetSetting(kSettingsApp, section, key);
    return true;
}

// A 16-bit integer within lo..hi.
int integer(const QString& section, const QString& key, int def, int lo = -32768, int hi = 32767) {
    QString t;
    if (!stored(section, key, t)) return def;
    double d = 0;
    int16_t v = 0;
    if (!vb::TryCDbl(t, d) || !vb::TryCInt(d, v) || v < lo || v > hi) return def;
    return v;
}

// A single-precision value above 0 (sizes in points, the peak width).
float positiveSingle(const QString& section, const QString& key, float def) {
    QString t;
    if (!stored(section, key, t)) return def;
    float v = 0;
    if (!vb::TryCSng(t, v) || !std::isfinite(v) || v <= 0.0f) return def;
    return v;
}

// An RGB colour, 0 to 16777215.
long colour(const QString& section, const QString& key, long def) {
    QString t;
    if (!stored(section, key, t)) return def;
    double d = 0;
    int32_t v = 0;
    if (!vb::TryCDbl(t, d) || !vb::TryCLng(d, v) || v < 0 || v > 0xFFFFFF) return def;
    return v;
}

// "True" / "False" in any letter case, or a number (0 false, any other true).
bool flag(const QString& section, const QString& key, bool def) {
    QString t;
    if (!stored(section, key, t)) return def;
    const QString s = t.trimmed();
    if (s.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
    if (s.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
    double d = 0;
    if (!vb::TryCDbl(s, d)) return def;
    return d != 0.0;
}

// Column numbers as the Define Columns dialog accepts them.
int column(const QString& key, int def) { return integer(QStringLiteral("Options"), key, def, 0, 8); }
// Decimal places as the Numeric Format dialog accepts them.
int precision(const QString& key, int def) { return integer(QStringLiteral("Options"), key, def, 0, 6); }

// ---- writing -------------------------------------------------------------

void put(const QString& section, const QString& key, const QString& value) {
    SaveSetting(kSettingsApp, section, key, value);
}
void putInt(const QString& section, const QString& key, long value) { put(section, key, QString::number(value)); }
void putFlag(const QString& section, const QString& key, bool value) {
    put(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}
void putSingle(const QString& section, const QString& key, float value) { put(section, key, vb::CStr(value)); }

}  // namespace

void ReadSettings() {
    const QString files = QStringLiteral("Files"), paths = QStringLiteral("Paths"),
                  options = QStringLiteral("Options"), fonts = QStringLiteral("Fonts"),
                  waves = QStringLiteral("Wavelengths");

    for (int i = 1; i <= 4; ++i) Files[size_t(i)] = text(files, "File" + QString::number(i), QString());

    DataBase = text(paths, QStringLiteral("DataBase"), DefaultDataBasePath());
    Convert = text(paths, QStringLiteral("Convert"), DefaultConvertPath());
    HomePage = text(paths, QStringLiteral("HomePage"), kDefaultHomePage);
    UpdatePage = text(paths, QStringLiteral("UpdatePage"), kDefaultUpdatePage);
    SysInfo = text(paths, QStringLiteral("SysInfo"), QString());

    CurvePlot = flag(options, QStringLiteral("CurvePlot"), true);
    DCol = column(QStringLiteral("DCol"), 3);
    IntensityCol = column(QStringLiteral("IntensityCol"), 2);
    TwoTCol = column(QStringLiteral("TwoTCol"), 1);
    NameCol = column(QStringLiteral("NameCol"), 5);
    ColorCol = column(QStringLiteral("ColorCol"), 6);
    hklCol = column(QStringLiteral("hklCol"), 4);
    Peakwidth = positiveSingle(options, QStringLiteral("Peakwidth"), 0.007f);
    AxesColor = colour(options, QStringLiteral("AxesColor"), 0);
    XRDColor = colour(options, QStringLiteral("XRDColor"), 0);
    // Held as an integer: only -1 is True (move right).
    ::Grid = integer(options, QStringLiteral("Grid"), 0) == -1;
    Headers = text(options, QStringLiteral("Headers"), QStringLiteral("LETTERS"));
    Wavelength = text(options, QStringLiteral("Wavelength"), QStringLiteral("CoKa=1.790260"));

    // A list longer than the whole store could hold is no list: a bad count.
    WaveCount = integer(waves, QStringLiteral("Number"), 0, 0, std::min(32767, SettingCount(kSettingsApp)));

    dPrec = precision(QStringLiteral("dPrec"), 5);
    TTPrec = precision(QStringLiteral("TTPrec"), 3);
    INTPrec = precision(QStringLiteral("INTPrec"), 3);

    FontName = text(fonts, QStringLiteral("FontName"), QStringLiteral("Arial"));
    FontBold = flag(fonts, QStringLiteral("FontBold"), false);
    FontSize = positiveSingle(fonts, QStringLiteral("FontSize"), 8.0f);
    FontItalic = flag(fonts, QStringLiteral("FontItalic"), false);
    FontColor = colour(fonts, QStringLiteral("FontColor"), 0);

    AxesLFont = text(fonts, QStringLiteral("AxesLFont"), QStringLiteral("Arial"));
    AxesLFontBold = flag(fonts, QStringLiteral("AxesLFontBold"), false);
    AxesLFontSize = positiveSingle(fonts, QStringLiteral("AxesLFontSize"), 8.0f);
    AxesLFontItalic = flag(fonts, QStringLiteral("AxesLFontItalic"), false);
    AxesLFontUnderline = flag(fonts, QStringLiteral("AxesLFontUnderline"), false);
    AxesLFontColor = colour(fonts, QStringLiteral("AxesLFontColor"), 0);

    AxesTFont = text(fonts, QStringLiteral("AxesTFont"), QStringLiteral("Arial"));
    AxesTFontBold = flag(fonts, QStringLiteral("AxesTFontBold"), true);
    AxesTFontSize = positiveSingle(fonts, QStringLiteral("AxesTFontSize"), 10.0f);
    AxesTFontItalic = flag(fonts, QStringLiteral("AxesTFontItalic"), false);
    AxesTFontUnderline = flag(fonts, QStringLiteral("AxesTFontUnderline"), true);
    AxesTFontColor = colour(fonts, QStringLiteral("AxesTFontColor"), 0);

    AxesTitle[0] = text(QStringLiteral("AxesTitle"), QStringLiteral("AxesTitleX"), QStringLiteral("Two Theta"));
    AxesTitle[1] = text(QStringLiteral("AxesTitle"), QStringLiteral("AxesTitleY"), QStringLiteral("Intensity"));

    TitleFont = text(fonts, QStringLiteral("TitleFont"), QStringLiteral("Arial"));
    TitleFontBold = flag(fonts, QStringLiteral("TitleFontBold"), true);
    TitleFontSize = positiveSingle(fonts, QStringLiteral("TitleFontSize"), 10.0f);
    TitleFontItalic = flag(fonts, QStringLiteral("TitleFontItalic"), false);
    TitleFontUnderline = flag(fonts, QStringLiteral("TitleFontUnderline"), false);
    TitleFontColor = colour(fonts, QStringLiteral("TitleFontColor"), 0);

    const auto& defaults = DefaultColors();
    for (int i = 1; i <= 43; ++i)
        Colors[size_t(i)] = colour(QStringLiteral("Colors"), "Color" + QString::number(i), defaults[size_t(i)]);

    Wavelengths.assign(size_t(WaveCount) + 1, QString());
    for (int i = 1; i <= WaveCount; ++i)
        Wavelengths[size_t(i)] = text(waves, "Wavelength" + QString::number(i), QString());
}

void WriteSettings() {
    const QString files = QStringLiteral("Files"), paths = QStringLiteral("Paths"),
                  options = QStringLiteral("Options"), fonts = QStringLiteral("Fonts"),
                  waves = QStringLiteral("Wavelengths");

    for (int i = 1; i <= 4; ++i) put(files, "File" + QString::number(i), Files[size_t(i)]);

    put(paths, QStringLiteral("Database"), DataBase);
    put(paths, QStringLiteral("Convert"), Convert);
    put(paths, QStringLiteral("HomePage"), HomePage);
    put(paths, QStringLiteral("UpdatePage"), UpdatePage);
    put(paths, QStringLiteral("SysInfo"), SysInfo);

    put(options, QStringLiteral("Wavelength"), Wavelength);
    putInt(options, QStringLiteral("DCol"), DCol);
    putInt(options, QStringLiteral("IntensityCol"), IntensityCol);
    putInt(options, QStringLiteral("TwoTCol"), TwoTCol);
    putInt(options, QStringLiteral("hklCol"), hklCol);
    putInt(options, QStringLiteral("NameCol"), NameCol);
    putInt(options, QStringLiteral("ColorCol"), ColorCol);
    putSingle(options, QStringLiteral("PeakWidth"), Peakwidth);
    putInt(options, QStringLiteral("XRDColor"), XRDColor);
    putInt(options, QStringLiteral("Grid"), ::Grid ? -1 : 0);
    put(options, QStringLiteral("Headers"), Headers);
    putInt(options, QStringLiteral("dPrec"), dPrec);
    putInt(options, QStringLiteral("TTPrec"), TTPrec);
    putInt(options, QStringLiteral("INTPrec"), INTPrec);
    putInt(options, QStringLiteral("AxesColor"), AxesColor);
    putFlag(options, QStringLiteral("CurvePlot"), CurvePlot);

    put(fonts, QStringLiteral("FontName"), FontName);
    putFlag(fonts, QStringLiteral("FontBold"), FontBold);
    putSingle(fonts, QStringLiteral("FontSize"), FontSize);
    putFlag(fonts, QStringLiteral("FontItalic"), FontItalic);
    putInt(fonts, QStringLiteral("FontColor"), FontColor);

    put(fonts, QStringLiteral("AxesLFont"), AxesLFont);
    putFlag(fonts, QStringLiteral("AxesLFontBold"), AxesLFontBold);
    putSingle(fonts, QStringLiteral("AxesLFontSize"), AxesLFontSize);
    putFlag(fonts, QStringLiteral("AxesLFontUnderline"), AxesLFontUnderline);
    putFlag(fonts, QStringLiteral("AxesLFontItalic"), AxesLFontItalic);
    putInt(fonts, QStringLiteral("AxesLFontColor"), AxesLFontColor);

    put(fonts, QStringLiteral("AxesTFont"), AxesTFont);
    putFlag(fonts, QStringLiteral("AxesTFontBold"), AxesTFontBold);
    putSingle(fonts, QStringLiteral("AxesTFontSize"), AxesTFontSize);
    putFlag(fonts, QStringLiteral("AxesTFontItalic"), AxesTFontItalic);
    putFlag(fonts, QStringLiteral("AxesTFontUnderline"), AxesTFontUnderline);
    putInt(fonts, QStringLiteral("AxesTFontColor"), AxesTFontColor);

    put(fonts, QStringLiteral("TitleFont"), TitleFont);
    putFlag(fonts, QStringLiteral("TitleFontBold"), TitleFontBold);
    putSingle(fonts, QStringLiteral("TitleFontSize"), TitleFontSize);
    putFlag(fonts, QStringLiteral("TitleFontItalic"), TitleFontItalic);
    putFlag(fonts, QStringLiteral("TitleFontUnderline"), TitleFontUnderline);
    putInt(fonts, QStringLiteral("TitleFontColor"), TitleFontColor);

    put(QStringLiteral("AxesTitle"), QStringLiteral("AxesTitleX"), AxesTitle[0]);
    put(QStringLiteral("AxesTitle"), QStringLiteral("AxesTitleY"), AxesTitle[1]);

    for (int i = 1; i <= 43; ++i) putInt(QStringLiteral("Colors"), "Color" + QString::number(i), Colors[size_t(i)]);

    putInt(waves, QStringLiteral("Number"), WaveCount);
    for (int i = 1; i <= WaveCount; ++i)
        put(waves, "Wavelength" + QString::number(i),
            i < int(Wavelengths.size()) ? Wavelengths[size_t(i)] : QString());
    syncSettings();
}
