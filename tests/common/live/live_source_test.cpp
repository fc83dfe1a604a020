// Live sources against real endpoints: UDP datagrams on the loopback interface, a serial line
// played by a pseudo-terminal (the test writes to the master, the source opens the slave), child
// programs and a file appended to while it is followed.
#include "common/live/live_source.h"
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

using namespace vortane::live;

// How long a test waits for what a source must do before it fails (never a measure of speed).
constexpr int kPatience = 20000;

std::vector<double> columnOf(const LiveSource& s, int c) {
    std::vector<double> v;
    s.table().copyNewest(c, s.table().rowCount(), v);
    return v;
}

// Follows a source's signals: the rows the batches announced and how it ended.
struct Watch {
    explicit Watch(LiveSource& s) : source(s) {
        QObject::connect(&s, &LiveSource::rowsArrived, [this](qsizetype n) {
            announced += n;
            ++batches;
        });
        QObject::connect(&s, &LiveSource::ended, [this] { ++ends; });
        QObject::connect(&s, &LiveSource::columnsKnown,
                         [this](const QStringList& names) { columns = names; });
    }
    // Runs the event loop until what is waited for holds (or the patience runs out): the loop
    // is woken by the source's own signals, so a fast stream is read as fast as it comes.
    template <class Holds>
    bool until(Holds holds) {
        if (holds())
            return true;
        QEventLoop loop;
        QTimer patience;
        patience.setSingleShot(true);
        QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
        auto check = [&] {
            if (holds())
                loop.quit();
        };
        const auto a = QObject::connect(&source, &LiveSource::rowsArrived, &loop, check);
        const auto b = QObject::connect(&source, &LiveSource::statusChanged, &loop, check);
        const auto c = QObject::connect(&source, &LiveSource::ended, &loop, check);
        patience.start(kPatience);
        loop.exec();
        QObject::disconnect(a);
        QObject::disconnect(b);
        QObject::disconnect(c);
        return holds();
    }
    bool rows(qsizetype n) {
        return until([&] { return announced >= n; });
    }
    bool ended() {
        return until([&] { return ends > 0; });
    }
    LiveSource& source;
    qsizetype announced = 0;
    int batches = 0;
    int ends = 0;
    QStringList columns;
};

quint16 freePort() {
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    return probe.localPort();
}

void sendFrom(const char* from, quint16 to, const QByteArray& datagram) {
    QUdpSocket sender;
    ASSERT_TRUE(sender.bind(QHostAddress(QString::fromLatin1(from)), 0));
    ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress::LocalHost, to), datagram.size());
}

class LiveSourceTest : public ::testing::Test {
protected:
    void SetUp() override { vortane::setDecimalSeparator(u'.'); }
};

TEST_F(LiveSourceTest, UdpDatagramsOfOneAndSeveralLinesGiveRowsAndShowTheSender) {
    const quint16 port = freePort();
    LiveSource source(parseSourceDescription(QStringLiteral("udp:%1").arg(port)));
    Watch watch(source);
    source.start();
    ASSERT_EQ(source.status().state, SourceState::Running) << source.statusText().toStdString();
    QUdpSocket sender;
    ASSERT_TRUE(sender.bind(QHostAddress::LocalHost, 0));
    // A datagram's end ends its last line; a line end inside one splits it.
    for (const QByteArray& d : {QByteArray("t;u\n"), QByteArray("1;2"), QByteArray("3;4\n5;6\r\n7;8"),
                               QByteArray("9;x\n10;11\n")})
        sender.writeDatagram(d, QHostAddress::LocalHost, port);
    ASSERT_TRUE(watch.rows(5));
    EXPECT_EQ(watch.columns, (QStringList{"t", "u"}));
    EXPECT_EQ(columnOf(source, 0), (std::vector<double>{1, 3, 5, 7, 10}));
    EXPECT_EQ(columnOf(source, 1), (std::vector<double>{2, 4, 6, 8, 11}));
    EXPECT_EQ(source.status().datagrams, 4);
    EXPECT_EQ(source.status().lastSender, QStringLiteral("127.0.0.1:%1").arg(sender.localPort()));
    EXPECT_EQ(source.status().malformed, 1);
    EXPECT_TRUE(source.statusText().contains("1 line not understood, the last: 9;x"))
        << source.statusText().toStdString();
    source.stop();
    EXPECT_EQ(source.status().state, SourceState::Stopped);
    EXPECT_EQ(watch.ends, 1);
    EXPECT_EQ(source.table().rowCount(), 5); // the rows stay
}

