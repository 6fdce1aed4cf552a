// A save that fails at any system call (a full disk, a failing sync or
// close) is reported with the system's reason and never replaces the old
// file.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FilesTestHelpers.h"
#include "platform/SafeSave.h"
#include "platform/Dialogs.h"
#include "sheet/Main1.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;
using namespace files_test;

namespace {

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        f = startFrame();
        sheet = ActiveSheet();
        dir = tempFolder();
        path = dir + "/old.kvn";
        sheet->Grid1->SetText(1, 2, "26.636");
        DialogScript script;
        script.chooseFile(path, 1);
        f->menuItem("mnuSaveAs")->trigger();
        old = readBytes(path);
        ASSERT_TRUE(old.contains("26.636"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // A change large enough to need several writes.
        for (int r = 2; r <= 3000; ++r) sheet->Grid1->SetText(1, r, "99.999");
        SheetRecord(sheet)->Dirty = true;
    }
    // File > Save, expecting it to fail with `reason`.
    void saveFails(const QString& reason) {
        DialogScript script;
        script.answer(vbOK);
        f->menuItem("mnuSave")->trigger();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt.toStdString(), reason.toStdString());
        EXPECT_EQ(script.last().title, "Save Failed");
        EXPECT_EQ(readBytes(path), old);
        EXPECT_EQ(folderEntries(dir), QStringList{"old.kvn"}) << "no temporary file is left behind";
        EXPECT_TRUE(SheetRecord(sheet)->Dirty);
    }

    MDIForm1* f = nullptr;
    Main1* sheet = nullptr;
    QString dir, path;
    QByteArray old;
};

TEST_F(SafeSaveTest, AFailingSystemCallFailsTheSaveWithItsReason) {
    for (const testing_support::SaveFault& c : testing_support::kSaveFaults) {
        SCOPED_TRACE(c.step);
        SaveStepFaultHook = [&c](const QString& step) { return step == c.step ? c.error : 0; };
        saveFails(c.reason);
    }

    // Without a fault the save goes through and the file keeps its
    // permissions.
    SaveStepFaultHook = nullptr;
    DialogScript script;
    f->menuItem("mnuSave")->trigger();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(readBytes(path).contains("99.999"));
    EXPECT_FALSE(SheetRecord(sheet)->Dirty);
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(folderEntries(dir), QStringList{"old.kvn"});
}

// A disk that fills up half-way takes part of a write and then refuses the
// rest: the system's reason is shown, not "Unknown error".  A file size
// limit stops the write the same way.
TEST_F(SafeSaveTest, AWriteCutShortShowsTheSystemsReason) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = rlim_t(old.size() + 100);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    saveFails("File too large");
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
}

}  // namespace
