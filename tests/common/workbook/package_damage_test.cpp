// Packages that a zip library opens without complaint but that no spreadsheet program writes:
// entries packed otherwise than stored or deflated, two entries of one name, more entries or
// sheets than any workbook holds, a worksheet relationship aimed at another part, rows of a
// foreign namespace, filler between rows, number format codes longer than any program writes.
// The packages are written byte by byte here (a zip library refuses to write most of them).
#include "tests/common/workbook/generated_workbook.h"
#include "tests/common/workbook/workbook_test_support.h"

#include "common/workbook/workbook_readers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using vortane::TableStore;
using vortane::test::errorOf;
using vortane::test::loadWorkbook;
using vortane::test::sheetXml;
using vortane::test::workbookFixture;

constexpr char kNs[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Used in two ways: as the namespace of the r: prefix in the workbook, and as the beginning of the
// relationship types, to which "/worksheet", "/styles" or "/officeDocument" is added.
constexpr char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kPkg[] = "http://schemas.openxmlformats.org/package/2006/relationships";

// The checksum that zip headers carry, computed a byte at a time through a table built on the
// first call. Empty data gives 0, since the starting value is inverted straight back.
std::uint32_t crc32(const std::string& data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Eight steps, one for each bit, lowest bit first. Traced for i = 128: seven shifts
            // bring it to 1, and the eighth step finds the low bit set and leaves 0xEDB88320 in
            // t[128].
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : data)
        c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Writes the lowest byte first, as zip fields require: 0x04034B50 in 4 bytes becomes 50 4B 03 04,
// the "PK" signature. A value wider than the field loses its upper bytes without notice, so the
// caller has to choose a field that fits.
void put(std::string& out, std::uint64_t value, int bytes) {
    // Bytes past the value's eight are zero: a shift by 64 or more is undefined.
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(i < 8 ? (value >> (8 * i)) & 0xFF : 0);
}

// Stays an aggregate so that the tests can write {"name", data} and leave the method at 0, or
// change it afterwards in one entry.
struct Entry {
    std::string name, data;
    int method = 0; // what the headers say; the data is stored as it is
};

/// A zip of the entries as given (their data stored); with `declared`, the zip64 end record
/// declares that many entries instead of the real count.
std::string zipOf(const std::vector<Entry>& entries, std::uint64_t declared = 0) {
    // Both parts of the archive grow in one pass: each local header is followed by its data, and
    // the matching directory record is collected apart, to be appended once all the data is in
    // place.
    std::string local, central;
    for (const Entry& e : entries) {
        // Taken before the header is added, because the directory record has to point at the start
        // of the local header. The first entry is at 0; with its 30-byte header and the 11
        // characters of "_rels/.rels", the second is at 41 plus the length of the first data.
        const std::size_t offset = local.size();
        const std::uint32_t crc = crc32(e.data);
        put(local, 0x04034B50, 4);
        put(local, 20, 2);
        put(local, 0, 2);
        put(local, static_cast<std::uint64_t>(e.method), 2);
        put(local, 0, 4); // time and date
        put(local, crc, 4);
        // The packed and the unpacked size are the same, as nothing is compressed. This holds even
        // when the entry claims another method.
        put(local, e.data.size(), 4);
        put(local, e.data.size(), 4);
        put(local, e.name.size(), 2);
        put(local, 0, 2);
        local += e.name + e.data;
        put(central, 0x02014B50, 4);
        put(central, 20, 2);
        put(central, 20, 2);
        put(central, 0, 2);
        put(central, static_cast<std::uint64_t>(e.method), 2);
        put(central, 0, 4);
        put(central, crc, 4);
        put(central, e.data.size(), 4);
        put(central, e.data.size(), 4);
        put(central, e.name.size(), 2);
        // Twelve zero bytes in one call, more than the eight of a 64-bit value; put fills the rest
        // with zeros. They complete the fixed 46 bytes of the record, before the name.
        put(central, 0, 2 + 2 + 2 + 2 + 4); // extra, comment, disk, attributes
        put(central, offset, 4);
        central += e.name;
    }
    // The local part comes first, so the offsets collected above count from the start of the file,
    // and its length is also the position of the directory.
    std::string out = local + central;
    const std::uint64_t count = declared ? declared : entries.size();
    if (declared) {
        // The position of the zip64 end record has to be remembered before it is written, as the
        // locator after it points back here.
        const std::size_t end64 = out.size();
        put(out, 0x06064B50, 4);
        // This size leaves out the signature and the size field itself: 2 + 2 + 8 + 8 + 8 + 8 + 8
        // = 44 bytes follow.
        put(out, 44, 8);
        put(out, 45, 2);
        put(out, 45, 2);
        put(out, 0, 8); // disks
        put(out, count, 8);
        put(out, count, 8);
        put(out, central.size(), 8);
        put(out, local.size(), 8);
        // The locator stands directly before the ordinary end record, where a reader looks for it
        // to find the zip64 record.
        put(out, 0x07064B50, 4);
        put(out, 0, 4);
        put(out, end64, 8);
        put(out, 1, 4);
    }
    put(out, 0x06054B50, 4);
    put(out, 0, 4);
    // 0xFFFF in the 16-bit count sends a reader to the zip64 record for the real number. Sizes and
    // offsets keep their true values below, since they fit into four bytes. Without a declared
    // count the number of entries itself must fit into 16 bits.
    put(out, declared ? 0xFFFF : count, 2);
    put(out, declared ? 0xFFFF : count, 2);
    put(out, central.size(), 4);
    put(out, local.size(), 4);
    put(out, 0, 2);
    return out;
}

std::string rootRels() {
    return std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") + kPkg +
           "\"><Relationship Id=\"rId1\" Type=\"" + kRel +
           "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

// All sheets name the same relationship, rId1, and so share one worksheet part. A workbook of
// 100001 sheets therefore needs no more zip entries than one of a single sheet.
std::string workbookXml(int sheets = 1) {
    std::string out = std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + kNs +
                      "\" xmlns:r=\"" + kRel + "\"><sheets>";
    for (int i = 1; i <= sheets; ++i)
        out += "<sheet name=\"S" + std::to_string(i) + "\" sheetId=\"" + std::to_string(i) +
               "\" r:id=\"rId1\"/>";
    return out + "</sheets></workbook>";
}

// The target is relative to the folder of the workbook: "worksheets/sheet1.xml" means
// xl/worksheets/sheet1.xml. The id rId1 has to match the one that workbookXml writes for its
// sheets.
std::string workbookRels(const std::string& sheetTarget, bool styles) {
    std::string out = std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") + kPkg +
                      "\"><Relationship Id=\"rId1\" Type=\"" + kRel + "/worksheet\" Target=\"" +
                      sheetTarget + "\"/>";
    if (styles)
        out += std::string("<Relationship Id=\"rId2\" Type=\"") + kRel +
               "/styles\" Target=\"styles.xml\"/>";
    return out + "</Relationships>";
}

/// The entries of a package of one sheet, and of the styles when given.
std::vector<Entry> packageOf(const std::string& sheet, const std::string& styles = std::string(),
                             const std::string& sheetTarget = "worksheets/sheet1.xml") {
    // The order is relied on: tests replace entries[1], the workbook, and entries[3], the
    // worksheet, by index. A different sheetTarget changes only the relationship; the worksheet
    // part stays under its usual name.
    std::vector<Entry> entries{{"_rels/.rels", rootRels()},
                               {"xl/workbook.xml", workbookXml()},
                               {"xl/_rels/workbook.xml.rels",
                                workbookRels(sheetTarget, !styles.empty())},
                               {"xl/worksheets/sheet1.xml", sheet}};
    // Empty styles leave out both the part and its relationship, so the workbook never points at a
    // styles part that is absent.
    if (!styles.empty())
        entries.push_back({"xl/styles.xml", styles});
    return entries;
}

// A cell's s attribute is the position of an xf element in cellFormats, counted from zero; the xf
// in turn names a format by its numFmtId.
std::string stylesXml(const std::string& formats, const std::string& cellFormats) {
    return std::string("<?xml version=\"1.0\"?><styleSheet xmlns=\"") + kNs + "\"><numFmts>" +
           formats + "</numFmts><cellXfs>" + cellFormats + "</cellXfs></styleSheet>";
}

// Every test gets a new object and with it a new folder, which is deleted with its packages when
// the test ends.
class PackageDamage : public ::testing::Test {
protected:
    QString write(const std::string& bytes) {
        // The counter gives each package its own name, so one test can write several without
        // overwriting a file it still needs.
        QString file = dir_.filePath(QStringLiteral("book%1.xlsx").arg(++made_));
        QFile out(file);
        // EXPECT is needed here: ASSERT returns without a value and does not compile in a function
        // that returns a QString. The file is closed when the function returns, so its bytes are
        // on hand before it is loaded.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(out.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
        return file;
    }
    QString refusal(const std::string& bytes) {
        const QString file = write(bytes);
        return errorOf([&] { loadWorkbook(file); });
    }
    QTemporaryDir dir_;
    int made_ = 0;
};

// The reads by one parser and by segments cut out of the sheet data, for a test to run alike.
const std::vector<std::pair<std::uint64_t, const char*>> kReadWays{
    {~std::uint64_t(0), "one parser"}, {0, "segments"}};

// Changes the reader's shared settings for one scope and puts them back at its end, also when an
// assertion leaves the test early. Otherwise the tests that follow in the same process would read
// with this test's limits.
class ReadWay {
public:
    explicit ReadWay(std::uint64_t minimum) : saved_(vortane::workbook::parallelSettings()) {
        auto& settings = vortane::workbook::parallelSettings();
        // With the largest 64-bit value as minimum no sheet is big enough to be split; with 0
        // every sheet is. Segments of 16 bytes are shorter than a row of kRows, which has 39
        // characters, so even these tiny sheets are cut.
        settings.minimumBytes = minimum;
        settings.segmentBytes = 16;
    }
    ~ReadWay() { vortane::workbook::parallelSettings() = saved_; }
    // A copy would restore the settings a second time, at the end of its own life, and undo
    // whatever had been set in between.
    ReadWay(const ReadWay&) = delete;
    ReadWay& operator=(const ReadWay&) = delete;

private:
    vortane::workbook::ParallelSettings saved_;
};

const std::string kRows = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                          "<row r=\"2\"><c r=\"A2\"><v>2</v></c></row>";

// The ground for the refusals below: the same builders, with nothing damaged, give a workbook that
// loads. If this test fails, the others say little about the damage they are meant to show.
TEST_F(PackageDamage, TheStoredPackageOfTheseTestsReads) {
    const QString file = write(zipOf(packageOf(sheetXml(kRows))));
    const TableStore t = loadWorkbook(file);
    EXPECT_EQ(t.cellUtf8(0, 0), "1");
    EXPECT_EQ(t.cellUtf8(0, 1), "2");
}

// The last case, 77, stands for methods without a name of their own in the message: there the
// number is reported.
TEST_F(PackageDamage, PackingMethodsNoSpreadsheetProgramWritesAreRefusedByName) {
    const struct {
        int method;
        const char* name;
    } cases[] = {{12, "packed with bzip2"}, {14, "packed with LZMA"}, {93, "packed with Zstandard"},
                 {95, "packed with xz"}, {9, "packed with Deflate64"},
                 {77, "packed with zip method 77"}};
    for (const auto& c : cases) {
        std::vector<Entry> entries = packageOf(sheetXml(kRows));
        // Only the worksheet is altered, and only in what its headers say. Its bytes stay stored,
        // so the refusal has to come from the declared method and has to name that part.
        entries[3].method = c.method;
        const QString error = refusal(zipOf(entries));
        EXPECT_TRUE(error.contains("is damaged: its part xl/worksheets/sheet1.xml is " +
                                   QString::fromLatin1(c.name)))
            << c.method << ": " << error.toStdString();
    }
}

TEST_F(PackageDamage, TwoEntriesOfOneNameAreDamage) {
    std::vector<Entry> entries = packageOf(sheetXml(kRows));
    entries.push_back({"xl/worksheets/sheet1.xml", sheetXml("<row r=\"1\"><c r=\"A1\"><v>9</v>"
                                                            "</c></row>")});
    EXPECT_TRUE(refusal(zipOf(entries))
                    .contains("is damaged: it holds two entries named xl/worksheets/sheet1.xml"));
    // Part names are told apart without regard to case, as the reader finds them.
    entries.back().name = "XL/Worksheets/Sheet1.xml";
    // The message shows the name as the second entry spells it, although the two clash only when
    // case is disregarded.
    EXPECT_TRUE(refusal(zipOf(entries)).contains("it holds two entries named XL/Worksheets"));
}

// A workbook refused while its zip directory is checked keeps no file open (nor the archive).
TEST_F(PackageDamage, ARefusedPackageLeavesNoFileOpen) {
    std::vector<Entry> entries = packageOf(sheetXml(kRows));
    entries.push_back({"xl/worksheets/sheet1.xml", sheetXml(kRows)});
    const QString file = write(zipOf(entries));
    // Counts the entries of /proc/self/fd, one for each open descriptor of this process.
    // QDir::System is needed for descriptors of sockets, pipes and the like, which would otherwise
    // be left out. A descriptor opened for the listing itself is counted both times and cancels
    // out.
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System |
                                                               QDir::NoDotAndDotDot).size();
    };
    const qsizetype before = openFiles();
    // Twenty refusals in a row: a descriptor left open by each would raise the count by 20, and
    // even a single one is noticed, as the counts must be equal.
    for (int k = 0; k < 20; ++k)
        EXPECT_TRUE(errorOf([&] { loadWorkbook(file); }).contains("two entries named"));
    EXPECT_EQ(openFiles(), before);
}

