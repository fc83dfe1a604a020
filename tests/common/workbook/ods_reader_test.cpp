#include "common/workbook/ods_reader.h"

#include "common/cancellation.h"
#include "common/number_text.h"
#include "common/table_kind.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/cell_text.h"
#include "common/workbook/plain_xml_scanner.h"
#include "common/workbook/workbook.h"
#include "tests/support/qstring_print.h"
#include "tests/support/separator_scope.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

using namespace vortane;
using vortane::testing::SeparatorScope;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(VORTANE_TEST_DATA "/ods/") + QString::fromUtf8(name);
}

using Rows = QList<QStringList>;

Rows rows(const TableStore& t) {
    Rows out;
    for (qsizetype r = 0; r < t.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < t.columnCount(); ++c)
            row << t.Cells(c, r);
        out << row;
    }
    return out;
}

TableStore load(const QString& path) {
    TableStore t;
    readOdsSheet(path, t);
    return t;
}

template <typename F> QString errorOf(F&& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

} // namespace

TEST(OdsSheet, SameCellsAsTheWorkbookOfTheSameTable) {
    // One CSV made into an .ods and an .xlsx by LibreOffice and into an .ods by gnumeric: the
    // three read alike, numbers in the regional format whatever text the writer put beside them
    // (gnumeric writes a minus sign U+2212 in its texts).
    for (QChar separator : {QChar(u','), QChar(u'.')}) {
        SeparatorScope pinned(separator);
        TableStore workbook;
        LoadWorkbookToGrid(workbook, fixture("station.xlsx"));
        const Rows expected = rows(workbook);
        EXPECT_EQ(rows(load(fixture("station.ods"))), expected);
        EXPECT_EQ(rows(load(fixture("station_gnumeric.ods"))), expected);
    }
    SeparatorScope comma(u',');
    const TableStore t = load(fixture("station.ods"));
    ASSERT_EQ(t.columnCount(), 3);
    ASSERT_EQ(t.rowCount(), 12); // ten rows and the two empty ones below, as a worksheet gives
    EXPECT_EQ(rows(t).mid(0, 4), (Rows{{"Time", "U", "I"},
                                       {"0", "1,5", "-0,25"},
                                       {"0,5", "2,25", "0,125"},
                                       {"1", "3", "1E-5"}}));
    EXPECT_EQ(t.Cells(2, 4), "123456,789");
    EXPECT_EQ(t.Cells(2, 7), "2,5E20");
    EXPECT_EQ(t.Cells(2, 8), "0,333333333333333");
    EXPECT_EQ(rows(t).mid(10), (Rows{{"", "", ""}, {"", "", ""}}));
}

TEST(OdsSheet, CellsAsTheyShowFromARealSpreadsheet) {
    // Written by LibreOffice: blanks kept as text:s, two paragraphs, a note, a formula error,
    // a boolean, a percentage, a date, a number shown with two decimals, repeated cells, a cell
    // far from the others, and a second sheet that was the active one. The date is the user's
    // short date, as the workbook readers give it, not the text the writer put beside it.
    SeparatorScope comma(u',');
    workbook::setDateLocale(QLocale(QStringLiteral("ru_RU")));
    const TableStore t = load(fixture("kinds.ods"));
    workbook::setDateLocale(std::nullopt);
    const Rows expected{
        {"Time", "U", "Note", "", "", ""},
        {"0", "1,5", "two  blanks", "", "", ""},
        {"0,5", "3,14159", "line one\nline two", "", "", ""}, // the value, not "3.14"
        {"1", "7", "7", "", "", ""},                          // one cell repeated twice
        {"2", "2", "2", "", "", ""},
        {"2", "2", "2", "", "", ""},
        {"2", "2", "2", "", "", ""},
        {"#DIV/0!", "5", "TRUE", "", "", ""},
        {"0,12", "01.03.2024", "with a note", "", "", ""}, // the note's own text is not shown
        {"-0,000123", "1E20", " leading blank", "", "", ""},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", "far"},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""},
    };
    EXPECT_EQ(rows(t), expected);
}

