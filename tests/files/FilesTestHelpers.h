// Helpers shared by the peak-file tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "sheet/Main1.h"

namespace files_test {

inline MDIForm1* startFrame() {
    // Creates and shows the frame and waits until it is active before the test drives its menus.
    MDIForm1* f = createFrame();
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    // An unopenable file gives an empty array, so a missing file and an empty one read alike.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A peak file: the header lines, then the rows, each ended by `lineEnd`.
inline QByteArray peakFile(const QStringList& rows, const QByteArray& lineEnd = "\r\n",
                           const QString& radiation = QStringLiteral("CuKa=1.541838"),
                           const QString& header = QStringLiteral("Korvane File")) {
    // Three header lines, the heading, a fixed second line and the radiation, each ended like the
    // rows.
    QByteArray out = header.toLatin1() + lineEnd + "05/06/2023" + lineEnd + radiation.toLatin1() + lineEnd;
    for (const QString& r : rows) out += r.toLatin1() + lineEnd;
    return out;
}

// The files in a folder.
inline QStringList folderEntries(const QString& folder) {
    // Hidden files are listed too and . and .. left out, so leftover files show in counts.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace files_test
