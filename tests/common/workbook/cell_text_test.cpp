// The rules both workbook readers share: which number formats show dates, how date serials and
// ISO dates read in the user's locale, the names of error values.
#include "common/workbook/cell_text.h"
#include "tests/common/workbook/workbook_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using vortane::test::DateLocale;
using vortane::workbook::DateTexts;
using vortane::workbook::errorText;
using vortane::workbook::isDateFormat;
using vortane::workbook::isDateFormatCode;

// Checks the cell text rules with tables of inputs and expected results: formats are classed as
// dates by id or code, serials and ISO strings become text in a locale, and error codes become
// names. The date conversions append to a string and report success, so a refusal can be told from
// a text. A DateLocale object pins the locale for its scope, and the tests that expect fixed texts
// keep one alive while converting.
TEST(DateFormat, CodesWithDateOrTimePartsOutsideQuotesAndBrackets) {
    struct Case {
        const char* code;
        bool date;
    };
    const Case cases[] = {
        {"dd.mm.yyyy", true},
        {"m/d/yy", true},
        {"h:mm AM/PM", true},
        {"[h]:mm:ss", true},
        {"[ss]", true}, // elapsed seconds alone
        {"yyyy-mm-dd hh:mm:ss", true},
        {"[$-409]d-mmm-yy;@", true},
        {"[Red]dd/mm/yyyy", true},
        {"d\\-mmm\\-yyyy", true},
        {"General", false},
        {"0.00", false},
        {"#,##0.00 \"days\"", false}, // quoted
        {"0\\h", false},              // escaped
        {"0_h", false},               // room as wide as an h
        {"0*s", false},               // filled with s
        {"[Red]0.00", false},         // a colour
        {"[$-419]0.00", false},       // a locale
        {"[>100]0;0.0", false},       // a condition
        {"0.00E+00", false},
        {"@", false},
        {"\"unclosed", false},
        {"[unclosed", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isDateFormatCode(c.code), c.date) << c.code;
}

TEST(DateFormat, BuiltInIdsAndCustomCodes) {
    for (int id = 0; id < 200; ++id) {
        // The date ids are 14 to 22 and 45 to 47. The rest of 0 to 199 must give false when there
        // is no code to look at.
        const bool builtIn = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
        EXPECT_EQ(isDateFormat(id, nullptr), builtIn) << id;
    }
    const std::string custom = "dd/mm/yyyy", number = "0.000";
    // 164 and 165 are not date ids, so here the code decides.
    EXPECT_TRUE(isDateFormat(164, &custom));
    EXPECT_FALSE(isDateFormat(165, &number));
    EXPECT_TRUE(isDateFormat(14, &number)); // a built-in date id is a date whatever it says
}

std::string serialText(const DateTexts& texts, double serial) {
    std::string out;
    // A refused serial becomes a marker, which lets the tables below state refusals in the same
    // column as texts.
    return texts.append(out, serial) ? out : "(no day)";
}

TEST(DateTexts, SerialsInTheLocalesShortFormats) {
    struct Case {
        double serial;
        const char* russian;
        const char* american;
    };
    // The whole part is the day and the fraction the time: 3723 / 86400 is 1 hour, 2 minutes and 3
    // seconds. Serial 1 is 1 January 1900 and 59 is 28 February, but 61 is 1 March, so from there
    // on the serial runs one ahead of the real days. A whole day shows no time, and zero seconds
    // are left out.
    const Case cases[] = {
        {43835, "05.01.2020", "1/5/20"},
        {43835.5, "05.01.2020 12:00", "1/5/20 12:00 PM"},
        {43835 + 3723.0 / 86400, "05.01.2020 01:02:03", "1/5/20 1:02:03 AM"},
        {0.5, "12:00", "12:00 PM"}, // less than a day: a time of day
        {0.521006944444444, "12:30:15", "12:30:15 PM"},
        {0, "00:00", "12:00 AM"},
        {1, "01.01.1900", "1/1/00"},
        {59, "28.02.1900", "2/28/00"},
        {61, "01.03.1900", "3/1/00"},
        {2958465, "31.12.9999", "12/31/99"},
        {43835.999999999, "06.01.2020", "1/6/20"}, // to the nearest second: midnight
        {60, "(no day)", "(no day)"},              // 29 February 1900 never was
        {-1, "(no day)", "(no day)"},
        {2958466, "(no day)", "(no day)"},
        {1e300, "(no day)", "(no day)"},
        {std::numeric_limits<double>::quiet_NaN(), "(no day)", "(no day)"},
        {std::numeric_limits<double>::infinity(), "(no day)", "(no day)"},
    };
    for (const Case& c : cases) {
        {
            // The inner block ends the Russian locale before the American one is pinned. A new
            // DateTexts is made under each, so none is used across the switch.
            DateLocale russian("ru_RU");
            EXPECT_EQ(serialText(DateTexts(), c.serial), c.russian) << c.serial;
        }
        DateLocale american("en_US");
        EXPECT_EQ(serialText(DateTexts(), c.serial), c.american) << c.serial;
    }
}

TEST(DateTexts, The1904SystemCountsFromItsFirstDay) {
    DateLocale russian("ru_RU");
    DateTexts texts;
    texts.setSystem1904(true);
    // The same day is 43835 in the other system; the two counts lie 1462 days apart.
    EXPECT_EQ(serialText(texts, 42373), "05.01.2020");
    // Serial 0 is 1 January 1904, so 1 is already the second.
    EXPECT_EQ(serialText(texts, 1), "02.01.1904");
    // 1904 has a 29 February: 31 + 29 days after 1 January is 1 March.
    EXPECT_EQ(serialText(texts, 60), "01.03.1904"); // no missing day in this system
    EXPECT_EQ(serialText(texts, 0.75), "18:00");
}

TEST(DateTexts, IsoDatesAndTimes) {
    DateLocale russian("ru_RU");
    const DateTexts texts;
    struct Case {
        const char* iso;
        const char* text;
    };
    // A null text marks input that must be refused. Fractions of a second are rounded, so
    // 12:30:15.400 keeps its 15 seconds while 23:59:59.900 carries into the next day.
    const Case cases[] = {
        {"2020-01-05", "05.01.2020"},
        {"2020-01-05T00:00:00", "05.01.2020"},
        {"2020-01-05T12:30:00", "05.01.2020 12:30"},
        {"2020-01-05T12:30:15.400", "05.01.2020 12:30:15"},
        {"2020-01-05T23:59:59.900", "06.01.2020"},
        {"2020-01-05T06:00:00Z", "05.01.2020 06:00"}, // as written, not moved to local time
        {" 2020-01-05 ", "05.01.2020"},
        {"12:30:00", "12:30"},
        {"2020-13-05", nullptr},
        {"yesterday", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string out;
        const bool ok = texts.appendIso(out, c.iso);
        EXPECT_EQ(ok, c.text != nullptr) << c.iso;
        // A refusal must also leave the output as it was, here empty, since the caller may be
        // appending to other text.
        if (c.text)
            EXPECT_EQ(out, c.text) << c.iso;
        else
            EXPECT_EQ(out, "") << c.iso;
    }
}

TEST(DateTexts, DurationsAsTheSerialOfTheirDays) {
    // OpenDocument keeps a time as a duration; a workbook keeps the same cell as a fraction of
    // days. Both read as that serial reads.
    DateLocale russian("ru_RU");
    const DateTexts texts;
    struct Case {
        const char* iso;
        const char* text;
    };
    const Case cases[] = {
        {"PT12H30M00S", "12:30"},
        {"PT012H30M15S", "12:30:15"}, // gnumeric's leading zero
        {"PT12H30M14.6S", "12:30:15"},
        {"PT00H00M00S", "00:00"},
        {"PT90M", "01:30"},
        {"PT36H00M00S", "01.01.1900 12:00"}, // 1.5 days
        {"P1DT6H", "01.01.1900 06:00"},
        {"P2D", "02.01.1900"},
        {" PT1H ", "01:00"},
        {"-PT1H", nullptr},  // before the first day
        {"P1Y", nullptr},    // years and months have no length of their own
        {"PT1H2Y", nullptr}, // no such part
        {"PT", nullptr},
        {"P", nullptr},
        {"PTH", nullptr},
        {"PT1.2.3S", nullptr},
        {"12:30", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string out;
        const bool ok = texts.appendDuration(out, c.iso);
        EXPECT_EQ(ok, c.text != nullptr) << c.iso;
        EXPECT_EQ(out, c.text ? c.text : "") << c.iso;
    }
}

TEST(ErrorText, ShownTextsOfErrors) {
    for (const char* text :
         {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A", "Err:501", "Err:599"})
        EXPECT_TRUE(vortane::workbook::isErrorText(text)) << text;
    for (const char* text : {"", "#NAME", "#name?", " #N/A", "Err:500", "Err:5", "Err:5023",
                             "Err:402", "Err:50x", "0", "#"})
        EXPECT_FALSE(vortane::workbook::isErrorText(text)) << text;
}

TEST(DateTexts, TheSystemLocaleUnlessPinned) {
    // The tests run under the C locale: its short date format.
    EXPECT_EQ(vortane::workbook::dateLocale(), QLocale::system());
    // The expected text is made by Qt from the same locale, so the check does not depend on which
    // one the machine uses.
    EXPECT_EQ(serialText(DateTexts(), 43835),
              QLocale::system().toString(QDate(2020, 1, 5), QLocale::ShortFormat).toStdString());
}

TEST(ErrorText, EveryErrorCode) {
    struct Case {
        unsigned code;
        const char* text;
    };
    // 0xFF reads the same as 0x2A, so a text does not always lead back to one code.
    const Case cases[] = {{0x00, "#NULL!"}, {0x07, "#DIV/0!"},       {0x0F, "#VALUE!"},
                          {0x17, "#REF!"},  {0x1D, "#NAME?"},        {0x24, "#NUM!"},
                          {0x2A, "#N/A"},   {0x2B, "#GETTING_DATA"}, {0xFF, "#N/A"}};
    for (const Case& c : cases)
        EXPECT_EQ(errorText(c.code), c.text) << c.code;
}

} // namespace
