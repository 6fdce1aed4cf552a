// The recent-file list: the four peak files opened last, most recent first,
// shown as the last four items of the frame's File menu (mnuFileUpdate 0..3)
// and kept in the settings store (section Files, keys File1..File4).
#pragma once

// Puts FileName at the top of the list: a path already listed (compared
// exactly, letter case counting) moves to the top, a new one pushes the
// oldest out.  The menu items' captions are the working copy: the list is
// read back from them first and written to them again.
void UpdateRecent();
// Opens the file of recent-file item `index` (0..3) into a new sheet.
void OpenRecent(int index);
