/*
 * A text-file viewer window: it reads a file into a fixed-font, non-wrapping plain text editor,
 * and can write the text back, save it under a new name, copy it to the clipboard or print it
 * wrapped. On reading, CR LF and lone CR become LF, and the viewer notes whether the file was
 * UTF-8 with characters beyond ASCII. On saving, LF becomes CR LF again and that note picks the
 * encoding. ViewFile either shows the viewer already loaded or loads a new one with a file.
 */
#include "files/View1.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringDecoder>
#include <QTextCursor>
#include <new>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "platform/CommandRegistry.h"
#include "platform/PrintSetup.h"
#include "files/FileCommands.h"
#include "files/ImportScan.h"
#include "platform/SafeSave.h"
#include "files/TextLines.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/RuntimeError.h"
#include "platform/Vb.h"

using namespace platform;

namespace {

const QString kCaption = QStringLiteral("Korvane File Viewer");
const QString kOpenFilter =
    QStringLiteral("Korvane file (*.kvn)|*.kvn|Text file (*.txt;*.asc;*.dat)|*.txt;*.asc;*.dat|All files (*.*)|*.*");
const QString kSaveAsFilter = QStringLiteral("As Formatted (Text) (*.*)|*.*|");
constexpr int kPrintFlags = 266;      // return a device context, no page numbers, page numbers
constexpr int kPrintSelection = 1;

// Same rule as ReadsAsUtf8: true only when some byte is 0x80 or above and all the bytes decode as
// UTF-8 without error. An all-ASCII file gives false, so it is written back through
// EncodeFileText.
bool isUtf8WithHighBytes(const QByteArray& bytes) {
    bool high = false;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            high = true;
            break;
        }
    }
    if (!high) return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

// Lines as the printer takes them: tabs expanded to stops of eight, long
// lines broken (at a blank where there is one) to the printable width.
void printWrapped(Printer& printer, const QString& text) {
    const double width = printer.ScaleWidth();
    const QStringList lines = text.split(u'\n');
    for (const QString& raw : lines) {
        QString line;
        for (QChar c : raw) {
            // Tabs are expanded against the expanded line so far: after "ab" (size 2) a tab adds 6
            // blanks, reaching column 8.
            if (c == u'\t') line += QString(8 - line.size() % 8, u' ');
            else line += c;
        }
        while (!line.isEmpty() && printer.TextWidth(line) > width) {
            qsizetype lo = 1, hi = line.size();
            // lo starts at 1 so at least one character is printed each round, even when a single
            // character is wider than the page; without that the loop would never shorten the
            // line. mid rounds up so lo = mid always moves. For 10 characters of which 6 fit, mid
            // goes 6 (fits), 8 (no), 7 (no), giving lo = 6.
            while (lo < hi) {  // the longest start that fits, at least one character
                const qsizetype mid = (lo + hi + 1) / 2;
                if (printer.TextWidth(line.left(mid)) <= width) lo = mid;
                else hi = mid - 1;
            }
            qsizetype cut = lo;
            // The break goes after the last blank inside the part that fits, and the blank stays
            // at the end of the printed part. For "abc def ghi" with lo = 9, the blank at 7 gives
            // cut 8: "abc def " is printed and "ghi" is left. A blank at index 0 is not used.
            const qsizetype blank = line.lastIndexOf(u' ', lo - 1);
            if (blank > 0) cut = blank + 1;
            printer.Print(line.left(cut));
            line = line.mid(cut);
        }
        printer.Print(line);
    }
}

}  // namespace

// The three mnuFile1 entries (0 Save, 1 Save As, 2 Copy) match the cases of mnuFile1_Click. Every
// menu slot is wrapped in Guarded.
View1::View1() : QMainWindow(frameWidget(), Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("View1"));
    setWindowTitle(kCaption);

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuOpen = mnuFile->addAction(QStringLiteral("&Open..."));
    mnuFile1[0] = mnuFile->addAction(QStringLiteral("&Save"));
    mnuFile1[1] = mnuFile->addAction(QStringLiteral("Save &As..."));
    mnuFile1[2] = mnuFile->addAction(QStringLiteral("&Copy"));
    mnuPrint = mnuFile->addAction(QStringLiteral("&Print..."));
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("&Exit"));
    connect(mnuOpen, &QAction::triggered, this, platform::Guarded([this] { mnuOpen_Click(); }));
    for (int i = 0; i < 3; ++i) connect(mnuFile1[i], &QAction::triggered, this, platform::Guarded([this, i] { mnuFile1_Click(i); }));
    connect(mnuPrint, &QAction::triggered, this, platform::Guarded([this] { mnuPrint_Click(); }));
    connect(mnuExit, &QAction::triggered, this, platform::Guarded([this] { mnuExit_Click(); }));

    RichTextBox1 = new QPlainTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    setCentralWidget(RichTextBox1);
    ResizeTwips(this, 9000, 6000);
}

