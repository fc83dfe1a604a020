/*
 * Turns the interval, step and formula texts into a sampling plan, then into values and finally
 * into text lines. The plan comes first, since its count sizes the result and its start and step
 * give each x. A construction compiles the formula once and shares it among threads, while the
 * text route substitutes x into the prepared formula and evaluates that; both must give the same
 * results and errors. When an evaluation fails, a separate scan of the formula's words looks for a
 * cause the user can understand.
 */
#include "curve_maker/creation.h"

#include "common/cancellation.h"
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "curve_maker/my_math.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <thread>

namespace vortane::curve_maker {

QString badStepText() {
    return QStringLiteral("Неверный шаг");
}

// The end is read first, so when both fields are bad the error is the one for the end field.
// Fields 5 and 2 give the interval 2 to 5 with exchanged set.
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

// The order of the checks decides which error is reported: interval overflow, then a bad step,
// then a zero step, then too many points. A bad step is marked in the plan and not thrown, so
// callers have to look at badStep. An interval of length 0 has no usable step: a positive one is
// longer than the interval, and 0 throws.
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
    // Mirrors the division below: 0 / 0 is an invalid operation, anything else over 0 a division
    // by zero.
    if (plan.stepValue == 0)
        throw vortane::Error(QCoreApplication::translate(
            "MyMath", length == 0 ? MyMath::InvalidOperationText : MyMath::DivisionByZeroText));
    // The end is sampled only when the step divides the length: 0 to 1 by 0.3 gives trunc(3.33) =
    // 3 steps and 4 points, the last at 0.9.
    const long double steps = std::trunc(length / plan.stepValue);
    // Written as a negation so that a NaN is refused too, and done before the cast, which is
    // undefined for values outside the integer's range. At most 9,999,999 steps pass, which makes
    // MaxPointCount points with the start included.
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

// Multiplying by i instead of adding the step again and again keeps rounding errors from piling
// up, and lets a thread start at any point.
long double sampleX(const SamplingPlan& plan, long long i) {
    return static_cast<long double>(i) * plan.stepValue + plan.intervalFrom;
}

// Works on characters, not on words: an x inside a longer word is replaced as well, and no
// brackets are put around the number.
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

// Compiles the text PrepareExpr returns, the same one evaluateText starts from; preparing it
// differently here would let the two routes drift apart.
CurveFormula::CurveFormula(const QString& formula)
    : formula_(formula), compiled_(MyMath::PrepareExpr(formula)) {}

namespace {

// Points per thread below which one thread evaluates them all.
constexpr long long pointsPerThread = 16384;

} // namespace

// Splits the points into consecutive ranges, one per thread, each writing its own elements of
// values, so no lock is needed. With 100,000 points and at least 6 hardware threads, 100000 /
// 16384 gives 6 threads, and the first takes points 0 to 16665. A count of 0 runs one empty range
// and returns an empty vector.
std::vector<long double> evaluateCurve(const QString& formula, const SamplingPlan& plan) {
    const CurveFormula f(formula);
    const long long count = plan.count;
    std::vector<long double> values(std::size_t(std::max(count, 0LL)));
    const long long hardware = std::max(1U, std::thread::hardware_concurrency());
    const long long threads = std::clamp(count / pointsPerThread, 1LL, std::min(hardware, 8LL));
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(threads));
    // The value count means that the thread met no error, as no point has that index.
    std::vector<long long> failedAt(std::size_t(threads), count);
    std::atomic<long long> firstFailure{count};
    // Fetched on the calling thread and handed to each worker's CancelScope, so that the workers
    // watch the caller's flag.
    const std::atomic<bool>* cancel = vortane::currentCancelFlag();
    auto work = [&](long long t) {
        const vortane::CancelScope scope(cancel);
        // Neighbouring ranges share this formula for their border, so the rounding leaves no gap
        // and no overlap.
        const long long from = count * t / threads;
        const long long to = count * (t + 1) / threads;
        long long i = from;
        try {
            for (; i < to; ++i) {
                // Looking only at every 1024th index keeps the checks cheap. A thread working
                // below the known failure goes on, because it may still find an earlier one.
                if ((i & 1023) == 0) {
                    vortane::throwIfCancelled(); // Ctrl+C stops a construction of millions
                    // A point that failed before this one decides the outcome.
                    if (firstFailure.load(std::memory_order_relaxed) < i)
                        return;
                }
                values[std::size_t(i)] = f.valueAt(sampleX(plan, i));
            }
        } catch (const vortane::Error&) {
            errors[std::size_t(t)] = std::current_exception();
            failedAt[std::size_t(t)] = i;
            long long seen = firstFailure.load();
            // Lowers firstFailure to i unless a smaller index is already there. A failed exchange
            // reloads seen, so the loop ends as soon as another thread has stored an earlier
            // point.
            while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
            }
        }
    };
    if (threads == 1) {
        work(0);
    } else {
        std::vector<std::thread> pool;
        pool.reserve(std::size_t(threads));
        for (long long t = 0; t < threads; ++t)
            pool.emplace_back(work, t);
        for (std::thread& th : pool)
            th.join();
    }
    // Read only after every worker has been joined. The ranges do not overlap, so the smallest
    // index names one thread, and its error is the one a point-by-point run would have met first.
    const auto first = std::min_element(failedAt.begin(), failedAt.end());
    if (*first < count)
        std::rethrow_exception(errors[std::size_t(first - failedAt.begin())]);
    return values;
}

