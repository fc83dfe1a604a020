#include "cli/cli_common.h"

#include "common/vortane_error.h"

namespace vortane::cli {

void readTableAs(const QString& kind, const QString& path, TableStore& table) {
    const TableKind k = tableKindFor(kind, path);
    table.clear();
    readTable(k, path, table);
}

} // namespace vortane::cli
