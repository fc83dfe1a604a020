// vortane record run as a user runs it: ended by Ctrl+C or SIGTERM with the file complete, by
// --rows with exactly the first rows, and refusing what it cannot record.
#include "common/table_formats.h"
#include "common/workbook/workbook.h"
#include "tests/support/run_vortane.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <csignal>
#include <signal.h>

namespace {

using vortane::testing::runVortane;

// A file that cannot be opened gives the same empty array as an empty one, so a missing recording
// shows up as a failed content check in the caller.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Record, ASignalEndsTheRecordingWithTheFileComplete) {
    struct Case {
        // The signal ends the run; the extension of the name picks the format written and, further
        // down, the way it is read back.
        int signal;
        const char* out;
    };
    for (const Case c : {Case{SIGINT, "rec.vsdb"}, Case{SIGTERM, "rec.csv"},
                         Case{SIGINT, "rec.xlsx"}}) {
        SCOPED_TRACE(c.out);
        // A fresh folder for each case, so that the check for an early output file and the count
        // of files left over see this case alone.
        QTemporaryDir dir;
        const QString log = dir.filePath("log.txt");
        QByteArray text = "U I\n";
        for (int i = 0; i < 2000; ++i)
            text += QByteArray::number(i) + " " + QByteArray::number(i * 0.25) + "\n";
        {
            // The inner block closes the file, which flushes it, before the program starts to
            // follow it.
            QFile f(log);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        const QString out = dir.filePath(QString::fromUtf8(c.out));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Messages and numbers are compared as literal text below, so the run must not depend on
        // the locale of the machine.
        env.insert("LC_ALL", "C.UTF-8");
        p.setProcessEnvironment(env);
        // Waiting, peeking and reading all act on the current read channel, and the messages
        // awaited here go to standard error.
        p.setReadChannel(QProcess::StandardError);
        p.start(QStringLiteral(VORTANE_CLI),
                {"record", QStringLiteral("follow:") + log, "--out", out});
        // The file's rows are read as the recording starts, before it says so.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Each try waits up to 50 ms for more output. Peeking takes nothing from the
                // buffer, so a message split between two reads is still found and readAll() below
                // returns the text from its beginning.
                p.waitForReadyRead(50);
                return p.peek(1 << 16).contains("Ctrl+C ends it");
            },
            20000));
        // A stream never ends by itself; nothing is saved until the signal.
        EXPECT_FALSE(QFile::exists(out));
        ::kill(pid_t(p.processId()), c.signal);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAll());
        // A process killed by a signal it does not handle is reported as CrashExit, so NormalExit
        // shows that the program caught the signal and left by itself.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("2000 rows saved to %1").arg(out)))
            << err.toStdString();
        vortane::TableStore table;
        if (out.endsWith(".vsdb")) {
            vortane::readDataBase(out, table);
        } else if (out.endsWith(".xlsx")) {
            vortane::LoadWorkbookToGrid(table, out);
        } else {
            const QByteArray csv = contentOf(out);
            EXPECT_TRUE(csv.startsWith("U,I\r\n0,0\r\n1,0.25\r\n"));
            EXPECT_TRUE(csv.endsWith("\r\n1999,499.75\r\n"));
            // One header and 2000 rows, each with its line end, the last one too; the last row is
            // 1999 and 1999 * 0.25 = 499.75.
            EXPECT_EQ(csv.count('\n'), 2001);
            // The table was not filled for this format, so the checks below run for the other two
            // only.
            continue;
        }
        if (out.endsWith(".vsdb")) {
            EXPECT_EQ(table.rowCount(), 2001);
        }
        // Cells takes the column, then the row. Row 0 holds the names, so the log's row i is in
        // table row i + 1: 1999 is in row 2000, and row 2001 is past the end and reads as empty.
        EXPECT_EQ(table.Cells(0, 2001), "");
        EXPECT_EQ(table.Cells(1, 0), "I");
        EXPECT_EQ(table.Cells(1, 2), "0.25");
        EXPECT_EQ(table.Cells(0, 2000), "1999");
        // Nothing but the log and the recording is left in the folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

