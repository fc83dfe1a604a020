// Internal to the workbook layer: the texts both readers give for cells that are not plain
// numbers or texts (dates and times by the cell's number format, booleans, errors), so that a
// sheet reads the same whether it was saved as .xls or as .xlsx.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortane::workbook {

/// Whether a built-in number format, by its id, shows a date or a time (14-22, 45-47).
bool isBuiltInDateFormat(int id);
/// Whether a number format code shows a date or a time: a day, month, year, hour or second part
/// outside quoted texts, escaped characters and bracketed parts ([Red], [$-409]); elapsed-time
/// parts ([h], [mm], [ss]) count as time.
bool isDateFormatCode(std::string_view code);
/// Whether a format shows a date: built-in by id, otherwise by its code (null: no code known).
bool isDateFormat(int id, const std::string* code);

/// The locale dates and times are written in: QLocale::system(), unless set with setDateLocale.
QLocale dateLocale();
/// Overrides the locale of date texts for this process (tests pin it); nothing: the system's.
void setDateLocale(const std::optional<QLocale>& locale);

/// Writes date serial numbers (days since the workbook's epoch, the time of day as the fraction)
/// as the locale's short date, followed by the time when the value has one; a value of less than
/// a day is a time of day alone. Seconds are shown when they are not zero. An instance is used by
/// one thread at a time (it remembers the last day it wrote); copies are independent.
class DateTexts {
public:
    /// Takes the date locale in force now; the 1900 date system unless told otherwise.
    DateTexts();

    /// Counts days from 1 January 1904 (true) or in the 1900 system (false).
    void setSystem1904(bool on) { system1904_ = on; }
    bool system1904() const { return system1904_; }

    /// Appends the text of a serial date; false, with nothing appended, when the value names no
    /// day a calendar has (negative, beyond the year 9999, the 29 February 1900 of the 1900
    /// system, not finite).
    bool append(std::string& out, double serial) const;
    /// Appends the text of an ISO 8601 date or date and time ("2020-01-05T12:30:00"); false, with
    /// nothing appended, when the text is not one.
    bool appendIso(std::string& out, std::string_view iso) const;
    /// Appends the text of an ISO 8601 duration ("PT12H30M15S", OpenDocument's time cells) as
    /// the serial number of that many days would show: a time of day below a day, a date and
    /// time from a day on (36 hours as the 1 January 1900, 12:00, as a workbook shows 1.5).
    /// False, with nothing appended, for a negative duration, one in years or months, or a text
    /// that is not one.
    bool appendDuration(std::string& out, std::string_view iso) const;

private:
    // A date alone, a time alone (no date given) or both; seconds from midnight.
    void appendDateTime(std::string& out, const QDate& date, int seconds, bool hasTime) const;

    QLocale locale_;
    QString timeFormat_;        // hours and minutes
    QString timeSecondsFormat_; // hours, minutes and seconds
    bool system1904_ = false;
    // Measured series put many values on one day: its text is made once.
    mutable QDate lastDate_;
    mutable std::string lastDateText_;
};

/// Which cell formats (by their index in the workbook's list) show numbers as dates, and how the
/// dates are written.
struct CellFormats {
    std::vector<bool> dateStyle;
    DateTexts dates;

    /// Whether the cell format with this index shows its number as a date.
    bool isDate(std::size_t style) const { return style < dateStyle.size() && dateStyle[style]; }
};

/// The text a sheet shows for an error value, by its code in the binary format ("#DIV/0!" for
/// 0x07); an unknown code shows as "#N/A".
std::string_view errorText(unsigned code);
/// Whether a cell's shown text is the text of an error value: #NULL!, #DIV/0!, #VALUE!, #REF!,
/// #NAME?, #NUM!, #N/A, or LibreOffice's Err:501 to Err:599.
bool isErrorText(std::string_view text);
/// "TRUE" or "FALSE".
inline std::string_view booleanText(bool value) {
    return value ? std::string_view("TRUE") : std::string_view("FALSE");
}

} // namespace vortane::workbook
