#include "common/number_text.h"

#include "common/vortane_error.h"
#include "vtnum/vtnum.h"

#include <QCoreApplication>
#include <QLocale>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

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

// A written exponent beyond this is as good as infinite: no mantissa a file can hold brings the
// value back into range, and the sums below stay far from overflowing.
constexpr long long exponentCap = 1'000'000'000'000'000LL;

// An accepted number text: where its number stands (without the blanks and a '+'), where its
// decimal mark is, and what its magnitude is: value = ±(count significant digits) × 10^exponent.
struct Shape {
    bool negative = false;
    std::size_t begin = 0, end = 0;
    std::size_t mark = std::string_view::npos;
    long long count = 0;            // significant digits (no leading or trailing zeros)
    long long exponent = 0;         // the power of ten of the last of them
    long long mantissaExponent = 0; // the power of ten of the mantissa's last digit
    // The power of ten of the first significant digit: the value lies in [10^e, 10^(e+1)).
    long long scientificExponent() const { return exponent + count - 1; }
};

// Scans the accepted shape: blanks, sign, digits with at most one separator, exponent, blanks.
// `isSep` decides which characters count as the decimal separator.
template <typename Text, typename IsSep>
bool scanNumber(const Text& s, std::size_t n, IsSep isSep, Shape& d) {
    std::size_t i = 0;
    auto at = [&](std::size_t k) -> char16_t { return unit(s[k]); };
    auto isDigit = [&](std::size_t k) { return at(k) >= u'0' && at(k) <= u'9'; };
    while (i < n && at(i) == u' ')
        ++i;
    d.begin = i;
    if (i < n && (at(i) == u'+' || at(i) == u'-')) {
        d.negative = at(i) == u'-';
        d.begin += !d.negative;
        ++i;
    }
    const std::size_t first = i;
    while (i < n && isDigit(i))
        ++i;
    if (i < n && isSep(at(i))) {
        d.mark = i++;
        while (i < n && isDigit(i))
            ++i;
    }
    const std::size_t mantissaEnd = i;
    if (mantissaEnd == first)
        return false;
    long long written = 0;
    if (i < n && (at(i) == u'e' || at(i) == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (at(i) == u'+' || at(i) == u'-')) {
            negativeExponent = at(i) == u'-';
            ++i;
        }
        const std::size_t exponentStart = i;
        for (; i < n && isDigit(i); ++i)
            written = std::min(written * 10 + (at(i) - u'0'), exponentCap);
        if (i == exponentStart)
            return false;
        if (negativeExponent)
            written = -written;
    }
    d.end = i;
    while (i < n && at(i) == u' ')
        ++i;
    if (i != n)
        return false;

    // The magnitude, from where the significant digits begin and end.
    const long long fractionDigits =
        d.mark == std::string_view::npos ? 0 : static_cast<long long>(mantissaEnd - d.mark - 1);
    d.mantissaExponent = written - fractionDigits;
    auto isZeroOrMark = [&](std::size_t k) { return k == d.mark || at(k) == u'0'; };
    std::size_t lead = first;
    while (lead < mantissaEnd && isZeroOrMark(lead))
        ++lead;
    if (lead == mantissaEnd)
        return true; // zero: count stays 0
    std::size_t last = mantissaEnd - 1;
    while (isZeroOrMark(last))
        --last;
    const bool markInside = d.mark != std::string_view::npos && lead < d.mark && d.mark < last;
    d.count = static_cast<long long>(last - lead + 1) - markInside;
    // Digits after the last significant one, each a power of ten.
    const long long after = static_cast<long long>(mantissaEnd - 1 - last) -
                            (d.mark != std::string_view::npos && d.mark > last);
    d.exponent = d.mantissaExponent + after;
    return true;
}

// How far a type reaches in powers of ten: beyond `top` every value overflows, below `bottom`
// every value rounds to zero; in between, the conversion itself decides.
template <typename T> struct Reach {
    static constexpr long long top = std::numeric_limits<T>::max_exponent10;
    static constexpr long long bottom =
        std::numeric_limits<T>::min_exponent10 - std::numeric_limits<T>::digits10 - 2;
};

