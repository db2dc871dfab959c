// The online services against a broken or hostile server, a download file
// that cannot be written, a second request while one runs, Save after an
// update, and an edit left open on the Submit Cheat form.
#include "database/g.h"
#include "mainwindow/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/bevelbutton.h"
#include "platform/listbox.h"
#include "platform/machine.h"
#include "platform/oval.h"
#include "tests/support/onlinetest.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace {

// Three games, each given as an ID, a title, an enable flag with a cheat name, and one code line,
// followed by a blank line. The line ends are CRLF, so the saved file can be compared byte for
// byte.
const QByteArray kDownloaded =
    "_S ULES-00001\r\n_G New Game A\r\n_C1 Cheat A\r\n_L 0x10000000 0x00000001\r\n\r\n"
    "_S ULUS-00002\r\n_G New Game B\r\n_C0 Cheat B\r\n_L 0x20000000 0x00000003\r\n\r\n"
    "_S ULJM-00003\r\n_G New Game C\r\n_C1 Cheat C\r\n_L 0x30000000 0x00000005\r\n\r\n";

// The lamp colour each failure below expects on msg1.
const QColor kRed(0xFF, 0x00, 0x00);

// A head far longer than any server sends: header lines, 2 MiB of them.
QByteArray endlessHeaders()
{
    // Each line is 10 + 100 + 2 = 112 bytes. The loop stops at the first size of at least 2 MiB:
    // 18725 lines, or 2097200 bytes.
    QByteArray filler;
    const QByteArray line = "X-Filler: " + QByteArray(100, 'a') + "\r\n";
    while (filler.size() < 2 * 1024 * 1024)
        filler += line;
    return filler;
}

// Bytes that are no HTTP at all, the same every run.
QByteArray garbage()
{
    // A fixed seed and a linear congruential step make the same 200000 bytes on each run. The top
    // byte of each 32-bit state is taken, and unsigned overflow wraps, as defined.
    QByteArray bytes;
    quint32 x = 12345;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        bytes += char(x >> 24);
    }
    return bytes;
}

using uitest::rows;

} // namespace

