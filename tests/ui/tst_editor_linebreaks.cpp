// Text pasted from a web page or a text file can carry line ends. cheat.db
// holds one field per line, so a line end inside a field would start a game,
// a cheat or a code line of its own when the file is read again: such text
// is refused in every cell, and the writer never puts one into the file.
// A pasted NUL or other control character is refused too: a reader in C
// ends the text at a NUL. What a file already holds is kept as it is.
#include "tests/support/testmain.h"
#include "tests/support/editortest.h"
#include "tests/support/testfiles.h"

#include "platform/ui/oval.h"

#include <QClipboard>

using namespace edtest;

namespace {

// One game with one cheat of one line, as a file on the card holds it.
const QByteArray kRacer = "_S ULUS-10001\n_G Racer [US]\n_C1 Speed\n_L 0x00000001 0x00000002\n\n";

// Module g's database, to see that a refusal leaves it as it was.
QList<QStringList> database()
{
    return {g::array_game, g::array_id, g::array_description, g::array_code, g::array_enabled};
}

// Racer and its cheat chosen; the code line too when line is set.
void chooseRacer(bool line)
{
    clickRow(list("gameList"), 0);
    clickRow(list("descriptionList"), 0);
    if (line)
        clickRow(list("codeList"), 0);
}

// A second game to go on to.
const QByteArray kBeta = "_S ULES-20002\n_G Beta [EU]\n_C0 Solo\n_L 0x0000000B 0x000000BB\n\n";

// Racer written into dir as cheat.db and loaded, its cheat chosen (and its
// line, for the code lines) and a cell opened with opener. The file's path;
// empty when it did not load.
QString openRacerCell(const QTemporaryDir& dir, const QByteArray& opener, const QByteArray& listName)
{
    const QString path = uitest::loadFromDisk(dir, kRacer);
    if (!path.isEmpty()) {
        chooseRacer(listName == "codeList");
        press(opener.constData());
    }
    return path;
}

// Saves with the toolbar item; the file then holds exactly expected.
void saveAndExpect(const QString& path, const QByteArray& expected)
{
    clickToolbar(mainWin()->saveDBButton);
    QCOMPARE(message(), QStringLiteral("Save Success: File saved successfully!"));
    QCOMPARE(testfiles::readBytes(path), expected);
}

} // namespace