TEST(OdsSheet, RepeatedRowsAndCellsAreExpanded) {
    SeparatorScope comma(u',');
    EXPECT_EQ(rows(load(fixture("repeated_rows.ods"))), (Rows{{"h1", "h2", "h3"},
                                                              {"1,5", "1,5", "-2"},
                                                              {"1,5", "1,5", "-2"},
                                                              {"1,5", "1,5", "-2"},
                                                              {"", "after covered", ""},
                                                              {"", "", ""},
                                                              {"", "", ""}}));
    // A first sheet without rows is an empty table, whatever the sheets after it hold.
    EXPECT_EQ(rows(load(fixture("empty_first_sheet.ods"))), (Rows{{""}, {""}, {""}}));
    // Padding of empty cells and rows far beyond any sheet costs nothing and widens nothing.
    EXPECT_EQ(rows(load(fixture("empty_padding.ods"))), (Rows{{"only"}, {""}, {""}}));
}

TEST(OdsSheet, HostileAndDamagedFilesAreClearErrors) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        // a few bytes that would expand to gigabytes: refused before any of it is made
        {"repeat_bomb_columns.ods",
         "The spreadsheet \"repeat_bomb_columns.ods\" is damaged: row 1 has more columns than a "
         "sheet holds"},
        {"repeat_bomb_rows.ods",
         "The spreadsheet \"repeat_bomb_rows.ods\" is damaged: its first sheet repeats cells or "
         "blanks more often than a table can hold (row 1)"},
        {"blank_bomb.ods",
         "The spreadsheet \"blank_bomb.ods\" is damaged: its first sheet repeats cells or blanks "
         "more often than a table can hold (row 1)"},
        {"encrypted.ods",
         "The spreadsheet \"encrypted.ods\" is protected by a password and cannot be read"},
        {"text_document.ods", "\"text_document.ods\" is an OpenDocument file but not a spreadsheet "
                              "(application/vnd.oasis.opendocument.text)"},
        {"no_content.ods",
         "The spreadsheet \"no_content.ods\" is damaged: its content (content.xml) is missing"},
        {"doctype.ods", "The spreadsheet \"doctype.ods\" is damaged: it declares a document type"},
        {"broken_xml.ods",
         "The spreadsheet \"broken_xml.ods\" is damaged: content.xml, line 1: mismatched tag"},
        {"truncated.ods",
         "The spreadsheet \"truncated.ods\" is damaged: it is truncated or not a complete zip "
         "archive"},
    };
    for (const Case& c : cases) {
        // A failed read leaves the table as it was.
        TableStore t;
        t.setCell(1, 1, u"kept");
        EXPECT_EQ(errorOf([&] { readOdsSheet(fixture(c.file), t); }), c.message) << c.file;
        EXPECT_EQ(t.Cells(1, 1), "kept") << c.file;
        EXPECT_EQ(t.columnCount(), 2) << c.file;
    }
}

TEST(OdsSheet, TheContentTellsTheFormat) {
    QTemporaryDir dir;
    TableStore t;
    // A workbook saved under the .ods name is read as the workbook it is.
    const QString xlsx = dir.filePath("book.ods");
    ASSERT_TRUE(QFile::copy(fixture("station.xlsx"), xlsx));
    TableStore workbook;
    LoadWorkbookToGrid(workbook, fixture("station.xlsx"));
    EXPECT_EQ(rows(load(xlsx)), rows(workbook));

    const QString text = dir.filePath("table.ods");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a;b\n1;2\n");
    f.close();
    EXPECT_EQ(errorOf([&] { readOdsSheet(text, t); }),
              "\"table.ods\" is not an OpenDocument spreadsheet");
    EXPECT_TRUE(errorOf([&] {
                    readOdsSheet(dir.filePath("none.ods"), t);
                }).startsWith("Cannot open the spreadsheet"));

    // The table kind reaches this reader.
    SeparatorScope comma(u',');
    TableStore byKind;
    readTable(TableKind::Ods, fixture("repeated_rows.ods"), byKind);
    EXPECT_EQ(byKind.Cells(2, 1), "-2");
}

