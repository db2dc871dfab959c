// The search for "Zembrin.ini" and the plug-in settings window.
#include "app/menubar.h"
#include "database/g.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/machine.h"
#include "platform/ui/oval.h"
#include "settings/ui/zembrinprefs.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include <optional>

namespace {

using testfiles::DiskRefuses;
using testfiles::entries;
using testfiles::readBytes;
using testfiles::writeBytes;
using uitest::clickBox;

const QList<QByteArray> keys = {
    "CHEAT ENABLE = ", "DUMP ENABLE  = ", "CLEAR ENABLE = ", "USB ENABLE   = ", "CPU CLOCK    = ",
    "BUS CLOCK    = ", "DELAY TIME   = ", "MENU BTN1    = ", "MENU BTN2    = ", "MENU BTN3    = ",
    "CHEATEN BTN1 = ", "CHEATEN BTN2 = ", "CHEATEN BTN3 = ", "CHEATAP BTN1 = ", "CHEATAP BTN2 = ",
    "CHEATAP BTN3 = ", "DUMP BTN1    = ", "DUMP BTN2    = ", "DUMP BTN3    = ",
};

// A settings file with these values on lines 1 to n, under the table's keys.
QByteArray iniFile(const QList<QByteArray>& values, const QByteArray& end = "\r\n")
{
    // With no values the array stays null, not just empty. makeVolume reads a null array as "no
    // file", so iniFile({}) would give a volume without dh.
    QByteArray bytes;
    // A value past the 19th key gets the fixed "EXTRA LINE   = " key, as in save_moreLines. Every
    // line ends with the end bytes, the last one included, so iniFile({"1"}) is "CHEAT ENABLE =
    // 1\r\n".
    for (int n = 0; n < values.size(); ++n)
        bytes += (n < keys.size() ? keys.at(n) : QByteArray("EXTRA LINE   = ")) + values.at(n) + end;
    return bytes;
}

// Lines 8 to 19 of a typical file, with bytes above 127, spaces and "=".
const QList<QByteArray> buttons = {"SELECT", "L = R", "", "\xa9\xe9\xff", "R", "\x80\x81 \x9f", "NOTE",
                                   "UP", "  two  spaces ", "START", "\xc3\xa9", "END"};

QList<QByteArray> withButtons(const QList<QByteArray>& firstSeven)
{
    return firstSeven + buttons;
}

// Read afresh by each test that uses it. These tests only need it to open and to save back
// unchanged.
const QString fixture = testfiles::fixturePath(QStringLiteral("settings_Zembrin.ini"));

// A Zembrin.ini, and the same once "DUMP ENABLE" is switched on.
QByteArray iniBeforeSave()
{
    return iniFile(withButtons({"1", "0", "1", "0", "222", "133", "5"}));
}
QByteArray iniAfterSave()
{
    return iniFile(withButtons({"1", "1", "1", "0", "222", "133", "5"}));
}

// Chooses a row of a pop-up menu as the user does: open it, click the row.
void chooseRow(QComboBox* popup, int row)
{
    // Opens the real popup and clicks the row's centre in its list view, so the choice arrives
    // through the popup as a user's would, not by setting the index directly.
    popup->showPopup();
    QAbstractItemView* view = popup->view();
    // Waits, processing events, until the list is shown. A click sent earlier would land on
    // nothing.
    QTRY_VERIFY(view->isVisible());
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    // Waits for the popup to close, so the next step sees the chosen row in place.
    QTRY_VERIFY(!view->isVisible());
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows for the slot of the same
// name without that suffix, which then runs once per row.
class tst_pspprefs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before every test function, and before every data row, so each run starts
    // with a fresh set of volume folders.
    void init();

    void search_data();
    void search();
    void search_noVolumeHoldsIt_reportsAndOpensNothing();
    void search_afterDisconnect_reportsEvenAfterEarlierSuccess();
    void menuItem_and_toolbarItem_bothSearch();

    void window_isModalOverMainWindow();
    void window_showsValues_data();
    void window_showsValues();

    void save_unchanged_writesSameFile_data();
    void save_unchanged_writesSameFile();
    void save_userChanges_writeLinesOneToSeven();
    void save_switchReadAsOther_clickedTwice_savesZero();
    void save_unknownClock_needsAnotherRowFirst();
    void save_moreLines_writesNineteen();
    void save_twice_succeedsTwice();
    void save_fileGone_reportsAndClosesWindow();
    void save_writeFails_reportsAndLeavesFile();

    void open_unreadable_reportsAndShowsNoWindow_data();
    void open_unreadable_reportsAndShowsNoWindow();
    void close_withoutSaving_leavesFile_andReopenReadsAgain();
    void zbSave_diskRefuses_reportsAndKeepsFile();
    void zbSave_inPlace_data();
    void zbSave_inPlace();
    void zbSave_syncFails_data();
    void zbSave_syncFails();

private:
    // Makes a folder under volumes_ that can be listed as a mounted volume.
    QString makeVolume(const QString& name, const QByteArray& ini);
    // Mounts an empty "boot" volume and a "card" holding ini, then clicks the toolbar's
    // preferences button. Returns the preferences window if the search and the read both
    // succeeded, else nullptr, so callers QVERIFY the result.
    zembrinprefs* openWindow(const QByteArray& ini);
    // The window over iniBeforeSave() with the dump box switched on, so that
    // a save writes iniAfterSave(); nullptr when it did not open.
    zembrinprefs* openWithDumpSwitched();

    // Holds the volume folders. init replaces it, and the old QTemporaryDir removes its directory
    // when destroyed, so no test sees files from the one before.
    std::unique_ptr<QTemporaryDir> volumes_;
};

void tst_pspprefs::init()
{
    uitest::resetAll();
    // Made after the reset, so the new folders belong to this test alone.
    volumes_ = std::make_unique<QTemporaryDir>();
}

// A volume folder; with ini, it holds dh/Zembrin.ini.
QString tst_pspprefs::makeVolume(const QString& name, const QByteArray& ini)
{
    // The folder is made even without ini, so it can be mounted and searched and found empty. A
    // null ini gives no dh at all. An empty but non-null array (the "0 bytes" row) still writes an
    // empty file.
    const QString volume = volumes_->filePath(name);
    QDir().mkpath(volume);
    if (!ini.isNull()) {
        QDir(volume).mkdir(QStringLiteral("dh"));
        writeBytes(volume + QStringLiteral("/dh/Zembrin.ini"), ini);
    }
    return volume;
}

zembrinprefs* tst_pspprefs::openWindow(const QByteArray& ini)
{
    // "boot" comes first and holds nothing, so the search has to pass over a volume without the
    // file before it finds the card.
    platform::setMountedVolumesForTest(QStringList{makeVolume(QStringLiteral("boot"), {}),
                                                   makeVolume(QStringLiteral("card"), ini)});
    mainWindow* w = uitest::openMainWindow();
    // The toolbar button starts the same search as AccessPSPPrefs;
    // menuItem_and_toolbarItem_bothSearch counts one beep per failed run of either.
    w->prefsButton->trigger();
    return zembrinprefs::existing();
}

zembrinprefs* tst_pspprefs::openWithDumpSwitched()
{
    zembrinprefs* window = openWindow(iniBeforeSave());
    // Clicks only when the window opened, so a failed open reaches the caller's QVERIFY instead of
    // dereferencing null.
    if (window)
        uitest::clickBox(window->zb_dump);
    return window;
}

void tst_pspprefs::search_data()
{
    // Entry i says whether volume i gets dh/Zembrin.ini; winner is the index whose file must be
    // read. When several volumes hold it, the later one in mount order wins: {true, false, true}
    // picks 2, not 0.
    QTest::addColumn<QList<bool>>("holds");     // which volumes hold the file
    QTest::addColumn<int>("winner");

    QTest::newRow("only the card") << QList<bool>{false, true} << 1;
    QTest::newRow("the boot volume counts too") << QList<bool>{true, false} << 0;
    QTest::newRow("two volumes: the later wins") << QList<bool>{false, true, true} << 2;
    QTest::newRow("first and last: the last wins") << QList<bool>{true, false, true} << 2;
}

void tst_pspprefs::search()
{
    QFETCH(QList<bool>, holds);
    QFETCH(int, winner);

    QStringList volumes;
    for (int i = 0; i < holds.size(); ++i) {
        // Each volume's file says which volume it is in its CPU line.
        const QByteArray cpu = QByteArray::number(i == 0 ? 33 : i == 1 ? 111 : 222);
        volumes.append(makeVolume(QStringLiteral("v%1").arg(i),
                                  holds.at(i) ? iniFile(withButtons({"1", "0", "0", "0", cpu, "0", "1"})) : QByteArray()));
    }
    platform::setMountedVolumesForTest(volumes);
    mainWindow* w = uitest::openMainWindow();
    // Counted after the main window is up, so only beeps from the search itself are compared. A
    // successful search must add none.
    const int beeps = platform::beepCount();

    // One call both searches and opens the window. On success the test expects a green fill, the
    // success message, no beep and a visible window.
    w->AccessPSPPrefs();

    const QString expected = volumes.at(winner) + QStringLiteral("/dh/Zembrin.ini");
    QVERIFY(g::zb_found);
    QCOMPARE(g::pspprefsloc, expected);
    QCOMPARE(w->message->text(), QStringLiteral("Zembrin Preferences loaded successfully."));
    QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
    QCOMPARE(platform::beepCount(), beeps);
    zembrinprefs* window = zembrinprefs::existing();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->zb_cpu->currentText(), QString::fromLatin1(winner == 0 ? "33" : winner == 1 ? "111" : "222"));
}

