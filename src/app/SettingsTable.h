// The program's settings as one table.  Each row names where the store keeps
// a value (section and key, as read and as written), how it is kept, the
// program-wide variable it fills, and its value in the default when stored
// text is missing or unreadable and in each factory set.  Reading, writing
// and Restore Settings all run over the rows; a new setting is one row in
// FactorySettings.cpp.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <span>
#include <variant>

enum class SettingKind {
    Text,            // the text as it is
    Flag,            // "True" / "False"; read back in any case, or a number (0 false)
    Integer,         // a 16-bit integer within lo..hi, as decimal text
    Colour,          // RGB (red + 256 green + 65536 blue), 0 to 16777215, as decimal text
    Size,            // a single-precision value above 0, with a full stop
    EnterDirection,  // the Enter direction: "-1" moves right (true), anything else down
    Value,           // kept by no store: only the factory sets give it
};

// A row's value in one set; Keep where the set leaves the variable as it is.
struct SettingValue {
    enum Kind { Keep, Int, Single, Text, Flag } kind = Keep;
    long i = 0;
    float f = 0;
    const char* t = nullptr;
    bool b = false;
    constexpr SettingValue() = default;
    constexpr SettingValue(int v) : kind(Int), i(v) {}
    constexpr SettingValue(float v) : kind(Single), f(v) {}
    constexpr SettingValue(bool v) : kind(Flag), b(v) {}
    constexpr SettingValue(const char* v) : kind(Text), t(v) {}
};

using SettingTarget = std::variant<QString*, bool*, int*, long*, float*>;

struct SettingRow {
    const char* section;               // "" for a value no store keeps
    const char* key;                   // the key as read
    const char* writtenKey;            // the key as written; nullptr when the same
    SettingKind kind;
    SettingTarget target;
    SettingValue stored;               // default of a missing or unreadable key
    SettingValue startUp;              // the frame's start-up values
    SettingValue restore;              // Options > Restore Settings
    SettingValue fallback;             // the values after a failed start-up load
    int lo = -32768, hi = 32767;       // accepted range of an Integer
    QString (*storedDefault)() = nullptr;  // a stored default computed at run time
    int (*hiAtRun)() = nullptr;        // a lower bound of hi known only at run time
};

// The rows, in reading order.
std::span<const SettingRow> SettingRows();

enum class SettingSet { StartUp, Restore, Fallback };
// Gives every row its value in the set (rows the set keeps are left alone).
void ApplySettingSet(SettingSet set);

// The colour palettes of Restore Settings (colours 1..15) and of the
// start-up's fallback (colours 1..43), as RGB values from entry 1.
const std::array<long, 16>& RestoreColors();
const std::array<long, 44>& FallbackColors();
