// Record printing of the browser and the information window, to PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "app/AppState.h"
#include "app/PrintDialog1.h"
#include "app/PrintSupport.h"
#include "minerals/Info.h"
#include "minerals/MineralData.h"
#include "minerals/Minerals.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/Printer.h"
#include "support/PdfTools.h"
#include "support/SqlTools.h"
#include "support/TestSupport.h"

using testing_support::DialogScript;

namespace {

// The text of one page (0: all), each line with its blanks squeezed.
QStringList pdfLines(const QString& file, int page = 0) {
    QStringList lines;
    for (const QString& l : testing_support::pdfText(file, page).split('\n')) {
        const QString s = l.simplified();
        // simplified() trims each line and collapses every run of blanks to one space, so PDF
        // column spacing does not affect the comparisons; lines left empty are dropped.
        if (!s.isEmpty()) lines << s;
    }
    return lines;
}

// Answers the print dialog with OK and the given number of copies.
void printOk(DialogScript& script, int copies = 1) {
    // The callback runs when the print dialog opens modally: it fills the copies box, clicks OK as
    // a user would and reports Accepted as the dialog's result. The static cast holds only while
    // that dialog is a PrintDialog1.
    script.onModal([copies](QDialog* d) {
        auto* dialog = static_cast<PrintDialog1*>(d);
        dialog->Text1->setText(QString::number(copies));
        dialog->OKButton_Click();
        return int(QDialog::Accepted);
    });
}

class RecordPrintTest : public ::testing::Test {
protected:
    // Each test starts from reset mineral state, and both windows are unloaded afterwards so no
    // test reuses another's Info or Minerals window.
    void SetUp() override {
        resetMineralState();
        setMineralDataFolder(QString());
    }
    void TearDown() override {
        Info::Unload();
        Minerals::Unload();
    }
    // Makes the given table active through its menu handler and, for a non-empty name, runs a
    // search on the Mineral Name field so the grid holds only the matches. In these tests tables 0
    // and 1 print the Mineral XRD title, 2 Rock Forming, 3 Economic and 4 Clay.
    Minerals* browser(int table, const QString& nameFind = QString()) {
        OpenMineralsDatabase();
        Minerals* w = Minerals::loaded();
        w->mnuActive1_Click(table);
        if (!nameFind.isEmpty()) {
            w->Text1->setText(nameFind);
            w->Combo1[0]->setEditText("Mineral Name");
            w->Command1[0]->click();
        }
        return w;
    }
};

// The column header as pdfLines returns it: three d-spacings, each followed by its intensity, then
// the name.
const QString kHeader = "d1 Int d2 Int d3 Int Mineral Name";

}  // namespace

