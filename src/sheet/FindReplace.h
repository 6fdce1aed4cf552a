// Search menu: finding a text in the cells of the active sheet, replacing
// the active cell's text, replacing every matching cell, and the modeless
// "Search And Replace" dialog.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/SharedWindow.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// Program-wide search values (kept for the whole run, also after the dialog
// closed; not stored in the settings).
inline QString FindText;       // the text searched for
inline QString ReplaceWith;    // its replacement
inline int SearchRow = 0;      // the start cell: the search begins with the
inline int SearchCol = 0;      // cell after it and tests it last
inline bool StopSearch = false;  // a stop request for a running search

void resetFindReplaceValues();

// Search > Find... (0), Find Next (1), Replace... (2): marks the active sheet
// changed and takes its grid's addressed cell as the start cell; 0 and 2 show
// the dialog, 1 searches again for FindText.
void SearchMenu(int index);

// Walks the active sheet's grid cell by cell, row after row, from the cell
// after the start cell (clamped into the grid) round to the start cell
// itself, at most one full sweep.  Every 100 rows pending events run, so the
// dialog's Cancel can stop the walk.
// FindNext makes the first cell containing FindText (case-sensitive) the
// active cell, or shows "Search Text Not Found".
void FindNext();
// ReplaceAll asks "This Action Cannnot Be Undone" first, then gives every
// cell containing FindText the text ReplaceWith (the whole cell text) and
// shows the count followed by " replacements".
void ReplaceAll();

// The "Search And Replace" dialog: one shared instance, shown without
// waiting; its buttons act on the active sheet.
class ReplaceText : public QDialog, public platform::SharedWindow<ReplaceText, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    static ReplaceText* loaded();
    ~ReplaceText() override;

    QLabel* Label1 = nullptr;    // "Find What:"
    QLineEdit* Text1 = nullptr;  // the find text
    QLabel* Label2 = nullptr;    // "Replace With:"
    QLineEdit* Text2 = nullptr;  // the replacement
    // "Find", "Replace", "Replace All", "Cancel".
    QPushButton* Command3D1[4] = {};

    // Both boxes empty, centred on the screen, in front.
    void Form_Load();
    void Command3D1_Click(int index);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SharedWindow<ReplaceText, platform::LoadOnCreate::No>;
    ReplaceText();
    bool m_loaded = false;
};

// Shows the shared dialog (loading it when it is not open).
void ShowReplaceText();
