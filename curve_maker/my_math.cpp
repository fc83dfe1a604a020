#include "curve_maker/my_math.h"

#include "common/number_text.h"
#include "common/vortane_error.h"

#include <QCoreApplication>
#include <QVarLengthArray>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace MyMath {

const char* const DivisionByZeroText = QT_TRANSLATE_NOOP("MyMath", "Floating point division by zero");
const char* const InvalidOperationText =
    QT_TRANSLATE_NOOP("MyMath", "Invalid floating point operation");
const char* const OverflowText = vortane::FloatingPointOverflowText;
// The overflow text is shared with the smoothing; the evaluator translates it in its own context.
[[maybe_unused]] constexpr const char* OverflowMark =
    QT_TRANSLATE_NOOP("MyMath", "Floating point overflow");

namespace {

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
    // The texts are marked where they are defined; the overflow text is the smoothing's too.
    throw vortane::Error(QCoreApplication::translate("MyMath", message));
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

[[noreturn]] void failTooLong() {
    throw vortane::Error(QCoreApplication::translate(
        "MyMath", "The expression is too long (more than %n characters)", nullptr, MaxExprLength));
}

[[noreturn]] void failConversion(const QString& text) {
    // The text holds parentheses, so the conversion always refuses it with its own message.
    (void)vortane::StrToFloat(text);
    throw vortane::Error(
        QCoreApplication::translate("MyMath", "'%1' is not a valid floating point value").arg(text));
}

bool parseOp(QLatin1String code, Op& op) {
    static const struct {
        const char* code;
        Op op;
    } codes[] = {{"step", Op::Step}, {"umn", Op::Umn}, {"del", Op::Del},
                 {"drob", Op::Drob}, {"sum", Op::Sum}, {"min", Op::Min}};
    for (const auto& c : codes) {
        if (code == QLatin1String(c.code)) {
            op = c.op;
            return true;
        }
    }
    return false;
}

bool parseFn(QLatin1String code, Fn& fn) {
    static const struct {
        const char* code;
        Fn fn;
    } codes[] = {{"cos", Fn::Cos}, {"sin", Fn::Sin},   {"tan", Fn::Tan},  {"ctg", Fn::Ctg},
                 {"log", Fn::Log}, {"cosh", Fn::Cosh}, {"sinh", Fn::Sinh}};
    for (const auto& c : codes) {
        if (code == QLatin1String(c.code)) {
            fn = c.fn;
            return true;
        }
    }
    return false;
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
        failTooLong();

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

TOtv CalcOperator(const QString& s, int p, QLatin1String code) {
    Op op;
    if (!parseOp(code, op) || p < 1 || p > s.size())
        throw vortane::Error(QCoreApplication::translate("MyMath", "Unknown operation '%1'").arg(code));
    TOtv otv;
    calcOperator(Chars::current(), otv, s, p, op);
    return otv;
}

TOtv CalcFunction(const QString& s, int p, QLatin1String code) {
    Fn fn;
    if (!parseFn(code, fn) || p < 1 || p > s.size())
        throw vortane::Error(QCoreApplication::translate("MyMath", "Unknown function '%1'").arg(code));
    TOtv otv;
    calcFunction(Chars::current(), otv, s, p, fn);
    return otv;
}

TOtv ExpandExp(const QString& s, int p) {
    if (p < 1 || p > s.size())
        throw vortane::Error(QCoreApplication::translate("MyMath", "No exponent in '%1'").arg(s));
    TOtv otv;
    expandExp(Chars::current(), otv, s, p);
    return otv;
}

void TrimZeros(TOtv& otv) {
    trimZeros(otv, Chars::current());
}

// ---- The compiled evaluation ----

namespace {

// The text of a formula as the compiler reduces it: the formula's UTF-16 units, and above them
// the pieces whose text is known only at a point: x, and the result of each operation. Each
// piece is one character here and a run of number characters at the point.
using SymText = std::u32string;
constexpr char32_t XPiece = 0x110000;
constexpr char32_t FirstResult = 0x110001;

struct SymChars {
    char32_t sep;

    // The text of x begins and ends with a digit, which is all the preparation looks at.
    static bool isDigit(char32_t c) { return (c >= '0' && c <= '9') || c == XPiece; }
    bool isNumber(char32_t c) const {
        return (c >= '0' && c <= '9') || c == sep || c == '~' || c >= XPiece;
    }
    bool isPlain(char32_t c) const { return isNumber(c) || c == '(' || c == ')'; }
    bool plain(const SymText& t) const {
        for (char32_t c : t)
            if (!isPlain(c))
                return false;
        return true;
    }
};

bool matchesSym(const char32_t* p, const char* lit, int n) {
    for (int k = 0; k < n; ++k) {
        if (p[k] != static_cast<unsigned char>(lit[k]))
            return false;
    }
    return true;
}

// prepareExpr on the compiler's text.
SymText prepareSym(const SymChars& ch, SymText t) {
    int balance = 0;
    for (char32_t c : t) {
        if (c == '(')
            ++balance;
        else if (c == ')')
            --balance;
    }
    if (balance != 0)
        return U"0";
    static const char* const names[] = {"sin", "cos", "tan", "ctg", "log"};
    for (std::size_t i = 0; i + 3 < t.size(); ++i) {
        const char32_t c = t[i];
        if (!SymChars::isDigit(c) && c != ')')
            continue;
        for (const char* name : names) {
            if (matchesSym(t.data() + i + 1, name, 3)) {
                t.insert(i + 1, 1, U'*');
                break;
            }
        }
    }
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const char32_t c = t[i];
        const char32_t n = t[i + 1];
        if (!SymChars::isDigit(c) && n == ch.sep) {
            t.insert(i + 1, 1, U'0');
            continue;
        }
        if ((SymChars::isDigit(c) || c == ')') && (n == '(' || (n >= 'a' && n <= 'z'))) {
            t.insert(i + 1, 1, U'&');
            continue;
        }
        switch (c) {
        case '*':
        case '&':
        case ' ':
        case '/':
        case '+':
        case '-':
        case '(':
            if (n == '-')
                t[i + 1] = U'~';
            break;
        default:
            break;
        }
    }
    return t;
}

// A number text an operation converts: what is known of it before any point is evaluated.
struct Operand {
    // NegX and NegResult: '~' before x or before a result.
    enum class Kind : unsigned char { Result, X, NegResult, NegX, Constant, Text };
    Kind kind = Kind::Constant;
    std::size_t result = 0;  // Result: the operation's index
    long double value = 0;   // Constant: the value, when `converts`
    bool converts = true;    // Constant: whether the text is a number
    bool allTildes = true;   // every '~' is a minus sign (operations); else the first only
    SymText text;            // Constant and Text: the characters
};

Operand makeOperand(const SymText& t, bool allTildes) {
    Operand o;
    o.text = t;
    o.allTildes = allTildes;
    if (t.size() == 1 && t[0] == XPiece) {
        o.kind = Operand::Kind::X;
        return o;
    }
    if (t.size() == 1 && t[0] >= FirstResult) {
        o.kind = Operand::Kind::Result;
        o.result = t[0] - FirstResult;
        return o;
    }
    if (t.size() == 2 && t[0] == '~' && t[1] == XPiece) {
        o.kind = Operand::Kind::NegX;
        return o;
    }
    if (t.size() == 2 && t[0] == '~' && t[1] >= FirstResult) {
        o.kind = Operand::Kind::NegResult;
        o.result = t[1] - FirstResult;
        return o;
    }
    for (char32_t c : t) {
        if (c >= XPiece) {
            o.kind = Operand::Kind::Text;
            return o;
        }
    }
    o.kind = Operand::Kind::Constant;
    QString text;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        text += (c == '~' && (allTildes || i == 0)) ? QChar(u'-') : QChar(char16_t(c));
    }
    const std::optional<long double> v = vortane::tryStrToFloat(text);
    o.converts = v.has_value();
    o.value = v.value_or(0);
    return o;
}

struct Step {
    bool function = false;
    Op op = Op::Sum;
    Fn fn = Fn::Sin;
    Operand left;  // operators only
    Operand right; // the right operand, or the function's argument
};

} // namespace

