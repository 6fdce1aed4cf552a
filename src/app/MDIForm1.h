// The frame window: menu bar, toolbar, status line and the area that holds
// the sheet windows.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <functional>

#include "app/FrameServices.h"
#include "platform/CommandRegistry.h"

class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QAction;
class Main1;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The frame's load: factory values, size, window lists, caption, first
    // sheet, settings, status line, recent files, grid options.
    void Load();
    // Factory start-up values.
    void Init1();
    // The load's fallback path: fixed values after a failure of the load.
    void FallbackLoad();
    // A screen of this width (twips) or less opens the frame maximised.
    static bool startsMaximised(int screenWidthTwips) { return screenWidthTwips <= 9600; }

    QMdiArea* mdiArea = nullptr;
    QLabel* Label1 = nullptr;  // "Rad: " and the current wavelength entry
    QLabel* Label2 = nullptr;  // row and column of the active cell
    QToolBar* Toolbar1 = nullptr;
    // The program's help file, recorded by the load.
    QString HelpFile;

    // A menu item by name, and by index for item arrays ("mnuEdit1", 2).
    QAction* menuItem(const QString& name, int index = -1) const;
    QMenu* menu(const QString& name) const;
    // A toolbar button by key.
    QAction* toolButton(const QString& key) const;
    QStringList toolButtonKeys() const;

    // The document items switched by EnableMenus/DisableMenus.
    QList<QAction*> sheetSwitchedItems() const;
    static const QStringList& sheetSwitchedButtonKeys();

    // Runs a toolbar click as the toolbar does (by key): Undo goes off first;
    // a failure of the command is reported under the title "Error".
    void Toolbar1_ButtonClick(const QString& key);
    // Whether the button of the key reaches a command: its own handler, the
    // handler of the menu item it stands for, or its search steps.
    bool toolButtonHasHandler(const QString& key) const;

    // The frame's commands of its own.
    void mnuClose_Click();
    void mnuExit_Click();
    void WindowArrange_Click(int index);
    // Options > Restore Settings: the factory values after a confirmation.
    void mnuDefaults_Click();
    // Options > Headers > Letters (0) / Numbers (1).
    void mnuHeaders1_Click(int index);
    // Options > Grid > Move Down (0) / Move Right (1).
    void mnuGrid1_Click(int index);
    // Options > Insert Column Headings.
    void mnuHeadings_Click();
    // Chooses the sheet grid's font in the font dialog and gives it to the
    // active sheet.
    void GridFont();

    // Shows "Rad: " and the current wavelength entry.
    void ShowWavelength();
    // Fills the recent-file items from Files.
    void UpdateRecentItems();
    // The path a recent-file item stands for, and setting it.
    QString recentCaption(int index) const;
    void setRecentCaption(int index, const QString& path);
    // The check marks of the Enter direction and the heading style.
    void ApplyGridOptions();

    // True when the close was refused by a sheet.
    bool lastCloseRefused() const { return m_closeRefused; }
    // The settings were written by the last shutdown.
    bool settingsWritten() const { return m_settingsWritten; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void updateWindowMenu();
    // A value still being typed into the active sheet's cell goes into the
    // cell before a menu or toolbar command reads the sheet.
    void commitSheetEdit();
    void toolbarSearchMatch();
    void toolbarAutoSearch();

    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_buttons;
    QStringList m_buttonKeys;
    QList<QAction*> m_sheetSwitched;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowListActions;
    bool m_closeRefused = false;
    bool m_settingsWritten = false;
};

// The Windows-folder rule of the start-up: the folder with a trailing
// separator ("\" for an empty name).
QString GetWinDir();
QString WithTrailingSeparator(const QString& folder);
