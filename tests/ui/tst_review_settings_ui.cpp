// The two settings windows control by control, their modality as the main
// window feels it, the start-up handler of a main window made anew, and what
// each settings write does when the disk refuses bytes.
#include "database/g.h"
#include "database/prefsfile.h"
#include "mainwindow/mainwindow.h"
#include "platform/bevelbutton.h"
#include "platform/machine.h"
#include "platform/oval.h"
#include "settings/preferences.h"
#include "settings/zembrinini.h"
#include "settings/zembrinprefs.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using testfiles::DiskRefuses;
using testfiles::entries;
using testfiles::readBytes;
using testfiles::writeBytes;
using uitest::backupCopy;
using uitest::preferencesFile;

// A settings file of 19 lines with these first seven values.
QByteArray iniWith(const QStringList& firstSeven)
{
    // The count starts at the number of values given, so with seven values the rest read "BTN 7"
    // onward, up to lineCount − 1.
    QStringList values = firstSeven;
    for (int n = values.size(); n < zembrinini::lineCount; ++n)
        values.append(QStringLiteral("BTN %1").arg(n));
    // Joined with CRLF line ends, as the settings file is written.
    return zembrinini::Compose(values, "\r\n");
}

// A one-game database with CRLF line ends.
const QByteArray database = "_S ULUS-10041\r\n_G Game [US]\r\n_C1 Cheat\r\n_L 0x00000000 0x00000001\r\n\r\n";
// A different game with LF line ends, so a backup or restore shows which bytes ended up where.
const QByteArray olderCopy = "_S ULES-00001\n_G Older [EU]\n_C0 Other\n_L 0x00000002 0x00000003\n\n";
// QColor::name gives "#rrggbb", which is the form lampColour() returns.
const QString green = QColor(0x00, 0xFF, 0x00).name();
const QString red = QColor(0xFF, 0x00, 0x00).name();

// One control as the window table gives it. parent is "" for the window.
struct Control {
    // The class name as metaObject reports it, so a subclass does not match.
    QString kind;
    // Object name of the direct parent widget.
    QString parent;
    QRect rect;            // in the window's content
    QString caption;
    int pixelSize;         // 0: the system font at its default size
    int alignment;         // horizontal alignment of a static text, else 0
    bool enabled;
};

// Checks one control by object name: its class, its parent, where it sits in window coordinates,
// whether it is visible and enabled, and its caption, text style and font.
void compareControl(QWidget* window, const QString& name, const Control& c)
{
    QWidget* control = window->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), c.kind);
    QWidget* parent = c.parent.isEmpty() ? window : window->findChild<QWidget*>(c.parent);
    QVERIFY(parent);
    QCOMPARE(control->parentWidget(), parent);
    // Mapping the control's origin to the window compares nested controls in window coordinates,
    // whatever their parent.
    QCOMPARE(QRect(control->mapTo(window, QPoint(0, 0)), control->size()), c.rect);
    QVERIFY(control->isVisible());
    QCOMPARE(control->isEnabled(), c.enabled);

    if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), c.caption);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), c.caption);
        // Only the horizontal bits are compared; vertical alignment is left free.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), c.alignment);
        QVERIFY(!label->wordWrap());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    const QFont font = control->font();
    QCOMPARE(font.family(), QApplication::font().family());
    QVERIFY(!font.bold());
    QVERIFY(!font.italic());
    // A nonzero size must be set on the control. Zero means the control has no font of its own, so
    // WA_SetFont, set by setFont, must be off.
    if (c.pixelSize != 0)
        QCOMPARE(font.pixelSize(), c.pixelSize);
    else
        QVERIFY2(!control->testAttribute(Qt::WA_SetFont), qPrintable(name + QStringLiteral(" has a font of its own")));
    // Nothing of the caption is cut off (a check box's box included).
    if (!c.caption.isEmpty())
        QVERIFY2(control->sizeHint().width() <= control->width(), qPrintable(name));
}

} // namespace

// Lets Control be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Control)

