// The database update: the download request, a good reply replacing the
// database in memory, and every kind of failed reply leaving it alone.
#include "database/g.h"
#include "editor/ui/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"
#include "platform/ui/machine.h"
#include "platform/ui/oval.h"
#include "tests/support/onlinetest.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {

// Three games with four cheats in all, each game a block of an _S id line, a _G title, _C lines
// whose digit is the cheat's enabled flag, the cheat's _L code lines and a blank line. Game A's
// one cheat has two code lines and game B has two cheats, so the tests can tell how lines of one
// cheat and separate cheats are joined. Titles carry no region tag; the Save tests expect one to
// be added.
const QByteArray kDownloaded =
    "_S ULES-00001\r\n_G New Game A\r\n_C1 Cheat A\r\n_L 0x10000000 0x00000001\r\n_L 0x10000004 0x00000002\r\n\r\n"
    "_S ULUS-00002\r\n_G New Game B\r\n_C0 Cheat B1\r\n_L 0x20000000 0x00000003\r\n_C1 Cheat B2\r\n_L 0x20000004 0x00000004\r\n\r\n"
    "_S ULJM-00003\r\n_G New Game C\r\n_C1 Cheat C\r\n_L 0x30000000 0x00000005\r\n\r\n";

// Everything an update may touch: copies of the database globals, the open file, the two count
// labels and the rows the game list shows. A refused update is checked against a Snapshot taken
// before it.
struct Snapshot {
    QStringList games, ids, descriptions, codes, enabled, gameRows;
    int numGames = 0;
    QString f, infoGames, infoCodes;

    // Assigning the QStringLists gives the Snapshot values of its own, so later changes to the g::
    // globals leave it as taken. The game list window must exist, because its list is read through
    // gameListWindow::instance().
    static Snapshot take(mainWindow* w)
    {
        Snapshot s;
        s.games = g::array_game;
        s.ids = g::array_id;
        s.descriptions = g::array_description;
        s.codes = g::array_code;
        s.enabled = g::array_enabled;
        s.numGames = g::numGames;
        s.f = g::f;
        s.infoGames = w->info_ng->text();
        s.infoCodes = w->info_nc->text();
        s.gameRows = uitest::rows(gameListWindow::instance()->gameList);
        return s;
    }
};

// The database in memory and the game list are as they were; the caller
// returns when QTest::currentTestFailed().
void compareDatabase(const Snapshot& after, const Snapshot& before)
{
    // The open file and the count labels are left out on purpose: callers that need them compare
    // them on their own. A failing QCOMPARE returns only from this helper, so each caller checks
    // QTest::currentTestFailed() afterwards.
    QCOMPARE(after.games, before.games);
    QCOMPARE(after.ids, before.ids);
    QCOMPARE(after.descriptions, before.descriptions);
    QCOMPARE(after.codes, before.codes);
    QCOMPARE(after.enabled, before.enabled);
    QCOMPARE(after.numGames, before.numGames);
    QCOMPARE(after.gameRows, before.gameRows);
}

// The exact bytes of the one request the client should send: an HTTP/1.0 GET with three headers,
// Host carrying the test server's host and port. The tests compare the whole list of received
// requests against this, so any extra header, a changed order or a second request fails.
QByteArray expectedRequest(const TestHttpServer& server)
{
    return "GET /croncheat/cheat.db HTTP/1.0\r\n"
           "Accept: */*\r\n"
           "Accept-Language: en\r\n"
           "Host: " + server.hostAndPort().toUtf8() + "\r\n"
           "\r\n";
}

// The fill colour the message ovals take on a failed update.
const QColor kRed(0xFF, 0x00, 0x00);

// Bytes that are no HTTP at all, the same every run.
QByteArray garbage()
{
    QByteArray bytes;
    // A fixed seed for a linear congruential generator, so the 200000 bytes are the same on every
    // run and a failure can be reproduced.
    quint32 x = 12345;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        // Only the top byte of each state is kept, because the low bits of such a generator repeat
        // with short periods and would look far from random.
        bytes += char(x >> 24);
    }
    return bytes;
}

