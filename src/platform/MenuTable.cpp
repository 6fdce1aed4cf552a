/*
 * Turns a flat array of menu entries into Qt menus and actions on a menu bar, and returns a table
 * indexing them so callers reach items by name and array index. BuildMenuBar walks the entries
 * once, in order, so a menu's entry must come before every entry that names it as parent.
 */
#include "platform/MenuTable.h"

#include "platform/CommandRegistry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace platform {

QString menuItemKey(const QString& name, int index) {
    // For example ("open", 2) gives "open(2)", while any negative index gives the bare name.
    return index < 0 ? name : name + "(" + QString::number(index) + ")";
}

MenuTable BuildMenuBar(QMenuBar* bar, const MenuEntry* entries, std::size_t count,
                       const std::function<void(const QString& name, int index)>& onTrigger) {
    MenuTable table;
    for (std::size_t i = 0; i < count; ++i) {
        const MenuEntry& e = entries[i];
        const QString parent = QString::fromLatin1(e.parent);
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        QMenu* owner = parent.isEmpty() ? nullptr : table.menus.value(parent);
        if (!parent.isEmpty() && !owner) continue;  // a table fault: the menu is not there
        QAction* action = nullptr;
        if (e.flags & MenuSubmenu) {
            QMenu* m = owner ? owner->addMenu(caption) : bar->addMenu(caption);
            m->setObjectName(name);
            table.menus.insert(name, m);
            action = m->menuAction();
        } else if (!owner) {
            continue;
        } else if (caption == QLatin1String("-")) {
            action = owner->addSeparator();
        } else {
            action = owner->addAction(caption);
            if (onTrigger) {
                const int index = e.index;
                // The bar is the context object, so the connection ends when the bar is destroyed;
                // name and index are copied into the lambda.
                QObject::connect(action, &QAction::triggered, bar,
                                 Guarded([onTrigger, name, index] { onTrigger(name, index); }));
            }
        }
        const QString key = menuItemKey(name, e.index);
        action->setObjectName(key);
        if (e.flags & (MenuCheckable | MenuChecked)) action->setCheckable(true);
        if (e.flags & MenuChecked) action->setChecked(true);
        if (e.flags & MenuHidden) action->setVisible(false);
        if (e.flags & MenuDisabled) action->setEnabled(false);
        if (e.flags & MenuMarked) table.marked.append(action);
        // A repeated key replaces the earlier action in items (and a repeated menu name in menus),
        // while both actions stay in the bar.
        table.items.insert(key, action);
    }
    return table;
}

}  // namespace platform
