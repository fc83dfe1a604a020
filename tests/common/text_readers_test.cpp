// The text readers (lines, .vsdb data bases, .txt tables) open regular files only and stop
// soon after the work is cancelled.
#include "common/cancellation.h"
#include "common/table_formats.h"
#include "common/text_file.h"
#include "common/vortane_error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vortane;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

/// A text reader of the suite.
struct Reader {
    const char* name;
    std::function<void(const QString&)> read;
};

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"lines", [](const QString& p) { readTextLines(p); }},
        {"line by line", [](const QString& p) { forEachTextLine(p, [](auto) { return true; }); }},
        {"data base",
         [](const QString& p) {
             TableStore t;
             readDataBase(p, t);
         }},
        {"text table",
         [](const QString& p) {
             TableStore t;
             readTextTable(p, t);
         }},
    };
    return all;
}

QString messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A named pipe nobody writes to: opening it for reading the usual way waits for a writer.
// Should a read hang there, the test gives it a writer that closes at once, so that the read
// ends and the test fails instead of hanging.
QString messageOfPipeRead(const Reader& reader, const QString& pipe) {
    auto read =
        std::async(std::launch::async, [&] { return messageOf([&] { reader.read(pipe); }); });
    if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
        return QStringLiteral("the read waited for a writer: ") + read.get();
    }
    return read.get();
}

} // namespace

TEST(TextReaders, OpenRegularFilesOnlyAndSayWhatElseTheyWereGiven) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const QString socketPath = dir.filePath("socket.vsdb");
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    ASSERT_LT(std::size_t(socketName.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.constData(), std::size_t(socketName.size()));
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString folder = dir.filePath("folder.vsdb");
    ASSERT_TRUE(QDir().mkdir(folder));
    // A link to a regular file is read as that file.
    const QString real = dir.filePath("real.txt");
    {
        QFile f(real);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2\r\n1\r\nh\r\n");
    }
    const QString link = dir.filePath("link.vsdb");
    ASSERT_TRUE(QFile::link(real, link));

    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(messageOf([&] { r.read(folder); }),
                  QStringLiteral("Cannot open \"%1\": it is a folder").arg(shown(folder)));
        EXPECT_EQ(messageOfPipeRead(r, pipe),
                  QStringLiteral("Cannot open \"%1\": it is not a regular file (a named pipe)")
                      .arg(shown(pipe)));
        EXPECT_EQ(messageOf([&] { r.read(socketPath); }),
                  QStringLiteral("Cannot open \"%1\": it is not a regular file (a socket)")
                      .arg(shown(socketPath)));
        for (const char* device : {"/dev/null", "/dev/zero", "/dev/urandom"})
            EXPECT_EQ(messageOf([&] { r.read(QString::fromLatin1(device)); }),
                      QStringLiteral("Cannot open \"%1\": it is not a regular file (a character "
                                     "device)")
                          .arg(QString::fromLatin1(device)));
        EXPECT_EQ(messageOf([&] { r.read(link); }), "no error");
    }
    ::close(server);
}

TEST(TextReaders, CancelledReadThrowsAndLeavesTheTableAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.vsdb");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1\r\n3\r\nh\r\n1\r\n2\r\n");
    }
    std::atomic<bool> cancel{true};
    CancelScope scope(&cancel);
    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.name);
        EXPECT_THROW(r.read(path), Cancelled);
    }
    TableStore before;
    before.setCell(0, 0, u"kept");
    EXPECT_THROW(readDataBase(path, before), Cancelled);
    EXPECT_EQ(before.Cells(0, 0), "kept");
    EXPECT_EQ(before.rowCount(), 1);
}

TEST(TextReaders, CancelStopsAReadWithinOnePieceOfTheFile) {
    // 24 MiB of short lines, in every encoding the readers tell apart: a read cancelled at the
    // tenth line reads no more than one more piece (1 MiB) of it.
    QTemporaryDir dir;
    QByteArray lines;
    while (lines.size() < (24 << 20))
        lines += "12345.678\r\n";
    const qsizetype perPiece = (1 << 20) / 11 + 2;
    const QString wide = QString::fromLatin1(lines.left(4 << 20));
    const QByteArray utf16 =
        QByteArray("\xFF\xFE") +
        QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
    struct Case {
        const char* name;
        QByteArray bytes;
        qsizetype linesAtMost;
    };
    const Case cases[] = {
        {"ASCII", lines, perPiece},
        // UTF-8 judged by reading ahead: the judging stops as well.
        {"UTF-8", "\xD0\x96\r\n" + lines, perPiece},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + lines, perPiece},
        {"code page", "\xC6\r\n" + lines, perPiece},
        // UTF-16 is decoded whole, then handed out in steps of 65,536 lines.
        {"UTF-16", utf16, 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("long.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();

        std::atomic<bool> cancel{false};
        CancelScope scope(&cancel);
        qsizetype seen = 0, afterCancel = 0;
        EXPECT_THROW(forEachTextLine(path,
                                     [&](std::string_view) {
                                         if (++seen == 10)
                                             cancel = true;
                                         else if (seen > 10)
                                             ++afterCancel;
                                         return true;
                                     }),
                     Cancelled);
        EXPECT_LE(afterCancel, c.linesAtMost);
        EXPECT_GE(seen, 10);
    }
}
