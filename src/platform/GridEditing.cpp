// The spreadsheet control's editing and keys: the events KeyDown and KeyPress
// with classic key codes, the cell editor (opening, committing, cancelling),
// the keys the open editor hands back to the grid, Tab and arrow navigation.
#include "platform/GridPrivate.h"

#include "platform/CommandRegistry.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace platform {

namespace {

// Classic virtual key code of a key.
int virtualKey(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    // Qt's letter keys already carry the codes 65..90 for either case, so they pass through
    // unchanged. Digits do too unless they come from the keypad: keypad 7 gives 96 + 7 = 103.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : k;
    // F1 gives 112, and F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Characters typed with Shift give the code of their key (US layout).
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    // On the keypad the operator keys get their own codes; off it, the shifted characters give the
    // code of the key that types them.
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: break;
    }
    // Other Qt key values below 0x100 are the character's own Latin-1 code. Anything else gives 0,
    // which callers do not count as swallowed when a slot leaves it at 0.
    if (k > 0 && k < 0x100) return k;  // other Latin-1 keys: their own code
    return 0;
}

int shiftMask(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    int s = 0;
    // Backtab counts as Shift even when no Shift modifier is reported, so Shift+Tab arrives in
    // KeyDown with bit 1 set.
    if ((m & Qt::ShiftModifier) || e->key() == Qt::Key_Backtab) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

// Character code of a key that types one (0 for none).
int asciiCode(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    const int k = e->key();
    // Ctrl+letter without Alt gives the letter's index plus one: Ctrl+C is 3, Ctrl+V is 22, Ctrl+X
    // is 24.
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return k - Qt::Key_A + 1;
    if (k == Qt::Key_Backspace) return 8;
    // Other Ctrl or Alt combinations type nothing. Without them the first unit of the event text
    // is used, rejecting control characters and 127, so Enter, Escape and Tab give 0.
    if (m & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const char16_t c = t.at(0).unicode();
    if (c < 32 || c == 127) return 0;
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------
// Grid::Private: the editor and moving with the keys

void Grid::Private::finishEdit(bool commit) {
    // Without an open editor this does nothing, so commitEdit and cancelEdit do nothing either.
    if (!editor) return;
    QPointer<QLineEdit> ed = editor;
    const QString text = ed->text();
    const int col = editCol, row = editRow;
    // Cleared before the view closes the editor. Anything reached during the close, such as
    // Grid::closeEditor or the focus-out filter, then finds no editor and does not finish it a
    // second time.
    editor = nullptr;
    // The base class is called directly, bypassing Grid::closeEditor, with NoHint so the view does
    // not move to another cell.
    q->QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
    // The text is stored only on commit, and only when it differs from the text the cell had when
    // the editor opened. Enter on an unchanged cell therefore raises no Change, and EditMode
    // reports changeMade false.
    const bool changed = commit && text != editOriginal;
    if (changed) {
        model()->setCell(col, row, text);
        emit q->Change(col, row);
    }
    emit q->EditMode(col, row, 0, changed);
}

// Opens the editor with typedStart set, so Grid::edit leaves the old text selected and raises
// EditMode 1 before KeyPress. Clearing the flag right after keeps later opens putting the cursor
// at the end.
void Grid::Private::typeStart(const QKeyEvent* e, int ascii) {
    const QModelIndex cur = q->currentIndex();
    if (!cur.isValid()) return;
    typedStart = true;
    q->edit(cur, QAbstractItemView::EditKeyPressed, nullptr);
    typedStart = false;
    if (!editor) return;
    int k = ascii;
    emit q->KeyPress(k);
    // A KeyPress slot may close the editor, so it is checked again.
    if (!editor || k == 0) return;  // the character was dropped: the text stays (selected)
    editor->selectAll();
    // Example: 'a' typed on a cell holding "xyz" selects "xyz" and inserts "a". A slot setting
    // keyAscii to 66 leaves "B" instead. Backspace, code 8, leaves the cell empty.
    if (k == 8)
        editor->del();
    else if (k != ascii)
        editor->insert(QString(QChar(char16_t(k))));
    else
        editor->insert(e->text());
}

// Returns true when the key is used up and the QLineEdit must not see it, false to let the editor
// handle it itself.
bool Grid::Private::editorKey(QKeyEvent* e) {
    Batch b(this);
    int key = virtualKey(e);
    const int original = key;
    emit q->KeyDown(key, shiftMask(e));
    // A KeyDown slot may have ended the edit; the key then goes no further.
    if (!editor) return true;
    // Only a key that has a code can be swallowed. A key with code 0 goes on even though keyCode
    // is still 0.
    if (original != 0 && key == 0) return true;

    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finishEdit(true);
        return true;
    case Qt::Key_Escape:
        finishEdit(false);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        finishEdit(true);
        // Forward only for Tab without Shift; Shift+Tab arrives as Backtab.
        tabMove(e->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // After the commit, navigate moves the current cell, or raises Advance when Up or Down
        // would leave the grid.
        finishEdit(true);
        navigate(e);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Left and Right leave the cell only at the text's edge, with no selection and no
        // modifiers. In "abc", Right with the cursor at 3 commits and moves right; otherwise the
        // editor moves its cursor.
        const bool atEdge = e->key() == Qt::Key_Left ? editor->cursorPosition() == 0
                                                     : editor->cursorPosition() == editor->text().size();
        if (!mods && atEdge && !editor->hasSelectedText()) {
            finishEdit(true);
            navigate(e);
            return true;
        }
        return false;
    }
    default:
        break;
    }
    // A key that types no character (Home, End, Delete) is left to the editor.
    const int ascii = asciiCode(e);
    if (ascii == 0) return false;
    int k = ascii;
    emit q->KeyPress(k);
    if (!editor || k == 0) return true;
    // An unchanged code is typed by the editor itself. A replaced code is inserted here and the
    // key is used up; a slot returning 8 deletes the character before the cursor.
    if (k == ascii) return false;  // the editor types it
    if (k == 8)
        editor->backspace();
    else
        editor->insert(QString(QChar(char16_t(k))));
    return true;
}

void Grid::Private::editorFocusOut(const QFocusEvent* e) {
    if (isOutsideReason(e->reason())) return;
    QWidget* now = QApplication::focusWidget();
    // Focus moving to the grid or any of its children keeps the edit open. Focus going elsewhere
    // commits it and reports the focus lost.
    if (now && (now == q || q->isAncestorOf(now))) return;
    finishEdit(true);
    setFocusState(false);
}

// Only unmodified Down on the last view row and Up on row 0 raise Advance. With 500 rows, Down on
// view row 499 (sheet row 500) raises Advance(true). Every other key, including Shift-extended
// moves, goes to QTableView.
void Grid::Private::navigate(QKeyEvent* e) {
    const QModelIndex cur = q->currentIndex();
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (cur.isValid() && !mods) {
        if (e->key() == Qt::Key_Down && cur.row() == model()->maxRows() - 1) {
            emit q->Advance(true);
            e->accept();
            return;
        }
        if (e->key() == Qt::Key_Up && cur.row() == 0) {
            emit q->Advance(false);
            e->accept();
            return;
        }
    }
    q->QTableView::keyPressEvent(e);
}

// Works in the view's 0-based rows and columns, while setCurrent takes 1-based ones. With 500
// columns, Tab on view column 499, row 4 moves to row 5, column 0, then calls setCurrent(1, 6). On
// the first or last cell only Advance is raised and nothing moves.
void Grid::Private::tabMove(bool forward) {
    const QModelIndex cur = q->currentIndex();
    if (!cur.isValid()) return;
    int r = cur.row(), c = cur.column();
    const int rows = model()->maxRows(), cols = model()->maxCols();
    if (forward) {
        if (c + 1 < cols) {
            ++c;
        } else if (r + 1 < rows) {
            ++r;
            c = 0;
        } else {
            emit q->Advance(true);
            return;
        }
    } else {
        if (c > 0) {
            --c;
        } else if (r > 0) {
            --r;
            c = cols - 1;
        } else {
            emit q->Advance(false);
            return;
        }
    }
    setCurrent(c + 1, r + 1);
}

// ---------------------------------------------------------------------------
// GridDelegate: the editor

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The editor is recorded in Private so finishEdit, editorKey and the event filter can find it.
    // editorFilled is reset so setEditorData fills this new editor once.
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setTextMargins(kPad - 2, 0, 0, 0);
    if (Grid::Private* d = m_grid->d) {
        d->editor = editor;
        d->editorFilled = false;
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Filled once: later announcements of the cell (painting switched back
    // on while the editor is open) must not wipe what the user typed.
    Grid::Private* d = m_grid->d;
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!d || !le || d->editorFilled) return;
    // Model indexes are 0-based and cell() is 1-based, hence the +1.
    le->setText(m_grid->m_model->cell(index.column() + 1, index.row() + 1));
    d->editorFilled = true;
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
    editor->setGeometry(option.rect.adjusted(1, 1, -1, -1));
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    Grid::Private* d = m_grid->d;
    // Events of any other object pass through untouched.
    if (!d || !d->editor || object != d->editor.data()) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key in the editor may end the edit and run the grid's handlers:
        // under the last guard; a key whose handling failed goes no further.
        bool used = true;
        RunGuarded([&] { used = d->editorKey(static_cast<QKeyEvent*>(event)); });
        return used;
    }
    case QEvent::ShortcutOverride: {
        // Accepting ShortcutOverride for these keys makes Qt deliver them to the editor as key
        // presses instead of triggering application shortcuts, so editorKey can commit, cancel or
        // move on them.
        auto* ke = static_cast<QKeyEvent*>(event);
        switch (ke->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            ke->accept();
            return true;
        default:
            return false;
        }
    }
    case QEvent::FocusIn:
        // Returns false so the editor still receives its focus events.
        d->setFocusState(true);
        return false;
    case QEvent::FocusOut:
        d->editorFocusOut(static_cast<QFocusEvent*>(event));
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Grid: editing and keys

bool Grid::isEditing() const { return !d->editor.isNull(); }

// Does nothing while an editor is open. Grid::edit then puts the cursor at the end of the kept
// text, as F2 does.
void Grid::startEdit() {
    if (d->editor) return;
    const QModelIndex cur = currentIndex();
    if (cur.isValid()) edit(cur, QAbstractItemView::EditKeyPressed, nullptr);
}

void Grid::commitEdit() { d->finishEdit(true); }

void Grid::cancelEdit() { d->finishEdit(false); }

QWidget* Grid::editorWidget() const { return d->editor.data(); }

bool Grid::event(QEvent* event) {
    if (event->type() == QEvent::Show && d->layoutOnShow) {
        // Not laid out yet by its headers' showing: laid out before the view
        // answers its own (it scrolls to the current cell then).
        updateGeometries();
    }
    if (event->type() == QEvent::ShortcutOverride && !d->editor) {
        // Keys the grid handles itself are not taken as shortcuts elsewhere.
        auto* ke = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const int k = ke->key();
        const bool clip = mods == Qt::ControlModifier && (k == Qt::Key_C || k == Qt::Key_X || k == Qt::Key_V);
        // Tab is not claimed here, so other shortcuts may still take it.
        const bool plain = !mods && (k == Qt::Key_Delete || k == Qt::Key_F2 || k == Qt::Key_Return || k == Qt::Key_Enter);
        if (clip || plain) {
            ke->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void Grid::keyPressEvent(QKeyEvent* e) {
    // A key runs commands (the clipboard's, the editor's, the handlers of
    // the grid's events): under the last guard, so that a failure ends that
    // key alone, which goes no further.
    if (!RunGuarded([&] {
        if (d->editor) {
            // A key that the open editor did not use comes up to the grid, its
            // parent, once and stops here.  Only a key that reached the grid
            // without passing the editor first goes on to the editor, once.
            if (d->editor->hasFocus() || d->forwardingKey) {
                e->accept();
                return;
            }
            d->forwardingKey = true;
            d->editor->setFocus();
            QCoreApplication::sendEvent(d->editor, e);
            d->forwardingKey = false;
            e->accept();
            return;
        }
        Private::Batch b(d);
        int key = virtualKey(e);
        const int original = key;
        emit KeyDown(key, shiftMask(e));
        e->accept();
        // A KeyDown slot may have opened the editor; the key then stops as well.
        if ((original != 0 && key == 0) || d->editor) return;

        const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
        const int k = e->key();
        if (ctrl && !alt && (k == Qt::Key_C || k == Qt::Key_X || k == Qt::Key_V)) {
            // KeyPress gets the control code (Ctrl+C gives 3). The clipboard action runs whatever
            // the slot sets keyAscii to.
            int ascii = asciiCode(e);
            emit KeyPress(ascii);
            if (k == Qt::Key_C)
                d->copy();
            else if (k == Qt::Key_X)
                d->cut();
            else
                d->paste();
            return;
        }
        switch (k) {
        case Qt::Key_Delete:
            if (!mods) {
                d->clearCells();
                return;
            }
            break;
        case Qt::Key_F2:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Only Ctrl and Alt keep these keys from opening the editor; Shift+Enter still opens
            // it.
            if (!ctrl && !alt) {
                startEdit();
                return;
            }
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!ctrl && !alt) {
                d->tabMove(k == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
                return;
            }
            break;
        case Qt::Key_Backspace:
            if (!ctrl && !alt) {
                d->typeStart(e, 8);
                return;
            }
            break;
        default:
            break;
        }
        // An unmodified key that types a printable character (code 32 or more) opens the editor in
        // place of the text. Arrows, Home, End, Page keys and modified keys go to navigate.
        if (!ctrl && !alt) {
            const int ascii = asciiCode(e);
            if (ascii >= 32) {
                d->typeStart(e, ascii);
                return;
            }
        }
        d->navigate(e);
        }))
        e->accept();
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The grid's editor ends through finishEdit(); any other request to close
    // it (the view moving away from the cell) commits or reverts it there.
    if (editor && editor == d->editor.data()) d->finishEdit(hint != QAbstractItemDelegate::RevertModelCache);
}

bool Grid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A new editor is recognised by comparing before and after the base call; re-entering an open
    // editor raises nothing.
    const bool wasEditing = !d->editor.isNull();
    const bool result = QTableView::edit(index, trigger, event);
    if (!wasEditing && d->editor) {
        d->editCol = index.column() + 1;
        d->editRow = index.row() + 1;
        // Its 1-based address and original text are what finishEdit compares against to decide
        // whether Change is raised.
        d->editOriginal = m_model->cell(d->editCol, d->editRow);
        // Opened by F2, Enter, a double click or startEdit, the editor shows the text unselected
        // with the cursor at its end. typeStart keeps it selected so the typed character replaces
        // it.
        if (!d->typedStart) {
            d->editor->deselect();
            d->editor->end(false);
        }
        emit EditMode(d->editCol, d->editRow, 1, false);
    }
    return result;
}

}  // namespace platform
