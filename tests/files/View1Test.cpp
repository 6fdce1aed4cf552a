// Edit > View\Edit File...: the file viewer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/PrintSupport.h"
#include "files/FileCommands.h"
#include "files/FilesTestHelpers.h"
#include "files/ImportScan.h"
#include "files/View1.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "sheet/Main1.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;
using namespace files_test;

namespace {

View1* viewFromMenu(MDIForm1* f) {
    f->menuItem("mnuViewFile")->trigger();
    View1* view = View1::loaded();
    EXPECT_NE(view, nullptr);
    return view;
}

void closeViewer() {
    if (View1* v = View1::loaded()) v->mnuExit_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(View1, ShowsTheFileOfTheActiveSheetAsPlainText) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    // Text that a rich-text or HTML reader would interpret stays as it is.
    const QString path = dir + "/notes-2023-05.kvn";
    writeBytes(path, "{\\rtf1 <b>bold</b>}\r\nline 2\rline 3\nend\r\n");
    SetSheetPath(ActiveSheet(), path);
    View1* view = viewFromMenu(f);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), "Korvane File Viewer " + path);
    EXPECT_EQ(view->RichTextBox1->toPlainText(), "{\\rtf1 <b>bold</b>}\nline 2\nline 3\nend\n");
    EXPECT_EQ(view->heldFile(), path);
    EXPECT_EQ(FileName, path);
    const char* items[] = {"&Save", "Save &As...", "&Copy"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view->mnuFile1[i]->text(), items[i]);

    // Showing it again from another sheet keeps its file.
    FileNew();
    EXPECT_EQ(viewFromMenu(f), view);
    EXPECT_EQ(view->heldFile(), path);
    closeViewer();

    // A new sheet has no file: the viewer opens empty.
    view = viewFromMenu(f);
    EXPECT_EQ(view->RichTextBox1->toPlainText(), "");
    EXPECT_EQ(view->windowTitle(), "Korvane File Viewer ");
    EXPECT_EQ(view->heldFile(), "");
    closeViewer();

    // An imported scan shows the file it came from.
    DialogScript script;
    script.chooseFile(fixture("real/dara_TiO2_ZnO_2min.cpi"), 5);
    f->menuItem("mnuImport")->trigger();
    view = viewFromMenu(f);
    EXPECT_TRUE(view->RichTextBox1->toPlainText().startsWith("SIETRONICS XRD SCAN\n10.02173\n"));
}

TEST(View1, AFileThatCannotBeReadIsReportedAndNeverWritten) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    const QString missing = dir + "/gone.txt";
    SetSheetPath(ActiveSheet(), missing);
    DialogScript script;
    script.answer(vbOK);
    View1* view = viewFromMenu(f);
    EXPECT_EQ(script.last().prompt, "Cannot Open File");
    EXPECT_EQ(script.last().title, "Open File Error");
    EXPECT_EQ(view->windowTitle(), "Korvane File Viewer");
    EXPECT_EQ(view->heldFile(), "");
    // Save of a viewer without a file asks for one; cancelling writes nothing.
    view->RichTextBox1->setPlainText("typed");
    script.cancelFile();
    DialogCancel = false;
    view->mnuFile1_Click(0);
    ASSERT_EQ(script.fileRequests().size(), 1u);
    EXPECT_TRUE(script.fileRequests()[0].save);
    EXPECT_EQ(script.fileRequests()[0].filter, "As Formatted (Text) (*.*)|*.*|");
    EXPECT_TRUE(DialogCancel);
    EXPECT_FALSE(QFile::exists(missing));
    closeViewer();

    // A binary file is no text to show.
    const QString binary = dir + "/scan.raw";
    writeBytes(binary, QByteArray("RAW1.01\0\x01\0\0", 11));
    SetSheetPath(ActiveSheet(), binary);
    script.answer(vbOK);
    view = viewFromMenu(f);
    EXPECT_EQ(script.last().prompt, "Cannot Open File");
    EXPECT_EQ(view->RichTextBox1->toPlainText(), "");
}