class tst_review_settings_ui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls initTestCase once, and init and cleanup around each test function and data
    // row.
    void initTestCase();
    void init();
    void cleanup();

    void zembrinprefs_controls_data();
    void zembrinprefs_controls();
    void preferences_controls_data();
    void preferences_controls();
    void bothWindows_fixedWithCloseAndMinimizeBoxes();
    void settingsWindow_blocksClicksOnMainWindow_data();
    void settingsWindow_blocksClicksOnMainWindow();

    void mainWindowAnew_readsPreferencesAgain();
    void mainWindowAnew_preferencesGone_createdWithDefaults_valuesKept();

    void zbSave_diskRefuses_reportsAndKeepsFile();
    void backup_diskRefuses_keepsOldCopyAndDate();
    void restore_diskRefuses_keepsDatabase();
    void selectCheat_diskRefuses_keepsLocation();
    void autoLoadBox_diskRefuses_keepsFileAndBox();

private:
    // Writes the given settings file to a fake card, opens the main window and triggers the
    // settings action; callers check the result before using it.
    zembrinprefs* openPluginSettings(const QByteArray& ini);
    // Writes a preferences file with this location, auto-load off and no backup date, then opens
    // Preferences.
    Preferences* openPreferences(const QString& location);
    // The main window's status message, where every result below is reported.
    QString reportText() const { return mainWindow::existing()->message->text(); }
    // Colour name of the msg1 lamp.
    QString lampColour() const { return mainWindow::existing()->msg1->FillColor().name(); }

    // Holds HOME for the whole run.
    QTemporaryDir home_;
    // A fresh folder for each test; replacing it in init deletes the previous folder.
    std::unique_ptr<QTemporaryDir> dir_;
};

void tst_review_settings_ui::initTestCase()
{
    // Qt's test folders live under HOME: keep other test programs out.
    QVERIFY(home_.isValid());
    // Set before any test opens a window, so every path built from HOME falls inside home_.
    qputenv("HOME", QFile::encodeName(home_.path()));
}

void tst_review_settings_ui::init()
{
    uitest::resetAll();
    // The reset runs before the new folder is made.
    dir_ = std::make_unique<QTemporaryDir>();
}

// The settings windows are children of the main window: gone before it.
void tst_review_settings_ui::cleanup()
{
    // Guarded pointers become null if a window is destroyed together with another, so delete on
    // them is then a no-op. Collecting first also keeps the top-level list from changing while it
    // is walked.
    QList<QPointer<QWidget>> windows;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<Preferences*>(top) || qobject_cast<zembrinprefs*>(top))
            windows.append(top);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

zembrinprefs* tst_review_settings_ui::openPluginSettings(const QByteArray& ini)
{
    // The card folder has a dh subfolder holding the settings file. Both the boot folder and the
    // card are reported as mounted volumes.
    const QString card = dir_->filePath(QStringLiteral("card"));
    QDir().mkpath(card + QStringLiteral("/dh"));
    writeBytes(card + QStringLiteral("/dh/Zembrin.ini"), ini);
    platform::setMountedVolumesForTest(QStringList{dir_->filePath(QStringLiteral("boot")), card});
    mainWindow* w = uitest::openMainWindow();
    w->prefsButton->trigger();
    return zembrinprefs::existing();
}

// Start-up with this location (auto-load off), then the Preferences window.
Preferences* tst_review_settings_ui::openPreferences(const QString& location)
{
    writeBytes(preferencesFile(), prefsfile::Compose(location, false, QStringLiteral("Never")));
    uitest::openMainWindow();
    return uitest::openPreferences();
}

