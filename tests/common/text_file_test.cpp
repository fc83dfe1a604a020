/*
 * Checks how text files become lists of lines and back, and how the encoding of a file is settled.
 * The reading tests write exact bytes to a temporary folder and compare the decoded lines; the
 * writing tests compare the raw bytes on disk. Text that is not valid UTF-8 is decoded in a code
 * page that follows from the user's language, so the tests of that fallback set the language with
 * a LocaleScope, which has to be open while the file is read.
 */
#include "common/code_pages.h"
#include "common/text_file.h"
#include "common/vortane_error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <utility>

#include "tests/common/locale_scope.h"
#include "tests/support/write_file.h"

using namespace vortane;

namespace {

// Returns the full path, ready for a reader. Cases that keep the default name reuse one file, so
// each has to be read before the next is written.
QString writeBytes(const QTemporaryDir& dir, const QByteArray& bytes, const char* name = "f.txt") {
    return vortane::testing::writeFile(dir.filePath(QString::fromLatin1(name)), bytes);
}

// The file is opened without the text flag, so CR LF arrives untranslated. ASSERT_TRUE cannot be
// used here, because it returns without a value and this function has one to return.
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
    // A break ends a line and does not start another, so "a" with or without a final break is one
    // line, and a lone CR LF is one empty line. CR LF is a single break, but LF followed by CR is
    // two, with an empty line between. Some literals are split after the mark because a hex escape
    // would otherwise take the following letter a as another digit. Strings with a NUL inside need
    // an explicit length.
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
        // Shows the bytes in hex, as several cases hold NULs or bytes that do not print.
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(readTextLines(writeBytes(dir, c.bytes)), c.lines);
    }
}

TEST(ReadTextLines, CrLfAcrossTheReadChunk) {
    QTemporaryDir dir;
    // The CR is the last byte of the first MiB and the LF the first byte of the second. A reader
    // taking 1 MiB at a time has to remember the CR, or the pair would count as two breaks and an
    // empty third line would appear.
    QByteArray bytes(1 << 20, 'x');
    bytes[(1 << 20) - 1] = '\r';
    bytes += "\nnext\r\n";
    const QStringList lines = readTextLines(writeBytes(dir, bytes));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), (1 << 20) - 1);
    EXPECT_EQ(lines[1], QStringLiteral("next"));
}

TEST(ReadSmallTextLines, ReadsUpToItsBoundsAndRefusesPastThem) {
    QTemporaryDir dir;
    // Both bounds are inclusive: a line of 8 characters passes and one of 9 is refused, and a file
    // of 65 bytes is one too many.
    const SmallTextBounds bounds{.maxBytes = 64, .maxLineLength = 8};
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<QStringList> lines; // nothing: refused
        const char* message = "";
    };
    // Line length is counted in characters, not in bytes. The UTF-16 file has only 20 bytes, well
    // within 64, but its line has 9 characters and is refused. The line number in a message starts
    // at 1.
    const Case cases[] = {
        {"lines at the bounds", "12345678\r\n\xD0\x96\xD0\x96\r\n", QStringList{"12345678", "\u0416\u0416"}},
        {"a line one character too long", "ok\r\n123456789\r\n", std::nullopt,
         "Line 2 of the file"},
        {"a last line without a break, too long", "123456789", std::nullopt, "9 characters"},
        {"a file one byte too large", QByteArray(65, 'a'), std::nullopt, "is too large"},
        {"a UTF-16 file with a long line", QByteArray("\xFF\xFE") + QByteArray("a\0", 2).repeated(9),
         std::nullopt, "is too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeBytes(dir, c.bytes);
        if (c.lines) {
            EXPECT_EQ(readSmallTextLines(path, bounds), *c.lines);
            continue;
        }
        try {
            readSmallTextLines(path, bounds);
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message))) << e.message().toStdString();
            // The message gives the absolute path, whatever form the caller passed.
            EXPECT_TRUE(e.message().contains(QFileInfo(path).absoluteFilePath()));
        }
    }
}

TEST(ReadSmallTextLines, AHugeFileIsRefusedBySizeBeforeItIsRead) {
    // A sparse file of 64 GB: reading it would take minutes, its size is known at once.
    QTemporaryDir dir;
    const QString path = writeBytes(dir, "line\r\n");
    // The cast comes before the shift because 64 shifted by 30 does not fit an int.
    ASSERT_TRUE(QFile::resize(path, qint64(64) << 30));
    try {
        readSmallTextLines(path, SmallTextBounds{});
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        // Also fixes the default bound of 1 MB and the unit: 64 times 2 to the 30th bytes reads as
        // 64.0 GB.
        EXPECT_TRUE(e.message().contains(QLatin1String("is too large: 64.0 GB, at most 1 MB")))
            << e.message().toStdString();
    }
    EXPECT_THROW(readSmallTextLines(dir.filePath("none.txt"), SmallTextBounds{}), Error);
}

