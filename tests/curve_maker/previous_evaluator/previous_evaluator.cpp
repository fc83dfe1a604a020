#include "tests/curve_maker/previous_evaluator/previous_evaluator.h"

#include "common/number_text.h"
#include "common/vortane_error.h"

#include <QVarLengthArray>
#include <cmath>

namespace PreviousEvaluator {

namespace {

const char* const DivisionByZeroText = "Floating point division by zero";
const char* const InvalidOperationText = "Invalid floating point operation";
const char* const OverflowText = vortane::FloatingPointOverflowText;

constexpr int MaxExprLength = 65535;

struct TOtv {
    QString Resh;
    int StartStr = 0;
    int EndStr = 0;
};

enum class Op { Step, Umn, Del, Drob, Sum, Min };
enum class Fn { Cos, Sin, Tan, Ctg, Log, Cosh, Sinh };

// The character classes depend on the user's decimal separator, read once per evaluation.
struct Chars {
    QChar sep;

    static Chars current() { return Chars{vortane::decimalSeparator()}; }
    static bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
    bool isNumber(QChar c) const { return isDigit(c) || c == sep || c.unicode() == '~'; }
    bool isPlain(QChar c) const { return isNumber(c) || c.unicode() == '(' || c.unicode() == ')'; }
};

// Whether the n characters at p are the ASCII text lit (the caller guarantees n characters).
bool matches(const QChar* p, const char* lit, int n) {
    for (int k = 0; k < n; ++k) {
        if (p[k].unicode() != static_cast<unsigned char>(lit[k]))
            return false;
    }
    return true;
}

[[noreturn]] void fail(const char* message) {
    throw vortane::Error(QString::fromLatin1(message));
}

// Every value that leaves an operation must be finite: the extended range is the limit.
long double checked(long double v) {
    if (std::isnan(v))
        fail(InvalidOperationText);
    if (std::isinf(v))
        fail(OverflowText);
    return v;
}

// Converts the number characters s[from, to) (0-based) with '~' read as '-'.
long double toNumber(const QString& s, int from, int to) {
    QVarLengthArray<QChar, 64> text;
    text.reserve(to - from);
    for (int i = from; i < to; ++i) {
        const QChar c = s[i];
        text.append(c.unicode() == '~' ? QChar(u'-') : c);
    }
    // A literal beyond the extended range does not convert: the conversion error ends the
    // evaluation, as for any text that is not a number.
    return checked(vortane::StrToFloat(QStringView(text.data(), text.size())));
}

void trimZeros(TOtv& otv, const Chars& ch);

void expandExp(const Chars& ch, TOtv& otv, const QString& s, int p) {
    QString c = s;
    if (p < c.size() && c[p].unicode() == '-')
        c[p] = u'~';

    int left = p - 1; // 1-based position of the last character not taken
    while (left >= 1 && ch.isNumber(c[left - 1]))
        --left;
    QString mantissa = c.mid(left, p - 1 - left);
    mantissa.replace(u'~', u'-');
    const bool negative = mantissa.startsWith(u'-');
    if (negative)
        mantissa.remove(0, 1);

    int right = p + 1;
    while (right <= c.size() && (Chars::isDigit(c[right - 1]) || c[right - 1].unicode() == '~'))
        ++right;
    const long double e = toNumber(c, p, right - 1);
    if (std::fabs(e) > 30) {
        otv.Resh = QStringLiteral("0");
        return;
    }
    const int exponent = static_cast<int>(e);

    int fraction = 0;
    const int comma = static_cast<int>(mantissa.indexOf(ch.sep));
    if (comma >= 0) {
        fraction = int(mantissa.size()) - comma - 1;
        mantissa.remove(comma, 1);
    }
    QString digits = mantissa;
    if (exponent >= 0) {
        if (exponent >= fraction)
            digits.append(QString(exponent - fraction, u'0'));
        else
            digits.insert(int(digits.size()) - fraction + exponent, ch.sep);
    } else {
        digits.prepend(QString(-exponent, u'0'));
        digits.insert(1, ch.sep);
    }
    otv.Resh = digits;
    trimZeros(otv, ch);
    if (negative)
        otv.Resh.prepend(u'~');
}

void trimZeros(TOtv& otv, const Chars& ch) {
    QString& r = otv.Resh;
    bool negative = false;
    if (r.startsWith(u'-')) {
        r.remove(0, 1);
        negative = true;
    }
    if (r.isEmpty()) {
        r = QStringLiteral("0");
        return;
    }
    qsizetype zeros = 0;
    while (zeros < r.size() && r[zeros].unicode() == '0')
        ++zeros;
    r.remove(0, zeros);
    if (r.isEmpty())
        r = QStringLiteral("0");
    if (r.contains(ch.sep)) {
        qsizetype end = r.size();
        while (end > 0 && r[end - 1].unicode() == '0')
            --end;
        r.truncate(end);
    }
    if (r.endsWith(ch.sep))
        r.chop(1);
    if (r.isEmpty())
        r = QStringLiteral("0");
    if (r.startsWith(ch.sep))
        r.prepend(u'0');
    if (negative && r != QLatin1String("0"))
        r.prepend(u'-');
}

// Writes a computed value to otv.Resh in the general number format, marked for the reducer:
// '~' for a negative value, plain digits instead of exponent notation.
void markResult(const Chars& ch, TOtv& otv, long double value) {
    otv.Resh = vortane::FloatToStr(value, ch.sep);
    if (otv.Resh.startsWith(u'-'))
        otv.Resh[0] = u'~';
    const qsizetype e = otv.Resh.indexOf(u'E');
    if (e >= 0)
        expandExp(ch, otv, otv.Resh, int(e) + 1);
}

long double power(long double l, long double r) {
    if (r == std::trunc(r) && std::fabs(r) <= 2147483647.0L) {
        auto n = static_cast<unsigned long>(std::fabs(r));
        long double result = 1;
        long double base = l;
        while (n != 0) {
            if (n & 1U)
                result *= base;
            n >>= 1U;
            if (n != 0)
                base *= base;
        }
        checked(result);
        if (r < 0) {
            // The reciprocal of a power that underflowed, or that is merely tiny, lies beyond the
            // range like any other result that overflows.
            if (result == 0)
                fail(l == 0 ? DivisionByZeroText : OverflowText);
            result = checked(1 / result);
        }
        return result;
    }
    // 0 to a negative power is a division by zero whether the exponent is whole or not.
    if (l == 0 && r < 0)
        fail(DivisionByZeroText);
    if (l == 0)
        return 0;
    if (l < 0)
        fail(InvalidOperationText);
    return checked(std::exp(checked(r * std::log(l))));
}

long double compute(Op op, long double l, long double r) {
    switch (op) {
    case Op::Step:
        return power(l, r);
    case Op::Umn:
        return checked(l * r);
    case Op::Del:
    case Op::Drob:
        if (r == 0)
            fail(l == 0 ? InvalidOperationText : DivisionByZeroText);
        return checked(l / r);
    case Op::Sum:
        return checked(l + r);
    case Op::Min:
        return checked(l - r);
    }
    return 0;
}

long double hyperbolic(long double a, bool sine) {
    const long double up = std::exp(a);
    const long double down = std::exp(-a);
    if (std::isinf(up) || std::isinf(down))
        fail(OverflowText);
    return checked(sine ? (up - down) / 2 : (up + down) / 2);
}

long double compute(Fn fn, long double a) {
    switch (fn) {
    case Fn::Cos:
        return checked(std::cos(a));
    case Fn::Sin:
        return checked(std::sin(a));
    case Fn::Tan: {
        const long double c = std::cos(a);
        if (c == 0)
            fail(DivisionByZeroText);
        return checked(std::sin(a) / c);
    }
    case Fn::Ctg: {
        const long double s = std::sin(a);
        if (s == 0)
            fail(DivisionByZeroText);
        return checked(std::cos(a) / s);
    }
    case Fn::Log:
        if (a == 0)
            fail(DivisionByZeroText);
        if (a < 0)
            fail(InvalidOperationText);
        return checked(std::log10(a));
    case Fn::Sinh:
        return a == 0 ? 0 : hyperbolic(a, true);
    case Fn::Cosh:
        return a == 0 ? 1 : hyperbolic(a, false);
    }
    return 0;
}

int nameLength(Fn fn) {
    return fn == Fn::Cosh || fn == Fn::Sinh ? 4 : 3;
}

void calcOperator(const Chars& ch, TOtv& otv, const QString& s, int p, Op op) {
    int left = p - 1; // 1-based position of the last character not taken
    while (left >= 1 && ch.isNumber(s[left - 1]))
        --left;
    otv.StartStr = left + 1;
    int right = p + 1;
    while (right <= s.size() && ch.isNumber(s[right - 1]))
        ++right;
    otv.EndStr = right - 1;
    const long double l = toNumber(s, left, p - 1);
    const long double r = toNumber(s, p, right - 1);
    markResult(ch, otv, compute(op, l, r));
}

void calcFunction(const Chars& ch, TOtv& otv, const QString& s, int p, Fn fn) {
    const int length = nameLength(fn);
    otv.StartStr = p;
    const int first = p + length + 1; // the blank after the name is skipped unexamined
    int right = first;
    while (right <= s.size() && ch.isNumber(s[right - 1]))
        ++right;
    otv.EndStr = p + length + (right - first);
    markResult(ch, otv, compute(fn, toNumber(s, first - 1, right - 1)));
}

QString prepareExpr(const Chars& ch, const QString& s) {
    int balance = 0;
    for (QChar c : s) {
        if (c.unicode() == '(')
            ++balance;
        else if (c.unicode() == ')')
            --balance;
    }
    if (balance != 0)
        return QStringLiteral("0");

    // An insertion never creates a new match before the place it was made, so going on after
    // it gives the same text as starting the scan again from the first position.
    QString t = s;
    static const char* const names[] = {"sin", "cos", "tan", "ctg", "log"};
    for (qsizetype i = 0; i + 3 < t.size(); ++i) {
        const QChar c = t[i];
        if (!Chars::isDigit(c) && c.unicode() != ')')
            continue;
        for (const char* name : names) {
            if (matches(t.constData() + i + 1, name, 3)) {
                t.insert(i + 1, u'*');
                break;
            }
        }
    }

    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        const QChar c = t[i];
        const QChar n = t[i + 1];
        if (!Chars::isDigit(c) && n == ch.sep) {
            t.insert(i + 1, u'0');
            continue;
        }
        const char16_t nu = n.unicode();
        if ((Chars::isDigit(c) || c.unicode() == ')') && (nu == '(' || (nu >= 'a' && nu <= 'z'))) {
            t.insert(i + 1, u'&');
            continue;
        }
        switch (c.unicode()) {
        case '*':
        case '&':
        case ' ':
        case '/':
        case '+':
        case '-':
        case '(':
            if (nu == '-')
                t[i + 1] = u'~';
            break;
        default:
            break;
        }
    }
    return t;
}

// The plainness test: Resh becomes "norm" when the text still holds an operation.
bool plainTest(const Chars& ch, TOtv& otv, QStringView text) {
    otv.Resh.clear();
    for (QChar c : text) {
        if (!ch.isPlain(c)) {
            otv.Resh = QStringLiteral("norm");
            return false;
        }
    }
    return true;
}

struct FunctionName {
    const char* text;
    Fn fn;
};
const FunctionName shortNames[] = {
    {"cos ", Fn::Cos}, {"sin ", Fn::Sin}, {"tan ", Fn::Tan}, {"ctg ", Fn::Ctg}, {"log ", Fn::Log}};
const FunctionName longNames[] = {{"cosh ", Fn::Cosh}, {"sinh ", Fn::Sinh}};

// Finds the leftmost of the names (all `length` characters long, with their blank) at or after
// `from` (0-based) in g.
template <std::size_t N>
qsizetype findFunction(const QString& g, qsizetype from, const FunctionName (&names)[N], int length,
                       Fn& fn) {
    const QChar* d = g.constData();
    for (qsizetype i = from; i + length <= g.size(); ++i) {
        for (const FunctionName& n : names) {
            if (matches(d + i, n.text, length)) {
                fn = n.fn;
                return i;
            }
        }
    }
    return -1;
}

qsizetype findOperator(const QString& g, qsizetype from, int level, Op& op) {
    for (qsizetype i = from; i < g.size(); ++i) {
        switch (g[i].unicode()) {
        case '^':
            if (level == 1) {
                op = Op::Step;
                return i;
            }
            break;
        case '&':
        case '\\':
            if (level == 2) {
                op = g[i].unicode() == '&' ? Op::Umn : Op::Drob;
                return i;
            }
            break;
        case '*':
        case '/':
            if (level == 4) {
                op = g[i].unicode() == '*' ? Op::Umn : Op::Del;
                return i;
            }
            break;
        case '+':
        case '-':
            if (level == 5) {
                op = g[i].unicode() == '+' ? Op::Sum : Op::Min;
                return i;
            }
            break;
        default:
            break;
        }
    }
    return -1;
}

// Reduces one group level by level. Every operation either throws or removes its operator, so
// the loop ends. After a replacement the text before StartStr is unchanged and held no
// operation of the level, so the search goes on from there. Level 3 looks for the four-letter
// names only when no three-letter name is left anywhere in the group; a replacement writes only
// number characters, so no three-letter name can appear again.
void reduceGroup(const Chars& ch, TOtv& otv, QString& g) {
    for (int level = 1; level <= 5; ++level) {
        qsizetype from = 0;
        qsizetype longFrom = 0;
        bool shortDone = false;
        for (;;) {
            if (level == 3) {
                Fn fn;
                qsizetype at = -1;
                if (!shortDone) {
                    at = findFunction(g, from, shortNames, 4, fn);
                    shortDone = at < 0;
                }
                if (shortDone) {
                    at = findFunction(g, longFrom, longNames, 5, fn);
                    if (at < 0)
                        break;
                }
                calcFunction(ch, otv, g, int(at) + 1, fn);
            } else {
                Op op;
                const qsizetype at = findOperator(g, from, level, op);
                if (at < 0)
                    break;
                calcOperator(ch, otv, g, int(at) + 1, op);
            }
            g.replace(otv.StartStr - 1, otv.EndStr - otv.StartStr + 1, otv.Resh);
            (shortDone && level == 3 ? longFrom : from) = otv.StartStr - 1;
        }
    }
}

[[noreturn]] void failConversion(const QString& text) {
    // The text holds parentheses, so the conversion always refuses it with its own message.
    (void)vortane::StrToFloat(text);
    throw vortane::Error(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

} // namespace

QString PrepareExpr(const QString& s) {
    return prepareExpr(Chars::current(), s);
}

QString CalcExpr(const QString& e) {
    const Chars ch = Chars::current();
    // The evaluation's own record: evaluations on several threads never share one.
    TOtv otv;
    QString E = prepareExpr(ch, QChar(u'(') + e + QChar(u')'));
    if (E.size() > MaxExprLength)
        throw vortane::Error(QStringLiteral("The expression is too long (more than %1 characters)")
                                 .arg(MaxExprLength));

    for (;;) {
        if (plainTest(ch, otv, E))
            break;
        const qsizetype close = E.indexOf(u')');
        qsizetype open = 0;
        QString g;
        if (close < 0) {
            g = E;
        } else {
            open = E.lastIndexOf(u'(', close);
            // Parentheses typed out of order can leave a ')' with no '(' before it: no group.
            if (open < 0)
                failConversion(E);
            g = E.mid(open, close - open + 1);
        }
        if (close >= 0 && plainTest(ch, otv, g)) {
            E.replace(open, g.size(), g.constData() + 1, g.size() - 2);
            continue;
        }
        const qsizetype groupLength = g.size();
        reduceGroup(ch, otv, g);
        if (g.startsWith(u'('))
            g.remove(0, 1);
        if (g.endsWith(u')'))
            g.chop(1);
        if (close < 0) {
            E = g;
            break;
        }
        E.replace(open, groupLength, g);
    }

    if (E.startsWith(u'('))
        E.remove(0, 1);
    if (E.endsWith(u')'))
        E.chop(1);
    if (E.startsWith(u'~'))
        E[0] = u'-';
    return E;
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
    return CalcExpr(substituteX(PrepareExpr(formula), x));
}

long double evaluateAt(const QString& formula, long double x) {
    return vortane::StrToFloat(evaluateText(formula, x));
}

} // namespace PreviousEvaluator
