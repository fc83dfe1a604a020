// vortane column: prints the array a Schedule curve of a column is drawn from, before scaling:
// the column's values, or its least-squares or spline smoothing, or their derivative.
#include "cli_common.h"

#include "column_values.h"
#include "lsm.h"
#include "number_text.h"
#include "spline.h"
#include "vortane_error.h"

#include <cstdio>
#include <string>

namespace vortane::cli {

namespace {

int takeInteger(const QString& text, const char* what) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw UsageError{
            QStringLiteral("%1 must be an integer, not '%2'").arg(QLatin1String(what), text)};
    return value;
}

} // namespace

int runColumn(const QStringList& arguments, Io& io) {
    QStringList args = arguments;
    const QString kind = takeAsOption(args);
    bool lsm = false, useSpline = false, derivative = false;
    int degree = 0;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == u"--lsm") {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("--lsm needs a DEGREE from 1 to 10")};
            lsm = true;
            degree = takeInteger(args.at(++i), "DEGREE");
            if (degree < 1 || degree > 10)
                throw UsageError{QStringLiteral("DEGREE must be from 1 to 10, not %1").arg(degree)};
        } else if (a == u"--spline") {
            useSpline = true;
        } else if (a == u"--derivative") {
            derivative = true;
        } else if (a.startsWith(u"--")) {
            throw UsageError{QStringLiteral("unknown option '%1'").arg(a)};
        } else {
            positional << a;
        }
    }
    if (positional.size() != 2)
        throw UsageError{QStringLiteral("column needs a FILE and a COLUMN")};
    if (lsm && useSpline)
        throw UsageError{QStringLiteral("give either --lsm or --spline, not both")};
    if (derivative && !lsm && !useSpline)
        throw UsageError{QStringLiteral("--derivative needs --lsm or --spline")};
    const int column = takeInteger(positional.at(1), "COLUMN");
    if (column < 0)
        throw UsageError{QStringLiteral("COLUMN must not be negative")};

    TableStore table;
    readTableAs(kind, positional.at(0), table);
    if (column >= table.columnCount())
        throw Error(QStringLiteral("column %1 is out of range: the table has %2 column(s), from 0")
                        .arg(column)
                        .arg(table.columnCount()));

    analysis::AnalysisState state;
    if (!analysis::CM(state, table, column))
        throw Error(analysis::noNumberMessage());
    const TArray* values = &state.ColumnValues;
    if (lsm) {
        analysis::mnk(state, degree);
        values = derivative ? &state.LsmDerivatives : &state.LsmValues;
    } else if (useSpline) {
        analysis::spline(state);
        values = derivative ? &state.SplineDerivatives : &state.SplineValues;
    }

    // Up to millions of lines: write the bytes straight to the stream's file.
    io.out.flush();
    std::string buffer;
    buffer.reserve(1 << 20);
    for (double v : *values) {
        buffer.append(FloatToStr(v).toStdString());
        buffer.push_back('\n');
        if (buffer.size() >= (1 << 20)) {
            std::fwrite(buffer.data(), 1, buffer.size(), stdout);
            buffer.clear();
        }
    }
    std::fwrite(buffer.data(), 1, buffer.size(), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace vortane::cli