// The package really has four entries. A million does not fit into the 16-bit count of the
// ordinary end record, so the number travels in the zip64 record.
TEST_F(PackageDamage, MoreEntriesThanAWorkbookHoldsAreRefusedByTheDeclaredCount) {
    // The directory declares a million entries; the refusal comes before any is looked at.
    const QString error = refusal(zipOf(packageOf(sheetXml(kRows)), 1000000));
    EXPECT_TRUE(error.contains("is damaged: its zip directory declares 1000000 entries, more than "
                               "a workbook holds (at most 100000 are read)"))
        << error.toStdString();
}

TEST_F(PackageDamage, MoreSheetsThanAWorkbookHoldsAreDamage) {
    std::vector<Entry> entries = packageOf(sheetXml(kRows));
    // One sheet above the limit of 100000; the number of zip entries stays at four, so it is the
    // limit on sheets that is met and not the one on entries.
    entries[1].data = workbookXml(100001);
    EXPECT_TRUE(refusal(zipOf(entries)).contains("xl/workbook.xml: it holds more than 100000 sheets"));
    entries[1].data = workbookXml(1000);
    // A thousand sheets over one shared part still load, and the second row of that part is read
    // as usual.
    EXPECT_EQ(loadWorkbook(write(zipOf(entries))).cellUtf8(0, 1), "2");
}