// The number's characters as from_chars reads them (the mark written as a point), in `buffer`
// when they must be copied, else in place.
template <typename Text>
std::string_view plainText(const Text& s, const Shape& d, char* buffer, std::size_t size,
                           std::string& spill) {
    constexpr bool utf8 = std::is_same_v<Text, std::string_view>;
    if constexpr (utf8) {
        if (d.mark == std::string_view::npos || s[d.mark] == '.')
            return s.substr(d.begin, d.end - d.begin);
    }
    const std::size_t n = d.end - d.begin;
    char* out = buffer;
    if (n > size) {
        spill.resize(n);
        out = spill.data();
    }
    for (std::size_t k = 0; k < n; ++k)
        out[k] = static_cast<char>(unit(s[d.begin + k])); // the accepted shape is ASCII
    if (d.mark != std::string_view::npos)
        out[d.mark - d.begin] = '.';
    return std::string_view(out, n);
}

// An extended value below the normal range: strtold gives it (or zero), from the digits and the
// exponent alone, which no locale reads differently.
long double extendedSubnormal(std::string_view plain, const Shape& d) {
    std::string text;
    for (char c : plain) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '0' && c <= '9')
            text.push_back(c);
    }
    text += 'e';
    text += std::to_string(d.mantissaExponent);
    return std::strtold(text.c_str(), nullptr);
}

// Decides by the value, whatever the notation: beyond the type's range is no number, below it
// is zero with the text's sign.
template <typename T, typename Text, typename IsSep>
std::optional<T> convert(const Text& s, std::size_t n, IsSep isSep) {
    Shape d;
    if (!scanNumber(s, n, isSep, d))
        return std::nullopt;
    const T zero = d.negative ? -T(0) : T(0);
    if (d.count == 0)
        return zero;
    const long long e = d.scientificExponent();
    if (e > Reach<T>::top)
        return std::nullopt;
    if (e < Reach<T>::bottom)
        return zero;
    char buffer[64];
    std::string spill;
    const std::string_view plain = plainText(s, d, buffer, sizeof buffer, spill);
    T v = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        if (e >= 0)
            return std::nullopt;
        if constexpr (std::is_same_v<T, long double>) {
            // The extended conversion refuses its subnormal values.
            const long double tiny = extendedSubnormal(plain, d);
            return d.negative ? -tiny : tiny;
        }
        return zero;
    }
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size())
        return std::nullopt;
    return v;
}

// sentence: a text marked with QT_TRANSLATE_NOOP("NumberText", ...) that quotes the text as %1.
QString quoted(QStringView text, const char* sentence) {
    return QCoreApplication::translate("NumberText", sentence).arg(quotedContent(text));
}

constexpr auto isPointOrComma = [](char16_t c) { return c == u'.' || c == u','; };

// Whether the text has the accepted shape, for the common case of a text without exponent and
// shorter than any number beyond the extended range: the shape alone then decides. Returns
// nothing when the magnitude must be looked at; `seen` receives the mark met.
template <typename IsSep>
std::optional<bool> plainShape(std::string_view s, IsSep isSep, char* seen = nullptr) {
    constexpr std::size_t shortEnough = Reach<long double>::top - 2;
    const std::size_t n = s.size();
    if (n > shortEnough)
        return std::nullopt;
    std::size_t i = 0;
    while (i < n && s[i] == ' ')
        ++i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false, mark = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (!mark && isSep(static_cast<unsigned char>(c))) {
            mark = true;
            if (seen)
                *seen = c;
        } else {
            break;
        }
    }
    if (!digits && !mark)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E'))
        return std::nullopt;
    while (i < n && s[i] == ' ')
        ++i;
    return i == n;
}

// The shape and the magnitude decide; only a text at the very top of the range is converted.
template <typename IsSep> bool convertsUtf8(std::string_view utf8, IsSep isSep) {
    if (const std::optional<bool> plain = plainShape(utf8, isSep))
        return *plain;
    Shape d;
    if (!scanNumber(utf8, utf8.size(), isSep, d))
        return false;
    if (d.count == 0 || d.scientificExponent() < Reach<long double>::top)
        return true;
    return convert<long double>(utf8, utf8.size(), isSep).has_value();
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
    return convert<long double>(text, static_cast<std::size_t>(text.size()),
                                [sep](char16_t c) { return c == sep; });
}

