// Web pages, documents and programs through the desktop shell, the external
// programs with their path dialogs, and the About box.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/PathDialogs.h"
#include "app/ShellCommands.h"
#include "app/frmAbout.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

// Records what would reach the desktop; `succeed` decides the outcome.
struct ShellRecorder {
    // URLs handed to the desktop, in call order; tests clear it before each check so only that
    // call's URL counts.
    QList<QUrl> opened;
    // Each program started, with its arguments kept as a separate list.
    QList<QPair<QString, QStringList>> started;
    // Returned by both handlers: false makes the desktop refuse. ShellOpen then gives
    // shellNoAssociation and ShellStart gives shellInvalidExe, once their own checks have passed.
    bool succeed = true;
    // The handler in place before this recorder, returned by setShellHandler and put back by the
    // destructor.
    ShellHandler previous;
    // Installs itself on construction, so a recorder must exist before the command under test
    // runs. Its lambdas capture `this`, so the previous handler is restored before the recorder
    // dies.
    ShellRecorder() {
        ShellHandler h;
        h.openUrl = [this](const QUrl& url) {
            opened << url;
            return succeed;
        };
        h.startProgram = [this](const QString& program, const QStringList& args) {
            started << qMakePair(program, args);
            return succeed;
        };
        previous = setShellHandler(h);
    }
    ~ShellRecorder() { setShellHandler(previous); }
};

// Writes a small shell script into the temporary folder and returns its path. Write-only mode
// truncates, so calling it again with the same name rewrites the file. Open and write failures are
// not checked.
QString makeFile(const QString& name, bool executable) {
    const QString path = tempFolder() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    // Permissions are set after closing, so the content is already on disk. Owner read and write
    // only: without ExeOwner, ShellStart answers shellAccessDenied.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) p |= QFile::ExeOwner;
    f.setPermissions(p);
    return path;
}

// EXPECT rather than ASSERT, because a helper returning a value cannot use ASSERT; a frame that
// never becomes active is reported, but the caller still gets it.
MDIForm1* startFrame() {
    MDIForm1* f = createFrame();
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
}

TEST(Shell, OpeningTargets) {
    ShellRecorder shell;
    const QString doc = makeFile("notes.txt", false);
    const QString folder = tempFolder();
    struct Case {
        QString target;
        int result;
        QUrl opened;  // empty: nothing reaches the desktop
    } const cases[] = {
        {"https://rruff.info/", shellSuccess, QUrl("https://rruff.info/")},
        {doc, shellSuccess, QUrl::fromLocalFile(doc)},
        {folder + "/missing.txt", shellFileNotFound, {}},
        {folder + "/no/such/folder/missing.txt", shellPathNotFound, {}},
        {"", shellFileNotFound, {}},
        {"http://insecure.example.org/", shellAccessDenied, {}},
        {"file:///etc/passwd", shellAccessDenied, {}},
        {"javascript:alert(1)", shellAccessDenied, {}},
        {"https://", shellAccessDenied, {}},
    };
    for (const Case& c : cases) {
        // Names the target in any failure below, since one loop checks every case.
        SCOPED_TRACE(c.target.toStdString());
        shell.opened.clear();
        EXPECT_EQ(ShellOpen(c.target), c.result);
        if (c.opened.isEmpty()) EXPECT_TRUE(shell.opened.isEmpty());
        else EXPECT_EQ(shell.opened, QList<QUrl>{c.opened});
    }
    // A valid address now passes every check but the desktop refuses it, which ShellOpen reports
    // as shellNoAssociation.
    shell.succeed = false;
    EXPECT_EQ(ShellOpen("https://rruff.info/"), shellNoAssociation) << "no browser";
}