struct CompiledExpr::Program {
    SymChars ch{'.'};
    QChar sep;
    std::vector<Step> steps;
    std::size_t length = 0;  // of the prepared text, x counted as one character
    std::size_t xCount = 0;  // the x's in it
    bool fails = false;      // the reduction ends in the conversion error of `ending`
    SymText ending;          // the text left (or the text refused)
    Operand result;          // the text left, as a number
};

namespace {

using Program = CompiledExpr::Program;

std::size_t addStep(Program& prog, Step step) {
    prog.steps.push_back(std::move(step));
    return prog.steps.size() - 1;
}

void calcOperatorSym(Program& prog, SymText& g, std::size_t p, Op op) {
    const SymChars& ch = prog.ch;
    std::size_t left = p - 1;
    while (left >= 1 && ch.isNumber(g[left - 1]))
        --left;
    std::size_t right = p + 1;
    while (right <= g.size() && ch.isNumber(g[right - 1]))
        ++right;
    Step step;
    step.op = op;
    step.left = makeOperand(g.substr(left, p - 1 - left), true);
    step.right = makeOperand(g.substr(p, right - 1 - p), true);
    const std::size_t k = addStep(prog, std::move(step));
    g.replace(left, right - 1 - left, 1, char32_t(FirstResult + k));
}

void calcFunctionSym(Program& prog, SymText& g, std::size_t p, Fn fn) {
    const SymChars& ch = prog.ch;
    const std::size_t length = std::size_t(nameLength(fn));
    const std::size_t first = p + length + 1;
    std::size_t right = first;
    while (right <= g.size() && ch.isNumber(g[right - 1]))
        ++right;
    Step step;
    step.function = true;
    step.fn = fn;
    step.right = makeOperand(g.substr(first - 1, right - first), true);
    const std::size_t k = addStep(prog, std::move(step));
    g.replace(p - 1, length + 1 + (right - first), 1, char32_t(FirstResult + k));
}

template <std::size_t N>
std::size_t findFunctionSym(const SymText& g, std::size_t from, const FunctionName (&names)[N],
                            int length, Fn& fn) {
    for (std::size_t i = from; i + std::size_t(length) <= g.size(); ++i) {
        for (const FunctionName& n : names) {
            if (matchesSym(g.data() + i, n.text, length)) {
                fn = n.fn;
                return i;
            }
        }
    }
    return SymText::npos;
}

std::size_t findOperatorSym(const SymText& g, std::size_t from, int level, Op& op) {
    for (std::size_t i = from; i < g.size(); ++i) {
        switch (g[i]) {
        case '^':
            if (level == 1) {
                op = Op::Step;
                return i;
            }
            break;
        case '&':
        case '\\':
            if (level == 2) {
                op = g[i] == '&' ? Op::Umn : Op::Drob;
                return i;
            }
            break;
        case '*':
        case '/':
            if (level == 4) {
                op = g[i] == '*' ? Op::Umn : Op::Del;
                return i;
            }
            break;
        case '+':
        case '-':
            if (level == 5) {
                op = g[i] == '+' ? Op::Sum : Op::Min;
                return i;
            }
            break;
        default:
            break;
        }
    }
    return SymText::npos;
}

// reduceGroup on the compiler's text: every replacement is one result character, which keeps
// every search position where the reducer has it in the text of the point.
void reduceSym(Program& prog, SymText& g) {
    for (int level = 1; level <= 5; ++level) {
        std::size_t from = 0;
        std::size_t longFrom = 0;
        bool shortDone = false;
        for (;;) {
            std::size_t at = SymText::npos;
            if (level == 3) {
                Fn fn;
                if (!shortDone) {
                    at = findFunctionSym(g, from, shortNames, 4, fn);
                    shortDone = at == SymText::npos;
                }
                if (shortDone) {
                    at = findFunctionSym(g, longFrom, longNames, 5, fn);
                    if (at == SymText::npos)
                        break;
                }
                calcFunctionSym(prog, g, at + 1, fn);
                (shortDone ? longFrom : from) = at;
            } else {
                Op op;
                at = findOperatorSym(g, from, level, op);
                if (at == SymText::npos)
                    break;
                std::size_t start = at;
                while (start >= 1 && prog.ch.isNumber(g[start - 1]))
                    --start;
                calcOperatorSym(prog, g, at + 1, op);
                from = start;
            }
        }
    }
}

// Compiles the prepared formula for an x written in plain digits, after a minus sign when
// `negative`: the preparation inside CalcExpr sees the sign and either makes it the number's
// '~' or leaves it a subtraction.
void compileInto(Program& prog, const QString& prepared, bool negative) {
    SymText e;
    e.reserve(std::size_t(prepared.size()) + 2);
    e += U'(';
    for (QChar c : prepared) {
        if (c.unicode() == 'x' || c.unicode() == 'X') {
            if (negative)
                e += U'-';
            e += XPiece;
        } else {
            e += char32_t(c.unicode());
        }
    }
    e += U')';
    SymText E = prepareSym(prog.ch, std::move(e));
    prog.length = E.size();
    for (char32_t c : E)
        prog.xCount += c == XPiece;

    for (;;) {
        if (prog.ch.plain(E))
            break;
        const std::size_t close = E.find(U')');
        std::size_t open = 0;
        SymText g;
        if (close == SymText::npos) {
            g = E;
        } else {
            open = E.rfind(U'(', close);
            if (open == SymText::npos) {
                prog.fails = true;
                prog.ending = E;
                return;
            }
            g = E.substr(open, close - open + 1);
        }
        if (close != SymText::npos && prog.ch.plain(g)) {
            E.replace(open, g.size(), g, 1, g.size() - 2);
            continue;
        }
        const std::size_t groupLength = g.size();
        reduceSym(prog, g);
        if (!g.empty() && g.front() == '(')
            g.erase(0, 1);
        if (!g.empty() && g.back() == ')')
            g.pop_back();
        if (close == SymText::npos) {
            E = g;
            break;
        }
        E.replace(open, groupLength, g);
    }
    if (!E.empty() && E.front() == '(')
        E.erase(0, 1);
    if (!E.empty() && E.back() == ')')
        E.pop_back();
    prog.ending = E;
    prog.result = makeOperand(E, false);
}

// Powers of ten; exact up to 10^27, correctly rounded beyond.
struct Powers {
    long double p[64];
    Powers() {
        for (int k = 0; k < 64; ++k)
            p[k] = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
    }
};
const Powers powers;
constexpr int exactPowers = 27;

static_assert(std::numeric_limits<long double>::digits == 64,
              "the extended format is the x87 one: 64 mantissa bits, 15 exponent bits");

// The fields of an extended value: the mantissa with its leading bit, and the biased exponent.
struct Extended {
    std::uint64_t mantissa;
    std::uint16_t signExponent;
};

Extended fieldsOf(long double v) {
    Extended e{};
    std::memcpy(&e, &v, sizeof e);
    return e;
}

inline bool roundFifteen(long double magnitude, std::uint64_t& digits, int& exponent) {
    if (!(magnitude > 0) || std::isinf(magnitude))
        return false;
    // The power of ten of the first digit, from the binary exponent (log10(2) ~ 78913 / 2^18);
    // corrected below.
    const int binary = int(fieldsOf(magnitude).signExponent & 0x7fff) - 16383;
    int k = (binary * 78913) >> 18;
    long double n = 0;
    for (int tries = 0;; ++tries) {
        const int s = 14 - k;
        if (s > 63 || -s > 63 || tries > 3)
            return false;
        n = s >= 0 ? magnitude * powers.p[s] : magnitude / powers.p[-s];
        if (n < 1e14L)
            --k;
        else if (n >= 1e15L)
            ++k;
        else
            break;
    }
    // Adding 2^63 leaves units as the last binary digit: the sum is n rounded to the nearest
    // integer, which its mantissa holds above 2^63.
    constexpr long double two63 = 9223372036854775808.0L;
    const long double shifted = n + two63;
    const long double fraction = n - (shifted - two63);
    // n lies within two roundings (below 2^-12) of the exact scaled value: unless it is that near
    // the middle of two integers, it rounds as the exact value does. Near 10^14 and 10^15 both
    // sides of the power round to the same text.
    if (std::fabs(fraction) > 0.5L - 1e-3L)
        return false;
    digits = fieldsOf(shifted).mantissa - (std::uint64_t(1) << 63);
    exponent = k;
    if (digits == 1'000'000'000'000'000ULL) {
        digits /= 10;
        ++exponent;
    }
    return true;
}

// digits * 10^(exponent - 14), correctly rounded, as the conversion of the digits' text gives it:
// one multiplication or division of exact operands rounds once. False beyond the exact powers.
inline bool fromFifteen(std::uint64_t digits, int exponent, long double& value) {
    int q = exponent - 14;
    while (-q > exactPowers && digits % 10 == 0) {
        digits /= 10;
        ++q;
    }
    if (q > exactPowers || -q > exactPowers)
        return false;
    const auto m = static_cast<long double>(digits);
    value = q >= 0 ? m * powers.p[q] : m / powers.p[-q];
    return true;
}

// The value of a result's text: what the next operation converts (markResult, then '~' read as
// '-'). Zero beyond the plain range of expandExp; otherwise the 15 digits themselves.
long double resultValue(const Chars& ch, long double v) {
    if (v == 0)
        return 0;
    std::uint64_t digits = 0;
    int exponent = 0;
    long double value = 0;
    if (roundFifteen(std::fabs(v), digits, exponent)) {
        if (exponent > 30 || exponent < -30)
            return 0;
        if (fromFifteen(digits, exponent, value))
            return v < 0 ? -value : value;
    }
    TOtv otv;
    markResult(ch, otv, v);
    return toNumber(otv.Resh, 0, int(otv.Resh.size()));
}

QString resultText(const Chars& ch, long double v) {
    TOtv otv;
    markResult(ch, otv, v);
    return otv.Resh;
}

// One point: x, its text when a piece needs it, and the results so far.
struct Point {
    long double x = 0;
    long double xValue = 0;
    QString xText;
    bool xTextMade = false;
    QVarLengthArray<long double, 32> raw;   // each operation's value as computed
    QVarLengthArray<long double, 32> value; // and as its text converts

