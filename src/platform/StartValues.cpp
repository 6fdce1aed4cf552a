/*
 * Keeps every ProgramValues list in one registry, in construction order, and turns each list's
 * comma-separated text into its variable names.
 */
#include "platform/StartValues.h"

namespace platform {

namespace {

// A function-local static is built on first use, so lists registered from other modules' static
// initialisers never find it unconstructed.
std::vector<const ProgramValues*>& lists() {
    static std::vector<const ProgramValues*> all;
    return all;
}

// "a, b,\n c" as {"a", "b", "c"}.
std::vector<std::string> splitNames(const char* text) {
    std::vector<std::string> names;
    std::string name;
    auto flush = [&] {
        if (!name.empty()) names.push_back(name);
        name.clear();
    };
    for (const char* p = text; *p; ++p) {
        if (*p == ',')
            flush();
        else if (*p != ' ' && *p != '\t' && *p != '\n')
            name += *p;
    }
    flush();
    return names;
}

}  // namespace

ProgramValues::ProgramValues(const char* names) : m_names(splitNames(names)) { lists().push_back(this); }

const std::vector<const ProgramValues*>& AllProgramValues() { return lists(); }

}  // namespace platform
