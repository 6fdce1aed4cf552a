// Printing support: the print dialog and its settings, the page set-up, the
// print scale, sheet printing, peak list printing and print set-up, all
// printed into PDF files and read back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/PrintDialog1.h"
#include "app/PrintSupport.h"
#include "files/FileCommands.h"
#include "files/FilesTestHelpers.h"
#include "platform/Desktop.h"
#include "platform/Printer.h"
#include "platform/SafeSave.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/PdfTools.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

// What the scripted print dialog does.
struct DialogChoice {
    // The defaults describe an OK with no paper row chosen, portrait, monochrome and one copy; the
    // close box is checked first, then cancel, and only then are the other fields applied.
    int paper = -1;            // List1 row, -1 none
    bool landscape = false;
    bool colour = false;
    QString copies = "1";
    bool cancel = false;
    bool closeBox = false;     // closed by its close box
};

// Registers a handler for the next modal dialog. The handler captures the choice by value, so it
// still holds the choice when the dialog opens later inside the code under test. It returns the
// dialog's result after OK, or 0 when the dialog is closed, cancelled or not a PrintDialog1.
void scriptPrintDialog(DialogScript& script, const DialogChoice& c) {
    script.onModal([c](QDialog* d) {
        // The cast is null if some other modal dialog turns up first; the handler then records a
        // failure and returns 0 instead of dereferencing it.
        auto* dlg = dynamic_cast<PrintDialog1*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return 0;
        // Because the close box is tested first, a choice with both flags set counts as closed,
        // not cancelled.
        if (c.closeBox) {
            dlg->close();
            return 0;
        }
        if (c.cancel) {
            dlg->CancelButton->click();
            return 0;
        }
        // With paper at -1 the list keeps no selection; the OK test shows that this gives
        // PaperSize "9".
        if (c.paper >= 0) dlg->List1->setCurrentRow(c.paper);
        // The colour option is clicked, not just checked, so that its click handler runs; the
        // cancel test shows that a click alone changes the printer's colour mode.
        dlg->Option1[c.landscape ? 1 : 0]->setChecked(true);
        dlg->Option2[c.colour ? 1 : 0]->click();
        dlg->Text1->setText(c.copies);
        dlg->OKButton->click();
        return int(dlg->result());
    });
}

// Each test starts with a shown, active frame, and with its active sheet in `sheet`.
class PrintJobs : public ::testing::Test {
protected:
    void SetUp() override {
        frame = createFrame();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        sheet = ActiveSheet();
        ASSERT_NE(sheet, nullptr);
    }
    // n peaks below the headings.
    void fillPeaks(int n, const QString& name = "Quartz") {
        // Row 1 holds the headings, so peak r goes in row r + 1, with column 4 left empty. For r =
        // 4 the cells are "22.000", "96" (100 - 4 % 90), "4.3600" and "Quartz4", the line
        // PrintList is later expected to print.
        for (int r = 1; r <= n; ++r) {
            sheet->Grid1->SetText(1, r + 1, QString::number(20.0 + r * 0.5, 'f', 3));
            sheet->Grid1->SetText(2, r + 1, QString::number(100 - r % 90));
            sheet->Grid1->SetText(3, r + 1, QString::number(4.4 - r * 0.01, 'f', 4));
            sheet->Grid1->SetText(5, r + 1, name + QString::number(r));
        }
    }
    MDIForm1* frame = nullptr;
    Main1* sheet = nullptr;
};

}  // namespace

TEST(PrintDialogTest, LoadShowsThePrintersAndTheStartState) {
    // Monochrome is set first so that Option2[0] being checked shows the dialog reading the
    // printer's colour mode.
    CurrentPrinter().setColorMode(vbPRCMMonochrome);
    PrintDialog1 dlg;
    // CancelFlag is set true beforehand to show that Form_Load clears it.
    CancelFlag = true;
    dlg.Form_Load();
    EXPECT_EQ(dlg.windowTitle(), "Print");
    ASSERT_EQ(dlg.Combo1->count(), 1);
    EXPECT_EQ(dlg.Combo1->itemText(0), "Print to PDF");
    EXPECT_EQ(dlg.Combo1->currentIndex(), 0);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(dlg.Option1[0]->isChecked());  // Orientation 0 shows Portrait
    EXPECT_TRUE(dlg.Option2[0]->isChecked());  // the printer's colour mode
    // There are nine paper rows; row 4 is the A2 entry that maps to the user-size code 256.
    EXPECT_EQ(dlg.List1->count(), 9);
    EXPECT_EQ(dlg.List1->item(4)->text(), "A2 (N/A), 420 x 594 mm");
    EXPECT_TRUE(dlg.List1->selectedItems().isEmpty());
    EXPECT_EQ(dlg.Text1->text(), "1");
    EXPECT_EQ(dlg.OKButton->text(), "Print");
}

