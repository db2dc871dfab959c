#pragma once

// A filled circle (ellipse in its rectangle) with no border.
#include <QColor>
#include <QWidget>

class Oval : public QWidget {
    Q_OBJECT
public:
    explicit Oval(QWidget* parent = nullptr);
    QColor FillColor() const;
    void SetFillColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};
