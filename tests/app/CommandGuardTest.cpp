// An exception that escapes a command, chosen from a menu or a toolbar
// button, ends that command with "Unexpected error: " and its text; the
// program, its windows and their data stay.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <stdexcept>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "peakplot/MenuKeys.h"
#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/Grid.h"
#include "platform/RuntimeError.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "support/TestSupport.h"

namespace {

using testing_support::DialogScript;

struct GuardCase {
    const char* name;
    std::function<void()> failure;
    const char* message;
};

TEST(CommandGuardTest, AFailingMenuCommandShowsTheErrorAndTheWindowsStay) {
    MDIForm1* f = createFrame();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->Grid1->SetText(1, 2, QStringLiteral("26.64"));

    const GuardCase cases[] = {
        {"a standard exception", [] { throw std::out_of_range("Subscript out of range"); },
         "Unexpected error: Subscript out of range"},
        {"a run-time error", [] { throw platform::RuntimeError(platform::errDivisionByZero, "Division by zero"); },
         "Unexpected error: Division by zero"},
        {"anything else", [] { throw 42; }, "Unexpected error: unknown exception"},
    };
    for (const GuardCase& c : cases) {
        // Help > About, whose command fails half-way: the pointer was busy,
        // a grid's painting off.
        platform::registerMenuHandler("mnuHelpAbout", [&c, sheet](int) {
            platform::SetMousePointer(platform::vbHourglass);
            sheet->Grid1->setReDraw(false);
            GridBusy = true;
            c.failure();
        });
        DialogScript script;
        script.answer(platform::vbOK);
        menu_keys::choose(f, {"&Help", "&About Korvane"});
        ASSERT_EQ(script.messages().size(), 1u) << c.name;
        EXPECT_EQ(script.last().prompt, c.message) << c.name;
        EXPECT_EQ(script.last().style & 0xF0, platform::vbCritical) << c.name;
        EXPECT_TRUE(f->isVisible()) << c.name;
        EXPECT_EQ(ActiveSheet(), sheet) << c.name;
        EXPECT_EQ(sheet->Grid1->GetText(1, 2), "26.64") << c.name;
        EXPECT_TRUE(sheet->Grid1->ReDraw()) << c.name;
        EXPECT_FALSE(GridBusy) << c.name;
        EXPECT_EQ(platform::MousePointer(), platform::vbDefault) << c.name;
    }
}

// A command that runs another menu item, which fails: one message, the
// failing item ends there, and the command that triggered it goes on.
TEST(CommandGuardTest, AFailureInsideACommandIsShownOnce) {
    MDIForm1* f = createFrame();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    platform::registerMenuHandler("mnuHelpAbout", [](int) { throw std::runtime_error("no such record"); });
    bool rest = false;
    platform::registerMenuHandler("mnuHelpContents", [f, &rest](int) {
        f->menuItem("mnuHelpAbout")->trigger();
        rest = true;
    });
    DialogScript script;
    script.answer(platform::vbOK);
    menu_keys::choose(f, {"&Help", "&Contents"});
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt, "Unexpected error: no such record");
    EXPECT_TRUE(rest);
    EXPECT_TRUE(f->isVisible());
    EXPECT_NE(ActiveSheet(), nullptr);
}

}  // namespace