TEST(PrintDialogTest, OkTakesPaperOrientationColourAndCopies) {
    // Rows 4 and 5 both give code 256, and row 5 also renames the paper to A1. Every other row
    // leaves PaperName at its preset, and no row at all gives "9".
    struct Case {
        int row;
        const char* paperSize;
        const char* paperName;  // after this OK, starting from "A2"
    } cases[] = {{0, "1", "A2"},  {1, "11", "A2"}, {2, "9", "A2"},  {3, "8", "A2"},  {4, "256", "A2"},
                 {5, "256", "A1"}, {6, "24", "A2"}, {7, "25", "A2"}, {8, "26", "A2"}, {-1, "9", "A2"}};
    for (const Case& c : cases) {
        // PaperName is preset on each pass because only row 5 here changes it; otherwise its "A1"
        // would carry into the later cases.
        PaperName = "A2";
        PrintDialog1 dlg;
        dlg.Form_Load();
        if (c.row >= 0) dlg.List1->setCurrentRow(c.row);
        // Landscape (Option1[1]) is stored as Orientation 2.
        dlg.Option1[1]->setChecked(true);
        dlg.Option2[1]->click();
        dlg.Text1->setText("2");
        dlg.OKButton_Click();
        EXPECT_TRUE(dlg.confirmed()) << c.row;
        EXPECT_EQ(PaperSize, c.paperSize) << c.row;
        EXPECT_EQ(PaperName, c.paperName) << c.row;
        EXPECT_EQ(Orientation, 2);
        EXPECT_EQ(Copies, 2);
        EXPECT_EQ(CurrentPrinter().ColorMode(), vbPRCMColor);
    }
}

TEST(PrintDialogTest, CopiesAreCheckedBeforeAnythingTakesEffect) {
    // Among the accepted entries, 2.5 becomes 2, 3.5 becomes 4 (halves go to the even number), and
    // spaces around a number are ignored. 99999 is refused like zero.
    struct Case {
        const char* text;
        int copies;  // 0: refused
    } cases[] = {{"0", 0}, {"-3", 0}, {"abc", 0}, {"", 0}, {"99999", 0}, {"2.5", 2}, {"3.5", 4}, {" 7 ", 7}};
    for (const Case& c : cases) {
        // The reset lets the refused cases show the start values untouched: PaperSize "",
        // Orientation 0 and Copies 1.
        resetPrintSettings();
        DialogScript script;
        // An answer is queued only when the warning box is expected.
        if (c.copies == 0) script.answer(vbOK);
        PrintDialog1 dlg;
        dlg.Form_Load();
        // Row 3 is the one that gives PaperSize "8", which the accepted branch checks.
        dlg.List1->setCurrentRow(3);
        dlg.Option1[1]->setChecked(true);
        dlg.Text1->setText(c.text);
        dlg.OKButton_Click();
        if (c.copies == 0) {
            ASSERT_EQ(script.messages().size(), 1u) << c.text;
            EXPECT_EQ(script.last().prompt, "Enter a Value Greater than Zero");
            EXPECT_EQ(script.last().title, "Incorrect Value");
            EXPECT_EQ(script.last().style, vbExclamation);
            EXPECT_FALSE(dlg.confirmed()) << c.text;
            EXPECT_EQ(PaperSize, "") << c.text;  // nothing taken
            EXPECT_EQ(Orientation, 0);
            EXPECT_EQ(Copies, 1);
        } else {
            EXPECT_TRUE(dlg.confirmed()) << c.text;
            EXPECT_EQ(Copies, c.copies) << c.text;
            EXPECT_EQ(PaperSize, "8");
        }
    }
}

