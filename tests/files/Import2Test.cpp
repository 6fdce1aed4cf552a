// File > Import Text File...: the "Import File" dialog and the delimited
// text import behind its OK button.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "files/FilesTestHelpers.h"
#include "files/Import2.h"
#include "files/ImportScan.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/Main1.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;
using namespace files_test;

namespace {

Import2* openDialog(MDIForm1* f) {
    // Triggers the menu command and returns the open Import2 instance; on failure the EXPECT is
    // recorded and null returned.
    f->menuItem("mnuImport2")->trigger();
    Import2* dlg = Import2::loaded();
    EXPECT_NE(dlg, nullptr);
    return dlg;
}

QStringList rowOf(Main1* sheet, int row, int cols) {
    // Texts of columns 1 to cols in one row, for comparing a whole row at once.
    QStringList out;
    for (int c = 1; c <= cols; ++c) out << sheet->Grid1->GetText(c, row);
    return out;
}

TEST(Import2, OpensWithCommaAndRowOneAndShowsEachSample) {
    MDIForm1* f = startFrame();
    Import2* dlg = openDialog(f);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->windowTitle(), "Import File");
    EXPECT_EQ(dlg->Label3->text(), "To Import a Text File Select the Following Options:");
    EXPECT_EQ(dlg->Label1->text(), "Delimiter:");
    EXPECT_EQ(dlg->Label2->text(), "Begin Import at Row#:");
    EXPECT_EQ(dlg->Label4->text(), "in Order to Skip File Headings");
    EXPECT_TRUE(dlg->Option1[0]->isChecked());
    EXPECT_EQ(dlg->Text1->text(), "1");
    EXPECT_EQ(dlg->Text2->text(), "10,20,30,40,50,60,70,80,90");
    const char* captions[] = {"Comma", "Space", "Tab", "Semi Colon", "Fixed Width with Spaces Separating Fields"};
    const char* samples[] = {"10,20,30,40,50,60,70,80,90", "10 20 30 40 50 60 70 80 90",
                             "10  20  30  40  50  60  70  80  90", "10;20;30;40;50;60;70;80;90",
                             "10   20   30   40   50   60   70   80   90"};
    // Going from Fixed Width down to Comma checks every caption and that each click rewrites the
    // sample in Text2; the loop ends with Comma selected again.
    for (int i = 4; i >= 0; --i) {
        EXPECT_EQ(dlg->Option1[i]->text(), captions[i]);
        dlg->Option1[i]->click();
        EXPECT_EQ(dlg->Text2->text(), samples[i]);
    }
    // Cancel closes it; the next one starts from the opening values.
    dlg->Option1[3]->click();
    dlg->Text1->setText("7");
    dlg->CancelButton->click();
    // The closed dialog is deleted later; sending the deferred deletes now lets loaded() report
    // that it is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Import2::loaded(), nullptr);
    dlg = openDialog(f);
    EXPECT_TRUE(dlg->Option1[0]->isChecked());
    EXPECT_EQ(dlg->Text1->text(), "1");
}

TEST(Import2, SeparatorsBecomeTabs) {
    // Space treats every blank as a separator, so three blanks give two empty cells; fixed width
    // ends a field at a run of blanks, turning its last blank into a tab and keeping the others;
    // notreq and a tab delimiter leave the line unchanged.
    struct Case {
        const char* line;
        const char* delimiter;
        const char* cells;
    } cases[] = {
        {"10,20,,30", ",", "10\t20\t\t30"},
        {"10   20", " ", "10\t\t\t20"},        // a run of three blanks: two empty cells
        {"10   20", "fixed", "10  \t20"},      // the run ends one field, its other blanks stay
        {"10   20   ", "fixed", "10  \t20  \t"},
        {"   10 20", "fixed", "  \t10\t20"},   // leading blanks give a first cell of blanks
        {"1;2;3", ";", "1\t2\t3"},
        {"a\tb,c", "notreq", "a\tb,c"},
        {"a\tb", "\t", "a\tb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SeparatorsToTabs(QString::fromLatin1(c.line), QString::fromLatin1(c.delimiter)),
                  QString::fromLatin1(c.cells));
    }
}

