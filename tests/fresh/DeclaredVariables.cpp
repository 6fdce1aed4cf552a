/*
 * Reads the text of C++ headers and lists the names of variables declared with a leading `inline`.
 * codeOnly first strips comments and empties literals while keeping every newline, so later scans
 * never mistake a quote, slash or bracket inside text for code. declaredVariables then walks that
 * text from line starts. It skips `inline const`, `constexpr` and `namespace` and jumps past
 * operator and other function bodies. It splits declarator lists on commas outside brackets.
 * declaredInHeaders runs it on every .h file under a folder in sorted path order, pairing each
 * name with its path below the folder.
 */
#include "DeclaredVariables.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace fresh_test {

namespace {

// The text with comments removed and literals emptied ("" and ''), lines kept.
QString codeOnly(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == '/' && next == '/') {
            while (i < n && text[i] != '\n') ++i;
            // The comment's text is dropped but its newline kept, so lines in the result match
            // lines in the header.
            out += '\n';
        } else if (c == '/' && next == '*') {
            i += 2;
            while (i + 1 < n && !(text[i] == '*' && text[i + 1] == '/')) {
                if (text[i] == '\n') out += '\n';
                ++i;
            }
            ++i;
            out += ' ';
        } else if (c == '"' || c == '\'') {
            ++i;
            while (i < n && text[i] != c && text[i] != '\n') {
                // A backslash skips the escaped character, so `"a\"b"` does not end at its inner
                // quote.
                if (text[i] == '\\') ++i;
                ++i;
            }
            // Only the quote pair survives: `"a;b // c"` becomes `""`, so its ';' and '//' no
            // longer look like code.
            out += c;
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// The word that ends just before position `end` (spaces skipped).
QString wordBefore(const QString& code, qsizetype end) {
    qsizetype e = end;
    while (e > 0 && code[e - 1].isSpace()) --e;
    qsizetype b = e;
    while (b > 0 && isWordChar(code[b - 1])) --b;
    return code.mid(b, e - b);
}

// The position after the bracket that closes the one at `open`.
qsizetype afterClosing(const QString& code, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        // All three bracket kinds share one depth; if nothing closes the group, the text's size is
        // returned.
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) return i + 1;
        }
    }
    return code.size();
}

// From `i`, the position of the next ',' or ';' outside brackets.
qsizetype declaratorEnd(const QString& code, qsizetype i) {
    while (i < code.size()) {
        const QChar c = code[i];
        if (c == ',' || c == ';') return i;
        // Whole bracket groups are jumped, so the commas in `f(1, 2)` or `{"Two Theta",
        // "Intensity"}` do not end the declarator.
        if (c == '(' || c == '{' || c == '[')
            i = afterClosing(code, i);
        else
            ++i;
    }
    return i;
}

QChar nextNonSpace(const QString& code, qsizetype& i) {
    while (i < code.size() && code[i].isSpace()) ++i;
    return i < code.size() ? code[i] : QChar();
}

}  // namespace

std::vector<QString> declaredVariables(const QString& headerText) {
    const QString code = codeOnly(headerText);
    std::vector<QString> names;
    qsizetype lineStart = 0;
    while (lineStart < code.size()) {
        qsizetype i = lineStart;
        qsizetype lineEnd = code.indexOf('\n', lineStart);
        if (lineEnd < 0) lineEnd = code.size();
        lineStart = lineEnd + 1;
        while (i < lineEnd && code[i].isSpace()) ++i;
        // The first word must be exactly "inline": in "inlined" the character after the six
        // letters is a word character, and the size test guards reading code[i + 6].
        if (!code.mid(i, 7).startsWith(QLatin1String("inline")) || i + 6 >= code.size() || isWordChar(code[i + 6]))
            continue;
        i += 6;
        // Only moves i to the word after `inline`; the returned character is not needed.
        nextNonSpace(code, i);
        const qsizetype wordEnd = [&] {
            qsizetype e = i;
            while (e < code.size() && isWordChar(code[e])) ++e;
            return e;
        }();
        const QString first = code.mid(i, wordEnd - i);
        if (first == QLatin1String("const") || first == QLatin1String("constexpr") ||
            first == QLatin1String("namespace"))
            continue;
        static const QRegularExpression operatorWord(QStringLiteral("\\boperator\\b"));
        // The match is looked for only up to the line's end; a body is skipped whole so nothing
        // inside it is read as declarations.
        if (operatorWord.match(code.mid(i, lineEnd - i)).hasMatch()) {  // an operator function
            const qsizetype body = code.indexOf(QRegularExpression(QStringLiteral("[{;]")), i);
            if (body >= 0 && code[body] == '{') lineStart = std::max(lineStart, afterClosing(code, body));
            continue;
        }

        // The type, then the first declarator's name: the word before the
        // first '(', '{', '[', '=', ',' or ';' outside the type's <>.
        int angle = 0;
        for (; i < code.size(); ++i) {
            const QChar c = code[i];
            // The angle count keeps the comma in `std::array<QString, 2>` from ending the type.
            if (c == '<') ++angle;
            if (c == '>') --angle;
            if (angle == 0 && (c == '(' || c == '{' || c == '[' || c == '=' || c == ',' || c == ';')) break;
            // Inside <> a parameter list such as `std::function<QString(const QString& path)>` is
            // jumped over; the -1 offsets the loop's ++i.
            if (angle > 0 && c == '(') i = afterClosing(code, i) - 1;
        }
        if (i >= code.size()) break;
        QString name = wordBefore(code, i);
        if (code[i] == '(') {
            // Direct initialisation or a function: a function has a body (or
            // a qualifier) after its parameters.
            qsizetype after = afterClosing(code, i);
            const QChar c = nextNonSpace(code, after);
            // Example: `Direct(MaxRows + 1);` is followed by ';', so it is a variable;
            // `Function(int r) {` is followed by '{', so reading resumes after its body, even when
            // the parameters span lines as in Spread.
            if (c != ';' && c != ',') {
                lineStart = std::max(lineStart, code[after] == '{' ? afterClosing(code, after) : after);
                continue;
            }
        }
        // Each declarator: its name, then its initialiser up to ',' or ';'.
        for (;;) {
            // A declarator without a word before its terminator adds no name.
            if (!name.isEmpty()) names.push_back(name);
            i = declaratorEnd(code, i);
            if (i >= code.size() || code[i] == ';') break;
            ++i;  // past ','
            const qsizetype start = i;
            // The next name is the word before its first '=', bracket, ',' or ';': `A = 0, B =
            // f(1, 2), C = 0;` gives A, then B, then C.
            while (i < code.size() && code[i] != '=' && code[i] != '{' && code[i] != '(' && code[i] != '[' &&
                   code[i] != ',' && code[i] != ';')
                ++i;
            name = wordBefore(code, i);
            if (i == start) break;
        }
        if (i < code.size()) {
            const qsizetype end = code.indexOf('\n', i);
            // Skips the rest of the declaration's last line; for `inline int` / `Split = 1;` this
            // moves past the second line, and max never lets reading go backward.
            lineStart = std::max(lineStart, end < 0 ? code.size() : end + 1);
        }
    }
    return names;
}

std::vector<DeclaredVariable> declaredInHeaders(const QString& folder) {
    std::vector<DeclaredVariable> all;
    QDirIterator it(folder, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) files << it.next();
    // Sorting gives a fixed order whatever order the directory iteration yields.
    files.sort();
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QString& name : declaredVariables(QString::fromUtf8(f.readAll())))
            all.push_back({name, path.mid(folder.size() + 1)});
    }
    return all;
}

}  // namespace fresh_test