TEST(View1, SaveGoesToTheViewersOwnFile) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    const QString first = dir + "/first.txt", second = dir + "/second.dat", other = dir + "/copy.txt";
    writeBytes(first, "one\ntwo\n");
    writeBytes(second, "alpha\r\n");
    SetSheetPath(ActiveSheet(), first);
    View1* view = viewFromMenu(f);

    // Save As writes the text elsewhere but the viewer keeps its file.
    view->RichTextBox1->setPlainText("one\ntwo\nthree\n");
    DialogScript script;
    script.chooseFile(other, 1);
    view->mnuFile1_Click(1);
    EXPECT_EQ(readBytes(other), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(view->heldFile(), first);
    view->mnuFile1_Click(0);
    EXPECT_EQ(readBytes(first), "one\r\ntwo\r\nthree\r\n");

    // Open replaces the text and the file, not the caption; other commands
    // changing FileName meanwhile do not move it.
    script.chooseFile(second, 2);
    view->mnuOpen_Click();
    ASSERT_EQ(script.fileRequests().back().filter,
              "Korvane file (*.kvn)|*.kvn|Text file (*.txt;*.asc;*.dat)|*.txt;*.asc;*.dat|All files (*.*)|*.*");
    EXPECT_EQ(view->RichTextBox1->toPlainText(), "alpha\n");
    EXPECT_EQ(view->windowTitle(), "Korvane File Viewer " + first);
    FileName = first;
    view->RichTextBox1->setPlainText(QStringLiteral("alpha\nb\u00e9ta\n"));
    view->mnuFile1_Click(0);
    EXPECT_EQ(readBytes(second), "alpha\r\nb\xE9ta\r\n");
    EXPECT_EQ(readBytes(first), "one\r\ntwo\r\nthree\r\n");

    // A failed Open keeps the text and the file.
    script.chooseFile(dir + "/none.txt", 3);
    script.answer(vbOK);
    view->mnuOpen_Click();
    EXPECT_EQ(script.last().prompt, "Cannot Open File");
    EXPECT_EQ(view->heldFile(), second);

    // A target that cannot be written shows the system's reason.
    script.chooseFile(dir + "/no-such-folder/x.txt", 1);
    script.answer(vbOK);
    view->mnuFile1_Click(1);
    EXPECT_EQ(script.last().title, "Save Failed");
    EXPECT_FALSE(script.last().prompt.isEmpty());
}

TEST(View1, CopyTakesTheWholeTextAndPrintTakesTheSelection) {
    MDIForm1* f = startFrame();
    const QString path = tempFolder() + "/peaks.txt";
    writeBytes(path, "26.64\t100\r\n20.86\t20\r\n50.14\t12\r\n");
    SetSheetPath(ActiveSheet(), path);
    View1* view = viewFromMenu(f);
    QTextCursor cursor = view->RichTextBox1->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    view->RichTextBox1->setTextCursor(cursor);
    view->mnuFile1_Click(2);
    EXPECT_EQ(ClipboardText(), "26.64\t100\n20.86\t20\n50.14\t12\n");

    DialogScript script;
    script.choosePrint(PdfPrinterName, 2);
    const int before = int(printedFiles().size());
    view->mnuPrint_Click();
    ASSERT_EQ(script.printRequests().size(), 1u);
    EXPECT_EQ(script.printRequests()[0].flags, 266 + 1) << "the selection is offered";
    EXPECT_EQ(Copies, 2);
    ASSERT_EQ(int(printedFiles().size()), before + 1);
    EXPECT_GT(QFileInfo(printedFiles().last()).size(), 0);

    // Without a selection the whole text prints; a cancelled dialog prints nothing.
    cursor.clearSelection();
    view->RichTextBox1->setTextCursor(cursor);
    script.cancelPrint();
    view->mnuPrint_Click();
    EXPECT_EQ(script.printRequests().back().flags, 266);
    EXPECT_EQ(int(printedFiles().size()), before + 1);
}

}  // namespace
