// One workbook of dates, times and formula errors saved as .ods, .xls and .xlsx by LibreOffice
// and by gnumeric reads alike through the three readers, in the user's short date and time; a
// formula error Excel writes to an .ods as the value 0 shows as the error.
#include "common/workbook/ods_reader.h"
#include "tests/common/locale_scope.h"
#include "tests/common/workbook/workbook_test_support.h"
#include "tests/support/qstring_print.h"
#include "tests/support/separator_scope.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <clocale>
#include <string>
#include <vector>

namespace {

using vortane::TableStore;
using vortane::test::DateLocale;
using vortane::test::loadWorkbook;
using vortane::testing::SeparatorScope;

QString odsFixture(const std::string& name) {
    return QStringLiteral(VORTANE_TEST_DATA "/ods/") + QString::fromStdString(name);
}

TableStore loadOds(const QString& path) {
    TableStore t;
    vortane::readOdsSheet(path, t);
    return t;
}

/// A user's whole regional setting: the environment, the C library's numbers, the dates and the
/// decimal mark of the texts, all of one locale.
class UserLocale {
public:
    UserLocale(const char* environment, const char* qtName)
        : environment_(environment), dates_(qtName),
          separator_(QLocale(QString::fromLatin1(qtName)).decimalPoint().at(0)),
          previousNumeric_(std::setlocale(LC_NUMERIC, nullptr)) {
        std::setlocale(LC_NUMERIC, environment);
    }
    ~UserLocale() { std::setlocale(LC_NUMERIC, previousNumeric_.c_str()); }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

private:
    LocaleScope environment_;
    DateLocale dates_;
    SeparatorScope separator_;
    std::string previousNumeric_;
};

struct Locale {
    const char* environment;
    const char* qtName;
};
constexpr Locale kLocales[] = {{"C.UTF-8", "C"}, {"ru_RU.UTF-8", "ru_RU"}};

// Rows of the workbook (column A names the cell, column B holds it).
enum Row {
    kDate = 0,
    kFirstDay,
    kDay59,
    kDay61,
    kDateTime,
    kDateTimeSeconds,
    kTime,
    kTimeSeconds,
    kHours36,
    kMidnight,
    kFormulaDate,
    kFormulaTime,
    kFormulaDateTime,
    kDivision,
    kNotAvailable,
    kNotANumber,
    kWrongValue,
    kBadReference,
    kNumber,
    kRows
};

/// The text the user's locale gives a date and, when set, a time (seconds where there are).
QString shown(const QLocale& locale, QDate date, QTime time = QTime()) {
    QString text = date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QString();
    if (time.isValid()) {
        QString format = locale.timeFormat(QLocale::ShortFormat);
        if (time.second() != 0 && !format.contains(u's'))
            format.insert(format.indexOf(QStringLiteral("mm")) + 2,
                          format.at(format.indexOf(QStringLiteral("mm")) - 1) + QStringLiteral("ss"));
        if (!text.isEmpty())
            text += u' ';
        text += locale.toString(time, format);
    }
    return text;
}

TEST(OdsDates, OneWorkbookSavedThreeWaysReadsAlikeCellForCell) {
    for (const Locale& l : kLocales) {
        SCOPED_TRACE(l.environment);
        const UserLocale user(l.environment, l.qtName);
        const QLocale locale(QString::fromLatin1(l.qtName));
        for (const std::string program : {"gnumeric", "libreoffice"}) {
            SCOPED_TRACE(program);
            const std::string base = "dates_errors_" + program;
            const TableStore ods = loadOds(odsFixture(base + ".ods"));
            ASSERT_EQ(ods.columnCount(), 2);
            ASSERT_EQ(ods.rowCount(), kRows + 2);

            // The .ods by the values of its cells, whatever text the writer put beside them.
            const QString expected[kRows] = {
                shown(locale, QDate(2020, 1, 5)),
                shown(locale, QDate(1900, 1, 1)),
                shown(locale, QDate(1900, 2, 28)),
                shown(locale, QDate(1900, 3, 1)),
                shown(locale, QDate(2020, 1, 5), QTime(12, 30)),
                shown(locale, QDate(2020, 1, 5), QTime(6, 7, 8)),
                shown(locale, QDate(), QTime(12, 30)),
                shown(locale, QDate(), QTime(12, 30, 15)),
                // 1.5 days of the 1900 system, as both workbook formats hold 36 hours.
                shown(locale, QDate(1900, 1, 1), QTime(12, 0)),
                shown(locale, QDate(), QTime(0, 0)),
                shown(locale, QDate(2021, 2, 3)),
                shown(locale, QDate(), QTime(6, 7, 8)),
                shown(locale, QDate(2021, 2, 3), QTime(18, 0)),
                QStringLiteral("#DIV/0!"),
                QStringLiteral("#N/A"),
                QStringLiteral("#NUM!"),
                QStringLiteral("#VALUE!"),
                QStringLiteral("#REF!"),
                QStringLiteral("2") + locale.decimalPoint() + QStringLiteral("5"),
            };
            for (int r = 0; r < kRows; ++r)
                EXPECT_EQ(ods.Cells(1, r), expected[r]) << "row " << r + 1 << ", " << ods.Cells(0, r).toStdString();

            for (const char* format : {".xls", ".xlsx"}) {
                SCOPED_TRACE(format);
                const TableStore book = loadWorkbook(odsFixture(base + format));
                ASSERT_EQ(book.columnCount(), ods.columnCount());
                ASSERT_EQ(book.rowCount(), ods.rowCount());
                for (int c = 0; c < ods.columnCount(); ++c)
                    for (qsizetype r = 0; r < ods.rowCount(); ++r) {
                        // LibreOffice writes the days before 1 March 1900 to its .xls and .xlsx
                        // one later than Excel and gnumeric count them (1900-01-01 as day 2,
                        // 1900-02-28 as the day 60 that never was); gnumeric's files hold them
                        // as Excel does.
                        if (program == "libreoffice" && c == 1 && (r == kFirstDay || r == kDay59))
                            continue;
                        EXPECT_EQ(book.Cells(c, r), ods.Cells(c, r))
                            << "column " << c << ", row " << r + 1;
                    }
            }
        }
    }
}

TEST(OdsDates, TheRussianUsersTexts) {
    // The same rule spelt out once, in the texts a Russian user sees in the other readers.
    const UserLocale user("ru_RU.UTF-8", "ru_RU");
    const TableStore t = loadOds(odsFixture("dates_errors_libreoffice.ods"));
    EXPECT_EQ(t.Cells(1, kDate), "05.01.2020");
    EXPECT_EQ(t.Cells(1, kFirstDay), "01.01.1900");
    EXPECT_EQ(t.Cells(1, kDateTimeSeconds), "05.01.2020 06:07:08");
    EXPECT_EQ(t.Cells(1, kTimeSeconds), "12:30:15");
    EXPECT_EQ(t.Cells(1, kHours36), "01.01.1900 12:00");
    EXPECT_EQ(t.Cells(1, kMidnight), "00:00");
    EXPECT_EQ(t.Cells(1, kNumber), "2,5");
}

TEST(OdsDates, FormulaErrorsAsExcelWritesThem) {
    // Excel writes a formula's error as the number 0 with the error's text and no mark of its
    // own; the text is what the cell shows.
    const UserLocale user("ru_RU.UTF-8", "ru_RU");
    const TableStore t = loadOds(odsFixture("excel_errors.ods"));
    const char* const expected[] = {
        "#NAME?", "#DIV/0!", "#VALUE!", "#REF!", "#N/A", "#NUM!", "#NULL!", "Err:502",
        "0",          // a formula whose result is 0
        "0",          // no formula: the value, whatever the text
        "0",          // a formula shown as a text that is no error's
        "05.01.2020", // a date at midnight, as Excel writes dates
        "12:30:15",   // a time with a fraction of a second
    };
    ASSERT_EQ(t.rowCount(), qsizetype(std::size(expected)) + 2);
    for (qsizetype r = 0; r < qsizetype(std::size(expected)); ++r)
        EXPECT_EQ(t.Cells(1, r), QString::fromUtf8(expected[r])) << t.Cells(0, r).toStdString();
}

TEST(OdsDates, CellsThatNameNoDayKeepTheirText) {
    // A value the rule cannot read is shown as the writer wrote it, never as an invented day.
    const UserLocale user("ru_RU.UTF-8", "ru_RU");
    struct Case {
        const char* cell;
        const char* shown;
    };
    const Case cases[] = {
        {R"(office:value-type="date" office:date-value="2020-13-45"><text:p>shown</text:p>)",
         "shown"},
        {R"(office:value-type="time" office:time-value="-PT1H"><text:p>-01:00</text:p>)",
         "-01:00"},
        {R"(office:value-type="time" office:time-value="P1Y"><text:p>a year</text:p>)", "a year"},
        {R"(office:value-type="time" office:time-value="PT1H30M"><text:p>x</text:p>)", "01:30"},
        {R"(office:value-type="time" office:time-value="P1DT6H"><text:p>x</text:p>)",
         "01.01.1900 06:00"},
        {R"(office:value-type="date" office:date-value="2020-01-05T23:59:59.9999"><text:p>x)"
         R"(</text:p>)",
         "06.01.2020"},
        {R"(office:value-type="date" office:date-value="1899-12-30"><text:p>x</text:p>)",
         "30.12.1899"},
        // A formula's error shown in a date cell stays the error.
        {R"(table:formula="of:=1/0" office:value-type="date" office:date-value="2020-01-05">)"
         R"(<text:p>#DIV/0!</text:p>)",
         "#DIV/0!"},
    };
    for (const Case& c : cases) {
        const std::string xml =
            R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content )"
            R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
            R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
            R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body>)"
            R"(<office:spreadsheet><table:table table:name="S"><table:table-row><table:table-cell )" +
            std::string(c.cell) +
            "</table:table-cell></table:table-row></table:table></office:spreadsheet>"
            "</office:body></office:document-content>";
        TableStore t;
        vortane::workbook::readOdsContent(xml, QStringLiteral("cell.ods"), t);
        EXPECT_EQ(t.Cells(0, 0), QString::fromUtf8(c.shown)) << c.cell;
    }
}

} // namespace