void tst_review_settings_ui::zembrinprefs_controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Control>("control");

    // Horizontal alignment flags, as compareControl masks them.
    const int centre = Qt::AlignHCenter;
    const int left = Qt::AlignLeft;
    // A pixel size of 0 means the system font, so each of these controls must have no font of its
    // own.
    QTest::newRow("Placard1") << "Placard1" << Control{"QFrame", "", {20, 22, 260, 234}, "", 0, 0, true};
    QTest::newRow("zb_cheat") << "zb_cheat" << Control{"QCheckBox", "Placard1", {62, 49, 126, 20}, "Enable Cheats", 0, 0, true};
    QTest::newRow("zb_dump") << "zb_dump" << Control{"QCheckBox", "Placard1", {62, 72, 126, 20}, "Enable Dump", 0, 0, true};
    QTest::newRow("zb_clear") << "zb_clear"
                              << Control{"QCheckBox", "Placard1", {62, 94, 176, 20}, "Clear Menu Background", 0, 0, true};
    QTest::newRow("zb_usb") << "zb_usb" << Control{"QCheckBox", "Placard1", {62, 116, 176, 20}, "USB Enabled", 0, 0, true};
    QTest::newRow("zb_cpu") << "zb_cpu" << Control{"QComboBox", "Placard1", {53, 174, 80, 20}, "", 0, 0, true};
    QTest::newRow("zb_bus") << "zb_bus" << Control{"QComboBox", "Placard1", {163, 174, 80, 20}, "", 0, 0, true};
    QTest::newRow("zb_controller") << "zb_controller" << Control{"QComboBox", "Placard1", {188, 208, 80, 20}, "", 0, 0, true};
    QTest::newRow("StaticText1") << "StaticText1"
                                 << Control{"QLabel", "Placard1", {43, 148, 100, 20}, "CPU Speed", 0, centre, true};
    QTest::newRow("StaticText2") << "StaticText2"
                                 << Control{"QLabel", "Placard1", {152, 148, 100, 20}, "Bus Speed", 0, centre, true};
    QTest::newRow("StaticText3") << "StaticText3"
                                 << Control{"QLabel", "Placard1", {33, 209, 155, 20}, "Controller Check Delay", 0, left, true};
    QTest::newRow("zb_save") << "zb_save" << Control{"BevelButton", "", {173, 259, 107, 28}, "Save Changes", 0, 0, true};
}

void tst_review_settings_ui::zembrinprefs_controls()
{
    QFETCH(QString, name);
    QFETCH(Control, control);

    // Values that leave every control as the builder made it.
    zembrinprefs* window = openPluginSettings(iniWith({"0", "0", "0", "0", "0", "0", "1"}));
    QVERIFY(window);
    compareControl(window, name, control);
    // A failed QVERIFY inside compareControl returns only from compareControl, so the test has to
    // stop here itself.
    if (QTest::currentTestFailed())
        return;
    if (auto* box = qobject_cast<QCheckBox*>(window->findChild<QWidget*>(name)))
        QVERIFY(!box->isChecked());
    if (auto* popup = qobject_cast<QComboBox*>(window->findChild<QWidget*>(name)))
        QCOMPARE(popup->currentIndex(), 0);
}

void tst_review_settings_ui::preferences_controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Control>("control");

    const int centre = Qt::AlignHCenter;
    QTest::newRow("btn_close") << "btn_close" << Control{"QPushButton", "", {318, 269, 80, 20}, "Close", 0, 0, true};
    QTest::newRow("selectCheat") << "selectCheat"
                                 << Control{"BevelButton", "", {141, 14, 136, 22}, "Select a Cheat File", 12, 0, true};
    // Backup and Restore are disabled on first run, as is the auto-load box.
    QTest::newRow("backupDB") << "backupDB" << Control{"BevelButton", "", {104, 98, 99, 22}, "Backup", 12, 0, false};
    QTest::newRow("restoreDB") << "restoreDB" << Control{"BevelButton", "", {215, 98, 99, 22}, "Restore", 12, 0, false};
    QTest::newRow("lastBackupText") << "lastBackupText"
                                    << Control{"QLabel", "", {20, 132, 378, 20}, "Last Backup: Never", 0, centre, true};
    QTest::newRow("autoloadcheck") << "autoloadcheck"
                                   << Control{"QCheckBox", "", {135, 66, 148, 20}, "AutoLoad on Open", 0, 0, false};
    QTest::newRow("cheatLocation") << "cheatLocation" << Control{"QLabel", "", {20, 46, 378, 13}, "", 10, centre, true};
}

void tst_review_settings_ui::preferences_controls()
{
    QFETCH(QString, name);
    QFETCH(Control, control);

    // First run: the window as the builder made it.
    uitest::openMainWindow();
    Preferences* window = uitest::openPreferences();
    QVERIFY(window);
    compareControl(window, name, control);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!window->autoloadcheck->isChecked());
    // Close is not a default button, so Return does not close the window.
    QVERIFY(!window->btn_close->isDefault());
    QVERIFY(!window->btn_close->autoDefault());
}