TEST_F(LiveSourceTest, ThousandsOfRowsComeInAFewBatches) {
    const quint16 port = freePort();
    LiveSource source(parseSourceDescription(QStringLiteral("udp:%1").arg(port)));
    Watch watch(source);
    source.start();
    QUdpSocket sender;
    // Bursts sent before the event loop runs again, each small enough for any receive buffer:
    // the source reads a burst in one go.
    constexpr qsizetype bursts = 10, datagramsEach = 40, linesEach = 25;
    constexpr qsizetype datagrams = bursts * datagramsEach;
    for (qsizetype b = 0; b < bursts; ++b) {
        for (qsizetype d = b * datagramsEach; d < (b + 1) * datagramsEach; ++d) {
            QByteArray text;
            for (qsizetype l = 0; l < linesEach; ++l)
                text += QByteArray::number(d * linesEach + l) + " 0.5\n";
            ASSERT_EQ(sender.writeDatagram(text, QHostAddress::LocalHost, port), text.size());
        }
        ASSERT_TRUE(watch.rows((b + 1) * datagramsEach * linesEach));
    }
    EXPECT_EQ(watch.announced, datagrams * linesEach);
    EXPECT_LT(watch.batches, datagrams); // never a signal per row, nor per datagram
    const std::vector<double> first = columnOf(source, 0);
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], double(i));
}

TEST_F(LiveSourceTest, ARestrictedSourceRefusesOtherSenders) {
    const quint16 port = freePort();
    LiveSource source(
        parseSourceDescription(QStringLiteral("udp:127.0.0.1:%1,from=127.0.0.2").arg(port)));
    Watch watch(source);
    source.start();
    ASSERT_EQ(source.status().state, SourceState::Running) << source.statusText().toStdString();
    // Every 127.x.y.z address is the loopback interface's: a second sender on the same machine.
    sendFrom("127.0.0.1", port, "666\n");
    sendFrom("127.0.0.2", port, "1\n");
    sendFrom("127.0.0.1", port, "667\n");
    sendFrom("127.0.0.2", port, "2\n");
    ASSERT_TRUE(watch.rows(2));
    ASSERT_TRUE(watch.until([&] { return source.status().refusedDatagrams == 2; }));
    EXPECT_EQ(columnOf(source, 0), (std::vector<double>{1, 2}));
    EXPECT_TRUE(source.status().lastRefusedSender.startsWith("127.0.0.1:"));
    EXPECT_TRUE(source.status().lastSender.startsWith("127.0.0.2:"));
    EXPECT_TRUE(source.statusText().contains("2 datagrams refused, the last from 127.0.0.1:"))
        << source.statusText().toStdString();
}

// This machine's address on another interface than the loopback one; null when it has none.
QHostAddress otherInterfaceAddress() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a;
    return {};
}

TEST_F(LiveSourceTest, OnlyAnAddressGivenTakesDatagramsSentToAnotherInterface) {
    const QHostAddress other = otherInterfaceAddress();
    if (other.isNull())
        GTEST_SKIP() << "this machine has no interface besides the loopback one";
    struct Case {
        const char* form; // %1 the port
        std::vector<double> values;
    };
    // A datagram to the other interface's address, then one to the loopback address: both go
    // through the machine's own loopback path in that order.
    for (const Case& c : {Case{"udp:%1", {2}}, Case{"udp:0.0.0.0:%1", {1, 2}}}) {
        SCOPED_TRACE(c.form);
        const quint16 port = freePort();
        LiveSource source(parseSourceDescription(QString::fromLatin1(c.form).arg(port)));
        Watch watch(source);
        source.start();
        ASSERT_EQ(source.status().state, SourceState::Running) << source.statusText().toStdString();
        QUdpSocket sender;
        ASSERT_EQ(sender.writeDatagram("1\n", other, port), 2);
        ASSERT_EQ(sender.writeDatagram("2\n", QHostAddress::LocalHost, port), 2);
        ASSERT_TRUE(watch.until([&] {
            const std::vector<double> v = columnOf(source, 0);
            return !v.empty() && v.back() == 2.0;
        }));
        EXPECT_EQ(columnOf(source, 0), c.values);
    }
}

