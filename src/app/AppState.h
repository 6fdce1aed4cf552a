// Program-wide values of the frame: window lists, sheet records, dialog
// results and the screen size.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class Main1;
class MDIForm1;

// One record per sheet slot.
struct SheetStatus {
    bool Dirty = false;       // unsaved edits
    bool Saved = false;       // was saved
    bool SaveAsFlag = false;  // a save goes or went through Save As
    bool InUse = false;       // the slot holds an open sheet
    bool operator==(const SheetStatus&) const = default;
};

inline std::vector<QPointer<Main1>> Sheets;
inline std::vector<SheetStatus> SheetState;
inline int SheetIndex = 0;
inline int SheetNumber = 0;  // counter of sheet captions

inline std::vector<QPointer<QWidget>> Graph2Windows;
inline int Graph2Count = 0;
inline std::vector<QPointer<QWidget>> Graph3Windows;
inline int Graph3Count = 0;

inline QString WinDir;

// Dialog results.
inline bool CancelFlag = false;
inline bool OKFlag = false;
inline bool DialogCancel = false;
inline int MsgResult = 0;

// Screen size in twips, taken at start-up.
inline int ScreenWidth = 0;
inline int ScreenHeight = 0;

// The frame, or none before start-up and after shutdown.
MDIForm1* frame();
// The frame's active child window taken as a sheet, or none.
Main1* ActiveSheet();
// The record of a sheet (through its tag), or none when the tag points at
// no record.
SheetStatus* SheetRecord(Main1* sheet);

// Creates the frame and runs its load (start-up).
MDIForm1* createFrame();
// Destroys the frame without asking anything (tests).
void destroyFrame();

void resetAppState();
