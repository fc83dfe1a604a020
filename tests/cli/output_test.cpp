// What the command line does with standard output it cannot write, with file names that hold
// control characters, and with operands that begin with "-".
#include "tests/support/run_vortane.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using vortane::testing::CliRun;
using vortane::testing::runVortane;
using vortane::testing::writeFile;

/// How a run started with a given standard output ended, and what it wrote on standard error.
struct SpawnedRun {
    bool exited = false;
    int status = -1; ///< the exit status, or the signal that ended it
    std::string err;
};

enum class Stdout {
    Full,     ///< /dev/full: every write fails with ENOSPC
    Closed,   ///< no descriptor 1 at all
    DeadPipe, ///< a pipe whose reading end is closed
};

/// Runs vortane with args, its standard output as `kind` says, its standard error to a file.
SpawnedRun spawnVortane(const QStringList& args, Stdout kind, const QString& errFile) {
    std::vector<std::string> words{VORTANE_CLI};
    for (const QString& a : args)
        words.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    switch (kind) {
    case Stdout::Full:
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        break;
    case Stdout::Closed:
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
        break;
    case Stdout::DeadPipe:
        EXPECT_EQ(pipe(pipeEnds), 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        close(pipeEnds[0]); // nobody will read: the first write meets a broken pipe
        break;
    }
    const std::string errPath = errFile.toStdString();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The test's own runner may ignore SIGPIPE; the program must start with the default, as from
    // a shell.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    SpawnedRun run;
    const int started = posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    EXPECT_EQ(started, 0) << std::strerror(started);
    if (started != 0)
        return run;
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    QFile f(errFile);
    if (f.open(QIODevice::ReadOnly))
        run.err = f.readAll().toStdString();
    return run;
}

class OutputTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QString table() const { return writeFile(path("t.csv"), "a,b\n1,2\n"); }
    // Output made in many pieces: 40,000 rows, and a second column of 5,000 values whose
    // spline prints 250,000 lines.
    QString longTable() const {
        QByteArray text = "2\r\n40001\r\nTime\r\n";
        for (int k = 0; k < 40000; ++k)
            text += QByteArray::number(k) + "\r\n";
        text += "Signal\r\n";
        for (int k = 0; k < 5000; ++k)
            text += QByteArray::number((k * k) % 1009) + "\r\n";
        return writeFile(path("long.vsdb"), text);
    }

    QTemporaryDir dir;
};

TEST_F(OutputTest, OutputThatCannotBeWrittenIsAnErrorNamingTheReason) {
    const QString file = table();
    const QString longFile = longTable();
    const std::vector<QStringList> commands = {
        {"table", file},
        {"column", file, "1"},
        {"table", longFile},
        {"column", longFile, "1", "--spline"},
        {"eval", "x+1", "2"},
        {"curve", "x", "0", "1", "0.5"},
        {"--help"},
        {"--version"},
    };
    const struct {
        Stdout kind;
        int error;
    } outputs[] = {{Stdout::Full, ENOSPC}, {Stdout::Closed, EBADF}};
    for (const QStringList& args : commands) {
        // Each of them writes and succeeds where the output is taken.
        const CliRun fine = runVortane(args);
        ASSERT_EQ(fine.exitCode, 0) << args.join(' ').toStdString() << fine.err.toStdString();
        ASSERT_FALSE(fine.out.isEmpty()) << args.join(' ').toStdString();
        for (const auto& o : outputs) {
            const SpawnedRun run = spawnVortane(args, o.kind, path("err.txt"));
            const std::string expected =
                std::string("vortane: cannot write the output: ") + std::strerror(o.error) + "\n";
            EXPECT_TRUE(run.exited) << args.join(' ').toStdString() << " ended by " << run.status;
            EXPECT_EQ(run.status, 1) << args.join(' ').toStdString();
            EXPECT_EQ(run.err, expected) << args.join(' ').toStdString();
        }
    }
}

