/*
 * Implements the editing commands shared by the browser and the information window: the
 * Enable/Disable ticks, moving a data control onto the per-user database copy, adding and deleting
 * records, and refreshing with a reported error. SwitchMineralEditing fixes the order: copy first,
 * then the shown state through the caller's callback, then a refresh, with Enable undone when that
 * refresh fails.
 */
#include "minerals/MineralEditing.h"

#include <QAction>

#include "minerals/MineralData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"

using platform::MsgBox;

void ShowMineralEditing(platform::DataControl& control, QAction* const (&onOff)[2],
                        std::initializer_list<QAction*> records, bool on) {
    for (QAction* a : records) a->setEnabled(on);
    onOff[0]->setChecked(on);
    onOff[1]->setChecked(!on);
    control.setReadOnly(!on);
}

bool SwitchMineralEditing(platform::DataControl& control, int Index, const std::function<void(bool)>& show) {
    // A failed copy leaves editing off and skips the refresh; the saved-at-once message comes only
    // once the control is writable.
    if (Index == 0) {
        if (!UseUserMineralCopy(control)) {
            show(false);
            return false;
        }
        show(true);
        MsgBox(QStringLiteral("Changes are Automatically Saved to the Database"), platform::vbInformation,
               QStringLiteral("Edit Database"));
    } else if (Index == 1) {
        show(false);
    } else {
        // Any other index changes nothing.
        return false;
    }
    // Disable also refreshes, so the grid rereads as read-only; the control stays on whichever
    // file it had.
    if (!RefreshReporting(control)) {
        if (Index == 0) show(false);
        return false;
    }
    return true;
}

void AddEmptyMineralRecord(platform::DataControl& control) {
    auto& rs = control.recordset();
    rs.AddNew();
    rs.Update();
    MsgBox(QStringLiteral("Mineral Name of New Record is 'Empty'"), platform::vbInformation,
           QStringLiteral("Add Record"));
    control.Refresh();
    // With several records named 'Empty', the first in the current order becomes current.
    rs.FindFirst(QStringLiteral("[Mineral Name] = 'Empty' "));
}

bool DeleteMineralRecord(platform::Recordset& rs, int nameField) {
    // The name is read before asking so the prompt names the record; any answer but Yes deletes
    // nothing.
    const QString name = rs.Fields(nameField).toString();
    if (MsgBox(QStringLiteral("Delete the record of %1 from the database?").arg(name),
               platform::vbYesNo | platform::vbQuestion, QStringLiteral("Delete Record")) != platform::vbYes)
        return false;
    rs.Delete();
    rs.MoveNext();
    return true;
}

bool UseUserMineralCopy(platform::DataControl& control) {
    try {
        const QString copy = ensureUserMineralDB();
        // The file is reassigned only when it differs, and MineralDBPath follows it, so later
        // reopens such as the browser's sort use the copy.
        if (control.DatabaseName() != copy) {
            control.setDatabaseName(copy);
            MineralDBPath = copy;
        }
        return true;
    } catch (const platform::RuntimeError& e) {
        MsgBox(e.description(), platform::vbExclamation, QStringLiteral("Database Error"));
        return false;
    }
}

bool RefreshReporting(platform::DataControl& control) {
    try {
        control.Refresh();
        return true;
    } catch (const platform::RuntimeError& e) {
        MsgBox(e.description(), platform::vbExclamation, QStringLiteral("Database Error"));
        return false;
    }
}