TEST(PrintDialogTest, WithNoPrinterChosenOkTakesOnlyPaperAndOrientation) {
    CurrentPrinter().setColorMode(vbPRCMMonochrome);
    PrintDialog1 dlg;
    dlg.Form_Load();
    // With no printer index, OK still stores paper and orientation, but copies and colour are not
    // stored and the dialog is not confirmed.
    dlg.Combo1->setCurrentIndex(-1);  // the current printer is not in the list
    dlg.List1->setCurrentRow(4);
    dlg.Option1[1]->setChecked(true);
    dlg.Option2[1]->setChecked(true);
    dlg.Text1->setText("3");
    dlg.OKButton_Click();
    EXPECT_FALSE(dlg.confirmed()) << "the dialog stays open until a printer is picked";
    EXPECT_EQ(PaperSize, "256");
    EXPECT_EQ(PaperName, "A2");
    EXPECT_EQ(Orientation, 2);
    EXPECT_EQ(Copies, 1);
    EXPECT_EQ(CurrentPrinter().ColorMode(), vbPRCMMonochrome);
}

// This is run once with Cancel and once with the close box; both must set CancelFlag and keep the
// settings.
TEST(PrintDialogTest, CancelAndTheCloseBoxLeaveTheSettingsAndSetCancelFlag) {
    for (const bool closeBox : {false, true}) {
        // Non-default values are set first, so that leaving them untouched shows.
        PaperSize = "11";
        Orientation = 1;
        Copies = 3;
        DialogScript script;
        DialogChoice choice;
        choice.cancel = !closeBox;
        choice.closeBox = closeBox;
        scriptPrintDialog(script, choice);
        // The scripted handler answers the modal dialog opened here.
        ShowPrintDialog1();
        EXPECT_TRUE(CancelFlag) << "close box " << closeBox;
        EXPECT_EQ(PaperSize, "11");
        EXPECT_EQ(Orientation, 1);
        EXPECT_EQ(Copies, 3);
    }
    // A colour choice takes effect at once, even when the dialog is then
    // cancelled.
    CurrentPrinter().setColorMode(vbPRCMMonochrome);
    // This dialog is driven directly rather than through ShowPrintDialog1, so the colour click can
    // be checked alone.
    PrintDialog1 dlg;
    dlg.Form_Load();
    dlg.Option2[1]->click();
    dlg.CancelButton->click();
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(CurrentPrinter().ColorMode(), vbPRCMColor);
}

TEST(PageSetup, AppliesOrientationAndPaperAsTheDialogLeftThem) {
    struct Case {
        int16_t orientation;
        const char* paperSize;
        const char* paperName;
        int code;
        // The sizes are portrait width and height; in landscape the printer's Height holds the
        // sheet's width. For A4 that is 11906 × 16838.
        double widthSet, heightSet;  // the sheet's own size in twips
    } cases[] = {
        {1, "9", "", vbPRPSA4, 11906, 16838},
        {2, "1", "A2", vbPRPSLetter, 12240, 15840},  // the name is ignored without code 256
        {1, "256", "A2", vbPRPSUser, 23811, 33676},
        {2, "256", "A1", vbPRPSUser, 33676, 47679},
    };
    for (const Case& c : cases) {
        Printer& p = CurrentPrinter();
        // Inches are set before each case, so the last check can tell whether ApplyPageSetup
        // switched to twips.
        p.setScaleMode(vbInches);
        Orientation = c.orientation;
        PaperSize = c.paperSize;
        PaperName = c.paperName;
        ApplyPageSetup(p);
        EXPECT_EQ(p.Orientation(), c.orientation);
        EXPECT_EQ(p.PaperSize(), c.code);
        // For landscape (orientation 2) width and height are compared crosswise.
        const bool landscape = c.orientation == 2;
        EXPECT_NEAR(landscape ? p.Height() : p.Width(), c.widthSet, 1) << c.paperSize << c.paperName;
        EXPECT_NEAR(landscape ? p.Width() : p.Height(), c.heightSet, 1) << c.paperSize << c.paperName;
        // Code 256 sets the scale mode to twips; other codes leave it.
        EXPECT_EQ(p.ScaleMode(), c.code == vbPRPSUser ? vbTwips : vbInches);
    }
    // Before the dialog was ever confirmed there is nothing to apply.
    resetPrintSettings();
    // After the reset PaperSize is "", and applying it raises RuntimeError.
    EXPECT_THROW(ApplyPageSetup(CurrentPrinter()), RuntimeError);
}