TEST(ReadTextLines, MissingFileAndFolderAreErrors) {
    QTemporaryDir dir;
    EXPECT_THROW(readTextLines(dir.filePath("none.txt")), Error);
    EXPECT_THROW(readTextLines(dir.path()), Error);
    // EXPECT_THROW does not hand over the exception, so the read is repeated to see that the
    // message names the file.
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
    // The empty line is a bare CR LF, and the three Cyrillic letters take two bytes each in UTF-8,
    // with no mark in front.
    EXPECT_EQ(readBytes(path), QByteArray("a\r\n\r\n\xD0\x9A\xD0\xBE\xD0\xB4\r\n"));
    // Writing no lines still replaces the file, which is then empty and not left as it was.
    writeTextLines(path, {});
    EXPECT_EQ(readBytes(path), QByteArray());
}

TEST(WriteTextLines, FailureLeavesThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    writeTextLines(path, {"old"});
    {
        // The new text reaches the target only on commit. The inner block is needed so that the
        // writer is destroyed before the file is read again.
        TextFileWriter w(path);
        w.writeLine(QStringLiteral("new"));
        // destroyed without commit, as when an exception leaves the writer
    }
    EXPECT_EQ(readBytes(path), QByteArray("old\r\n"));
    // A missing folder is an error and is not created, and a path that is itself a folder cannot
    // be written to.
    EXPECT_THROW(writeTextLines(dir.filePath("no/such/folder/x.txt"), {"a"}), Error);
    EXPECT_THROW(writeTextLines(dir.path(), {"a"}), Error);
}

TEST(CodePages, TheLanguageOfALocaleNameDecides) {
    struct Case {
        const char* name;
        std::optional<CodePage> page;
    };
    // What follows the language makes no difference here: sr_RS@latin gives Windows-1251 in spite
    // of its script, and pl_PL gets 1252 like the other languages outside the Cyrillic group. C,
    // POSIX and an empty name give no page at all, which differs from 1252: it lets userCodePage()
    // go on to the next variable.
    const Case cases[] = {
        {"ru_RU.UTF-8", CodePage::Windows1251},
        {"uk_UA", CodePage::Windows1251},
        {"be_BY.CP1251", CodePage::Windows1251},
        {"bg_BG.utf8", CodePage::Windows1251},
        {"sr_RS@latin", CodePage::Windows1251},
        {"ru", CodePage::Windows1251},
        {"Russian_Russia.1251", CodePage::Windows1251},
        {"en_US.UTF-8", CodePage::Windows1252},
        {"de_DE@euro", CodePage::Windows1252},
        {"pl_PL", CodePage::Windows1252},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codePageOfLocaleName(c.name), c.page);
    }
}

TEST(CodePages, TheUserLanguageComesFromTheFirstVariableNamingOne) {
    {
        LocaleScope ru("ru_RU.UTF-8");
        EXPECT_EQ(userCodePage(), CodePage::Windows1251);
    }
    {
        // The scope's arguments run from the strongest variable to the weakest, and a null one has
        // no say. Here the first beats the last; further down the second beats the third, and the
        // third the fourth.
        LocaleScope en("en_US.UTF-8", nullptr, nullptr, "ru_RU.UTF-8");
        EXPECT_EQ(userCodePage(), CodePage::Windows1252);
    }
    {
        // C names no language: the next variable decides.
        LocaleScope c("C.UTF-8", nullptr, nullptr, "uk_UA.UTF-8");
        EXPECT_EQ(userCodePage(), CodePage::Windows1251);
    }
    {
        LocaleScope messages(nullptr, "bg_BG.UTF-8", "en_US.UTF-8");
        EXPECT_EQ(userCodePage(), CodePage::Windows1251);
    }
    {
        LocaleScope ctype(nullptr, nullptr, "en_US.UTF-8", "ru_RU.UTF-8");
        EXPECT_EQ(userCodePage(), CodePage::Windows1252);
    }
}

TEST(CodePages, TablesAgreeWithTheSystemConverter) {
    // Our own tables, so that no platform needs a converter library; where Qt has one (ICU), it
    // must read every defined byte the same.
    for (auto [page, name] : {std::pair{CodePage::Windows1251, "windows-1251"},
                              std::pair{CodePage::Windows1252, "windows-1252"}}) {
        QStringDecoder decoder(name);
        // GTEST_SKIP leaves the whole test, so the second page is not compared either.
        if (!decoder.isValid())
            GTEST_SKIP() << "Qt has no " << name << " converter here (built without ICU)";
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(name + std::string(" byte ") + std::to_string(b));
            // Both pages use one byte per character, so each byte can be decoded alone and has to
            // give exactly one character.
            const char byte = static_cast<char>(b);
            const QString reference = decoder(QByteArrayView(&byte, 1));
            ASSERT_EQ(reference.size(), 1);
            // The converter answers an undefined byte with the replacement character, while our
            // tables keep the byte's own number, so the two cannot be compared directly there.
            if (reference.at(0) == QChar::ReplacementCharacter)
                EXPECT_EQ(codePageCharacter(page, static_cast<unsigned char>(b)), b) << "undefined";
            else
                EXPECT_EQ(codePageCharacter(page, static_cast<unsigned char>(b)),
                          reference.at(0).unicode());
        }
    }
}

