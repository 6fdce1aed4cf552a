// Line splitting and decoding.  Oracles: the peak-file reader and the scan
// readers give the same lines of a file; lines written as the program
// writes them (EncodeFileText, CR LF) read back the same.
#include "FuzzSupport.h"
#include "files/ScanReaders.h"
#include "files/TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in{data, size};
    const uint8_t mode = in.byte();
    const QByteArray bytes = in.rest();

    // The readers agree on a file (the scan readers refuse NUL bytes).
    const QString path = fuzz::writeRunFile(QStringLiteral("lines.txt"), bytes);
    QStringList peakLines, scanLines;
    FUZZ_CHECK(ReadTextLines(path, peakLines), path);
    const bool scanRead = scanfile::readLines(path, scanLines);
    FUZZ_CHECK(scanRead == !bytes.contains('\0'), "NUL bytes and the scan reader");
    if (scanRead) FUZZ_CHECK(peakLines == scanLines, "the readers disagree");
    FUZZ_CHECK(FileTextLines(bytes) == peakLines, "the file and its bytes");
    // Read in pieces, the encoding learnt at the first line beyond ASCII.
    FileLineStream stream;
    FUZZ_CHECK(stream.open(path, nullptr, false), path);
    QStringList streamed;
    QStringView streamLine;
    while (stream.next(streamLine)) streamed.append(streamLine.toString());
    FUZZ_CHECK(streamed == peakLines && !stream.failed() && stream.metNul() == bytes.contains('\0'),
               "lines read in pieces");
    for (const QString& line : peakLines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'), "a line end inside a line");

    // Round trip: text lines (decoded from the input, any characters but
    // line ends) written and read back.  A byte-order mark, or the three
    // Latin-1 characters of its bytes, at the start of a line is dropped
    // by the readers: such lines do not round-trip by design.
    QString text = (mode & 1) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return 0;
    for (const QString& line : lines)
        if (line.startsWith(QChar(0xFEFF)) || line.startsWith(QStringLiteral("\u00EF\u00BB\u00BF"))) return 0;
    const QByteArray written = EncodeFileText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    FUZZ_CHECK(FileTextLines(written) == lines, "written lines do not read back");
    FUZZ_CHECK(DecodeFileText(EncodeFileText(text)) == text || text.startsWith(QChar(0xFEFF)),
               "a text does not read back");
    return 0;
}
