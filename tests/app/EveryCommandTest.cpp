// Every menu item and toolbar button that a user can reach in the frame
// (whose menus act on the sheets), in a peak-pattern window and in a scan
// window runs a command: one without a handler fails here, unless it is
// listed below.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <set>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/PlotPeaks.h"
#include "scan/Graph3.h"
#include "scan/ScanOptions.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

namespace {

// ---------------------------------------------------------------------------
// THE LIST OF COMMANDS NOT BUILT YET.
// Each entry is "<window>/<menu item name>" or "<window>/toolbar/<button key>".
// These controls are shown and enabled but do nothing yet, because the
// command behind them is still to be built.  Whoever builds one of these
// commands removes its entry here (the test also fails on an entry that has
// a handler by now).  The list ends empty.
const QStringList kNotBuiltYet = {
};

// Items that do nothing by design, with the reason.  These stay.
const struct {
    const char* control;
    const char* reason;
} kWithoutEffect[] = {
    {"Graph2/mnuNoise", "Add Noise has no command"},
};
// ---------------------------------------------------------------------------

// Every item of a menu bar a user can reach: visible items of visible menus,
// without separators, by "<window>/<name>" (item arrays by their name).
void collectItems(const QList<QAction*>& actions, const QString& window, std::vector<QString>& out) {
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible()) continue;
        if (QMenu* m = a->menu()) {
            collectItems(m->actions(), window, out);
            continue;
        }
        QString name = a->objectName();
        const qsizetype bracket = name.indexOf('(');
        if (bracket >= 0) name.truncate(bracket);
        out.push_back(window + "/" + name);
    }
}

std::vector<QString> toolButtons(QToolBar* bar, const QString& window) {
    std::vector<QString> out;
    for (QAction* a : bar->actions())
        if (!a->isSeparator() && a->isVisible()) out.push_back(window + "/toolbar/" + a->text());
    return out;
}

class EveryCommandTest : public ::testing::Test {
protected:
    // Checks the controls: each has a command, or is listed (and then has
    // none).  `has` answers for "<name>" or "toolbar/<key>".
    void check(const std::vector<QString>& controls, const std::function<bool(const QString&)>& has) {
        for (const QString& control : controls) {
            const QString local = control.section('/', 1);
            const bool handled = has(local);
            if (notBuilt.count(control)) {
                EXPECT_FALSE(handled) << control.toStdString() << " has its command now: remove it from kNotBuiltYet";
                seen.insert(control);
            } else if (withoutEffect.count(control)) {
                EXPECT_FALSE(handled) << control.toStdString() << " does something now: remove it from kWithoutEffect";
                seen.insert(control);
            } else {
                EXPECT_TRUE(handled) << control.toStdString() << " does nothing";
            }
        }
    }
    std::set<QString> notBuilt{kNotBuiltYet.begin(), kNotBuiltYet.end()};
    std::set<QString> withoutEffect = [] {
        std::set<QString> s;
        for (const auto& w : kWithoutEffect) s.insert(QString::fromLatin1(w.control));
        return s;
    }();
    std::set<QString> seen;
};

TEST_F(EveryCommandTest, EveryMenuItemAndToolbarButtonRunsACommand) {
    MDIForm1* f = createFrame();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EnableMenus();  // a sheet is open: its items are on

    std::vector<QString> frameItems;
    collectItems(f->menuBar()->actions(), "MDIForm1", frameItems);
    ASSERT_GT(frameItems.size(), 60u);
    check(frameItems, [](const QString& name) { return platform::hasMenuHandler(name); });
    const std::vector<QString> frameButtons = toolButtons(f->Toolbar1, "MDIForm1");
    ASSERT_EQ(frameButtons.size(), 11u);
    check(frameButtons, [f](const QString& local) { return f->toolButtonHasHandler(local.section('/', 1)); });

    // A peak-pattern window, plotted from the sheet.
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    const char* rows[][2] = {{"20.856", "19.8"}, {"26.636", "100"}, {"50.133", "12.3"}};
    for (int r = 0; r < 3; ++r) {
        sheet->Grid1->SetText(TwoTCol, r + 2, rows[r][0]);
        sheet->Grid1->SetText(IntensityCol, r + 2, rows[r][1]);
    }
    PlotPeaks();
    ASSERT_EQ(Graph2Count, 1);
    auto* plot = qobject_cast<Graph2*>(Graph2Windows[1].data());
    ASSERT_NE(plot, nullptr);
    std::vector<QString> plotItems;
    collectItems(plot->menuBar()->actions(), "Graph2", plotItems);
    ASSERT_GT(plotItems.size(), 30u);
    check(plotItems, [plot](const QString& name) { return plot->hasMenuHandler(name); });
    const std::vector<QString> plotButtons = toolButtons(plot->Toolbar1, "Graph2");
    ASSERT_EQ(plotButtons.size(), 6u);
    check(plotButtons, [plot](const QString& local) { return plot->hasToolButtonHandler(local.section('/', 1)); });

    // A scan window, plotted from the sheet.
    f->menuItem("mnuPlotScan")->trigger();
    ScanOptions* options = ScanOptions::instance();
    ASSERT_TRUE(options->isVisible());
    options->Check1->setChecked(true);
    options->Plot[0]->click();
    Graph3* scan = LastScanWindow();
    ASSERT_NE(scan, nullptr);
    std::vector<QString> scanItems;
    collectItems(scan->menuBar()->actions(), "Graph3", scanItems);
    ASSERT_GT(scanItems.size(), 25u);
    // The mineral check stands right after Search/Match... in its Options menu.
    const auto searchMatch = std::find(scanItems.begin(), scanItems.end(), "Graph3/mnuSearchMatch");
    ASSERT_NE(searchMatch, scanItems.end());
    EXPECT_EQ(*std::next(searchMatch), "Graph3/mnuPlotmin");
    check(scanItems, [scan](const QString& name) { return scan->hasMenuHandler(name); });
    const std::vector<QString> scanButtons = toolButtons(scan->Toolbar1, "Graph3");
    ASSERT_EQ(scanButtons.size(), 6u);
    check(scanButtons, [scan](const QString& local) { return scan->hasToolButtonHandler(local.section('/', 1)); });

    // Every listed control is still one of the windows' controls.
    for (const QString& listed : notBuilt) EXPECT_TRUE(seen.count(listed)) << listed.toStdString() << " is no control";
    for (const QString& listed : withoutEffect) EXPECT_TRUE(seen.count(listed)) << listed.toStdString() << " is no control";
    plot->close();
    scan->close();
}

}  // namespace
