// The compiled evaluator against the previous, text-rewriting one on many random formulas, each
// at a few random x under either separator: the result text, the value and the message must be
// the same. Prints what it compared and every difference (the first ten in full).
//   curve_compare [FORMULAS] [SEED]        (default 1000000 formulas, seed 1)
// Exit status 1 when a difference was found.
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "curve_maker/creation.h"
#include "tests/curve_maker/previous_evaluator/previous_evaluator.h"
#include "tests/curve_maker/previous_evaluator/random_formula.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Turns a result or a vortane::Error into one string, so that values and messages can be compared
// in the same way. The flag is written on both paths and needs no reset by the caller; exceptions
// of other types pass through.
template <typename F> QString outcome(F f, bool& failed) {
    try {
        failed = false;
        return f();
    } catch (const vortane::Error& e) {
        failed = true;
        return QStringLiteral("error: ") + e.message();
    }
}

// Hexadecimal form is exact, so two values that differ only in the last bit give different
// strings, which a rounded decimal could hide. std::to_chars writes no terminating zero, so the
// length comes from the end pointer it returns.
QString bits(long double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

} // namespace

int main(int argc, char** argv) {
    const long formulas = argc > 1 ? std::atol(argv[1]) : 1000000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    PreviousEvaluator::RandomFormulas random(seed);
    long points = 0, values = 0, differences = 0;
    std::map<std::string, long> messages;
    for (long i = 0; i < formulas; ++i) {
        // Every fourth formula (i = 3, 7, 11 and so on) uses the point and the others the comma.
        // The separator is set before the formula is generated and compiled, so the text and the
        // program's setting agree.
        const QChar sep = i % 4 == 3 ? u'.' : u',';
        vortane::setDecimalSeparator(sep);
        const QString formula = random.formula(sep);
        // Compiled once and then evaluated at three values of x, whereas the previous evaluator is
        // given the formula text again for each one.
        const vortane::curve_maker::CurveFormula compiled(formula);
        for (int k = 0; k < 3; ++k) {
            const long double x = random.x();
            bool failed = false, compiledFailed = false;
            // Both reference calls write the same flag, so after them it tells how the second one,
            // the value, ended. The tallies below rely on that.
            const QString wantText =
                outcome([&] { return PreviousEvaluator::evaluateText(formula, x); }, failed);
            const QString want =
                outcome([&] { return bits(PreviousEvaluator::evaluateAt(formula, x)); }, failed);
            const QString gotText = outcome([&] { return compiled.textAt(x); }, compiledFailed);
            const QString got = outcome([&] { return bits(compiled.valueAt(x)); }, compiledFailed);
            ++points;
            if (failed) {
                // This message quotes the offending text, which varies with the formula. Folding
                // such messages into one kind keeps the summary to a single count instead of an
                // entry for each quoted text.
                QString kind = want;
                if (kind.endsWith(QLatin1String("is not a valid floating point value")))
                    kind = QStringLiteral("error: '...' is not a valid floating point value");
                ++messages[kind.toStdString()];
            } else {
                ++values;
            }
            // Failures are compared here too: both sides then hold "error: " and the message, so a
            // different message, or an error against a value, counts as a difference.
            if (got != want || gotText != wantText) {
                // The increment is part of the condition, so differences after the tenth are still
                // counted although they are not printed.
                if (++differences <= 10)
                    std::printf("DIFFERENCE '%s' at %s (separator %c): %s / %s instead of %s / %s\n",
                                formula.toUtf8().constData(),
                                vortane::FloatToStr(x).toUtf8().constData(), char(sep.unicode()),
                                gotText.toUtf8().constData(), got.toUtf8().constData(),
                                wantText.toUtf8().constData(), want.toUtf8().constData());
            }
        }
    }
    std::printf("%ld formulas (seed %llu), %ld points: %ld values", formulas, seed, points, values);
    // Each point adds either to the values or to exactly one message, so these counts and the
    // number of values sum to the number of points.
    for (const auto& [message, count] : messages)
        std::printf(", %ld %s", count, message.c_str());
    std::printf("\n%ld differences\n", differences);
    return differences == 0 ? 0 : 1;
}