void tst_review_settings_ui::bothWindows_fixedWithCloseAndMinimizeBoxes()
{
    zembrinprefs* plugin = openPluginSettings(iniWith({"0", "0", "0", "0", "0", "0", "1"}));
    QVERIFY(plugin);
    QCOMPARE(plugin->windowTitle(), QStringLiteral("Zembrin Preferences"));
    // Minimum, maximum and current size are equal, so the window cannot be resized.
    QCOMPARE(plugin->size(), QSize(300, 289));
    QCOMPARE(plugin->minimumSize(), QSize(300, 289));
    QCOMPARE(plugin->maximumSize(), QSize(300, 289));
    QVERIFY(plugin->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(plugin->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(plugin->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!plugin->isFullScreen());
    // processEvents lets the close finish before Preferences opens on the same main window.
    plugin->close();
    QApplication::processEvents();

    Preferences* prefs = uitest::openPreferences();
    QVERIFY(prefs);
    QCOMPARE(prefs->windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(prefs->minimumSize(), QSize(418, 309));
    QCOMPARE(prefs->maximumSize(), QSize(418, 309));
    // Qt::Dialog, unlike the plug-in settings window, whose type is not checked.
    QCOMPARE(prefs->windowType(), Qt::Dialog);
    QVERIFY(prefs->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(prefs->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(prefs->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void tst_review_settings_ui::settingsWindow_blocksClicksOnMainWindow_data()
{
    QTest::addColumn<bool>("pluginSettings");
    QTest::newRow("Preferences") << false;
    QTest::newRow("plug-in settings") << true;
}

void tst_review_settings_ui::settingsWindow_blocksClicksOnMainWindow()
{
    QFETCH(bool, pluginSettings);

    const QString path = dir_->filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, database));
    QPointer<QWidget> window;
    if (pluginSettings)
        window = openPluginSettings(iniWith({"0", "0", "0", "0", "0", "0", "1"}));
    else
        window = openPreferences(QStringLiteral("None"));
    QVERIFY(window);
    mainWindow* w = mainWindow::existing();

    // A real click, through the window system, on the toolbar's Open.
    QToolButton* open = nullptr;
    // The toolbar button that shows the Open action is found by its action, not by a name.
    for (QToolButton* button : w->findChildren<QToolButton*>()) {
        if (button->defaultAction() == w->openDBButton)
            open = button;
    }
    QVERIFY(open);
    const QPoint where = open->mapTo(w, open->rect().center());
    // The next file chooser returns this path, so a click that gets through loads the database.
    platform::queueChosenFileForTest(path);
    // Clicking through the window handle goes through the window system, where a modal window
    // blocks it; clicking the widget directly would bypass that.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, where);
    // No file was opened, so the click was blocked.
    QVERIFY(g::f.isEmpty());

    // Once the window is closed the same click opens the database.
    window->close();
    // Closing destroys the window, and the guarded pointer turns null once that happens.
    QTRY_VERIFY(!window);
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, where);
    QCOMPARE(g::f, path);
}

// Closes the main window and opens a new one, as its accessor does.
static mainWindow* reopenMainWindow()
{
    // The guarded pointer reveals whether the close really destroyed the old window.
    QPointer<mainWindow> old = mainWindow::existing();
    old->close();
    // Processes the deleteLater calls that the close queued, so the old window is gone before the
    // new one is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // nullptr, which the caller checks, if the old window survives or another window is still
    // reported.
    if (old || mainWindow::existing())
        return nullptr;
    return uitest::openMainWindow();
}

void tst_review_settings_ui::mainWindowAnew_readsPreferencesAgain()
{
    const QString path = dir_->filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, database));
    // Auto-load is on, so the start-up handler loads this database.
    QVERIFY(writeBytes(preferencesFile(), prefsfile::Compose(path, true, QStringLiteral("Never"))));
    uitest::openMainWindow();
    QCOMPARE(g::array_id, QStringList{"ULUS-10041"});

    // Meanwhile the database changed and the file was written by another run.
    QVERIFY(writeBytes(path, olderCopy));
    // A new database and a new backup date are written on disk while the first window is still
    // open.
    QVERIFY(writeBytes(preferencesFile(), prefsfile::Compose(path, true, QStringLiteral("Friday, 5 May 2023"))));
    // An error status, so a ready message and green lamps in the new window show that start-up ran
    // again.
    mainWindow::existing()->ReportStatus(StatusKind::error, QStringLiteral("before"));
    mainWindow* w = reopenMainWindow();
    QVERIFY(w);

    QCOMPARE(g::array_id, QStringList{"ULES-00001"});
    QCOMPARE(g::array_game, QStringList{"Older [EU]"});
    QCOMPARE(g::f, path);
    // The date comes from the rewritten file, not from the first start.
    QCOMPARE(g::lastBackup, QStringLiteral("Friday, 5 May 2023"));
    QVERIFY(w->saveDBButton->isEnabled());
    QCOMPARE(w->message->text(), QStringLiteral("Zembrin is Ready."));
    QCOMPARE(w->msg1->FillColor().name(), green);
    QCOMPARE(w->msg2->FillColor().name(), green);
}

void tst_review_settings_ui::mainWindowAnew_preferencesGone_createdWithDefaults_valuesKept()
{
    const QString path = dir_->filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, database));
    QVERIFY(writeBytes(preferencesFile(), prefsfile::Compose(path, true, QStringLiteral("Friday, 5 May 2023"))));
    uitest::openMainWindow();
    // The file is removed while the window runs, so the new window's start-up finds none.
    QVERIFY(QFile::remove(preferencesFile()));
    const int beeps = platform::beepCount();

    mainWindow* w = reopenMainWindow();
    QVERIFY(w);

    // A new file with defaults is written: no location, auto-load off, no backup date.
    QCOMPARE(readBytes(preferencesFile()), QByteArray("DBLOC_None\nAUTOL_0\nLASTB_Never\n"));
    // The values in memory are kept from the first start, even though the new file holds the
    // defaults.
    QCOMPARE(g::DBloc, path);
    QCOMPARE(g::autoLoad, true);
    QCOMPARE(g::lastBackup, QStringLiteral("Friday, 5 May 2023"));
    // No remembered database: nothing is loaded and nothing reported.
    QVERIFY(!w->saveDBButton->isEnabled());
    QCOMPARE(w->message->text(), QStringLiteral("Zembrin is Ready."));
    QCOMPARE(platform::beepCount(), beeps);
}

