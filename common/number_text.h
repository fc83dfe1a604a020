// Number texts under the user's regional settings: text to number, text to integer, and the
// general number format (at most 15 significant digits).
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vortane {

/// The user's decimal separator: QLocale::system()'s, unless set with setDecimalSeparator().
QChar decimalSeparator();
/// Overrides the decimal separator for this process (tests pin it; '.' or ',').
void setDecimalSeparator(QChar separator);

/// Text to number: optional blanks, optional sign, digits with at most one decimal separator,
/// an optional exponent ('E'/'e', optional sign, digits), optional blanks. The value decides,
/// whatever the notation: beyond the extended range the text does not convert (nothing is
/// returned), below it the value is zero.
std::optional<long double> tryStrToFloat(QStringView text);
/// Text to a double, correctly rounded: the shape of tryStrToFloat on UTF-8 bytes with the given
/// separator; beyond the double range it does not convert, below it the value is zero.
std::optional<double> tryStrToDouble(std::string_view utf8, QChar separator);
/// The value of a text that isNumberCell accepts (either decimal mark), as a double: what
/// StrToFloat gives the cell once TchkVZpt has written its mark as the user's separator.
std::optional<double> numberCellValue(std::string_view utf8);
/// The same test on UTF-8 bytes, without building a QString (the readers' hot path).
bool isFloatText(std::string_view utf8);
/// Whether the text converts once TchkVZpt has written its decimal marks ('.' or ',') as the
/// user's separator: a cell of a column that CM reads.
bool isNumberCell(std::string_view utf8);

/// What a text is as a number, and which decimal mark it carries.
enum class NumberMark : unsigned char {
    None,  ///< no number, whichever mark is taken
    Plain, ///< a number without a mark (a whole number, or one with an exponent only)
    Point, ///< a number with a decimal point ("1.5")
    Comma, ///< a number with a decimal comma ("1,5")
};
/// The kind of a text: the shape of isNumberCell, and the mark it holds.
NumberMark numberMarkOf(std::string_view utf8);
/// Whether a text of this kind is a number when `mark` ('.' or ',') is the decimal mark.
bool isNumberUnder(NumberMark kind, QChar mark);

/// Tells which mark a file's numbers are written with, from the texts that hold one: the mark
/// most of them carry; a tie, or no such text, leaves the user's separator (the point when the
/// user's is neither). Whole numbers read the same under both and do not count.
class DecimalMarkVote {
public:
    /// Counts one text of the file.
    void add(NumberMark kind) {
        points_ += kind == NumberMark::Point;
        commas_ += kind == NumberMark::Comma;
    }
    /// The file's mark, '.' or ','.
    QChar mark() const;

private:
    std::size_t points_ = 0;
    std::size_t commas_ = 0;
};
/// Text to number; throws Error("'<text>' is not a valid floating point value").
long double StrToFloat(QStringView text);

/// Text to a 32-bit integer (blanks, sign, decimal digits); nothing when it does not convert.
std::optional<int> tryStrToInt(QStringView text);
/// Text to integer; throws Error("'<text>' is not a valid integer value").
int StrToInt(QStringView text);

/// The general number format: at most 15 significant digits, trailing zeros dropped, the regional
/// separator, fixed notation for 0.0001 <= |v| < 1e15, otherwise d[,ddd]E[-]n. Zero is "0".
/// NaN and infinities are written "NAN", "INF" and "-INF".
QString FloatToStr(long double value);
/// FloatToStr with an explicit separator.
QString FloatToStr(long double value, QChar separator);
/// FloatToStr of a double appended to UTF-8 text, without building a QString (the writers' hot
/// path).
void appendFloatToStr(std::string& utf8, double value, QChar separator);

/// TchkVZpt of the numeric library with the user's decimal separator.
QString tchkVZpt(const QString& text);
/// ProbelDel of the numeric library.
QString probelDel(const QString& text);

} // namespace vortane