TEST(ReadTextLines, TextThatIsNotUtf8IsInTheCodePageOfTheUserLanguage) {
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        QString ru; // read under ru_RU
        QString en; // read under en_US
    };
    const QString zhe = QString::fromUtf8("Ж");
    // Bytes that are not valid UTF-8 are read one by one in the code page: C0 80 becomes А and Ђ
    // under a Russian locale and À and € under an English one. Byte A0 is a no-break space in both
    // pages, written here as its UTF-8 bytes to keep it visible.
    const Case cases[] = {
        // UTF-8 stays UTF-8, whatever the language.
        {"\xD0\x96", zhe, zhe},
        {"\xF0\x9F\x98\x80", QString::fromUtf8("\xF0\x9F\x98\x80"),
         QString::fromUtf8("\xF0\x9F\x98\x80")},
        // Not UTF-8: a lone lead byte, an overlong form, a surrogate, beyond U+10FFFF, a
        // sequence cut by the end of the file or by the NUL that ends the text.
        {"\xC6", zhe, QString::fromUtf8("Æ")},
        {"\xC0\x80", QString::fromUtf8("АЂ"), QString::fromUtf8("À€")},
        {"\xED\xA0\x80", QString::fromUtf8("н\xC2\xA0Ђ"), QString::fromUtf8("í\xC2\xA0€")},
        {"\xF4\x90\x80\x80", QString::fromUtf8("фђЂЂ"), QString::fromUtf8("ô\xC2\x90€€")},
        {"ab\xD0", QString::fromUtf8("abР"), QString::fromUtf8("abÐ")},
        {QByteArray("\xD0\0\x96", 3), QString::fromUtf8("Р"), QString::fromUtf8("Ð")},
        // Bytes the code page leaves undefined are the control characters of their number.
        {"\x98\x81", QString(QChar(0x98)) + QChar(0x0403), QString(QChar(0x02DC)) + QChar(0x81)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        // The file is written once and read under both languages, so a difference can only come
        // from the reading.
        const QString path = writeBytes(dir, c.bytes);
        {
            LocaleScope ru("ru_RU.UTF-8");
            EXPECT_EQ(readTextLines(path), QStringList{c.ru});
        }
        {
            LocaleScope en("en_US.UTF-8");
            EXPECT_EQ(readTextLines(path), QStringList{c.en});
        }
    }
}

TEST(ReadTextLines, TheWholeTextDecidesItsEncodingAcrossReadChunks) {
    // .vsdb headers stand between long runs of numbers: a header far down the file decides as
    // much as one at the top.
    QTemporaryDir dir;
    // Each line has 11 bytes, so the block passes 3 MiB and spans several read chunks.
    QByteArray numbers;
    while (numbers.size() < (3 << 20))
        numbers += "12345,678\r\n";
    const QString zhe = QString::fromUtf8("Ж");
    LocaleScope ru("ru_RU.UTF-8");
    {
        // UTF-8 at the top, a cp1251 byte 3 MiB further down: all of it is cp1251.
        const QStringList lines =
            readTextLines(writeBytes(dir, "\xD0\x96\r\n" + numbers + "\xC6\r\n", "a.txt"));
        // The two extra lines are the header at the top and the one at the end. The top one was
        // valid UTF-8 for Ж, but the last byte makes the whole file cp1251, where D0 96 reads as Р
        // and a dash. Lines already decoded as UTF-8 therefore have to be decoded again.
        ASSERT_EQ(lines.size(), numbers.count('\n') + 2);
        EXPECT_EQ(lines.first(), QString::fromUtf8("Р–"));
        EXPECT_EQ(lines.last(), zhe);
    }
    {
        // ASCII first, UTF-8 beyond the first chunk, the rest valid: UTF-8.
        const QStringList lines = readTextLines(
            writeBytes(dir, numbers + "\xD0\x96\r\n" + numbers + "\xD0\x96", "b.txt"));
        // Line indexes start at zero, so the number of breaks in the block is the index of the
        // line right after it.
        EXPECT_EQ(lines.at(numbers.count('\n')), zhe);
        EXPECT_EQ(lines.last(), zhe);
        // Two blocks and two headers; the last header has no break after it and still counts as a
        // line.
        EXPECT_EQ(lines.size(), 2 * numbers.count('\n') + 2);
    }
    {
        // Bytes after the NUL that ends the text do not count.
        const QStringList lines = readTextLines(
            writeBytes(dir, numbers + "\xD0\x96" + QByteArray(1, '\0') + "\xC6", "c.txt"));
        // The C6 after the NUL would be invalid in UTF-8. If it counted, the text would turn to
        // cp1251 and this line would read as two characters.
        EXPECT_EQ(lines.last(), zhe);
    }
}
