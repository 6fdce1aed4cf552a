// The start-up values of a module's program-wide variables, taken from their
// own initialisers: a module lists its variables once in its source file,
//   const auto kAtStart = KORVANE_START_VALUES(Threshold, RefineWindow);
// (after the header that declares them, so that their initialisers have
// run), and its reset restores them.  The reset then gives exactly the state
// the program starts in.  Variables whose start a module's reset restores
// by code of its own (long arrays whose start-up copy would cost more than
// the code) are named with KORVANE_RESET_VALUES instead.
//
// Every list of every module is registered (AllProgramValues): its
// variables' names and a copy of their values that tells which have changed
// since, so that the program's start can be compared with its reset.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {

// One module's list of program-wide variables as the whole program sees it.
class ProgramValues {
public:
    ProgramValues(const ProgramValues&) = delete;
    ProgramValues& operator=(const ProgramValues&) = delete;

    // The variables' names as the list writes them, in its order.
    const std::vector<std::string>& names() const { return m_names; }

    // The variables' values at the moment the copy was taken.
    class Copy {
    public:
        virtual ~Copy() = default;
        // The names of the variables whose value is no longer the copy's.
        virtual std::vector<std::string> changed() const = 0;
    };
    virtual std::unique_ptr<Copy> copy() const = 0;

protected:
    // Registers the list; `names` is the list's text, names between commas.
    explicit ProgramValues(const char* names);
    ~ProgramValues() = default;

private:
    std::vector<std::string> m_names;
};

// Every list made so far (each module's at the program's start), in the
// order they were made.
const std::vector<const ProgramValues*>& AllProgramValues();

namespace detail {

// Equal values; a hook counts as equal when both are set or both are empty.
template <typename T>
bool sameValue(const T& a, const T& b) {
    return a == b;
}
template <typename F>
bool sameValue(const std::function<F>& a, const std::function<F>& b) {
    return bool(a) == bool(b);
}

template <typename... T>
class ListedValues : public ProgramValues {
public:
    ListedValues(const char* names, std::tuple<T&...> variables) : ProgramValues(names), m_variables(variables) {}
    std::unique_ptr<Copy> copy() const override { return std::make_unique<ValuesCopy>(*this); }

protected:
    mutable std::tuple<T&...> m_variables;

private:
    class ValuesCopy : public Copy {
    public:
        explicit ValuesCopy(const ListedValues& list) : m_list(list), m_values(list.m_variables) {}
        std::vector<std::string> changed() const override {
            std::vector<std::string> out;
            compare(out, std::index_sequence_for<T...>{});
            return out;
        }

    private:
        template <std::size_t... I>
        void compare(std::vector<std::string>& out, std::index_sequence<I...>) const {
            ((sameValue(std::get<I>(m_list.m_variables), std::get<I>(m_values))
                  ? void()
                  : out.push_back(I < m_list.names().size() ? m_list.names()[I] : std::to_string(I))),
             ...);
        }
        const ListedValues& m_list;
        std::tuple<T...> m_values;
    };
};

}  // namespace detail

template <typename... T>
class StartValues : public detail::ListedValues<T...> {
public:
    StartValues(const char* names, std::tuple<T&...> variables)
        : detail::ListedValues<T...>(names, variables), m_start(variables) {}
    // Gives every variable its start-up value again.
    void restore() const { this->m_variables = m_start; }

private:
    std::tuple<T...> m_start;
};

template <typename... T>
class ResetValues : public detail::ListedValues<T...> {
public:
    ResetValues(const char* names, std::tuple<T&...> variables) : detail::ListedValues<T...>(names, variables) {}
};

}  // namespace platform

// The list of a module's program-wide variables, named as written.
#define KORVANE_START_VALUES(...) ::platform::StartValues(#__VA_ARGS__, std::tie(__VA_ARGS__))
#define KORVANE_RESET_VALUES(...) ::platform::ResetValues(#__VA_ARGS__, std::tie(__VA_ARGS__))