TEST(OdsSheet, ParallelReadGivesTheSequentialTable) {
    // Every fixture cut into segments of a few rows, read by several parsers at once, gives the
    // table (or the error) of the one-parser read; sheets the cut does not fit are read whole.
    SeparatorScope comma(u',');
    workbook::OdsParallelSettings& settings = workbook::odsParallelSettings();
    const workbook::OdsParallelSettings saved = settings;
    struct Case {
        const char* file;
        bool cut; // whether the parallel read takes it
    };
    const Case cases[] = {
        {"station.ods", true},
        {"station_gnumeric.ods", true},
        {"kinds.ods", true},
        {"repeated_rows.ods", false},
        {"empty_padding.ods", true},
        {"repeat_bomb_columns.ods", false},
        {"repeat_bomb_rows.ods", false},
        {"blank_bomb.ods", false},
        {"broken_xml.ods", false},
        {"empty_first_sheet.ods", false},
        {"broken_head.ods", false},
    };
    for (const Case& c : cases) {
        settings = saved;
        settings.minimumBytes = std::uint64_t(1) << 40;
        TableStore sequential;
        const QString sequentialError = errorOf([&] { readOdsSheet(fixture(c.file), sequential); });

        settings.minimumBytes = 0;
        settings.workers = 3;
        for (std::size_t segment : {1, 150, 700}) {
            settings.segmentBytes = segment;
            const std::size_t before = workbook::odsSheetsReadInParallel();
            TableStore parallel;
            EXPECT_EQ(errorOf([&] { readOdsSheet(fixture(c.file), parallel); }), sequentialError)
                << c.file;
            EXPECT_EQ(rows(parallel), rows(sequential)) << c.file << ", segments of " << segment;
            EXPECT_EQ(workbook::odsSheetsReadInParallel() - before, c.cut ? 1u : 0u) << c.file;
        }
    }
    settings = saved;
}

TEST(OdsSheet, ReadingStopsWhenCancelled) {
    std::atomic<bool> cancel{true};
    CancelScope scope(&cancel);
    TableStore t;
    EXPECT_THROW(readOdsSheet(fixture("kinds.ods"), t), Cancelled);
}

namespace {

/// Notes what the scanner hands over, one line an event.
struct Recorder {
    std::string events;
    void start(const char* name, const char** atts) {
        events += std::string("<") + name;
        for (const char** a = atts; *a; a += 2)
            events += std::string(" ") + a[0] + "=" + a[1];
        events += "\n";
    }
    void end(const char* name) { events += std::string("/") + name + "\n"; }
    void text(const char* s, int n) {
        events += "T" + std::string(s, static_cast<std::size_t>(n)) + "\n";
    }
    bool stopped() const { return false; }
};

} // namespace

TEST(PlainXmlScanner, GivesTheParsersEventsOrGivesUp) {
    Recorder plain;
    workbook::PlainXmlScanner<Recorder> scanner(plain);
    ASSERT_TRUE(scanner.feed("<w a = 'x' b=\"y 'z'\">t>\n<e/>u]]x<f/>"));
    ASSERT_TRUE(scanner.feed("</w >"));
    EXPECT_TRUE(scanner.complete());
    EXPECT_EQ(plain.events, "<w a=x b=y 'z'\nTt>\n\n<e\n/e\nTu]]x\n<f\n/f\n/w\n");

    // Whatever the parser would refuse, change (references, line ends, blanks in values) or
    // has more to read for (markup of other kinds, bytes beyond ASCII) is left to it.
    const char* const leftToTheParser[] = {
        "<w>a&amp;b</w>",
        "<w>a\r\nb</w>",
        "<w a='1\tx'/>",
        "<w a='1\nx'/>",
        "<w a='1' a='2'/>",
        "<w>]]></w>",
        "<w>\xC0\xA9</w>",
        "<w><!-- c --></w>",
        "<w><?pi x?></w>",
        "<w><a></b></w>",
        "<w a='1'b='2'/>",
        "<w/ >",
        "<w></w><x/>",
        "text<w/>",
        "<w a=\"<\"/>",
        "<w><a",
        "< w/>",
        "<1/>",
        "<w>\x01</w>",
        "<w>\x7F</w>",
        "<w a='1' b/>",
        "<w a='\xED\xA0\x80'/>",
        "<w></>",
        "<w>x]",
        "<w><![CDATA[x]]></w>",
        "</w>",
        "<w>\xEF\xBF\xBE</w>",
        "<w>\xEF\xBF\xBF</w>",
        "<w>\xF4\x90\x80\x80</w>",
        "<w>\x80</w>",
        "<w>\xF8\x88\x80\x80\x80</w>",
        "<w>\xE0\x9F\xBF</w>",
        "<w>\xF0\x8F\xBF\xBF</w>",
        "<w>\xC3",
        "<\xC3\xA9/>",
    };
    // Characters beyond ASCII that XML allows are taken as they are.
    Recorder wide;
    workbook::PlainXmlScanner<Recorder> wideScanner(wide);
    EXPECT_TRUE(wideScanner.feed(
                    "<w a='\xC3\xA9\xC2\x85'>\xEF\xBF\xBD\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF</w>") &&
                wideScanner.complete());
    EXPECT_EQ(wide.events,
              "<w a=\xC3\xA9\xC2\x85\nT\xEF\xBF\xBD\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\n/w\n");

    for (const char* text : leftToTheParser) {
        Recorder r;
        workbook::PlainXmlScanner<Recorder> s(r);
        EXPECT_FALSE(s.feed(text) && s.complete()) << text;
    }
}

