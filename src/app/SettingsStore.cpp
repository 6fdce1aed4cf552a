#include "app/SettingsStore.h"

#include <stdexcept>

#include "files/FileCommands.h"
#include "platform/Settings.h"
#include "platform/Vb.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

const QString kApp = QStringLiteral("Korvane");

QString text(const QString& section, const QString& key, const QString& def) {
    return GetSetting(kApp, section, key, def);
}

int integer(const QString& section, const QString& key, int def) {
    const QString t = GetSetting(kApp, section, key, QString::number(def));
    double d = 0;
    int16_t v = 0;
    if (!vb::TryCDbl(t, d) || !vb::TryCInt(d, v))
        throw std::runtime_error("Type mismatch: " + section.toStdString() + "/" + key.toStdString());
    return v;
}

}  // namespace

void ReadSettings() {
    for (int i = 1; i <= 4; ++i) Files[size_t(i)] = text("Files", "File" + QString::number(i), QString());
    DCol = integer("Options", "DCol", 3);
    IntensityCol = integer("Options", "IntensityCol", 2);
    TwoTCol = integer("Options", "TwoTCol", 1);
    NameCol = integer("Options", "NameCol", 5);
    ColorCol = integer("Options", "ColorCol", 6);
    hklCol = integer("Options", "hklCol", 4);
    Grid = integer("Options", "Grid", 0) != 0;
    Headers = text("Options", "Headers", "LETTERS");
    Wavelength = text("Options", "Wavelength", "CoKa=1.790260");
    WaveCount = integer("Wavelengths", "Number", 0);
    if (WaveCount < 0) throw std::runtime_error("Invalid wavelength count");
    dPrec = integer("Options", "dPrec", 5);
    TTPrec = integer("Options", "TTPrec", 3);
    INTPrec = integer("Options", "INTPrec", 3);
    Wavelengths.assign(size_t(WaveCount) + 1, QString());
    for (int i = 1; i <= WaveCount; ++i)
        Wavelengths[size_t(i)] = text("Wavelengths", "Wavelength" + QString::number(i), QString());
}

void WriteSettings() {
    for (int i = 1; i <= 4; ++i) SaveSetting(kApp, "Files", "File" + QString::number(i), Files[size_t(i)]);
    SaveSetting(kApp, "Options", "Wavelength", Wavelength);
    SaveSetting(kApp, "Options", "DCol", QString::number(DCol));
    SaveSetting(kApp, "Options", "IntensityCol", QString::number(IntensityCol));
    SaveSetting(kApp, "Options", "TwoTCol", QString::number(TwoTCol));
    SaveSetting(kApp, "Options", "hklCol", QString::number(hklCol));
    SaveSetting(kApp, "Options", "NameCol", QString::number(NameCol));
    SaveSetting(kApp, "Options", "ColorCol", QString::number(ColorCol));
    SaveSetting(kApp, "Options", "Grid", Grid ? "-1" : "0");
    SaveSetting(kApp, "Options", "Headers", Headers);
    SaveSetting(kApp, "Options", "dPrec", QString::number(dPrec));
    SaveSetting(kApp, "Options", "TTPrec", QString::number(TTPrec));
    SaveSetting(kApp, "Options", "INTPrec", QString::number(INTPrec));
    SaveSetting(kApp, "Wavelengths", "Number", QString::number(WaveCount));
    for (int i = 1; i <= WaveCount && i < int(Wavelengths.size()); ++i)
        SaveSetting(kApp, "Wavelengths", "Wavelength" + QString::number(i), Wavelengths[size_t(i)]);
    syncSettings();
}
