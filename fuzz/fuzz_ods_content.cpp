// libFuzzer target: the content.xml of an .ods, wrapped in a valid package. Mutating a whole zip
// mostly breaks its checksums; this reaches the XML handling itself. Each sheet is read twice, by
// one parser and cut into segments for several; the two tables (or error messages) must be the
// same.
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/ods_reader.h"
#include "fuzz/fuzz_input.h"

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kMimetype[] = "application/vnd.oasis.opendocument.spreadsheet";

bool add(zip_t* z, const char* name, const void* data, std::size_t size) {
    zip_source_t* src = zip_source_buffer(z, data, size, 0);
    if (!src)
        return false;
    if (zip_file_add(z, name, src, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(src);
        return false;
    }
    // Stored, not deflated: cheaper, and the XML is what is being fuzzed.
    zip_set_file_compression(z, static_cast<zip_uint64_t>(zip_name_locate(z, name, 0)),
                             ZIP_CM_STORE, 0);
    return true;
}

/// The table's size and its first cells as text, or the error's message.
std::string readAsText(const QString& path) {
    vortane::TableStore table;
    try {
        vortane::readOdsSheet(path, table);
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
    const QString& path = fuzz::inputPath("-content.ods");
    int code = 0;
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        return 0;
    const bool ok =
        add(z, "mimetype", kMimetype, std::strlen(kMimetype)) && add(z, "content.xml", data, size);
    if (!ok || zip_close(z) != 0) {
        zip_discard(z); // a failed close leaves the archive to be freed
        return 0;
    }
    auto& settings = vortane::workbook::odsParallelSettings();
    settings.minimumBytes = ~std::uint64_t(0);
    const std::string sequential = readAsText(path);
    settings.minimumBytes = 0;
    settings.segmentBytes = 1 + size % 97;
    settings.workers = 2;
    const std::string parallel = readAsText(path);
    if (parallel != sequential) {
        std::fprintf(stderr, "sequential:\n%s\nparallel:\n%s\n", sequential.c_str(),
                     parallel.c_str());
        __builtin_trap();
    }
    return 0;
}
