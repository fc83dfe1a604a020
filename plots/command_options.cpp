/*
 * Takes options out of the argument list in place, so that what stays behind is left for the
 * command's operands. The readers look only before the first "--", whose position is looked up
 * again rather than kept, because each removal shifts it. Wrong usage leaves as a UsageError, at
 * times with some options already removed, so the list is not whole after a throw.
 */
#include "plots/command_options.h"

namespace vortane::plots {

qsizetype endOfOptions(const QStringList& args) {
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    return end < 0 ? args.size() : end;
}

QString takeAsOption(QStringList& args) {
    const qsizetype i = args.indexOf(QStringLiteral("--as"));
    if (i < 0 || i >= endOfOptions(args))
        return {};
    // In "--as -- x.csv" the "--" is not taken for the kind: the option counts as having no value.
    if (i + 1 >= endOfOptions(args))
        throw UsageError{QStringLiteral("--as needs one of vsdb, txt, workbook, csv, ods")};
    QString kind = args.at(i + 1);
    args.remove(i, 2);
    if (!tableKindNamed(kind))
        throw UsageError{
            QStringLiteral("unknown table kind '%1' (vsdb, txt, workbook, csv or ods)").arg(kind)};
    return kind;
}

int takeInteger(const QString& text, const char* what) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw UsageError{
            QStringLiteral("%1 must be an integer, not '%2'").arg(QLatin1String(what), text)};
    return value;
}

SmoothingOptions takeSmoothingOptions(QStringList& args) {
    SmoothingOptions s;
    bool lsm = false, spline = false;
    // i moves on only past an argument that stays, since after a removal the next one already sits
    // at i. A repeated --lsm is accepted and the last DEGREE counts.
    for (qsizetype i = 0; i < endOfOptions(args);) {
        const QString a = args.at(i);
        if (a == u"--lsm") {
            if (i + 1 >= endOfOptions(args))
                throw UsageError{QStringLiteral("--lsm needs a DEGREE from 1 to 10")};
            lsm = true;
            s.degree = takeInteger(args.at(i + 1), "DEGREE");
            if (s.degree < 1 || s.degree > 10)
                throw UsageError{
                    QStringLiteral("DEGREE must be from 1 to 10, not %1").arg(s.degree)};
            args.remove(i, 2);
        } else if (a == u"--spline" || a == u"--derivative") {
            (a == u"--spline" ? spline : s.derivative) = true;
            args.remove(i);
        } else {
            ++i;
        }
    }
    // Checked after the loop, so the options may come in any order.
    if (lsm && spline)
        throw UsageError{QStringLiteral("give either --lsm or --spline, not both")};
    if (s.derivative && !lsm && !spline)
        throw UsageError{QStringLiteral("--derivative needs --lsm or --spline")};
    s.smoothing = lsm      ? analysis::Smoothing::Lsm
                  : spline ? analysis::Smoothing::Spline
                           : analysis::Smoothing::None;
    return s;
}

TableKind tableKindFor(const QString& kind, const QString& path) {
    // A kind given by name is decisive: an unknown one ends in the error below and the extension
    // is not tried.
    if (!kind.isEmpty()) {
        if (const auto named = tableKindNamed(kind))
            return *named;
    } else if (const auto byExtension = tableKindOfExtension(path)) {
        return *byExtension;
    }
    throw UsageError{QStringLiteral("cannot tell the kind of '%1' from its extension: "
                                    "give --as vsdb|txt|workbook|csv|ods")
                         .arg(path)};
}

} // namespace vortane::plots