// The last case shows that a zero drawing width and height give zero extents and origins, not an
// error. Only a zero page size raises one.
TEST(PrintScale, WorkedExamplesAndEdges) {
    struct Case {
        double x1, y1, x2, y2, aspect, margin, pageW, pageH;
        double extentX, extentY, originY, originX;
    } cases[] = {
        {0, 100, 50, 0, 1.7, 0.05, 11906, 16838, 55, -264.464, 182.232, -2.5},  // portrait
        {0, 100, 50, 0, 1.7, 0.05, 16838, 11906, 55, -187, 143.5, -2.5},        // landscape
        {50, 100, 0, 0, 0.5, 0.2, 1000, 1000, -140, -140, 120, 95},             // square page, aspect < 1
        {0, 0, 10, 20, 1, 0, 1000, 1000, 10, 20, -0, 0},                        // aspect 1, no margin
        {0, 0, 0, 0, 1.7, 0.05, 1000, 2000, 0, 0, 0, 0},                        // W = 0 and H = 0
    };
    for (const Case& c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2, aspect = c.aspect, margin = c.margin, pw = c.pageW,
               ph = c.pageH, ex = 0, ey = 0, oy = 0, ox = 0;
        // All arguments are variables because SetPrintScale takes them by reference and writes the
        // extents, origins and margin back.
        SetPrintScale(x1, y1, x2, y2, aspect, margin, pw, ph, ex, ey, oy, ox);
        EXPECT_NEAR(ex, c.extentX, 5e-4);
        EXPECT_NEAR(ey, c.extentY, 5e-4);
        EXPECT_NEAR(oy, c.originY, 5e-4);
        EXPECT_NEAR(ox, c.originX, 5e-4);
        // The landscape case gives extentX = 50 × (1 + 2 × 0.05) = 55, and the margin comes back
        // as 0.1.
        EXPECT_DOUBLE_EQ(margin, 2 * c.margin);  // doubled in the caller's variable
    }
    // The same variable passed twice: four times the margin.
    double x1 = 0, y1 = 100, x2 = 50, y2 = 0, aspect = 1.7, margin = 0.05, pw = 16838, ph = 11906, ex, ey, oy, ox;
    SetPrintScale(x1, y1, x2, y2, aspect, margin, pw, ph, ex, ey, oy, ox);
    // The second call starts from the 0.1 left by the first, so the margin ends at 0.2 and extentX
    // = 50 × (1 + 2 × 0.1) = 60.
    SetPrintScale(x1, y1, x2, y2, aspect, margin, pw, ph, ex, ey, oy, ox);
    EXPECT_DOUBLE_EQ(margin, 0.2);
    EXPECT_NEAR(ex, 60, 1e-9);
    // A named zero is passed because the page-width parameter is a reference.
    double zero = 0;
    try {
        SetPrintScale(x1, y1, x2, y2, aspect, margin, zero, ph, ex, ey, oy, ox);
        ADD_FAILURE() << "page width 0 accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errDivisionByZero);
    }
}

// Three copies become three pages in one PDF, each with all 20 filled rows and nothing past them.
TEST_F(PrintJobs, PrintSpreadPrintsUsedCellsOncePerCopyInOneDocument) {
    fillPeaks(20);
    DialogScript script;
    DialogChoice choice;
    choice.copies = "3";
    choice.colour = true;  // still printed in black and white
    scriptPrintDialog(script, choice);
    PrintSpread();
    EXPECT_FALSE(CancelFlag);
    ASSERT_EQ(printedFiles().size(), 1);
    const QString file = printedFiles().front();
    // 595 points is the width of A4.
    EXPECT_EQ(pdfInfo(file).pages, 3);
    EXPECT_NEAR(pdfInfo(file).width, 595, 1);  // A4 when no paper was chosen
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(file, page);
        EXPECT_TRUE(text.contains("Two-Theta")) << page;
        EXPECT_TRUE(text.contains("20.500")) << page;
        EXPECT_TRUE(text.contains("Quartz20")) << page;
        EXPECT_FALSE(text.contains("Quartz21")) << page;
    }
    EXPECT_EQ(MousePointer(), vbDefault);
}

