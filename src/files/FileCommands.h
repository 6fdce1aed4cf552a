// New sheets, the document menus, and saving a sheet (Save, Save As).
#pragma once

#include <QString>
#include <array>

class Main1;

inline QString FileName;                 // the file last chosen or opened
inline std::array<QString, 5> Files{};   // recent files, entries 1..4
inline bool MenusEnabled = false;        // the document menus are on
// The filter entry (1-based) the frame's file dialog returned last; the next
// file dialog opens with it, as the one shared dialog keeps it between uses.
inline int CMDialog1FilterIndex = 1;

// Makes and shows a new empty sheet, which becomes the active child window;
// empties FileName and switches the document menus on.  Returns the sheet,
// or none when it could not be made (the failure is reported; the caller
// writes nothing).
Main1* FileNew();
// The part of FileNew that makes a sheet: the next slot of Sheets and
// SheetState, the window created, shown as the active child, its tag set.
// FileName is left as it is, so the caption carries it (the file readers
// use this).  Returns none, with the reason in `error`, when no sheet can be
// made (no frame; the 16-bit sheet index or sheet counter is used up).
Main1* RegisterNewSheet(QString* error = nullptr);
// Records `path` as the sheet's document and shows it in the caption
// ("Sheet" number "-" path); an empty path leaves the sheet unnamed.
void SetSheetPath(Main1* sheet, const QString& path);

// Switch the document menu items and toolbar buttons on or off.
void EnableMenus();
void DisableMenus();

// Saves the given sheet (the active one when none is given) to its own file
// (Main1::FilePath), in the format of the file's extension (KVN or TXT);
// a sheet without a file goes to Save As.
// Save As asks for the file and writes the format of the chosen filter entry
// (own peak file, Tab-delimited or comma-separated text); the sheet then
// carries the new path.
// Both set DialogCancel when nothing was saved (the dialog was cancelled, the
// format was refused, the write failed), so that a closing sheet stays open.
// A failed write leaves the old file as it was and the sheet marked changed.
void FileSave(Main1* sheet = nullptr);
void FileSaveAs(Main1* sheet = nullptr);

// Registers File > Open... and the four recent-file items with the frame.
void registerPeakFileCommands();

void resetFileValues();