void tst_pspprefs::search_noVolumeHoldsIt_reportsAndOpensNothing()
{
    platform::setMountedVolumesForTest(QStringList{makeVolume(QStringLiteral("boot"), {}),
                                                   makeVolume(QStringLiteral("card"), {})});
    // dh without the file, and the file elsewhere on the card, do not count.
    QDir(volumes_->filePath(QStringLiteral("card"))).mkpath(QStringLiteral("dh"));
    // A nested other/dh holding the file must not count either. Only dh directly under a volume's
    // root is searched.
    QDir(volumes_->filePath(QStringLiteral("card"))).mkpath(QStringLiteral("other/dh"));
    writeBytes(volumes_->filePath(QStringLiteral("card/other/dh/Zembrin.ini")), iniFile({"1"}));
    writeBytes(volumes_->filePath(QStringLiteral("card/Zembrin.ini")), iniFile({"1"}));
    mainWindow* w = uitest::openMainWindow();
    // Location and settings as an earlier search might have left them. A failed search must keep
    // both unchanged, which the last two checks confirm.
    g::pspprefsloc = QStringLiteral("/earlier/dh/Zembrin.ini");
    g::zb_settings = QStringList{"kept"};
    const int beeps = platform::beepCount();

    w->AccessPSPPrefs();

    QVERIFY(!g::zb_found);
    QCOMPARE(w->message->text(), QStringLiteral("Error: Please connect a PSP with Zembrin installed!"));
    QCOMPARE(w->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));
    // Exactly one beep per failed search.
    QCOMPARE(platform::beepCount() - beeps, 1);
    QVERIFY(!zembrinprefs::existing());
    QCOMPARE(g::pspprefsloc, QStringLiteral("/earlier/dh/Zembrin.ini"));
    QCOMPARE(g::zb_settings, QStringList{"kept"});
}

