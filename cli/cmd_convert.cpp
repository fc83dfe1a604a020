// vortane convert: reads a table and writes it as a .vsdb data base or a workbook.
#include "cli/cli_common.h"

#include "common/table_formats.h"
#include "common/vortane_error.h"
#include "common/workbook/workbook.h"

#include <QCoreApplication>

namespace vortane::cli {

int runConvert(const QStringList& arguments, Io& io) {
    QStringList options = arguments;
    const QString kind = takeAsOption(options);
    const QStringList args = plots::operandsOf(options, [](const QString&) { return false; });
    if (args.size() != 2)
        throw UsageError{QStringLiteral("convert needs IN and OUT")};
    const QString& out = args.at(1);
    const bool toDataBase = out.endsWith(u".vsdb", Qt::CaseInsensitive);
    const bool toWorkbook =
        out.endsWith(u".xlsx", Qt::CaseInsensitive) || out.endsWith(u".xls", Qt::CaseInsensitive);
    if (!toDataBase && !toWorkbook)
        throw Error(
            QCoreApplication::translate("Cli", "'%1': the output must end in .vsdb, .xlsx or .xls")
                .arg(out));

    TableStore table;
    readTableAs(kind, args.at(0), table, io.err);
    if (toDataBase)
        writeDataBase(out, table);
    else
        SaveGridToWorkbook(table, out);
    (void)io;
    return 0;
}

} // namespace vortane::cli
