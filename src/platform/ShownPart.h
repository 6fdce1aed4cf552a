// The part of a one-line text that can show in a given width: laying out a
// text of millions of characters (a cell or a line of a damaged file) to
// draw the few that fit would hold the program for many seconds.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <functional>

namespace platform {

// `text`, drawn from its start in the font of `fm`, cut well past `width`
// pixels: the characters it keeps are drawn where the whole text draws them,
// those it drops start far beyond the width.  A text of a few thousand
// characters or less comes back whole, without being measured.  (A cut
// inside a long run of right-to-left script orders that run's shown part as
// a run of its own.)
QString ShownPart(const QString& text, const QFontMetrics& fm, int width);
// The same for a text of `length` characters of which `head(n)` gives the
// first n, for a text kept elsewhere than in a QString.
QString ShownPart(qsizetype length, const std::function<QString(qsizetype)>& head, const QFontMetrics& fm,
                  int width);

}  // namespace platform
