#include "common/number_text.h"

#include "common/vortane_error.h"
#include "vtnum/vtnum.h"

#include <QLocale>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

namespace vortane {

namespace {

// 0 means "not decided yet": taken from the system locale on first use.
std::atomic<char16_t> separatorOverride{0};

char16_t unit(QChar c) {
    return c.unicode();
}
char16_t unit(char c) {
    return static_cast<unsigned char>(c);
}

struct Scan {
    bool ok = false;
    bool negative = false;
    std::string mantissa; // digits and '.', ready for from_chars
    int exponent = 0;
    bool hasExponent = false;
    bool exponentOverflow = false;
};

// Scans the accepted shape: blanks, sign, digits with at most one separator, exponent, blanks.
// `isSep` decides which characters count as the decimal separator.
template <typename Text, typename IsSep>
Scan scanNumber(const Text& s, qsizetype n, IsSep isSep, bool wantValue) {
    Scan r;
    qsizetype i = 0;
    auto at = [&](qsizetype k) -> char16_t { return unit(s[k]); };
    while (i < n && at(i) == u' ')
        ++i;
    if (i < n && (at(i) == u'+' || at(i) == u'-')) {
        r.negative = at(i) == u'-';
        ++i;
    }
    bool digits = false, separator = false;
    for (; i < n; ++i) {
        char16_t c = at(i);
        if (c >= u'0' && c <= u'9') {
            digits = true;
            if (wantValue)
                r.mantissa.push_back(static_cast<char>(c));
        } else if (isSep(c) && !separator) {
            separator = true;
            if (wantValue)
                r.mantissa.push_back('.');
        } else {
            break;
        }
    }
    if (!digits && !separator)
        return r;
    if (i < n && (at(i) == u'e' || at(i) == u'E')) {
        r.hasExponent = true;
        ++i;
        bool expNegative = false;
        if (i < n && (at(i) == u'+' || at(i) == u'-')) {
            expNegative = at(i) == u'-';
            ++i;
        }
        bool expDigits = false;
        long long e = 0;
        for (; i < n && at(i) >= u'0' && at(i) <= u'9'; ++i) {
            expDigits = true;
            if (e < 100000)
                e = e * 10 + (at(i) - u'0');
            else
                r.exponentOverflow = true;
        }
        if (!expDigits)
            return r;
        r.exponent = static_cast<int>(expNegative ? -e : e);
    }
    while (i < n && at(i) == u' ')
        ++i;
    r.ok = i == n;
    return r;
}

std::optional<long double> valueOf(Scan& s) {
    if (!s.ok)
        return std::nullopt;
    // "5." and "." are valid texts; from_chars wants a digit on both sides of the point.
    std::string text; // short numbers stay in the string's own buffer
    text.push_back('0');
    text.append(s.mantissa);
    if (text.back() == '.')
        text.push_back('0');
    text.push_back('e');
    text += std::to_string(s.exponent);
    long double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    bool allZero = text.find_first_of("123456789") > text.find('e');
    if (allZero) {
        v = 0;
    } else if (res.ec == std::errc::result_out_of_range || s.exponentOverflow) {
        // Too small underflows to zero; too large does not convert.
        if (s.exponent >= 0)
            return std::nullopt;
        v = 0;
    } else if (res.ec != std::errc()) {
        return std::nullopt;
    }
    return s.negative ? -v : v;
}

QString quoted(QStringView text, const char* what) {
    return QStringLiteral("'%1' is not a valid %2").arg(text.toString(), QLatin1String(what));
}

} // namespace

QChar decimalSeparator() {
    char16_t s = separatorOverride.load();
    if (s == 0) {
        QString point = QLocale::system().decimalPoint();
        s = point.isEmpty() ? u'.' : point.at(0).unicode();
        separatorOverride.store(s);
    }
    return QChar(s);
}

void setDecimalSeparator(QChar separator) {
    separatorOverride.store(separator.unicode());
}

std::optional<long double> tryStrToFloat(QStringView text) {
    const char16_t sep = decimalSeparator().unicode();
    Scan s = scanNumber(
        text, text.size(), [sep](char16_t c) { return c == sep; }, true);
    return valueOf(s);
}

namespace {

// The shape alone decides, except with an exponent, where the value may be out of range.
template <typename IsSep> bool convertsUtf8(std::string_view utf8, IsSep isSep) {
    const auto n = static_cast<qsizetype>(utf8.size());
    Scan s = scanNumber(utf8, n, isSep, false);
    if (!s.ok || !s.hasExponent)
        return s.ok;
    s = scanNumber(utf8, n, isSep, true);
    return valueOf(s).has_value();
}

} // namespace

bool isFloatText(std::string_view utf8) {
    const char16_t sep = decimalSeparator().unicode();
    return convertsUtf8(utf8, [sep](char16_t c) { return c == sep; });
}

bool isNumberCell(std::string_view utf8) {
    return convertsUtf8(utf8, [](char16_t c) { return c == u'.' || c == u','; });
}

long double StrToFloat(QStringView text) {
    if (auto v = tryStrToFloat(text))
        return *v;
    throw Error(quoted(text, "floating point value"));
}

std::optional<int> tryStrToInt(QStringView text) {
    qsizetype i = 0, n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long v = 0;
    bool digits = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        digits = true;
        v = v * 10 + (text[i].unicode() - u'0');
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (!digits || i != n)
        return std::nullopt;
    if (negative)
        v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(v);
}

int StrToInt(QStringView text) {
    if (auto v = tryStrToInt(text))
        return *v;
    throw Error(quoted(text, "integer value"));
}

QString FloatToStr(long double value) {
    return FloatToStr(value, decimalSeparator());
}

QString FloatToStr(long double value, QChar separator) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits, correctly rounded: d.dddddddddddddde±x. to_chars, unlike printf,
    // ignores the C library's locale, which a Qt program sets to the user's.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    std::size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (std::size_t k = 0; k < e; ++k)
        if (s[k] != '.')
            digits.push_back(s[k]);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString out;
    if (negative)
        out += u'-';
    const auto n = static_cast<int>(digits.size());
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += u'0';
            out += separator;
            out += QString(-exponent - 1, u'0');
            out += QLatin1String(digits.data(), n);
        } else if (n <= exponent + 1) {
            out += QLatin1String(digits.data(), n);
            out += QString(exponent + 1 - n, u'0');
        } else {
            out += QLatin1String(digits.data(), exponent + 1);
            out += separator;
            out += QLatin1String(digits.data() + exponent + 1, n - exponent - 1);
        }
    } else {
        out += QChar(digits[0]);
        if (n > 1) {
            out += separator;
            out += QLatin1String(digits.data() + 1, n - 1);
        }
        out += u'E';
        out += QString::number(exponent);
    }
    return out;
}

QString tchkVZpt(const QString& text) {
    QString out = text;
    const QChar sep = decimalSeparator();
    for (QChar& c : out)
        if (c == u'.' || c == u',')
            c = sep;
    return out;
}

QString probelDel(const QString& text) {
    return QString::fromStdString(ProbelDel(text.toStdString()));
}

} // namespace vortane