TEST_F(OutputTest, ACommandThatPrintsNothingSucceedsWithoutAnOutputAndWritesOnlyItsFile) {
    // With descriptor 1 closed the file written may not take its number and receive output.
    const QString out = path("out.vsdb");
    const SpawnedRun run = spawnVortane({"convert", table(), out}, Stdout::Closed, path("e.txt"));
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const CliRun shown = runVortane({"table", out});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.out, "a\tb\n1\t2\n");
}

TEST_F(OutputTest, ABrokenPipeEndsTheCommandBySigpipe) {
    const SpawnedRun run = spawnVortane({"table", table()}, Stdout::DeadPipe, path("err.txt"));
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(run.status, SIGPIPE);
    EXPECT_EQ(run.err, "");
}

TEST_F(OutputTest, ControlCharactersOfAFileNameAreEscapedInTheMessage) {
    const struct {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"\x1b[31mred", "\\x1b[31mred"}, {"two\nlines", "two\\nlines"}, {"a\tb", "a\\tb"},
        {"cr\rx", "cr\\rx"},             {"bell\x07", "bell\\x07"},    {"del\x7f", "del\\x7f"},
        {"csi\xc2\x9b", "csi\\x9b"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.raw) + QStringLiteral(".csv");
        const CliRun r = runVortane({"table", path(name)});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(path(QString::fromUtf8(c.shown) + QStringLiteral(".csv"))))
            << r.err.toStdString();
        // One line, and no character that a terminal acts on.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(QLatin1Char('\n')));
        for (const QChar ch : r.err.chopped(1))
            EXPECT_FALSE(ch.unicode() < 0x20 || (ch.unicode() >= 0x7f && ch.unicode() < 0xa0))
                << r.err.toStdString();
    }
    // An unknown option is echoed the same way.
    const CliRun option = runVortane({"column", "--\x1b[2J", "f.csv", "1"});
    EXPECT_EQ(option.exitCode, 1);
    EXPECT_TRUE(option.err.contains("unknown option '--\\x1b[2J'")) << option.err.toStdString();
}

/// Runs vortane in the folder.
CliRun runIn(const QString& folder, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(VORTANE_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST_F(OutputTest, DoubleDashEndsTheOptionsOfEveryCommand) {
    writeFile(path("-name.csv"), "a,b\n1,2\n");
    const struct {
        QStringList args;
        const char* out;
        const char* written; // a file the command writes, or null
    } cases[] = {
        {{"table", "--", "-name.csv"}, "a\tb\n1\t2\n", nullptr},
        {{"table", "--all", "--", "-name.csv"}, "a\tb\n1\t2\n", nullptr},
        {{"table", "--as", "csv", "--", "-name.csv"}, "a\tb\n1\t2\n", nullptr},
        {{"column", "--", "-name.csv", "1"}, "2\n", nullptr},
        {{"column", "--as", "csv", "--", "-name.csv", "1"}, "2\n", nullptr},
        {{"convert", "--", "-name.csv", "-copy.vsdb"}, "", "-copy.vsdb"},
        {{"plot", "--out", "-picture.png", "--", "-name.csv", "1"}, "", "-picture.png"},
        {{"curve", "--", "-x", "0", "1", "1"}, "-x\n0\n-1\n", nullptr},
        {{"eval", "--", "-x", "2"}, "-2\n", nullptr},
    };
    for (const auto& c : cases) {
        const CliRun r = runIn(dir.path(), c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.args.join(' ').toStdString();
        if (c.written) {
            EXPECT_GT(QFileInfo(path(QString::fromUtf8(c.written))).size(), 0) << c.written;
        }
    }
    // After "--" an option's name is an operand: a file of that name, which is not there.
    const CliRun all = runIn(dir.path(), {"table", "--as", "csv", "--", "--all"});
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_TRUE(all.err.contains("--all")) << all.err.toStdString();
    EXPECT_FALSE(all.err.contains("usage:")) << all.err.toStdString();
    const CliRun plot = runIn(dir.path(), {"plot", "--", "-name.csv", "1", "--out", "a.png"});
    EXPECT_EQ(plot.exitCode, 1);
    EXPECT_TRUE(plot.err.contains("usage:")) << plot.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("a.png")));
}

} // namespace
