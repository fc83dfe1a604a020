// Random formulas and x values for comparing the compiled evaluator with the previous one: mostly
// formulas as users type them (numbers, x, the functions, implied multiplication, unary minus,
// parentheses), some with the slips users make (a missing blank, the other separator, a stray
// parenthesis), and some plain character soup. Deterministic for a seed.
#pragma once

#include <QString>

#include <cmath>
#include <cstdint>
#include <random>

namespace PreviousEvaluator {

/// Makes random formulas and x values from a seed.
class RandomFormulas {
public:
    /// A generator whose sequence depends on seed alone.
    explicit RandomFormulas(std::uint64_t seed) : rng_(seed) {}

    /// A formula; sep is the decimal separator its numbers are mostly written with.
    QString formula(QChar sep) {
        if (pick(10) == 0)
            return soup(sep);
        QString f = expression(sep, 0);
        if (pick(25) == 0)
            f.insert(qsizetype(pick(unsigned(f.size()) + 1)), pick(2) ? u'(' : u')');
        return f;
    }

    /// An x as a construction samples it: mostly ordinary values, some at the edges of the
    /// general format (exponent notation, 15 digits), negative ones and zero.
    long double x() {
        switch (pick(12)) {
        case 0:
            return 0;
        case 1:
            return -static_cast<long double>(pick(1000)) / 8;
        case 2:
            return std::pow(10.0L, static_cast<long double>(int(pick(40)) - 20));
        case 3:
            return static_cast<long double>(pick(1'000'000)) * 0.001L;
        case 4:
            return 1e15L - static_cast<long double>(pick(3));
        case 5:
            return 0.0001L * static_cast<long double>(pick(3));
        case 6:
            return std::ldexp(static_cast<long double>(pick(1U << 20)), int(pick(60)) - 40);
        default:
            return static_cast<long double>(pick(2000)) / 16 + static_cast<long double>(pick(7)) / 7;
        }
    }

    /// A number in [0, n).
    unsigned pick(unsigned n) { return unsigned(rng_() % n); }

private:
    QString number(QChar sep) {
        QString n = QString::number(pick(pick(3) == 0 ? 100000 : 20));
        switch (pick(6)) {
        case 0:
            n += sep + QString::number(pick(1000));
            break;
        case 1:
            n = sep + QString::number(pick(100)); // ",5"
            break;
        case 2:
            if (pick(8) == 0)
                n += (sep == u',' ? u'.' : u',') + QString::number(pick(10));
            break;
        default:
            break;
        }
        return n;
    }

    QString function() {
        static const char* const names[] = {"sin", "cos", "tan", "ctg", "log", "sinh", "cosh"};
        QString f = QString::fromLatin1(names[pick(7)]);
        if (pick(30) != 0)
            f += u' ';
        return f;
    }

    QString atom(QChar sep, int depth) {
        switch (pick(depth > 3 ? 3 : 7)) {
        case 0:
            return number(sep);
        case 1:
        case 2:
            return pick(15) == 0 ? QStringLiteral("X") : QStringLiteral("x");
        case 3:
            return function() + atom(sep, depth + 1);
        case 4:
            return u'(' + expression(sep, depth + 1) + u')';
        case 5:
            return number(sep) + (pick(2) ? QStringLiteral("x") : u'(' + expression(sep, depth + 1) + u')');
        default:
            return u'-' + atom(sep, depth + 1);
        }
    }

    QString expression(QChar sep, int depth) {
        static const char16_t ops[] = {u'+', u'-', u'*', u'/', u'^', u'\\', u'+', u'-', u'*'};
        QString e = atom(sep, depth);
        const unsigned terms = depth > 3 ? 0 : pick(4);
        for (unsigned i = 0; i < terms; ++i) {
            if (pick(12) == 0)
                e += u' ';
            e += QChar(ops[pick(sizeof ops / sizeof ops[0])]);
            e += atom(sep, depth + 1);
        }
        return e;
    }

    QString soup(QChar sep) {
        static const char16_t chars[] = u"0123456789xX+-*/^\\&~() sincotaglhE.,y";
        const unsigned length = 1 + pick(24);
        QString s;
        for (unsigned i = 0; i < length; ++i) {
            const unsigned k = pick(sizeof chars / sizeof chars[0] - 1);
            s += k == 0 && pick(2) ? sep : QChar(chars[k]);
        }
        return s;
    }

    std::mt19937_64 rng_;
};

} // namespace PreviousEvaluator
