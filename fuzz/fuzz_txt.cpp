// libFuzzer target: the one-column .txt table reader on arbitrary bytes (marks, line breaks, NUL).
#include "fuzz_input.h"
#include "table_formats.h"
#include "table_store.h"
#include "vortane_error.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = fuzz::inputPath(".txt");
    if (!fuzz::writeInput(path, reinterpret_cast<const char*>(data), size))
        return 0;
    vortane::TableStore table;
    try {
        vortane::readTextTable(path, table);
    } catch (const vortane::Error&) {
    }
    for (qsizetype r = 0; r < table.rowCount() && r < 4096; ++r)
        (void)table.Cells(0, r);
    return 0;
}
