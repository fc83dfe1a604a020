// MyMath: the curve maker's formula evaluator. It works on text alone: it prepares the formula
// (implied multiplication signs, minus signs of numbers written '~'), then repeatedly reduces the
// innermost parenthesised group, operation by operation in a fixed order of precedence, writing
// every intermediate value back as text (15 significant digits) until one number is left.
//
// Number characters are the digits, the user's decimal separator and '~' (the minus sign of a
// number); '-' is always the subtraction operator. Positions are counted from 1.
#pragma once

#include <QLatin1String>
#include <QString>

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

} // namespace MyMath