View1::~View1() = default;

// On a failed open, a read error, a NUL byte or running out of memory, it shows the cannot-open
// message and returns false. The editor text, m_file and m_utf8 then keep their earlier values.
bool View1::loadText(const QString& path) {
    QFile file(path);
    QString text;
    bool utf8 = false;
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok) {
        try {
            const QByteArray bytes = file.readAll();
            ok = file.error() == QFileDevice::NoError && !bytes.contains('\0');
            if (ok) {
                utf8 = isUtf8WithHighBytes(bytes);
                text = DecodeFileText(bytes);
                // CR LF is replaced before a lone CR; in the other order each CR LF would become
                // two line ends.
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                text.replace(u'\r', u'\n');
            }
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    if (!ok) {
        SetMousePointer(vbDefault);
        MsgBox(CannotOpenFileText, vbExclamation, OpenFileErrorTitle);
        return false;
    }
    RichTextBox1->setPlainText(text);
    m_file = path;
    m_utf8 = utf8;
    return true;
}

void View1::Form_Load(const QString& path) {
    FileName = path;
    // FileName is set even when loading fails, but then the caption is left as it was.
    if (!path.isEmpty() && !loadText(path)) return;
    setWindowTitle(kCaption + u' ' + FileName);
}

void View1::mnuOpen_Click() {
    FileDialogRequest request;
    request.filter = kOpenFilter;
    request.filterIndex = CMDialog1FilterIndex;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.cancelled) return;
    CMDialog1FilterIndex = chosen.filterIndex;
    FileName = chosen.fileName;
    loadText(chosen.fileName);
}

void View1::saveTo(const QString& path) {
    SetMousePointer(vbHourglass);
    QString text = RichTextBox1->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    // A file read as UTF-8 stays UTF-8 even if its text now fits Latin-1. Otherwise EncodeFileText
    // writes Latin-1 unless a character is beyond 0xFF or the Latin-1 bytes would read back as
    // UTF-8.
    const QByteArray bytes = m_utf8 ? text.toUtf8() : EncodeFileText(text);
    QString error;
    const bool ok = WriteFileReplacing(path, bytes, error);
    SetMousePointer(vbDefault);
    if (!ok) MsgBox(error, vbExclamation, QStringLiteral("Save Failed"));
}

void View1::saveAs() {
    FileDialogRequest request;
    request.save = true;
    request.filter = kSaveAsFilter;
    request.filterIndex = CMDialog1FilterIndex;
    const FileDialogResult chosen = ShowFileDialog(request);
    // A cancelled dialog sets DialogCancel and puts back the default pointer that saveTo would
    // otherwise restore.
    if (chosen.cancelled) {
        DialogCancel = true;
        SetMousePointer(vbDefault);
        return;
    }
    CMDialog1FilterIndex = chosen.filterIndex;
    saveTo(chosen.fileName);
}

void View1::mnuFile1_Click(int index) {
    switch (index) {
    case 0:
        // Only a file the viewer has read is written back; otherwise the
        // user names one.
        if (m_file.isEmpty()) saveAs();
        else saveTo(m_file);
        break;
    case 1: saveAs(); break;
    case 2:
        ClipboardClear();
        ClipboardSetText(RichTextBox1->toPlainText());
        SetMousePointer(vbDefault);
        break;
    default: break;
    }
}

void View1::mnuPrint_Click() {
    const QTextCursor cursor = RichTextBox1->textCursor();
    const bool selection = cursor.hasSelection();
    const PrintDialogResult chosen = ChooseJobPrinter(kPrintFlags + (selection ? kPrintSelection : 0));
    if (chosen.cancelled) return;
    Printer& printer = CurrentPrinter();

    QString text = selection ? cursor.selectedText() : RichTextBox1->toPlainText();
    // The selected text marks line breaks with U+2029. They become LF so that printWrapped splits
    // the text there.
    text.replace(QChar(QChar::ParagraphSeparator), u'\n');
    SetMousePointer(vbHourglass);
    try {
        printer.setCopies(Copies);
        if (chosen.orientation != printer.Orientation()) printer.setOrientation(chosen.orientation);
        printer.setScaleMode(vbTwips);
        printWrapped(printer, text);
        printer.EndDoc();
    } catch (const RuntimeError& e) {
        printer.KillDoc();
        SetMousePointer(vbDefault);
        if (e.number() != errCancel) ReportPrintError(e);
    }
    SetMousePointer(vbDefault);
}

void View1::mnuExit_Click() { close(); }

void View1::closeEvent(QCloseEvent* event) { event->accept(); }

void ViewFile(const QString& path) {
    // When a viewer is already loaded, it is only shown; the path given is not read.
    if (View1::loaded()) {
        View1::Show();
        return;
    }
    View1* viewer = View1::instance();
    viewer->Form_Load(path);
    viewer->show();
}