TEST_F(PrintJobs, PrintSpreadOnALandscapeA2Sheet) {
    fillPeaks(5);
    DialogScript script;
    DialogChoice choice;
    choice.paper = 4;  // A2
    choice.landscape = true;
    scriptPrintDialog(script, choice);
    PrintSpread();
    ASSERT_EQ(printedFiles().size(), 1);
    const PdfInfo size = pdfInfo(printedFiles().front());
    // Page sizes in twips divided by 20 give PDF points, so landscape A2 is 33676 / 20 points
    // wide.
    EXPECT_NEAR(size.width, 33676 / 20.0, 1);
    EXPECT_NEAR(size.height, 23811 / 20.0, 1);
    EXPECT_EQ(PaperSize, "256");
    EXPECT_EQ(PaperName, "A2");
}

// CancelFlag ends false after each cancel, so PrintSpread clears what the dialog set.
TEST_F(PrintJobs, PrintSpreadCancelledPrintsNothing) {
    fillPeaks(3);
    for (bool closeBox : {false, true}) {
        DialogScript script;
        DialogChoice choice;
        choice.cancel = !closeBox;
        choice.closeBox = closeBox;
        scriptPrintDialog(script, choice);
        PrintSpread();
        EXPECT_FALSE(CancelFlag);
        EXPECT_TRUE(printedFiles().isEmpty());
    }
}

TEST_F(PrintJobs, AFailedPrintIsReportedAndTheDocumentAborted) {
    fillPeaks(3);
    const QString missing = tempFolder() + "/no/such/folder";
    // A folder that does not exist makes the print fail after the dialog is confirmed.
    setPrintOutputFolder(missing);
    DialogScript script;
    scriptPrintDialog(script, DialogChoice{});
    // The first handler answers the print dialog; this answer closes the "Print Error" box that
    // follows.
    script.answer(vbOK);
    PrintSpread();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "Print Error");
    EXPECT_TRUE(script.last().prompt.startsWith("Printer error"));
    EXPECT_EQ(script.last().style, vbExclamation);
    // The failed document is aborted rather than left open, and the missing folder is not created.
    EXPECT_FALSE(CurrentPrinter().documentOpen());
    EXPECT_TRUE(printedFiles().isEmpty());
    EXPECT_FALSE(QDir(missing).exists());
    EXPECT_EQ(MousePointer(), vbDefault);
    // The sheet is untouched.
    EXPECT_EQ(sheet->Grid1->GetText(5, 2), "Quartz1");
}

