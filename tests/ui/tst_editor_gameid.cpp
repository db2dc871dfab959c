/*
 * Drives the Cheat Editor's Game ID cell and checks what accepting or refusing a typed ID does to
 * module g's arrays, the game and ID lists, the status message with its msg1 lamp, and the beep
 * count. Each test loads games, chooses one with clickRow, presses editGameID to open the cell,
 * then types or presses Return. An accepted ID retags titles with a region taken from the ID; a
 * refused one leaves the arrays as they were and puts the previous ID back in the cell.
 */
#include "tests/support/testmain.h"
#include "tests/support/editortest.h"

#include "platform/ui/oval.h"
#include "tests/support/testfiles.h"

using namespace edtest;

class TestEditorGameId : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before every test function and every data row, so each row starts from
    // reset globals and windows rather than from what the row before left.
    void init() { uitest::resetAll(); }

    void editId_accepted_retagsTheTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tagged");
        QTest::newRow("new game to US") << "Fresh [??]" << "SLXX-00000" << "ULUS-10042" << "Fresh [US]";
        QTest::newRow("US to JP, replaced not doubled") << "Racer [US]" << "ULUS-10001" << "ULJM-05001" << "Racer [JP]";
        QTest::newRow("placeholder ID") << "Racer [US]" << "ULUS-10001" << "XXXX-XXXXX" << "Racer [??]";
    }
    void editId_accepted_retagsTheTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, id);
        QFETCH(QString, typed);
        QFETCH(QString, tagged);
        // The game under test sits in row 1 behind another, so the checks show that row 0 keeps
        // its ID and title while index 1 takes the new ones.
        load({{QStringLiteral("Other [EU]"), QStringLiteral("ULES-00001"), QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("1")},
              {title, id, QStringLiteral("B"), QStringLiteral("M"), QStringLiteral("0")}});
        clickRow(list("gameList"), 1);

        click(button("editGameID"));
        QCOMPARE(message(), QStringLiteral("Please edit the Game ID."));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0x00, 0x00, 0xFF));
        // Opening the edit keeps the ID as it stood in g::savedID and selects the whole cell text,
        // so the typed text replaces it instead of adding to it.
        QCOMPARE(g::savedID, id);
        QLineEdit* cell = list("gameID")->ActiveCell();
        QVERIFY(cell);
        QCOMPARE(cell->selectedText(), id);

        type(list("gameID"), typed);

        QCOMPARE(message(), QStringLiteral("New Game ID and Region Code assigned."));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(g::array_id, (QStringList{"ULES-00001", typed}));
        QCOMPARE(editor::rows(list("gameID")), QStringList{typed});
        QCOMPARE(g::array_game, (QStringList{"Other [EU]", tagged}));
        QCOMPARE(editor::rows(list("gameList")), (QStringList{"Other [EU]", tagged}));
        // The Cheat Editor keeps the title as it was shown when chosen, and
        // the region counts wait for the next title or name edit.
        QCOMPARE(find<QLabel>("currentGame")->text(), title);
        QCOMPARE(find<QLabel>("info_unknown")->text(), QStringLiteral("0"));
        QCOMPARE(find<QLabel>("info_japan")->text(), QStringLiteral("0"));
    }

    // Return on the ID as it was stores nothing and checks nothing: an ID
    // the file held, even one the check would refuse, stays as it is.
    void returnOnTheUntouchedId_keepsIt_data()
    {
        // Kept as bytes because the ID goes straight into the file text built below; the first row
        // has no dash, a shape the typed-ID check refuses.
        QTest::addColumn<QByteArray>("id");
        QTest::newRow("an ID the check refuses") << QByteArray("ULUS10001");
        QTest::newRow("an ID the check accepts") << QByteArray("ULUS-10001");
    }
    void returnOnTheUntouchedId_keepsIt()
    {
        QFETCH(QByteArray, id);
        const QByteArray file = "_S " + id + "\n_G Racer [US]\n_C1 Speed\n_L 0x00000001 0x00000002\n\n";
        QTemporaryDir dir;
        const QString path = uitest::loadFromDisk(dir, file);
        QVERIFY(!path.isEmpty());
        clickRow(list("gameList"), 0);
        // Counted before the edit so the comparison after shows that Return on the untouched ID
        // made no beep.
        const int beeps = platform::beepCount();

        click(button("editGameID"));
        QTest::keyClick(list("gameID")->ActiveCell(), Qt::Key_Return);

        QCOMPARE(message(), QStringLiteral("New Game ID and Region Code assigned."));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(platform::beepCount(), beeps);
        QCOMPARE(editor::rows(list("gameID")), QStringList{QString::fromLatin1(id)});
        clickToolbar(mainWin()->saveDBButton);
        // Saving writes the file back byte for byte, the dashless ID included.
        QCOMPARE(testfiles::readBytes(path), file);
    }

    // Accepting one ID tags every title, not just the edited one: "Untagged" gains [EU] from its
    // ULES ID while the UCAS ID turns Racer's tag into [AS].
    void editId_accepted_tagsEveryTitle()
    {
        load({{QStringLiteral("Untagged"), QStringLiteral("ULES-00001"), QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("1")},
              {QStringLiteral("Racer [US]"), QStringLiteral("ULUS-10001"), QStringLiteral("B"), QStringLiteral("M"), QStringLiteral("0")}});
        clickRow(list("gameList"), 1);
        click(button("editGameID"));
        type(list("gameID"), QStringLiteral("UCAS-40001"));

        QCOMPARE(g::array_game, (QStringList{"Untagged [EU]", "Racer [AS]"}));
        QCOMPARE(editor::rows(list("gameList")), (QStringList{"Untagged [EU]", "Racer [AS]"}));
    }

    // Rows that fail the XXXX-XXXXX shape get the format report; the last two keep that shape but
    // hold characters outside the file's encoding and get the storage report instead.
    void editId_refused_putsBackTheId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("report");
        const QString format = QStringLiteral("Error: The Game ID Format must be in XXXX-XXXXX!");
        QTest::newRow("no dash") << "ULUS10001" << format;
        QTest::newRow("two dashes") << "UL-US-1000" << format;
        QTest::newRow("three before") << "ULU-10001" << format;
        QTest::newRow("six after") << "ULUS-100011" << format;
        QTest::newRow("space before") << " ULUS-10001" << format;
        QTest::newRow("dash alone") << "-" << format;
        // An ID is written in the file's encoding: a character it has no
        // byte for is refused, never saved as "?".
        const QString unstorable = QStringLiteral("Error: This text holds characters that cheat.db cannot store.");
        QTest::newRow("fullwidth digits") << QStringLiteral(u"ULJM-０５００１") << unstorable;
        QTest::newRow("Cyrillic") << QStringLiteral(u"УЛУС-10001") << unstorable;
    }
    void editId_refused_putsBackTheId()
    {
        QFETCH(QString, typed);
        QFETCH(QString, report);
        load(twoGames());
        clickRow(list("gameList"), 0);
        // Exactly one beep is expected per refusal, so the count is taken before the edit starts.
        const int beeps = platform::beepCount();
        click(button("editGameID"));

        type(list("gameID"), typed);

        QCOMPARE(message(), report);
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(editor::rows(list("gameID")), QStringList{"ULUS-10001"});
        QCOMPARE(g::array_id, (QStringList{"ULUS-10001", "ULES-20002"}));
        QCOMPARE(g::array_game, (QStringList{"Alpha [US]", "Beta [EU]"}));
    }

    // A refusal restores the last accepted ID, here ULJM-00007, not the one the file was loaded
    // with.
    void editId_acceptedThenRefused_putsBackTheAcceptedId()
    {
        load(twoGames());
        clickRow(list("gameList"), 0);
        click(button("editGameID"));
        type(list("gameID"), QStringLiteral("ULJM-00007"));
        click(button("editGameID"));
        type(list("gameID"), QStringLiteral("bad"));

        QCOMPARE(editor::rows(list("gameID")), QStringList{"ULJM-00007"});
        QCOMPARE(g::array_id.at(0), QStringLiteral("ULJM-00007"));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorGameId)
#include "tst_editor_gameid.moc"
