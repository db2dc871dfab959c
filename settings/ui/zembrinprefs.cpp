/*
 * The Zembrin Preferences window, which edits g::zb_settings, the list of values read from the
 * plugin's ini file at g::pspprefs. Open reads the file through zembrinini::Read and closes the
 * window when the file cannot be read or holds too few lines; otherwise it sets the controls from
 * elements 0 to 6. Each control's handler writes its value back into the list as text, and
 * zb_save_Action writes the whole list back with the line ending the read found. The controls sit
 * inside a framed placard, but their positions are given in window coordinates and shifted by
 * placardOrigin.
 */
#include "settings/ui/zembrinprefs.h"

#include "database/g.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/writereport.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/machine.h"
#include "resources/resources.h"
#include "settings/zembrinini.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>

namespace {

// Keeps the one open window; instance() makes a new one when none is open or the open one is
// closing.
OpenSettingsWindow<zembrinprefs> theWindow;

// Where the placard sits: the controls inside it are given in window
// coordinates.
constexpr QPoint placardOrigin(20, 22);

// Elements 0 to 6 of zb_settings are written by the controls.
void setSetting(int k, const QString& value)
{
    // Appends empty strings until element k exists: with 2 elements and k 4, three are appended,
    // at indices 2 to 4.
    while (g::zb_settings.size() <= k)
        g::zb_settings.append(QString());
    g::zb_settings[k] = value;
}

QCheckBox* makeCheckBox(QFrame* placard, const char* name, const char* caption, int x, int y, int w, int h)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), placard);
    box->setObjectName(QString::fromLatin1(name));
    // Window coordinates minus placardOrigin give placard coordinates, so (62, 49) becomes (42,
    // 27).
    box->setGeometry(QRect(x, y, w, h).translated(-placardOrigin));
    return box;
}

QComboBox* makePopup(QFrame* placard, const char* name, const QStringList& rows, int x, int y, int w, int h)
{
    auto* popup = new QComboBox(placard);
    popup->setObjectName(QString::fromLatin1(name));
    popup->addItems(rows);
    // Runs before the caller connects any handler, so choosing row 0 here writes no setting.
    popup->setCurrentIndex(0);
    popup->setGeometry(QRect(x, y, w, h).translated(-placardOrigin));
    return popup;
}

QLabel* makeText(QFrame* placard, const char* name, const char* text, Qt::Alignment align, int x, int y, int w, int h)
{
    return makeStaticText(placard, name, QString::fromLatin1(text), align, QRect(x, y, w, h).translated(-placardOrigin));
}

