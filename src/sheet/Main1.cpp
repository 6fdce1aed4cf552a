#include "sheet/Main1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <limits>
#include <stdexcept>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "files/FileCommands.h"
#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Clipboard.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "sheet/Undo.h"

using namespace platform;

namespace {

// A new sheet's size.
constexpr int kSheetCols = 100;
constexpr int kSheetRows = 5000;

}  // namespace

void SetUndoEnabled(bool enabled) {
    if (QAction* undo = frameMenuItem("mnuUndo")) undo->setEnabled(enabled);
}

Main1::Main1(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Grid1 = new platform::Grid(this, kSheetCols, kSheetRows);
    Grid1->setObjectName("Grid1");
    layout->addWidget(Grid1);

    // The grid's events run our commands: each under the last guard.  A key
    // whose handling failed goes no further.
    connect(Grid1, &platform::Grid::KeyDown, this, [this](int& keyCode, int shift) {
        if (!platform::RunGuarded([&] {
                Form_KeyDown(keyCode, shift);
                Grid1_KeyDown(keyCode, shift);
            }))
            keyCode = 0;
    });
    connect(Grid1, &platform::Grid::KeyPress, this, platform::Guarded([this](int& keyAscii) { Grid1_KeyPress(keyAscii); }));
    connect(Grid1, &platform::Grid::EditMode, this,
            platform::Guarded([this](int col, int row, int mode, bool changed) { Grid1_EditMode(col, row, mode, changed); }));
    connect(Grid1, &platform::Grid::Change, this, platform::Guarded([this](int col, int row) { Grid1_Change(col, row); }));
    connect(Grid1, &platform::Grid::LeaveCell, this, platform::Guarded([this](int c, int r, int nc, int nr, bool& cancel) {
                Grid1_LeaveCell(c, r, nc, nr, cancel);
            }));
    connect(Grid1, &platform::Grid::Advance, this, platform::Guarded([this](bool next) { Grid1_Advance(next); }));
    connect(Grid1, &platform::Grid::SelChange, this, platform::Guarded([this](int c1, int r1, int c2, int r2, int c, int r) {
                Grid1_SelChange(c1, r1, c2, r2, c, r);
            }));
    connect(Grid1, &platform::Grid::GotFocus, this, platform::Guarded([this] { Grid1_GotFocus(); }));

    Load();
}

Main1::~Main1() {
    if (!m_unloaded) Unload();
}

QMdiSubWindow* Main1::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

QMdiSubWindow* Main1::showInArea(QMdiArea* area) {
    // The caption goes to the sub-window once it is placed and shown: each of
    // the many steps that size a sub-window would otherwise fit its caption
    // to the title bar anew (a text layout every time).
    const QString caption = windowTitle();
    setWindowTitle(QString());
    QMdiSubWindow* sub = area->addSubWindow(this);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Every sheet opens at the top left corner of the frame's client area.
    sub->move(0, 0);
    sub->resize(size());
    show();
    area->setActiveSubWindow(sub);
    // Laid out and marked for painting at once, not by events queued behind
    // a painting that may already be waiting (a click on a toolbar button
    // paints at once): the window is then painted once, finished.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(Grid1, QEvent::MetaCall);  // its scroll bars shown or hidden
    setWindowTitle(caption);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    return sub;
}

void Main1::Load() {
    SetMousePointer(vbHourglass);
    try {
        if (SheetIndex < 0 || SheetIndex >= int(SheetState.size()))
            throw std::out_of_range("Subscript out of range");
        SheetState[size_t(SheetIndex)].InUse = true;
        if (SheetNumber >= std::numeric_limits<int16_t>::max()) throw std::overflow_error("Overflow");
        ++SheetNumber;
        setCaption(QStringLiteral("Sheet") + QString::number(SheetNumber) + "-" + FileName);

        Grid1->setMaxCols(kSheetCols);
        Grid1->setMaxRows(kSheetRows);
        GridRows = kSheetRows;
        Grid1->setColWidth(0, 6);
        for (int c = 1; c <= 8; ++c) Grid1->setColWidth(c, 10);

        PlaceHeadings();

        // 8800 x 4600 twips at the top left corner of the frame's client area.
        ResizeTwips(this, 8800, 4600);
        SetMousePointer(vbDefault);
        SetUndoEnabled(false);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Error"));
        SetMousePointer(vbDefault);
    }
}

void Main1::PlaceHeadings() {
    const int n = Grid1->MaxCols();
    for (int c = 1; c <= n; ++c) Grid1->SetText(c, 1, QString());
    const std::pair<int, const char*> headings[] = {
        {TwoTCol, "Two-Theta"}, {DCol, "D-Spacing"}, {IntensityCol, "Intensity"},
        {NameCol, "Name"},      {ColorCol, "Color"}, {hklCol, "hkl"}};
    for (const auto& [col, text] : headings)
        if (col != 0) Grid1->SetText(col, 1, QString::fromLatin1(text));
}

