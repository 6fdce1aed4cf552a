// Chooses a menu item of a window with the keyboard, as a user does: Alt and
// the menu's letter, then the letters (or the arrow keys, for captions
// without one) of the submenus and the item.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace menu_keys {

inline QChar mnemonic(const QString& caption) {
    const qsizetype i = caption.indexOf('&');
    return (i >= 0 && i + 1 < caption.size()) ? caption.at(i + 1).toLower() : QChar();
}

// The path holds the captions as they stand, for example
// {"&Options", "XRD &Type", "&d/I"}.  The window is activated first.  When
// another menu of the bar has the same letter and opens first (the frame's
// "S&ort" before its "&Options"), Right moves on to the menu named.
inline void choose(QMainWindow* w, const QStringList& path) {
    while (QWidget* left = QApplication::activePopupWidget()) left->close();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
    QTest::keyClick(w, mnemonic(path.front()).toLatin1(), Qt::AltModifier);
    bool inBar = false;
    for (QAction* a : w->menuBar()->actions()) inBar = inBar || a->text() == path.front();
    for (int guard = 0; inBar && guard < 20; ++guard) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->title() == path.front()) break;
        QTest::keyClick(menu, Qt::Key_Right);
    }
    for (qsizetype step = 1; step < path.size(); ++step) {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr) << "no open menu for " << path.at(step).toStdString();
        const QChar key = mnemonic(path.at(step));
        // Letters that more than one item uses would only move the cursor.
        int uses = 0;
        for (QAction* a : popup->actions())
            if (!key.isNull() && mnemonic(a->text()) == key) ++uses;
        if (uses == 1) {
            QTest::keyClick(popup, key.toLatin1());
            continue;
        }
        QAction* target = nullptr;
        for (QAction* a : popup->actions())
            if (a->text() == path.at(step)) target = a;
        ASSERT_NE(target, nullptr) << path.at(step).toStdString();
        int guard = 0;
        while (popup->activeAction() != target && ++guard < 60) QTest::keyClick(popup, Qt::Key_Down);
        ASSERT_EQ(popup->activeAction(), target);
        QTest::keyClick(popup, target->menu() ? Qt::Key_Right : Qt::Key_Return);
    }
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu stayed open after " << path.back().toStdString();
}

}  // namespace menu_keys
