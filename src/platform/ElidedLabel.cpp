/*
 * Draws the label's text on one line, elided in the middle to the width left inside margins and
 * indent. It answers tool tip events with the whole text only while that text is shortened.
 * paintEvent and event both go through shownText, so what is drawn and when the tip appears always
 * agree.
 */
#include "platform/ElidedLabel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace platform {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

QString ElidedLabel::shownText() const {
    // The room is the contents width less margin and indent on both sides, clamped so it never
    // goes below 0.
    const int room = contentsRect().width() - 2 * margin() - 2 * indent();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, room));
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.setPen(palette().color(foregroundRole()));
    // QLabel's own painting is replaced entirely: only the elided text is drawn, in the foreground
    // colour, with the label's alignment.
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, shownText());
}

bool ElidedLabel::event(QEvent* e) {
    // The whole text as tool tip, only while it does not fit.
    if (e->type() == QEvent::ToolTip) {
        const QString shown = shownText();
        // When the text fits, any open tip is hidden and the event is reported handled.
        if (shown == text()) {
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(e);
}

}  // namespace platform