TEST_F(PackageDamage, AWorksheetRelationshipAimedAtAnotherPartIsDamage) {
    const std::string styles = stylesXml("", "<xf numFmtId=\"0\"/>");
    // Both ways of reading have to check the root element for themselves and give the same
    // message, so the case runs once with each.
    for (const auto& [minimum, way] : kReadWays) {
        const ReadWay read(minimum);
        const QString error = refusal(zipOf(packageOf(sheetXml(kRows), styles, "styles.xml")));
        EXPECT_TRUE(error.contains(
            "is damaged: xl/styles.xml: it is not a worksheet (it holds <styleSheet>)"))
            << way << ": " << error.toStdString();
    }
    // A worksheet element of another namespace is no worksheet either.
    const QString error = refusal(zipOf(packageOf(
        "<worksheet xmlns=\"urn:other\"><sheetData>" + kRows + "</sheetData></worksheet>")));
    EXPECT_TRUE(error.contains("it is not a worksheet (it holds <worksheet>)")) << error.toStdString();
}

TEST_F(PackageDamage, RowsAndCellsOfAForeignNamespaceAreDamage) {
    // Each sheet holds one row or cell of another namespace among rows of its own; an element
    // of another namespace that is neither (a writer's extension) is passed over.
    struct Case {
        std::string rows;
        const char* reason; // nullptr: the sheet reads, its extension passed over
    };
    // The row under test stands between rows 1 and 4, so a reader that merely stopped at the
    // foreign element, without an error, would lose row 4 or report nothing.
    const std::string own = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    const std::string last = "<row r=\"4\"><c r=\"A4\"><v>4</v></c></row>";
    // The second case has no prefix: its names look like the sheet's own, and only the redeclared
    // default namespace sets them apart. In the last one the foreign row lies inside a foreign
    // element and not directly in the sheet data, so it is skipped together with that element.
    const std::vector<Case> cases = {
        {"<f:row xmlns:f=\"urn:other\" r=\"2\"><f:c r=\"A2\"><f:v>9</f:v></f:c></f:row>",
         "it holds <f:row>, a row of another namespace"},
        {"<row xmlns=\"urn:other\" r=\"3\"><c r=\"A3\"><v>9</v></c></row>",
         "it holds <row>, a row of another namespace"},
        {"<row r=\"2\"><o:c xmlns:o=\"urn:other\" r=\"B2\"><o:v>8</o:v></o:c></row>",
         "it holds <o:c>, a cell of another namespace"},
        {"<e:ext xmlns:e=\"urn:other\"><e:row r=\"2\"><e:c r=\"A2\"/></e:row></e:ext>", nullptr},
    };
    for (const Case& c : cases) {
        const std::string rows = own + c.rows + last;
        // The same rows under a prefix for the worksheet's namespace, with the default
        // namespace another one.
        std::string prefixed = std::string("<x:worksheet xmlns:x=\"") + kNs +
                               "\" xmlns=\"urn:other\"><x:sheetData>" + rows +
                               "</x:sheetData></x:worksheet>";
        // The blank or the closing bracket is part of each pattern, so that only unprefixed tags
        // are found; "<f:row" and "<o:c" stay as they are.
        for (const std::string from : {"<row ", "</row>", "<c ", "</c>", "<v>", "</v>"}) {
            // The prefix goes behind the slash of an end tag: "</row>" becomes "</x:row>", and "<c
            // " becomes "<x:c ".
            const std::string to =
                from[1] == '/' ? "</x:" + from.substr(2) : "<x:" + from.substr(1);
            for (std::size_t at = 0; (at = prefixed.find(from, at)) != std::string::npos;
                 at += to.size())
                prefixed.replace(at, from.size(), to);
        }
        // There the default-namespace row redeclares the worksheet's prefix instead.
        const std::string redeclared = "<x:row xmlns=\"urn:other\"";
        // Only the second case has such a row. After the rewriting it reads <x:row
        // xmlns="urn:other">, which would be a genuine row, because x still means the worksheet's
        // namespace; binding x to the other one makes the row foreign again, with the cells inside
        // it.
        if (const std::size_t at = prefixed.find(redeclared); at != std::string::npos)
            prefixed.replace(at, redeclared.size(), "<x:row xmlns:x=\"urn:other\"");
        for (const std::string& sheet : {sheetXml(rows), prefixed}) {
            for (const auto& [minimum, way] : kReadWays) {
                const ReadWay read(minimum);
                const QString file = write(zipOf(packageOf(sheet)));
                if (!c.reason) {
                    const TableStore t = loadWorkbook(file);
                    EXPECT_EQ(t.columnCount(), 1) << way << " " << sheet;
                    EXPECT_EQ(t.cellUtf8(0, 0), "1") << way;
                    // Row 4 is found at index 3 although no own rows 2 and 3 exist: rows are
                    // placed by their r attribute and not by their order.
                    EXPECT_EQ(t.cellUtf8(0, 3), "4") << way;
                    continue;
                }
                QString reason = QString::fromLatin1(c.reason);
                // The message quotes the tag as the sheet writes it, so the second case is
                // reported as <x:row> in the prefixed form. The comparison is by content, since
                // the loop runs over copies of the two sheets.
                if (sheet == prefixed && reason.contains(QLatin1String("<row>")))
                    reason.replace(QLatin1String("<row>"), QLatin1String("<x:row>"));
                const QString error = refusal(zipOf(packageOf(sheet)));
                EXPECT_TRUE(error.contains("is damaged: xl/worksheets/sheet1.xml: " + reason))
                    << way << ": " << error.toStdString() << "\n" << sheet;
            }
        }
    }
}