QString switchValue(const QCheckBox* box)
{
    // "1" when checked, the only value Open treats as on; "0" otherwise.
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

zembrinprefs* zembrinprefs::instance()
{
    // The lambda runs only when no usable window exists; mainWindow::existing() becomes the
    // parent.
    return theWindow.instance([] { return new zembrinprefs(mainWindow::existing()); });
}

zembrinprefs* zembrinprefs::existing()
{
    return theWindow.existing();
}

zembrinprefs::~zembrinprefs()
{
    // Runs first, so no signal reaches a handler while the members are being destroyed.
    tearDown();
}

zembrinprefs::zembrinprefs(QWidget* parent)
    : SettingsWindow(parent)
{
}

void zembrinprefs::Layout()
{
    // A fixed 300 by 289 top-level window, window-modal through setUpWindow.
    setUpWindow(Qt::Window, QStringLiteral("Zembrin Preferences"), QSize(300, 289));
}

void zembrinprefs::CreateControls()
{
    _CreateControls0();
}

void zembrinprefs::_CreateControls0()
{
    Placard1 = new QFrame(this);
    Placard1->setObjectName(QStringLiteral("Placard1"));
    Placard1->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The placard is 260 by 234 with its corner at placardOrigin, so every control made with the
    // helpers below is shifted by (-20, -22).
    Placard1->setGeometry(QRect(placardOrigin, QSize(260, 234)));

    zb_cheat = makeCheckBox(Placard1, "zb_cheat", "Enable Cheats", 62, 49, 126, 20);
    connect(zb_cheat, &QCheckBox::toggled, this, &zembrinprefs::zb_cheat_Action);
    zb_dump = makeCheckBox(Placard1, "zb_dump", "Enable Dump", 62, 72, 126, 20);
    connect(zb_dump, &QCheckBox::toggled, this, &zembrinprefs::zb_dump_Action);
    zb_clear = makeCheckBox(Placard1, "zb_clear", "Clear Menu Background", 62, 94, 176, 20);
    connect(zb_clear, &QCheckBox::toggled, this, &zembrinprefs::zb_clear_Action);
    zb_usb = makeCheckBox(Placard1, "zb_usb", "USB Enabled", 62, 116, 176, 20);
    connect(zb_usb, &QCheckBox::toggled, this, &zembrinprefs::zb_usb_Action);

    zb_cpu = makePopup(Placard1, "zb_cpu", {QStringLiteral("0"), QStringLiteral("33"), QStringLiteral("111"),
                                            QStringLiteral("222"), QStringLiteral("266"), QStringLiteral("333")},
                       53, 174, 80, 20);
    // Also fires when Open selects a row; the value written then is the text that was just read.
    connect(zb_cpu, &QComboBox::currentIndexChanged, this, &zembrinprefs::zb_cpu_Change);
    zb_bus = makePopup(Placard1, "zb_bus", {QStringLiteral("0"), QStringLiteral("16"), QStringLiteral("37"),
                                            QStringLiteral("54"), QStringLiteral("111"), QStringLiteral("133"),
                                            QStringLiteral("166")},
                       163, 174, 80, 20);
    connect(zb_bus, &QComboBox::currentIndexChanged, this, &zembrinprefs::zb_bus_Change);
    // Delays 1 to 10 in order, so row r stands for delay r + 1, which zb_controller_Change relies
    // on.
    QStringList delays;
    for (int n = 1; n <= 10; ++n)
        delays.append(QString::number(n));
    zb_controller = makePopup(Placard1, "zb_controller", delays, 188, 208, 80, 20);
    connect(zb_controller, &QComboBox::currentIndexChanged, this, &zembrinprefs::zb_controller_Change);

    StaticText1 = makeText(Placard1, "StaticText1", "CPU Speed", Qt::AlignHCenter, 43, 148, 100, 20);
    StaticText2 = makeText(Placard1, "StaticText2", "Bus Speed", Qt::AlignHCenter, 152, 148, 100, 20);
    StaticText3 = makeText(Placard1, "StaticText3", "Controller Check Delay", Qt::AlignLeft, 33, 209, 155, 20);

    // A child of the window rather than the placard, so its geometry is used as given.
    zb_save = new BevelButton(QStringLiteral("Save Changes"), this);
    zb_save->setObjectName(QStringLiteral("zb_save"));
    zb_save->setGeometry(173, 259, 107, 28);
    connect(zb_save, &QPushButton::clicked, this, &zembrinprefs::zb_save_Action);
}

void zembrinprefs::zb_cheat_Action()
{
    // Element 0; the other switches use 1 to 3, in the same order as Open's switches array.
    setSetting(0, switchValue(zb_cheat));
}

void zembrinprefs::zb_dump_Action()
{
    setSetting(1, switchValue(zb_dump));
}

void zembrinprefs::zb_clear_Action()
{
    setSetting(2, switchValue(zb_clear));
}

void zembrinprefs::zb_usb_Action()
{
    setSetting(3, switchValue(zb_usb));
}

void zembrinprefs::zb_cpu_Change()
{
    // Skipped while the popup has no current row (index -1).
    if (zb_cpu->currentIndex() >= 0)
        setSetting(4, zb_cpu->currentText());
}

void zembrinprefs::zb_bus_Change()
{
    if (zb_bus->currentIndex() >= 0)
        setSetting(5, zb_bus->currentText());
}

void zembrinprefs::zb_controller_Change()
{
    // Row index plus one: row 0 stores "1" and row 9 stores "10".
    setSetting(6, QString::number(zb_controller->currentIndex() + 1));
}

void zembrinprefs::zb_save_Action()
{
    // A file gone since Open closes the window, and nothing is written.
    if (!QFileInfo::exists(g::pspprefs)) {
        mainWindow::instance()->ReportStatus(
            StatusKind::error, QStringLiteral("Error: Could not locate Zembrin Prefs, It may have been moved or deleted."));
        close();
        return;
    }
    // Writes the whole list with the line ending Open found, so the file keeps its line endings.
    const WriteResult result = zembrinini::Write(g::pspprefs, g::zb_settings, lineEnd_);
    if (result != WriteResult::written) {
        // The window stays open with the values, to be saved again.
        mainWindow::instance()->ReportStatus(StatusKind::error, FailedWriteReport(WrittenFile::pluginSettings, result));
        return;
    }
    mainWindow::instance()->ReportStatus(StatusKind::success, QStringLiteral("Zembrin Preferences saved successfully!"));
    platform::PlaySound(Glassy());
}

void zembrinprefs::AddMenuHandlers()
{
    // The window binds no menu commands.
}

void zembrinprefs::Open()
{
    // Takes the location that AccessPSPPrefs found, and later saves write there.
    g::pspprefs = g::pspprefsloc;
    const std::optional<zembrinini::Contents> contents = zembrinini::Read(g::pspprefs);
    // Showing made-up values would let a save overwrite the real ones; a
    // short file would have its missing lines made up at the save.
    if (!contents || contents->values.size() < zembrinini::lineCount) {
        mainWindow::instance()->ReportStatus(StatusKind::error, QStringLiteral("Error: Could not read Zembrin Prefs."));
        close();
        return;
    }
    // The values and the line ending are kept for zb_save_Action.
    g::zb_settings = contents->values;
    lineEnd_ = contents->lineEnd;

    QCheckBox* const switches[] = {zb_cheat, zb_dump, zb_clear, zb_usb};
    for (int k = 0; k < 4; ++k) {
        // Only "1" checks a switch, and nothing here unchecks one; checking it writes the same "1"
        // back through its handler.
        if (g::zb_settings.at(k) == QLatin1String("1"))
            switches[k]->setChecked(true);
    }
    // A value not found among the rows leaves the popup at row 0, and the setting keeps the value
    // that was read.
    if (const int row = zb_cpu->findText(g::zb_settings.at(4)); row >= 0)
        zb_cpu->setCurrentIndex(row);
    if (const int row = zb_bus->findText(g::zb_settings.at(5)); row >= 0)
        zb_bus->setCurrentIndex(row);
    // The row comes from zembrinini::DelayRow; when it differs from the current row, the handler
    // writes back the row plus one.
    zb_controller->setCurrentIndex(zembrinini::DelayRow(g::zb_settings.at(6)));
}
