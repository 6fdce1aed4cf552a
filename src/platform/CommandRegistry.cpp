#include "platform/CommandRegistry.h"

#include <QHash>
#include <exception>

#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"

namespace platform {

namespace {

QHash<QString, MenuHandler>& menuHandlers() {
    static QHash<QString, MenuHandler> h;
    return h;
}
QHash<QString, std::function<void()>>& toolbarHandlers() {
    static QHash<QString, std::function<void()>> h;
    return h;
}
QHash<QString, std::function<void()>>& commands() {
    static QHash<QString, std::function<void()>> h;
    return h;
}

// What the frame puts right after an unexpected error (painting, busy flags).
std::function<void()>& unexpectedErrorCleanup() {
    static std::function<void()> f;
    return f;
}

void reportUnexpectedError(const QString& text) {
    if (unexpectedErrorCleanup()) unexpectedErrorCleanup()();
    SetMousePointer(vbDefault);
    MsgBox(QStringLiteral("Unexpected error: ") + text, vbCritical);
}

// Whether `table` holds a handler under `name`.
template <typename Table>
bool holds(const Table& table, const QString& name) {
    auto it = table.find(name);
    return it != table.end() && *it;
}

// Runs the handler registered under `name` in `table` (true when there was one).
template <typename Table, typename... Args>
bool runFrom(Table& table, const QString& name, Args... args) {
    auto it = table.find(name);
    if (it == table.end() || !*it) return false;
    (*it)(args...);
    return true;
}

}  // namespace

bool RunGuarded(const std::function<void()>& command) {
    // Every guard sits where Qt calls our code (a slot), so no exception
    // ever unwinds through Qt's own frames, which keep no clean-ups for it.
    bool failed = true;
    QString error;
    try {
        command();
        failed = false;
    } catch (const RuntimeError& e) {
        error = e.description();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown exception");
    }
    if (failed) reportUnexpectedError(error);
    return !failed;
}

void setUnexpectedErrorCleanup(std::function<void()> cleanup) { unexpectedErrorCleanup() = std::move(cleanup); }

void registerMenuHandler(const QString& name, MenuHandler handler) { menuHandlers()[name] = std::move(handler); }
bool runMenuHandler(const QString& name, int index) { return runFrom(menuHandlers(), name, index); }
bool hasMenuHandler(const QString& name) { return holds(menuHandlers(), name); }

void registerToolbarHandler(const QString& key, std::function<void()> handler) {
    toolbarHandlers()[key] = std::move(handler);
}
bool runToolbarHandler(const QString& key) { return runFrom(toolbarHandlers(), key); }
bool hasToolbarHandler(const QString& key) { return holds(toolbarHandlers(), key); }

void registerCommand(const QString& name, std::function<void()> command) { commands()[name] = std::move(command); }
bool runCommand(const QString& name) { return runFrom(commands(), name); }
bool hasCommand(const QString& name) { return holds(commands(), name); }

}  // namespace platform
