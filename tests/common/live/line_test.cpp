// Bytes into lines and lines into rows, as a live stream gives them: line ends split between
// reads, a line longer than any sender should send, code pages, separators and decimal marks.
#include "common/live/line_parser.h"
#include "common/live/line_reader.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

namespace {

using namespace vortane::live;

struct Line {
    QString text;
    bool cut;
};

std::vector<Line> linesOf(const std::vector<std::string>& pieces, std::size_t cap = 64,
                          bool end = true) {
    std::vector<Line> lines;
    LineReader reader([&](const QString& l, bool cut) { lines.push_back({l, cut}); }, cap);
    for (const std::string& p : pieces)
        reader.feed(p);
    if (end)
        reader.endOfText();
    return lines;
}

QStringList textsOf(const std::vector<Line>& lines) {
    QStringList t;
    for (const Line& l : lines)
        t << l.text;
    return t;
}

TEST(LineReader, EveryLineEndSplitsAlikeHoweverTheBytesArrive) {
    const std::string text = "1\r\n2\n3\r4\r\n\r\n5";
    const QStringList expected{"1", "2", "3", "4", "", "5"};
    // Whole, byte by byte, and split at each place (a CR LF pair torn between two reads).
    EXPECT_EQ(textsOf(linesOf({text})), expected);
    std::vector<std::string> bytes;
    for (char c : text)
        bytes.emplace_back(1, c);
    EXPECT_EQ(textsOf(linesOf(bytes)), expected);
    for (std::size_t at = 1; at < text.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(textsOf(linesOf({text.substr(0, at), text.substr(at)})), expected);
    }
    // A byte-order mark opens the first line only: a stream started again may have one too.
    {
        std::vector<Line> lines;
        LineReader reader([&](const QString& l, bool) { lines.push_back({l, false}); });
        reader.feed("\xEF\xBB\xBFt;x\n\xEF\xBB\xBF" "1;2\n");
        reader.reset();
        reader.feed("\xEF\xBB");
        reader.feed("\xBFt;x\n");
        EXPECT_EQ(textsOf(lines), (QStringList{"t;x", QString::fromUtf8("\xEF\xBB\xBF" "1;2"), "t;x"}));
    }
    // Without the end of the text, the last line waits for its line end.
    EXPECT_EQ(textsOf(linesOf({text}, 64, false)), expected.first(5));
}

TEST(LineReader, AGigabyteLineIsCutAtTheCapAndTheNextLineIsWhole) {
    // 10^9 bytes without a line end, sent in 1 MB reads: what is held never passes the cap.
    constexpr std::size_t cap = 4096;
    std::vector<Line> lines;
    LineReader reader([&](const QString& l, bool cut) { lines.push_back({l, cut}); }, cap);
    reader.feed("7;8\n");
    const std::string piece(1 << 20, '9');
    std::size_t most = 0;
    for (std::size_t sent = 0; sent < 1'000'000'000; sent += piece.size()) {
        reader.feed(piece);
        most = std::max(most, reader.heldBytes());
    }
    reader.feed("\r\n1;2\r\n");
    EXPECT_LE(most, cap);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "7;8");
    EXPECT_FALSE(lines[0].cut);
    EXPECT_TRUE(lines[1].cut);
    EXPECT_EQ(lines[1].text.size(), qsizetype(cap));
    EXPECT_EQ(lines[2].text, "1;2");
    EXPECT_FALSE(lines[2].cut);
}

TEST(LineReader, ACutInsideAUtf8CharacterKeepsTheTextUtf8) {
    // "ж" is two bytes: a cap between them must not turn the line into another code page.
    const std::vector<Line> lines = linesOf({"abж\n"}, 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].cut);
    EXPECT_EQ(lines[0].text, "ab");
}

TEST(LineReader, TextThatIsNotUtf8IsReadInTheUserCodePage) {
    // "Время" in Windows-1251, the code page of the Russian programs' files.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    const std::vector<Line> lines = linesOf({"\xC2\xF0\xE5\xEC\xFF;x\n"});
    qputenv("LC_ALL", "C.UTF-8");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, QString::fromUtf8("Время;x"));
}

struct Parsed {
    QStringList names;
    std::vector<std::vector<double>> rows;
    qsizetype malformed = 0;
    QString lastMalformed;
    CellSeparator separator = CellSeparator::Undecided;
    QChar mark;
};

Parsed parseAll(const QStringList& lines, QChar userMark) {
    LineParser parser(userMark);
    Parsed p;
    for (const QString& l : lines)
        if (parser.parse(l) == LineResult::Row)
            p.rows.push_back(parser.row());
    p.names = parser.columnNames();
    p.malformed = parser.malformedCount();
    p.lastMalformed = parser.lastMalformed();
    p.separator = parser.separator();
    p.mark = parser.decimalMark();
    return p;
}