// Builds the text straight into out to spare a temporary string per value. The result must stay
// identical to FloatToStr, which still handles zero and the values fifteenDigits declines.
void appendValueText(QString& out, long double value) {
    std::uint64_t digits = 0;
    int e = 0;
    if (value == 0 || !MyMath::fifteenDigits(std::fabs(value), digits, e)) {
        out += vortane::FloatToStr(value);
        return;
    }
    // The general format of FloatToStr: 15 digits without the trailing zeros, fixed notation
    // from 10^-4 up to below 10^15, else d,dddE[-]n.
    char d[16];
    // Filled from the last digit backwards, so d[0] is the leading digit, the one worth 10^e.
    for (int k = 14; k >= 0; --k) {
        d[k] = char('0' + digits % 10);
        digits /= 10;
    }
    int n = 15;
    while (n > 1 && d[n - 1] == '0')
        --n;
    const QChar sep = vortane::decimalSeparator();
    if (value < 0)
        out += u'-';
    auto put = [&](int from, int to) {
        for (int k = from; k < to; ++k)
            out += QChar(char16_t(d[k]));
    };
    // With ',' as separator: 0.00125 has e = -3 and digits 125, giving "0,", two zeros and "125";
    // 1500 has e = 3 and digits 15, padded with two zeros; 12.5 has e = 1, so two digits stand
    // before the separator.
    if (e >= -4 && e < 15) {
        if (e < 0) {
            out += u'0';
            out += sep;
            for (int k = 0; k < -e - 1; ++k)
                out += u'0';
            put(0, n);
        } else if (n <= e + 1) {
            put(0, n);
            for (int k = n; k < e + 1; ++k)
                out += u'0';
        } else {
            put(0, e + 1);
            out += sep;
            put(e + 1, n);
        }
        return;
    }
    // The exponent form, as for 0.000025: e = -5 and digits 25 give "2,5E-5". A single digit gets
    // no separator, and to_chars writes a minus but no plus.
    put(0, 1);
    if (n > 1) {
        out += sep;
        put(1, n);
    }
    out += u'E';
    char buf[8];
    const auto r = std::to_chars(buf, buf + sizeof buf, e);
    out += QLatin1String(buf, int(r.ptr - buf));
}

// Needs from <= to <= values.size(), as the unsigned difference would wrap otherwise. An empty
// range gives one empty text. Each thread fills its own element of texts, and the order of the
// parts is the order of the values, whichever thread ends first.
std::vector<QString> valueLines(const std::vector<long double>& values, std::size_t from,
                                std::size_t to) {
    const std::size_t count = to - from;
    const std::size_t hardware = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t parts =
        std::clamp<std::size_t>(count / std::size_t(pointsPerThread), 1, std::min<std::size_t>(hardware, 8));
    std::vector<QString> texts(parts);
    auto work = [&](std::size_t p) {
        const std::size_t begin = from + count * p / parts;
        const std::size_t end = from + count * (p + 1) / parts;
        QString& text = texts[p];
        // Room for a sign, 15 digits, a separator and the line feed; a longer line only makes the
        // string grow.
        text.reserve(qsizetype(end - begin) * 18);
        for (std::size_t i = begin; i < end; ++i) {
            appendValueText(text, values[i]);
            text += u'\n';
        }
    };
    if (parts == 1) {
        work(0);
        return texts;
    }
    std::vector<std::thread> pool;
    pool.reserve(parts);
    for (std::size_t p = 0; p < parts; ++p)
        pool.emplace_back(work, p);
    for (std::thread& th : pool)
        th.join();
    return texts;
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
            // The Cyrillic test comes before the others because such a word looks right on the
            // screen, and the general message would not help.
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
        // At the end of the formula next is a null character, which is no blank, so a formula
        // ending in "sin" is reported.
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
    // The length test keeps the prefix and suffix from matching overlapping parts of a short
    // message.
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

// valueLines makes the same value lines by another route, so a change of format has to be made in
// both.
QStringList creationLines(const QString& formula, const std::vector<long double>& values) {
    QStringList lines;
    lines.reserve(qsizetype(values.size()) + 1);
    lines << formula;
    for (long double v : values)
        lines << vortane::FloatToStr(v);
    return lines;
}

} // namespace vortane::curve_maker