TEST_F(LiveSourceTest, APortInUseFailsWithTheReason) {
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    LiveSource source(parseSourceDescription(QStringLiteral("udp:%1").arg(holder.localPort())));
    Watch watch(source);
    source.start();
    EXPECT_EQ(source.status().state, SourceState::Failed);
    EXPECT_TRUE(source.status().errorText.startsWith(
        QStringLiteral("Cannot listen on UDP port %1 of 127.0.0.1: ").arg(holder.localPort())))
        << source.status().errorText.toStdString();
    EXPECT_EQ(watch.ends, 1);
}

// A pseudo-terminal pair: the master plays the instrument, the slave's path is the serial line.
struct Terminal {
    Terminal() {
        char name[256] = {};
        int slave = -1;
        ok = openpty(&master, &slave, name, nullptr, nullptr) == 0;
        path = QString::fromLocal8Bit(name);
        // The source opens the slave by its path; the test keeps no descriptor of it, so that
        // closing the master is the device going away.
        if (ok)
            ::close(slave);
    }
    ~Terminal() { unplug(); }
    void write(const QByteArray& bytes) const {
        ASSERT_EQ(::write(master, bytes.constData(), std::size_t(bytes.size())), bytes.size());
    }
    void unplug() {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
    bool ok = false;
    int master = -1;
    QString path;
};

TEST_F(LiveSourceTest, ASerialLineGivesRowsAndItsUnpluggingKeepsThemAndCanReconnect) {
    Terminal first;
    ASSERT_TRUE(first.ok);
    // Devices are often reached through a stable link (/dev/serial/by-id/...): after the device
    // comes back under another name, the link points at it and the source opens it again.
    QTemporaryDir dir;
    const QString link = dir.filePath("ttyInstrument");
    ASSERT_TRUE(QFile::link(first.path, link));
    LiveSource source(parseSourceDescription(QStringLiteral("serial:%1@115200,8N1").arg(link)));
    Watch watch(source);
    source.start();
    ASSERT_EQ(source.status().state, SourceState::Running) << source.statusText().toStdString();
    first.write("U\tI\r\n0.5\t1");
    first.write("0\r\n1.5\t20\r\n");
    ASSERT_TRUE(watch.rows(2));
    EXPECT_EQ(watch.columns, (QStringList{"U", "I"}));
    EXPECT_EQ(columnOf(source, 1), (std::vector<double>{10, 20}));

    first.unplug();
    ASSERT_TRUE(watch.ended());
    EXPECT_EQ(source.status().state, SourceState::Disconnected);
    EXPECT_TRUE(source.statusText().contains("disconnected")) << source.statusText().toStdString();
    EXPECT_EQ(source.table().rowCount(), 2);

    Terminal second;
    ASSERT_TRUE(second.ok);
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(second.path, link));
    ASSERT_TRUE(source.reconnect()) << source.statusText().toStdString();
    second.write("2.5\t30\r\n");
    ASSERT_TRUE(watch.rows(3));
    EXPECT_EQ(columnOf(source, 1), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(source.status().malformed, 0);
}

TEST_F(LiveSourceTest, ASerialDeviceThatIsNotThereFails) {
    QTemporaryDir dir;
    LiveSource source(
        parseSourceDescription(QStringLiteral("serial:%1@9600").arg(dir.filePath("none"))));
    source.start();
    EXPECT_EQ(source.status().state, SourceState::Failed);
    EXPECT_TRUE(source.status().errorText.startsWith("Cannot open the serial line "))
        << source.status().errorText.toStdString();
    EXPECT_FALSE(source.reconnect());
}

TEST_F(LiveSourceTest, AProgramsOutputUntilItExits) {
    struct Case {
        const char* what;
        QString text;
        std::vector<double> values;
        qsizetype malformed;
        int exitCode;
        const char* said;
    };
    const Case cases[] = {
        {"rows, a bad line, a last line without its end and an exit status",
         "cmd:sh -c \"printf 'x\\n1\\n'; echo bad; echo oops >&2; printf 2; exit 3\"", {1, 2}, 1,
         3, "oops"},
        // No shell: the text is the program's own argument, $HOME and ; included.
        {"no shell between", "cmd:printf '%s\\n' 'a;$HOME' '1;2'", {1}, 0, 0, ""},
        // A line of 10^8 bytes is cut, counted, and the stream goes on.
        {"a huge line",
         "cmd:sh -c \"echo v; echo 1; head -c 100000000 /dev/zero | tr '\\\\0' 7; printf '\\n2\\n'\"",
         {1, 2}, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiveSource source(parseSourceDescription(c.text));
        Watch watch(source);
        source.start();
        ASSERT_TRUE(watch.ended());
        EXPECT_EQ(source.status().state, SourceState::Exited);
        EXPECT_EQ(columnOf(source, 0), c.values);
        EXPECT_EQ(watch.announced, qsizetype(c.values.size()));
        EXPECT_EQ(source.status().malformed, c.malformed);
        EXPECT_EQ(source.status().exitCode, c.exitCode);
        EXPECT_EQ(source.status().lastErrorLine, QString::fromUtf8(c.said));
        EXPECT_TRUE(source.statusText().contains(QStringLiteral("exit status %1").arg(c.exitCode)))
            << source.statusText().toStdString();
    }
}

TEST_F(LiveSourceTest, AProgramThatCannotRunFails) {
    LiveSource source(parseSourceDescription(QStringLiteral("cmd:/nonexistent/logger --fast")));
    Watch watch(source);
    source.start();
    ASSERT_TRUE(watch.ended());
    EXPECT_EQ(source.status().state, SourceState::Failed);
    EXPECT_TRUE(source.status().errorText.startsWith("Cannot run /nonexistent/logger"))
        << source.status().errorText.toStdString();
}

TEST_F(LiveSourceTest, TheRowLimitKeepsTheNewestRows) {
    LiveSource source(parseSourceDescription(QStringLiteral("cmd:seq 1 10")), 3);
    Watch watch(source);
    source.start();
    ASSERT_TRUE(watch.ended());
    EXPECT_EQ(columnOf(source, 0), (std::vector<double>{8, 9, 10}));
    EXPECT_EQ(source.table().appendedCount(), 10);
    EXPECT_EQ(watch.announced, 10);
}

void append(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST_F(LiveSourceTest, AFollowedFileGivesWhatIsAppendedAndIsReadAnewWhenReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    append(path, "time,value\n0,1.5\n1,2.5\n");
    LiveSource source(parseSourceDescription(QStringLiteral("follow:") + path));
    source.setFollowInterval(5);
    Watch watch(source);
    source.start();
    ASSERT_TRUE(watch.rows(2));
    EXPECT_EQ(watch.columns, (QStringList{"time", "value"}));
    // A line written in two pieces is one line.
    append(path, "2,3.");
    append(path, "5\n3,4.5\n");
    ASSERT_TRUE(watch.rows(4));
    EXPECT_EQ(columnOf(source, 1), (std::vector<double>{1.5, 2.5, 3.5, 4.5}));

    // Truncated and written again from the start, with its header.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("time,value\n4,5.5\n");
    }
    ASSERT_TRUE(watch.rows(5));
    // Replaced by another file (a logger that starts a new file and renames it into place).
    const QString next = dir.filePath("next.csv");
    append(next, "time,value\n5,6.5\n6,7.5\n");
    ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(watch.rows(7));
    EXPECT_EQ(columnOf(source, 0), (std::vector<double>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(columnOf(source, 1), (std::vector<double>{1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5}));
    EXPECT_EQ(source.status().malformed, 0) << source.statusText().toStdString();
    EXPECT_EQ(source.status().state, SourceState::Running);
}

TEST_F(LiveSourceTest, AFollowedFileThatIsNotThereYetIsWaitedFor) {
    QTemporaryDir dir;
    const QString path = dir.filePath("later.txt");
    LiveSource source(parseSourceDescription(QStringLiteral("follow:") + path));
    source.setFollowInterval(5);
    Watch watch(source);
    source.start();
    EXPECT_EQ(source.status().state, SourceState::Running);
    append(path, "1 2\n");
    ASSERT_TRUE(watch.rows(1));
    EXPECT_EQ(watch.columns, (QStringList{"Column 1", "Column 2"}));
}

} // namespace