TEST(Shell, StartingPrograms) {
    ShellRecorder shell;
    const QString program = makeFile("tool", true);
    const QString plain = makeFile("plain", false);
    // Arguments holding spaces and shell metacharacters must arrive unchanged and unsplit.
    EXPECT_EQ(ShellStart(program, {"--input", "a b.kvn", "; rm -rf /"}), shellSuccess);
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].first, program);
    EXPECT_EQ(shell.started[0].second, QStringList({"--input", "a b.kvn", "; rm -rf /"}))
        << "arguments go as a list, never through a shell";

    // Cleared so the isEmpty check below covers only the failing calls: missing, not executable, a
    // folder, and empty.
    shell.started.clear();
    EXPECT_EQ(ShellStart(tempFolder() + "/missing"), shellFileNotFound);
    EXPECT_EQ(ShellStart(plain), shellAccessDenied) << "not executable";
    EXPECT_EQ(ShellStart(tempFolder()), shellAccessDenied) << "a folder";
    EXPECT_EQ(ShellStart(""), shellFileNotFound);
    EXPECT_TRUE(shell.started.isEmpty()) << "nothing starts when a check fails";

    shell.succeed = false;
    EXPECT_EQ(ShellStart(program), shellInvalidExe);
}

// Maps ShellOpen/ShellStart codes to their texts. Codes 0, 4 and -1 give "Unknown error", while 33
// and 42 give empty text.
TEST(Shell, ResultMessages) {
    const std::pair<int, const char*> table[] = {
        {2, "File not found"},
        {3, "Path not found"},
        {5, "Access denied"},
        {8, "Out of memory"},
        {11, "Invalid EXE file or error in EXE image"},
        {26, "A sharing violation occurred"},
        {27, "Incomplete or invalid file association"},
        {28, "DDE Time out"},
        {29, "DDE transaction failed"},
        {30, "DDE busy"},
        {31, "No association for file extension"},
        {32, "DLL not found"},
        {0, "Unknown error"},
        {4, "Unknown error"},
        {-1, "Unknown error"},
        {33, ""},
        {42, ""},
    };
    for (const auto& [code, text] : table) EXPECT_EQ(ShellResultMessage(code), text) << code;
}

// Each web item must open exactly one URL, its fixed address, through the desktop.
TEST(WebPages, EachItemOpensItsAddress) {
    MDIForm1* f = startFrame();
    ShellRecorder shell;
    const std::pair<const char*, QString> items[] = {
        {"mnuAmeriMin", "https://rruff.geo.arizona.edu/AMS/amcsd.php"},
        {"mnuRuff", "https://rruff.info/"},
        {"mnuWeb", "https://korvane.example.org/"},
        {"mnuUpdate2", "https://korvane.example.org/update/"},
    };
    for (const auto& [name, address] : items) {
        shell.opened.clear();
        f->menuItem(name)->trigger();
        EXPECT_EQ(shell.opened, QList<QUrl>{QUrl(address)}) << name;
    }
}

// With the desktop refusing, the item shows the shell's text for shellNoAssociation in an OK-only
// box titled "Korvane".
TEST(WebPages, FailuresShowTheShellMessage) {
    MDIForm1* f = startFrame();
    ShellRecorder shell;
    shell.succeed = false;
    {
        DialogScript script;
        script.answer(vbOK);
        f->menuItem("mnuRuff")->trigger();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "No association for file extension");
        EXPECT_EQ(script.last().style, vbOKOnly);
        EXPECT_EQ(script.last().title, "Korvane");
    }
    // A home page set to anything but an https address is not opened.
    HomePage = "/usr/bin/xterm";
    shell.opened.clear();
    {
        DialogScript script;
        script.answer(vbOK);
        f->menuItem("mnuWeb")->trigger();
        EXPECT_EQ(script.last().prompt, "Access denied");
    }
    EXPECT_TRUE(shell.opened.isEmpty());
}

// ---- External programs -------------------------------------------------------

TEST(ExternalDatabase, OKStartsTheTypedPath) {
    MDIForm1* f = startFrame();
    ShellRecorder shell;
    const QString program = makeFile("xrd-database", true);
    // Mixed case, to check the dialog shows the stored path as it is.
    DataBase = "/opt/Old/Db";
    {
        DialogScript script;
        script.onModal([&](QDialog* d) {
            auto* dlg = qobject_cast<dbases*>(d);
            EXPECT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), "Database Options");
            EXPECT_EQ(dlg->Label1->text(), "Path of Your XRD Database:");
            EXPECT_EQ(dlg->Text1->text(), "/opt/Old/Db") << "the path as it is: paths are case-sensitive";
            dlg->Text1->setText(program);
            // In these tests index 0 of Command3D1 browses, 1 takes the typed path and 2 cancels.
            dlg->Command3D1[1]->click();
            // Returning the dialog's own result makes the modal call see what the button set.
            return dlg->result();
        });
        f->menuItem("mnuDatabase")->trigger();
    }
    EXPECT_EQ(DataBase, program);
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].first, program);
    EXPECT_TRUE(shell.started[0].second.isEmpty());
}

