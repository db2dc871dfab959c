#pragma once

// The one menu bar: File, Edit and Game. Items carry their names as
// objectName, so handlers are bound and items looked up by name.
#include <QMenuBar>

class QAction;

class mainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // The single menu bar, built on first use.
    static mainMenuBar* instance();
    ~mainMenuBar() override;

    // The menu or item of that name, or nullptr.
    QAction* item(const QString& name) const;

private:
    mainMenuBar();
};
