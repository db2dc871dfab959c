// The real program under a file size limit: whatever writes first, no write
// past the limit ends it.
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

constexpr qint64 kLimit = 2048;

} // namespace

class TestProgramFileSizeLimit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stderrAtTheLimit_theProgramOpensItsWindowAndRuns()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The toolkit's own messages go to stderr from its first step on,
        // into a log that takes no more bytes.
        const QString log = home.filePath(QStringLiteral("errors.log"));
        QVERIFY(testfiles::writeBytes(log, QByteArray(kLimit, '.')));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.*.debug=true"));
        program.setProcessEnvironment(environment);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(log, QIODevice::Append);
        program.setChildProcessModifier([] {
            // As a user's shell would start it: the signal at its default
            // (this test process may ignore it) and the limit set.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = kLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        program.start(QStringLiteral(ZEMBRIN_PROGRAM), {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

        // The main window's open handler writes the preferences file on a
        // first start: the window is there by then.
        const QString preferences = home.filePath(QStringLiteral(".config/Zembrin/Zembrin Preferences"));
        QDeadlineTimer bound(45000);
        while (!QFileInfo::exists(preferences) && program.state() == QProcess::Running && !bound.hasExpired())
            program.waitForFinished(20);
        QVERIFY2(program.state() == QProcess::Running,
                 qPrintable(QStringLiteral("ended with %1 (%2)").arg(program.exitCode()).arg(program.exitStatus())));
        QVERIFY(QFileInfo::exists(preferences));
        QCOMPARE(QFileInfo(log).size(), kLimit);

        program.terminate();
        QVERIFY(program.waitForFinished(30000));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestProgramFileSizeLimit)
#include "tst_program_filesizelimit.moc"
