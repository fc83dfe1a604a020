// A workbook written under a comma locale: the writer's own numbers (margins, sizes, versions)
// must carry the point in every part, for every reader, while the process keeps the user's locale.
#include "common/table_store.h"
#include "common/workbook/workbook.h"
#include "tests/common/workbook/independent_readers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <expat.h>
#include <zip.h>

#include <atomic>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using vortane::TableStore;

namespace {

// Puts the whole process under ru_RU.UTF-8, as a Qt program run by a Russian user is, and back.
class CommaLocale {
public:
    // With a null name setlocale only reports the current locale. The string belongs to the C
    // library and a later call may overwrite it, so it is copied before the body changes the
    // locale.
    CommaLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
        // A null result means the locale is not installed and nothing was changed; the tests then
        // skip themselves.
        active_ = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    }
    // Runs on an early return from a skip or an ASSERT too, so later tests do not inherit the
    // comma.
    ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

// A probe of the locale in force on the calling thread: %g takes its decimal separator from there,
// so 0.7 gives "0,7" under the Russian locale and "0.7" under the C one.
std::string printed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A table as a Russian user has it: Cyrillic headers, numbers with the decimal comma as text.
TableStore russianTable(qsizetype rows) {
    TableStore t;
    t.setCell(0, 0, QString::fromUtf8("Время, с"));
    t.setCell(1, 0, QString::fromUtf8("Давление"));
    t.setCell(2, 0, QStringLiteral("T"));
    // Row 0 holds the headers and counts towards rows: russianTable(6) has five rows of numbers,
    // the first being "1,5", "3" and "-0,25E-3".
    for (qsizetype r = 1; r < rows; ++r) {
        t.setCell(0, r, QString::number(r) + QStringLiteral(",5"));
        t.setCell(1, r, QString::number(r * 3));
        t.setCell(2, r, QStringLiteral("-0,25E-3"));
    }
    return t;
}

struct Finding {
    std::string part, where, value;
};

// Every attribute, and every text outside the cells' own texts, that is a number written with a
// comma, or looks like a number and does not read as one with the point.
struct PartScan {
    std::string part;
    std::vector<Finding>* findings;
    // The elements open at this point, outermost first; startElement pushes and endElement pops.
    std::vector<std::string> elements;
    std::string text;
    std::vector<std::pair<std::string, std::string>>* seen;

    // Accepts "0,7" and "1.5e3", but not "A1:C6", which has other characters, nor "-", which has
    // no digit.
    static bool looksNumeric(const std::string& v) {
        if (v.empty())
            return false;
        bool digit = false;
        for (char c : v) {
            if (c >= '0' && c <= '9')
                digit = true;
            else if (!std::strchr("+-.,eE", c))
                return false;
        }
        return digit;
    }
    // from_chars ignores the locale, so the check holds while the comma is in force. It stops at
    // the first character it cannot use: "0,7" reads as 0 with ",7" left over, and so fails. It
    // takes no leading plus, hence the skip.
    static bool readsWithPoint(const std::string& v) {
        double d = 0;
        const char* begin = v.data() + (v[0] == '+');
        const auto res = std::from_chars(begin, v.data() + v.size(), d);
        return res.ec == std::errc() && res.ptr == v.data() + v.size();
    }
    void check(const std::string& where, const std::string& value) {
        if (looksNumeric(value) && !readsWithPoint(value))
            findings->push_back({part, where, value});
    }
    // Cell texts such as "1,5" carry the user's own comma and must not be reported. Looks at all
    // open elements, with or without a namespace prefix.
    bool inCellText() const {
        for (const std::string& e : elements)
            if (e == "t" || e.ends_with(":t"))
                return true;
        return false;
    }
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** atts) {
    auto* scan = static_cast<PartScan*>(data);
    scan->elements.emplace_back(name);
    scan->text.clear();
    // Expat passes names and values in turn, ending with a null name, hence the step of two.
    for (const XML_Char** a = atts; a && a[0]; a += 2) {
        scan->seen->emplace_back(std::string(name) + "@" + a[0], a[1]);
        scan->check(std::string(name) + "@" + a[0], a[1]);
    }
}

void XMLCALL endElement(void* data, const XML_Char* name) {
    auto* scan = static_cast<PartScan*>(data);
    // Must come before the pop: the closing element has to be still on the stack for inCellText to
    // recognise a "t".
    if (!scan->inCellText())
        scan->check(name, scan->text);
    scan->text.clear();
    scan->elements.pop_back();
}

// Expat may deliver one text in several pieces, so they are joined here and judged only at the
// closing tag.
void XMLCALL characters(void* data, const XML_Char* s, int len) {
    static_cast<PartScan*>(data)->text.append(s, static_cast<std::size_t>(len));
}

// Scans every XML part of the package; returns the damaged numbers and fills `seen` with every
// attribute met.
std::vector<Finding> scanPackage(const QString& path,
                                 std::vector<std::pair<std::string, std::string>>& seen) {
    std::vector<Finding> findings;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    EXPECT_NE(archive, nullptr);
    if (!archive)
        return findings;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    EXPECT_GT(entries, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (!name.ends_with(".xml") && !name.ends_with(".rels"))
            continue;
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        std::string content;
        char buf[1 << 16];
        // Zero at the end and a negative value on an error both end the loop; a part cut short
        // then fails to parse below.
        for (zip_int64_t n; (n = zip_fread(file, buf, sizeof buf)) > 0;)
            content.append(buf, static_cast<std::size_t>(n));
        zip_fclose(file);
        // The element stack and text start empty for each part, while findings and seen collect
        // over the whole package.
        PartScan scan{name, &findings, {}, {}, &seen};
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &scan);
        XML_SetElementHandler(parser, startElement, endElement);
        XML_SetCharacterDataHandler(parser, characters);
        EXPECT_EQ(XML_Parse(parser, content.data(), static_cast<int>(content.size()), 1),
                  XML_STATUS_OK)
            << name;
        XML_ParserFree(parser);
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return findings;
}

} // namespace

