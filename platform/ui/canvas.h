#pragma once

// Shows a backdrop picture at its top-left corner, enabled or not.
#include <QPixmap>
#include <QWidget>

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    void SetBackdrop(const QPixmap& picture);
    QPixmap Backdrop() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap backdrop_;
};
