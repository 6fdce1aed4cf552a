/*
 * Moves settings between the store and the program-wide values. ReadSettings and WriteSettings
 * handle the four recent files, the 43 colours and the wavelength list directly. Every other value
 * is handled by walking the table from SettingRows, where the row's kind picks one of the typed
 * readers or writers. Each reader falls back to a default on a missing key or bad text, so a bad
 * entry affects only its own value. WriteSettings ends with syncSettings and returns its result.
 */
#include "app/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/SettingsTable.h"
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

// HasSetting is checked first so a missing key can be told apart from a stored empty text; the
// typed readers return their default when this gives false.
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
    // The text goes through a double before the 16-bit integer, so "12.0" reads as 12. Text that
    // fails either conversion, or a result outside lo..hi, gives def.
    if (!vb::TryCDbl(t, d) || !vb::TryCInt(d, v) || v < lo || v > hi) return def;
    return v;
}

// A single-precision value above 0 (sizes in points, the peak width).
float positiveSingle(const QString& section, const QString& key, float def) {
    QString t;
    if (!stored(section, key, t)) return def;
    float v = 0;
    // NaN and infinity are rejected as well as zero and negative values.
    if (!vb::TryCSng(t, v) || !std::isfinite(v) || v <= 0.0f) return def;
    return v;
}

// An RGB colour, 0 to 16777215.
long colour(const QString& section, const QString& key, long def) {
    QString t;
    if (!stored(section, key, t)) return def;
    double d = 0;
    int32_t v = 0;
    // The value is converted to a 32-bit integer and then limited to 0..0xFFFFFF, so "-1" or
    // "16777216" gives def.
    if (!vb::TryCDbl(t, d) || !vb::TryCLng(d, v) || v < 0 || v > 0xFFFFFF) return def;
    return v;
}

// "True" / "False" in any letter case, or a number (0 false, any other true).
bool flag(const QString& section, const QString& key, bool def) {
    QString t;
    if (!stored(section, key, t)) return def;
    // Surrounding blanks are ignored, and the words are tested before the number. So " true "
    // reads as true, "0" as false and "2.5" as true, while "yes" gives def.
    const QString s = t.trimmed();
    if (s.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
    if (s.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
    double d = 0;
    if (!vb::TryCDbl(s, d)) return def;
    return d != 0.0;
}

// ---- writing -------------------------------------------------------------

void put(const QString& section, const QString& key, const QString& value) {
    SaveSetting(kSettingsApp, section, key, value);
}
void putInt(const QString& section, const QString& key, long value) { put(section, key, QString::number(value)); }
void putFlag(const QString& section, const QString& key, bool value) {
    put(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}
void putSingle(const QString& section, const QString& key, float value) { put(section, key, vb::CStr(value)); }

// The stored default of a row.
QString storedText(const SettingRow& row) {
    // A run-time default, when the row has one, takes precedence over the row's fixed text; a null
    // fixed text counts as empty.
    if (row.storedDefault) return row.storedDefault();
    return QString::fromLatin1(row.stored.t ? row.stored.t : "");
}
long storedNumber(const SettingRow& row) {
    switch (row.stored.kind) {
    case SettingValue::Int: return row.stored.i;
    // A Flag default becomes -1 for true and 0 for false, the same numbers EnterDirection is
    // written with.
    case SettingValue::Flag: return row.stored.b ? -1 : 0;
    default: return 0;
    }
}

void readRow(const SettingRow& row) {
    const QString section = QString::fromLatin1(row.section), key = QString::fromLatin1(row.key);
    switch (row.kind) {
    case SettingKind::Text:
        *std::get<QString*>(row.target) = text(section, key, storedText(row));
        break;
    case SettingKind::Flag:
        *std::get<bool*>(row.target) = flag(section, key, row.stored.b);
        break;
    case SettingKind::Integer:
        *std::get<int*>(row.target) = integer(section, key, int(storedNumber(row)), row.lo,
                                              row.hiAtRun ? std::min(row.hi, row.hiAtRun()) : row.hi);
        break;
    case SettingKind::Colour:
        *std::get<long*>(row.target) = colour(section, key, storedNumber(row));
        break;
    case SettingKind::Size:
        *std::get<float*>(row.target) = positiveSingle(section, key, row.stored.f);
        break;
    case SettingKind::EnterDirection:
        // Held as an integer: only -1 is True (move right).
        *std::get<bool*>(row.target) = integer(section, key, int(storedNumber(row))) == -1;
        break;
    case SettingKind::Value:
        break;
    }
}

void writeRow(const SettingRow& row) {
    const QString section = QString::fromLatin1(row.section);
    const QString key = QString::fromLatin1(row.writtenKey ? row.writtenKey : row.key);
    switch (row.kind) {
    case SettingKind::Text: put(section, key, *std::get<QString*>(row.target)); break;
    case SettingKind::Flag: putFlag(section, key, *std::get<bool*>(row.target)); break;
    case SettingKind::Integer: putInt(section, key, *std::get<int*>(row.target)); break;
    case SettingKind::Colour: putInt(section, key, *std::get<long*>(row.target)); break;
    case SettingKind::Size: putSingle(section, key, *std::get<float*>(row.target)); break;
    case SettingKind::EnterDirection: putInt(section, key, *std::get<bool*>(row.target) ? -1 : 0); break;
    case SettingKind::Value: break;
    }
}

}  // namespace

void ReadSettings() {
    const QString waves = QStringLiteral("Wavelengths");
    // Index 0 of Files, Colors and Wavelengths is never used; entries start at 1.
    for (int i = 1; i <= 4; ++i) Files[size_t(i)] = text(QStringLiteral("Files"), "File" + QString::number(i), QString());
    for (const SettingRow& row : SettingRows()) readRow(row);

    const auto& defaults = DefaultColors();
    for (int i = 1; i <= 43; ++i)
        Colors[size_t(i)] = colour(QStringLiteral("Colors"), "Color" + QString::number(i), defaults[size_t(i)]);

    // The list gets WaveCount + 1 entries so that indexes 1..WaveCount exist; a wavelength missing
    // from the store reads as empty.
    Wavelengths.assign(size_t(WaveCount) + 1, QString());
    for (int i = 1; i <= WaveCount; ++i)
        Wavelengths[size_t(i)] = text(waves, "Wavelength" + QString::number(i), QString());
}

bool WriteSettings(QString* failedFile) {
    const QString waves = QStringLiteral("Wavelengths");
    for (int i = 1; i <= 4; ++i) put(QStringLiteral("Files"), "File" + QString::number(i), Files[size_t(i)]);
    for (const SettingRow& row : SettingRows()) writeRow(row);

    for (int i = 1; i <= 43; ++i) putInt(QStringLiteral("Colors"), "Color" + QString::number(i), Colors[size_t(i)]);

    // A wavelength beyond the end of the list is written as an empty text instead of indexing past
    // the end.
    for (int i = 1; i <= WaveCount; ++i)
        put(waves, "Wavelength" + QString::number(i),
            i < int(Wavelengths.size()) ? Wavelengths[size_t(i)] : QString());
    return syncSettings(failedFile);
}
