#include "common/workbook/cell_text.h"

#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cmath>
#include <mutex>

namespace vortane::workbook {

bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

bool isDateFormatCode(std::string_view code) {
    const std::size_t n = code.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = code[i];
        switch (c) {
        case '"': {
            const std::size_t close = code.find('"', i + 1);
            // Without a closing quote the rest of the code is quoted text, and no date letter came
            // before it.
            if (close == std::string_view::npos)
                return false;
            i = close;
            break;
        }
        case '\\': // an escaped character
        case '_':  // room as wide as the next character
        case '*':  // the next character repeated to fill the cell
            // Together with the loop's own step this passes over the next character, so the d in
            // \d does not count.
            ++i;
            break;
        case '[': {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos)
                return false;
            // A colour, a condition or a locale ([Red], [>100], [$-409]) says nothing about
            // dates; an elapsed-time part ([h], [mm], [ss]) is a time.
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // Empty brackets are no elapsed time, though the loop below would find nothing against
            // them.
            bool elapsed = !inside.empty();
            for (const char k : inside)
                elapsed = elapsed &&
                          (k == 'h' || k == 'H' || k == 'm' || k == 'M' || k == 's' || k == 'S');
            if (elapsed)
                return true;
            i = close;
            break;
        }
        default:
            // Setting bit 0x20 turns an upper-case ASCII letter into lower case, so one set of
            // cases serves both.
            switch (c | 0x20) {
            case 'd':
            case 'm':
            case 'y':
            case 'h':
            case 's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

bool isDateFormat(int id, const std::string* code) {
    if (isBuiltInDateFormat(id))
        return true;
    return code && isDateFormatCode(*code);
}

namespace {

std::mutex localeMutex;
std::optional<QLocale> pinnedLocale;

} // namespace

QLocale dateLocale() {
    // The locale is copied while the lock is held, as setDateLocale may replace it from another
    // thread.
    std::lock_guard lock(localeMutex);
    return pinnedLocale ? *pinnedLocale : QLocale::system();
}

void setDateLocale(const std::optional<QLocale>& locale) {
    std::lock_guard lock(localeMutex);
    pinnedLocale = locale;
}

DateTexts::DateTexts() : locale_(dateLocale()) {
    timeFormat_ = locale_.timeFormat(QLocale::ShortFormat);
    // The short time format shows no seconds in most locales, yet measured times often have them:
    // they are shown, with the locale's separator, where a time has them.
    timeSecondsFormat_ = timeFormat_;
    if (!timeSecondsFormat_.contains(u's')) {
        // "h:mm AP" has its separator just before mm, so it becomes "h:mm:ss AP". A format without
        // mm, or with nothing before it, falls back to a fixed one.
        const qsizetype minutes = timeSecondsFormat_.indexOf(QStringLiteral("mm"));
        if (minutes > 0)
            timeSecondsFormat_.insert(minutes + 2,
                                      timeSecondsFormat_.at(minutes - 1) + QStringLiteral("ss"));
        else
            timeSecondsFormat_ = QStringLiteral("HH:mm:ss");
    }
}

void DateTexts::appendDateTime(std::string& out, const QDate& date, int seconds,
                               bool hasTime) const {
    if (date.isValid()) {
        // lastDate_ starts out invalid and so differs from the first valid date, which forces the
        // text to be made.
        if (date != lastDate_) {
            lastDateText_ = locale_.toString(date, QLocale::ShortFormat).toStdString();
            lastDate_ = date;
        }
        out += lastDateText_;
    }
    if (hasTime) {
        const QTime time = QTime(0, 0).addSecs(seconds);
        if (date.isValid())
            out += ' ';
        const QByteArray utf8 =
            locale_.toString(time, seconds % 60 != 0 ? timeSecondsFormat_ : timeFormat_).toUtf8();
        out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
}

bool DateTexts::append(std::string& out, double serial) const {
    // 3e6 days lie beyond the year 9999 in either system.
    if (!std::isfinite(serial) || serial < 0 || serial >= 3e6)
        return false;
    // To the nearest second: a time typed as 12:30:15 is stored a hair below it.
    const long long total = std::llround(serial * 86400.0);
    const long long days = total / 86400;
    const int seconds = static_cast<int>(total % 86400);
    QDate date;
    if (system1904_) {
        date = QDate(1904, 1, 1).addDays(days);
    } else if (days == 60) {
        return false; // the 29 February 1900 the 1900 system counts, which no calendar has
    } else if (days < 60) {
        // Two starting days close the gap left by day 60: 59 counts from 31 December to 28
        // February 1900, and 61 counts from 30 December to 1 March.
        date = QDate(1899, 12, 31).addDays(days);
    } else {
        date = QDate(1899, 12, 30).addDays(days);
    }
    if (!date.isValid() || date.year() > 9999)
        return false;
    // Holds for both systems, so in the 1904 system too a value below one day shows no date.
    if (days == 0) // less than a day: a time of day
        appendDateTime(out, QDate(), seconds, true);
    else
        appendDateTime(out, date, seconds, seconds != 0);
    return true;
}

bool DateTexts::appendIso(std::string& out, std::string_view iso) const {
    const QString text =
        QString::fromUtf8(iso.data(), static_cast<qsizetype>(iso.size())).trimmed();
    QDate date;
    QTime time;
    // Tested before the hyphen, because a date with a time contains both.
    if (text.contains(u'T')) {
        const QDateTime both = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!both.isValid())
            return false;
        date = both.date();
        time = both.time();
    } else if (text.contains(u'-')) {
        date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            return false;
    } else {
        time = QTime::fromString(text, Qt::ISODateWithMs);
        if (!time.isValid())
            return false;
    }
    int seconds = 0;
    if (time.isValid())
        seconds = static_cast<int>((time.msecsSinceStartOfDay() + 500) / 1000);
    // 23:59:59.600 rounds to 86400 seconds, which becomes midnight of the next day. For a time
    // alone the date stays invalid and the text is simply midnight.
    if (seconds >= 86400) {
        seconds -= 86400;
        date = date.addDays(1);
    }
    if (!date.isValid()) {
        appendDateTime(out, QDate(), seconds, true);
        return true;
    }
    appendDateTime(out, date, seconds, seconds != 0);
    return true;
}

bool DateTexts::appendDuration(std::string& out, std::string_view iso) const {
    // P, then days, then T and hours, minutes and seconds, each part optional, each a count with
    // its letter; gnumeric writes the hours with a leading zero (PT036H00M00S).
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!iso.empty() && blank(iso.front()))
        iso.remove_prefix(1);
    while (!iso.empty() && blank(iso.back()))
        iso.remove_suffix(1);
    if (iso.size() < 2 || iso.front() != 'P')
        return false;
    double seconds = 0;
    bool inTime = false;
    std::size_t i = 1;
    while (i < iso.size()) {
        if (iso[i] == 'T') {
            if (inTime)
                return false;
            inTime = true;
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < iso.size() && ((iso[i] >= '0' && iso[i] <= '9') || iso[i] == '.'))
            ++i;
        if (i == start || i >= iso.size())
            return false;
        double count = 0;
        // from_chars reads the point whatever the process's locale says.
        const auto [end, ec] = std::from_chars(iso.data() + start, iso.data() + i, count);
        if (ec != std::errc() || end != iso.data() + i)
            return false;
        const char unit = iso[i++];
        if (!inTime && unit == 'D')
            seconds += count * 86400.0;
        else if (inTime && unit == 'H')
            seconds += count * 3600.0;
        else if (inTime && unit == 'M')
            seconds += count * 60.0;
        else if (inTime && unit == 'S')
            seconds += count;
        else
            return false; // years and months have no fixed length; other letters are no part
    }
    if (iso.back() == 'T' || iso.back() == 'P')
        return false;
    return append(out, seconds / 86400.0);
}

bool isErrorText(std::string_view text) {
    static constexpr std::string_view kErrors[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                                   "#NAME?", "#NUM!",   "#N/A"};
    for (const std::string_view error : kErrors)
        if (text == error)
            return true;
    // LibreOffice's own errors: Err:501 (invalid character) to Err:5xx.
    return text.size() == 7 && text.substr(0, 5) == "Err:5" && text[5] >= '0' && text[5] <= '9' &&
           text[6] >= '0' && text[6] <= '9' && text != "Err:500";
}

std::string_view errorText(unsigned code) {
    // The views point to string literals, so callers may keep them.
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    case 0x2B:
        return "#GETTING_DATA";
    default:
        return "#N/A";
    }
}

} // namespace vortane::workbook
