// The help viewer: the program's HTML help shown in a window of its own.
#pragma once

#include <QString>

class QTextBrowser;
class QWidget;

namespace platform {

// Shows the help file at its start (its default topic) in the help window,
// created on first use and brought to the front.  False when the file cannot
// be read (nothing is shown then).
bool ShowHelpFile(const QString& path);
// Closes every window of the help viewer.
void CloseAllHelpWindows();
// The help window while it exists, else none.
QWidget* helpWindow();
// Its text browser while it exists, else none.
QTextBrowser* helpBrowser();

}  // namespace platform
