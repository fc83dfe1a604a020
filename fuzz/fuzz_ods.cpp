// libFuzzer target: the OpenDocument reader on arbitrary files (zip containers and the rest).
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/ods_reader.h"
#include "fuzz/fuzz_input.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = fuzz::inputPath(".ods");
    if (!fuzz::writeInput(path, reinterpret_cast<const char*>(data), size))
        return 0;
    vortane::TableStore table;
    // A vortane::Error is an accepted answer to a broken file; any other exception escapes and is
    // reported by libFuzzer.
    try {
        vortane::readOdsSheet(path, table);
    } catch (const vortane::Error&) {
    }
    // Runs after an error too, so whatever the table then holds must still be readable. The limits
    // bound the time per input.
    for (int c = 0; c < table.columnCount() && c < 64; ++c)
        for (qsizetype r = 0; r < table.rowCount() && r < 256; ++r)
            (void)table.cellUtf8(c, r);
    return 0;
}
