// MyMath: the curve maker's formula evaluator. It works on text alone: it prepares the formula
// (implied multiplication signs, minus signs of numbers written '~'), then repeatedly reduces the
// innermost parenthesised group, operation by operation in a fixed order of precedence, writing
// every intermediate value back as text (15 significant digits) until one number is left.
//
// Number characters are the digits, the user's decimal separator and '~' (the minus sign of a
// number); '-' is always the subtraction operator. Positions are counted from 1.
#pragma once

#include <QChar>
#include <QLatin1String>
#include <QString>

#include <cstdint>
#include <memory>

namespace MyMath {

/// The answer of one operation, handed from the operation routines back to the reducer. Each
/// evaluation has its own, so evaluations may run on several threads at once.
struct TOtv {
    /// The result of the last operation as a number text ("norm" after a plainness test that
    /// found an operation).
    QString Resh;
    /// Position (from 1) of the first character of the expression that the result replaces.
    int StartStr = 0;
    /// Position (from 1) of the last character that the result replaces.
    int EndStr = 0;
};

/// The longest expression text the evaluator takes (positions are 16-bit in the file format of
/// the original design; longer texts are refused with an error instead of wrapping around).
inline constexpr int MaxExprLength = 65535;

/// Message of a division by zero (also the logarithm of 0 and "ctg" of 0).
extern const char* const DivisionByZeroText;
/// Message of an invalid operation (0/0, the logarithm of a negative number, ...).
extern const char* const InvalidOperationText;
/// Message of a value beyond the extended range.
extern const char* const OverflowText;

/// Prepares a formula: "0" when the parentheses do not balance; otherwise the text with '*'
/// before function names that follow a digit or ')', '0' before a separator that follows a
/// non-digit, '&' between a digit or ')' and '(' or a letter, and '~' for a minus sign after
/// one of "*& /+-(".
QString PrepareExpr(const QString& s);

/// Evaluates an expression whose x has already been replaced by digits and returns the result
/// text (a leading '~' given back as '-'). Throws vortane::Error with the conversion or
/// floating-point message at the first error.
QString CalcExpr(const QString& e);

/// Computes the operator at position p of s ("step", "umn", "del", "drob", "sum", "min") on the
/// number texts beside it: the result and the span it replaces. Throws vortane::Error.
TOtv CalcOperator(const QString& s, int p, QLatin1String code);

/// Computes the function whose name begins at position p of s ("cos", "sin", "tan", "ctg",
/// "log", "cosh", "sinh") on the number text after its blank: the result and the span it
/// replaces. Throws vortane::Error.
TOtv CalcFunction(const QString& s, int p, QLatin1String code);

/// Rewrites the number text s, which has an 'E' at position p, in plain digits into Resh
/// ("0" when the exponent is beyond +-30).
TOtv ExpandExp(const QString& s, int p);

/// Normalises otv.Resh: leading zeros, trailing fraction zeros and a bare separator dropped.
void TrimZeros(TOtv& otv);

/// Rounds a positive finite value to 15 significant digits as the general number format does:
/// digits (an integer below 10^15, trailing zeros kept) and the power of ten of its first digit.
/// Gives false when it cannot tell quickly (a value very near the middle of two roundings, or
/// far out of range); the caller then asks FloatToStr.
bool fifteenDigits(long double magnitude, std::uint64_t& digits, int& exponent);

/// A formula compiled once for evaluation at many x. The text reduction of CalcExpr depends on
/// the formula alone as long as x is written in plain digits (its magnitude from 0,0001 up to
/// below 10^15, or 0), with or without a minus sign: every operation the reducer would find, with
/// the number texts beside it, is found once for each sign, and evaluating a point runs those
/// operations on numbers. Each intermediate value still goes through its 15-digit text, so every
/// result, every message and the point where it arises are those of CalcExpr. An x in exponent
/// notation and a separator changed since the compilation are evaluated by CalcExpr itself.
class CompiledExpr {
public:
    /// Compiles a prepared formula (PrepareExpr's text, 'x' and 'X' standing for x) under the
    /// current decimal separator.
    explicit CompiledExpr(const QString& prepared);
    ~CompiledExpr();
    CompiledExpr(const CompiledExpr&);
    CompiledExpr& operator=(const CompiledExpr&);

    /// StrToFloat of textAt(x): the value of the formula at x. Throws vortane::Error with the
    /// message of the first error CalcExpr meets. Safe to call from several threads at once.
    long double valueAt(long double x) const;
    /// CalcExpr of the prepared formula with x written in as its general-format text.
    QString textAt(long double x) const;
    /// The number of operations one point runs (for the benchmarks).
    int operationCount() const;

    struct Program;

private:
    QString prepared_;
    std::shared_ptr<const Program> program_;  // for x written in plain digits
    std::shared_ptr<const Program> negative_; // for x written with a minus sign
};

/// The prepared formula with every 'x' and 'X' replaced by text.
QString substituteText(const QString& prepared, const QString& text);

} // namespace MyMath
