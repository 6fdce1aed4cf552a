// The shared text-line reader.
#include <gtest/gtest.h>

#include "files/FilesTestHelpers.h"
#include "files/TextLines.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

TEST(TextLines, EveryLineEndSplitsAndAFinalOneAddsNoLine) {
    struct Case {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
        {"\t\t\r\n", {"\t\t"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitTextLines(QString::fromLatin1(c.text)), c.lines);
    }
}

TEST(TextLines, Latin1UnlessValidUtf8) {
    EXPECT_EQ(DecodeFileText("G\xf6schenen"), QString::fromUtf8("G\xc3\xb6schenen"));
    EXPECT_EQ(DecodeFileText("G\xc3\xb6schenen"), QString::fromUtf8("G\xc3\xb6schenen"));
    EXPECT_EQ(DecodeFileText("\xef\xbb\xbfKorvane File"), "Korvane File");
    // Written texts come back as they were.
    for (const char* utf8 : {"Quartz", "G\xc3\xb6schenen", "\xce\xb1-Quartz", "\xc3\x83\xc2\xa9"}) {
        const QString text = QString::fromUtf8(utf8);
        EXPECT_EQ(DecodeFileText(EncodeFileText(text)), text) << utf8;
    }
    EXPECT_EQ(EncodeFileText(QString::fromUtf8("G\xc3\xb6schenen")), QByteArray("G\xf6schenen"));
}

TEST(TextLines, UnreadableFileIsReported) {
    QStringList lines{"stale"};
    QString error;
    EXPECT_FALSE(ReadTextLines(tempFolder() + "/none.txt", lines, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(lines.isEmpty());
    const QString path = tempFolder() + "/two.txt";
    files_test::writeBytes(path, "x\ry\n");
    EXPECT_TRUE(ReadTextLines(path, lines, &error));
    EXPECT_EQ(lines, QStringList({"x", "y"}));
}

}  // namespace
