/*
 * Wires the Edit menu's undo, edit, row, sort and search items and the toolbar's Delete Row and
 * Insert Row buttons to their commands. Only the edit, delete and search items pass their menu
 * index on. The toolbar buttons go through DoCommand inside a trap that turns a thrown
 * std::exception into a message box.
 */
#include "sheet/SheetEditing.h"

#include <exception>

#include "app/FrameServices.h"
#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/Clipboard.h"
#include "sheet/FindReplace.h"
#include "sheet/RowCommands.h"
#include "sheet/Sort.h"
#include "sheet/Undo.h"

using namespace platform;

namespace {

// The toolbar's trap: a failure its command does not report itself.
void trapped(void (*command)(int), int argument) {
    // Only std::exception is caught; any other throw passes on to the toolbar's caller.
    try {
        command(argument);
    } catch (const std::exception& e) {
        platform::MsgBox(QString::fromUtf8(e.what()), platform::vbExclamation, QStringLiteral("Error"));
        // Resets the pointer in case the command set the hourglass before it threw.
        platform::SetMousePointer(platform::vbDefault);
    }
}

}  // namespace

void registerSheetEditingCommands() {
    registerMenuHandler(QStringLiteral("mnuUndo"), [](int) { UndoEdit(); });
    registerMenuHandler(QStringLiteral("mnuEdit1"), [](int index) { EditGrid(index); });
    registerMenuHandler(QStringLiteral("mnuInsert"), [](int) { mnuInsert_Click(); });
    registerMenuHandler(QStringLiteral("mnuDelete"), [](int index) { mnuDelete_Click(index); });
    registerMenuHandler(QStringLiteral("mnuTwoTheta"), [](int) { SortCommand(SortKey::TwoTheta); });
    registerMenuHandler(QStringLiteral("mnuDspacing"), [](int) { SortCommand(SortKey::Dspacing); });
    registerMenuHandler(QStringLiteral("mnuIntensity"), [](int) { SortCommand(SortKey::Intensity); });
    registerMenuHandler(QStringLiteral("mnuName"), [](int) { SortCommand(SortKey::Name); });
    registerMenuHandler(QStringLiteral("mnuSearch1"), [](int index) { SearchMenu(index); });
    // Unlike the menu's Insert and Delete Row, these buttons do not turn undo off before DoCommand
    // runs.
    registerToolbarHandler(QStringLiteral("Delete Row"), [] { trapped(DoCommand, 3); });
    registerToolbarHandler(QStringLiteral("Insert Row"), [] { trapped(DoCommand, 4); });
}
