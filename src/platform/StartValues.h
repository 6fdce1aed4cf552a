// The start-up values of a module's program-wide variables, taken from their
// own initialisers: a module defines one StartValues over its variables in
// its source file (after the header that declares them, so that their
// initialisers have run) and its reset restores them.  The reset then gives
// exactly the state the program starts in.
#pragma once

#include <tuple>

namespace platform {

template <typename... T>
class StartValues {
public:
    explicit StartValues(std::tuple<T&...> variables) : m_variables(variables), m_start(variables) {}
    // Gives every variable its start-up value again.
    void restore() const { m_variables = m_start; }

private:
    mutable std::tuple<T&...> m_variables;
    std::tuple<T...> m_start;
};

}  // namespace platform