std::optional<double> tryStrToDouble(std::string_view utf8, QChar separator) {
    const char16_t sep = separator.unicode();
    return convert<double>(utf8, utf8.size(), [sep](char16_t c) { return c == sep; });
}

std::optional<double> numberCellValue(std::string_view utf8) {
    return convert<double>(utf8, utf8.size(), isPointOrComma);
}

bool isFloatText(std::string_view utf8) {
    const char16_t sep = decimalSeparator().unicode();
    return convertsUtf8(utf8, [sep](char16_t c) { return c == sep; });
}

bool isNumberCell(std::string_view utf8) {
    return convertsUtf8(utf8, isPointOrComma);
}

NumberMark numberMarkOf(std::string_view utf8) {
    char seen = 0;
    if (const std::optional<bool> plain = plainShape(utf8, isPointOrComma, &seen)) {
        if (!*plain)
            return NumberMark::None;
    } else if (convertsUtf8(utf8, isPointOrComma)) {
        // The accepted shape holds one mark at most.
        if (utf8.find('.') != std::string_view::npos)
            seen = '.';
        else if (utf8.find(',') != std::string_view::npos)
            seen = ',';
    } else {
        return NumberMark::None;
    }
    return seen == '.' ? NumberMark::Point : seen == ',' ? NumberMark::Comma : NumberMark::Plain;
}

bool isNumberUnder(NumberMark kind, QChar mark) {
    switch (kind) {
    case NumberMark::Plain:
        return true;
    case NumberMark::Point:
        return mark == u'.';
    case NumberMark::Comma:
        return mark == u',';
    case NumberMark::None:
        break;
    }
    return false;
}

QChar DecimalMarkVote::mark() const {
    if (points_ != commas_)
        return points_ > commas_ ? QChar(u'.') : QChar(u',');
    const QChar user = decimalSeparator();
    return user == u',' ? user : QChar(u'.');
}

long double StrToFloat(QStringView text) {
    if (auto v = tryStrToFloat(text))
        return *v;
    throw Error(
        quoted(text, QT_TRANSLATE_NOOP("NumberText", "'%1' is not a valid floating point value")));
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
    throw Error(quoted(text, QT_TRANSLATE_NOOP("NumberText", "'%1' is not a valid integer value")));
}