void tst_review_settings_ui::zbSave_diskRefuses_reportsAndKeepsFile()
{
    // The second value is dump; the click below turns it from 0 to 1.
    const QByteArray file = iniWith({"1", "0", "1", "0", "222", "133", "5"});
    zembrinprefs* window = openPluginSettings(file);
    QVERIFY(window);
    uitest::clickBox(window->zb_dump);
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    {
        // The disk refuses writes only inside this block, and writes work again after it.
        DiskRefuses full;
        QTest::mouseClick(window->zb_save, Qt::LeftButton);
    }

    QCOMPARE(reportText(), QStringLiteral("Error: Could not write Zembrin Prefs."));
    QCOMPARE(lampColour(), red);
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    // The settings file keeps its old bytes, and no temporary file is left beside it.
    QCOMPARE(readBytes(g::pspprefsloc), file);
    QCOMPARE(entries(dir_->filePath(QStringLiteral("card/dh"))), QStringList{"Zembrin.ini"});
    // The settings window stays open after the failure, so the user can save again.
    QCOMPARE(zembrinprefs::existing(), window);

    // With room again the change is saved.
    QTest::mouseClick(window->zb_save, Qt::LeftButton);
    QCOMPARE(reportText(), QStringLiteral("Zembrin Preferences saved successfully!"));
    // The retry writes the toggled dump value and leaves every other value as it was.
    QCOMPARE(readBytes(g::pspprefsloc), iniWith({"1", "1", "1", "0", "222", "133", "5"}));
}

void tst_review_settings_ui::backup_diskRefuses_keepsOldCopyAndDate()
{
    const QString path = dir_->filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, database));
    Preferences* window = openPreferences(path);
    QVERIFY(window);
    // An older backup already exists, so a failed backup must not replace it.
    QVERIFY(writeBytes(backupCopy(), olderCopy));
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    {
        DiskRefuses full;
        QTest::mouseClick(window->backupDB, Qt::LeftButton);
    }

    QCOMPARE(reportText(), QStringLiteral("Error: Could not back up Cheat.db."));
    QCOMPARE(lampColour(), red);
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    QCOMPARE(readBytes(backupCopy()), olderCopy);
    QCOMPARE(readBytes(path), database);
    QCOMPARE(readBytes(preferencesFile()), preferences);
    // The date and its label change only on success.
    QCOMPARE(g::lastBackup, QStringLiteral("Never"));
    QCOMPARE(window->lastBackupText->text(), QStringLiteral("Last Backup: Never"));
    // The preferences folder holds only the preferences file and the old backup, with no partial
    // file.
    QCOMPARE(entries(platform::preferencesFolder()), (QStringList{"Zembrin Preferences", "cheat.db"}));
}

