/*
 * Copies one chosen factory set into the program-wide variables, row by row, converting the kind
 * of value the set holds to the type of the variable the row points at.
 */
#include "app/SettingsTable.h"

namespace {

// Fallback, and any value not matched above, reads row.fallback.
const SettingValue& valueIn(const SettingRow& row, SettingSet set) {
    switch (set) {
    case SettingSet::StartUp: return row.startUp;
    case SettingSet::Restore: return row.restore;
    case SettingSet::Fallback: break;
    }
    return row.fallback;
}

double numberOf(const SettingValue& v) {
    switch (v.kind) {
    case SettingValue::Int: return double(v.i);
    case SettingValue::Single: return double(v.f);
    case SettingValue::Flag: return v.b ? 1 : 0;
    default: return 0;
    }
}

}  // namespace

void ApplySettingSet(SettingSet set) {
    for (const SettingRow& row : SettingRows()) {
        const SettingValue& v = valueIn(row, set);
        // A Keep value leaves that row's variable untouched.
        if (v.kind == SettingValue::Keep) continue;
        std::visit(
            [&v](auto* target) {
                using T = std::remove_pointer_t<decltype(target)>;
                // Each target type takes a value of its own kind directly and converts any other
                // kind through numberOf. A Single 2.7 stored into an int becomes 2, a true Flag
                // stored into a float becomes 1, and a Text value stored into a number gives 0. A
                // QString target reads t whatever the kind, with a null t giving an empty text.
                if constexpr (std::is_same_v<T, QString>)
                    *target = QString::fromLatin1(v.t ? v.t : "");
                else if constexpr (std::is_same_v<T, bool>)
                    *target = v.kind == SettingValue::Flag ? v.b : numberOf(v) != 0;
                else if constexpr (std::is_same_v<T, float>)
                    *target = v.kind == SettingValue::Single ? v.f : float(numberOf(v));
                else
                    *target = T(v.kind == SettingValue::Int ? v.i : long(numberOf(v)));
            },
            row.target);
    }
}
