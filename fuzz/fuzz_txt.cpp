// libFuzzer target: the one-column .txt table reader on arbitrary bytes (marks, line breaks, NUL).
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "fuzz/fuzz_input.h"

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