    const QString& text() {
        if (!xTextMade) {
            xText = vortane::FloatToStr(x);
            xTextMade = true;
        }
        return xText;
    }
};

// The characters of a compiler's text at a point.
QString textOf(const Chars& ch, Point& pt, const SymText& t, bool tildes, bool firstTilde) {
    QString out;
    for (char32_t c : t) {
        if (c == XPiece)
            out += pt.text();
        else if (c >= FirstResult)
            out += resultText(ch, pt.raw[qsizetype(c - FirstResult)]);
        else
            out += QChar(char16_t(c));
    }
    if (tildes)
        out.replace(u'~', u'-');
    else if (firstTilde && out.startsWith(u'~'))
        out[0] = u'-';
    return out;
}

long double valueOf(const Chars& ch, Point& pt, const Operand& o) {
    switch (o.kind) {
    case Operand::Kind::Result:
        return pt.value[qsizetype(o.result)];
    case Operand::Kind::X:
        return pt.xValue;
    case Operand::Kind::NegX:
        return -pt.xValue;
    case Operand::Kind::NegResult: {
        // A negative result's text begins with its own '~' (unless it became "0"), and two
        // minus signs are no number.
        const auto k = qsizetype(o.result);
        if (pt.raw[k] < 0 && pt.value[k] != 0)
            break;
        return -pt.value[k];
    }
    case Operand::Kind::Constant:
        if (o.converts)
            return o.value;
        break;
    case Operand::Kind::Text:
        break;
    }
    const QString text = textOf(ch, pt, o.text, o.allTildes, true);
    return checked(vortane::StrToFloat(text));
}

// How x is written: in plain digits (no exponent), with a minus sign or without, or otherwise.
enum class XShape { Plain, Negative, Other };

// The shape of x's text, and the value of its digits (without the sign) as they convert.
XShape shapeOf(long double x, long double& value) {
    if (x == 0) {
        value = 0;
        return XShape::Plain;
    }
    std::uint64_t digits = 0;
    int exponent = 0;
    const long double magnitude = std::fabs(x);
    if (roundFifteen(magnitude, digits, exponent)) {
        if (exponent < -4 || exponent >= 15 || !fromFifteen(digits, exponent, value))
            return XShape::Other;
        return x < 0 ? XShape::Negative : XShape::Plain;
    }
    if (std::isnan(x) || std::isinf(x))
        return XShape::Other;
    const QString text = vortane::FloatToStr(magnitude);
    for (QChar c : text)
        if (!Chars::isDigit(c) && c != vortane::decimalSeparator())
            return XShape::Other;
    value = vortane::StrToFloat(text);
    return x < 0 ? XShape::Negative : XShape::Plain;
}

} // namespace

