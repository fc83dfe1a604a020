#include "curve_maker/creation.h"

#include "common/number_text.h"
#include "common/vortane_error.h"
#include "curve_maker/my_math.h"

#include <QCoreApplication>

#include <cmath>

namespace vortane::curve_maker {

QString badStepText() {
    return QStringLiteral("Неверный шаг");
}

SamplingPlan readInterval(QStringView fromText, QStringView toText) {
    SamplingPlan plan;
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
    if (std::isinf(length))
        throw vortane::Error(QCoreApplication::translate("MyMath", MyMath::OverflowText));
    if (plan.stepValue > length || plan.stepValue < 0) {
        plan.badStep = true;
        plan.count = 0;
        return;
    }
    if (plan.stepValue == 0)
        throw vortane::Error(QCoreApplication::translate(
            "MyMath", length == 0 ? MyMath::InvalidOperationText : MyMath::DivisionByZeroText));
    const long double steps = std::trunc(length / plan.stepValue);
    if (!(steps < MaxPointCount))
        throw vortane::Error(
            QCoreApplication::translate(
                "Creation",
                "Too many points: the step gives more than %n points; choose a larger step",
                nullptr, int(MaxPointCount)));
    plan.count = static_cast<long long>(steps) + 1;
}

SamplingPlan planSampling(QStringView fromText, QStringView toText, QStringView stepText) {
    SamplingPlan plan = readInterval(fromText, toText);
    readStep(plan, stepText);
    return plan;
}

long double sampleX(const SamplingPlan& plan, long long i) {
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

QStringList formulaFunctions() {
    return {QStringLiteral("sin"),  QStringLiteral("cos"),  QStringLiteral("tan"),
            QStringLiteral("ctg"),  QStringLiteral("log"),  QStringLiteral("sinh"),
            QStringLiteral("cosh")};
}

namespace {

// The function name that begins word at i (the longer names first, as "sinh" also begins with
// "sin"); empty when none does.
QString functionAt(QStringView word, qsizetype i) {
    for (const char* name : {"sinh", "cosh", "sin", "cos", "tan", "ctg", "log"}) {
        const QLatin1String n(name);
        if (word.mid(i).startsWith(n))
            return QString(n);
    }
    return QString();
}

bool isVariable(QChar c) {
    return c == u'x' || c == u'X';
}

// The Cyrillic letters that look like the Latin x: a Russian keyboard layout types them.
bool isCyrillicX(QChar c) {
    return c == u'\u0445' || c == u'\u0425';
}

// Whether word is made of x's and function names alone.
bool readsAsFunctions(QStringView word) {
    bool function = false;
    for (qsizetype i = 0; i < word.size();) {
        if (isVariable(word[i])) {
            ++i;
            continue;
        }
        const QString name = functionAt(word, i);
        if (name.isEmpty())
            return false;
        function = true;
        i += name.size();
    }
    return function;
}

QString functionList() {
    return QCoreApplication::translate("Creation", "sin, cos, tan, ctg, log, sinh and cosh");
}

// What is wrong with one word (a run of letters) followed by the character next; empty when it
// reads as x's and functions each followed by its blank.
QString wordProblem(QStringView word, QChar next) {
    for (qsizetype i = 0; i < word.size();) {
        if (isVariable(word[i])) {
            ++i;
            continue;
        }
        const QString name = functionAt(word, i);
        if (name.isEmpty()) {
            for (QChar c : word) {
                if (isCyrillicX(c))
                    return QCoreApplication::translate(
                               "Creation", "'%1' is typed with a Cyrillic letter: type the Latin x.")
                        .arg(word);
            }
            if (readsAsFunctions(word.toString().toLower()))
                return QCoreApplication::translate("Creation",
                                                   "'%1' is no function: function names are "
                                                   "written in lower case, as in %2 x.")
                    .arg(word, word.toString().toLower());
            return QCoreApplication::translate("Creation",
                                               "'%1' is neither x nor a function. The functions "
                                               "are %2, each with a blank after its name, as in "
                                               "2sin x+1.")
                .arg(word, functionList());
        }
        i += name.size();
        const QChar after = i < word.size() ? word[i] : next;
        if (after != u' ')
            return QCoreApplication::translate(
                       "Creation", "'%1' needs a blank after its name: write %1 x or %1 (x+1).")
                .arg(name);
    }
    return QString();
}

} // namespace

QString unknownWordText(const QString& formula) {
    for (qsizetype i = 0; i < formula.size();) {
        if (!formula[i].isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < formula.size() && formula[end].isLetter())
            ++end;
        const QChar next = end < formula.size() ? formula[end] : QChar();
        QString problem = wordProblem(QStringView(formula).mid(i, end - i), next);
        if (!problem.isEmpty())
            return problem;
        i = end;
    }
    return QString();
}

namespace {

// Whether message is the number reader's error for a text that is not a number. The reader's
// message is in the interface language, so its shape is taken from the reader itself.
bool isConversionError(const QString& message) {
    static const QString marker = QStringLiteral("@#@");
    QString shape;
    try {
        (void)vortane::StrToFloat(marker);
    } catch (const vortane::Error& e) {
        shape = e.message();
    }
    const qsizetype at = shape.indexOf(marker);
    if (at < 0)
        return false;
    const QStringView prefix = QStringView(shape).left(at);
    const QStringView suffix = QStringView(shape).mid(at + marker.size());
    return message.size() >= prefix.size() + suffix.size() && message.startsWith(prefix) &&
           message.endsWith(suffix);
}

} // namespace

QString formulaErrorText(const QString& formula, const QString& message) {
    if (!isConversionError(message))
        return message;
    const QString word = unknownWordText(formula);
    if (word.isEmpty())
        return message;
    return message + QStringLiteral(".\n") + word;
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
