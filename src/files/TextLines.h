// Text files as the program reads and writes them: 8-bit text in Latin-1
// unless the bytes are valid UTF-8, lines ended by CR LF, CR or LF.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The text of a file's bytes: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is dropped), Latin-1 otherwise.
QString DecodeFileText(const QByteArray& bytes);

// True when the bytes hold characters beyond ASCII and are valid UTF-8 (they
// are then read as UTF-8).
bool ReadsAsUtf8(const QByteArray& bytes);

// The bytes a text is written as: Latin-1 when every character fits (and
// the bytes would not be read back as UTF-8), UTF-8 otherwise, so that
// DecodeFileText gives the text back.
QByteArray EncodeFileText(const QString& text);

// Splits a text into lines; a line ends at CR LF, at CR or at LF.  A line end
// at the very end of the text starts no further line, so "a\r\nb\r\n" and
// "a\r\nb" are both two lines and an empty text is none.
QStringList SplitTextLines(const QString& text);

// The lines of a file's bytes: split at CR LF, CR or LF as SplitTextLines
// does, each line decoded as the whole file reads (DecodeFileText).  A
// byte-order mark (the bytes EF BB BF) at the start of any line is dropped,
// so that files joined one after another read as one.
QStringList FileTextLines(const QByteArray& bytes);

// The lines of a file's bytes one at a time, split and decoded as
// FileTextLines does, without a string per line: each line is decoded into a
// buffer the reader keeps, and the view it gives stays valid until the next
// call.  The bytes must outlive the reader.  Only the bytes of the lines
// given are looked at: the encoding of the whole file is learnt when a line
// first holds a byte beyond ASCII (before that, both encodings read alike).
class FileLineReader {
public:
    explicit FileLineReader(QByteArrayView bytes) : m_bytes(bytes) {}
    // The next line; false after the last one.
    bool next(QStringView& line);
    // Bytes not yet read.
    qsizetype bytesLeft() const { return m_bytes.size() - m_pos; }
    // True once a line given held a NUL byte.
    bool metNul() const { return m_nul; }

private:
    QByteArrayView m_bytes;
    enum class Encoding { Unknown, Utf8, Latin1 } m_encoding = Encoding::Unknown;
    bool m_nul = false;
    qsizetype m_pos = 0;
    std::vector<char16_t> m_buffer;  // the line given, decoded
};

// The lines of a file read in pieces, split and decoded as FileLineReader
// does, without holding the whole file (the view of a line stays valid until
// the next call).  Opened with its lines counted, a first reading learns the
// file's encoding and counts its lines; opened without, only the pieces that
// hold the lines asked for are read (the rest of the file is read once only
// if a line holds a byte beyond ASCII, to learn the encoding), so that a
// reading stopped early never reads the bytes after it.
class FileLineStream {
public:
    static constexpr qsizetype kPiece = qsizetype(1) << 16;  // bytes read at a time

    // False when the file cannot be opened or read (`error` then holds the
    // system's description).
    bool open(const QString& path, QString* error = nullptr, bool countLines = true);
    // The next line; false after the last one or when reading fails (failed()).
    bool next(QStringView& line);
    // The lines of the whole file (opened with its lines counted).
    qsizetype lineCount() const { return m_lines; }
    bool failed() const { return m_failed; }
    // Bytes not yet given as lines.
    qsizetype bytesLeft() const { return m_size - m_given; }
    // True once a line given held a NUL byte.
    bool metNul() const { return m_nul; }

private:
    bool refill();
    QStringView decode(qsizetype from, qsizetype to);
    bool restIsUtf8(qsizetype from);
    QFile m_file;
    QByteArray m_bytes;  // bytes read and not yet given as lines, from m_pos
    qsizetype m_pos = 0;
    qsizetype m_scan = 0;  // where the search for the next line end goes on
    qsizetype m_size = 0;   // of the file
    qsizetype m_given = 0;  // bytes given as lines
    bool m_end = false;
    enum class Encoding { Unknown, Utf8, Latin1 } m_encoding = Encoding::Unknown;
    bool m_nul = false;
    bool m_failed = false;
    qsizetype m_lines = 0;
    std::vector<char16_t> m_buffer;  // the line given, decoded
};

// The bytes of a file.  False when the file cannot be opened or read (a
// missing file, a folder, no permission, too large to hold); `error` then
// holds the system's description.
bool ReadFileBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);

// Reads a whole text file into lines (FileTextLines).  False when the file cannot be opened
// or read (a missing file, a folder, no permission, too large to hold);
// `error` then holds the system's description.
bool ReadTextLines(const QString& path, QStringList& lines, QString* error = nullptr);