// The body in chunks of the given size, as "Transfer-Encoding: chunked" sends it.
QByteArray chunked(const QByteArray& body, qsizetype size)
{
    // Each chunk is its size in hexadecimal, CRLF, the bytes and CRLF. With a size of 60 every
    // chunk but the last starts "3c\r\n", and the last holds whatever is left.
    QByteArray coded;
    for (qsizetype at = 0; at < body.size(); at += size) {
        const QByteArray chunk = body.mid(at, size);
        coded += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    // The zero-size chunk and an empty trailer end the coding, so an empty body gives only
    // "0\r\n\r\n".
    return coded + "0\r\n\r\n";
}

quint32 crc32(const QByteArray& bytes)
{
    // The reflected CRC-32 with polynomial 0xEDB88320, the checksum a gzip trailer holds, computed
    // one bit at a time with a start value of all ones.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The final inversion is part of the CRC-32 definition; without it the trailer would not
    // match.
    return ~crc;
}

// The low byte comes first: littleEndian(0x1234, 2) gives the bytes 0x34 then 0x12. A value too
// wide for the byte count loses its high bytes.
QByteArray littleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// The body as gzip stores it at level 0: a header, one stored block, the
// checksum and the size.
QByteArray gzipStored(const QByteArray& body)
{
    // A fixed ten-byte gzip header, kept the same so the coded body is the same every run.
    const QByteArray header("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    const quint32 size = quint32(body.size());
    // The 0x01 byte opens a final stored block. Its length is followed by the one's complement of
    // that length, both in two bytes, so a body of 65536 bytes or more would not fit. The trailer
    // is the CRC-32 of the body and the body's size.
    return header + char(0x01) + littleEndian(size, 2) + littleEndian(~size & 0xFFFF, 2) + body
           + littleEndian(crc32(body), 4) + littleEndian(size, 4);
}

// A download file different from kDownloaded, written before a test so compareDownloadFile can
// tell whether the update replaced the file or left it.
const QByteArray kEarlierDownload =
    "_S ULUS-00009\r\n_G Earlier Download\r\n_C1 Earlier Cheat\r\n_L 0x09000000 0x00000009\r\n\r\n";

QString downloadFilePath()
{
    // The same path the good-download test expects g::dl to hold.
    return platform::preferencesFolder() + QStringLiteral("/Zembrin Download Data");
}

// The file of an update before this one.
bool writeEarlierDownload()
{
    // The folder may not exist yet in a fresh test run. A false result makes the caller's QVERIFY
    // fail before any request is made.
    if (!QDir().mkpath(platform::preferencesFolder()))
        return false;
    QFile file(downloadFilePath());
    // Truncate makes sure no longer earlier content lingers past the new bytes. A short write
    // counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(kEarlierDownload) == kEarlierDownload.size();
}

// The download file holds exactly these bytes, and nothing of a transfer is
// left beside it.
void compareDownloadFile(const QByteArray& expected)
{
    QFile file(downloadFilePath());
    // QVERIFY and QCOMPARE return only from this helper, so callers check
    // QTest::currentTestFailed().
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
    // Hidden files are listed too, and any other file whose name starts with the download file's
    // name fails the check, so a transfer's leftover beside the file is caught.
    const QStringList beside = QDir(platform::preferencesFolder())
                                   .entryList({QStringLiteral("Zembrin Download Data*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(beside, QStringList{QStringLiteral("Zembrin Download Data")});
}

using uitest::rows;

} // namespace

// The server, loadedWindow(), loadedDatabase and endlessHeaders() used below come from OnlineTest.
class TestUpdate : public OnlineTest {
    Q_OBJECT
private Q_SLOTS:
    void goodDownload_replacesTheDatabaseOnly_data()
    {
        // Both ways of starting an update must behave the same.
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("toolbar item") << false;
        QTest::newRow("menu item") << true;
    }

    void goodDownload_replacesTheDatabaseOnly()
    {
        QFETCH(bool, fromMenu);
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        const Snapshot before = Snapshot::take(w);
        // A precondition: the loaded database is the two old games, so every later check shows
        // whether the download replaced them.
        QCOMPARE(before.games, (QStringList{QStringLiteral("Old Game One [US]"), QStringLiteral("Old Game Two [JP]")}));
        // The sound and beep counters are read before the update, so only the differences caused
        // by this update are compared.
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();
        server->setReply(TestHttpServer::reply(200, kDownloaded, {{"Content-Type", "text/plain"}}));

        if (fromMenu) {
            // Menu items are enabled by this call, so it runs before the menu item's state is
            // checked.
            w->EnableMenuItems();
            QVERIFY(w->menu_update()->isEnabled());
            w->menu_update()->trigger();
        } else {
            QVERIFY(w->updateButton->isEnabled());
            uitest::clickToolbar(w->updateButton);
        }
        // Read right after the click, before the event loop runs: the connecting state is shown at
        // once, in blue.
        QCOMPARE(w->message->text(), QStringLiteral("Connecting to server... Please Wait..."));
        QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0x00, 0xFF));

        // QTRY_COMPARE spins the event loop until the reply has been handled or the timeout
        // passes.
        QTRY_COMPARE(w->message->text(), QStringLiteral("Update successful. Please save your database"));
        QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
        // Exactly one request, with exactly the expected bytes.
        QCOMPARE(server->requests(), QList<QByteArray>{expectedRequest(*server)});
        // A success plays one sound and never beeps.
        QCOMPARE(platform::soundPlayCount() - sounds, 1);
        QCOMPARE(platform::beepCount(), beeps);

        // The download is the database now, titles as downloaded.
        const QStringList titles{QStringLiteral("New Game A"), QStringLiteral("New Game B"), QStringLiteral("New Game C")};
        QCOMPARE(g::array_game, titles);
        QCOMPARE(g::array_id, (QStringList{QStringLiteral("ULES-00001"), QStringLiteral("ULUS-00002"), QStringLiteral("ULJM-00003")}));
        // Per game, cheat names are joined with ';' and their enabled flags with ','. Game B gives
        // "Cheat B1;Cheat B2" and "0,1".
        QCOMPARE(g::array_description, (QStringList{QStringLiteral("Cheat A"), QStringLiteral("Cheat B1;Cheat B2"), QStringLiteral("Cheat C")}));
        QCOMPARE(g::array_enabled, (QStringList{QStringLiteral("1"), QStringLiteral("0,1"), QStringLiteral("1")}));
        // Code lines of one cheat are joined with ',', while separate cheats of a game are joined
        // with '|', as game B's entry shows.
        QCOMPARE(g::array_code.at(0), QStringLiteral("0x10000000 0x00000001,0x10000004 0x00000002"));
        QCOMPARE(g::array_code.at(1), QStringLiteral("0x20000000 0x00000003|0x20000004 0x00000004"));
        QCOMPARE(g::numGames, 2);
        // The game list shows the new titles as downloaded, without region tags.
        QCOMPARE(Snapshot::take(w).gameRows, titles);
        // No game is chosen after the replacement, so the cheat and code lists are empty.
        QCOMPARE(w->descriptionList->ListCount(), 0);
        QCOMPARE(w->codeList->ListCount(), 0);

        // What it leaves: the open file and the counts of the database before.
        QCOMPARE(g::f, before.f);
        // The count labels keep the figures of the database that was replaced.
        QCOMPARE(w->info_ng->text(), before.infoGames);
        QCOMPARE(w->info_nc->text(), before.infoCodes);

        // The body went into the download file in the preferences folder.
        QCOMPARE(g::dl, platform::preferencesFolder() + QStringLiteral("/Zembrin Download Data"));
        QFile dl(g::dl);
        QVERIFY(dl.open(QIODevice::ReadOnly));
        QCOMPARE(dl.readAll(), kDownloaded);
    }

    void goodDownload_whileANameIsBeingTyped_storesItInTheOldDatabaseFirst()
    {
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        // Chooses the first game and its first cheat, opens the name's cell and types into it, so
        // an edit is still open when the update starts.
        uitest::clickRow(gameListWindow::instance()->gameList, 0);
        uitest::clickRow(w->descriptionList, 0);
        QTest::mouseClick(w->editDescription, Qt::LeftButton);
        QVERIFY(w->descriptionList->ActiveCell());
        QTest::keyClicks(w->descriptionList->ActiveCell(), QStringLiteral("Typed"));
        QStringList namesWhenStored;
        // The recording object is the connection's context, so the lambda is disconnected when the
        // object is destroyed at the end of this test. The lambda copies the names at the moment
        // the cell's edit is stored.
        QObject recording;
        connect(w->descriptionList, &ListBox::CellAction, &recording,
                [&namesWhenStored] { namesWhenStored = g::array_description; });
        server->setReply(TestHttpServer::reply(200, kDownloaded, {{"Content-Type", "text/plain"}}));

        uitest::clickToolbar(w->updateButton);
        QTRY_COMPARE(w->message->text(), QStringLiteral("Update successful. Please save your database"));

        // Stored with the game it was typed for, before the download came in.
        QCOMPARE(namesWhenStored, (QStringList{QStringLiteral("Typed"), QStringLiteral("Other")}));
        // Storing the edit also closed the cell.
        QVERIFY(!w->descriptionList->ActiveCell());
        QCOMPARE(g::array_description,
                 (QStringList{QStringLiteral("Cheat A"), QStringLiteral("Cheat B1;Cheat B2"), QStringLiteral("Cheat C")}));
    }

    void menuHandler_returnsFalse()
    {
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        server->setReply(TestHttpServer::reply(200, kDownloaded));
        // The handler returns false at once, while the update goes on in the event loop.
        QCOMPARE(w->_menu_update_Action(), false);
        QTRY_COMPARE(w->message->text(), QStringLiteral("Update successful. Please save your database"));
    }

    void partOfTheReply_reportsDownloading()
    {
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        const QByteArray whole = TestHttpServer::reply(200, kDownloaded);
        // The split falls inside the body, right after game A, so the client has received a head
        // and part of a database when it stops.
        const qsizetype split = whole.indexOf("_G New Game B");
        // The held bytes are sent first, and the rest only on release().
        server->hold(whole.left(split));
        server->setReply(whole.mid(split));

        uitest::clickToolbar(w->updateButton);
        // Once bytes have arrived, the message moves from connecting to downloading, still in
        // blue.
        QTRY_COMPARE(w->message->text(), QStringLiteral("Downloading... Please Wait..."));
        QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0x00, 0xFF));
        // Nothing is replaced while the reply is still coming.
        QCOMPARE(g::array_game.first(), QStringLiteral("Old Game One [US]"));

        server->release();
        QTRY_COMPARE(w->message->text(), QStringLiteral("Update successful. Please save your database"));
        // After the rest of the reply, all three downloaded games are in place.
        QCOMPARE(g::array_game.size(), 3);
    }

    // A reply's body is what Content-Length announces, and without one only
    // what the server's orderly close ends, and only when it ends with a line
    // end: a cut, reset or overlong reply never puts part of a database, or
    // more than one, in place of the user's. Only a plain body
    // is a database: a transfer or content coding, or lengths that disagree,
    // refuse the reply. The download file changes only with a reply taken.
    void replyBody_onlyAWholeDatabaseReplaces_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<TestHttpServer::Ending>("ending");
        QTest::addColumn<bool>("accepted");
        // Close is an orderly end of the connection; reset ends it abruptly.
        const auto close = TestHttpServer::Ending::close;
        const auto reset = TestHttpServer::Ending::reset;
        // A head with no Content-Length: the false argument leaves out the length that reply()
        // otherwise adds from the body, which the "two differing lengths" rows rely on.
        const QByteArray noLength = TestHttpServer::reply(200, QByteArray(), {}, -1, false);
        const QByteArray length = QByteArray::number(kDownloaded.size());
        // The cut falls inside a hex value: the body ends "_L 0x10000000 0x00", so a line is left
        // unfinished.
        const qsizetype midLine = kDownloaded.indexOf("0x00000001") + 4;
        QTest::newRow("no length, cut mid-line, then reset")
            << noLength + kDownloaded.left(midLine) << TestHttpServer::Ending::reset << false;
        // An orderly close after a final line end is the one way a reply without a length is
        // taken.
        QTest::newRow("no length, ending with a line end") << noLength + kDownloaded << close << true;
        // A reset cuts a reply at a point that nobody chose: only a body
        // whole by its Content-Length is taken.
        QTest::newRow("no length, ending with a line end, then reset") << noLength + kDownloaded << reset << false;
        // The body was whole by its length before the reset, so the reset does not matter.
        QTest::newRow("whole by its length, then reset") << TestHttpServer::reply(200, kDownloaded) << reset << true;
        // Bytes beyond the length are not read as a second game; only the announced bytes count.
        QTest::newRow("whole by its length and more, then reset")
            << TestHttpServer::reply(200, kDownloaded) + "_S ULUS-00004\r\n_G Extra Game\r\n" << reset << true;
        // The length announces the whole database, but its last two bytes, the final line end,
        // never come before the reset.
        QTest::newRow("part of its length, then reset")
            << TestHttpServer::reply(200, kDownloaded.left(kDownloaded.size() - 2), {}, kDownloaded.size()) << reset << false;
        // Extra bytes after the length are not taken, with an orderly close as well.
        QTest::newRow("bytes after its Content-Length")
            << TestHttpServer::reply(200, kDownloaded) + "_S ULUS-00004\r\n_G Extra Game\r\n_C1 Extra\r\n" << close << true;
        // A chunked body is refused even though decoding it would give the database.
        QTest::newRow("chunked")
            << TestHttpServer::reply(200, chunked(kDownloaded, 60), {{"Transfer-Encoding", "chunked"}}, -1, false) << close << false;
        QTest::newRow("chunked, with a Content-Length as well")
            << TestHttpServer::reply(200, chunked(kDownloaded, 60), {{"Transfer-Encoding", "chunked"}}) << close << false;
        // A gzip body is refused even though it holds the database stored without compression.
        QTest::newRow("gzip-coded, stored")
            << TestHttpServer::reply(200, gzipStored(kDownloaded), {{"Content-Encoding", "gzip"}}) << close << false;
        // The identity coding leaves the body plain, so it is taken.
        QTest::newRow("coded as identity")
            << TestHttpServer::reply(200, kDownloaded, {{"Content-Encoding", "identity"}}) << close << true;
        // The reply then holds the added header for 60 and the automatic header for the real
        // length.
        QTest::newRow("two differing lengths")
            << TestHttpServer::reply(200, kDownloaded, {{"Content-Length", "60"}}) << close << false;
        // One header with two values, "60, " and the real length.
        QTest::newRow("two differing lengths in one header")
            << TestHttpServer::reply(200, kDownloaded, {{"Content-Length", "60, " + length}}, -1, false) << close << false;
        // A length followed by a letter is not a number and is not read as its leading digits.
        QTest::newRow("a length that is no number")
            << TestHttpServer::reply(200, kDownloaded, {{"Content-Length", length + "x"}}, -1, false) << close << false;
        // A duplicate header is allowed when both values are equal.
        QTest::newRow("two equal lengths")
            << TestHttpServer::reply(200, kDownloaded, {{"Content-Length", length}}) << close << true;
        // A NUL ends no number: the length is no number at all.
        QTest::newRow("a NUL inside the length's digits")
            << TestHttpServer::reply(200, kDownloaded, {{"Content-Length", "20" + QByteArray(1, '\0') + length.mid(2)}}, -1, false)
            << close << false;
        // A NUL after the digits makes the value no number, just as a letter would.
        QTest::newRow("a NUL after the length's digits")
            << TestHttpServer::reply(200, kDownloaded, {{"Content-Length", length + QByteArray(1, '\0') + "junk"}}, -1, false)
            << close << false;
        // The connection resets before the head's empty line, so no head ever ends.
        QTest::newRow("a reset inside the head")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n") << reset << false;
        // The server never closes; the body's length alone ends the reply.
        QTest::newRow("whole, then the connection held open")
            << TestHttpServer::reply(200, kDownloaded) << TestHttpServer::Ending::keepOpen << true;
        // An interim 1xx reply is skipped and the 200 after it is read.
        QTest::newRow("100 Continue, then 200")
            << "HTTP/1.1 100 Continue\r\n\r\n" + TestHttpServer::reply(200, kDownloaded) << close << true;
        // Two interim replies, the first one with a header of its own, are both skipped.
        QTest::newRow("two interim replies, then 200")
            << "HTTP/1.1 100 Continue\r\nX-A: b\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n" + TestHttpServer::reply(200, kDownloaded)
            << close << true;
        // Head lines that end in a bare CR: read by LF alone, the head would
        // run on into the body and take its first game for headers.
        QTest::newRow("bare CR line ends in the head, with a length")
            << "HTTP/1.0 200 OK\rContent-Length: " + length + "\r\r" + kDownloaded << close << false;
        // Without a length, bare CR line ends are refused as well.
        QTest::newRow("bare CR line ends in the head, no length")
            << "HTTP/1.0 200 OK\rContent-Type: text/plain\r\r" + kDownloaded << close << false;
        // Held open, bare CR line ends are refused too, so no close or timing decides the verdict.
        QTest::newRow("bare CR line ends in the head, held open")
            << "HTTP/1.0 200 OK\rContent-Length: " + length + "\r\r" + kDownloaded << TestHttpServer::Ending::keepOpen
            << false;
        // A folded line belongs to the header before it.
        QTest::newRow("a fold that looks like a Content-Length")
            << "HTTP/1.0 200 OK\r\nX-A: a\r\n Content-Length: 20\r\n\r\n" + kDownloaded << close << true;
        // The value on the continuation line belongs to Content-Length, so the extra game after
        // the announced bytes is not taken.
        QTest::newRow("its Content-Length value folded onto the next line")
            << "HTTP/1.0 200 OK\r\nContent-Length:\r\n " + length + "\r\n\r\n" + kDownloaded
                   + "_S ULUS-00004\r\n_G Extra Game\r\n_C1 Extra\r\n"
            << close << true;
        // A fold with no header before it belongs to nothing, so the reply is refused.
        QTest::newRow("a fold right after the status line")
            << "HTTP/1.0 200 OK\r\n Content-Length: 20\r\n\r\n" + kDownloaded << close << false;
    }

    void replyBody_onlyAWholeDatabaseReplaces()
    {
        QFETCH(QByteArray, reply);
        QFETCH(TestHttpServer::Ending, ending);
        QFETCH(bool, accepted);
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        // An earlier download file is in place, so compareDownloadFile can show whether the reply
        // replaced it.
        QVERIFY(writeEarlierDownload());
        const Snapshot before = Snapshot::take(w);
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();
        // The ending column decides how the server finishes after the reply bytes.
        server->setReply(reply, ending);

        uitest::clickToolbar(w->updateButton);
        const QString text = accepted ? QStringLiteral("Update successful. Please save your database")
                                      : QStringLiteral("Error: Could not receive Cheat.db");
        QTRY_COMPARE(w->message->text(), text);
        QCOMPARE(w->msg1->FillColor(), accepted ? QColor(0x00, 0xFF, 0x00) : QColor(0xFF, 0x00, 0x00));
        // The second oval always takes the first one's colour.
        QCOMPARE(w->msg2->FillColor(), w->msg1->FillColor());
        // A refusal beeps once and plays no sound, and a success does the opposite.
        QCOMPARE(platform::beepCount() - beeps, accepted ? 0 : 1);
        QCOMPARE(platform::soundPlayCount() - sounds, accepted ? 1 : 0);

        const Snapshot after = Snapshot::take(w);
        if (accepted) {
            QCOMPARE(after.games, (QStringList{QStringLiteral("New Game A"), QStringLiteral("New Game B"), QStringLiteral("New Game C")}));
            QCOMPARE(after.gameRows, after.games);
            // The last code is game C's, so all of the body was taken and nothing beyond it.
            QCOMPARE(after.codes.last(), QStringLiteral("0x30000000 0x00000005"));
        } else {
            // compareDatabase returns only from itself, so the test stops here on a failure.
            compareDatabase(after, before);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(after.f, before.f);
        // The client ends the connection once the reply is whole, whatever the server does.
        QTRY_COMPARE(server->openConnections(), 0);
        compareDownloadFile(accepted ? kDownloaded : kEarlierDownload);
        if (QTest::currentTestFailed())
            return;

        // Save writes the whole download, tagged, or the user's own database again.
        QByteArray expected = loadedDatabase;
        if (accepted) {
            expected = kDownloaded;
            expected.replace("_G New Game A\r\n", "_G New Game A [EU]\r\n");
            expected.replace("_G New Game B\r\n", "_G New Game B [US]\r\n");
            expected.replace("_G New Game C\r\n", "_G New Game C [JP]\r\n");
        }
        uitest::clickToolbar(w->saveDBButton);
        // Save is synchronous, so the message is checked without waiting.
        QCOMPARE(w->message->text(), QStringLiteral("Save Success: File saved successfully!"));
        QFile saved(g::f);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), expected);
    }

    // The download replaces the database only once its file is on the disk.
    void downloadFile_syncFails_databaseStays_data()
    {
        // The text names the mode of testfiles::SyncFails.
        QTest::addColumn<QString>("sync");  // as testfiles::SyncFails
        QTest::addColumn<bool>("renamed");  // the new download file took the old one's name

        QTest::newRow("every sync fails") << "all" << false;
        // When only the folder's sync fails, the new file has already replaced the old one under
        // its name, yet the database in memory must still stay.
        QTest::newRow("the folder's sync fails") << "folders" << true;
    }
    void downloadFile_syncFails_databaseStays()
    {
        QFETCH(QString, sync);
        QFETCH(bool, renamed);
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        QVERIFY(writeEarlierDownload());
        const Snapshot before = Snapshot::take(w);
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();
        server->setReply(TestHttpServer::reply(200, kDownloaded));

        {
            // The failing syncs last only as long as this scope, so the wait for the error message
            // stays inside it.
            const testfiles::SyncFails fails(sync);
            uitest::clickToolbar(w->updateButton);
            QTRY_COMPARE(w->message->text(), QStringLiteral("Error: Could not receive Cheat.db"));
        }

        QCOMPARE(w->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(platform::soundPlayCount(), sounds);
        compareDatabase(Snapshot::take(w), before);
        if (QTest::currentTestFailed())
            return;
        // The failure also ends the connection.
        QTRY_COMPARE(server->openConnections(), 0);
        compareDownloadFile(renamed ? kDownloaded : kEarlierDownload);
    }

    // A head of up to the limit, its empty line included, is read, and one
    // byte more is refused, whether it comes in one write or its last byte
    // comes after the client has read the rest.
    void headAtTheLimit_sameVerdictHoweverItArrives_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("accepted");
        // The limit belongs to the reply reader, so the rows follow it if it changes.
        const qsizetype limit = HttpReplyReader::kMaxHeadSize;
        QTest::newRow("at the limit, in one write") << limit << false << true;
        QTest::newRow("at the limit, its last byte later") << limit << true << true;
        QTest::newRow("one byte over, in one write") << limit + 1 << false << false;
        QTest::newRow("one byte over, its last byte later") << limit + 1 << true << false;
    }

    void headAtTheLimit_sameVerdictHoweverItArrives()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, split);
        QFETCH(bool, accepted);
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        QVERIFY(writeEarlierDownload());
        const QByteArray start = "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(kDownloaded.size()) + "\r\nX-Pad: ";
        // The padding fills the head to exactly size bytes, counting the four bytes of the last
        // header's line end and the empty line. Were the limit 100 and start 50 bytes long, the
        // padding would be 46 'z's.
        const QByteArray head = start + QByteArray(size - start.size() - 4, 'z') + "\r\n\r\n";
        QCOMPARE(head.size(), size);
        const QString refused = QStringLiteral("Error: Could not receive Cheat.db");
        if (split) {
            // All of the head but its last byte is sent first. The last byte and the body follow
            // on release().
            server->hold(head.left(size - 1));
            server->setReply(head.right(1) + kDownloaded);
        } else {
            server->setReply(head + kDownloaded);
        }

        uitest::clickToolbar(w->updateButton);
        if (split) {
            // The client has read all but the last byte: an over-long head
            // is refused already.
            QTRY_VERIFY(w->message->text() == QStringLiteral("Downloading... Please Wait...") || w->message->text() == refused);
            // The last byte goes out only after the client has seen all the rest.
            server->release();
        }
        QTRY_COMPARE(w->message->text(), accepted ? QStringLiteral("Update successful. Please save your database") : refused);
        // The old database has two games and the download three.
        QCOMPARE(g::array_game.size(), accepted ? 3 : 2);
        compareDownloadFile(accepted ? kDownloaded : kEarlierDownload);
    }

    void failedDownload_leavesEverything_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("refused");
        // A status other than 200 is refused even when the body is a whole database.
        QTest::newRow("404 with a database body") << TestHttpServer::reply(404, kDownloaded) << false;
        QTest::newRow("500 error page") << TestHttpServer::reply(500, "<html>Internal error</html>") << false;
        // A 200 with an empty body is no database.
        QTest::newRow("empty 200 reply") << TestHttpServer::reply(200, QByteArray()) << false;
        // A body with no game lines is not taken, even with status 200.
        QTest::newRow("200 error page without games") << TestHttpServer::reply(200, "<html>Maintenance</html>\n") << false;
        // The announced length is the whole database, but only half of it comes.
        QTest::newRow("cut short before its length")
            << TestHttpServer::reply(200, kDownloaded.left(kDownloaded.size() / 2), {}, kDownloaded.size()) << false;
        // The server closes without sending anything.
        QTest::newRow("closed without a reply") << QByteArray() << false;
        // The head breaks off inside a header name.
        QTest::newRow("head cut short") << QByteArray("HTTP/1.0 200 OK\r\nContent-Le") << false;
        // An interim reply followed by a 404 is refused like a plain 404.
        QTest::newRow("100 Continue, then 404")
            << "HTTP/1.1 100 Continue\r\n\r\n" + TestHttpServer::reply(404, kDownloaded) << false;
        // An interim reply with no final reply after it is refused.
        QTest::newRow("100 Continue alone") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << false;
        // With the server no longer listening, the connection itself fails.
        QTest::newRow("refused connection") << QByteArray() << true;
    }

    void failedDownload_leavesEverything()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, refused);
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        QVERIFY(writeEarlierDownload());
        const Snapshot before = Snapshot::take(w);
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();
        server->setReply(reply);
        if (refused)
            server->stopListening();

        uitest::clickToolbar(w->updateButton);
        QTRY_COMPARE(w->message->text(), QStringLiteral("Error: Could not receive Cheat.db"));
        QCOMPARE(w->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(platform::soundPlayCount(), sounds);
        // A refused connection leaves no request on the server, and every other row exactly one.
        QCOMPARE(server->requests().size(), refused ? 0 : 1);
        const Snapshot after = Snapshot::take(w);
        compareDatabase(after, before);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(after.f, before.f);
        // On failure, the count labels keep their figures as well.
        QCOMPARE(after.infoGames, before.infoGames);
        QCOMPARE(after.infoCodes, before.infoCodes);
        compareDownloadFile(kEarlierDownload);
    }

    void brokenReply_neverReplacesTheDatabase_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // Fixed pseudo-random bytes, not a reply at all.
        QTest::newRow("bytes that are no HTTP") << garbage();
        // Only a body, with no status line or head.
        QTest::newRow("a database without a head") << kDownloaded;
        // A blank line where the status line should be.
        QTest::newRow("a blank line, then a database") << "\r\n" + kDownloaded;
        // A status line whose protocol is not HTTP.
        QTest::newRow("another protocol's status line") << "ICY 200 OK\r\n\r\n" + kDownloaded;
        // The status code's 0s are letter Os, so it is no number.
        QTest::newRow("status code not a number") << "HTTP/1.0 2OO OK\r\n\r\n" + kDownloaded;
        // A head that never ends within the limit, followed by a database.
        QTest::newRow("a head too long to be one") << "HTTP/1.0 200 OK\r\n" + endlessHeaders() + "\r\n" + kDownloaded;
    }

    void brokenReply_neverReplacesTheDatabase()
    {
        QFETCH(QByteArray, reply);
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        const QStringList games = g::array_game;
        const QStringList codes = g::array_code;
        const QStringList gameRows = rows(gameListWindow::instance()->gameList);
        const int sounds = platform::soundPlayCount();
        const int beeps = platform::beepCount();
        server->setReply(reply);

        // Calls Update() directly, with no click on the toolbar or the menu.
        w->Update();
        QTRY_COMPARE(w->message->text(), QStringLiteral("Error: Could not receive Cheat.db"));

        QCOMPARE(w->msg1->FillColor(), kRed);
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(platform::soundPlayCount(), sounds);
        QCOMPARE(g::array_game, games);
        QCOMPARE(g::array_code, codes);
        QCOMPARE(rows(gameListWindow::instance()->gameList), gameRows);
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

        // Clicks the toolbar's own widget for the action, as the user would.
        QTest::mouseClick(w->toolbar->widgetForAction(w->updateButton), Qt::LeftButton);
        QTRY_COMPARE(w->message->text(), QStringLiteral("Error: Could not receive Cheat.db"));

        // g::dl still names the path, although nothing could be written there.
        QCOMPARE(g::dl, target);
        QCOMPARE(w->msg1->FillColor(), kRed);
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(platform::soundPlayCount(), sounds);
        // No request is sent, so the download file is checked before the client connects.
        QCOMPARE(server->requests().size(), 0);
        QCOMPARE(g::array_game, games);
        // The folder is left as it was, neither removed nor replaced.
        QVERIFY(QFileInfo(target).isDir());
    }

    void updateThenSave_writesTheDownloadWithRegionTags()
    {
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        // The open file's path is kept, so the Save can be checked to write there rather than to
        // the download file.
        const QString f = g::f;
        server->setReply(TestHttpServer::reply(200, kDownloaded));
        w->Update();
        QTRY_COMPARE(w->message->text(), QStringLiteral("Update successful. Please save your database"));
        QCOMPARE(g::f, f);

        // Save goes to the file that was open before the update.
        QTest::mouseClick(w->toolbar->widgetForAction(w->saveDBButton), Qt::LeftButton);
        QCOMPARE(w->message->text(), QStringLiteral("Save Success: File saved successfully!"));

        // The saved bytes are the download with a region tag added to each title.
        QByteArray expected = kDownloaded;
        expected.replace("_G New Game A\r\n", "_G New Game A [EU]\r\n");
        expected.replace("_G New Game B\r\n", "_G New Game B [US]\r\n");
        expected.replace("_G New Game C\r\n", "_G New Game C [JP]\r\n");
        QFile saved(f);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), expected);
    }

    // The download says, as Open does, how many of its lines the next Save
    // drops; the Save then writes the games only.
    void download_linesNotKept_reportedThenSaveDropsThem_data()
    {
        // Each row adds lines ahead of the game and lines inside it, and gives the message
        // expected after the update.
        QTest::addColumn<QByteArray>("before");  // lines ahead of the games
        QTest::addColumn<QByteArray>("inside");  // lines inside the game
        QTest::addColumn<QString>("report");

        const QString done = QStringLiteral("Update successful. Please save your database");
        // Blank lines, including one of spaces alone, are dropped without being counted.
        QTest::newRow("nothing dropped, blank lines") << QByteArray("\r\n  \r\n") << QByteArray() << done;
        // One unknown tag inside a game is counted, and the message uses the singular.
        QTest::newRow("one unknown tag") << QByteArray() << QByteArray("_X extra\r\n")
                                         << done + QStringLiteral(". 1 line that is not a cheat line will not be saved.");
        QTest::newRow("comment header and a tag")
            << QByteArray("# Cheats\r\n# of the month\r\n") << QByteArray("_Cx odd\r\n")
            << done + QStringLiteral(". 3 lines that are not cheat lines will not be saved.");
        // A large count is reported in full, with the plural form.
        QTest::newRow("a long comment header") << QByteArray("# x\r\n").repeated(12345) << QByteArray()
                                               << done + QStringLiteral(". 12345 lines that are not cheat lines will not be saved.");
    }
    void download_linesNotKept_reportedThenSaveDropsThem()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, inside);
        QFETCH(QString, report);
        mainWindow* w = loadedWindow();
        QVERIFY(w);
        // The title already carries a region tag, so Save writes it unchanged.
        const QByteArray game = "_S ULUS-00002\r\n_G Racer [US]\r\n_C1 Speed\r\n";
        const QByteArray code = "_L 0x20000000 0x00000003\r\n\r\n";
        // The body is the row's leading lines, the game, the row's inner lines and the code line.
        server->setReply(TestHttpServer::reply(200, before + game + inside + code));

        w->Update();
        QTRY_COMPARE(w->message->text(), report);
        uitest::compareCountInSight(report);
        if (QTest::currentTestFailed())
            return;
        // The screenshot's name comes from the data tag with spaces made underscores, as in
        // update_lines_not_kept_one_unknown_tag.
        uitest::screenshot(w, QStringLiteral("update_lines_not_kept_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        // Lines not kept are reported in green, as an update that succeeded.
        QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(w->msg2->FillColor(), QColor(0x00, 0xFF, 0x00));

        QTest::mouseClick(w->toolbar->widgetForAction(w->saveDBButton), Qt::LeftButton);
        QCOMPARE(w->message->text(), QStringLiteral("Save Success: File saved successfully!"));
        QFile saved(g::f);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Only the game and its code are saved; every dropped line is gone.
        QCOMPARE(saved.readAll(), game + code);
    }
};

ZEMBRIN_UI_TEST_MAIN(TestUpdate)
#include "tst_update.moc"
