// Sampling a formula over an interval: the work behind the "Creation" tab and `vortane curve`.
#pragma once

#include "curve_maker/my_math.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace vortane::curve_maker {

/// The most points one construction makes; more would exhaust memory long before it ended.
inline constexpr long long MaxPointCount = 10'000'000;

/// The message for a step that does not fit the interval.
QString badStepText();

/// The sampling read from the interval and step fields.
struct SamplingPlan {
    /// Start of the interval (the smaller end).
    long double intervalFrom = 0;
    /// End of the interval (the larger end).
    long double intervalTo = 0;
    /// The step.
    long double stepValue = 0;
    /// The fields gave the interval in falling order and must be shown exchanged.
    bool exchanged = false;
    /// The step is negative or longer than the interval ("Неверный шаг"); nothing is sampled.
    bool badStep = false;
    /// The number of sample points (0 for a bad step).
    long long count = 0;
};

/// Reads the interval fields, the end first, and puts the ends in rising order.
/// Throws vortane::Error for a field that is not a number.
SamplingPlan readInterval(QStringView fromText, QStringView toText);

/// Reads the step field into the plan and counts the points (or marks a bad step).
/// Throws vortane::Error for a field that is not a number, a step of 0 and too many points.
void readStep(SamplingPlan& plan, QStringView stepText);

/// readInterval, then readStep: the whole plan from the three fields.
SamplingPlan planSampling(QStringView fromText, QStringView toText, QStringView stepText);

/// The x of sample point i, computed in extended precision.
long double sampleX(const SamplingPlan& plan, long long i);

/// The prepared formula with every 'x' and 'X' replaced by the general-format text of x.
QString substituteX(const QString& prepared, long double x);

/// The result text of a formula at x: CalcExpr of the prepared formula with x replaced.
/// Throws vortane::Error at the first conversion or floating-point error.
QString evaluateText(const QString& formula, long double x);

/// The value of a formula at x (evaluateText converted to a number). Throws vortane::Error.
long double evaluateAt(const QString& formula, long double x);

/// A formula compiled once for a construction: valueAt and textAt give exactly what evaluateAt
/// and evaluateText give, with the same errors, without reading the text again at every point.
class CurveFormula {
public:
    /// Prepares and compiles formula under the current decimal separator.
    explicit CurveFormula(const QString& formula);
    /// The formula as typed.
    const QString& formula() const { return formula_; }
    /// evaluateAt(formula(), x). Safe to call from several threads at once.
    long double valueAt(long double x) const { return compiled_.valueAt(x); }
    /// evaluateText(formula(), x).
    QString textAt(long double x) const { return compiled_.textAt(x); }

private:
    QString formula_;
    MyMath::CompiledExpr compiled_;
};

/// The values of formula at every point of plan, in x order: those of evaluateAt, computed on
/// several threads when there are many. Throws the error of the first point (in x order) that
/// fails, as evaluating the points one after the other would; Ctrl+C ends it with Cancelled.
std::vector<long double> evaluateCurve(const QString& formula, const SamplingPlan& plan);

/// Appends FloatToStr(value) to out.
void appendValueText(QString& out, long double value);

/// The lines creationLines writes for values[from, to) (FloatToStr and a line feed each), as one
/// text per part, the parts made on several threads; the parts, joined in order, are the lines.
std::vector<QString> valueLines(const std::vector<long double>& values, std::size_t from,
                                std::size_t to);

/// The functions the evaluator knows, as a formula writes them: "sin", "cos", "tan", "ctg",
/// "log", "sinh", "cosh".
QStringList formulaFunctions();

/// What is wrong with the first word of formula (a run of letters) that the evaluator cannot
/// read: a word that is neither x nor a function name, a function name in capitals, a Cyrillic
/// "х" for x, or a function name with no blank after it. Empty when every word is x or a
/// function followed by its blank.
QString unknownWordText(const QString& formula);

/// The error of a failed evaluation of formula as the window shows it: the evaluator's message,
/// and, when that is the conversion error and formula holds a word it cannot read,
/// unknownWordText after it on a line of its own. Every other message is returned unchanged.
QString formulaErrorText(const QString& formula, const QString& message);

/// The lines of a saved construction: the formula text, then every value in the general format.
QStringList creationLines(const QString& formula, const std::vector<long double>& values);

} // namespace vortane::curve_maker
