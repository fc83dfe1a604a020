// libFuzzer target: the worksheet and shared-string XML of an .xlsx, wrapped in a valid package.
// Mutating a whole zip mostly breaks its checksums; this reaches the XML handling itself.
// Input: shared-strings XML, a NUL byte, worksheet XML (no NUL: all of it is the worksheet).
// Each sheet is read twice, by one parser and cut into segments (parsed in turn, without
// threads); the two tables (or error messages) must be the same.
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/workbook.h"
#include "common/workbook/workbook_readers.h"
#include "fuzz/fuzz_input.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

const char* const kRootRels =
    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
    "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
    "officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
const char* const kWorkbook =
    "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
    "main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char* const kWorkbookRels =
    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
    "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
    "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/></Relationships>";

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

/// What a read gives: the table, or the error's message.
struct Read {
    vortane::TableStore table;
    std::string error;
};

Read read(const QString& path) {
    Read out;
    try {
        vortane::LoadWorkbookToGrid(out.table, path);
    } catch (const vortane::Error& e) {
        out.error = e.message().toStdString();
    }
    return out;
}

/// The first difference of two reads, or nothing. Cells are compared in place: a text shown by
/// many cells would make a long text of the table, slow to build and to compare.
std::string difference(const Read& a, const Read& b) {
    if (a.error != b.error)
        return "error \"" + a.error + "\" against \"" + b.error + "\"";
    if (!a.error.empty())
        return {};
    if (a.table.columnCount() != b.table.columnCount() || a.table.rowCount() != b.table.rowCount())
        return std::to_string(a.table.columnCount()) + "x" + std::to_string(a.table.rowCount()) +
               " against " + std::to_string(b.table.columnCount()) + "x" +
               std::to_string(b.table.rowCount());
    // Rows below a column's stored ones are empty in both; a sheet may span a million rows.
    for (int c = 0; c < a.table.columnCount() && c < 1024; ++c)
        for (qsizetype r = 0;
             r < std::max(a.table.usedRowCount(c), b.table.usedRowCount(c)) && r < 65536; ++r)
            if (a.table.cellUtf8(c, r) != b.table.cellUtf8(c, r))
                return "cell " + std::to_string(c) + "," + std::to_string(r) + ": \"" +
                       std::string(a.table.cellUtf8(c, r)) + "\" against \"" +
                       std::string(b.table.cellUtf8(c, r)) + "\"";
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(bytes, 0, size);
    std::string shared, sheet;
    if (nul) {
        const auto split = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes);
        shared.assign(bytes, split);
        sheet.assign(bytes + split + 1, size - split - 1);
    } else {
        sheet.assign(bytes, size);
    }
    const QString& path = fuzz::inputPath("-sheet.xlsx");
    int code = 0;
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        return 0;
    bool ok = add(z, "_rels/.rels", kRootRels, std::strlen(kRootRels)) &&
              add(z, "xl/workbook.xml", kWorkbook, std::strlen(kWorkbook)) &&
              add(z, "xl/_rels/workbook.xml.rels", kWorkbookRels, std::strlen(kWorkbookRels)) &&
              add(z, "xl/worksheets/sheet1.xml", sheet.data(), sheet.size());
    if (ok && nul)
        ok = add(z, "xl/sharedStrings.xml", shared.data(), shared.size());
    if (!ok || zip_close(z) != 0) {
        zip_discard(z); // a failed close leaves the archive to be freed
        return 0;
    }
    auto& settings = vortane::workbook::parallelSettings();
    settings.minimumBytes = ~std::uint64_t(0);
    const Read sequential = read(path);
    settings.minimumBytes = 0;
    settings.segmentBytes = 1 + size % 97;
    settings.workers = 2;
    settings.threads = false; // the cut is what differs; threads would only slow each input
    const Read parallel = read(path);
    const std::string different = difference(sequential, parallel);
    if (!different.empty()) {
        std::fprintf(stderr, "sequential against parallel: %s\n", different.c_str());
        __builtin_trap();
    }
    return 0;
}
