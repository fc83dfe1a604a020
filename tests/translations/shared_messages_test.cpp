// In the Russian interface the shared libraries' messages are Russian through and through: a
// failing read, write or construction says what went wrong with no English word besides the file
// name (and the file formats' own names); counts take Russian plural forms. In English they read as
// the source texts.
#include "analysis/column_values.h"
#include "analysis/lsm.h"
#include "common/csv_reader.h"
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/ui/busy_work.h"
#include "common/ui/suite_translations.h"
#include "common/vortane_error.h"
#include "common/workbook/workbook.h"
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using vortane::InterfaceLanguage;

namespace {

// Russian for the length of a test.
class Russian {
public:
    Russian() { vortane::useInterfaceLanguage(InterfaceLanguage::Russian, {}); }
    // Goes back to English rather than to the language before, so two of these must not nest: the
    // end of the inner one would switch the outer one's language too. It also runs when a failed
    // ASSERT leaves the test early.
    ~Russian() { vortane::useInterfaceLanguage(InterfaceLanguage::English, {}); }
};

// The message of the vortane::Error the action throws, or an empty string when it throws nothing.
// Any other exception passes through and fails the test.
QString failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const vortane::Error& e) {
        return e.message();
    }
    return {};
}

// The Latin words of a message once the given names (paths, formats) are taken out.
QStringList latinWords(QString message, const QStringList& names) {
    // Names are cut out as plain substrings in the order given, so a longer name must stand before
    // its parts: taking ".xls" out of ".xlsx" first would leave an "x" that counts as a Latin
    // word.
    for (const QString& name : names)
        message.remove(name);
    QStringList words;
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
    for (auto it = latin.globalMatch(message); it.hasNext();)
        words << it.next().captured();
    return words;
}

// ASSERT_TRUE returns from this function only, so after a failed open the calling test is marked
// as failed but goes on. The file is closed on return, which puts the bytes on disk before a
// reader opens it.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Runs each failing action three times, in English, in Russian and in English again, to show that
// a message is worded in the language in force when the error arises.
TEST(SharedMessages, FailuresInTheRussianInterfaceSpeakRussian) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath("plain.txt");
    write(plain, "A\r\n1\r\n");
    // plain.txt is a file and not a folder, so nothing can be opened below it.
    const QString below = dir.filePath("plain.txt/below.vsdb");
    const QString missingCsv = dir.filePath("missing.csv");
    const QString unclosed = dir.filePath("unclosed.csv");
    // The quote before the 2 is never closed, so the line end and the end of the file fall inside
    // the field.
    write(unclosed, "a,b\n1,\"2\n");
    const QString notWorkbook = dir.filePath("text.xlsx");
    write(notWorkbook, "just some text\n");
    const QString damaged = QStringLiteral(VORTANE_TEST_DATA "/workbook/bad_shared_index.xlsx");
    const QString brokenXml = QStringLiteral(VORTANE_TEST_DATA "/workbook/broken_xml.xlsx");
    // The folder is never created, so saving there has to fail.
    const QString nowhere = dir.filePath("no folder/out.xlsx");

    // Serves two cases: as the table to save into the missing folder, and as a column whose first
    // cell below the header, "abc", is no number.
    vortane::TableStore letters;
    letters.setColumnCount(1);
    letters.setRowCount(3);
    letters.setCell(0, 0, u"Header");
    letters.setCell(0, 1, u"abc");
    letters.setCell(0, 2, u"");

    struct Case {
        const char* what;
        std::function<void()> action;
        QStringList names; // what may stay Latin: file names, formats
        const char* english; // how the message begins in English
    };
    // The actions capture the paths and the table by reference and run only in the loop below,
    // while these still exist. Those that read a file make a new table on each run, so no run sees
    // what an earlier one left.
    const Case cases[] = {
        {"a text table below a plain file",
         [&] {
             vortane::TableStore t;
             vortane::readDataBase(below, t);
         },
         {QDir::toNativeSeparators(below)},
         "Cannot open file"},
        {"a missing CSV file",
         [&] {
             vortane::TableStore t;
             vortane::readCsv(missingCsv, t);
         },
         {QDir::toNativeSeparators(missingCsv), "CSV"},
         "Cannot"},
        {"a CSV file whose quote never closes",
         [&] {
             vortane::TableStore t;
             vortane::readCsv(unclosed, t);
         },
         {"CSV"},
         "The CSV file ends inside"},
        {"text saved as a workbook",
         [&] {
             vortane::TableStore t;
             vortane::LoadWorkbookToGrid(t, notWorkbook);
         },
         {"text.xlsx", "CSV", ".xlsx", ".xlsm", ".xltx", ".xltm", ".xls", "Excel 2.x", "Excel"},
         "\"text.xlsx\" is not a workbook"},
        {"a damaged workbook",
         [&] {
             vortane::TableStore t;
             vortane::LoadWorkbookToGrid(t, damaged);
         },
         {"bad_shared_index.xlsx", "A1"}, // the cell as the spreadsheet program names it
         "The workbook \"bad_shared_index.xlsx\" is damaged"},
        {"a workbook whose XML the parser refuses",
         [&] {
             vortane::TableStore t;
             vortane::LoadWorkbookToGrid(t, brokenXml);
         },
         {"broken_xml.xlsx", "xl/worksheets/sheet1.xml"},
         "The workbook \"broken_xml.xlsx\" is damaged: xl/worksheets/sheet1.xml, line 1: mismatched tag"},
        {"a workbook saved into a missing folder",
         [&] { vortane::SaveGridToWorkbook(letters, nowhere); },
         {QDir::toNativeSeparators(nowhere), QDir::toNativeSeparators(dir.filePath("no folder")),
          "out.xlsx"},
         "Cannot"},
        {"a column without numbers (the message of the pages and the command line)",
         [] { throw vortane::Error(vortane::analysis::noNumberMessage()); },
         {},
         "There is no number in column!"},
        {"a cell that is no number",
         [&] { vortane::analysis::readColumnValues(letters, 0, u'.'); },
         {"abc"},
         "'abc' is not a valid floating point value"},
        {"too few numbers for degree 7",
         [] {
             // A polynomial of degree 7 has 7 + 1 = 8 coefficients, so three numbers are too few
             // and the message asks for at least 8.
             const double y[3] = {1, 2, 3};
             TArray coefs, values, derivatives;
             vortane::analysis::fitLeastSquares(y, 3, 7, coefs, values, derivatives);
         },
         {},
         "Too few numbers in column for degree 7: at least 8 are needed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString english = failureOf(c.action);
        // Only the beginning is compared, as the rest may hold a path that changes with the
        // temporary folder.
        EXPECT_TRUE(english.startsWith(QString::fromUtf8(c.english))) << english.toStdString();
        QString russian;
        {
            // The object needs a name and this block of its own: it keeps Russian on during the
            // call and brings English back before the last check of the loop.
            const Russian interface;
            russian = failureOf(c.action);
        }
        // An empty text holds no Latin words and no exclamation mark, so it would pass the checks
        // below.
        ASSERT_FALSE(russian.isEmpty());
        EXPECT_NE(russian, english);
        EXPECT_EQ(latinWords(russian, c.names), QStringList()) << russian.toStdString();
        // Some source texts end in "!", such as "There is no number in column!", and their
        // translations must drop it.
        EXPECT_FALSE(russian.contains(u'!')) << russian.toStdString();
        // Back in English, the source text again.
        EXPECT_EQ(failureOf(c.action), english);
    }
}