TEST(ExternalDatabase, CancelAndTheCloseBoxStartNothing) {
    MDIForm1* f = startFrame();
    ShellRecorder shell;
    DataBase = makeFile("xrd-database", true);
    const QString before = DataBase;
    // Way 0 clicks the dialog's cancel button from mnuDatabase; way 1 rejects through the close
    // box from mnuDatabase2. Neither may store the typed path, start anything or leave CancelFlag
    // set.
    for (int way = 0; way < 2; ++way) {
        DialogScript script;
        script.onModal([way](QDialog* d) {
            auto* dlg = qobject_cast<dbases*>(d);
            dlg->Text1->setText("/somewhere/else");
            if (way == 0) dlg->Command3D1[2]->click();
            else dlg->reject();  // the close box
            return dlg->result();
        });
        f->menuItem(way == 0 ? "mnuDatabase" : "mnuDatabase2")->trigger();
        EXPECT_FALSE(CancelFlag);
        EXPECT_EQ(DataBase, before);
    }
    EXPECT_TRUE(shell.started.isEmpty());
}

TEST(ExternalDatabase, AProgramThatCannotStartIsReported) {
    MDIForm1* f = startFrame();
    ShellRecorder shell;
    const struct {
        QString path;
        const char* message;
    } cases[] = {{tempFolder() + "/missing", "File not found"},
                 {makeFile("readme", false), "Access denied"}};
    for (const auto& c : cases) {
        DialogScript script;
        script.onModal([&](QDialog* d) {
            auto* dlg = qobject_cast<dbases*>(d);
            dlg->Text1->setText(c.path);
            dlg->Command3D1_Click(1);
            return int(QDialog::Accepted);
        });
        script.answer(vbOK);
        f->menuItem("mnuDatabase2")->trigger();
        EXPECT_EQ(script.last().prompt, c.message);
    }
    EXPECT_TRUE(shell.started.isEmpty());
}

// The dialog is used without showing it, so Form_Load is called by hand to fill Text1 from
// DataBase.
TEST(ExternalDatabase, BrowsePicksAFileAndKeepsTheDialogOpen) {
    startFrame();
    DataBase = "/opt/db";
    dbases* dlg = dbases::instance();
    dlg->Form_Load();
    {
        DialogScript script;
        // A cancelled file dialog leaves Text1 and DataBase as they were and shows no message.
        script.cancelFile();
        dlg->Command3D1_Click(0);
        EXPECT_TRUE(script.messages().empty());
    }
    EXPECT_EQ(dlg->Text1->text(), "/opt/db");
    EXPECT_EQ(DataBase, "/opt/db");
    {
        DialogScript script;
        script.chooseFile("/usr/local/bin/XrdBase");
        dlg->Command3D1_Click(0);
        ASSERT_EQ(script.fileRequests().size(), 1u);
        // Browsing asks for a file to open, not to save.
        EXPECT_FALSE(script.fileRequests()[0].save);
    }
    EXPECT_EQ(dlg->Text1->text(), "/usr/local/bin/XrdBase");
    EXPECT_EQ(DataBase, "/usr/local/bin/XrdBase");
    EXPECT_EQ(dlg->result(), 0) << "still open";
}

