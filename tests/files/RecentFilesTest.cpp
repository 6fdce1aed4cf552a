// The recent-file list: order, the menu items, the settings store.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "files/FilesTestHelpers.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;
using namespace files_test;

namespace {

// Collects the captions of the four recent-file slots in menu order, with slot 0 the newest; an
// unused slot gives an empty string, as the restart test shows.
QStringList recentCaptions(MDIForm1* f) {
    QStringList out;
    for (int i = 0; i < 4; ++i) out << f->recentCaption(i);
    return out;
}

// Opens `path` through File > Open, with a scripted dialog choosing it; any message box shown
// fails the check and prints the path.
void open(MDIForm1* f, const QString& path) {
    DialogScript script;
    script.chooseFile(path, 1);
    f->menuItem("mnuOpen")->trigger();
    EXPECT_TRUE(script.messages().empty()) << path.toStdString();
}

TEST(RecentFiles, MostRecentFirstWithoutRepeats) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    const auto file = [&](const QString& name) {
        const QString path = dir + "/" + name + ".kvn";
        if (!QFile::exists(path)) writeBytes(path, peakFile({name + "\t1"}));
        return path;
    };
    // Five distinct opens into four slots: A drops off, leaving E, D, C, B with the newest first.
    for (const char* name : {"A", "B", "C", "D", "E"}) open(f, file(name));
    EXPECT_EQ(recentCaptions(f), QStringList({file("E"), file("D"), file("C"), file("B")}));
    // Reopening C moves it from third to first, and reopening it again leaves the order as it is,
    // so no entry is ever listed twice.
    open(f, file("C"));
    EXPECT_EQ(recentCaptions(f), QStringList({file("C"), file("E"), file("D"), file("B")}));
    open(f, file("C"));
    EXPECT_EQ(recentCaptions(f), QStringList({file("C"), file("E"), file("D"), file("B")}));
    // The global Files array is indexed from 1, so Files[1] matches slot 0 and Files[4] matches
    // slot 3.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Files[size_t(i)], recentCaptions(f).at(i - 1));

    // Choosing the last entry opens it and moves it to the top.
    {
        DialogScript script;
        // Slot 3 is the oldest entry (B); the script records no file request, so the entry opens
        // without showing the file dialog.
        f->menuItem("mnuFileUpdate", 3)->trigger();
        EXPECT_TRUE(script.messages().empty());
        EXPECT_TRUE(script.fileRequests().empty());
    }
    EXPECT_EQ(ActiveSheet()->FilePath, file("B"));
    EXPECT_EQ(ActiveSheet()->Grid1->GetText(1, 1), "B");
    EXPECT_EQ(recentCaptions(f), QStringList({file("B"), file("C"), file("E"), file("D")}));

    // Paths that differ in letter case are different entries.
    open(f, file("b"));
    EXPECT_EQ(recentCaptions(f), QStringList({file("b"), file("B"), file("C"), file("E")}));
}

TEST(RecentFiles, AnAmpersandInAPathIsShownAndReopenedAsItIs) {
    MDIForm1* f = startFrame();
    const QString path = tempFolder() + "/Fe & Mn.kvn";
    writeBytes(path, peakFile({"x\t1"}));
    open(f, path);
    // The menu caption doubles each "&" so Qt shows it as a literal character rather than as a
    // mnemonic marker, while Files keeps the plain path that is reopened.
    EXPECT_EQ(f->menuItem("mnuFileUpdate", 0)->text(), QString(path).replace("&", "&&"));
    EXPECT_EQ(Files[1], path);
    {
        DialogScript script;
        f->menuItem("mnuFileUpdate", 0)->trigger();
        EXPECT_TRUE(script.messages().empty());
    }
    EXPECT_EQ(ActiveSheet()->FilePath, path);
    EXPECT_EQ(Files[1], path);
}

TEST(RecentFiles, ListSurvivesARestart) {
    MDIForm1* f = startFrame();
    const QString dir = tempFolder();
    writeBytes(dir + "/one.kvn", peakFile({"one\t1"}));
    writeBytes(dir + "/two.kvn", peakFile({"two\t2"}));
    open(f, dir + "/one.kvn");
    open(f, dir + "/two.kvn");
    // Closing the frame writes the list to the Korvane/Files store, newest first as File1, File2
    // and so on; an unused slot is stored as an empty string.
    f->close();
    ASSERT_TRUE(f->settingsWritten());
    EXPECT_EQ(GetSetting("Korvane", "Files", "File1"), dir + "/two.kvn");
    EXPECT_EQ(GetSetting("Korvane", "Files", "File2"), dir + "/one.kvn");
    EXPECT_EQ(GetSetting("Korvane", "Files", "File3"), "");

    // A new start reads the list from the store.
    Files = {};
    MDIForm1* again = startFrame();
    EXPECT_EQ(recentCaptions(again), QStringList({dir + "/two.kvn", dir + "/one.kvn", "", ""}));
    {
        DialogScript script;
        // Slot 1 holds one.kvn, so opening it promotes it to the top.
        again->menuItem("mnuFileUpdate", 1)->trigger();
        EXPECT_TRUE(script.messages().empty());
    }
    EXPECT_EQ(ActiveSheet()->Grid1->GetText(1, 1), "one");
    EXPECT_EQ(recentCaptions(again), QStringList({dir + "/one.kvn", dir + "/two.kvn", "", ""}));
}

TEST(RecentFiles, MissingOrEmptyEntryOpensAnEmptySheetAndSaysSo) {
    const QString gone = tempFolder() + "/gone.kvn";
    // Only File1 is seeded, and it points at a path with no file behind it, so slot 1 stays empty.
    SaveSetting("Korvane", "Files", "File1", gone);
    MDIForm1* f = startFrame();
    // Index 0 is the missing file and index 1 the empty slot; each shows one OK-only message and
    // still adds one new untitled sheet window.
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        const int before = int(f->mdiArea->subWindowList().size());
        {
            DialogScript script;
            script.answer(vbOK);
            f->menuItem("mnuFileUpdate", index)->trigger();
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.last().prompt, "Cannot Open File");
            EXPECT_EQ(script.last().title, "Open File Error");
            EXPECT_EQ(script.last().style, vbOKOnly) << "no icon";
        }
        EXPECT_EQ(f->mdiArea->subWindowList().size(), before + 1);
        EXPECT_EQ(ActiveSheet()->FilePath, "");
        EXPECT_EQ(ActiveSheet()->Caption(), "Sheet" + QString::number(SheetNumber) + "-");
        // A failed open neither removes nor reorders the entry.
        EXPECT_EQ(recentCaptions(f), QStringList({gone, "", "", ""})) << "the entry stays";
    }
}

}  // namespace
