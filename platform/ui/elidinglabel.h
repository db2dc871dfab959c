#pragma once

// A one-line static text that shows a text too wide for it by its start
// and its end with "…" between them, and as its tooltip the whole text, or
// of a very long one its first and last thousand characters.
// It keeps the whole text (text()), however long, and never lays it out
// whole. Set the text through this class: QLabel::setText would leave the
// tooltip behind.
#include <QLabel>

class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    // What the label paints: the whole text when it fits.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The tooltip while the text does not fit, none otherwise.
    void updateToolTip();
};
