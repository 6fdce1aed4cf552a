// An exception that escapes a command, chosen from a menu or a toolbar
// button, started by a key in a sheet's grid or by a dialog's button, ends
// that command with "Unexpected error: " and its text; the program, its
// windows and their data stay.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/Import2.h"
#include "peakplot/MenuKeys.h"
#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/RuntimeError.h"
#include "scan/ScanOptions.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"
#include "support/TestSupport.h"

namespace {

using testing_support::DialogScript;

struct GuardCase {
    const char* name;
    std::function<void()> failure;
    const char* message;
};

const GuardCase kFailures[] = {
    {"a standard exception", [] { throw std::out_of_range("Subscript out of range"); },
     "Unexpected error: Subscript out of range"},
    {"a run-time error", [] { throw platform::RuntimeError(platform::errDivisionByZero, "Division by zero"); },
     "Unexpected error: Division by zero"},
    {"anything else", [] { throw 42; }, "Unexpected error: unknown exception"},
};

// The dialog handler now in place, but whose first message box fails with
// `c`; the report of the failure then shows as usual.
platform::DialogHandler firstMessageFails(const GuardCase& c) {
    platform::DialogHandler failing = platform::dialogHandler();
    failing.msgBox = [&c, shown = failing.msgBox, failed = false](const QString& prompt, int style,
                                                                const QString& title) mutable {
        if (!failed) {
            failed = true;
            c.failure();
        }
        return shown(prompt, style, title);
    };
    return failing;
}

// The frame shown, and its sheet holding a value in row 2.
struct ShownSheet {
    MDIForm1* frame;
    Main1* sheet;
};
ShownSheet showSheet() {
    MDIForm1* f = createFrame();
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    Main1* sheet = ActiveSheet();
    if (sheet) sheet->Grid1->SetText(1, 2, QStringLiteral("26.64"));
    return {f, sheet};
}

TEST(CommandGuardTest, AFailingMenuCommandShowsTheErrorAndTheWindowsStay) {
    const ShownSheet shown = showSheet();
    MDIForm1* f = shown.frame;
    Main1* sheet = shown.sheet;
    ASSERT_NE(sheet, nullptr);

    for (const GuardCase& c : kFailures) {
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

// A key typed into a sheet's grid whose handling fails: one message, the
// key goes no further, the sheet and its cells stay.
TEST(CommandGuardTest, AFailingKeyInTheGridEndsThatKeyAlone) {
    Main1* sheet = showSheet().sheet;
    ASSERT_NE(sheet, nullptr);
    platform::Grid* g = sheet->Grid1;
    for (const GuardCase& c : kFailures) {
        // A handler of the grid's key event that fails half-way.
        const QMetaObject::Connection failing =
            QObject::connect(g, &platform::Grid::KeyDown, g, [&c, g](int&, int) {
                platform::SetMousePointer(platform::vbHourglass);
                g->setReDraw(false);
                GridBusy = true;
                c.failure();
            });
        const QModelIndex cell = g->cells()->index(2, 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
        DialogScript script;
        script.answer(platform::vbOK);
        QTest::keyClick(g, Qt::Key_5);
        QObject::disconnect(failing);
        ASSERT_EQ(script.messages().size(), 1u) << c.name;
        EXPECT_EQ(script.last().prompt, c.message) << c.name;
        EXPECT_EQ(script.last().style & 0xF0, platform::vbCritical) << c.name;
        EXPECT_FALSE(g->isEditing()) << c.name;
        EXPECT_EQ(g->GetText(1, 3), "") << c.name;
        EXPECT_EQ(g->GetText(1, 2), "26.64") << c.name;
        EXPECT_EQ(ActiveSheet(), sheet) << c.name;
        EXPECT_TRUE(g->ReDraw()) << c.name;
        EXPECT_FALSE(GridBusy) << c.name;
        EXPECT_EQ(platform::MousePointer(), platform::vbDefault) << c.name;
    }
    // The next key is typed as ever.
    QTest::keyClick(g, Qt::Key_7);
    ASSERT_TRUE(g->isEditing());
    QTest::keyClick(g->editorWidget(), Qt::Key_Return);
    EXPECT_EQ(g->GetText(1, 3), "7");
}

// A dialog's button whose command fails: one message, the dialog and the
// program stay.  The Import Text File dialog's OK, whose file dialog fails,
// and the OK of Set Wavelength (from Scan Plot Options' Get), whose message
// box fails.
TEST(CommandGuardTest, AFailingDialogButtonEndsThatCommandAlone) {
    MDIForm1* f = createFrame();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const int sheets = int(Sheets.size());
    for (const GuardCase& c : kFailures) {
        menu_keys::choose(f, {"&File", "Import &Text File..."});
        Import2* import = Import2::instance();
        ASSERT_TRUE(import && import->isVisible()) << c.name;
        DialogScript script;
        script.answer(platform::vbOK);
        platform::DialogHandler failing = platform::dialogHandler();
        failing.fileDialog = [&c](const platform::FileDialogRequest&) -> platform::FileDialogResult {
            c.failure();
            return {};
        };
        const platform::DialogHandler scripted = platform::setDialogHandler(failing);
        QTest::mouseClick(import->OKButton, Qt::LeftButton);
        platform::setDialogHandler(scripted);
        ASSERT_EQ(script.messages().size(), 1u) << c.name;
        EXPECT_EQ(script.last().prompt, c.message) << c.name;
        EXPECT_TRUE(import->isVisible()) << c.name;
        EXPECT_EQ(int(Sheets.size()), sheets) << c.name;
        EXPECT_EQ(platform::MousePointer(), platform::vbDefault) << c.name;
    }

    const QString before = Wavelength;
    f->menuItem("mnuPlotScan")->trigger();
    ScanOptions* options = ScanOptions::instance();
    for (const GuardCase& c : kFailures) {
        DialogScript script;
        bool stayed = false;
        script.onModal([&](QDialog* d) {
            auto* wave = qobject_cast<SetWave*>(d);
            wave->Combo1->setCurrentText("CuKa");  // no number: refused with a message
            const platform::DialogHandler scripted = platform::setDialogHandler(firstMessageFails(c));
            QTest::mouseClick(wave->Command3D1, Qt::LeftButton);
            platform::setDialogHandler(scripted);
            stayed = d->isVisible() || d->result() == 0;
            return int(QDialog::Rejected);
        });
        script.answer(platform::vbOK);
        QTest::mouseClick(options->Command2, Qt::LeftButton);
        ASSERT_EQ(script.messages().size(), 1u) << c.name;
        EXPECT_EQ(script.last().prompt, c.message) << c.name;
        EXPECT_TRUE(stayed) << c.name;
        EXPECT_EQ(Wavelength, before) << c.name;
        EXPECT_EQ(options->Radiation->text(), before) << c.name;
        EXPECT_TRUE(options->isVisible()) << c.name;
    }
}

// Closing a changed sheet (File > Close) or the program (File > Exit) while
// the save prompt fails: one message, and the sheet stays open with its
// cells, as after Cancel.
TEST(CommandGuardTest, AFailureWhileClosingKeepsTheSheetsOpen) {
    const ShownSheet shown = showSheet();
    MDIForm1* f = shown.frame;
    Main1* sheet = shown.sheet;
    ASSERT_NE(sheet, nullptr);
    platform::Grid* g = sheet->Grid1;
    // A value typed into row 3: the sheet now asks to be saved on closing.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->cells()->index(2, 0)).center());
    QTest::keyClick(g, Qt::Key_7);
    QTest::keyClick(g->editorWidget(), Qt::Key_Return);
    ASSERT_EQ(g->GetText(1, 3), "7");

    for (const GuardCase& c : kFailures) {
        for (const char* item : {"&Close", "&Exit"}) {
            DialogScript script;
            script.answer(platform::vbOK);
            const platform::DialogHandler scripted = platform::setDialogHandler(firstMessageFails(c));
            menu_keys::choose(f, {"&File", item});
            platform::setDialogHandler(scripted);
            ASSERT_EQ(script.messages().size(), 1u) << c.name << " " << item;
            EXPECT_EQ(script.last().prompt, c.message) << c.name << " " << item;
            EXPECT_TRUE(f->isVisible()) << c.name << " " << item;
            EXPECT_EQ(ActiveSheet(), sheet) << c.name << " " << item;
            EXPECT_TRUE(sheet->isVisible()) << c.name << " " << item;
            EXPECT_EQ(g->GetText(1, 3), "7") << c.name << " " << item;
        }
    }
    // Asked again, Cancel still keeps it; the sheet then closes as ever.
    DialogScript script;
    script.answer(platform::vbNo);
    menu_keys::choose(f, {"&File", "&Close"});
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "Save File?");
    EXPECT_NE(ActiveSheet(), sheet);
}

}  // namespace
