#include "common/text_file.h"
#include "common/vortane_error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vortane;

namespace {

QString writeBytes(const QTemporaryDir& dir, const QByteArray& bytes, const char* name = "f.txt") {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(ReadTextLines, MarksBreaksAndNul) {
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
        {QByteArray("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {QByteArray("a\r\n\0", 4), {"a"}}, // the NUL ends the text right after a break
        {QByteArray("\0a", 2), {}},
        {QByteArray("\xFF\xFE"
                    "a\0\n\0\0\0",
                    8),
         {"a"}},
        {QByteArray("\xEF\xBB\xBFx\r\ny"), {"x", "y"}},
        {QByteArray("\xFF\xFE"
                    "a\0\r\0\n\0\x16\x04",
                    10),
         {"a", QString::fromUtf8("Ж")}},
        {QByteArray("\xFE\xFF\0a\0\n\0b", 8), {"a", "b"}},
        {QByteArray("\xD0\x96"), {QString::fromUtf8("Ж")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(readTextLines(writeBytes(dir, c.bytes)), c.lines);
    }
}

TEST(ReadTextLines, CrLfAcrossTheReadChunk) {
    QTemporaryDir dir;
    QByteArray bytes(1 << 20, 'x');
    bytes[(1 << 20) - 1] = '\r';
    bytes += "\nnext\r\n";
    const QStringList lines = readTextLines(writeBytes(dir, bytes));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), (1 << 20) - 1);
    EXPECT_EQ(lines[1], QStringLiteral("next"));
}

TEST(ReadTextLines, MissingFileAndFolderAreErrors) {
    QTemporaryDir dir;
    EXPECT_THROW(readTextLines(dir.filePath("none.txt")), Error);
    EXPECT_THROW(readTextLines(dir.path()), Error);
    try {
        readTextLines(dir.filePath("none.txt"));
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("none.txt"));
    }
}

TEST(WriteTextLines, CrLfAfterEveryLineNoMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    writeTextLines(path, {"a", "", QString::fromUtf8("Код")});
    EXPECT_EQ(readBytes(path), QByteArray("a\r\n\r\n\xD0\x9A\xD0\xBE\xD0\xB4\r\n"));
    writeTextLines(path, {});
    EXPECT_EQ(readBytes(path), QByteArray());
}

TEST(WriteTextLines, FailureLeavesThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    writeTextLines(path, {"old"});
    {
        TextFileWriter w(path);
        w.writeLine(QStringLiteral("new"));
        // destroyed without commit, as when an exception leaves the writer
    }
    EXPECT_EQ(readBytes(path), QByteArray("old\r\n"));
    EXPECT_THROW(writeTextLines(dir.filePath("no/such/folder/x.txt"), {"a"}), Error);
    EXPECT_THROW(writeTextLines(dir.path(), {"a"}), Error);
}
