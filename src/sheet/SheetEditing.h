// Hooks the sheet editing commands (Undo, clipboard, rows, sorting, find and
// replace) into the frame's menus and toolbar.
#pragma once

void registerSheetEditingCommands();