TEST(Import2, StartRowChoosesTheFirstLine) {
    const QStringList lines{"title", "units", "1,2", "", "  3,4", "5,6"};
    struct Case {
        const char* start;
        bool ok;
        QStringList first;
        size_t rows;
    } cases[] = {
        {"3", true, {"1", "2"}, 3},  // line 3 in the heading row, blank lines add no row
        {"1", true, {"title"}, 5},
        {"0", true, {"title"}, 5},
        {"x", true, {"title"}, 5},
        {"-4", true, {"title"}, 5},
        {"2.6", true, {"1", "2"}, 3},   // the nearest whole line
        {"6", true, {"5", "6"}, 1},
        {"7", false, {}, 0},            // past the last line
        {"40000", false, {}, 0},        // beyond a 16-bit count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const scanfile::ScanRows rows = ImportTextRows(lines, QString::fromLatin1(c.start), ",");
        EXPECT_EQ(rows.ok(), c.ok);
        EXPECT_EQ(rows.rows.size(), c.rows);
        if (c.ok) {
            EXPECT_EQ(rows.rows[0], c.first);
        }
    }
    // With fixed width only the first row keeps a leading cell of blanks; later rows lose their
    // leading blanks.
    const scanfile::ScanRows keep = ImportTextRows({"  x y", "  1 2"}, "1", "fixed");
    EXPECT_EQ(keep.rows[0], QStringList({" ", "x", "y"})) << "the first line keeps its leading blanks";
    EXPECT_EQ(keep.rows[1], QStringList({"1", "2"}));

    // 50001 data lines plus the heading give more rows than the 40000 that fails as a start row,
    // so that limit bounds the start row only.
    QStringList many{"heading"};
    for (int i = 1; i <= 50001; ++i) many << QStringLiteral("%1,%2").arg(i).arg(i);
    const scanfile::ScanRows all = ImportTextRows(many, "1", ",");
    EXPECT_TRUE(all.ok()) << "a text import has no row limit";
    EXPECT_EQ(all.rows.size(), 50002u);
}

TEST(Import2, OkImportsIntoANewSheetAndStaysOpen) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    writeBytes(dir + "/run.dat", "Sample run 4\r\nangle  counts\r\n10   20\r\n\r\n  11   21\r\n12 22\r\n");
    Import2* dlg = openDialog(f);
    dlg->Option1[1]->click();  // Space
    dlg->Text1->setText("2");
    {
        DialogScript script;
        script.chooseFile(dir + "/run.dat", 6);  // "All files": the dialog's separator
        dlg->OKButton->click();
        EXPECT_TRUE(script.messages().empty());
        ASSERT_EQ(script.fileRequests().size(), 1u);
        // The filter lists six entries in order; the index passed to chooseFile picks one, and 2
        // (Comma) overrides the dialog's separator further down.
        EXPECT_EQ(script.fileRequests()[0].filter,
                  "Tab delimited file(*.dat, *.txt,*.*)|*.dat;*.txt;*.*|Comma delimited file (*.csv,*.*)|*.csv;*.*|"
                  "Space delimited file (*.dat, *.txt,*.*)|*.dat;*.txt;*.*|Semi-colon delimited file "
                  "(*.dat,*.txt,*.*)|*.dat;*.txt;*.*|Fixed width file (*.dat, *.txt,*.*)|*.dat,*.txt;*.*|All "
                  "files (*.*)|*.*");
    }
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    // Line 2 in the heading row; cells past its last field keep their headings.
    EXPECT_EQ(rowOf(sheet, 1, 4), QStringList({"angle", "", "counts", "hkl"}));
    EXPECT_EQ(rowOf(sheet, 2, 4), QStringList({"10", "", "", "20"}));
    EXPECT_EQ(rowOf(sheet, 3, 3), QStringList({"11", "", ""}));
    EXPECT_EQ(rowOf(sheet, 4, 2), QStringList({"12", "22"}));
    EXPECT_EQ(sheet->Grid1->GetText(1, 5), "");
    // ImportDelimiter and ImportStartRow keep the choices made for this import.
    EXPECT_EQ(ImportDelimiter, " ");
    EXPECT_EQ(ImportStartRow, "2");
    // On success the caption carries the file path, but FilePath stays empty.
    EXPECT_EQ(sheet->Caption(), "Sheet" + QString::number(SheetNumber) + "-" + dir + "/run.dat");
    EXPECT_EQ(sheet->FilePath, "");
    EXPECT_FALSE(SheetRecord(sheet)->Dirty);
    EXPECT_TRUE(sheet->Grid1->ReDraw());
    EXPECT_TRUE(dlg->isVisible()) << "the dialog stays for the next file";

    // The filter entry overrides the dialog's separator: Comma delimited.
    writeBytes(dir + "/run.csv", "a,b\r\n1,2\r\n");
    dlg->Text1->setText("1");
    DialogScript script;
    script.chooseFile(dir + "/run.csv", 2);
    dlg->OKButton->click();
    EXPECT_EQ(ImportDelimiter, ",");
    EXPECT_EQ(rowOf(ActiveSheet(), 1, 2), QStringList({"a", "b"}));
    EXPECT_EQ(rowOf(ActiveSheet(), 2, 2), QStringList({"1", "2"}));
}

