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
#include "support/CommandWalk.h"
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

using testing_support::Control;

std::vector<QString> namesOf(const std::vector<Control>& controls) {
    std::vector<QString> out;
    for (const Control& c : controls) out.push_back(c.name);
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
    testing_support::WalkWindows windows;
    {
        testing_support::DialogScript script;
        windows = testing_support::openWalkFrameAndScan(script);
    }
    MDIForm1* f = windows.frame;
    ASSERT_NE(f, nullptr);
    EnableMenus();  // a sheet is open: its items are on

    const std::vector<QString> frameItems = namesOf(testing_support::menuControls(f->menuBar(), "MDIForm1"));
    ASSERT_GT(frameItems.size(), 60u);
    check(frameItems, [](const QString& name) { return platform::hasMenuHandler(name); });
    const std::vector<QString> frameButtons = namesOf(testing_support::toolbarControls(f->Toolbar1, "MDIForm1"));
    ASSERT_EQ(frameButtons.size(), 11u);
    check(frameButtons, [f](const QString& local) { return f->toolButtonHasHandler(local.section('/', 1)); });

    // A scan window on a real scan.
    Graph3* scan = windows.scan;
    ASSERT_NE(scan, nullptr);
    const std::vector<QString> scanItems = namesOf(testing_support::menuControls(scan->menuBar(), "Graph3"));
    ASSERT_GT(scanItems.size(), 25u);
    // The mineral check stands right after Search/Match... in its Options menu.
    const auto searchMatch = std::find(scanItems.begin(), scanItems.end(), "Graph3/mnuSearchMatch");
    ASSERT_NE(searchMatch, scanItems.end());
    EXPECT_EQ(*std::next(searchMatch), "Graph3/mnuPlotmin");
    check(scanItems, [scan](const QString& name) { return scan->hasMenuHandler(name); });
    const std::vector<QString> scanButtons = namesOf(testing_support::toolbarControls(scan->Toolbar1, "Graph3"));
    ASSERT_EQ(scanButtons.size(), 6u);
    check(scanButtons, [scan](const QString& local) { return scan->hasToolButtonHandler(local.section('/', 1)); });

    // A peak-pattern window, plotted from the sheet.
    testing_support::openWalkPlot(windows);
    Graph2* plot = windows.plot;
    ASSERT_NE(plot, nullptr);
    const std::vector<QString> plotItems = namesOf(testing_support::menuControls(plot->menuBar(), "Graph2"));
    ASSERT_GT(plotItems.size(), 30u);
    check(plotItems, [plot](const QString& name) { return plot->hasMenuHandler(name); });
    const std::vector<QString> plotButtons = namesOf(testing_support::toolbarControls(plot->Toolbar1, "Graph2"));
    ASSERT_EQ(plotButtons.size(), 6u);
    check(plotButtons, [plot](const QString& local) { return plot->hasToolButtonHandler(local.section('/', 1)); });

    // Every listed control is still one of the windows' controls.
    for (const QString& listed : notBuilt) EXPECT_TRUE(seen.count(listed)) << listed.toStdString() << " is no control";
    for (const QString& listed : withoutEffect) EXPECT_TRUE(seen.count(listed)) << listed.toStdString() << " is no control";
    plot->close();
    scan->close();
}

// Each of them run once, from the state every test starts from (the twin of
// the walk from the program's own start in tests/fresh); the program lives
// and no command ends in an unexpected error.
TEST_F(EveryCommandTest, EveryCommandRunsFromTheTestsStart) {
    EXPECT_GT(testing_support::walkEveryCommand(), 150);
}

}  // namespace
