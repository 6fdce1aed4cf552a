#include "platform/ShownPart.h"

#include <algorithm>

namespace platform {

namespace {

// Texts up to this length are drawn whole: every cell and label a user
// types or reads from a sound file, measured at no cost.
constexpr qsizetype kWholeUpTo = 4096;

// How far past the width a kept part reaches, in the font's widest
// characters: the glyphs near the edge keep the neighbours their shaping
// and kerning look at, and a glyph's overhang stays covered.
constexpr int kReachChars = 8;

}  // namespace

QString ShownPart(qsizetype length, const std::function<QString(qsizetype)>& head, const QFontMetrics& fm,
                  int width) {
    const int reach = std::max(width, 0) + kReachChars * std::max(fm.maxWidth(), 1);
    // Ever longer starts of the text are measured (each twice the last) until
    // one runs past the reach: the work grows with the part kept, not with
    // the text.
    for (qsizetype n = kWholeUpTo; n < length; n *= 2) {
        QString part = head(n);
        if (part.back().isHighSurrogate()) part = head(++n);
        if (fm.horizontalAdvance(part) > reach) return part;
    }
    return head(length);
}

QString ShownPart(const QString& text, const QFontMetrics& fm, int width) {
    return ShownPart(text.size(), [&text](qsizetype n) { return n < text.size() ? text.first(n) : text; }, fm,
                     width);
}

}  // namespace platform
