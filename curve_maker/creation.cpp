/*
 * Turns the text of the interval and step fields into a checked sampling plan, then gives the x of
 * each sample and the formula's value there. readInterval must run before readStep, which needs
 * the ends in the plan. Evaluation works on text: x is written into the prepared formula, and the
 * result is converted back to a number.
 */
#include "curve_maker/creation.h"

#include "common/number_text.h"
#include "common/vortane_error.h"
#include "curve_maker/my_math.h"

#include <cmath>

namespace vortane::curve_maker {

QString badStepText() {
    return QStringLiteral("Неверный шаг");
}

SamplingPlan readInterval(QStringView fromText, QStringView toText) {
    SamplingPlan plan;
    // With both fields unreadable, the error reported is that of the end field.
    plan.intervalTo = vortane::StrToFloat(toText);
    plan.intervalFrom = vortane::StrToFloat(fromText);
    if (plan.intervalFrom > plan.intervalTo) {
        std::swap(plan.intervalFrom, plan.intervalTo);
        plan.exchanged = true;
    }
    return plan;
}

void readStep(SamplingPlan& plan, QStringView stepText) {
    plan.stepValue = vortane::StrToFloat(stepText);

    const long double length = std::fabs(plan.intervalTo - plan.intervalFrom);
    // Two huge finite ends can still lie an infinite length apart.
    if (std::isinf(length))
        throw vortane::Error(QString::fromLatin1(MyMath::OverflowText));
    // On an interval of length 0 each positive step is too long.
    if (plan.stepValue > length || plan.stepValue < 0) {
        plan.badStep = true;
        plan.count = 0;
        return;
    }
    if (plan.stepValue == 0)
        throw vortane::Error(QString::fromLatin1(length == 0 ? MyMath::InvalidOperationText
                                                             : MyMath::DivisionByZeroText));
    const long double steps = std::trunc(length / plan.stepValue);
    // Written with a negation so that NaN is refused too.
    if (!(steps < MaxPointCount))
        throw vortane::Error(
            QStringLiteral(
                "Too many points: the step gives more than %1 points; choose a larger step")
                .arg(MaxPointCount));
    // Both ends count: -10 to 10 with step 1 gives 20 steps and 21 points.
    plan.count = static_cast<long long>(steps) + 1;
}

SamplingPlan planSampling(QStringView fromText, QStringView toText, QStringView stepText) {
    SamplingPlan plan = readInterval(fromText, toText);
    readStep(plan, stepText);
    return plan;
}

long double sampleX(const SamplingPlan& plan, long long i) {
    // Multiplying afresh keeps rounding errors from adding up along the curve.
    return static_cast<long double>(i) * plan.stepValue + plan.intervalFrom;
}

QString substituteX(const QString& prepared, long double x) {
    const QString text = vortane::FloatToStr(x);
    QString out;
    out.reserve(prepared.size() + 4 * text.size());
    for (QChar c : prepared) {
        if (c.unicode() == 'x' || c.unicode() == 'X')
            out += text;
        else
            out += c;
    }
    return out;
}

QString evaluateText(const QString& formula, long double x) {
    return MyMath::CalcExpr(substituteX(MyMath::PrepareExpr(formula), x));
}

long double evaluateAt(const QString& formula, long double x) {
    return vortane::StrToFloat(evaluateText(formula, x));
}

QStringList creationLines(const QString& formula, const std::vector<long double>& values) {
    QStringList lines;
    lines.reserve(qsizetype(values.size()) + 1);
    lines << formula;
    for (long double v : values)
        lines << vortane::FloatToStr(v);
    return lines;
}

} // namespace vortane::curve_maker
