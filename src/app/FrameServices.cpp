/*
 * Forwards what the subsystems ask of the frame window to the frame that AppState's frame()
 * returns. Each function first checks that a frame exists; without one it returns null or an empty
 * value, or does nothing. The help functions alone still give a result without a frame, falling
 * back to the help file shipped in the data folder.
 */
#include "app/FrameServices.h"

#include <QAction>
#include <QLabel>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/HelpViewer.h"

using namespace platform;

// Null while AppState holds no frame, so dialogs parented on it then have no owner window.
QWidget* frameWidget() { return frame(); }

QAction* frameMenuItem(const QString& name, int index) {
    const MDIForm1* f = frame();
    return f ? f->menuItem(name, index) : nullptr;
}

QAction* frameToolButton(const QString& key) {
    const MDIForm1* f = frame();
    return f ? f->toolButton(key) : nullptr;
}

QList<QAction*> frameSheetSwitchedItems() {
    const MDIForm1* f = frame();
    return f ? f->sheetSwitchedItems() : QList<QAction*>{};
}

const QStringList& sheetSwitchedButtonKeys() { return MDIForm1::sheetSwitchedButtonKeys(); }

void ShowFrameWavelength() {
    if (MDIForm1* f = frame()) f->ShowWavelength();
}

// Two spaces separate the parts: row 3, column 2 shows as "ROW: 3  COL: 2".
void ShowFrameCell(int row, int col) {
    if (MDIForm1* f = frame())
        f->Label2->setText(QStringLiteral("ROW: ") + QString::number(row) + QStringLiteral("  COL: ") +
                           QString::number(col));
}

QString frameRecentCaption(int index) {
    const MDIForm1* f = frame();
    return f ? f->recentCaption(index) : QString();
}

void UpdateFrameRecentItems() {
    if (MDIForm1* f = frame()) f->UpdateRecentItems();
}

QMdiArea* frameSheetArea() {
    const MDIForm1* f = frame();
    return f ? f->mdiArea : nullptr;
}

QString DefaultHelpFile() { return DataFolder() + QStringLiteral("/help/Korvane.html"); }

QString HelpFilePath() {
    const MDIForm1* f = frame();
    // A frame whose HelpFile is empty still gets the shipped file.
    return f && !f->HelpFile.isEmpty() ? f->HelpFile : DefaultHelpFile();
}

void ShowHelpContents() {
    const QString file = HelpFilePath();
    // When ShowHelpFile reports failure, the message names the path that was tried.
    if (!ShowHelpFile(file))
        MsgBox(QStringLiteral("The help file ") + file + QStringLiteral(" could not be found."), vbExclamation,
               QStringLiteral("Help"));
}
