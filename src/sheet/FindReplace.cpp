#include "sheet/FindReplace.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "sheet/Main1.h"
#include "sheet/Undo.h"
#include "platform/StartValues.h"
#include "platform/CommandRegistry.h"

using namespace platform;

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(FindText, ReplaceWith, SearchRow, SearchCol, StopSearch);
}  // namespace

void resetFindReplaceValues() {
    kAtStart.restore();
}

namespace {

enum class WalkEnd { Found, BackAtStart, Stopped, Gone };

// A cell matches when FindText occurs in its text (an empty find text
// matches every cell that holds text).
bool matches(const QString& text) { return !text.isEmpty() && text.contains(FindText, Qt::CaseSensitive); }

// The walk of FindNext and ReplaceAll over the grid: rows from the start
// row on, columns 1..MaxCols (on the start row first only those after the
// start column), past the last row on at row 1, until `visit` returns true
// (Found) or the walk has tested the start cell again (BackAtStart).  The
// start cell is clamped into the grid, and the walk never goes on past one
// full sweep, even when the grid changes size while events run.  Every 100
// rows pending events run: a stop request then ends the walk (Stopped), a
// grid that went away with its sheet too (Gone).
template <class Visit>
WalkEnd walkCells(const QPointer<platform::Grid>& grid, Visit visit) {
    if (!grid || grid->MaxRows() < 1 || grid->MaxCols() < 1) return WalkEnd::BackAtStart;
    const int startRow = std::clamp(SearchRow, 1, grid->MaxRows());
    const int startCol = std::clamp(SearchCol, 1, grid->MaxCols());
    int row = startRow;
    bool firstPass = true;
    long long rowsDone = 0;
    for (;;) {
        const int lastCol = grid->MaxCols();
        const int firstCol = (row == startRow && firstPass) ? startCol + 1 : 1;
        for (int col = firstCol; col <= lastCol; ++col) {
            if (visit(col, row, grid->GetText(col, row))) return WalkEnd::Found;
            if (row == startRow && col == startCol && !firstPass) return WalkEnd::BackAtStart;
        }
        ++rowsDone;
        ++row;
        if (row % 100 == 0) {
            DoEvents();
            if (!grid) return WalkEnd::Gone;
            if (StopSearch) {
                StopSearch = false;
                return WalkEnd::Stopped;
            }
        }
        firstPass = false;
        if (row > grid->MaxRows()) row = 1;
        if (rowsDone > grid->MaxRows()) return WalkEnd::BackAtStart;
    }
}

void markChanged(Main1* sheet) {
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
}

// Grid painting comes back as it was on every way out of Replace All.
struct RedrawGuard {
    QPointer<platform::Grid> grid;
    bool was;
    ~RedrawGuard() {
        if (grid) grid->setReDraw(was);
    }
};

}  // namespace

void SearchMenu(int index) {
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    markChanged(sheet);
    CancelFlag = false;
    SearchCol = sheet->Grid1->Col;
    SearchRow = sheet->Grid1->Row;
    if (index == 0 || index == 2) {
        ShowReplaceText();
    } else if (index == 1) {
        StopSearch = false;
        FindNext();
    }
}

void FindNext() {
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    QPointer<platform::Grid> grid = sheet->Grid1;
    if (grid->isEditing()) grid->commitEdit();
    SetMousePointer(vbHourglass);
    try {
        const WalkEnd end = walkCells(grid, [&grid](int col, int row, const QString& text) {
            if (!matches(text)) return false;
            grid->Row = row;
            grid->Col = col;
            grid->Action(0);
            return true;
        });
        SetMousePointer(vbDefault);
        if (end == WalkEnd::BackAtStart)
            MsgBox(QStringLiteral("Search Text Not Found"), vbCritical, QStringLiteral("Not Found"));
    } catch (const std::exception& e) {
        SetMousePointer(vbDefault);
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Search Error"));
    }
}

