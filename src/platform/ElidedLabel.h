// A one-line label that keeps its whole text but, when the text is wider
// than the label, shows it shortened in the middle ("Quartz__R04...3098.rruff")
// so that its start and its end stay readable; the whole text is then its
// tool tip.
#pragma once

#include <QLabel>

namespace platform {

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as it is drawn now: the whole text when it fits.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace platform
