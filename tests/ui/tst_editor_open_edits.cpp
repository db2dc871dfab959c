// A cell left open while the user goes on elsewhere: what was typed is
// stored (or refused) on the record it was typed for before anything else
// happens, and the sort item keeps naming the list the user chose.
#include "tests/support/testmain.h"
#include "tests/support/editortest.h"
#include "tests/support/testfiles.h"

using namespace edtest;

namespace {

// The games of tests/fixtures/editor_open_edits/cheat.db, as saved.
const QByteArray kZeta = "_S ULUS-10001\n_G Zeta [US]\n_C1 Two\n_L 0x00000001 0x00000011\n"
                         "_L 0x00000002 0x00000022\n_C0 One\n_L 0x00000003 0x00000033\n\n";
const QByteArray kBeta = "_S ULES-20002\n_G Beta [EU]\n_C0 Solo\n_L 0x0000000B 0x000000BB\n\n";
// The game that "+" adds, named Newbie.
const QByteArray kNewbie = "_S SLXX-00000\n_G Newbie [??]\n_C0 New Code\n_L 0x00000000 0x00000000\n\n";

// What is typed into the open cell of each kind, and how the first game is
// saved once it is stored.
struct OpenEdit {
    const char* list;
    const char* editButton;
    QString typed;
    QByteArray from;
    QByteArray to;
    QString prompt;
    QString stored;
};

const QMap<QString, OpenEdit> kEdits = {
    {QStringLiteral("cheat name"),
     {"descriptionList", "editDescription", QStringLiteral("Turbo"), "_C1 Two", "_C1 Turbo",
      QStringLiteral("Please edit the code."), QStringLiteral("Code edit complete.")}},
    {QStringLiteral("code line"),
     {"codeList", "editCode", QStringLiteral("0x00000002 0x0000270F"), "0x00000002 0x00000022",
      "0x00000002 0x0000270F", QStringLiteral("Please edit the Value."), QStringLiteral("Value edit complete.")}},
    {QStringLiteral("game ID"),
     {"gameID", "editGameID", QStringLiteral("ULJM-10001"), "_S ULUS-10001\n_G Zeta [US]",
      "_S ULJM-10001\n_G Zeta [JP]", QStringLiteral("Please edit the Game ID."),
      QStringLiteral("New Game ID and Region Code assigned.")}},
    {QStringLiteral("game title"),
     {"gameList", "editGame", QStringLiteral("Omega"), "_G Zeta [US]", "_G Omega [US]",
      QStringLiteral("Please edit the Game Name."), QStringLiteral("Game name edit complete.")}},
};

QByteArray editedZeta(const QString& kind)
{
    const OpenEdit& edit = kEdits[kind];
    return QByteArray(kZeta).replace(edit.from, edit.to);
}

// The game list is the main window's drawer: a click on a game leaves the
// main window in front, with its cell still open.
void clickGame(int row)
{
    ListBox* games = list("gameList");
    QTest::mouseClick(games->viewport(), Qt::LeftButton, {}, games->visualItemRect(games->item(row)).center());
}

// Chooses the first game and its first cheat, as every case starts.
void chooseZetaAndItsFirstCheat()
{
    clickRow(list("gameList"), 0);
    clickRow(list("descriptionList"), 0);
}

} // namespace

class TestEditorOpenEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void openEdit_thenAnotherCommand_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sortCaption");
        QTest::addColumn<bool>("sortEnabled");
        QTest::addColumn<QByteArray>("saved");

        const QString games = QStringLiteral("Sort Games");
        const QString codes = QStringLiteral("Sort Codes");
        const QByteArray other = testfiles::fixture(QStringLiteral("editor_open_edits/other.db"));
        for (auto it = kEdits.cbegin(); it != kEdits.cend(); ++it) {
            const QString& kind = it.key();
            const QByteArray zeta = editedZeta(kind);
            const bool title = kind == u"game title";
            const QByteArray kindName = kind.toLatin1();
            QTest::addRow("%s, click on another game", kindName.data())
                << kind << "click game" << it->stored << games << true << zeta + kBeta;
            QTest::addRow("%s, + under the games", kindName.data())
                << kind << "add game" << QStringLiteral("Game name edit complete.") << games << true
                << zeta + kBeta + kNewbie;
            // The chosen game goes, and with it every list but the games.
            QTest::addRow("%s, - under the games", kindName.data())
                << kind << "remove game" << QStringLiteral("Game removed.") << (title ? games : codes) << title
                << kBeta;
            QTest::addRow("%s, Open", kindName.data())
                << kind << "open" << QStringLiteral("Cheat.db loaded successfully!") << (title ? games : codes)
                << title << other;
        }
        // Sort acts on the list that has the focus: the cheats when a name is
        // typed, the games when a title is; none while a code line or the
        // game ID is typed, which then stays open until the save.
        QTest::newRow("cheat name, Sort") << "cheat name" << "sort" << QStringLiteral("Code List sort complete!")
                                          << codes << true
                                          << QByteArray("_S ULUS-10001\n_G Zeta [US]\n_C0 One\n_L 0x00000003 0x00000033\n"
                                                        "_C1 Turbo\n_L 0x00000001 0x00000011\n_L 0x00000002 0x00000022\n\n")
                                                 + kBeta;
        QTest::newRow("code line, Sort") << "code line" << "sort" << QStringLiteral("Please edit the Value.") << codes
                                         << false << editedZeta(QStringLiteral("code line")) + kBeta;
        QTest::newRow("game ID, Sort") << "game ID" << "sort" << QStringLiteral("Please edit the Game ID.") << codes
                                       << false << editedZeta(QStringLiteral("game ID")) + kBeta;
        QTest::newRow("game title, Sort") << "game title" << "sort" << QStringLiteral("Game List sort complete!")
                                          << games << true << kBeta + editedZeta(QStringLiteral("game title"));
    }

    void openEdit_thenAnotherCommand()
    {
        QFETCH(QString, kind);
        QFETCH(QString, next);
        QFETCH(QString, message);
        QFETCH(QString, sortCaption);
        QFETCH(bool, sortEnabled);
        QFETCH(QByteArray, saved);

        QTemporaryDir dir;
        QVERIFY(loadFixture(dir, QStringLiteral("editor_open_edits")));
        const QByteArray original = testfiles::readBytes(dir.filePath(QStringLiteral("cheat.db")));
        chooseZetaAndItsFirstCheat();
        const OpenEdit& edit = kEdits[kind];
        if (kind == u"code line")
            clickRow(list("codeList"), 1);
        click(button(edit.editButton));
        QCOMPARE(uitest::message(), edit.prompt);
        QLineEdit* cell = list(edit.list)->ActiveCell();
        QVERIFY(cell);
        QTest::keyClicks(cell, edit.typed);

        QString savedTo = dir.filePath(QStringLiteral("cheat.db"));
        if (next == u"click game") {
            clickGame(1);
        } else if (next == u"add game") {
            click(button("addGame"));
            QCOMPARE(uitest::message(), QStringLiteral("Game added... Edit name please."));
            QVERIFY(type(list("gameList"), QStringLiteral("Newbie")));
        } else if (next == u"remove game") {
            click(button("removeGame"));
        } else if (next == u"sort") {
            clickToolbar(mainWin()->sortButton);
        } else if (next == u"open") {
            savedTo = testfiles::place(dir.path(), QStringLiteral("other/cheat.db"),
                                       testfiles::fixture(QStringLiteral("editor_open_edits/other.db")));
            platform::queueChosenFileForTest(savedTo);
            clickToolbar(mainWin()->openDBButton);
        }

        QCOMPARE(uitest::message(), message);
        QCOMPARE(mainWin()->sortButton->text(), sortCaption);
        QCOMPARE(mainWin()->sortButton->isEnabled(), sortEnabled);
        QCOMPARE(g::listFocus, sortEnabled ? (sortCaption == u"Sort Games" ? QStringLiteral("Games")
                                                                            : QStringLiteral("Codes"))
                                           : QStringLiteral("None"));

        clickToolbar(mainWin()->saveDBButton);
        QCOMPARE(uitest::message(), QStringLiteral("Save Success: File saved successfully!"));
        QCOMPARE(testfiles::readBytes(savedTo), saved);
        if (next == u"open")
            QCOMPARE(testfiles::readBytes(dir.filePath(QStringLiteral("cheat.db"))), original);
    }

    // The line "+" added stays as its row shows it when the edit that
    // follows is refused.
    void addValue_refused_savedAsShown()
    {
        QTemporaryDir dir;
        QVERIFY(loadFixture(dir, QStringLiteral("editor_open_edits")));
        const QByteArray original = testfiles::readBytes(dir.filePath(QStringLiteral("cheat.db")));
        QByteArray expected = original;
        const QByteArray after = "_L 0x00000002 0x00000022\n";
        QVERIFY(expected.contains(after));
        expected.replace(after, after + "_L 0x00000000 0x00000000\n");
        chooseZetaAndItsFirstCheat();
        const int beeps = platform::beepCount();

        click(button("addCode"));
        QVERIFY(type(list("codeList"), QStringLiteral("bad")));

        QCOMPARE(uitest::message(),
                 QStringLiteral("Invalid Entry. Values must be in 0xXXXXXXXX 0xYYYYYYYY format."));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(uitest::rows(list("codeList")),
                 (QStringList{"0x00000001 0x00000011", "0x00000002 0x00000022", "0x00000000 0x00000000"}));
        clickToolbar(mainWin()->saveDBButton);
        QCOMPARE(uitest::message(), QStringLiteral("Save Success: File saved successfully!"));
        QCOMPARE(testfiles::readBytes(dir.filePath(QStringLiteral("cheat.db"))), expected);
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorOpenEdits)
#include "tst_editor_open_edits.moc"