TEST(OdsSheet, SegmentsReadLikeTheWholeContent) {
    // Cells in every shape the plain scanner leaves to the XML parser, and some it takes: read
    // cut into segments (on this thread and on several), each content gives the table or the
    // error of the one-parser read.
    SeparatorScope comma(u',');
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"S\">";
    const std::string row = "<table:table-row><table:table-cell office:value-type=\"float\" "
                            "office:value=\"1.5\"><text:p>1,5</text:p></table:table-cell>"
                            "</table:table-row>\n";
    const std::string tail = "</table:table></office:spreadsheet></office:body>"
                             "</office:document-content>";
    const char* const cells[] = {
        "<table:table-cell><text:p>a &amp; b &#x41;</text:p></table:table-cell>",
        "<table:table-cell office:value-type='string' office:string-value='a\tb\r\nc'/>",
        "<table:table-cell><text:p>two\r\nlines</text:p><text:p>\xC3\xA9t\xC3\xA9</text:p>"
        "</table:table-cell>",
        "<table:table-cell table:number-columns-repeated = '3' ><text:p>x <text:s "
        "text:c='2'/>y</text:p></table:table-cell>",
        "<table:table-cell a='1' a='2'><text:p>twice</text:p></table:table-cell>",
        "<table:table-cell><text:p>]]></text:p></table:table-cell>",
        "<table:table-cell><text:p>\xFF</text:p></table:table-cell>",
        "<table:table-cell><text:p>\xED\xA0\x80</text:p></table:table-cell>",
        "<table:table-cell office:value-type='string' office:string-value='\xEF\xBF\xBE'/>",
        "<table:table-cell office:value-type='string' office:string-value='\xC3\xA9\xE2\x82\xAC'>"
        "<text:p>\xF0\x9F\x98\x80</text:p></table:table-cell>",
        "<table:table-cell><text:p>open</text:p></table:table-row>",
        "<table:table-cell xmlns:t2='urn:oasis:names:tc:opendocument:xmlns:table:1.0'>"
        "<text:p>late prefix</text:p></table:table-cell>",
        "<table:table-cell><text:p>[1] > 0</text:p></table:table-cell>",
    };
    workbook::OdsParallelSettings& settings = workbook::odsParallelSettings();
    const workbook::OdsParallelSettings saved = settings;
    std::vector<std::string> contents;
    // NOLINTBEGIN(performance-inefficient-string-concatenation): a few short texts, clearer whole
    for (const char* cell : cells)
        contents.push_back(head + row + "<table:table-row>" + cell + "</table:table-row>\n" + row +
                           row + tail);
    // NOLINTEND(performance-inefficient-string-concatenation)
    // Rows inside an element that no end of theirs closes: the table's end tag does not match.
    contents.push_back(head + "<tablex:group>" + row + row + tail);
    contents.push_back(head + "<table:table-column/><office:forms>" + row + tail);
    for (const std::string& content : contents) {
        const std::string_view cell(content.data() + head.size(), content.size() - head.size());
        settings = saved;
        settings.minimumBytes = std::uint64_t(1) << 40;
        TableStore sequential;
        const QString sequentialError = errorOf(
            [&] { workbook::readOdsContent(content, QStringLiteral("content.ods"), sequential); });
        settings.minimumBytes = 0;
        for (unsigned workers : {1u, 3u})
            for (std::size_t segment : {1, 200}) {
                settings.workers = workers;
                settings.segmentBytes = segment;
                TableStore parallel;
                EXPECT_EQ(errorOf([&] {
                              workbook::readOdsContent(content, QStringLiteral("content.ods"),
                                                       parallel);
                          }),
                          sequentialError)
                    << cell;
                EXPECT_EQ(rows(parallel), rows(sequential)) << cell << ", " << workers;
            }
    }
    settings = saved;
}

