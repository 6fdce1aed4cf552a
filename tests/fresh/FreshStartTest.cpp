// Cases that start where the program starts: the program's values as their
// own initialisers leave them, the frame created as main() creates it, and no
// reset of any value (each case runs in a process of its own).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "app/ShellCommands.h"
#include "peakplot/MenuKeys.h"
#include "scan/Graph3.h"
#include "scan/ScanModel.h"
#include "scan/ScanOptions.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/CommandWalk.h"
#include "support/TestSupport.h"

namespace {

using testing_support::DialogScript;

// The program's values at start are those the reset gives: the peak table
// holds its rows, the palette and the program's pages are the defaults.
TEST(FreshStartTest, TheStartValuesAreThoseOfTheReset) {
    struct Seen {
        size_t peakRows, names;
        std::array<long, 44> colors;
        QString home, update, database;
    };
    auto seen = [] {
        return Seen{PeakTwoTheta.size(), PeakName.size(), Colors, HomePage, UpdatePage, DataBase};
    };
    const Seen atStart = seen();
    resetProgramState();
    const Seen afterReset = seen();
    EXPECT_EQ(atStart.peakRows, size_t(MaxPeakRows) + 1);
    EXPECT_EQ(atStart.peakRows, afterReset.peakRows);
    EXPECT_EQ(atStart.names, afterReset.names);
    EXPECT_EQ(atStart.colors, afterReset.colors);
    EXPECT_EQ(atStart.colors, DefaultColors());
    EXPECT_EQ(atStart.home, afterReset.home);
    EXPECT_EQ(atStart.update, afterReset.update);
    EXPECT_EQ(atStart.database, afterReset.database);
}

// Every menu item and toolbar button of a scan window, a peak-pattern window
// and the frame with its sheet, each run once from the program's start; the
// process lives and no command ends in an unexpected error.
TEST(FreshStartTest, EveryCommandRunsFromTheProgramsStart) {
    EXPECT_GT(testing_support::walkEveryCommand(), 150);
}

// A new user's first steps: Options > Plot Scan File..., Browse to the demo
// quartz scan, Plot, then the scan window's Edit > Copy Peaks to Spreadsheet,
// all by the keyboard and mouse.  The peaks come into a new sheet.
TEST(FreshStartTest, APlottedScansPeaksCopyIntoASheet) {
    MDIForm1* f = createFrame();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // Alt+O opens Sort first (both have the letter): Alt+D, Right, S.
    QTest::keyClick(f, Qt::Key_D, Qt::AltModifier);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Right);
    popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->title(), "&Options");
    QTest::keyClick(popup, Qt::Key_S);
    QApplication::processEvents();
    ScanOptions* options = ScanOptions::instance();
    ASSERT_TRUE(options->isVisible());
    DialogScript script;
    script.chooseFile(QDir::cleanPath(testing_support::fixture(
                          "../../data/Quartz__R040031-1__Powder__Xray_Data_XY_Processed__3098.rruff")),
                      1);
    QTest::mouseClick(options->Command1, Qt::LeftButton);
    options->Check1->setChecked(false);
    QTest::mouseClick(options->Plot[0], Qt::LeftButton);
    Graph3* scan = LastScanWindow();
    ASSERT_NE(scan, nullptr);
    const ScanModel& model = *scan;
    ASSERT_GT(model.ScanPeakCount, 0) << "the scan window found no peaks";
    const int sheetsBefore = int(f->mdiArea->subWindowList().size());

    menu_keys::choose(scan, {"&Edit", "Copy &Peaks to Spreadsheet"});

    EXPECT_TRUE(script.messages().empty()) << script.last().prompt.toStdString();
    ASSERT_EQ(int(f->mdiArea->subWindowList().size()), sheetsBefore + 1);
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Grid1->GetText(TwoTCol, 2).toFloat(), model.ScanPeakTwoTheta[1]);
    EXPECT_TRUE(scan->isVisible());
}

}  // namespace
