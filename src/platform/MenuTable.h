// Menu bars built from a table: each entry names its menu, caption, name and
// item-array index, so that windows find their items by name.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <cstddef>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace platform {

enum MenuFlag : unsigned {
    MenuSubmenu = 1,        // the entry is a menu (or submenu) holding items
    MenuHidden = 2,
    MenuDisabled = 4,
    MenuCheckable = 8,
    MenuChecked = 16,       // checkable and checked at start
    MenuMarked = 32,        // collected in MenuTable::marked (e.g. sheet-switched items)
};

struct MenuEntry {
    const char* parent;   // the menu the item belongs to ("" for the bar)
    const char* caption;  // "-" for a separator
    const char* name;
    int index;            // item-array index, -1 for a plain item
    unsigned flags;
};

// The key of an item: its name, and "(index)" for an item of an array.
QString menuItemKey(const QString& name, int index);

struct MenuTable {
    QHash<QString, QAction*> items;  // by menuItemKey
    QHash<QString, QMenu*> menus;    // by name
    QList<QAction*> marked;          // the items flagged MenuMarked, in order

    QAction* item(const QString& name, int index = -1) const { return items.value(menuItemKey(name, index)); }
    QMenu* menu(const QString& name) const { return menus.value(name); }
};

// Builds the entries into the bar.  When `onTrigger` is given, choosing an
// item (not a separator or a menu) calls it with the item's name and index.
MenuTable BuildMenuBar(QMenuBar* bar, const MenuEntry* entries, std::size_t count,
                       const std::function<void(const QString& name, int index)>& onTrigger = {});

template <std::size_t N>
MenuTable BuildMenuBar(QMenuBar* bar, const MenuEntry (&entries)[N],
                       const std::function<void(const QString& name, int index)>& onTrigger = {}) {
    return BuildMenuBar(bar, entries, N, onTrigger);
}

}  // namespace platform