TEST(Converter, AMissingConverterAsksForItsPath) {
    MDIForm1* f = startFrame();
    ShellRecorder shell;
    // The item is hidden, so its handler is run directly through runMenuHandler instead of the
    // menu.
    EXPECT_FALSE(f->menuItem("mnuConvert")->isVisible());
    const QString program = makeFile("converter", true);
    {
        DialogScript script;
        script.onModal([&](QDialog* d) {
            auto* dlg = qobject_cast<ConvertX*>(d);
            EXPECT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), "Application Path");
            EXPECT_EQ(dlg->Label1->text(), "Path of Your File Conversion Program");
            EXPECT_EQ(dlg->Text1->text(), DefaultConvertPath());
            dlg->Text1->setText(program);
            dlg->Command3D1_Click(1);
            return int(QDialog::Accepted);
        });
        runMenuHandler("mnuConvert");
    }
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].first, program);
    EXPECT_EQ(Convert, program);
    {
        DialogScript script;
        script.onModal([](QDialog* d) {
            static_cast<ConvertX*>(d)->Command3D1_Click(2);
            return int(QDialog::Rejected);
        });
        runMenuHandler("mnuConvert");
    }
    EXPECT_EQ(shell.started.size(), 1) << "Cancel starts nothing";
    EXPECT_FALSE(CancelFlag);
    // After Cancel, Convert holds DefaultConvertPath again, not the program stored by the previous
    // run.
    EXPECT_EQ(Convert, DefaultConvertPath()) << "the command takes the program folder's converter each time";
}

// ---- About box -----------------------------------------------------------------

TEST(AboutBox, ShowsTheVersionAndContactLines) {
    MDIForm1* f = startFrame();
    HomePage = "https://xrd.example.net/";
    f->menuItem("mnuHelpAbout")->trigger();
    frmAbout* box = frmAbout::instance();
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal()) << "the frame stays usable";
    EXPECT_EQ(box->windowTitle(), "About Korvane");
    // lblTitle holds six lines: name and version, revision, a line that is only checked to be
    // non-empty, email, the home page from HomePage, and a final non-empty line.
    const QStringList lines = box->lblTitle->text().split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "Korvane V5.0");
    EXPECT_EQ(lines[1], "Revision: 0");
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_TRUE(lines[3].startsWith("email: "));
    EXPECT_EQ(lines[4], "www: https://xrd.example.net/");
    EXPECT_FALSE(lines[5].isEmpty());
    EXPECT_TRUE(box->lblDisclaimer->text().startsWith("Warning: "));
    EXPECT_EQ(box->cmdOK->text(), "OK");
    EXPECT_EQ(box->cmdSysInfo->text(), "&System Info...");
    box->cmdOK->click();
    EXPECT_FALSE(box->isVisible());
}

TEST(AboutBox, SystemInformation) {
    startFrame();
    ShellRecorder shell;
    frmAbout* box = frmAbout::instance();
    // Filled by hand because the box is not shown in this test.
    box->Form_Load();

    SysInfo = makeFile("sysinfo", true);
    box->cmdSysInfo->click();
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].first, SysInfo);

    // A named program that is missing, or none named and none of the common
    // ones on the search path: the message, nothing started.
    const QByteArray path = qgetenv("PATH");
    // With PATH holding only the empty temporary folder, no common system-information program can
    // be found.
    qputenv("PATH", tempFolder().toLocal8Bit());
    // First a named program that is missing, then none named. Both must show the same OK-only
    // message and start nothing.
    for (const QString& named : {tempFolder() + "/missing", QString()}) {
        SysInfo = named;
        DialogScript script;
        script.answer(vbOK);
        box->cmdSysInfo_Click();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "System Information Is Unavailable At This Time");
        EXPECT_EQ(script.last().style, vbOKOnly);
    }
    // A common program found on the search path.
    const QString folder = tempFolder();
    // SysInfo is empty after the loop, so a fresh executable is made and copied as "hardinfo",
    // which must then be found on PATH.
    QFile::copy(SysInfo.isEmpty() ? makeFile("x", true) : SysInfo, folder + "/hardinfo");
    QFile::setPermissions(folder + "/hardinfo", QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", folder.toLocal8Bit());
    SysInfo.clear();
    box->cmdSysInfo_Click();
    // PATH is restored before the assertions, which would otherwise leave the test early with the
    // narrowed PATH.
    qputenv("PATH", path);
    ASSERT_EQ(shell.started.size(), 2);
    EXPECT_EQ(shell.started[1].first, folder + "/hardinfo");
}

}  // namespace