TEST(LineParser, SeparatorsMarksAndHeadersAsTheFirstLinesTellThem) {
    using Rows = std::vector<std::vector<double>>;
    struct Case {
        const char* what;
        QStringList lines;
        QChar userMark;
        CellSeparator separator;
        QChar mark;
        QStringList names;
        Rows rows;
    };
    const Case cases[] = {
        {"tabs with a header", {"t\tx", "0\t1.5", "1\t2.5"}, u',', CellSeparator::Tab, u'.',
         {"t", "x"}, {{0, 1.5}, {1, 2.5}}},
        {"semicolons, decimal commas", {"0;1,5", "1;-2,25E1"}, u'.', CellSeparator::Semicolon,
         u',', {"Column 1", "Column 2"}, {{0, 1.5}, {1, -22.5}}},
        {"commas, then the point", {"time, value", "0, 1.5", "1,2"}, u',', CellSeparator::Comma,
         u'.', {"time", "value"}, {{0, 1.5}, {1, 2}}},
        {"blanks with decimal commas", {"  1,5   2,5", "3,5\t4"}, u'.', CellSeparator::Blanks, u',',
         {"Column 1", "Column 2"}, {{1.5, 2.5}, {3.5, 4}}},
        {"one column of whole numbers, the user's mark", {"3", "4"}, u',', CellSeparator::Blanks,
         u',', {"Column 1"}, {{3}, {4}}},
        {"a tie of marks takes the user's", {"1.5 2,5", "3,5 4,5"}, u',', CellSeparator::Blanks,
         u',', {"Column 1", "Column 2"}, {{3.5, 4.5}}},
        {"names in quotes", {"\"time\",\"U \"\"1\"\", V\"", "1,2"}, u'.', CellSeparator::Comma,
         u'.', {"time", "U \"1\", V"}, {{1, 2}}},
        {"a trailing separator adds no column", {"a;b;", "1;2;"}, u'.', CellSeparator::Semicolon,
         u'.', {"a", "b"}, {{1, 2}}},
        {"blank lines are no rows", {"", "x", "  ", "1", "\t"}, u'.', CellSeparator::Blanks, u'.',
         {"x"}, {{1}}},
        {"whole numbers first, the mark from a later line", {"1 2", "3 4", "5,5 6"}, u'.',
         CellSeparator::Blanks, u',', {"Column 1", "Column 2"}, {{1, 2}, {3, 4}, {5.5, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Parsed p = parseAll(c.lines, c.userMark);
        EXPECT_EQ(p.separator, c.separator);
        EXPECT_EQ(p.mark, c.mark);
        EXPECT_EQ(p.names, c.names);
        EXPECT_EQ(p.rows, c.rows);
    }
}

TEST(LineParser, MalformedLinesAreCountedAndTheStreamGoesOn) {
    LineParser parser(u'.');
    const struct {
        const char* line;
        LineResult result;
    } lines[] = {
        {"a;b;c", LineResult::Header}, {"1.5;2;3", LineResult::Row}, // decides the point
        {"1;2", LineResult::Malformed},   // fewer cells
        {"1;2;3;4", LineResult::Malformed}, // more cells
        {"1;x;3", LineResult::Malformed}, // not a number
        {"1;;3", LineResult::Malformed},  // an empty cell
        {"4;5;6", LineResult::Row},
        {"1,5;2;3", LineResult::Malformed}, // another mark than the stream's
        {"7;8;9", LineResult::Row},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        EXPECT_EQ(parser.parse(QString::fromUtf8(l.line)), l.result);
    }
    EXPECT_EQ(parser.row(), (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(parser.malformedCount(), 5);
    EXPECT_EQ(parser.lastMalformed(), "1,5;2;3");
    EXPECT_EQ(malformedText(parser.malformedCount(), parser.lastMalformed()),
              "5 lines not understood, the last: 1,5;2;3");
    EXPECT_EQ(malformedText(1, "x"), "1 line not understood, the last: x");
    EXPECT_EQ(malformedText(0, "x"), "");
    // A line the reader cut is malformed whatever it holds.
    EXPECT_EQ(parser.parse("1;2;3", true), LineResult::Malformed);
}

TEST(LineParser, AStreamStartedAgainSkipsItsHeaderOnce) {
    LineParser parser(u'.');
    EXPECT_EQ(parser.parse("t x"), LineResult::Header);
    EXPECT_EQ(parser.parse("1 2"), LineResult::Row);
    parser.restart();
    EXPECT_EQ(parser.parse("t x"), LineResult::Header);
    EXPECT_EQ(parser.parse("t x"), LineResult::Malformed);
    EXPECT_EQ(parser.parse("3 4"), LineResult::Row);
    EXPECT_EQ(parser.columnNames(), (QStringList{"t", "x"}));
}

} // namespace
