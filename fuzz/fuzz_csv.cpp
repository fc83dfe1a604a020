// libFuzzer target: the CSV reader on arbitrary bytes (sniffing, quotes, line breaks, marks, NUL).
// The file is read whole and, when it has no byte-order mark, also fed to the parser in small
// pieces: the two tables (or error messages) must be the same, wherever the pieces are cut.
#include "common/code_pages.h"
#include "common/csv_reader.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "fuzz/fuzz_input.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

/// The table's size and its first cells as text, or the error's message.
template <typename Read> std::string readAsText(Read&& read) {
    vortane::TableStore table;
    std::string out;
    try {
        read(table);
    } catch (const vortane::Error& e) {
        out = "error: " + e.message().toStdString() + "\n";
    }
    out += std::to_string(table.columnCount()) + "x" + std::to_string(table.rowCount());
    for (int c = 0; c < table.columnCount() && c < 64; ++c)
        for (qsizetype r = 0; r < table.rowCount() && r < 256; ++r) {
            out += '|';
            out += table.cellUtf8(c, r);
        }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = fuzz::inputPath(".csv");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!fuzz::writeInput(path, text.data(), text.size()))
        return 0;
    const std::string whole =
        readAsText([&](vortane::TableStore& t) { vortane::readCsv(path, t); });
    if (text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") ||
        text.starts_with("\xFE\xFF"))
        return 0;
    // Text without a mark is UTF-8 when all of it is, up to a NUL that ends it (bytes after the
    // NUL show as replacement characters); otherwise it is in the code page of the user's
    // language. The parser takes it so made.
    const std::string_view judged = text.substr(0, text.find('\0'));
    std::string decoded;
    if (QByteArrayView(judged.data(), static_cast<qsizetype>(judged.size())).isValidUtf8())
        decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString();
    else
        vortane::appendCodePageAsUtf8(decoded, text, vortane::userCodePage());
    const std::string_view utf8(decoded);
    const std::size_t piece = 1 + size % 13;
    const std::string pieces = readAsText([&](vortane::TableStore& t) {
        vortane::CsvParser parser(t, vortane::sniffCsvDialect(utf8.substr(0, 64 * 1024), true));
        for (std::size_t i = 0; i < utf8.size() && !parser.ended(); i += piece)
            parser.feed(utf8.substr(i, piece));
        parser.finish();
    });
    if (whole != pieces) {
        std::fprintf(stderr, "whole:\n%s\nin pieces of %zu:\n%s\n", whole.c_str(), piece,
                     pieces.c_str());
        __builtin_trap();
    }
    return 0;
}
