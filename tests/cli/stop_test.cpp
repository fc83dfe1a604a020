// vortane stopped while it writes (Ctrl+C, SIGTERM, a kill), and the messages of targets and
// inputs that are no files or do not fit the disk.
#include "tests/support/run_vortane.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using vortane::testing::CliRun;
using vortane::testing::runVortane;
using vortane::testing::writeFile;

/// A one-column text table of `lines` numbers.
QByteArray numbers(int lines) {
    QByteArray text = "value\r\n";
    // The longest line, 999999.25 with its CR and LF, takes 11 bytes when lines is a million, and
    // the 8 covers the 7 bytes of the header, so the text grows without reallocation up to that
    // size.
    text.reserve(qsizetype(lines) * 11 + 8);
    for (int i = 0; i < lines; ++i)
        text += QByteArray::number(i) + ".25\r\n";
    return text;
}

// Hidden entries are listed too, so a temporary file whose name starts with a dot cannot go
// unnoticed. The order by name lets a test compare the result with a fixed list.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

/// How a stopped convert ended.
struct Stopped {
    bool seenWriting = false; // the signal came while the target was being written
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = 0;
    QString err;
};

/// Starts vortane convert IN OUT and sends the signal once the write has begun: a file that is
/// neither the target nor there before appears in the target's folder.
Stopped convertAndSignal(const QString& in, const QString& out, int signal) {
    const QString folder = QFileInfo(out).absolutePath();
    const QStringList before = entries(folder);
    // Looks for a name that was not there before the start and is not the target's own; in a
    // folder of the test's own, such a file comes from the running convert.
    auto writing = [&] {
        for (const QString& e : entries(folder))
            if (!before.contains(e) && e != QFileInfo(out).fileName())
                return true;
        return false;
    };
    Stopped result;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Fixes the locale whatever the machine's is, so the error text compared later stays the same.
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VORTANE_CLI), {"convert", in, out});
    EXPECT_TRUE(p.waitForStarted());
    // Without an event loop the process is seen to end only while waiting for it.
    bool finished = false;
    // Polls without waiting. If the process ends before a new file is seen, seenWriting stays
    // false, and the callers stop there instead of passing without having tested an interrupted
    // write.
    while (!(finished = p.waitForFinished(0)) && p.state() == QProcess::Running) {
        if (writing()) {
            result.seenWriting = true;
            ::kill(pid_t(p.processId()), signal);
            break;
        }
        QThread::usleep(500);
    }
    if (!finished && p.state() != QProcess::NotRunning) {
        EXPECT_TRUE(p.waitForFinished(60000));
    }
    // QProcess reports CrashExit for a process ended by a signal and NormalExit for one that
    // returned a status, which tells the two endings apart.
    result.status = p.exitStatus();
    result.exitCode = p.exitCode();
    result.err = QString::fromUtf8(p.readAllStandardError());
    return result;
}

} // namespace

TEST(CliStop, CtrlCOrTermWhileWritingLeavesTheTargetAsItWasAndNothingBesideIt) {
    QTemporaryDir source;
    // The input lies in a folder of its own, so the target's folder holds the target alone and the
    // final listing can be exact. A million lines keep the write going long enough to be caught.
    const QString in = writeFile(source.filePath("in.txt"), numbers(1000000));
    for (const char* target : {"out.vsdb", "out.xlsx"}) {
        for (int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(target) + " signal " + std::to_string(signal));
            QTemporaryDir dir;
            const QString out = writeFile(dir.filePath(target), "the earlier conversion\r\n");
            const Stopped s = convertAndSignal(in, out, signal);
            ASSERT_TRUE(s.seenWriting) << "the write ended before the test saw it";
            // Ended by the signal, as a shell expects of an interrupted command.
            EXPECT_EQ(s.status, QProcess::CrashExit);
            // The program still gets to report the cancellation before the signal ends it.
            EXPECT_EQ(s.err, "vortane: Cancelled\n");
            QFile f(out);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "the earlier conversion\r\n");
            EXPECT_EQ(entries(dir.path()), QStringList{target});
        }
    }
}

TEST(CliStop, NextConvertRemovesWhatAKilledOneLeftBeside) {
    QTemporaryDir dir;
    const QString in = writeFile(dir.filePath("in.txt"), numbers(1000000));
    const QString small = writeFile(dir.filePath("small.txt"), "h\r\n1\r\n");
    for (const char* target : {"t.xlsx", "t.vsdb"}) {
        SCOPED_TRACE(target);
        const QString out = dir.filePath(target);
        const Stopped s = convertAndSignal(in, out, SIGKILL);
        ASSERT_TRUE(s.seenWriting) << "the write ended before the test saw it";
        EXPECT_FALSE(QFile::exists(out));
        // SIGKILL cannot be handled, so the partial file remains: in.txt, small.txt and that
        // leftover make three entries, while the target itself does not exist yet.
        ASSERT_EQ(entries(dir.path()).size(), 3) << entries(dir.path()).join(' ').toStdString();
        const CliRun r = runVortane({"convert", small, out});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(entries(dir.path()), QStringList({"in.txt", "small.txt", target}));
        // Takes the target away so that the next pass again starts with two files and the count of
        // three holds.
        ASSERT_TRUE(QFile::remove(out));
    }
}

