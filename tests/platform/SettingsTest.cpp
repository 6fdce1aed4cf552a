// The settings store: case-blind sections and keys, exact text values, one
// file per application, reopening.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "support/TestSupport.h"
#include "platform/Settings.h"

using namespace platform;

namespace {
// The application name also names its file, Korvane.ini.
const QString App = "Korvane";

// Flushes and reopens the store from disk.
void reopen() { setSettingsFolder(settingsFolder()); }
}  // namespace

TEST(SettingsTest, KeysAreCaseBlindAndValuesKeepTheirExactTextAcrossAReopen) {
    // Each value carries characters that the INI format or QSettings treats specially, such as
    // '=', backslashes, commas, edge blanks, an empty string, ';' and '#', quotes, a "@Variant("
    // prefix, non-ASCII text and a newline.
    const QString values[] = {
        "CuKa=1.541838", "c:\\korvane\\zelvor.exe", "a, b", " x", "x  ", "", "a;b # c",
        "\"quoted\"", "@Variant(x)", "Ångström", "two\nlines", "-1",
    };
    int i = 0;
    // Written as Key1 to Key12 under "Options", then read back as KEY1 to KEY12 under "options" or
    // "OPTIONS".
    for (const QString& v : values) SaveSetting(App, "Options", QString("Key%1").arg(++i), v);
    SaveSetting(App, "Paths", "Database", "c:\\korvane\\ruvaldo.exe");
    SaveSetting(App, "Options", "PeakWidth", "0.007");
    reopen();

    i = 0;
    for (const QString& v : values) {
        const QString key = QString("KEY%1").arg(++i);
        EXPECT_TRUE(HasSetting(App, "options", key)) << key.toStdString();
        EXPECT_EQ(GetSetting(App, "OPTIONS", key, "default"), v) << key.toStdString();
    }
    EXPECT_EQ(GetSetting(App, "Paths", "DataBase", "missing"), "c:\\korvane\\ruvaldo.exe");
    EXPECT_EQ(GetSetting(App, "Options", "Peakwidth"), "0.007");
    // Missing keys read as missing, with the default.
    EXPECT_FALSE(HasSetting(App, "Options", "Nothing"));
    EXPECT_EQ(GetSetting(App, "Options", "Nothing", "dflt"), "dflt");
    // Without a default, a missing key reads as an empty QString.
    EXPECT_EQ(GetSetting(App, "Colors", "Color1"), QString());

    // Rewritten under another spelling: still one key, with the new value.
    SaveSetting(App, "paths", "DATABASE", "d:\\x.exe");
    reopen();
    EXPECT_EQ(GetSetting(App, "Paths", "DataBase"), "d:\\x.exe");
    // Raw QSettings reads the file with exact spelling, which shows only the last-written spelling
    // of the group and key.
    QSettings raw(settingsFolder() + "/Korvane.ini", QSettings::IniFormat);
    // Stored as last written, the other spelling gone.
    EXPECT_EQ(raw.childGroups(), QStringList({"Options", "paths"}));
    raw.beginGroup("paths");
    EXPECT_EQ(raw.childKeys(), QStringList({"DATABASE"}));
}

TEST(SettingsTest, AFileEditedByHandIsReadCaseBlindAndTidiedOnWrite) {
    const QString folder = testing_support::tempFolder();
    {
        QFile f(folder + "/Korvane.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // INI doubles backslashes, so the file's "c:\\korvane" reads as c:\korvane.
        f.write("[Paths]\nDataBase=c:\\\\korvane\\\\ruvaldo.exe\n[Options]\nHeaders=a, b\nGrid=-1\n");
    }
    setSettingsFolder(folder);
    EXPECT_EQ(GetSetting(App, "paths", "database"), "c:\\korvane\\ruvaldo.exe");
    EXPECT_EQ(GetSetting(App, "Options", "HEADERS"), "a, b");
    EXPECT_TRUE(HasSetting(App, "OPTIONS", "grid"));

    SaveSetting(App, "Paths", "Database", "e:\\y.exe");
    DeleteSetting(App, "options", "GRID");
    reopen();
    EXPECT_EQ(GetSetting(App, "Paths", "DataBase"), "e:\\y.exe");
    EXPECT_FALSE(HasSetting(App, "Options", "Grid"));
    QSettings raw(folder + "/Korvane.ini", QSettings::IniFormat);
    // The hand-written "DataBase" spelling is gone after Database was rewritten, and the deleted
    // Grid is gone while Headers stays.
    EXPECT_FALSE(raw.contains("Paths/DataBase"));
    EXPECT_FALSE(raw.contains("Options/Grid"));
    EXPECT_TRUE(raw.contains("Options/Headers"));
}

TEST(SettingsTest, ApplicationsAreKeptApartAndSyncWritesTheFile) {
    // The folder does not exist yet; syncSettings must create it and write one file per
    // application.
    const QString folder = testing_support::tempFolder() + "/not/yet/there";
    setSettingsFolder(folder);
    EXPECT_EQ(settingsFolder(), folder);
    SaveSetting(App, "Files", "File1", "/data/one.kvn");
    SaveSetting("Other", "Files", "File1", "/data/two.kvn");
    syncSettings();
    EXPECT_TRUE(QFileInfo::exists(folder + "/Korvane.ini"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/Other.ini"));
    EXPECT_EQ(GetSetting(App, "Files", "File1"), "/data/one.kvn");
    EXPECT_EQ(GetSetting("Other", "Files", "File1"), "/data/two.kvn");
    EXPECT_FALSE(HasSetting("Third", "Files", "File1"));

    // Deleting the key in one application leaves the same key in the other.
    DeleteSetting(App, "Files", "File1");
    reopen();
    EXPECT_FALSE(HasSetting(App, "Files", "File1"));
    EXPECT_EQ(GetSetting("Other", "Files", "File1"), "/data/two.kvn");
}

TEST(SettingsTest, TheDefaultFolderIsTheUsersKorvaneConfigurationFolder) {
    const QString testFolder = settingsFolder();
    // An empty folder restores the default location; the test folder is set back afterwards so
    // later tests do not write to the user's settings.
    setSettingsFolder(QString());
    EXPECT_TRUE(settingsFolder().endsWith("/Korvane")) << settingsFolder().toStdString();
    EXPECT_NE(settingsFolder(), testFolder);
    setSettingsFolder(testFolder);
}