void ReplaceAll() {
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    QPointer<Main1> owner = sheet;
    QPointer<platform::Grid> grid = sheet->Grid1;
    if (grid->isEditing()) grid->commitEdit();
    SetMousePointer(vbHourglass);
    int count = 0;
    if (MsgBox(QStringLiteral("This Action Cannnot Be Undone"), vbOKCancel, QStringLiteral("Replace All")) == vbCancel) {
        SetMousePointer(vbDefault);
        return;
    }
    try {
        WalkEnd end;
        {
            RedrawGuard guard{grid, grid ? grid->ReDraw() : true};
            if (grid) grid->setReDraw(false);
            end = walkCells(grid, [&grid, &count](int col, int row, const QString& text) {
                if (!matches(text)) return false;
                grid->SetText(col, row, ReplaceWith);
                ++count;
                return false;
            });
        }
        SetMousePointer(vbDefault);
        if (count > 0 && owner) markChanged(owner);
        if (end == WalkEnd::BackAtStart)
            MsgBox(QString::number(count) + QStringLiteral(" replacements"), vbInformation,
                   QStringLiteral("Search/Replace Completed"));
    } catch (const std::exception& e) {
        SetMousePointer(vbDefault);
        if (count > 0 && owner) markChanged(owner);
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Search Error"));
    }
}

// ---------------------------------------------------------------------------

namespace {
}

ReplaceText* ReplaceText::loaded() {
    ReplaceText* w = SharedWindow::loaded();
    return w && w->m_loaded ? w : nullptr;
}

ReplaceText::ReplaceText() : QDialog(frameWidget()) {
    setObjectName(QStringLiteral("ReplaceText"));
    setWindowTitle(QStringLiteral("Search And Replace"));
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Find What:"), this);
    Text1 = new QLineEdit(this);
    Label2 = new QLabel(QStringLiteral("Replace With:"), this);
    Text2 = new QLineEdit(this);
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    const char* captions[] = {"Find", "Replace", "Replace All", "Cancel"};
    for (int i = 0; i < 4; ++i) {
        Command3D1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command3D1[i]->setObjectName(QStringLiteral("Command3D1_%1").arg(i));
        Command3D1[i]->setAutoDefault(false);
        connect(Command3D1[i], &QPushButton::clicked, this, platform::Guarded([this, i] { Command3D1_Click(i); }));
    }
    Command3D1[0]->setDefault(true);

    const int boxWidth = Text1->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28;
    Text1->setMinimumWidth(boxWidth);
    Text2->setMinimumWidth(boxWidth);
    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Text1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Text2, 1, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : Command3D1) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addStretch(1);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ReplaceText::~ReplaceText() = default;

void ReplaceText::Form_Load() {
    Text1->clear();
    Text2->clear();
    m_loaded = true;
    FitAndCentreOnScreen(this);
}

void ReplaceText::Command3D1_Click(int index) {
    StopSearch = false;
    switch (index) {
    case 0:  // Find
        if (Main1* sheet = ActiveSheet()) {
            SearchCol = sheet->Grid1->ActiveCol();
            SearchRow = sheet->Grid1->ActiveRow();
        }
        FindText = Text1->text();
        FindNext();
        break;
    case 1: {  // Replace: the active cell's whole text
        ReplaceWith = Text2->text();
        FindText = Text1->text();
        Main1* sheet = ActiveSheet();
        if (!sheet) break;
        platform::Grid* g = sheet->Grid1;
        if (g->isEditing()) g->commitEdit();
        const int col = g->ActiveCol(), row = g->ActiveRow();
        if (col < 1 || row < 1) break;
        g->Col = g->Col2 = col;
        g->Row = g->Row2 = row;
        RecordUndoCell(sheet, col, row);
        g->SetText(col, row, ReplaceWith);
        SetUndoEnabled(true);
        markChanged(sheet);
        break;
    }
    case 2:  // Replace All
        if (Main1* sheet = ActiveSheet()) {
            SearchCol = sheet->Grid1->ActiveCol();
            SearchRow = sheet->Grid1->ActiveRow();
        }
        ReplaceWith = Text2->text();
        FindText = Text1->text();
        ReplaceAll();
        SetUndoEnabled(false);
        break;
    case 3:  // Cancel: stops a running search and closes
        FindText = Text1->text();
        StopSearch = true;
        m_loaded = false;
        hide();
        break;
    default:
        break;
    }
}

// Escape and the close box count as Cancel.
void ReplaceText::reject() { Command3D1_Click(3); }

void ReplaceText::closeEvent(QCloseEvent* event) {
    if (m_loaded) Command3D1_Click(3);
    event->accept();
}

void ShowReplaceText() {
    ReplaceText* dialog = ReplaceText::instance();
    if (!ReplaceText::loaded()) dialog->Form_Load();
    ReplaceText::Show();
}
