// Settings files far larger than the program writes, or edited by hand in
// another letter case: start-up and shutdown stay quick and a wavelength
// count the store cannot hold is a bad value.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "platform/Settings.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

QString iniPath() { return settingsFolder() + "/Korvane.ini"; }

void writeIni(const QByteArray& text) {
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    setSettingsFolder(settingsFolder());  // reopen the store on the file
}

QString readIni() {
    setSettingsFolder(settingsFolder());  // flush
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Starts the frame on the store, closes it again; the time both took.
qint64 startAndClose() {
    QElapsedTimer timer;
    timer.start();
    MDIForm1* f = createFrame();
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    f->close();
    EXPECT_TRUE(f->settingsWritten());
    destroyFrame();
    return timer.elapsed();
}

// The factory store as the program writes it, with every section and key
// name in lower case, as a hand-edited file may have them.
QByteArray lowerCaseStore(const QByteArray& wavelengths) {
    resetProgramState();
    startAndClose();
    QString ini = readIni();
    const QRegularExpression names(QStringLiteral("^(\\[[^\\]]*\\]|[^=\\n]*=)"), QRegularExpression::MultilineOption);
    QString out;
    qsizetype last = 0;
    for (auto it = names.globalMatch(ini); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += ini.mid(last, m.capturedStart() - last) + m.captured().toLower();
        last = m.capturedEnd();
    }
    out += ini.mid(last);
    out.replace(QRegularExpression(QStringLiteral("\\[wavelengths\\][^\\[]*")), QString());
    out.replace(QStringLiteral("dcol=3"), QStringLiteral("dcol=7"));
    return out.toUtf8() + "[wavelengths]\n" + wavelengths;
}

TEST(SettingsScale, AWavelengthCountTheStoreCannotHoldFallsBackForItselfAlone) {
    struct Case {
        const char* name;
        QByteArray wavelengths;
        int count;
        QStringList entries;  // 1 on
    } cases[] = {
        {"a count of 32767 beside one entry", "number=32767\nwavelength1=CuKa=1.541838\n", 0, {}},
        {"a count past the entries the store holds", "number=3\nwavelength1=CuKa=1.541838\n", 3,
         {"CuKa=1.541838", "", ""}},
        {"a count of 32768", "number=32768\n", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(lowerCaseStore(c.wavelengths));
        resetProgramState();
        const qint64 ms = startAndClose();
        EXPECT_LT(ms, 10000);
        // Read as the frame started:
        EXPECT_EQ(WaveCount, c.count);
        EXPECT_EQ(DCol, 7) << "the other settings keep their stored values";
        for (int i = 1; i <= c.entries.size(); ++i) EXPECT_EQ(Wavelengths.at(size_t(i)), c.entries[i - 1]);
        // and written back at the close under one spelling each.
        const QString ini = readIni();
        EXPECT_EQ(ini.count(QRegularExpression("^number=", QRegularExpression::CaseInsensitiveOption |
                                                                QRegularExpression::MultilineOption)),
                  1);
        EXPECT_TRUE(ini.contains("\nNumber=" + QString::number(c.count))) << ini.toStdString();
    }
}

// Every read and write of a key costs the same whatever the store holds: a
// list of 20000 wavelengths, written in lower case, is read at start-up and
// written back at shutdown in moments.
TEST(SettingsScale, ALongWavelengthListInAnotherLetterCaseStartsAndClosesQuickly) {
    constexpr int n = 20000;
    QByteArray list = "number=" + QByteArray::number(n) + "\n";
    for (int i = 1; i <= n; ++i) list += "wavelength" + QByteArray::number(i) + "=W" + QByteArray::number(i) + "\n";
    writeIni(lowerCaseStore(list));
    resetProgramState();
    const qint64 ms = startAndClose();
    EXPECT_LT(ms, 20000);
    EXPECT_EQ(WaveCount, n);
    EXPECT_EQ(Wavelengths.at(n), "W20000");
    const QString ini = readIni();
    EXPECT_TRUE(ini.contains("\nWavelength20000=W20000\n"));
    EXPECT_FALSE(ini.contains("wavelength20000="));
}

}  // namespace