namespace {

// A value rounded to at most 15 significant digits: the digits without trailing zeros, and the
// power of ten of the first. The digit buffer has room to be copied 16 bytes at a time.
struct Rounded {
    bool negative = false;
    char digits[32];
    int count = 0;
    int exponent = 0;
};

// Reads what to_chars wrote in scientific notation: "-d.ddde-xx" (the exponent always signed).
Rounded fromScientific(const char* p, const char* end) {
    Rounded r;
    if (*p == '-') {
        r.negative = true;
        ++p;
    }
    r.digits[r.count++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p)
            r.digits[r.count++] = *p;
    while (r.count > 1 && r.digits[r.count - 1] == '0')
        --r.count;
    const bool negative = p[1] == '-';
    int e = 0;
    for (p += 2; p < end; ++p)
        e = e * 10 + (*p - '0');
    r.exponent = negative ? -e : e;
    return r;
}

// Drops the digits after the fifteenth, rounding up when `up`, and the trailing zeros.
void roundToFifteen(Rounded& r, bool up) {
    r.count = 15;
    if (up) {
        int k = 14;
        while (k >= 0 && r.digits[k] == '9')
            r.digits[k--] = '0';
        if (k < 0) {
            r.digits[0] = '1';
            r.count = 1;
            ++r.exponent;
        } else {
            ++r.digits[k];
        }
    }
    while (r.count > 1 && r.digits[r.count - 1] == '0')
        --r.count;
}

// A double through the shortest text that reads back as it. A normal double is finer than 15
// digits, so a text of at most 15 is already the value rounded to 15. A longer one (16 or 17
// digits) lies within half a binary step of the value, less than 11.2 units of its 17th digit
// (a step is at most 2^-52 of 10^(e+1)): unless its 16th and 17th digits lie that close to the
// half, rounding the text rounds the value the same way. Otherwise, and for subnormal doubles
// (coarser than 15 digits: "5E-324" reads back, but the value is 4.94065645841247E-324), the
// value itself is rounded.
Rounded roundDouble(double value) {
    char buf[48];
    std::to_chars_result res{};
    if (std::fabs(value) >= std::numeric_limits<double>::min()) {
        res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        Rounded r = fromScientific(buf, res.ptr);
        if (r.count <= 15)
            return r;
        const int tail = (r.digits[15] - '0') * 10 + (r.count > 16 ? r.digits[16] - '0' : 0);
        if (tail < 39 || tail > 61) {
            roundToFifteen(r, tail > 50);
            return r;
        }
    }
    res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    return fromScientific(buf, res.ptr);
}

// An extended value that is no double: 15 digits, correctly rounded, from the value itself.
Rounded roundExtended(long double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    return fromScientific(buf, res.ptr);
}

// Room for the longest general format ("-0,0001" and 15 digits, or "-d,ddddddddddddddE-4951")
// and for the 16-byte copies below.
constexpr int formatRoom = 64;

// Copies the first n (at most 16) digits; the buffers have room for the whole 16.
char* putDigits(char* out, const char* digits, int n) {
    std::memcpy(out, digits, 16);
    return out + n;
}

// The general format of a rounded value with `sep` for the separator (one byte); returns the
// text's length and sets `point` to the separator's position (or -1).
int layout(const Rounded& r, char sep, char* out, int& point) {
    char* p = out;
    point = -1;
    if (r.negative)
        *p++ = '-';
    const int n = r.count;
    const int e = r.exponent;
    if (e >= -4 && e < 15) {
        if (e < 0) {
            point = static_cast<int>(p + 1 - out);
            // "0" and the separator's place, then the zeros after it (the text is no C string:
            // its length is returned).
            constexpr char leadingZeros[6] = {'0', '.', '0', '0', '0', '0'};
            std::memcpy(p, leadingZeros, sizeof leadingZeros);
            p[1] = sep;
            p = putDigits(p + 1 - e, r.digits, n);
        } else if (n <= e + 1) {
            putDigits(p, r.digits, n);
            std::memset(p + n, '0', 16);
            p += e + 1;
        } else {
            putDigits(p, r.digits, e + 1);
            p += e + 1;
            point = static_cast<int>(p - out);
            *p++ = sep;
            p = putDigits(p, r.digits + e + 1, n - e - 1);
        }
    } else {
        *p++ = r.digits[0];
        if (n > 1) {
            point = static_cast<int>(p - out);
            *p++ = sep;
            p = putDigits(p, r.digits + 1, n - 1);
        }
        *p++ = 'E';
        p = std::to_chars(p, p + 8, e).ptr;
    }
    return static_cast<int>(p - out);
}

// Writes the general format of a finite, non-zero value; the exact double path whenever the
// value is a double, as table values always are.
int generalFormat(long double value, char sep, char* out, int& point) {
    const double asDouble = static_cast<double>(value);
    const Rounded r =
        static_cast<long double>(asDouble) == value ? roundDouble(asDouble) : roundExtended(value);
    return layout(r, sep, out, point);
}

template <typename T> const char* special(T value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    return nullptr;
}

} // namespace

QString FloatToStr(long double value) {
    return FloatToStr(value, decimalSeparator());
}

QString FloatToStr(long double value, QChar separator) {
    if (const char* s = special(value))
        return QString::fromLatin1(s);
    char buf[formatRoom];
    int point;
    const int n = generalFormat(value, '.', buf, point);
    QString out = QString::fromLatin1(buf, n);
    if (point >= 0)
        out[point] = separator;
    return out;
}

void appendFloatToStr(std::string& utf8, double value, QChar separator) {
    if (const char* s = special(value)) {
        utf8.append(s);
        return;
    }
    char buf[formatRoom];
    int point;
    const bool oneByte = separator.unicode() < 0x80;
    const int n = layout(roundDouble(value), oneByte ? static_cast<char>(separator.unicode()) : '.',
                         buf, point);
    if (oneByte || point < 0) {
        utf8.append(buf, static_cast<std::size_t>(n));
        return;
    }
    const QByteArray sep = QString(separator).toUtf8();
    utf8.append(buf, static_cast<std::size_t>(point));
    utf8.append(sep.constData(), static_cast<std::size_t>(sep.size()));
    utf8.append(buf + point + 1, static_cast<std::size_t>(n - point - 1));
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
