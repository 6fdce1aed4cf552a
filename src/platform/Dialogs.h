// Dialog services: message boxes, modal dialogs and the common file dialogs.
// Every call goes through a replaceable handler: the default shows the real
// Qt dialog; tests install a script that answers and records each call.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QDialog;

namespace platform {

// Message box styles, combinable as in the sheet code: buttons + icon.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

// Answers.
enum MsgAnswer : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The application's title, used when a message box has none of its own.
QString applicationTitle();

// Shows a message box and returns the answer.  An empty title shows the
// application's title (the handler receives that title).  The style's low
// three bits choose the buttons, 16/32/48/64 the icon; the first button is the
// default, Escape answers Cancel where there is a Cancel button.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// Common file dialog request, with the filter string in the form
// "Description|*.ext|Description 2|*.a;*.b" and a 1-based filter index.
struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter;
    int filterIndex = 1;
    QString initialDir;
    QString fileName;        // proposed name
    QString defaultExt;
};

struct FileDialogResult {
    bool cancelled = true;
    QString fileName;        // full path
    int filterIndex = 1;     // the filter the user chose (1-based)
};

FileDialogResult ShowFileDialog(const FileDialogRequest& request);

// The filter string "Desc|*.a;*.b|Desc 2|*.c" as Qt's name filters, one entry
// per description: "Desc (*.a *.b)", "Desc 2 (*.c)".  A description that
// already ends in its own pattern list in parentheses keeps it (with blanks
// between the patterns) instead of repeating it.  A trailing "|" is ignored,
// an entry without patterns gets "*".
QStringList qtNameFilters(const QString& filter);
// The same joined by ";;", as QFileDialog takes it.
QString qtFileFilter(const QString& filter);

// Shows a dialog modally and returns QDialog's result code.
int ShowModal(QDialog* dialog);

// The system's print dialog and print set-up dialog (Printer.h holds the
// printers they choose from).
struct PrintDialogRequest {
    bool setup = false;       // the print set-up dialog instead of the print dialog
    int flags = 0;            // the caller's dialog flags (no selection, no page numbers ...)
    QString printerName;      // the current printer
    int copies = 1;
    int orientation = 1;      // 1 portrait, 2 landscape
};

struct PrintDialogResult {
    bool cancelled = true;
    QString printerName;      // the printer chosen
    int copies = 1;
    int orientation = 1;      // 1 portrait, 2 landscape
    QString outputFile;       // a PDF file chosen to print into, if any
};

PrintDialogResult ShowPrintDialog(const PrintDialogRequest& request);

// The common colour dialog, opened on a colour given as red + 256 green +
// 65536 blue; the result carries the colour chosen in the same form.
struct ColorDialogResult {
    bool cancelled = true;
    long color = 0;
};

ColorDialogResult ShowColorDialog(long initial);

// The handler behind the services above.  Tests replace it.  A function left
// empty in an installed handler falls back to the real dialog.
struct DialogHandler {
    std::function<int(const QString& prompt, int style, const QString& title)> msgBox;
    std::function<FileDialogResult(const FileDialogRequest&)> fileDialog;
    std::function<int(QDialog*)> showModal;
    std::function<PrintDialogResult(const PrintDialogRequest&)> printDialog;
    std::function<ColorDialogResult(long initial)> colorDialog;
};

// The handler in force (the real dialogs unless replaced).
DialogHandler& dialogHandler();
// Installs a handler; returns the one it replaces.
DialogHandler setDialogHandler(const DialogHandler& handler);
// The real dialogs.
DialogHandler realDialogHandler();

}  // namespace platform