class TestEditorLineBreaks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void pastedLineEndOrControl_refused_fileUnchanged_data()
    {
        QTest::addColumn<QByteArray>("opener");
        QTest::addColumn<QByteArray>("listName");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("cellAfter");
        QTest::addColumn<QByteArray>("saved");

        // The lines "+" adds: a game at the end, a cheat after Speed, a code
        // line after Speed's; each stays as its row shows it.
        const QByteArray newLine = QByteArray(kRacer).replace("0x00000002\n\n", "0x00000002\n_L 0x00000000 0x00000000\n\n");
        const QByteArray newGame = kRacer + "_S SLXX-00000\n_G  [??]\n_C0 New Code\n_L 0x00000000 0x00000000\n\n";
        const QByteArray newCheat = QByteArray(kRacer).replace(
            "0x00000002\n\n", "0x00000002\n_C0 New Code\n_L 0x00000000 0x00000000\n\n");

        struct Field {
            const char* name;
            const char* opener;
            const char* list;
            int row;
            QString cellAfter;
            QByteArray saved;
            // LF inside, CR inside, CR LF at the end, lone CR at the end, NUL
            // inside, escape inside; each passes the field's format check but
            // for that character.
            QStringList pasted;
        };
        const QStringList idTexts{"ULUS-12\n34", "ULUS-12\r34", "ULUS-123\r\n", "ULUS-1234\r",
                                  QStringLiteral(u"ULUS-12\u000034"), QStringLiteral(u"ULUS-12\u001B34")};
        const QStringList titleTexts{"Two\nLines\n_C1 Injected", "Two\rLines\r_C1 Injected", "Racer 2\r\n",
                                     "Racer 2\r", QStringLiteral(u"n\u0000g"), QStringLiteral(u"Racer\u001B[2J")};
        const QStringList nameTexts{"Infinite HP\n_S ULUS-66666", "Infinite HP\r_S ULUS-66666", "Infinite HP\r\n",
                                    "Infinite HP\r", QStringLiteral(u"n\u0000g"), QStringLiteral(u"Infinite\u0008HP")};
        const QStringList lineTexts{"0x00000001 0x\n_S\tABCD", "0x00000001 0x\r_S\tABCD", "0x00000001 0x000000\r\n",
                                    "0x00000001 0x0000000\r", QStringLiteral(u"0x00000001 0x0000000\u0000"),
                                    QStringLiteral(u"0x00000001 0x\u001B0000000")};
        const QList<Field> fields{
            {"game ID", "editGameID", "gameID", 0, "ULUS-10001", kRacer, idTexts},
            {"game title", "editGame", "gameList", 0, "Racer [US]", kRacer, titleTexts},
            {"new game's title", "addGame", "gameList", 1, "", newGame, titleTexts},
            {"cheat name", "editDescription", "descriptionList", 0, "Speed", kRacer, nameTexts},
            {"new cheat's name", "addDescription", "descriptionList", 1, "New Code", newCheat, nameTexts},
            {"code line", "editCode", "codeList", 0, "0x00000001 0x00000002", kRacer, lineTexts},
            {"new code line", "addCode", "codeList", 1, "0x00000000 0x00000000", newLine, lineTexts},
        };
        const char* kinds[] = {"LF inside", "CR inside", "CR LF at the end", "lone CR at the end", "NUL inside",
                               "control character inside"};
        for (const Field& field : fields) {
            for (int k = 0; k < 6; ++k)
                QTest::addRow("%s, %s", field.name, kinds[k])
                    << QByteArray(field.opener) << QByteArray(field.list) << field.row << field.pasted.at(k)
                    << field.cellAfter << field.saved;
        }
    }
    void pastedLineEndOrControl_refused_fileUnchanged()
    {
        QFETCH(QByteArray, opener);
        QFETCH(QByteArray, listName);
        QFETCH(int, row);
        QFETCH(QString, pasted);
        QFETCH(QString, cellAfter);
        QFETCH(QByteArray, saved);

        QTemporaryDir dir;
        const QString path = openRacerCell(dir, opener, listName);
        QVERIFY(!path.isEmpty());
        const QList<QStringList> before = database();
        const int beeps = platform::beepCount();

        QVERIFY(pasteAndReturn(list(listName.constData()), pasted));

        QCOMPARE(message(), QStringLiteral("Error: This text holds characters that cheat.db cannot store."));
        for (const char* lamp : {"msg1", "msg2"})
            QCOMPARE(find<Oval>(lamp)->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(list(listName.constData())->Cell(row, 0), cellAfter);
        QCOMPARE(database(), before);

        saveAndExpect(path, saved);
    }

    // What a line of the file holds besides its end goes in as pasted.
    void pastedInlineText_accepted_savedAsPasted_data()
    {
        QTest::addColumn<QByteArray>("opener");
        QTest::addColumn<QByteArray>("listName");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("game ID") << QByteArray("editGameID") << QByteArray("gameID") << "U\tS;-|, 4 "
                                 << QStringLiteral("New Game ID and Region Code assigned.")
                                 << QByteArray(kRacer).replace("_S ULUS-10001\n_G Racer [US]", "_S U\tS;-|, 4 \n_G Racer [??]");
        QTest::newRow("game title") << QByteArray("editGame") << QByteArray("gameList") << " Two\tcols; a|b, c "
                                    << QStringLiteral("Game name edit complete.")
                                    << QByteArray(kRacer).replace("Racer [US]", " Two\tcols; a|b, c  [US]");
        QTest::newRow("cheat name") << QByteArray("editDescription") << QByteArray("descriptionList")
                                    << " Max\tHP; a|b, c " << QStringLiteral("Code edit complete.")
                                    << QByteArray(kRacer).replace("_C1 Speed", "_C1  Max\tHP; a|b, c ");
        QTest::newRow("code line") << QByteArray("editCode") << QByteArray("codeList") << "0x0000\t001 0x00;|,002 \tx"
                                   << QStringLiteral("Value edit complete.")
                                   << QByteArray(kRacer).replace("0x00000001 0x00000002", "0x0000\t001 0x00;|,002 \tx");
    }
    void pastedInlineText_accepted_savedAsPasted()
    {
        QFETCH(QByteArray, opener);
        QFETCH(QByteArray, listName);
        QFETCH(QString, pasted);
        QFETCH(QString, report);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        const QString path = openRacerCell(dir, opener, listName);
        QVERIFY(!path.isEmpty());

        QVERIFY(pasteAndReturn(list(listName.constData()), pasted));

        QCOMPARE(message(), report);
        saveAndExpect(path, saved);
    }

    // Control bytes the file already holds stay: the file opens, a cell
    // opened and left as it was is accepted, and Save writes every byte back.
    void controlBytesFromTheFile_keptByteForByte()
    {
        const QByteArray held("_S ULUS-10001\n_G R\0cer\x1B [US]\n_C1 Sp\x01" "eed\0\n_L 0x00000001 0x00000002\n\n", 67);
        QTemporaryDir dir;
        const QString path = uitest::loadFromDisk(dir, held);
        QVERIFY(!path.isEmpty());
        QCOMPARE(g::array_game, QStringList{QStringLiteral(u"R\u0000cer\u001B [US]")});
        chooseRacer(false);

        press("editGame");
        QVERIFY(list("gameList")->ActiveCell());
        QTest::keyClick(list("gameList")->ActiveCell(), Qt::Key_Return);
        QCOMPARE(message(), QStringLiteral("Game name edit complete."));
        press("editDescription");
        QVERIFY(list("descriptionList")->ActiveCell());
        QTest::keyClick(list("descriptionList")->ActiveCell(), Qt::Key_Return);
        QCOMPARE(message(), QStringLiteral("Code edit complete."));

        saveAndExpect(path, held);
    }

    // Whatever path a line end took into module g, Save writes nothing.
    void lineEndInDatabase_saveRefused_fileUnchanged_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("game ID") << 0 << "ULUS-1234\n";
        QTest::newRow("game title") << 1 << "Racer\r_C1 Injected [US]";
        QTest::newRow("cheat name") << 2 << "Speed\r\n_S ULUS-66666";
        QTest::newRow("code line") << 3 << "0x00000001 0x\n_S\tABCD";
        QTest::newRow("flag") << 4 << "1\r";
    }
    void lineEndInDatabase_saveRefused_fileUnchanged()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = uitest::loadFromDisk(dir, kRacer);
        QVERIFY(!path.isEmpty());
        QStringList* arrays[] = {&g::array_id, &g::array_game, &g::array_description, &g::array_code,
                                 &g::array_enabled};
        (*arrays[field])[0] = text;
        const int beeps = platform::beepCount();

        clickToolbar(mainWin()->saveDBButton);

        QCOMPARE(message(), QStringLiteral("Save Error: Could not write Cheat.DB, the file was left as it was."));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(testfiles::readBytes(path), kRacer);
        QCOMPARE(testfiles::entries(dir.path()), QStringList{"cheat.db"});
    }

    // A line that "+" added under the code lines lives in the edit until it
    // is accepted: going on to another game with the keys ends that edit as
    // a click on the game does, so an accepted line is kept and a refused
    // one is reported.
    void addedLine_thenAnotherGame_keysAsAClick_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray kept = QByteArray(kRacer).replace("0x00000002\n", "0x00000002\n_L 0x00000008 0x00000001\n");
        // A refusal puts back the line "+" added, which stays.
        const QByteArray added = QByteArray(kRacer).replace("0x00000002\n", "0x00000002\n_L 0x00000000 0x00000000\n");
        const QString invalid = QStringLiteral("Invalid Entry. Values must be in 0xXXXXXXXX 0xYYYYYYYY format.");
        for (const bool keys : {false, true}) {
            const char* how = keys ? "keys" : "click";
            QTest::addRow("accepted, %s", how) << keys << "0x00000008 0x00000001"
                                              << QStringLiteral("Value edit complete.") << kept + kBeta;
            QTest::addRow("refused, %s", how) << keys << "bad" << invalid << added + kBeta;
            QTest::addRow("line end, %s", how) << keys << "0x00000008 0x\n0000001"
                                              << QStringLiteral("Error: This text holds characters that cheat.db cannot store.")
                                              << added + kBeta;
        }
    }
    void addedLine_thenAnotherGame_keysAsAClick()
    {
        QFETCH(bool, keys);
        QFETCH(QString, typed);
        QFETCH(QString, report);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        const QString path = uitest::loadFromDisk(dir, kRacer + kBeta);
        QVERIFY(!path.isEmpty());
        chooseRacer(false);
        ListBox* games = list("gameList");
        press("addCode");
        QLineEdit* cell = list("codeList")->ActiveCell();
        QVERIFY(cell);
        QApplication::clipboard()->setText(typed);
        QTest::keySequence(cell, QKeySequence::Paste);

        if (keys) {
            QVERIFY(activate(gameWin()));
            QTest::keyClick(games, Qt::Key_Down);
        } else {
            QTest::mouseClick(games->viewport(), Qt::LeftButton, {}, games->visualItemRect(games->item(1)).center());
        }

        QCOMPARE(g::gameSelected, 1);
        QVERIFY(!list("codeList")->ActiveCell());
        QCOMPARE(message(), report);
        saveAndExpect(path, saved);
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLineBreaks)
#include "tst_editor_linebreaks.moc"