TEST_F(PackageDamage, FillerFarBeyondWhatTheCellsNeedIsRefused) {
    // 72 MB of blanks and empty elements between two rows of one cell each.
    std::string filler(std::size_t{1} << 19, ' ');
    // 524288 blanks and 131072 times the four characters of "<e/>" make 1 MiB, half text and half
    // elements. Repeated 72 times it passes the limit of 64 MB.
    for (int i = 0; i < (1 << 17); ++i)
        filler += "<e/>";
    const std::string head = sheetXml(kRows);
    // The cut is made right before the second row, so the filler lies inside the sheet data and a
    // row still follows it.
    const std::size_t cut = head.find("<row r=\"2\"");
    std::string sheet = head.substr(0, cut);
    // Room for 73 blocks holds the 72 of filler and the two small rows, so the string does not
    // have to be copied to a larger one as it grows.
    sheet.reserve(73 * filler.size());
    for (int i = 0; i < 72; ++i)
        sheet += filler;
    sheet += head.substr(cut);
    const QString file = write(zipOf(packageOf(sheet)));
    // The package is already on disk, so the text can go before the loads. Clearing alone keeps
    // the memory, hence the request to shrink.
    sheet.clear();
    sheet.shrink_to_fit();
    for (const auto& [minimum, way] : kReadWays) {
        const ReadWay read(minimum);
        const QString error = errorOf([&] { loadWorkbook(file); });
        EXPECT_TRUE(error.contains("is damaged: its part xl/worksheets/sheet1.xml holds more than "
                                   "64 MB of XML, far more than its cells need: it is padded "
                                   "with filler"))
            << way << ": " << error.toStdString();
    }
}

