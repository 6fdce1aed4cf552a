// Delimited text import: separators into tabs and the rows of a text file.
// Oracles: a separator becomes a tab and nothing else changes; the rows are
// the file's lines from the chosen one, each within the sheet's columns.
#include "FuzzSupport.h"
#include "files/Import2.h"
#include "files/TextLines.h"
#include "platform/Vb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in{data, size};
    static const QString delimiters[] = {",", " ", "\t", ";", "notreq", "fixed"};
    const QString& delimiter = delimiters[in.byte() % 6];
    const QString startRow = QString::fromLatin1(QByteArray(1, char(in.byte() % 12 + '0')));
    const QStringList lines = FileTextLines(in.rest());

    for (const QString& line : lines) {
        const QString tabbed = SeparatorsToTabs(line, delimiter);
        if (delimiter == "notreq") {
            FUZZ_CHECK(tabbed == line, line);
        } else if (delimiter == "fixed") {
            FUZZ_CHECK(QString(tabbed).replace(u'\t', u' ') == QString(line).replace(u'\t', u' '), line);
        } else {
            FUZZ_CHECK(tabbed == QString(line).replace(delimiter, QStringLiteral("\t")), line);
        }
    }

    const scanfile::ScanRows rows = ImportTextRows(lines, startRow, delimiter);
    const int first = std::max(1, int(vb::Val(startRow)));
    FUZZ_CHECK(rows.ok() == (first <= lines.size()), "the first line to import");
    if (!rows.ok()) return 0;
    FUZZ_CHECK(!rows.rows.empty() && int(rows.rows.size()) <= lines.size() - first + 1, "row count");
    for (size_t i = 0; i < rows.rows.size(); ++i) FUZZ_CHECK(rows.rows.count(i) >= 1 && rows.rows.count(i) <= 100, "cells");
    const QStringList head = SeparatorsToTabs(lines.at(first - 1), delimiter).split(u'\t');
    FUZZ_CHECK(rows.rows[0] == head.mid(0, 100), "the first row is its line as it stands");
    return 0;
}
