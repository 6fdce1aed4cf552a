// Editing the reference database from the browser and the information
// window: both offer Edit Database > Enable/Disable and the record commands,
// and both work on the user's own copy of the database.
#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QAction;

namespace platform {
class DataControl;
class Recordset;
}  // namespace platform

// Ticks Enable (onOff[0]) or Disable (onOff[1]), enables the record commands
// only while editing is on and makes the data control writable with it.
void ShowMineralEditing(platform::DataControl& control, QAction* const (&onOff)[2],
                        std::initializer_list<QAction*> records, bool on);

// Edit Database > Enable (Index 0) or Disable (1): Enable moves the data
// control onto the per-user copy (made the first time; the shipped file is
// never written) and says that changes are saved at once.  `show` shows the
// state (ShowMineralEditing); a failure leaves editing off.  Returns true
// when the data control was refreshed in the new state.
bool SwitchMineralEditing(platform::DataControl& control, int Index, const std::function<void(bool)>& show);

// New Record: adds an empty record, says its Mineral Name is 'Empty' and
// moves onto it.  Throws platform::RuntimeError.
void AddEmptyMineralRecord(platform::DataControl& control);

// Delete Record: asks before deleting the current record (named by its field
// `nameField`), deletes it on Yes and moves to the next.  Returns false when
// the user said No.  Throws platform::RuntimeError.
bool DeleteMineralRecord(platform::Recordset& rs, int nameField);

// Edit Database > Enable of the browser and the information window: moves
// the data control onto the per-user copy.  A failure shows "Database Error"
// and returns false.
bool UseUserMineralCopy(platform::DataControl& control);
// Refreshes the data control; a failure shows "Database Error" and returns
// false.
bool RefreshReporting(platform::DataControl& control);
