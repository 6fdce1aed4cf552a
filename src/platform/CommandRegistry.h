// The registry of the commands that menu items and toolbar buttons run.  The
// subsystems register their handlers by item name (before or after the frame
// exists); the menu bar built from a table (MenuTable.h) runs them by name.
#pragma once

#include <QString>
#include <concepts>
#include <functional>
#include <utility>

namespace platform {

// Handler of a menu item or item array (index -1 for a plain item) or of a
// toolbar button (index -1).
using MenuHandler = std::function<void(int index)>;

// Registers the handler a menu item runs; an item without a handler does
// nothing.
void registerMenuHandler(const QString& name, MenuHandler handler);
// Runs the registered handler of a menu item (true when there was one).
bool runMenuHandler(const QString& name, int index = -1);
// Whether a handler is registered for the menu item.
bool hasMenuHandler(const QString& name);

// The handler registered for a toolbar key replaces the frame's own command
// of that key.
void registerToolbarHandler(const QString& key, std::function<void()> handler);
// Runs the registered handler of a toolbar key (true when there was one).
bool runToolbarHandler(const QString& key);
// Whether a handler is registered for the toolbar key.
bool hasToolbarHandler(const QString& key);

// Steps of the frame's commands whose bodies belong to other modules; the
// modules register them by name.  The toolbar's search buttons use:
//   "SearchMatch1"     shows the Search/Match dialog modally (sets CancelFlag on Cancel)
//   "SearchMatchSheet" the search/match of the active sheet into a new sheet
//   "AutoSearchM"      shows the Auto Search/Match dialog modally
//   "AutoSearchSheet"  the automatic search/match of the active sheet
void registerCommand(const QString& name, std::function<void()> command);
// Runs a registered step (true when there was one).
bool runCommand(const QString& name);
// Whether a step is registered under the name.
bool hasCommand(const QString& name);

// The last guard of every command a user starts (a menu item, a toolbar
// button, a dialog's button): runs `command`, and when an exception escapes
// it, shows "Unexpected error: " and the exception's text, runs the clean-up
// below and ends the command; the windows and their data stay.  A command
// started from inside another one (an item it triggers) is guarded on its
// own: its failure is shown once, and the command that started it goes on.
// True when the command ended normally.
bool RunGuarded(const std::function<void()>& command);
// The same guard as a slot: the signal's arguments (those `command` takes)
// are handed to `command`, which runs under RunGuarded.  For example
//   connect(OKButton, &QPushButton::clicked, this, Guarded([this] { OKButton_Click(); }));
template <typename Command>
auto Guarded(Command command) {
    return [command = std::move(command)](auto&&... args)
               requires std::invocable<const Command&, decltype(args)...>
    { RunGuarded([&] { command(std::forward<decltype(args)>(args)...); }); };
}
// Sets what RunGuarded does after an unexpected error, besides putting the
// mouse pointer back (the frame turns the sheets' painting back on).
void setUnexpectedErrorCleanup(std::function<void()> cleanup);

}  // namespace platform
