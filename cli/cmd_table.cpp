// vortane table: prints a table as the programs read it, one row per line, cells split by TAB.
#include "cli/cli_common.h"

#include "common/cancellation.h"
#include "common/vortane_error.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vortane::cli {

namespace {

// Cells of a piece of rows that one thread prints: well under a megabyte of text for numbers.
constexpr qsizetype kCellsPerPiece = 65536;
// More threads than this outrun any disk the text goes to.
constexpr unsigned kMostThreads = 8;

// Whether any of the bytes is below 14 (TAB, LF and CR among them), told eight bytes at a time:
// the last word ends at the text's end, overlapping the one before.
bool anyControl(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    auto below14 = [&](const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        return ((word - 14 * ones) & ~word & highs) != 0;
    };
    const std::size_t size = text.size();
    if (size < 8) {
        for (const char ch : text)
            if (static_cast<unsigned char>(ch) < 14)
                return true;
        return false;
    }
    for (std::size_t i = 0; i + 8 < size; i += 8)
        if (below14(text.data() + i))
            return true;
    return below14(text.data() + size - 8);
}

// A workbook cell may hold a tab or a line break; as a blank it keeps the shape of one line per
// row and one TAB between cells. A line break is one blank whether it is written CR LF, LF or
// CR. Shapes the bytes in place and returns their new end.
char* blankBreaks(char* begin, char* end) {
    char* out = begin;
    for (const char* p = begin; p != end; ++p) {
        const char ch = *p;
        if (ch == '\r' && p + 1 != end && p[1] == '\n')
            continue; // the LF that follows stands for both
        *out++ = ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch;
    }
    return out;
}

} // namespace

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

    // Millions of cells: pieces of rows are made on several threads, each cell appended whole
    // (only one that holds a tab or a line break is looked at again), and the pieces written in
    // their order, one write each.
    io.out.flush();
    flushOutput();
    const int columns = table.columnCount();
    const qsizetype rows = table.rowCount();
    const qsizetype rowsPerPiece = std::max<qsizetype>(1, kCellsPerPiece / columns);
    const auto pieces = static_cast<std::size_t>((rows + rowsPerPiece - 1) / rowsPerPiece);
    inOrder<PieceText>(
        pieces, std::min(usableProcessors(), kMostThreads),
        [&](std::size_t piece, PieceText& text) {
            text.clear();
            const qsizetype first = static_cast<qsizetype>(piece) * rowsPerPiece;
            const qsizetype last = std::min(rows, first + rowsPerPiece);
            for (qsizetype r = first; r < last; ++r) {
                for (int c = 0; c < columns; ++c) {
                    const std::string_view cell = table.cellUtf8(c, r);
                    // Room for the cell and the tab or line break after it.
                    char* const at = text.room(cell.size() + 1);
                    if (!cell.empty()) // an empty cell may have no bytes at all
                        std::memcpy(at, cell.data(), cell.size());
                    char* after = at + cell.size();
                    if (anyControl(cell)) // nearly never: most cells are copied and done
                        after = blankBreaks(at, after);
                    *after = c + 1 < columns ? '\t' : '\n';
                    text.end(after + 1);
                }
            }
        },
        [](const PieceText& text) {
            throwIfCancelled(); // Ctrl+C stops billions of declared rows too
            writeOutput(text.view());
        });
    flushOutput();
    return 0;
}

} // namespace vortane::cli