void tst_pspprefs::search_afterDisconnect_reportsEvenAfterEarlierSuccess()
{
    zembrinprefs* window = openWindow(iniFile(withButtons({"1", "0", "0", "0", "0", "0", "1"})));
    QVERIFY(window);
    // Kept so the test can check that the failed search below leaves the stored path as it was,
    // not cleared.
    const QString found = g::pspprefsloc;
    window->close();
    // The window goes away only after the event loop runs (close_withoutSaving waits for it with
    // QTRY_VERIFY). Processing events here lets it go before the next search.
    QApplication::processEvents();

    // The card's folder is still on disk but no longer listed as mounted, so the search must go
    // only by the mounted volumes.
    platform::setMountedVolumesForTest(QStringList{volumes_->filePath(QStringLiteral("boot"))});
    mainWindow::existing()->AccessPSPPrefs();

    QVERIFY(!g::zb_found);
    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Please connect a PSP with Zembrin installed!"));
    QVERIFY(!zembrinprefs::existing());
    QCOMPARE(g::pspprefsloc, found);
}

void tst_pspprefs::menuItem_and_toolbarItem_bothSearch()
{
    platform::setMountedVolumesForTest(QStringList{makeVolume(QStringLiteral("boot"), {})});
    mainWindow* w = uitest::openMainWindow();

    // With only the empty boot volume mounted every search fails, so the count rises by one per
    // trigger: 1 after the toolbar button, 2 after the menu item.
    const int beeps = platform::beepCount();
    w->prefsButton->trigger();
    QCOMPARE(platform::beepCount() - beeps, 1);
    QAction* item = mainMenuBar::instance()->item(QStringLiteral("menu_pspprefs"));
    QVERIFY(item);
    item->trigger();
    QCOMPARE(platform::beepCount() - beeps, 2);
    // The menu handler's own return value is checked as false after the failed search.
    QCOMPARE(w->_menu_pspprefs_Action(), false);
    QCOMPARE(w->message->text(), QStringLiteral("Error: Please connect a PSP with Zembrin installed!"));
}

void tst_pspprefs::window_isModalOverMainWindow()
{
    zembrinprefs* window = openWindow(readBytes(fixture));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Zembrin Preferences"));
    QCOMPARE(window->windowModality(), Qt::WindowModal);
    QCOMPARE(window->parentWidget(), static_cast<QWidget*>(mainWindow::existing()));
    QVERIFY(window->isWindow());
    QCOMPARE(window->size(), QSize(300, 289));
    // Equal minimum and maximum sizes pin the window at 300 by 289, so it cannot be resized. It
    // also has no maximize button.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("Placard1"))->geometry(), QRect(20, 22, 260, 234));
    QCOMPARE(window->zb_save->text(), QStringLiteral("Save Changes"));
    QCOMPARE(window->zb_save->geometry(), QRect(173, 259, 107, 28));
    // Controls inside the placard stand at their window positions.
    QCOMPARE(window->zb_cheat->mapTo(window, QPoint(0, 0)), QPoint(62, 49));
    // mapTo gives positions relative to the window rather than to the placard, so these numbers
    // hold wherever the placard sits.
    QCOMPARE(window->zb_controller->mapTo(window, QPoint(0, 0)), QPoint(188, 208));
    QCOMPARE(window->StaticText3->text(), QStringLiteral("Controller Check Delay"));
    // The bus box has seven rows, 0 to 6; the data rows put 16 at row 1, 37 at row 2, 133 at row 5
    // and 166 at row 6.
    QCOMPARE(window->zb_bus->count(), 7);
    // Delay rows run one below the value: row 9 shows "10", and a delay of 5 selects row 4.
    QCOMPARE(window->zb_controller->itemText(9), QStringLiteral("10"));
    uitest::screenshot(window, QStringLiteral("zembrinprefs"));

    // A second search while it is open takes the same window.
    mainWindow::existing()->AccessPSPPrefs();
    // No second window is made, and the open one is not replaced.
    QCOMPARE(zembrinprefs::existing(), window);
}

