/*
 * Places a plain file, a named pipe, a bound socket and two symbolic links in one temporary
 * folder, then runs a table of paths through checkRegularFile. The checked() helper turns each
 * outcome into text, so accepted and refused paths can share one comparison. The special files
 * must exist before the table is walked, and the socket descriptor stays open until after it.
 */
#include "common/file_checks.h"

#include "common/vortane_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// The message of the check, or "passes".
std::string checked(const QString& path) {
    try {
        // Only vortane::Error becomes text; another exception type escapes and fails the test.
        vortane::checkRegularFile(path);
    } catch (const vortane::Error& e) {
        return e.message().toStdString();
    }
    return "passes";
}

TEST(CheckRegularFile, OnlyRegularFilesPass) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath("plain.txt");
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1\r\n");
    }
    const QString fifo = dir.filePath("fifo.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = dir.filePath("socket.vsdb");
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    // The strict comparison leaves at least one byte of the zeroed sun_path after the copied name,
    // which ends the string.
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    // It is bind, not socket, that creates the entry in the folder.
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString linkToPlain = dir.filePath("to_plain.txt");
    const QString linkToFifo = dir.filePath("to_fifo.txt");
    ASSERT_TRUE(QFile::link(plain, linkToPlain));
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));

    // The temporary folder has a new name on each run, so the expected messages are built from it.
    const std::string shown = QFile::encodeName(dir.path()).toStdString();
    const struct {
        QString path;
        std::string expected;
    } cases[] = {
        {plain, "passes"},
        {linkToPlain, "passes"},
        {dir.filePath("missing.txt"), "passes"}, // opening it says it does not exist
        {dir.path(), "Cannot open \"" + shown + "\": it is a folder"},
        {fifo, "Cannot open \"" + shown + "/fifo.txt\": it is not a regular file (a named pipe)"},
        {linkToFifo,
         "Cannot open \"" + shown + "/to_fifo.txt\": it is not a regular file (a named pipe)"},
        {socketPath,
         "Cannot open \"" + shown + "/socket.vsdb\": it is not a regular file (a socket)"},
        {QStringLiteral("/dev/zero"),
         "Cannot open \"/dev/zero\": it is not a regular file (a character device)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checked(c.path), c.expected) << c.path.toStdString();
    close(s);
}

} // namespace
