// libFuzzer target: the curve maker's formula evaluator on any text at any x, with either
// decimal separator. It must end every evaluation with a result text or a vortane::Error.
// For shorter texts the evaluator is also compared with a literal version of its two loops
// (every insertion and every operation starts the scan again from the first character), which
// its faster resumed scans must match exactly, and the formula compiled once is compared with the
// previous, text-rewriting evaluator at x: the same text, value and message.
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "curve_maker/creation.h"
#include "curve_maker/my_math.h"
#include "tests/curve_maker/previous_evaluator/previous_evaluator.h"

#include <charconv>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Compares with the ASCII codes because QChar::isDigit would also accept the digits of other
// scripts.
bool isDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isNumber(QChar c, QChar sep) {
    return isDigit(c) || c == sep || c.unicode() == '~';
}

bool isPlain(QChar c, QChar sep) {
    return isNumber(c, sep) || c.unicode() == '(' || c.unicode() == ')';
}

// True also for an empty text. A blank, a letter or an operator, '-' included, makes it false,
// which tells literalCalc that work is left.
bool plain(const QString& t, QChar sep) {
    for (QChar c : t)
        if (!isPlain(c, sep))
            return false;
    return true;
}

// Only the counts of '(' and ')' must match, not their order: ")(" passes here, and a ')' without
// a partner before it is left for literalCalc to refuse.
QString literalPrepare(const QString& s, QChar sep) {
    int balance = 0;
    for (QChar c : s)
        balance += c == u'(' ? 1 : c == u')' ? -1 : 0;
    if (balance != 0)
        return QStringLiteral("0");
    QString t = s;
    const QStringList names = {"sin", "cos", "tan", "ctg", "log"};
restart2:
    // This pass must come before the next one, which would put '&' before the name. '&' is reduced
    // before functions and '*' after them, so "2*sin 1" takes the sine first, while "2&sin 1"
    // would multiply by a name.
    for (qsizetype i = 0; i + 3 < t.size(); ++i) {
        if ((isDigit(t[i]) || t[i] == u')') && names.contains(t.mid(i + 1, 3))) {
            t.insert(i + 1, u'*');
            goto restart2;
        }
    }
restart3:
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        const QChar c = t[i], n = t[i + 1];
        if (!isDigit(c) && n == sep) {
            t.insert(i + 1, u'0');
            goto restart3;
        }
        if ((isDigit(c) || c == u')') && (n == u'(' || (n >= u'a' && n <= u'z'))) {
            t.insert(i + 1, u'&');
            goto restart3;
        }
        // Overwrites in place, so no position moves and no restart is needed. The new '~' is then
        // the left neighbour of the next character: "3---5" becomes "3-~-5".
        if (QStringLiteral("*& /+-(").contains(c) && n == u'-')
            t[i + 1] = u'~';
    }
    return t;
}

// Reduces one group in place, one precedence level at a time. Within a level the leftmost operator
// goes first, so "8-3-2" becomes "5-2" and then "3". A negative result carries '~', so level 5
// does not take its sign for another subtraction.
void literalReduce(QString& g) {
    const char* const operators[] = {"^", "&\\", nullptr, "*/", "+-"};
    const char* const codes[][2] = {
        {"step", ""}, {"umn", "drob"}, {"", ""}, {"umn", "del"}, {"sum", "min"}};
    for (int level = 1; level <= 5; ++level) {
        for (;;) {
            qsizetype at = -1;
            MyMath::TOtv otv;
            if (level == 3) {
                QString name;
                // The blank is part of the match, so "cosh " is not found as "cos ". The longer
                // names are looked for only when no three-letter function is left anywhere in the
                // group, even if they stand further left.
                for (qsizetype i = 0; i < g.size() && at < 0; ++i)
                    for (const char* n : {"cos ", "sin ", "tan ", "ctg ", "log "})
                        if (at < 0 && g.mid(i, 4) == QLatin1String(n)) {
                            at = i;
                            name = QString::fromLatin1(n, 3);
                        }
                for (qsizetype i = 0; i < g.size() && at < 0; ++i)
                    for (const char* n : {"cosh ", "sinh "})
                        if (at < 0 && g.mid(i, 5) == QLatin1String(n)) {
                            at = i;
                            name = QString::fromLatin1(n, 4);
                        }
                if (at < 0)
                    break;
                // QLatin1String only points at the characters, so this array must outlive the
                // call.
                const QByteArray code = name.toLatin1();
                otv = MyMath::CalcFunction(g, int(at) + 1, QLatin1String(code));
            } else {
                const char* ops = operators[level - 1];
                // Without the limit of 128 the cast could turn a wider character into an operator:
                // U+012B would become '+'. NUL is excluded because strchr also finds the
                // terminator of ops.
                for (qsizetype i = 0; i < g.size() && at < 0; ++i)
                    if (g[i].unicode() < 128 && std::strchr(ops, char(g[i].unicode())) &&
                        g[i].unicode() != 0)
                        at = i;
                if (at < 0)
                    break;
                const int which = g[at] == QLatin1Char(ops[0]) ? 0 : 1;
                otv = MyMath::CalcOperator(g, int(at) + 1, QLatin1String(codes[level - 1][which]));
            }
            // The span counts from 1 and includes its end: in "(2*3)" it is 2 to 4, so three
            // characters from index 1 give way to "6".
            g.replace(otv.StartStr - 1, otv.EndStr - otv.StartStr + 1, otv.Resh);
        }
    }
}

