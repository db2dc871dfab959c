#pragma once

// A one-line static text that shows a text too wide for it by its start
// and its end with "…" between them, and as its tooltip the whole text, or
// of a very long one its first and last thousand characters. A label that
// keeps the last sentence shows a text of several sentences by its start and
// its whole last sentence, while that sentence leaves room for the text's
// first word.
// It keeps the whole text (text()), however long, and never lays it out
// whole. Both the shown text and the tooltip are made from text() when they
// are wanted, so they follow it however it was set.
#include <QLabel>

class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(const QString& text, QWidget* parent = nullptr);

    // What the label paints: the whole text when it fits.
    QString shownText() const;

    // A report ends with what it adds last (a count of lines, a warning):
    // that sentence is the one part that must not be cut away.
    void SetKeepsLastSentence(bool keeps);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool keepsLastSentence_ = false;

    // The tooltip while the text does not fit, none otherwise.
    QString wholeTextTip() const;
};
