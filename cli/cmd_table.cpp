// vortane table: prints a table as the programs read it, one row per line, cells split by TAB.
#include "cli/cli_common.h"

#include <cstdio>
#include <string>

namespace vortane::cli {

int runTable(const QStringList& arguments, Io& io) {
    QStringList args = arguments;
    const QString kind = takeAsOption(args);
    if (args.size() != 1)
        throw UsageError{QStringLiteral("table needs exactly one FILE")};
    TableStore table;
    readTableAs(kind, args.first(), table);

    // Millions of cells: write the UTF-8 bytes straight to the stream's file.
    io.out.flush();
    std::string buffer;
    buffer.reserve(1 << 20);
    const int columns = table.columnCount();
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                buffer.push_back('\t');
            // A workbook cell may hold a tab or a line break; as a blank it keeps the shape of
            // one line per row and one TAB between cells.
            for (char ch : table.cellUtf8(c, r))
                buffer.push_back(ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch);
        }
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
