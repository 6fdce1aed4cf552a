// The shared text-line reader.
#include <gtest/gtest.h>

#include <QAction>

#include "files/FilesTestHelpers.h"
#include "files/ScanReaders.h"
#include "files/TextLines.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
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

// The peak file and the scan readers read their lines in pieces: lines, line
// ends and characters cut by the end of a piece come out as a whole reading
// gives them, whether the lines are counted first or the encoding is learnt
// only at the first line beyond ASCII (which may lie before or after a cut).
TEST(TextLines, AFileReadInPiecesGivesTheLinesOfTheWholeBytes) {
    constexpr qsizetype kPiece = FileLineStream::kPiece;
    const QByteArray fill(kPiece - 1, 'x');
    const QByteArray bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"no end", "a\r\nb"},
        {"CR LF cut", fill + "\r\nnext"},
        {"CR at the very end", fill + "\r"},
        {"LF after a piece", fill + "y\nz\r"},
        {"UTF-8 character cut", fill + "\xC3\xB6\r\n\xCE\xB1"},
        {"three-byte character cut", QByteArray(kPiece - 2, 'x') + "\xE2\x82\xAC\n"},
        {"cut character never ends: Latin-1", fill + "\xC3"},
        {"Latin-1", "G\xf6schenen\r\n\xC3"},
        {"marks", bom + "a\r\n" + bom + "b"},
        {"a line longer than a piece", QByteArray(3 * kPiece, 'L') + "\r\n1"},
        {"UTF-8 learnt in the second piece", fill + "\r\nA\xC3\xB6\r\n" + QByteArray(kPiece, 'y') + "\xCE\xB1"},
        {"Latin-1 learnt before a piece with bad UTF-8", "\xC3\xB6\r\n" + fill + "\r\n\xF6"},
    };
    for (const Case& c : cases) {
        const QStringList whole = FileTextLines(c.bytes);
        for (const bool counted : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (counted ? ", counted" : ", not counted"));
            const QString path = tempFolder() + "/pieces.txt";
            files_test::writeBytes(path, c.bytes);
            FileLineStream stream;
            ASSERT_TRUE(stream.open(path, nullptr, counted));
            QStringList lines;
            QStringView line;
            while (stream.next(line)) lines.append(line.toString());
            EXPECT_FALSE(stream.failed());
            if (counted) {
                EXPECT_EQ(stream.lineCount(), whole.size());
            }
            EXPECT_EQ(stream.bytesLeft(), 0);
            EXPECT_TRUE(lines == whole);
        }
    }
    FileLineStream missing;
    QString error;
    EXPECT_FALSE(missing.open(tempFolder() + "/none.txt", &error));
    EXPECT_FALSE(error.isEmpty());
}

// Two UTF-8 files joined: the second one's byte-order mark stands at the
// start of a line.  Every reader drops it there, whatever the encoding.
TEST(TextLines, AByteOrderMarkAtTheStartOfAnyLineIsDropped) {
    const QByteArray bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"joined UTF-8", bom + "a\r\n1\r\n" + bom + "20.86,5\r\n", {"a", "1", "20.86,5"}},
        {"after LF and CR", "x\n" + bom + "y\r" + bom + "\xc3\xb6", {"x", "y", QString::fromUtf8("\xc3\xb6")}},
        {"Latin-1 file", "\xf6\r\n" + bom + "1", {QString::fromLatin1("\xf6"), "1"}},
        {"a mark alone on a line", "a\r\n" + bom + "\r\nb", {"a", "", "b"}},
        {"inside a line it stays", "a" + bom + "b", {QString::fromUtf8("a\xEF\xBB\xBF" "b")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tempFolder() + "/joined.txt";
        files_test::writeBytes(path, c.bytes);
        QStringList peakLines, scanLines;
        ASSERT_TRUE(ReadTextLines(path, peakLines));
        ASSERT_TRUE(scanfile::readLines(path, scanLines));
        EXPECT_EQ(peakLines, c.lines);
        EXPECT_EQ(scanLines, c.lines);
    }

    // Through the menus: the scan import and the peak file give cells that
    // read as their numbers.
    MDIForm1* f = files_test::startFrame();
    const QString csv = tempFolder() + "/joined.csv";
    files_test::writeBytes(csv, bom + "Two-Theta,Intensity\r\n10.5,5\r\n" + bom + "20.86,7\r\n");
    {
        testing_support::DialogScript script;
        script.chooseFile(csv, 4);
        f->menuItem("mnuImport")->trigger();
    }
    EXPECT_EQ(ActiveSheet()->Grid1->GetText(1, 3), "20.86");
    EXPECT_FLOAT_EQ(vb::ValS(ActiveSheet()->Grid1->GetText(1, 3)), 20.86f);

    const QString kvn = tempFolder() + "/joined.kvn";
    files_test::writeBytes(kvn, bom + files_test::peakFile({"Two-Theta\tIntensity", "10.5\t5"}) + bom +
                                    "26.64\t100\r\n");
    {
        testing_support::DialogScript script;
        script.chooseFile(kvn, 1);
        f->menuItem("mnuOpen")->trigger();
    }
    EXPECT_EQ(ActiveSheet()->Grid1->GetText(1, 3), "26.64");
}

}  // namespace
