// libFuzzer target: the content.xml of an .ods, read from memory by the reader's own parsing of
// a package's content. Mutating a whole zip mostly breaks its checksums; this reaches the XML
// handling itself. Each sheet is read twice, by one parser and cut into segments (parsed on this
// thread, one after another); the two tables (or error messages) must be the same.
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/ods_reader.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

/// The table's size and its first cells as text, or the error's message.
std::string readAsText(std::string_view xml) {
    vortane::TableStore table;
    try {
        vortane::workbook::readOdsContent(xml, QStringLiteral("content.ods"), table);
    } catch (const vortane::Error& e) {
        return "error: " + e.message().toStdString();
    }
    std::string out = std::to_string(table.columnCount()) + "x" + std::to_string(table.rowCount());
    for (int c = 0; c < table.columnCount() && c < 64; ++c)
        for (qsizetype r = 0; r < table.rowCount() && r < 256; ++r) {
            out += '|';
            out += table.cellUtf8(c, r);
        }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    auto& settings = vortane::workbook::odsParallelSettings();
    settings.minimumBytes = ~std::uint64_t(0);
    const std::string sequential = readAsText(xml);
    settings.minimumBytes = 0;
    settings.segmentBytes = 1 + size % 97;
    settings.workers = 1;
    const std::string parallel = readAsText(xml);
    if (parallel != sequential) {
        std::fprintf(stderr, "sequential:\n%s\nparallel:\n%s\n", sequential.c_str(),
                     parallel.c_str());
        __builtin_trap();
    }
    return 0;
}