TEST_F(PrintJobs, PrintListPrintsTitleTimeHeadingsAndPeaksPerCopy) {
    fillPeaks(4);
    sheet->setCaption("Sheet2");
    DialogScript script;
    // This scripts the standard print dialog rather than PrintDialog1, picking the PDF printer and
    // 2 copies.
    script.choosePrint("Print to PDF", 2);
    PrintList();
    ASSERT_EQ(script.printRequests().size(), 1u);
    EXPECT_EQ(script.printRequests()[0].flags, 0x14000C);
    EXPECT_FALSE(script.printRequests()[0].setup);
    EXPECT_EQ(Copies, 2);
    EXPECT_EQ(FileName, "Sheet2");
    ASSERT_EQ(printedFiles().size(), 1);
    const QString file = printedFiles().front();
    EXPECT_EQ(pdfInfo(file).pages, 2);
    for (int page = 1; page <= 2; ++page) {
        const QString text = pdfText(file, page);
        // The title is the sheet caption in capitals, followed by a time in hh:mm:ss.
        EXPECT_TRUE(text.contains("SHEET2")) << page;
        EXPECT_TRUE(text.contains(QRegularExpression("\\d\\d:\\d\\d:\\d\\d"))) << page;
        EXPECT_TRUE(text.contains(QRegularExpression("Code +Two-Theta +Intensity +D-Spacing"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("\\b4 +22\\.000 +96 +4\\.3600"))) << text.toStdString();
    }
    // The text copy used for printing is emptied once the job ends.
    EXPECT_EQ(PrintText(1, 1), "");  // the print copy is cleared
}

TEST_F(PrintJobs, PrintListWithTheNameColumnTabsPastLongNames) {
    ASSERT_EQ(NameCol, 5);
    fillPeaks(2);
    // The long name is over fourteen characters, so it runs past the column where column 6 is
    // printed.
    sheet->Grid1->SetText(5, 2, "Amineralnamelongerthanfourteencharacters");  // runs past column 113
    sheet->Grid1->SetText(5, 3, "Calcite");
    sheet->Grid1->SetText(6, 2, "T6one");
    sheet->Grid1->SetText(6, 3, "T6two");
    DialogScript script;
    script.choosePrint("Print to PDF");
    PrintList();
    ASSERT_EQ(printedFiles().size(), 1);
    const QString file = printedFiles().front();
    const QString text = pdfText(file);
    // The full name is printed (not its 11-character print copy).
    EXPECT_TRUE(text.contains("Amineralnamelongerthanfourteencharacters")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("hkl +Name +Color"))) << text.toStdString();
    // T6 starts at column 113, below its heading: on the name's line after a
    // short name, on the next line after a long one.
    const QString boxes = pdfBoxes(file);
    // Searches the bounding-box XML for the first box whose text is exactly w and returns its
    // top-left corner in points; y grows down the page.
    auto word = [&](const QString& w) {
        const auto m = QRegularExpression(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">)re" +
                                          QRegularExpression::escape(w) + "<")
                           .match(boxes);
        EXPECT_TRUE(m.hasMatch()) << w.toStdString();
        return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    };
    const QPointF color = word("Color"), one = word("T6one"), two = word("T6two");
    const QPointF longName = word("Amineralnamelongerthanfourteencharacters"), calcite = word("Calcite");
    // Both column 6 values line up with the "Color" heading.
    EXPECT_NEAR(one.x(), color.x(), 1);
    EXPECT_NEAR(two.x(), color.x(), 1);
    // After the long name the column 6 value drops below that name's line; after "Calcite" it
    // stays on the same line.
    EXPECT_GT(one.y(), longName.y() + 5);
    EXPECT_NEAR(two.y(), calcite.y(), 1);
}

TEST_F(PrintJobs, PrintListFlowsOntoMorePagesWithoutRepeatedHeadings) {
    fillPeaks(120);
    DialogScript script;
    script.choosePrint("Print to PDF");
    PrintList();
    ASSERT_EQ(printedFiles().size(), 1);
    const QString file = printedFiles().front();
    const int pages = pdfInfo(file).pages;
    EXPECT_GE(pages, 2);
    // 120 peaks spill onto a second page, yet "Code" appears once, so the headings are printed on
    // the first page only.
    EXPECT_EQ(pdfText(file).count("Code"), 1);
    EXPECT_TRUE(pdfText(file, pages).contains("Quartz120"));
}