TEST_F(PackageDamage, FormatCodesLongerThanAnyProgramWritesAreDamage) {
    const std::string longest(255, '0');
    // The two bytes D0 96 are one Cyrillic letter in UTF-8: the code has 257 bytes but 256
    // characters. The expected message says 256, so the limit counts characters.
    const std::string over = "\xD0\x96" + std::string(255, '0'); // 256 characters
    // The cell's style 1 is the second xf, which names format 164, so the long code belongs to a
    // format that is in use.
    const std::string sheet = sheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43831</v></c></row>");
    const QString error = refusal(zipOf(packageOf(
        sheet, stylesXml("<numFmt numFmtId=\"164\" formatCode=\"" + over + "\"/>",
                         "<xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"))));
    EXPECT_TRUE(error.contains("is damaged: xl/styles.xml: number format 164 is 256 characters "
                               "long; a spreadsheet program writes at most 255"))
        << error.toStdString();
    const TableStore t = loadWorkbook(write(zipOf(packageOf(
        sheet, stylesXml("<numFmt numFmtId=\"164\" formatCode=\"" + longest + "\"/>",
                         "<xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>")))));
    // Exactly 255 characters are accepted. The format consists of zeros only and is no date, so
    // the cell shows the plain value and not one padded with zeros.
    EXPECT_EQ(t.cellUtf8(0, 0), "43831");
}