TEST(SaveWorkbookUnderACommaLocale, EveryNumberOfEveryPartHasThePoint) {
    CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
    ASSERT_EQ(printed(0.7), "0,7"); // the process does write commas

    QTemporaryDir dir;
    const QString path = dir.filePath("ru.xlsx");
    ASSERT_TRUE(vortane::SaveGridToWorkbook(russianTable(6), path));

    std::vector<std::pair<std::string, std::string>> seen;
    for (const Finding& f : scanPackage(path, seen))
        ADD_FAILURE() << f.part << ": " << f.where << "=\"" << f.value << "\"";
    // The margins are the numbers the writer always prints.
    bool margins = false;
    // An empty list of findings could also mean that nothing was scanned; finding a known
    // fractional attribute shows that the sheet was.
    for (const auto& [where, value] : seen)
        if (where == "pageMargins@left") {
            margins = true;
            EXPECT_EQ(value, "0.7");
        }
    EXPECT_TRUE(margins) << "no page margins in the sheet";

    // The process, and so every other thread, still has the user's locale.
    EXPECT_EQ(printed(0.7), "0,7");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "ru_RU.UTF-8");
}

TEST(SaveWorkbookUnderACommaLocale, OnlyTheWritingThreadTakesThePoint) {
    CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
    QTemporaryDir dir;
    const TableStore table = russianTable(20000);
    std::atomic<bool> writing{true};
    std::atomic<int> pointsSeen{0}, samples{0};
    // This thread sets no locale of its own, so it prints by the process's. Were the writer to
    // switch the whole process to the point, even briefly, a sample could show "2.5".
    std::thread other([&] {
        while (writing.load()) {
            if (printed(2.5) != "2,5")
                ++pointsSeen;
            ++samples;
        }
    });
    // EXPECT rather than ASSERT: returning here would destroy a thread not yet joined, which
    // terminates the program.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(vortane::SaveGridToWorkbook(table, dir.filePath("big.xlsx")));
    writing = false;
    other.join();
    EXPECT_EQ(pointsSeen.load(), 0) << "of " << samples.load();
    // With no samples taken, the zero above would prove nothing.
    EXPECT_GT(samples.load(), 0);
}

TEST(SaveWorkbookUnderACommaLocale, GnumericReadsTheSameCells) {
    if (vortane::test::ssconvertProgram().isEmpty())
        GTEST_SKIP() << "ssconvert (Debian package gnumeric) is not installed";
    CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
    QTemporaryDir dir;
    const QString book = dir.filePath("ru.xlsx");
    const TableStore table = russianTable(6);
    ASSERT_TRUE(vortane::SaveGridToWorkbook(table, book));

    const vortane::test::IndependentRead read = vortane::test::readWithGnumeric(book, dir.path());
    ASSERT_TRUE(read.failure.isEmpty()) << read.failure.toStdString();
    // Matches both "Error" and "error".
    EXPECT_FALSE(read.said.contains("rror")) << read.said.toStdString();

    const std::vector<std::vector<std::string>>& rows = read.rows;
    // The sizes are asserted, not just expected, because the loops below index rows by the table's
    // own dimensions.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(table.rowCount()));
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        ASSERT_EQ(rows[static_cast<std::size_t>(r)].size(),
                  static_cast<std::size_t>(table.columnCount()))
            << "row " << r;
        for (int c = 0; c < table.columnCount(); ++c)
            EXPECT_EQ(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
                      std::string(table.cellUtf8(c, r)))
                << "cell " << c << "," << r;
    }
}
