#include "cli/cli_common.h"

#include "common/vortane_error.h"

namespace vortane::cli {

void readTableOfKind(TableKind kind, const QString& path, TableStore& table) {
    // An empty file would otherwise end in a reader's bare index error, or print nothing and
    // succeed: a script is told, as the windows tell the user.
    if (fileHoldsNoTable(kind, path))
        throw Error(noTableMessage(path));
    table.clear();
    readTable(kind, path, table);
    if (tableHoldsNoText(table))
        throw Error(noTableMessage(path));
}

void readTableAs(const QString& kind, const QString& path, TableStore& table) {
    readTableOfKind(tableKindFor(kind, path), path, table);
}

} // namespace vortane::cli
