// A peak pattern names the file of the sheet it was plotted from, and its
// View\Edit File shows that file, whether the sheet is a peak file or an
// import.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "files/ImportScan.h"
#include "files/View1.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/Options.h"
#include "platform/Dialogs.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using testing_support::DialogScript;

namespace {

Graph2* lastPlot() {
    return Graph2Count < int(Graph2Windows.size()) ? qobject_cast<Graph2*>(Graph2Windows[size_t(Graph2Count)].data())
                                                   : nullptr;
}

void writeText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Options > Plot Peak File..., then the dialog's Plot button, by the mouse.
Graph2* plotThroughTheMenu(MDIForm1* f) {
    const int before = Graph2Count;
    f->menuItem("mnuGraphOptions")->trigger();
    Options* options = OptionsForm();
    EXPECT_TRUE(options && options->isVisible());
    if (!options) return nullptr;
    QTest::mouseClick(options->Command3D1, Qt::LeftButton);
    return Graph2Count == before + 1 ? lastPlot() : nullptr;
}

TEST(PlotSource, ThePlotOfAnImportedSheetNamesAndShowsItsFile) {
    MDIForm1* f = createFrame();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const QString path = testing_support::tempFolder() + "/quartz peaks.txt";
    writeText(path, "Two-Theta\tIntensity\r\n20.856\t19.8\r\n26.636\t100\r\n50.133\t12.3\r\n");

    DialogScript script;
    script.chooseFile(path, 1);  // File > Import..., Tab text
    f->menuItem("mnuImport")->trigger();
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->Caption(), "Sheet2-" + path);
    FileName = "/elsewhere/opened-since.kvn";

    Graph2* plot = plotThroughTheMenu(f);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->windowTitle(), "Plot-" + path);
    EXPECT_EQ(FileName, path);
    FileName.clear();
    plot->menuItem("mnuView1")->trigger();
    ASSERT_NE(View1::loaded(), nullptr);
    EXPECT_EQ(View1::loaded()->heldFile(), path);
    EXPECT_TRUE(script.messages().empty());
    View1::loaded()->close();
    plot->close();
}

TEST(PlotSource, DemoDataKnowsItsFileThoughItsCaptionDoesNot) {
    MDIForm1* f = createFrame();
    f->menuItem("mnuDemoData")->trigger();
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Caption(), "Sheet" + QString::number(SheetNumber) + "-");
    EXPECT_EQ(sheet->FilePath, "");
    EXPECT_EQ(SheetSourceFile(sheet), DemoDataPath());
    // View\Edit File of the frame shows the demo scan.
    f->menuItem("mnuViewFile")->trigger();
    ASSERT_NE(View1::loaded(), nullptr);
    EXPECT_EQ(View1::loaded()->heldFile(), DemoDataPath());
    View1::loaded()->close();
}

}  // namespace