TEST(Record, RowsEndsTheRecordingAfterExactlyTheFirstRows) {
    QTemporaryDir dir;
    const QString out = dir.filePath("first.csv");
    // A program that never stops on its own, several rows per write.
    const auto run = runVortane(
        {"record", "cmd:sh -c 'echo n; i=0; while :; do echo $i; echo $((i+1)); i=$((i+2)); done'",
         "--out", out, "--rows", "1000"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray csv = contentOf(out);
    EXPECT_TRUE(csv.startsWith("n\r\n0\r\n1\r\n2\r\n"));
    // Each pass of the loop prints i and i + 1, so 500 passes make the 1000 rows 0 to 999. The
    // program keeps printing meanwhile, and rows beyond the limit must not reach the file.
    EXPECT_TRUE(csv.endsWith("\r\n998\r\n999\r\n"));
    // The header line does not count towards --rows: 1000 rows and the header make 1001 line ends.
    EXPECT_EQ(csv.count('\n'), 1001);
}

TEST(Record, AProgramThatEndsEndsTheRecording) {
    QTemporaryDir dir;
    const QString out = dir.filePath("all.vsdb");
    // The time limit is far longer than the program runs, so it is the program's exit that ends
    // the recording.
    const auto run = runVortane({"record", "cmd:seq 5", "--out", out, "--seconds", "600"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("the program ended")) << run.err.toStdString();
    vortane::TableStore table;
    vortane::readDataBase(out, table);
    // The first line of seq is already a number, so there is no header to take a name from and the
    // column gets a numbered one; the values 1 to 5 fill rows 1 to 5.
    EXPECT_EQ(table.Cells(0, 0), "Column1"); // the data base writes names without blanks
    EXPECT_EQ(table.Cells(0, 5), "5");
}

TEST(Record, WhatCannotBeRecordedIsRefusedAndNoFileIsWritten) {
    // Holds its port until the test ends, so that the udp case below finds it taken.
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    QTemporaryDir dir;
    const QString out = dir.filePath("out.csv");
    struct Case {
        QStringList args;
        const char* says;
    };
    // The texts are parts of the messages, not whole ones. The .xls case asks for 65536 rows, one
    // more than the sheet holds below its header.
    const Case cases[] = {
        {{"record", "tcp:1", "--out", out}, "\"tcp\" is not a kind of source"},
        {{"record", QStringLiteral("udp:%1").arg(holder.localPort()), "--out", out},
         "Cannot listen on UDP port"},
        {{"record", "cmd:true", "--out", out}, "Nothing arrived from cmd:true"},
        {{"record", "cmd:seq 3", "--out", dir.filePath("out.txt")}, "saved as .vsdb, .csv"},
        {{"record", "cmd:seq 3"}, "record needs --out FILE"},
        {{"record", "cmd:seq 3", "--out", dir.filePath("missing/out.csv")}, "Cannot write"},
        {{"record", "cmd:seq 3", "--out", out, "--rows", "0"}, "--rows needs a whole number"},
        {{"record", "cmd:seq 3", "--out", out, "--rows", "3", "--seconds", "1"}, "not both"},
        {{"record", "cmd:seq 3", "--out", dir.filePath("out.xls"), "--rows", "65536"},
         "an .xls worksheet holds 65535 rows below its header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const auto run = runVortane(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        // The cases share one folder, so a file left by one of them fails the later ones too; the
        // first case reported is the one to look at.
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_FALSE(QFile::exists(dir.filePath("out.txt")));
        EXPECT_FALSE(QFile::exists(dir.filePath("out.xls")));
    }
}

TEST(Record, TheHelpShowsTheCommandAndItsSources) {
    const auto run = runVortane({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // Help goes to standard output, unlike the refusals above, and is matched literally: a change
    // to its wording has to be made here as well.
    for (const char* text : {"vortane record SOURCE --out", "udp:ADDRESS:PORT[,from=SENDER]",
                             "serial:DEVICE@BAUD", "follow:FILE", "cmd:COMMAND"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;
}

} // namespace
