/*
 * Wraps the application's style in a proxy that keeps each title-bar icon it hands out, keyed by
 * icon and layout direction, so later requests get the kept icon instead of the base style's.
 * useProgramStyle installs the proxy over a fresh copy of the current style, made by its name.
 */
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>

namespace platform {

namespace {

bool isTitleBarIcon(QStyle::StandardPixmap sp) {
    switch (sp) {
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_TitleBarUnshadeButton:
    case QStyle::SP_TitleBarContextHelpButton:
        return true;
    default:
        return false;
    }
}

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const override {
        if (option || !isTitleBarIcon(sp)) return QProxyStyle::standardIcon(sp, option, widget);
        // Kept by layout direction too, though these icons are not mirrored.
        const int key = int(sp) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
        const auto it = m_icons.constFind(key);
        if (it != m_icons.constEnd()) return it.value();
        const QIcon icon = QProxyStyle::standardIcon(sp, option, widget);
        m_icons.insert(key, icon);
        return icon;
    }

private:
    // Filled lazily by the const standardIcon, hence mutable; entries last as long as the style.
    mutable QHash<int, QIcon> m_icons;
};

}  // namespace

void useProgramStyle() {
    QStyle* current = QApplication::style();
    // A ProgramStyle already in place ends here, so repeated calls never wrap it twice.
    if (!current || dynamic_cast<ProgramStyle*>(current)) return;
    // A new instance is made because the proxy takes ownership of its base style, and setStyle
    // replaces the current one.
    QStyle* base = QStyleFactory::create(current->name());
    if (!base) return;  // a style the factory does not make stays as it is
    QApplication::setStyle(new ProgramStyle(base));
}

}  // namespace platform
