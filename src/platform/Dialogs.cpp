/*
 * Dialog services behind a swappable handler: each public call (MsgBox, ShowFileDialog,
 * ShowColorDialog, ShowModal) reads the handler in force and calls its function for that service,
 * or the matching real* function here when that slot is empty. The real functions build Qt dialogs
 * parented to the active window. They translate between the sheet code's numeric styles, answers,
 * filter strings and colour values and Qt's own forms. qtNameFilters turns the "Desc|patterns"
 * filter form into Qt name filters; realFileDialog uses it and maps the chosen filter back to a
 * 1-based index. The handler lives in one static slot, created on first use from
 * realDialogHandler.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace platform {

namespace {

// The process-wide handler; starts as the real dialogs.
DialogHandler& handlerSlot() {
    // Initialised once, on first call; setDialogHandler later assigns over it, so every caller of
    // dialogHandler sees the replacement.
    static DialogHandler handler = realDialogHandler();
    return handler;
}

QMessageBox::Icon iconFor(int style) {
    // Bits 16, 32 and 64 (mask 0x70) hold the icon; 48 is 16 + 32. Style 36 (vbYesNo +
    // vbQuestion): 36 & 0x70 = 32, the Question icon.
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    std::vector<QMessageBox::StandardButton> buttons;  // in display order, the first is the default
    bool hasCancel = false;
};

ButtonSet buttonsFor(int style) {
    // The low three bits choose the buttons: 36 & 7 = 4 gives Yes then No. Values 6 and 7 fall
    // through to OK alone. hasCancel tells realMsgBox that Escape and a close without an answer
    // mean Cancel.
    switch (style & 7) {
    case vbOKCancel: return {{QMessageBox::Ok, QMessageBox::Cancel}, true};
    case vbAbortRetryIgnore: return {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, false};
    case vbYesNoCancel: return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, true};
    case vbYesNo: return {{QMessageBox::Yes, QMessageBox::No}, false};
    case vbRetryCancel: return {{QMessageBox::Retry, QMessageBox::Cancel}, true};
    default: return {{QMessageBox::Ok}, false};
    }
}

// 0 marks a button with no answer, including NoButton.
int answerFor(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return 0;
    }
}

int realMsgBox(const QString& prompt, int style, const QString& title) {
    QMessageBox box(iconFor(style), title.isEmpty() ? applicationTitle() : title, prompt,
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    const ButtonSet set = buttonsFor(style);
    QPushButton* first = nullptr;
    for (QMessageBox::StandardButton b : set.buttons) {
        QPushButton* button = box.addButton(b);
        if (!first) first = button;
    }
    // The first button added is the default. Escape goes to Cancel where there is one, and a lone
    // OK takes Escape too; Yes/No and Abort/Retry/Ignore get no Escape button.
    box.setDefaultButton(first);
    if (set.hasCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (set.buttons.size() == 1)
        box.setEscapeButton(first);
    box.exec();
    int answer = answerFor(box.standardButton(box.clickedButton()));
    // When no recognised button was clicked, the answer becomes Cancel where there is one, else
    // the first button's answer, so the result is never 0.
    if (answer == 0) answer = set.hasCancel ? int(vbCancel) : answerFor(set.buttons.front());
    return answer;
}

FileDialogResult realFileDialog(const FileDialogRequest& request) {
    FileDialogResult result;
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        QString ext = request.defaultExt;
        while (ext.startsWith('.')) ext.remove(0, 1);
        dialog.setDefaultSuffix(ext);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // An index outside 1..count selects the first filter.
        const int index = (request.filterIndex >= 1 && request.filterIndex <= filters.size())
                              ? request.filterIndex : 1;
        dialog.selectNameFilter(filters.at(index - 1));
    }
    if (!request.initialDir.isEmpty()) dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);

    // A rejected dialog or an empty selection returns the default result: cancelled, with an empty
    // name.
    if (dialog.exec() != QDialog::Accepted) return result;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return result;
    result.cancelled = false;
    result.fileName = files.first();
    // Maps the chosen Qt filter back to its 1-based place; a filter not found in the list reports
    // 1.
    const int chosen = filters.indexOf(dialog.selectedNameFilter());
    result.filterIndex = chosen >= 0 ? chosen + 1 : 1;
    return result;
}

int realShowModal(QDialog* dialog) { return dialog ? dialog->exec() : 0; }

ColorDialogResult realColorDialog(long initial) {
    // Unpacks red + 256 green + 65536 blue: 0x0080FF gives red 255, green 128, blue 0.
    const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF), int((initial >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, QApplication::activeWindow(), QString(),
                                                 QColorDialog::DontUseNativeDialog);
    ColorDialogResult result;
    // An invalid colour means the dialog was cancelled.
    if (!chosen.isValid()) return result;
    result.cancelled = false;
    result.color = long(chosen.red()) + 256L * chosen.green() + 65536L * chosen.blue();
    return result;
}

// Splits a pattern list ("*.a;*.b", "*.a, *.b") into its patterns.
QStringList splitPatterns(const QString& patterns) {
    // Any run of semicolons, commas or whitespace separates patterns; empty pieces are dropped.
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    return patterns.split(separators, Qt::SkipEmptyParts);
}

}  // namespace

QString applicationTitle() {
    const QString name = QCoreApplication::applicationName();
    // Unset, Qt reports the executable's name: that is not a title.
    if (name.isEmpty() ||
        (QCoreApplication::instance() &&
         name == QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()))
        return QStringLiteral("Korvane");
    return name;
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    // The title is resolved before the handler is called, so a replacement handler receives the
    // title actually shown.
    const QString shownTitle = title.isEmpty() ? applicationTitle() : title;
    const DialogHandler& h = dialogHandler();
    return h.msgBox ? h.msgBox(prompt, style, shownTitle) : realMsgBox(prompt, style, shownTitle);
}

FileDialogResult ShowFileDialog(const FileDialogRequest& request) {
    const DialogHandler& h = dialogHandler();
    return h.fileDialog ? h.fileDialog(request) : realFileDialog(request);
}

ColorDialogResult ShowColorDialog(long initial) {
    const DialogHandler& h = dialogHandler();
    return h.colorDialog ? h.colorDialog(initial) : realColorDialog(initial);
}

int ShowModal(QDialog* dialog) {
    const DialogHandler& h = dialogHandler();
    return h.showModal ? h.showModal(dialog) : realShowModal(dialog);
}

QStringList qtNameFilters(const QString& filter) {
    // Parts alternate description and patterns. For "Text|*.txt;*.csv|All|", the trailing empty
    // part is dropped, giving "Text (*.txt *.csv)" and, with no patterns, "All (*)".
    QStringList parts = filter.split('|');
    while (!parts.isEmpty() && parts.last().trimmed().isEmpty()) parts.removeLast();
    QStringList result;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QStringList patterns = splitPatterns(i + 1 < parts.size() ? parts.at(i + 1) : QString());
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        const QString list = patterns.join(' ');
        // A description ending in its own pattern list keeps it, in Qt's form.
        static const QRegularExpression tail(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
        const QRegularExpressionMatch m = tail.match(description);
        // For "Text (*.txt)" with patterns "*.txt", this builds the captured "Text " plus
        // "(*.txt)" instead of "Text (*.txt) (*.txt)". Only an identical pattern list, in the same
        // order, counts as a match.
        if (m.hasMatch() && splitPatterns(m.captured(2)) == patterns)
            result << m.captured(1) + '(' + list + ')';
        else
            result << (description.isEmpty() ? QString() : description + ' ') + '(' + list + ')';
    }
    return result;
}

QString qtFileFilter(const QString& filter) { return qtNameFilters(filter).join(QStringLiteral(";;")); }

DialogHandler& dialogHandler() { return handlerSlot(); }

DialogHandler setDialogHandler(const DialogHandler& handler) {
    // The current handler is copied before it is overwritten, so the caller can restore it later.
    DialogHandler previous = handlerSlot();
    handlerSlot() = handler;
    return previous;
}

DialogHandler realDialogHandler() {
    DialogHandler h;
    h.msgBox = realMsgBox;
    h.fileDialog = realFileDialog;
    h.showModal = realShowModal;
    h.colorDialog = realColorDialog;
    return h;
}

}  // namespace platform
