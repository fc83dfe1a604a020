#include "cli/cli_common.h"

#include "common/vortane_error.h"

namespace vortane::cli {

void readTableOfKind(TableKind kind, const QString& path, TableStore& table, QTextStream& err) {
    // An empty file would otherwise end in a reader's bare index error, or print nothing and
    // succeed: a script is told, as the windows tell the user.
    if (fileHoldsNoTable(kind, path))
        throw Error(noTableMessage(path));
    table.clear();
    const ReadNotes notes = readTable(kind, path, table);
    if (tableHoldsNoText(table))
        throw Error(noTableMessage(path));
    // The table is what the file holds, but not all the file means: said, and the command goes on
    // with its exit status unchanged.
    if (!notes.empty())
        err << "vortane: warning: " << readNotesWarning(notes) << "\n" << Qt::flush;
}

void readTableAs(const QString& kind, const QString& path, TableStore& table, QTextStream& err) {
    readTableOfKind(tableKindFor(kind, path), path, table, err);
}

} // namespace vortane::cli