// server and loadedWindow come from OnlineTest; each test sets the reply before starting a
// request.
class TestOnlineReview : public OnlineTest {
    Q_OBJECT
private Q_SLOTS:
    void brokenReply_neverReplacesTheDatabase_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // Every row is a reply that is not a valid HTTP response, so each one must end in the same
        // error with the data untouched.
        QTest::newRow("bytes that are no HTTP") << garbage();
        QTest::newRow("a database without a head") << kDownloaded;
        QTest::newRow("a blank line, then a database") << "\r\n" + kDownloaded;
        QTest::newRow("another protocol's status line") << "ICY 200 OK\r\n\r\n" + kDownloaded;
        // The status code uses letters O in place of zeros.
        QTest::newRow("status code not a number") << "HTTP/1.0 2OO OK\r\n\r\n" + kDownloaded;
        // A valid status line followed by about 2 MiB of headers, before the blank line and the
        // body.
        QTest::newRow("a head too long to be one") << "HTTP/1.0 200 OK\r\n" + endlessHeaders() + "\r\n" + kDownloaded;
    }

    void brokenReply_neverReplacesTheDatabase()
    {
        QFETCH(QByteArray, reply);
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        // Snapshots of the arrays, the rows and the counters, so the test can show that nothing
        // changed and that only one beep was added.
        const QStringList games = g::array_game;
        const QStringList codes = g::array_code;
        const QStringList gameRows = rows(gameListWindow::instance()->gameList);
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();
        server->setReply(reply);

        w->Update();
        // The reply arrives asynchronously; QTRY_COMPARE runs the event loop until the text
        // matches or the timeout passes.
        QTRY_COMPARE(w->message->text(), QStringLiteral("Error: Could not receive Cheat.db"));

        QCOMPARE(w->msg1->FillColor(), kRed);
        // A failure beeps once and plays no sound.
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(platform::soundPlayCount(), sounds);
        QCOMPARE(g::array_game, games);
        QCOMPARE(g::array_code, codes);
        QCOMPARE(rows(gameListWindow::instance()->gameList), gameRows);
    }

    // A server that sends header after header and never closes: the client
    // gives the reply up by itself.
    void headThatNeverEnds_isGivenUp_data()
    {
        QTest::addColumn<bool>("submission");
        QTest::newRow("update") << false;
        QTest::newRow("submission") << true;
    }

    void headThatNeverEnds_isGivenUp()
    {
        QFETCH(bool, submission);
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        const QStringList games = g::array_game;
        const QString code = w->submit_veriCode->text();
        // hold sends the partial head and keeps the connection open; the reply set next is never
        // reached because the head never ends.
        server->hold("HTTP/1.0 200 OK\r\n" + endlessHeaders());
        server->setReply(TestHttpServer::reply(200, kDownloaded));

        if (submission) {
            w->submit_veriField->setText(code);
            w->submit_submitButton_Action();
        } else {
            w->Update();
        }
        // Exactly one request reached the server; giving up does not trigger a retry.
        QTRY_COMPARE(server->requests().size(), 1);
        const QString error = submission ? QStringLiteral("Error: Could not submit cheat.")
                                         : QStringLiteral("Error: Could not receive Cheat.db");
        QTRY_COMPARE(w->message->text(), error);
        // The client closes the connection itself; the server never does.
        QTRY_COMPARE(server->openConnections(), 0);

        QCOMPARE(g::array_game, games);
        // A failed submission keeps the verification code and leaves the typed field as it was, so
        // the user can send again.
        QCOMPARE(w->submit_veriCode->text(), code);
        QCOMPARE(w->submit_veriField->text(), submission ? code : QString());
    }

    void downloadFileNotWritable_errorAndNothingSent()
    {
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        // A folder where the download file goes: it cannot be created or emptied.
        const QString target = platform::preferencesFolder() + QStringLiteral("/Zembrin Download Data");
        QVERIFY(QDir().mkpath(target));
        const QStringList games = g::array_game;
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();
        server->setReply(TestHttpServer::reply(200, kDownloaded));

        // Clicks the toolbar's widget for the action, as a user would, rather than calling Update
        // directly.
        QTest::mouseClick(w->toolbar->widgetForAction(w->updateButton), Qt::LeftButton);
        QTRY_COMPARE(w->message->text(), QStringLiteral("Error: Could not receive Cheat.db"));

        QCOMPARE(g::dl, target);
        QCOMPARE(w->msg1->FillColor(), kRed);
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(platform::soundPlayCount(), sounds);
        // The file is checked before connecting, so the server sees no request.
        QCOMPARE(server->requests().size(), 0);
        QCOMPARE(g::array_game, games);
        // The failed attempt does not remove the folder.
        QVERIFY(QFileInfo(target).isDir());
    }

    void updateThenSave_writesTheDownloadWithRegionTags()
    {
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        const QString f = g::f;
        server->setReply(TestHttpServer::reply(200, kDownloaded));
        w->Update();
        QTRY_COMPARE(w->message->text(), QStringLiteral("Update successful. Please save your database"));
        // An update replaces the data in memory but not the path of the open file, so Save writes
        // over the loaded file.
        QCOMPARE(g::f, f);

        QTest::mouseClick(w->toolbar->widgetForAction(w->saveDBButton), Qt::LeftButton);
        QCOMPARE(w->message->text(), QStringLiteral("Save Success: File saved successfully!"));

        // The saved file is the download with a region tag taken from each ID: ULES to [EU], ULUS
        // to [US], ULJM to [JP]. Everything else must be byte for byte the same.
        QByteArray expected = kDownloaded;
        expected.replace("_G New Game A\r\n", "_G New Game A [EU]\r\n");
        expected.replace("_G New Game B\r\n", "_G New Game B [US]\r\n");
        expected.replace("_G New Game C\r\n", "_G New Game C [JP]\r\n");
        QFile saved(f);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), expected);
    }

    // A second request while the first is still waiting closes the first:
    // only the second is answered, and its reply is handled once.
    void secondRequest_closesTheFirst_data()
    {
        QTest::addColumn<bool>("submission");
        QTest::newRow("update") << false;
        QTest::newRow("submission") << true;
    }

    void secondRequest_closesTheFirst()
    {
        QFETCH(bool, submission);
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        const QString code = w->submit_veriCode->text();
        // The field is filled with the shown code before either request, so a submission passes
        // its check and reaches the server.
        w->submit_veriField->setText(code);
        const int sounds = platform::soundPlayCount();
        // With no argument, hold keeps each request open without answering until release.
        server->hold();
        server->setReply(TestHttpServer::reply(200, kDownloaded));
        auto start = [w, submission] {
            if (submission)
                w->submit_submitButton_Action();
            else
                w->Update();
        };

        start();
        // Waits until the first request's head is complete, ending in a blank line, so the second
        // really starts while the first is waiting.
        QTRY_VERIFY(server->requests().value(0).endsWith("\r\n\r\n"));
        QCOMPARE(server->openConnections(), 1);
        start();
        QTRY_COMPARE(server->requests().size(), 2);
        QTRY_VERIFY(server->requests().at(1).endsWith("\r\n\r\n"));
        // The second request is sent byte for byte the same as the first.
        QCOMPARE(server->requests().at(0), server->requests().at(1));
        // Two requests arrived but only one connection stays open: the first was closed when the
        // second began.
        QTRY_COMPARE(server->openConnections(), 1);
        // Lets the server answer the connection that is still open, which belongs to the second
        // request.
        server->release();

        if (submission) {
            QTRY_COMPARE(w->message->text(), QStringLiteral("Cheat submitted successfully!"));
            // A successful submission gets a new verification code and clears the typed field.
            QVERIFY(w->submit_veriCode->text() != code);
            QCOMPARE(w->submit_veriField->text(), QString());
        } else {
            QTRY_COMPARE(w->message->text(), QStringLiteral("Update successful. Please save your database"));
            // One success sound and three games show that the reply was handled once, not once per
            // request.
            QCOMPARE(platform::soundPlayCount() - sounds, 1);
            QCOMPARE(g::array_game.size(), 3);
        }
        // Nothing is sent again after the answer.
        QCOMPARE(server->requests().size(), 2);
    }

    // The ID's edit is still open when another "Edit" button of the form is
    // pressed: the ID is checked against the text it had, never against the
    // text that the new edit keeps.
    void openIdEdit_anotherEditButton_checksTheIdFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("prompt");
        // "bad" and the hyphen-less "ULUS10041" are refused; "ULUS-10041" is accepted.
        QTest::newRow("refused ID, title's Edit") << "submit_editTitle" << "submit_title" << "bad" << false << "Please edit the Game Title.";
        QTest::newRow("refused ID, cheat name's Edit") << "submit_editDescription" << "submit_description" << "ULUS10041" << false << "Please edit the Code Description.";
        QTest::newRow("good ID, title's Edit") << "submit_editTitle" << "submit_title" << "ULUS-10041" << true << "Please edit the Game Title.";
    }

    void openIdEdit_anotherEditButton_checksTheIdFirst()
    {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, prompt);
        mainWindow* w = formWindow();
        auto* other = w->findChild<ListBox*>(list);
        auto* otherEdit = w->findChild<BevelButton*>(button);
        QVERIFY(other && otherEdit);
        // The other list's first row, read before the click, is the text its new edit must open
        // with.
        const QString otherText = other->Cell(0, 0);
        const int beeps = platform::beepCount();

        // Opens the ID's edit, types into its cell, then presses the other list's Edit without
        // committing.
        QTest::mouseClick(w->submit_editID, Qt::LeftButton);
        QLineEdit* cell = w->submit_id->ActiveCell();
        QVERIFY(cell);
        QTest::keyClicks(cell, typed);
        QTest::mouseClick(otherEdit, Qt::LeftButton);

        // A refusal leaves "XXXX-00000" in the ID row, not the other list's text, even though
        // g::savedID holds that text once the new edit opens.
        QCOMPARE(rows(w->submit_id), QStringList{accepted ? typed : QStringLiteral("XXXX-00000")});
        QCOMPARE(platform::beepCount() - beeps, accepted ? 0 : 1);
        // The ID's edit ends (a refusal beeps) before the new edit's prompt.
        QCOMPARE(w->message->text(), prompt);
        QVERIFY(!w->submit_id->ActiveCell());
        QVERIFY(other->ActiveCell());
        // The new edit opens with its own row's text selected.
        QCOMPARE(other->ActiveCell()->selectedText(), otherText);
        QCOMPARE(g::savedID, otherText);
        QCOMPARE(rows(other), QStringList{otherText});
    }
};

ZEMBRIN_UI_TEST_MAIN(TestOnlineReview)
#include "tst_review_online.moc"
