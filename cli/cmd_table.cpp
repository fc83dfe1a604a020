// vortane table: prints a table as the programs read it, one row per line, cells split by TAB.
#include "cli/cli_common.h"

#include "common/cancellation.h"
#include "common/vortane_error.h"

#include <QCoreApplication>

#include <string>
#include <string_view>

namespace vortane::cli {

int runTable(const QStringList& arguments, Io& io) {
    QStringList args = arguments;
    const QString kind = takeAsOption(args);
    const bool all = args.first(plots::endOfOptions(args)).contains(QStringLiteral("--all"));
    const QStringList files =
        plots::operandsOf(args, [](const QString& a) { return a == u"--all"; });
    if (files.size() != 1)
        throw UsageError{QStringLiteral("table needs exactly one FILE")};
    TableStore table;
    readTableAs(kind, files.first(), table, io.err);

    // A few bytes of a data base can declare billions of empty cells: printing them is asked for,
    // not done by surprise.
    constexpr double largest = 1e9;
    const double cells =
        static_cast<double>(table.columnCount()) * static_cast<double>(table.rowCount());
    if (cells > largest && !all)
        throw Error(QCoreApplication::translate("Cli", "the table has %1 column(s) and %2 row(s), "
                                                       "%3 cells: give --all to print them")
                        .arg(table.columnCount())
                        .arg(table.rowCount())
                        .arg(cells, 0, 'g', 4));

    // Millions of cells: write the UTF-8 bytes straight to the stream's file.
    io.out.flush();
    std::string buffer;
    buffer.reserve(1 << 20);
    const int columns = table.columnCount();
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        throwIfCancelled(); // Ctrl+C stops billions of declared rows too
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                buffer.push_back('\t');
            // A workbook cell may hold a tab or a line break; as a blank it keeps the shape of
            // one line per row and one TAB between cells. A line break is one blank whether it
            // is written CR LF, LF or CR.
            const std::string_view cell = table.cellUtf8(c, r);
            for (std::size_t i = 0; i < cell.size(); ++i) {
                const char ch = cell[i];
                if (ch == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n')
                    continue; // the LF that follows stands for both
                buffer.push_back(ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch);
            }
            // Written as it goes: memory does not grow with the length of a row.
            if (buffer.size() >= (1 << 20)) {
                writeOutput(buffer);
                buffer.clear();
            }
        }
        buffer.push_back('\n');
    }
    writeOutput(buffer);
    flushOutput();
    return 0;
}

} // namespace vortane::cli