TEST_F(RecordPrintTest, CurrentRowOncePerCopy) {
    Minerals* w = browser(0, "quartz");
    DialogScript script;
    printOk(script, 3);
    w->Command1[3]->click();
    ASSERT_EQ(platform::printedFiles().size(), 1);
    const QString pdf = platform::printedFiles().back();
    EXPECT_EQ(testing_support::pdfInfo(pdf).pages, 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(pdfLines(pdf, page),
                  QStringList({"Mineral XRD Database Results", kHeader, "3.344 100.00 4.256 19.80 1.818 12.30 Quartz"}))
            << page;
    }
    EXPECT_EQ(w->vaSpread1->Col(), 6);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(RecordPrintTest, CancelPrintsNothing) {
    Minerals* w = browser(0);
    DialogScript script;
    script.onModal([](QDialog* d) {
        static_cast<PrintDialog1*>(d)->CancelButton_Click();
        return int(QDialog::Rejected);
    });
    w->mnuPrintAll->trigger();
    EXPECT_TRUE(platform::printedFiles().isEmpty());
    // Cancelling must not leave CancelFlag set for a later print.
    EXPECT_FALSE(CancelFlag);
}

TEST_F(RecordPrintTest, PrintAllGoesOverEveryRowOnAsManyPagesAsNeeded) {
    Minerals* w = browser(0);
    DialogScript script;
    printOk(script);
    w->Command1[5]->click();
    ASSERT_EQ(platform::printedFiles().size(), 1);
    const QString pdf = platform::printedFiles().back();
    EXPECT_GT(testing_support::pdfInfo(pdf).pages, 10);
    const QStringList lines = pdfLines(pdf);
    EXPECT_EQ(lines.value(0), "Mineral XRD Database Results");
    EXPECT_EQ(lines.value(1), kHeader);
    int rows = 0;
    for (const QString& l : lines)
        if (QRegularExpression(R"(^\d+\.\d{3} \d+\.\d{2} )").match(l).hasMatch()) ++rows;
    EXPECT_EQ(rows, 1487);
    EXPECT_TRUE(lines.contains("3.344 100.00 4.256 19.80 1.818 12.30 Quartz"));
    EXPECT_EQ(w->vaSpread1->Row(), 1486);
}

TEST_F(RecordPrintTest, TitlesFollowTheActiveTable) {
    struct Case {
        int table;
        bool all;
        QString title;
    };
    const Case cases[] = {
        {4, true, "Clay Database Results"},
        {4, false, "Clay Mineral Database Results"},
        {2, false, "Rock Forming Mineral Database Results"},
        {3, true, "Economic Mineral Database Results"},
        {1, true, "Mineral XRD Database Results"},
    };
    for (const Case& c : cases) {
        Minerals* w = browser(c.table);
        DialogScript script;
        printOk(script);
        // For table 4, PrintAll and Print1 print different titles, so each case names the one it
        // calls.
        if (c.all) w->PrintAll(); else w->Print1();
        EXPECT_EQ(pdfLines(platform::printedFiles().back()).value(0), c.title);
        Minerals::Unload();
    }
}

TEST_F(RecordPrintTest, LongCellPushesTheRestOfTheLineDown) {
    // Works on a copy in the user database so the shipped file keeps its values. A 12-digit d1 is
    // too wide for its column, and Economic is emptied for the empty-table check below.
    QFile::copy(shippedMineralDB(), userMineralDB());
    testing_support::execOn(userMineralDB(),
                            "UPDATE [Clay] SET [d1] = 123456789012.25 WHERE [Mineral Name] = 'Kaolinite'");
    testing_support::execOn(userMineralDB(), "DELETE FROM [Economic]");

    Minerals* w = browser(4, "kaolinite");
    DialogScript script;
    printOk(script);
    w->Print1();
    const QStringList lines = pdfLines(platform::printedFiles().back());
    ASSERT_EQ(lines.size(), 4);
    // 123456789012.25 prints with three decimals as 123456789012.250 on a line of its own, so the
    // rest of the row starts on the next line with I1.
    EXPECT_EQ(lines[2], "123456789012.250");
    EXPECT_TRUE(lines[3].startsWith("100.00 ")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(" Kaolinite"));

    // A table without records: title and header only.
    w->mnuActive1_Click(3);
    printOk(script);
    w->PrintAll();
    EXPECT_EQ(pdfLines(platform::printedFiles().back()),
              QStringList({"Economic Mineral Database Results", kHeader}));
    // Print Current Row without a current row is a print error, and nothing is sent.
    const int files = int(platform::printedFiles().size());
    printOk(script);
    // The queued OK answers the error message box that Print1 raises.
    script.answer(platform::vbOK);
    w->Print1();
    EXPECT_EQ(script.last().title, "Print Error");
    EXPECT_EQ(script.last().prompt, "No current record.");
    EXPECT_EQ(int(platform::printedFiles().size()), files);
}

TEST_F(RecordPrintTest, InfoPrintsNameFormulaAndSystem) {
    MineralInfoName = "Quartz";
    Info::showInfo();
    Info* info = Info::loaded();
    DialogScript script;
    printOk(script, 2);
    info->mnuPrint->trigger();
    const QString pdf = platform::printedFiles().back();
    EXPECT_EQ(testing_support::pdfInfo(pdf).pages, 2);
    // Two copies give two pages; page 2 repeats the title, the Info header and Quartz's name,
    // formula and crystal system.
    EXPECT_EQ(pdfLines(pdf, 2),
              QStringList({"Mineral XRD Database Results", "Mineral Name Formula Crystal System", "Quartz O2Si trigonal"}));
    printOk(script);
    info->mnuPrintAll->trigger();
    // Printing all gives the title and header plus one line per row of the Info grid.
    EXPECT_EQ(pdfLines(platform::printedFiles().back()).size(), 2 + info->vaSpread1->Rows());
}
