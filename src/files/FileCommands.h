// Sheet creation, the document menus and the save entry points.
#pragma once

#include <QString>
#include <array>

class Main1;

inline QString FileName;                 // the file last chosen or opened
inline std::array<QString, 5> Files{};   // recent files, entries 1..4
inline bool MenusEnabled = false;        // the document menus are on

// Makes and shows a new empty sheet, which becomes the active child window.
// Returns the sheet, or none when it could not be made (reported).
Main1* FileNew();
// Switch the document menu items and toolbar buttons on or off.
void EnableMenus();
void DisableMenus();

// Saves the given sheet (the active one when none is given) under its file
// name, going to Save As when it has none.  Sets DialogCancel when the user
// cancelled the file dialog.
void FileSave(Main1* sheet = nullptr);
void FileSaveAs(Main1* sheet = nullptr);

void resetFileValues();