TEST_F(PackageDamage, ManyStylesNamingOneFormatEachShowWhatTheFormatShows) {
    // Two thousand cell formats name a date format and a number format in turn; a format is
    // judged once, and every style still shows what its own format shows.
    const vortane::test::DateLocale dates("ru_RU");
    std::string cellFormats;
    // Odd styles get the date format 164 and even ones the number format 165. The cells below use
    // both ends of the list: 1999 and 1 are dates, 1998 and 2 are numbers.
    for (int i = 0; i < 2000; ++i)
        cellFormats += i % 2 ? "<xf numFmtId=\"164\"/>" : "<xf numFmtId=\"165\"/>";
    const std::string styles = stylesXml("<numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
                                         "<numFmt numFmtId=\"165\" formatCode=\"0.00\"/>",
                                         cellFormats);
    // Neighbouring cells hold the same number under different kinds of format: 43831 is 1 January
    // 2020 in A1 and stays a number in B1, and 43832 does likewise in C1 and D1. A judgement
    // carried over from one format to the other would show at once.
    const std::string sheet = sheetXml(
        "<row r=\"1\"><c r=\"A1\" s=\"1999\"><v>43831</v></c><c r=\"B1\" s=\"1998\"><v>43831</v>"
        "</c><c r=\"C1\" s=\"1\"><v>43832</v></c><c r=\"D1\" s=\"2\"><v>43832</v></c></row>");
    const TableStore t = loadWorkbook(write(zipOf(packageOf(sheet, styles))));
    EXPECT_NE(t.cellUtf8(0, 0), "43831");
    // Only the year is looked for, so the test does not depend on how the locale orders and
    // separates the parts of a date.
    EXPECT_TRUE(std::string(t.cellUtf8(0, 0)).find("2020") != std::string::npos)
        << t.cellUtf8(0, 0);
    EXPECT_EQ(t.cellUtf8(1, 0), "43831");
    EXPECT_TRUE(std::string(t.cellUtf8(2, 0)).find("2020") != std::string::npos);
    EXPECT_EQ(t.cellUtf8(3, 0), "43832");
}

TEST(XlsSheetRecords, ManyRecordsNamingOneSheetReadItOnceAndTheWorksheetAfter) {
    const TableStore t = loadWorkbook(workbookFixture("sheet_records_one_dialog.xls"));
    EXPECT_EQ(t.cellUtf8(0, 0), "data");
}

// A MULRK record holds a run of neighbouring cells of one row, so it can begin inside the sheet
// and end outside it. The whole file has to be refused then, with its name in the message;
// dropping the surplus cells would not pass.
TEST(XlsSheetRecords, AMulRkPastTheLastColumnIsDamage) {
    const QString error =
        errorOf([] { loadWorkbook(workbookFixture("mulrk_past_last_column.xls")); });
    EXPECT_TRUE(error.contains("\"mulrk_past_last_column.xls\" is damaged: a cell lies beyond the "
                               "last column of a worksheet"))
        << error.toStdString();
}

} // namespace