bool fifteenDigits(long double magnitude, std::uint64_t& digits, int& exponent) {
    return roundFifteen(magnitude, digits, exponent);
}

QString substituteText(const QString& prepared, const QString& text) {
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

CompiledExpr::CompiledExpr(const QString& prepared) : prepared_(prepared) {
    for (bool negative : {false, true}) {
        auto prog = std::make_shared<Program>();
        prog->sep = vortane::decimalSeparator();
        prog->ch = SymChars{char32_t(prog->sep.unicode())};
        compileInto(*prog, prepared, negative);
        (negative ? negative_ : program_) = std::move(prog);
    }
}

CompiledExpr::~CompiledExpr() = default;
CompiledExpr::CompiledExpr(const CompiledExpr&) = default;
CompiledExpr& CompiledExpr::operator=(const CompiledExpr&) = default;

int CompiledExpr::operationCount() const {
    return int(program_->steps.size());
}

namespace {

// Runs the program for x's shape at x; the text left is put in `text` when asked for, else its
// value is returned. Nothing when x must go through CalcExpr.
std::optional<long double> run(const Program& positive, const Program& negative, long double x,
                               QString* text) {
    if (vortane::decimalSeparator() != positive.sep)
        return std::nullopt;
    Point pt;
    // x stands for the digits; a minus sign before them is in the program.
    pt.x = std::fabs(x);
    const XShape shape = shapeOf(x, pt.xValue);
    if (shape == XShape::Other)
        return std::nullopt;
    const Program& prog = shape == XShape::Negative ? negative : positive;
    const Chars ch{prog.sep};
    // The text of x is at most "0,0001" and 15 digits long.
    if (prog.length + prog.xCount * 21 > std::size_t(MaxExprLength) &&
        prog.length + prog.xCount * std::size_t(pt.text().size() - 1) > std::size_t(MaxExprLength))
        failTooLong();
    const std::size_t n = prog.steps.size();
    pt.raw.resize(qsizetype(n));
    pt.value.resize(qsizetype(n));
    for (std::size_t k = 0; k < n; ++k) {
        const Step& step = prog.steps[k];
        long double v = 0;
        if (step.function) {
            v = compute(step.fn, valueOf(ch, pt, step.right));
        } else {
            const long double l = valueOf(ch, pt, step.left);
            v = compute(step.op, l, valueOf(ch, pt, step.right));
        }
        pt.raw[qsizetype(k)] = v;
        pt.value[qsizetype(k)] = resultValue(ch, v);
    }
    if (prog.fails)
        failConversion(textOf(ch, pt, prog.ending, false, false));
    if (text) {
        *text = textOf(ch, pt, prog.ending, false, true);
        return 0;
    }
    // The conversion of the text left never gives an infinity or NaN, which valueOf refuses.
    return valueOf(ch, pt, prog.result);
}

} // namespace

long double CompiledExpr::valueAt(long double x) const {
    if (const std::optional<long double> v = run(*program_, *negative_, x, nullptr))
        return *v;
    return vortane::StrToFloat(CalcExpr(substituteText(prepared_, vortane::FloatToStr(x))));
}

QString CompiledExpr::textAt(long double x) const {
    QString text;
    if (run(*program_, *negative_, x, &text))
        return text;
    return CalcExpr(substituteText(prepared_, vortane::FloatToStr(x)));
}

} // namespace MyMath