TEST(SharedMessages, CountsTakeRussianPluralForms) {
    // The column's note counts its numbers: a column of count numbers, a blank, then text.
    struct Case {
        int count;
        const char* english;
        const char* russian;
    };
    // The last digit picks the form (1 and 21 число; 2, 4 and 22 числа; 5 чисел), except for
    // numbers ending in 11 to 14, which take чисел: 11 and 112 check that exception.
    const Case cases[] = {
        {1, "1 number", "1 число"},      {2, "2 numbers", "2 числа"},
        {4, "4 numbers", "4 числа"},     {5, "5 numbers", "5 чисел"},
        {11, "11 numbers", "11 чисел"},  {21, "21 numbers", "21 число"},
        {22, "22 numbers", "22 числа"},  {112, "112 numbers", "112 чисел"},
    };
    for (const Case& c : cases) {
        vortane::TableStore t;
        t.setColumnCount(1);
        // For a count of 5 that is 8 rows: the header in row 0, the numbers in rows 1 to 5, the
        // blank in row 6 and the text in row 7.
        t.setRowCount(c.count + 3);
        t.setCell(0, 0, u"Header");
        for (int row = 1; row <= c.count; ++row)
            t.setCell(0, row, QString::number(row));
        t.setCell(0, c.count + 1, u"");
        t.setCell(0, c.count + 2, u"x");
        // For a count of 5 this is 7: the blank row when counted from one, and also the index of
        // the text's row.
        const QString stop = QString::number(c.count + 2);
        EXPECT_EQ(vortane::analysis::columnStopNote(t, 0, c.count),
                  QString::fromUtf8(c.english) + " (column stops at row " + stop + ")");
        // Made after the English check and destroyed at the end of each turn, so the next count
        // starts in English again.
        const Russian interface;
        EXPECT_EQ(vortane::analysis::columnStopNote(t, 0, c.count),
                  QString::fromUtf8(c.russian) + QString::fromUtf8(" (столбец обрывается на строке ") +
                      stop + ")");
    }
}

TEST(SharedMessages, TheBusyDialogsTextsFollowTheLanguage) {
    // The converter and the curve maker show the busy dialog with its own texts.
    const vortane::BusyTexts english;
    EXPECT_EQ(english.cancel, "Cancel");
    EXPECT_EQ(english.cancelling, "Cancelling...");
    EXPECT_EQ(english.cancelled, "Cancelled");
    const Russian interface;
    // A second object made after the switch: each set of texts is checked under the language it
    // was created in.
    const vortane::BusyTexts russian;
    EXPECT_EQ(russian.cancel, QString::fromUtf8("Отмена"));
    // The Russian text ends in the single ellipsis character, the English one in three dots.
    EXPECT_EQ(russian.cancelling, QString::fromUtf8("Отменяется…"));
    EXPECT_EQ(russian.cancelled, QString::fromUtf8("Отменено"));
}
