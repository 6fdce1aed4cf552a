// What the subsystems may ask of the frame window, without its header: the
// frame as a dialog parent, its menu items and toolbar buttons by name, the
// status line, the recent-file items, the help file and the sheet area.  Each
// does nothing (or gives none) while there is no frame.  The commands that
// menu items and buttons run are registered in platform/CommandRegistry.h.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMdiArea;
class QWidget;

// The frame as the parent of dialogs and windows, or none.
QWidget* frameWidget();

// A menu item of the frame by name, and by index for item arrays
// ("mnuEdit1", 2); a toolbar button by key.
QAction* frameMenuItem(const QString& name, int index = -1);
QAction* frameToolButton(const QString& key);
// The document items and toolbar buttons switched by EnableMenus/DisableMenus.
QList<QAction*> frameSheetSwitchedItems();
const QStringList& sheetSwitchedButtonKeys();

// Status line: "Rad: " and the current wavelength entry; the active cell
// as "ROW: r  COL: c".
void ShowFrameWavelength();
void ShowFrameCell(int row, int col);

// The path a recent-file item stands for, and refilling the items from Files.
QString frameRecentCaption(int index);
void UpdateFrameRecentItems();

// The area that holds the sheet windows, or none.
QMdiArea* frameSheetArea();

// The program's help file (the frame's HelpFile, or the one in the data
// folder without a frame), the one shipped in the data folder, and Help >
// Contents: shows it, saying so when it is missing.
QString HelpFilePath();
QString DefaultHelpFile();
void ShowHelpContents();