QString literalCalc(const QString& e, QChar sep) {
    // The added parentheses give a leading minus sign or separator the left neighbour that the
    // preparation looks at. An unbalanced formula becomes "0", which is plain and ends the loop at
    // once.
    QString E = literalPrepare(QChar(u'(') + e + QChar(u')'), sep);
    if (E.size() > MyMath::MaxExprLength)
        throw vortane::Error(QStringLiteral("too long"));
    for (;;) {
        if (plain(E, sep))
            break;
        const qsizetype close = E.indexOf(u')');
        // Reached when the added parentheses paired with the formula's own: "1)+(2" becomes
        // "(1)+(2)", then "1+(2)", then "1+2", with an operator left outside any group.
        if (close < 0) {
            literalReduce(E);
            if (E.startsWith(u'('))
                E.remove(0, 1);
            if (E.endsWith(u')'))
                E.chop(1);
            break;
        }
        // The last '(' before the first ')' bounds an innermost group, so g has no parentheses
        // inside. With "(1))+((2)" the second pass finds none before the ')' and throws.
        const qsizetype open = E.lastIndexOf(u'(', close);
        if (open < 0)
            throw vortane::Error(QStringLiteral("'%1' is not a valid floating point value")
                                     .arg(vortane::quotedContent(E)));
        QString g = E.mid(open, close - open + 1);
        // Taken before the reduction changes g, because the replacement below must cover the
        // group's original span in E.
        const qsizetype length = g.size();
        if (!plain(g, sep)) {
            literalReduce(g);
            if (g.startsWith(u'('))
                g.remove(0, 1);
            if (g.endsWith(u')'))
                g.chop(1);
        } else {
            g = g.mid(1, g.size() - 2);
        }
        E.replace(open, length, g);
    }
    if (E.startsWith(u'('))
        E.remove(0, 1);
    if (E.endsWith(u')'))
        E.chop(1);
    if (E.startsWith(u'~'))
        E[0] = u'-';
    return E;
}

// A text for the report, with the characters a terminal would hide (NUL among them) escaped.
QByteArray shown(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += char(c.unicode());
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
    }
    return out;
}

// The result text, or the error's message marked as an error.
template <typename F> QString outcome(F f) {
    try {
        return f();
    } catch (const vortane::Error& e) {
        return QStringLiteral("error: ") + e.message();
    }
}

// A value exactly, sign of zero included.
QString bits(long double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9)
        return 0;
    // Byte 0: the separator; bytes 1..8: x as any double (NaN and infinities too); the rest: the
    // formula.
    const QChar sep = (data[0] & 1) ? u',' : u'.';
    // The separator is shared state that the evaluators read, so it is set before anything is
    // compiled or evaluated and must agree with the sep given to the literal version.
    vortane::setDecimalSeparator(sep);
    double x = 0;
    // Copied bytewise because data + 1 need not be aligned for a double.
    std::memcpy(&x, data + 1, sizeof x);
    const QString formula =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9));
    // Runs at any length and drops the result; an exception of another type escapes and ends the
    // run.
    try {
        (void)vortane::tryStrToFloat(vortane::curve_maker::evaluateText(formula, x));
    } catch (const vortane::Error&) {
    }
    if (formula.size() <= 4000) {
        const vortane::curve_maker::CurveFormula compiled(formula);
        const QString wantText = outcome([&] { return PreviousEvaluator::evaluateText(formula, x); });
        const QString gotText = outcome([&] { return compiled.textAt(x); });
        const QString want = outcome([&] { return bits(PreviousEvaluator::evaluateAt(formula, x)); });
        const QString got = outcome([&] { return bits(compiled.valueAt(x)); });
        if (gotText != wantText || got != want) {
            std::fprintf(stderr, "compiled: '%s' / %s but the previous evaluator gives '%s' / %s\n",
                         shown(gotText).constData(), shown(got).constData(),
                         shown(wantText).constData(), shown(want).constData());
            __builtin_trap();
        }
    }
    // The formula as the evaluator's own text, without the preparation of the window.
    const QString fast = outcome([&] { return MyMath::CalcExpr(formula); });
    // The literal version rescans from the start after each change, so its time grows at least
    // with the square of the length; the limit keeps one input quick.
    if (formula.size() <= 2000) {
        if (MyMath::PrepareExpr(formula) != literalPrepare(formula, sep)) {
            std::fprintf(stderr, "PrepareExpr differs from the literal scan\n");
            __builtin_trap();
        }
        const QString slow = outcome([&] { return literalCalc(formula, sep); });
        // A refusal for length is exempt, so its wording need not match that of literalCalc.
        if (fast != slow && !fast.contains(QLatin1String("too long"))) {
            std::fprintf(stderr, "CalcExpr: '%s' but the literal version gives '%s'\n",
                         shown(fast).constData(), shown(slow).constData());
            __builtin_trap();
        }
    }
    return 0;
}
