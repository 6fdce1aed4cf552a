#include "files/FileCommands.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <exception>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/Main1.h"

using namespace platform;

namespace {

void switchDocumentMenus(bool on) {
    MDIForm1* f = frame();
    if (!f) return;
    for (QAction* a : f->sheetSwitchedItems()) {
        if (a == f->menuItem("mnuUndo") && on) continue;  // only an edit switches Undo on
        a->setEnabled(on);
    }
    if (on) {
        if (QAction* n = f->menuItem("mnuNew")) n->setEnabled(true);
    }
    for (const QString& key : MDIForm1::sheetSwitchedButtonKeys())
        if (QAction* b = f->toolButton(key)) b->setEnabled(on);
}

}  // namespace

void EnableMenus() {
    switchDocumentMenus(true);
    MenusEnabled = true;
}

void DisableMenus() {
    switchDocumentMenus(false);
    MenusEnabled = false;
}

Main1* FileNew() {
    MDIForm1* f = frame();
    if (!f) return nullptr;
    SetMousePointer(vbHourglass);
    try {
        EnableMenus();
        FileName.clear();
        SheetIndex = int(Sheets.size());
        SheetState.resize(size_t(SheetIndex) + 1);
        Sheets.resize(size_t(SheetIndex) + 1);
        auto* sheet = new Main1;
        Sheets[size_t(SheetIndex)] = sheet;
        QMdiSubWindow* sub = f->mdiArea->addSubWindow(sheet);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(sheet->size());
        sheet->show();
        f->mdiArea->setActiveSubWindow(sub);
        sheet->Tag = QString::number(SheetIndex);
        SheetState[size_t(SheetIndex)].Dirty = false;
        SheetState[size_t(SheetIndex)].Saved = false;
        SetMousePointer(vbDefault);
        return sheet;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Error"));
        SetMousePointer(vbDefault);
        return nullptr;
    }
}

void FileSave(Main1* sheet) {
    if (!sheet) sheet = ActiveSheet();
    if (!sheet) return;
    FileSaveAs(sheet);
}

void FileSaveAs(Main1* sheet) {
    // Peak-file writing comes with the peak-file commands; until then a save
    // keeps the sheet open and unchanged.
    DialogCancel = true;
}

void resetFileValues() {
    FileName.clear();
    Files = {};
    MenusEnabled = false;
}