TEST(CliStop, OneSignalEndsACommandThatCannotGoOn) {
    // vortane table printing into a pipe nobody reads: once the pipe is full its write waits,
    // and it never gets to look at the stop flag. One SIGTERM must still end it.
    QTemporaryDir dir;
    const QString in = writeFile(dir.filePath("in.txt"), numbers(200000));
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // Both strings are made before the fork, so that the child has nothing to do but redirect its
    // output and call exec.
    const QByteArray program = QByteArrayLiteral(VORTANE_CLI);
    const QByteArray file = QFile::encodeName(in);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(program.constData(), program.constData(), "table", file.constData(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    const int capacity = ::fcntl(out[0], F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    using Clock = std::chrono::steady_clock;
    // Bytes lying unread in the pipe. The 200000 rows come to nearly 1.9 MB, more than a pipe
    // holds by default, so the count climbs to the capacity and the child's next write blocks.
    int waiting = 0;
    for (const auto give = Clock::now() + std::chrono::seconds(60);
         Clock::now() < give && waiting < capacity;
         std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        ASSERT_EQ(::ioctl(out[0], FIONREAD, &waiting), 0);
    ASSERT_GE(waiting, capacity) << "the pipe never filled";
    ::kill(child, SIGTERM);
    int status = 0;
    // Stays 0 as long as the child runs, since waitpid with WNOHANG returns at once; it becomes
    // the child's id when the child has ended within the 30 seconds.
    pid_t ended = 0;
    for (const auto give = Clock::now() + std::chrono::seconds(30);
         Clock::now() < give && (ended = ::waitpid(child, &status, WNOHANG)) == 0;
         std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
    }
    // The child outlived the signal: it is killed and reaped here, so that the failing test leaves
    // no process behind.
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ADD_FAILURE() << "one SIGTERM did not end vortane";
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    }
    ::close(out[0]);
}

TEST(CliMessages, FoldersAsInputsOrTargetsAreNamedSo) {
    QTemporaryDir dir;
    const QString in = writeFile(dir.filePath("in.txt"), "h\r\n1\r\n");
    // The names carry known extensions, so the kind of table is settled and the message is about
    // opening the folder.
    for (const char* name : {"folder.txt", "folder.vsdb"}) {
        SCOPED_TRACE(name);
        const QString folder = dir.filePath(name);
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString shown = QDir::toNativeSeparators(folder);
        CliRun r = runVortane({"table", folder});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err,
                  QStringLiteral("vortane: Cannot open \"%1\": it is a folder\n").arg(shown));
        r = runVortane({"convert", folder, dir.filePath("out.vsdb")});
        EXPECT_EQ(r.err,
                  QStringLiteral("vortane: Cannot open \"%1\": it is a folder\n").arg(shown));
    }
    const QString target = dir.filePath("target.vsdb");
    ASSERT_TRUE(QDir().mkdir(target));
    const CliRun r = runVortane({"convert", in, target});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("vortane: Cannot write \"%1\": it is a folder\n")
                         .arg(QDir::toNativeSeparators(target)));
}

TEST(CliMessages, AFullDiskIsNamedAndLeavesNothingBehind) {
    // A disk of 256 KiB of its own: a small file system mounted where only this run sees it.
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty() ||
        QProcess::execute(unshare, {"--mount", "--map-root-user", "--", "true"}) != 0)
        GTEST_SKIP() << "unshare cannot make a mount namespace here (util-linux, user namespaces)";
    QTemporaryDir dir;
    const QString in = writeFile(dir.filePath("in.txt"), numbers(200000));
    const QString disk = dir.filePath("disk");
    ASSERT_TRUE(QDir().mkdir(disk));
    for (const char* target : {"out.vsdb", "out.xlsx"}) {
        SCOPED_TRACE(target);
        const QString out = disk + "/" + target;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C.UTF-8");
        p.setProcessEnvironment(env);
        // What is left on the small disk is listed before it goes with the namespace.
        const QString script = QStringLiteral(
            "mount -t tmpfs -o size=256k none \"$1\" && \"$2\" convert \"$3\" \"$4\"; "
            "echo \"status $?\"; ls -A \"$1\"");
        p.start(unshare, {"--mount", "--map-root-user", "--", "sh", "-c", script, "sh", disk,
                          QStringLiteral(VORTANE_CLI), in, out});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), "status 1\n");
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
                  QStringLiteral("vortane: Cannot write \"%1\": No space left on device\n")
                      .arg(QDir::toNativeSeparators(out)));
    }
}