namespace {

std::string times(std::string_view text, std::size_t count) {
    std::string out;
    out.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

} // namespace

TEST(OdsSheet, FillerAndElementsPastTheLimitsAreRefusedWhileRead) {
    // Content that costs the read far more than the table it makes: blanks and markup the table
    // does not keep, cells and rows past the sheet's edges, rows repeating their cells. Each
    // gives its table or its refusal, read by one parser and cut for several.
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"S\">";
    const std::string tail = "</table:table></office:spreadsheet></office:body>"
                             "</office:document-content>";
    const auto row = [](const char* text) {
        return std::string("<table:table-row><table:table-cell office:value-type=\"string\">"
                           "<text:p>") +
               text + "</text:p></table:table-cell></table:table-row>";
    };
    const std::string cellStart =
        "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>a";
    const std::string cellEnd = "</text:p></table:table-cell></table:table-row>";
    const QString filler = QStringLiteral("The spreadsheet \"content.ods\" is damaged: its first "
                                          "sheet holds far more markup or blanks than its cells "
                                          "need (near row %1)");
    std::string repeatedRows;
    for (int i = 0; i < 300; ++i)
        repeatedRows += "<table:table-row table:number-rows-repeated=\"1000\"><table:table-cell "
                        "table:number-columns-repeated=\"100\" office:value-type=\"string\">"
                        "<text:p>row" +
                        std::to_string(10000 + i) + "</text:p></table:table-cell></table:table-row>";
    struct Case {
        const char* what;
        std::string content;
        QString error;  // empty: read as `table`
        Rows table;
    };
    // NOLINTBEGIN(performance-inefficient-string-concatenation): a few texts, clearer whole
    const Case cases[] = {
        {"blanks between rows", head + row("a") + times(" ", 8 << 20) + row("b") + tail, {},
         {{"a"}, {"b"}, {""}, {""}}},
        {"more blanks between rows", head + row("a") + times(" ", 40 << 20) + row("b") + tail,
         filler.arg(2), {}},
        {"empty elements between rows", head + row("a") + times("<x/>", 5 << 20) + row("b") + tail,
         filler.arg(2), {}},
        {"spans in a cell", head + cellStart + times("<text:span/>", 9 << 19) + cellEnd + tail,
         filler.arg(1), {}},
        {"covered cells past the last column",
         head + cellStart + "</text:p></table:table-cell>" +
             times("<table:covered-table-cell/>", 20000) + "</table:table-row>" + tail,
         QStringLiteral("The spreadsheet \"content.ods\" is damaged: row 1 has more columns than a "
                        "sheet holds"),
         {}},
        {"empty rows past the last row",
         head + row("a") + times("<table:table-row/>", 1100000) + tail,
         QStringLiteral("The spreadsheet \"content.ods\" is damaged: it has more rows than a sheet "
                        "holds"),
         {}},
        {"rows repeating their cells", head + repeatedRows + tail,
         QStringLiteral("The spreadsheet \"content.ods\" is damaged: its first sheet repeats cells "
                        "or blanks more often than a table can hold (row 83001)"),
         {}},
    };
    // NOLINTEND(performance-inefficient-string-concatenation)
    workbook::OdsParallelSettings& settings = workbook::odsParallelSettings();
    const workbook::OdsParallelSettings saved = settings;
    for (const Case& c : cases)
        for (bool parallel : {false, true}) {
            settings = saved;
            settings.minimumBytes = parallel ? 0 : std::uint64_t(1) << 40;
            settings.workers = parallel ? 3 : 0;
            TableStore table;
            table.setCell(0, 0, u"kept");
            const QString error = errorOf(
                [&] { workbook::readOdsContent(c.content, QStringLiteral("content.ods"), table); });
            EXPECT_EQ(error, c.error.isEmpty() ? QStringLiteral("no error") : c.error)
                << c.what << (parallel ? ", cut" : "");
            if (c.error.isEmpty())
                EXPECT_EQ(rows(table), c.table) << c.what;
            else
                EXPECT_EQ(table.Cells(0, 0), "kept") << c.what;
        }
    settings = saved;
}