TEST(Import2, EmptyFilesAndLinesPastTheEndAreReported) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    writeBytes(dir + "/empty.txt", "");
    writeBytes(dir + "/two.txt", "a\r\nb\r\n");
    Import2* dlg = openDialog(f);
    // Each file fails the same way: one empty, one with fewer lines than the start row, one that
    // does not exist.
    for (const auto& [file, start] : {std::pair{"empty.txt", "1"}, {"two.txt", "3"}, {"missing.txt", "1"}}) {
        SCOPED_TRACE(file);
        dlg->Text1->setText(start);
        DialogScript script;
        script.chooseFile(dir + "/" + file, 1);
        script.answer(vbOK);
        dlg->OKButton->click();
        EXPECT_EQ(script.last().prompt, "Cannot Open File");
        EXPECT_EQ(script.last().title, "Open File Error");
        Main1* sheet = ActiveSheet();
        EXPECT_EQ(sheet->Caption(), "Sheet" + QString::number(SheetNumber) + "-") << "no path on a failed import";
        EXPECT_EQ(sheet->Grid1->GetText(1, 2), "");
        EXPECT_TRUE(sheet->Grid1->ReDraw());
        EXPECT_EQ(MousePointer(), vbDefault);
    }
    // Cancelling the file dialog changes nothing.
    const int before = int(f->mdiArea->subWindowList().size());
    DialogScript script;
    script.cancelFile();
    dlg->OKButton->click();
    EXPECT_EQ(f->mdiArea->subWindowList().size(), before);
}

TEST(Import2, RealSpaceSeparatedScan) {
    const QString path = measuredQuartzScan();
    // Skipped when the measured quartz scan is not available.
    if (path.isEmpty()) GTEST_SKIP() << kNoQuartzScan;
    MDIForm1* f = startFrame();
    Import2* dlg = openDialog(f);
    DialogScript script;
    script.chooseFile(path, 3);  // Space delimited
    dlg->OKButton->click();
    EXPECT_TRUE(script.messages().empty());
    Main1* sheet = ActiveSheet();
    EXPECT_EQ(rowOf(sheet, 1, 2), QStringList({"4.00973", "69"}));
    EXPECT_EQ(rowOf(sheet, 2, 2), QStringList({"4.04865", "69"}));
    QStringList lines;
    ASSERT_TRUE(scanfile::readLines(path, lines));
    // With start row 1 the last filled row is expected at the file's line count and the row after
    // it empty.
    EXPECT_NE(sheet->Grid1->GetText(1, int(lines.size())), "");
    EXPECT_EQ(sheet->Grid1->GetText(1, int(lines.size()) + 1), "");
}

}  // namespace