TEST_F(PrintJobs, PrintListOfAnEmptySheetPrintsTheHeadingsOnly) {
    DialogScript script;
    script.choosePrint("Print to PDF");
    PrintList();
    ASSERT_EQ(printedFiles().size(), 1);
    const QString text = pdfText(printedFiles().front());
    // The first sheet's caption is "Sheet1-", printed in capitals.
    EXPECT_TRUE(text.contains("SHEET1-")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Code +Two-Theta"))) << text.toStdString();
    // No peak line begins with a row code, so only the headings are printed.
    EXPECT_FALSE(text.contains(QRegularExpression("^ +1 ", QRegularExpression::MultilineOption)));
}

TEST_F(PrintJobs, PrintListCancelledChangesNothing) {
    fillPeaks(2);
    Copies = 3;
    FileName = "/data/a.kvn";
    DialogScript script;
    script.cancelPrint();
    PrintList();
    // Cancelling the standard dialog keeps both the shared Copies and FileName.
    EXPECT_EQ(Copies, 3);
    EXPECT_EQ(FileName, "/data/a.kvn");
    EXPECT_TRUE(printedFiles().isEmpty());
    EXPECT_EQ(MousePointer(), vbDefault);
}

TEST(PrintSetupTest, SetsThePrintersOrientationAndCopiesButNotTheSharedCopies) {
    Copies = 2;
    {
        DialogScript script;
        // This asks for 4 copies and orientation 2 in the set-up form of the dialog; the set-up
        // request's flags differ from PrintList's by 0x40.
        script.choosePrint("Print to PDF", 4, 2);
        PrintSetup();
        ASSERT_EQ(script.printRequests().size(), 1u);
        EXPECT_TRUE(script.printRequests()[0].setup);
        EXPECT_EQ(script.printRequests()[0].flags, 0x14004C);
    }
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    EXPECT_EQ(CurrentPrinter().Copies(), 4);
    // The printer takes the 4 copies, while the shared Copies keeps its 2.
    EXPECT_EQ(Copies, 2);
    {
        DialogScript script;
        script.cancelPrint();
        PrintSetup();
    }
    // A cancelled set-up leaves the printer as the previous set-up left it.
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    EXPECT_EQ(CurrentPrinter().Copies(), 4);
}

// Printing into an existing PDF file that a failure stops at any step (a
// folder that cannot be written, a write the disk refuses, a failing sync,
// close or rename, a file size limit that cuts the printer's own writes):
// "Print Error" names the file and the reason, the old file is intact and
// no temporary file is left; without a failure the file is replaced.
TEST_F(PrintJobs, APdfThatCannotBeWrittenLeavesTheOldFileAndSaysWhy) {
    fillPeaks(40);
    // With no output folder the file name comes from the scripted file chooser.
    setPrintOutputFolder(QString());  // the user names the file
    const QString dir = tempFolder();
    const QString path = dir + "/sheet.pdf";
    {
        DialogScript script;
        scriptPrintDialog(script, DialogChoice{});
        script.chooseFile(path);
        frame->menuItem("mnuPrintSpread")->trigger();
        ASSERT_TRUE(script.messages().empty()) << script.last().prompt.toStdString();
    }
    const QByteArray old = files_test::readBytes(path);
    ASSERT_TRUE(old.startsWith("%PDF"));
    // The owner gets read and write and the group gets read, so the final replacement can be
    // checked for keeping these permissions.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // A changed cell lets the final successful print be told apart from the old file.
    sheet->Grid1->SetText(5, 2, "Changed");

    struct Case {
        const char* step;  // "" for none
        int error;
        const char* reason;
        QString file;
        bool limitFileSize = false;
    } cases[] = {
        {"open", EACCES, "Permission denied", path},
        {"write", ENOSPC, "No space left on device", path},
        {"fdatasync", EIO, "Input/output error", path},
        {"close", EDQUOT, "Disk quota exceeded", path},
        {"rename", EXDEV, "Invalid cross-device link", path},
        {"", 0, "No such file or directory", dir + "/no/such/folder/sheet.pdf"},
        {"", 0, "the document was not written completely", path, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The hook fails the named save step with that error number; every other step gets 0 and
        // goes on.
        SaveStepFaultHook = [&c](const QString& step) { return step == c.step ? c.error : 0; };
        // The file size limit is saved so that it can be put back after each case.
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending
        // the test process.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        if (c.limitFileSize) {
            rlimit small = before;
            // Half the old file's size cannot hold the new PDF, which has the same 40 peaks, so
            // the printer's own writes are cut short.
            small.rlim_cur = rlim_t(old.size() / 2);
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        DialogScript script;
        scriptPrintDialog(script, DialogChoice{});
        script.chooseFile(c.file);
        script.answer(vbOK);
        frame->menuItem("mnuPrintSpread")->trigger();
        // The limit and the signal are restored before any ASSERT can leave the loop early, so
        // later cases and tests are not cut short.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().title, "Print Error");
        // The message names the target file and the reason for that case.
        EXPECT_EQ(script.last().prompt, "Printer error: cannot write " + c.file + ": " + c.reason);
        EXPECT_EQ(files_test::readBytes(path), old);
        // The folder holds only the original file, so the temporary copy was removed on failure.
        EXPECT_EQ(files_test::folderEntries(dir), QStringList{"sheet.pdf"}) << "no temporary file is left behind";
        EXPECT_FALSE(CurrentPrinter().documentOpen());
    }

    // Without the hook and the limit, the same print replaces the file.
    SaveStepFaultHook = nullptr;
    DialogScript script;
    scriptPrintDialog(script, DialogChoice{});
    script.chooseFile(path);
    frame->menuItem("mnuPrintSpread")->trigger();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(pdfText(path).contains("Changed"));
    // ReadOther is included in the mask to show that the replacement adds no permission and drops
    // none.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(files_test::folderEntries(dir), QStringList{"sheet.pdf"});
}
