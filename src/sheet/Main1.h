// The spreadsheet window: one peak list in a grid, a child window of the
// frame.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/Grid.h"

class QMdiArea;
class QMdiSubWindow;

class Main1 : public QWidget {
    Q_OBJECT
public:
    // Creates the window and runs its load (set-up of the grid, headings,
    // caption); the creator then shows it and sets its tag.
    explicit Main1(QWidget* parent = nullptr);
    ~Main1() override;

    platform::Grid* Grid1 = nullptr;
    // The index of the sheet's record in SheetState, as decimal text.
    QString Tag;
    // The file the sheet was read from or saved to (empty for a new sheet).
    QString FilePath;
    bool EnterPressed = false;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QMdiSubWindow* subWindow() const;
    // Puts the window into the frame's work area at its top left corner,
    // shows it and makes it the active child.
    QMdiSubWindow* showInArea(QMdiArea* area);

    // The save prompt of a closing sheet; returns true when the close is
    // refused (Cancel, or a cancelled Save As).
    bool QueryUnload();
    // The sheet's record and the document menus after the close.
    void Unload();
    // Closes the window without asking (the frame's shutdown has asked).
    void closeWithoutPrompt();

    // Handlers (public so that tests can drive them like the events do).
    void Form_KeyDown(int& keyCode, int shift);
    void Grid1_KeyDown(int& keyCode, int shift);
    void Grid1_KeyPress(int& keyAscii);
    void Grid1_EditMode(int col, int row, int mode, bool changeMade);
    void Grid1_Change(int col, int row);
    void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void Grid1_Advance(bool advanceNext);
    void Grid1_SelChange(int blockCol, int blockRow, int blockCol2, int blockRow2, int curCol, int curRow);
    void Grid1_GotFocus();

    // Writes the column headings of the column map into row 1.
    void PlaceHeadings();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load();
    bool m_unloaded = false;
    bool m_closeWithoutPrompt = false;
};

// Enables or disables the frame's Edit > Undo item (nothing without a frame).
void SetUndoEnabled(bool enabled);
