// What the analysis dialogs of search/match and peak extraction share: the
// Continue and Cancel buttons, a fresh instance for every showing, and the
// close box and Escape counting as Cancel.
#pragma once

#include <QDialog>
#include <QPointer>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "platform/Dialogs.h"

#include <initializer_list>

class QWidget;

class QCloseEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class AnalysisDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* Command1[2] = {};  // (0) "Continue", (1) "Cancel"

    virtual void Command1_Click(int index) = 0;
    // True once a button (or the close box) has closed the dialog.
    bool unloaded() const { return m_unloaded; }

protected:
    explicit AnalysisDialog(QWidget* parent);
    // Makes the two buttons, connects them and returns their row.
    QHBoxLayout* makeButtons();
    // Cancel: sets CancelFlag and closes.
    void cancel();
    // Closes after a button did its work.
    void unload();
    // A word-wrapped note at least 48 characters wide.
    static QLabel* noteLabel(const QString& text, QWidget* parent);

public:
    // A number the dialogs refuse: "Enter a valid number" titled "Incorrect
    // Format" (information icon); the answer goes to MsgResult.
    static void refuseNumber();
    void reject() override;                        // Escape: Cancel
    void closeEvent(QCloseEvent* event) override;  // the close box: Cancel

private:
    bool m_unloaded = false;
};

// A row of widgets centred between two stretches (a dialog's buttons).
QHBoxLayout* centredRow(std::initializer_list<QWidget*> widgets);
// A bold heading.
QLabel* headingLabel(const QString& text, QWidget* parent);
// A number entry line: the label (the entry is its buddy), the entry seven
// digits wide and its unit, from the left.
QHBoxLayout* valueRow(QLabel* label, QLineEdit* entry, QLabel* unit);
// The entry's leading number (0 when it has none) into `value`; a negative
// one is refused (AnalysisDialog::refuseNumber) and `value` is not to be
// used.
bool readNonNegative(const QLineEdit* entry, float& value);

// Shows a new dialog of the kind modally and returns when it has closed; the
// caller then tests CancelFlag.  A dialog closed other than by its buttons
// counts as cancelled.
template <typename Dialog>
void ShowAnalysisDialog() {
    QPointer<Dialog> dialog = new Dialog(frameWidget());
    platform::ShowModal(dialog);
    if (dialog && !dialog->unloaded()) CancelFlag = true;
    delete dialog.data();
}
