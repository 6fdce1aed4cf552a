// Reading printed PDF files in tests: the page count and size (pdfinfo) and
// the text and the boxes of its words (pdftotext), both of poppler-utils;
// runTool runs any other tool of them.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testing_support {

inline QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfInfo {
    int pages = 0;
    double width = 0, height = 0;  // points, first page
};

inline PdfInfo pdfInfo(const QString& file) {
    PdfInfo info;
    const QString out = runTool("pdfinfo", {file});
    QRegularExpressionMatch m = QRegularExpression(R"(Pages:\s+(\d+))").match(out);
    if (m.hasMatch()) info.pages = m.captured(1).toInt();
    m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(out);
    if (m.hasMatch()) {
        info.width = m.captured(1).toDouble();
        info.height = m.captured(2).toDouble();
    }
    return info;
}

// The text of one page (0: every page), laid out as printed.
inline QString pdfText(const QString& file, int page = 0) {
    QStringList args{"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    return runTool("pdftotext", args << file << "-");
}

// Every word with its box on the page (pdftotext -bbox), as XHTML.
inline QString pdfBoxes(const QString& file) { return runTool("pdftotext", {"-bbox", file, "-"}); }

}  // namespace testing_support