void tst_pspprefs::window_showsValues_data()
{
    QTest::addColumn<QList<QByteArray>>("values");      // lines 1 to 7
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<int>("cpuRow");
    QTest::addColumn<int>("busRow");
    QTest::addColumn<int>("delayRow");
    QTest::addColumn<QStringList>("settings");          // elements 0 to 6 afterwards

    // CPU 222 is row 3 and bus 133 is row 5. Delay 5 is row 4, the value less one.
    QTest::newRow("typical") << QList<QByteArray>{"1", "0", "1", "0", "222", "133", "5"}
                             << QList<bool>{true, false, true, false} << 3 << 5 << 4
                             << QStringList{"1", "0", "1", "0", "222", "133", "5"};
    QTest::newRow("all on, top clocks") << QList<QByteArray>{"1", "1", "1", "1", "333", "166", "10"}
                                        << QList<bool>{true, true, true, true} << 5 << 6 << 9
                                        << QStringList{"1", "1", "1", "1", "333", "166", "10"};
    // A value of "0" for a clock falls on row 0, which is already selected when the box is made.
    QTest::newRow("first rows need no change") << QList<QByteArray>{"0", "0", "0", "0", "0", "0", "1"}
                                               << QList<bool>{false, false, false, false} << 0 << 0 << 0
                                               << QStringList{"0", "0", "0", "0", "0", "0", "1"};
    // Only exactly "1" ticks a switch, so " 1" with its leading space stays unticked. The read
    // text is still kept unchanged in zb_settings. CPU 33 and bus 16 are both row 1; delay 2 is
    // row 1.
    QTest::newRow("switch not 1 stays as read") << QList<QByteArray>{"2", "", "yes", " 1", "33", "16", "2"}
                                                << QList<bool>{false, false, false, false} << 1 << 1 << 1
                                                << QStringList{"2", "", "yes", " 1", "33", "16", "2"};
    // 300 and 99 match no row, so both boxes stay on row 0 while zb_settings keeps "300" and "99".
    // Delay 3 gives row 2.
    QTest::newRow("unknown clocks stay as read") << QList<QByteArray>{"1", "0", "0", "0", "300", "99", "3"}
                                                 << QList<bool>{true, false, false, false} << 0 << 0 << 2
                                                 << QStringList{"1", "0", "0", "0", "300", "99", "3"};
    // The delay is read as a number: "05" becomes 5, giving row 4, and is stored back as "5". A
    // save would therefore write "5", not "05".
    QTest::newRow("delay 05 shows 5, kept as 5") << QList<QByteArray>{"0", "0", "0", "0", "0", "0", "05"}
                                                 << QList<bool>{false, false, false, false} << 0 << 0 << 4
                                                 << QStringList{"0", "0", "0", "0", "0", "0", "5"};
    // An empty delay selects no row (-1) and stores "0". So do text that is not a number, 11 and
    // -2, leaving only 1 to 10 with a row.
    QTest::newRow("empty delay: no row, 0") << QList<QByteArray>{"0", "0", "0", "0", "0", "0", ""}
                                            << QList<bool>{false, false, false, false} << 0 << 0 << -1
                                            << QStringList{"0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("delay not a number: no row, 0") << QList<QByteArray>{"0", "0", "0", "0", "0", "0", "x"}
                                                   << QList<bool>{false, false, false, false} << 0 << 0 << -1
                                                   << QStringList{"0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("delay 11: no row, 0") << QList<QByteArray>{"0", "0", "0", "0", "0", "0", "11"}
                                         << QList<bool>{false, false, false, false} << 0 << 0 << -1
                                         << QStringList{"0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("delay -2: no row, 0") << QList<QByteArray>{"0", "0", "0", "0", "0", "0", "-2"}
                                         << QList<bool>{false, false, false, false} << 0 << 0 << -1
                                         << QStringList{"0", "0", "0", "0", "0", "0", "0"};
}

void tst_pspprefs::window_showsValues()
{
    QFETCH(QList<QByteArray>, values);
    QFETCH(QList<bool>, ticked);
    QFETCH(int, cpuRow);
    QFETCH(int, busRow);
    QFETCH(int, delayRow);
    QFETCH(QStringList, settings);

    zembrinprefs* window = openWindow(iniFile(withButtons(values)));
    QVERIFY(window);

    const QCheckBox* switches[] = {window->zb_cheat, window->zb_dump, window->zb_clear, window->zb_usb};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(switches[k]->isChecked(), ticked.at(k));
    QCOMPARE(window->zb_cpu->currentIndex(), cpuRow);
    QCOMPARE(window->zb_bus->currentIndex(), busRow);
    QCOMPARE(window->zb_controller->currentIndex(), delayRow);
    // All 19 lines are kept, not only the seven the window edits.
    QCOMPARE(g::zb_settings.size(), 19);
    QCOMPARE(g::zb_settings.mid(0, 7), settings);
    QCOMPARE(g::zb_settings.at(10).toLatin1(), QByteArray("\xa9\xe9\xff"));
}

void tst_pspprefs::save_unchanged_writesSameFile_data()
{
    QTest::addColumn<QByteArray>("file");

    // The fixture and two made-up files, each of which must come back byte for byte from a save
    // with no changes.
    QTest::newRow("fixture, CR LF, high-bit bytes") << readBytes(fixture);
    // A file with LF endings must be saved with LF. The next row does the same for CR, so the save
    // keeps the file's own line ending.
    QTest::newRow("LF kept") << iniFile(withButtons({"1", "0", "1", "0", "222", "133", "5"}), "\n");
    QTest::newRow("CR kept") << iniFile(withButtons({"0", "1", "0", "1", "33", "37", "10"}), "\r");
}

void tst_pspprefs::save_unchanged_writesSameFile()
{
    QFETCH(QByteArray, file);
    QVERIFY(!file.isEmpty());
    zembrinprefs* window = openWindow(file);
    QVERIFY(window);
    // A successful save plays one sound. The failing saves further down beep instead and play
    // none.
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(window->zb_save, Qt::LeftButton);

    QCOMPARE(readBytes(g::pspprefsloc), file);
    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Zembrin Preferences saved successfully!"));
    QCOMPARE(mainWindow::existing()->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
    QCOMPARE(platform::soundPlayCount() - sounds, 1);
    // The window stays open after a successful save.
    QVERIFY(window->isVisible());
    // Listing hidden files too shows that no temporary or backup file is left beside Zembrin.ini.
    QCOMPARE(QDir(volumes_->filePath(QStringLiteral("card/dh"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Zembrin.ini"});
}

void tst_pspprefs::save_userChanges_writeLinesOneToSeven()
{
    zembrinprefs* window = openWindow(iniFile(withButtons({"1", "0", "1", "0", "222", "133", "5"})));
    QVERIFY(window);

    clickBox(window->zb_cheat);      // 1 -> 0
    clickBox(window->zb_dump);       // 0 -> 1
    clickBox(window->zb_usb);        // 0 -> 1
    chooseRow(window->zb_cpu, 5);    // 333
    chooseRow(window->zb_bus, 1);    // 16
    // Row 9 is delay 10.
    chooseRow(window->zb_controller, 9);
    QCOMPARE(window->zb_cheat->isChecked(), false);
    QCOMPARE(window->zb_cpu->currentText(), QStringLiteral("333"));

    QTest::mouseClick(window->zb_save, Qt::LeftButton);

    QCOMPARE(readBytes(g::pspprefsloc), iniFile(withButtons({"0", "1", "1", "1", "333", "16", "10"})));
    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Zembrin Preferences saved successfully!"));
}

void tst_pspprefs::save_switchReadAsOther_clickedTwice_savesZero()
{
    zembrinprefs* window = openWindow(iniFile(withButtons({"2", "0", "0", "0", "0", "0", "1"})));
    QVERIFY(window);
    // Read as "2", the switch shows unticked. The first click stores "1"; the second stores "0",
    // never "2" again.
    QCOMPARE(g::zb_settings.at(0), QStringLiteral("2"));
    clickBox(window->zb_cheat);
    QCOMPARE(g::zb_settings.at(0), QStringLiteral("1"));
    clickBox(window->zb_cheat);
    QTest::mouseClick(window->zb_save, Qt::LeftButton);
    QCOMPARE(readBytes(g::pspprefsloc), iniFile(withButtons({"0", "0", "0", "0", "0", "0", "1"})));
}

void tst_pspprefs::save_unknownClock_needsAnotherRowFirst()
{
    zembrinprefs* window = openWindow(iniFile(withButtons({"0", "0", "0", "0", "300", "99", "1"})));
    QVERIFY(window);

    // Row 0 was already selected, so the file's 300 is not replaced.
    chooseRow(window->zb_cpu, 0);    // already selected: nothing changes
    QTest::mouseClick(window->zb_save, Qt::LeftButton);
    // Both unknown clock values survive a save unchanged.
    QCOMPARE(readBytes(g::pspprefsloc), iniFile(withButtons({"0", "0", "0", "0", "300", "99", "1"})));

    // Leaving row 0 and coming back stores row 0's own value, "0", in place of 300. Bus row 2
    // stores 37, while the delay stays 1.
    chooseRow(window->zb_cpu, 1);
    chooseRow(window->zb_cpu, 0);
    chooseRow(window->zb_bus, 2);
    QTest::mouseClick(window->zb_save, Qt::LeftButton);
    QCOMPARE(readBytes(g::pspprefsloc), iniFile(withButtons({"0", "0", "0", "0", "0", "37", "1"})));
}

void tst_pspprefs::save_moreLines_writesNineteen()
{
    const QList<QByteArray> nineteen = withButtons({"1", "0", "1", "0", "222", "133", "5"});
    zembrinprefs* window = openWindow(iniFile(nineteen + QList<QByteArray>{"line 20", "line 21"}));
    QVERIFY(window);
    QCOMPARE(g::zb_settings.size(), 21);
    QTest::mouseClick(window->zb_save, Qt::LeftButton);
    QCOMPARE(readBytes(g::pspprefsloc), iniFile(nineteen));
}

void tst_pspprefs::save_twice_succeedsTwice()
{
    const QByteArray file = readBytes(fixture);
    zembrinprefs* window = openWindow(file);
    QVERIFY(window);
    const int sounds = platform::soundPlayCount();
    QTest::mouseClick(window->zb_save, Qt::LeftButton);
    // A status set between the two saves, so the second success message must be set anew rather
    // than left over from the first save.
    mainWindow::existing()->ReportStatus(StatusKind::pending, QStringLiteral("between"));
    QTest::mouseClick(window->zb_save, Qt::LeftButton);
    QCOMPARE(platform::soundPlayCount() - sounds, 2);
    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Zembrin Preferences saved successfully!"));
    QCOMPARE(readBytes(g::pspprefsloc), file);
}

void tst_pspprefs::save_fileGone_reportsAndClosesWindow()
{
    // A QPointer becomes null when the window is deleted, which lets the test wait for it to go
    // without holding a dangling pointer.
    QPointer<zembrinprefs> window = openWindow(readBytes(fixture));
    QVERIFY(window);
    const QString path = g::pspprefsloc;
    clickBox(window->zb_dump);
    // The file is removed after the window has read it. The save must report this, beep, play no
    // sound, not create the file again, and close the window.
    QVERIFY(QFile::remove(path));
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(window->zb_save, Qt::LeftButton);

    QCOMPARE(mainWindow::existing()->message->text(),
             QStringLiteral("Error: Could not locate Zembrin Prefs, It may have been moved or deleted."));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    QVERIFY(!QFile::exists(path));
    QVERIFY(!zembrinprefs::existing());
    // Deletion happens later than the click, so this waits for it.
    QTRY_VERIFY(!window);
}

void tst_pspprefs::save_writeFails_reportsAndLeavesFile()
{
    zembrinprefs* window = openWindow(readBytes(fixture));
    QVERIFY(window);
    const QString path = g::pspprefsloc;
    // Running as root, permissions cannot make the write fail: a folder in
    // the file's place can, as nothing can be renamed over it.
    QVERIFY(QFile::remove(path));
    // A folder that has a child is left where the file was, and the save has to fail on it.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    clickBox(window->zb_dump);
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    QTest::mouseClick(window->zb_save, Qt::LeftButton);

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not write Zembrin Prefs."));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    // The folder and its content are still there after the failed save.
    QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
    // The only entry in dh is the Zembrin.ini folder itself, so no temporary file is left behind.
    // The window stays open with the user's values.
    QCOMPARE(QDir(volumes_->filePath(QStringLiteral("card/dh"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Zembrin.ini"});
    QCOMPARE(zembrinprefs::existing(), window);
}

void tst_pspprefs::open_unreadable_reportsAndShowsNoWindow_data()
{
    // "file" writes ini as a normal file. "folder" makes a directory under that name. Any other
    // kind is built by testfiles::NotRegularFile.
    QTest::addColumn<QString>("kind");  // "file", "folder", or as testfiles::NotRegularFile
    QTest::addColumn<QByteArray>("ini");

    QTest::newRow("a folder") << "folder" << QByteArray();
    // Opening a FIFO for reading blocks until a writer appears, and /dev/zero and /dev/urandom
    // never end. The read must report failure without opening any of them.
    QTest::newRow("a FIFO") << "fifo" << QByteArray();
    QTest::newRow("a link to /dev/zero") << "zero" << QByteArray();
    QTest::newRow("a link to /dev/urandom") << "urandom" << QByteArray();
    // Fewer than 19 lines: a save would make up the missing values.
    QTest::newRow("0 bytes") << "file" << QByteArray("");
    QTest::newRow("1 line") << "file" << iniFile({"1"});
    QTest::newRow("3 lines, LF") << "file" << iniFile({"1", "0", "1"}, "\n");
    QTest::newRow("7 lines") << "file" << iniFile({"1", "0", "1", "0", "222", "133", "5"});
    QTest::newRow("18 lines") << "file" << iniFile(withButtons({"1", "0", "1", "0", "222", "133", "5"}).mid(0, 18));
    // Eight bytes holding NUL and bytes above 127, still far short of 19 lines.
    QTest::newRow("binary, 3 lines") << "file" << QByteArray("\x00\xff\x01\n\x80\x81\r\x7f", 8);
}

void tst_pspprefs::open_unreadable_reportsAndShowsNoWindow()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, ini);

    const QString volume = makeVolume(QStringLiteral("card"), ini);
    const QString path = volume + QStringLiteral("/dh/Zembrin.ini");
    std::optional<testfiles::NotRegularFile> special;
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(volume).mkpath(QStringLiteral("dh/Zembrin.ini")));
    else if (kind != QLatin1String("file"))
        special.emplace(path, kind);
    platform::setMountedVolumesForTest(QStringList{makeVolume(QStringLiteral("boot"), {}), volume});
    mainWindow* w = uitest::openMainWindow();
    const int beeps = platform::beepCount();

    w->AccessPSPPrefs();

    QCOMPARE(w->message->text(), QStringLiteral("Error: Could not read Zembrin Prefs."));
    // The special entry was never opened. A check made after opening could already hang on a FIFO.
    QVERIFY(!special || !special->wasOpened());
    QCOMPARE(platform::beepCount() - beeps, 1);
    QVERIFY(!zembrinprefs::existing());
    if (kind == QLatin1String("file"))
        QCOMPARE(readBytes(path), ini);
    // The links are still links and the FIFO is still not one, so nothing was written in their
    // place.
    QCOMPARE(QFileInfo(path).isSymLink(), special && kind != QLatin1String("fifo"));
    // Events are processed first, so a window that was made and then hidden or closed would be
    // visible to the check below.
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<zembrinprefs*>(top) || !top->isVisible());
}

void tst_pspprefs::close_withoutSaving_leavesFile_andReopenReadsAgain()
{
    const QByteArray file = readBytes(fixture);
    QPointer<zembrinprefs> window = openWindow(file);
    QVERIFY(window);
    // A change made in the window but not saved.
    clickBox(window->zb_dump);
    QVERIFY(window->zb_dump->isChecked());
    window->close();
    QTRY_VERIFY(!window);
    // Closing without saving leaves the file untouched.
    QCOMPARE(readBytes(g::pspprefsloc), file);

    mainWindow::existing()->AccessPSPPrefs();
    zembrinprefs* again = zembrinprefs::existing();
    QVERIFY(again);
    QVERIFY(!again->zb_dump->isChecked());
    QCOMPARE(g::zb_settings.at(1), QStringLiteral("0"));
}

void tst_pspprefs::zbSave_diskRefuses_reportsAndKeepsFile()
{
    const QByteArray file = iniBeforeSave();
    zembrinprefs* window = openWithDumpSwitched();
    QVERIFY(window);
    const int beeps = platform::beepCount();
    const int sounds = platform::soundPlayCount();

    {
        // The refusal lasts only for this scope, so the second save further down has room and
        // succeeds.
        DiskRefuses full;
        QTest::mouseClick(window->zb_save, Qt::LeftButton);
    }

    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Error: Could not write Zembrin Prefs."));
    QCOMPARE(mainWindow::existing()->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(platform::beepCount() - beeps, 1);
    QCOMPARE(platform::soundPlayCount(), sounds);
    // A failed save leaves the old bytes whole, and the window stays open so it can be tried
    // again.
    QCOMPARE(readBytes(g::pspprefsloc), file);
    QCOMPARE(entries(volumes_->filePath(QStringLiteral("card/dh"))), QStringList{"Zembrin.ini"});
    QCOMPARE(zembrinprefs::existing(), window);

    // With room again the change is saved.
    QTest::mouseClick(window->zb_save, Qt::LeftButton);
    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Zembrin Preferences saved successfully!"));
    QCOMPARE(readBytes(g::pspprefsloc), iniAfterSave());
}

void tst_pspprefs::zbSave_inPlace_data()
{
    // Zero means no limit. With 100 the write stops part way through the 19 lines.
    QTest::addColumn<qint64>("limit");      // file size limit, 0 for none
    QTest::addColumn<QString>("fault");     // as testfiles::WriteFaults
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("halfWritten");  // else the new file or the old one whole

    // The three outcomes: the new file, the old one whole, or a mix. The last comes with the "may
    // be damaged" message and, in halfWritten, the first half of the new bytes followed by the
    // rest of the old.
    QTest::newRow("room") << qint64(0) << "" << "Zembrin Preferences saved successfully!" << false;
    QTest::newRow("write fails part way") << qint64(100) << "" << "Error: Could not write Zembrin Prefs." << false;
    QTest::newRow("I/O error and on the way back")
        << qint64(0) << "always"
        << "Error: Could not write Zembrin Prefs, the file may be damaged. The settings are still open in the window."
        << true;
}

// The card's dh folder takes no new file: Zembrin.ini is rewritten in place,
// on the same terms as the database.
void tst_pspprefs::zbSave_inPlace()
{
    QFETCH(qint64, limit);
    QFETCH(QString, fault);
    QFETCH(QString, report);
    QFETCH(bool, halfWritten);
    const QByteArray file = iniBeforeSave();
    const QByteArray changed = iniAfterSave();
    zembrinprefs* window = openWithDumpSwitched();
    QVERIFY(window);
    const QString folder = volumes_->filePath(QStringLiteral("card/dh"));

    {
        // Both guards last only for the click, so the checks below run on an ordinary folder
        // again. Where the in-place path cannot be set up, the row is skipped.
        testfiles::FolderTakesNoNewFile readOnly(folder);
        if (!readOnly.applies())
            QSKIP(testfiles::kNoInPlacePath);
        const testfiles::WriteFaults faults(fault, limit);
        QTest::mouseClick(window->zb_save, Qt::LeftButton);
    }

    QCOMPARE(mainWindow::existing()->message->text(), report);
    // The success message starts with "Zembrin" and the errors with "Error", so this tells a saved
    // row from a failed one.
    const bool saved = report.startsWith(QLatin1String("Zembrin"));
    const qsizetype half = changed.size() / 2;
    QCOMPARE(readBytes(g::pspprefsloc),
             halfWritten ? changed.left(half) + file.mid(half) : (saved ? changed : file));
    QCOMPARE(entries(folder), QStringList{"Zembrin.ini"});
    QCOMPARE(zembrinprefs::existing(), window);
}

void tst_pspprefs::zbSave_syncFails_data()
{
    // False saves through a temporary file and a rename; true rewrites Zembrin.ini in place.
    QTest::addColumn<bool>("inPlace");  // else through a temporary file and a rename
    QTest::addColumn<QString>("sync");  // as testfiles::SyncFails
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("saved");    // the file holds the saved bytes, else the old ones

    const QString failed = QStringLiteral("Error: Could not write Zembrin Prefs.");
    const QString damaged = QStringLiteral(
        "Error: Could not write Zembrin Prefs, the file may be damaged. The settings are still open in the window.");
    // Through a rename with every sync failing, the old file is kept and the save is reported as
    // failed.
    QTest::newRow("every sync fails") << false << "all" << failed << false;
    // When only the folder's sync fails, the new bytes are already in place, yet the save is still
    // not called a success.
    QTest::newRow("the folder's sync fails") << false << "folders" << damaged << true;
    QTest::newRow("in place, the sync fails") << true << "firstFile" << failed << false;
    // In place with every sync failing, the old bytes are back but cannot be known to be on the
    // card, hence "may be damaged".
    QTest::newRow("in place, every sync fails") << true << "all" << damaged << false;
}

// Zembrin.ini is said saved only once it is on the card.
void tst_pspprefs::zbSave_syncFails()
{
    QFETCH(bool, inPlace);
    QFETCH(QString, sync);
    QFETCH(QString, report);
    QFETCH(bool, saved);
    const QByteArray file = iniBeforeSave();
    const QByteArray changed = iniAfterSave();
    zembrinprefs* window = openWithDumpSwitched();
    QVERIFY(window);
    const QString folder = volumes_->filePath(QStringLiteral("card/dh"));
    const int sounds = platform::soundPlayCount();

    {
        const testfiles::WritePath path(folder, inPlace);
        if (!path.applies())
            QSKIP(testfiles::kNoInPlacePath);
        const testfiles::SyncFails fails(sync);
        QTest::mouseClick(window->zb_save, Qt::LeftButton);
    }

    QCOMPARE(mainWindow::existing()->message->text(), report);
    // No row plays the success sound, not even the one whose file already holds the new bytes.
    QCOMPARE(platform::soundPlayCount(), sounds);
    QCOMPARE(readBytes(g::pspprefsloc), saved ? changed : file);
    QCOMPARE(entries(folder), QStringList{"Zembrin.ini"});
    QCOMPARE(zembrinprefs::existing(), window);

    // The window kept the values: once the card syncs, they are saved.
    QTest::mouseClick(window->zb_save, Qt::LeftButton);
    // The guards are gone by now, so the second save with the same window values goes through.
    QCOMPARE(mainWindow::existing()->message->text(), QStringLiteral("Zembrin Preferences saved successfully!"));
    QCOMPARE(readBytes(g::pspprefsloc), changed);
}

ZEMBRIN_UI_TEST_MAIN(tst_pspprefs)
#include "tst_pspprefs.moc"
