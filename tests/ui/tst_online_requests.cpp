// Requests to the update server, the download and the submission alike:
// a second request closes the first, and a reply whose head never ends is
// given up.
#include "database/g.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/machine.h"
#include "tests/support/onlinetest.h"
#include "tests/support/testmain.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The reply a request gets once it is let through: three games of one cheat each, CRLF lines, and
// a blank line closing each game. An update that takes it leaves g::array_game with 3 entries, as
// the second test checks.
const QByteArray kDownloaded =
    "_S ULES-00001\r\n_G New Game A\r\n_C1 Cheat A\r\n_L 0x10000000 0x00000001\r\n\r\n"
    "_S ULUS-00002\r\n_G New Game B\r\n_C0 Cheat B\r\n_L 0x20000000 0x00000003\r\n\r\n"
    "_S ULJM-00003\r\n_G New Game C\r\n_C1 Cheat C\r\n_L 0x30000000 0x00000005\r\n\r\n";

} // namespace

// Each test runs once per _data row, once through Update and once through
// submit_submitButton_Action, so that both kinds of request are held to the same rules.
class TestOnlineRequests : public OnlineTest {
    Q_OBJECT
private Q_SLOTS:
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
        // The held reply sends a status line and then headers from endlessHeaders, so its head
        // never ends. The error checked below can then only come from the client giving the reply
        // up.
        server->hold("HTTP/1.0 200 OK\r\n" + endlessHeaders());
        server->setReply(TestHttpServer::reply(200, kDownloaded));

        if (submission) {
            // The field is filled with the shown code so that the submission is actually sent, and
            // the request count below can reach 1.
            w->submit_veriField->setText(code);
            w->submit_submitButton_Action();
        } else {
            w->Update();
        }
        // Exactly one request reaches the server. The error text is awaited only after that.
        QTRY_COMPARE(server->requests().size(), 1);
        const QString error = submission ? QStringLiteral("Error: Could not submit cheat.")
                                         : QStringLiteral("Error: Could not receive Cheat.db");
        QTRY_COMPARE(w->message->text(), error);
        // The client must close the given-up connection itself, because the server keeps sending
        // headers and never closes it.
        QTRY_COMPARE(server->openConnections(), 0);

        // Nothing of the abandoned reply is taken in. The games, the shown code and the entered
        // field stay as they were before the request.
        QCOMPARE(g::array_game, games);
        QCOMPARE(w->submit_veriCode->text(), code);
        QCOMPARE(w->submit_veriField->text(), submission ? code : QString());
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
        w->submit_veriField->setText(code);
        // Sounds are counted from here, so that the update handled below can be shown to play
        // exactly one.
        const int sounds = platform::soundPlayCount();
        // With no argument, hold leaves each request unanswered until release. This keeps the
        // first request pending when the second one starts.
        server->hold();
        server->setReply(TestHttpServer::reply(200, kDownloaded));
        auto start = [w, submission] {
            if (submission)
                w->submit_submitButton_Action();
            else
                w->Update();
        };

        start();
        // The second request starts only once the first request's head is complete, ending in the
        // blank CRLF line.
        QTRY_VERIFY(server->requests().value(0).endsWith("\r\n\r\n"));
        QCOMPARE(server->openConnections(), 1);
        start();
        QTRY_COMPARE(server->requests().size(), 2);
        QTRY_VERIFY(server->requests().at(1).endsWith("\r\n\r\n"));
        // Both requests are byte for byte the same, so the second one repeats the first rather
        // than asking for something else.
        QCOMPARE(server->requests().at(0), server->requests().at(1));
        // Two requests but one open connection: the client closed the first one when it started
        // the second.
        QTRY_COMPARE(server->openConnections(), 1);
        server->release();

        if (submission) {
            QTRY_COMPARE(w->message->text(), QStringLiteral("Cheat submitted successfully!"));
            QVERIFY(w->submit_veriCode->text() != code);
            QCOMPARE(w->submit_veriField->text(), QString());
        } else {
            QTRY_COMPARE(w->message->text(), QStringLiteral("Update successful. Please save your database"));
            // One sound only: the single reply is handled once, not once per request made.
            QCOMPARE(platform::soundPlayCount() - sounds, 1);
            QCOMPARE(g::array_game.size(), 3);
        }
        // No third request follows, for example a retry of the first one that was closed.
        QCOMPARE(server->requests().size(), 2);
    }
};

// The moc file included after the macro supplies the meta code for the Q_OBJECT class, because the
// class is declared in this source file.
ZEMBRIN_UI_TEST_MAIN(TestOnlineRequests)
#include "tst_online_requests.moc"