bool Main1::QueryUnload() {
    bool cancel = false;
    DialogCancel = false;
    FileName = Caption();
    SheetStatus* record = SheetRecord(this);
    if (record && record->Dirty) {
        const QString prompt = FileName.isEmpty()
            ? QStringLiteral("Save changes to unnamed file now?")
            : QStringLiteral("Save changes to ") + FileName + QStringLiteral(" now?");
        MsgResult = MsgBox(prompt, vbYesNoCancel | vbExclamation, QStringLiteral("Save File?"));
        if (MsgResult == vbYes) {
            FileSave(this);
            if (SheetStatus* r = SheetRecord(this)) r->SaveAsFlag = false;
        } else if (MsgResult == vbCancel) {
            cancel = true;
        }
    }
    if (DialogCancel) cancel = true;
    return cancel;
}

void Main1::Unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    if (SheetStatus* record = SheetRecord(this)) {
        record->Dirty = false;
        record->InUse = false;
    }
    bool anyInUse = false;
    for (const SheetStatus& s : SheetState) anyInUse = anyInUse || s.InUse;
    if (!anyInUse) DisableMenus();
}

void Main1::closeWithoutPrompt() {
    m_closeWithoutPrompt = true;
    if (QMdiSubWindow* sub = subWindow()) sub->close();
    else close();
}

void Main1::closeEvent(QCloseEvent* event) {
    // A failure while the sheet asks to be saved, or saves, is reported and
    // keeps the sheet open with its cells, as Cancel does.
    bool close = false;
    platform::RunGuarded([&] {
        if (!m_closeWithoutPrompt && QueryUnload()) return;
        Unload();
        close = true;
    });
    if (close) event->accept();
    else event->ignore();
}

void Main1::Form_KeyDown(int& keyCode, int shift) {
    platform::Grid* g = Grid1;
    // The grid's own clipboard keys: the copy block and the undo record.
    if ((keyCode == 'C' || keyCode == 'X') && shift != 0) {
        if (g->IsBlockSelected()) {
            CopyCol = g->SelBlockCol();
            CopyCol2 = g->SelBlockCol2();
            CopyRow = g->SelBlockRow();
            CopyRow2 = g->SelBlockRow2();
        } else {
            CopyCol = CopyCol2 = g->ActiveCol();
            CopyRow = CopyRow2 = g->ActiveRow();
        }
        RecordUndoBlock(this, CopyCol, CopyRow, CopyCol2, CopyRow2);
    }
    // A paste records the cells it is about to write.
    if (keyCode == 'V' && shift != 0) RecordKeyPasteUndo(this);
    // Delete (outside a cell editor) empties the selected block or the
    // active cell: it records them, so Undo brings them back instead of
    // putting an older record over other cells.
    if (keyCode == 46 && !g->isEditing())
        RecordUndoBlock(this, g->SelBlockCol(), g->SelBlockRow(), g->SelBlockCol2(), g->SelBlockRow2());
    g->BlockMode = false;
}

void Main1::Grid1_KeyDown(int& keyCode, int shift) {
    GridBusy = false;
    EnterPressed = (keyCode == 13);
}

void Main1::Grid1_KeyPress(int& keyAscii) {
    if (SheetStatus* record = SheetRecord(ActiveSheet() ? ActiveSheet() : this)) record->Dirty = true;
    if (!MenusEnabled) {
        MenusEnabled = true;
        EnableMenus();
    }
}

void Main1::Grid1_EditMode(int col, int row, int mode, bool changeMade) {
    platform::Grid* g = Grid1;
    g->setReDraw(false);
    if (mode == 1) {
        g->Col = col;
        g->Row = row;
        RecordUndoCell(this, col, row);
        EnterPressed = false;
    } else if (mode == 0) {
        if (EnterPressed) {
            if (!::Grid) {
                if (g->Row == g->MaxRows()) {
                    g->setMaxRows(g->MaxRows() + 1);
                    g->Row = g->MaxRows();
                    g->Col = col;
                } else {
                    g->Row = row + 1;
                    g->Col = col;
                }
                g->Action(0);
            } else {
                if (g->Col == g->MaxCols()) {
                    g->Row = row;
                    g->Col = col;
                } else {
                    g->Row = row;
                    g->Col = col + 1;
                }
                g->Action(0);
            }
        }
        EnterPressed = false;
    }
    SetUndoEnabled(true);
    g->setReDraw(true);
}

void Main1::Grid1_Change(int, int) { SetUndoEnabled(true); }

void Main1::Grid1_LeaveCell(int, int, int newCol, int newRow, bool&) {
    if (GridBusy) return;
    if (newRow > 0 && newCol > 0) {
        ShowFrameCell(newRow, newCol);
    }
}

void Main1::Grid1_Advance(bool advanceNext) {
    platform::Grid* g = Grid1;
    g->setReDraw(false);
    if (advanceNext) {
        const int col = g->ActiveCol();
        Main1* active = ActiveSheet();
        platform::Grid* ag = active ? active->Grid1 : g;
        g->setMaxRows(ag->MaxRows() + 1);
        g->Row = g->MaxRows();
        g->Col = col;
    }
    g->setReDraw(true);
}

void Main1::Grid1_SelChange(int, int, int, int blockRow2, int, int) {
    platform::Grid* g = Grid1;
    if (blockRow2 != g->MaxRows()) return;
    const int col = g->ActiveCol();
    Main1* active = ActiveSheet();
    platform::Grid* ag = active ? active->Grid1 : g;
    g->setMaxRows(ag->MaxRows() + 1);
    ag->setMaxRows(ag->MaxRows() + 1);
    g->Row = g->MaxRows();
    g->Col = col;
}

void Main1::Grid1_GotFocus() { SetUndoEnabled(false); }