void tst_review_settings_ui::restore_diskRefuses_keepsDatabase()
{
    // The database lives in its own folder, so any leftover file from the restore would show among
    // its entries.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("card")));
    const QString path = dir_->filePath(QStringLiteral("card/cheat.db"));
    QVERIFY(writeBytes(path, database));
    Preferences* window = openPreferences(path);
    QVERIFY(window);
    QVERIFY(writeBytes(backupCopy(), olderCopy));
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    {
        DiskRefuses full;
        QTest::mouseClick(window->restoreDB, Qt::LeftButton);
    }

    QCOMPARE(reportText(), QStringLiteral("Error: Could not restore Cheat.db."));
    QCOMPARE(lampColour(), red);
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    QCOMPARE(readBytes(path), database);
    QCOMPARE(readBytes(backupCopy()), olderCopy);
    // No partial or temporary file is left beside the database.
    QCOMPARE(entries(dir_->filePath(QStringLiteral("card"))), QStringList{"cheat.db"});

    // The copy stays, so the restore can be repeated.
    QTest::mouseClick(window->restoreDB, Qt::LeftButton);
    QCOMPARE(reportText(), QStringLiteral("Cheat Database successfully restored!"));
    QCOMPARE(lampColour(), green);
    // The retry copies the older backup over the database, so the database now holds olderCopy's
    // bytes.
    QCOMPARE(readBytes(path), olderCopy);
}

void tst_review_settings_ui::selectCheat_diskRefuses_keepsLocation()
{
    const QString chosen = dir_->filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(chosen, database));
    Preferences* window = openPreferences(QStringLiteral("None"));
    QVERIFY(window);
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();

    // The file chooser will return this path when Select is clicked.
    platform::queueChosenFileForTest(chosen);
    {
        DiskRefuses full;
        QTest::mouseClick(window->selectCheat, Qt::LeftButton);
    }

    QCOMPARE(reportText(), QStringLiteral("Error: Could not save Zembrin Preferences."));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(readBytes(preferencesFile()), preferences);
    // The location stays None when its preferences write is refused.
    QCOMPARE(g::DBloc, QStringLiteral("None"));
    QCOMPARE(window->cheatLocation->text(), QString());
    // The controls that need a database stay disabled.
    QVERIFY(!window->backupDB->isEnabled());
    QVERIFY(!window->restoreDB->isEnabled());
    QVERIFY(!window->autoloadcheck->isEnabled());
}

void tst_review_settings_ui::autoLoadBox_diskRefuses_keepsFileAndBox()
{
    const QString path = dir_->filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, database));
    Preferences* window = openPreferences(path);
    QVERIFY(window);
    const QByteArray preferences = readBytes(preferencesFile());
    const int beeps = platform::beepCount();

    {
        DiskRefuses full;
        // Clicks the box through uitest::clickBox while writes are refused.
        uitest::clickBox(window->autoloadcheck);
    }

    QCOMPARE(reportText(), QStringLiteral("Error: Could not save Zembrin Preferences."));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(readBytes(preferencesFile()), preferences);
    // The box goes back to unchecked because its value could not be saved.
    QVERIFY(!window->autoloadcheck->isChecked());
    QCOMPARE(g::autoLoad, false);

    // With room again the click is saved.
    uitest::clickBox(window->autoloadcheck);
    QCOMPARE(g::autoLoad, true);
    // The retry writes the same location with auto-load on and the date still "Never".
    QCOMPARE(readBytes(preferencesFile()), prefsfile::Compose(path, true, QStringLiteral("Never")));
}

// Expands to the test program's entry point for this class.
ZEMBRIN_UI_TEST_MAIN(tst_review_settings_ui)
#include "tst_review_settings_ui.moc"
