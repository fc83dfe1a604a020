#include "cli_common.h"

#include "table_formats.h"
#include "vortane_error.h"
#include "workbook/workbook.h"

#include <QFileInfo>

namespace vortane::cli {

QString takeAsOption(QStringList& args)
{
    const qsizetype i = args.indexOf(QStringLiteral("--as"));
    if (i < 0)
        return {};
    if (i + 1 >= args.size())
        throw UsageError{QStringLiteral("--as needs one of vsdb, txt, workbook")};
    QString kind = args.at(i + 1);
    args.remove(i, 2);
    if (kind != u"vsdb" && kind != u"txt" && kind != u"workbook")
        throw UsageError{QStringLiteral("unknown table kind '%1' (vsdb, txt or workbook)").arg(kind)};
    return kind;
}

void readTableAs(const QString& kind, const QString& path, TableStore& table)
{
    QString k = kind;
    if (k.isEmpty()) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == u"vsdb")
            k = QStringLiteral("vsdb");
        else if (suffix == u"txt")
            k = QStringLiteral("txt");
        else if (suffix == u"xlsx" || suffix == u"xls")
            k = QStringLiteral("workbook");
        else
            throw UsageError{QStringLiteral("cannot tell the kind of '%1' from its extension: "
                                            "give --as vsdb|txt|workbook")
                                 .arg(path)};
    }
    table.clear();
    if (k == u"vsdb")
        readDataBase(path, table);
    else if (k == u"txt")
        readTextTable(path, table);
    else
        LoadWorkbookToGrid(table, path);
}

} // namespace vortane::cli
