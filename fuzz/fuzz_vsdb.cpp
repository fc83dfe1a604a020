// libFuzzer target: the .vsdb data base reader on arbitrary bytes.
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "fuzz/fuzz_input.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = fuzz::inputPath(".vsdb");
    if (!fuzz::writeInput(path, reinterpret_cast<const char*>(data), size))
        return 0;
    vortane::TableStore table;
    try {
        vortane::readDataBase(path, table);
    } catch (const vortane::Error&) {
        // A clear error is a correct answer to a bad file.
    }
    // Whatever was read must be readable back.
    const qsizetype rows = table.rowCount();
    for (int c = 0; c < table.columnCount() && c < 64; ++c)
        for (qsizetype r = 0; r < rows && r < 256; ++r)
            (void)table.cellUtf8(c, r);
    (void)table.Cells(table.columnCount() - 1, rows - 1);
    return 0;
}
