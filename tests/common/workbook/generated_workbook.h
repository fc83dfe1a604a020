// Workbooks made by the tests themselves: the package around a worksheet and a shared-strings
// part given as XML, so that a test can make a file of any shape and size without a fixture.
#pragma once

#include <QFile>
#include <QString>
#include <zip.h>

#include <cstring>
#include <string>

namespace vortane::test {

inline constexpr char kSheetHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
inline constexpr char kSheetTail[] = "</sheetData></worksheet>";
inline constexpr char kSharedHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
inline constexpr char kSharedTail[] = "</sst>";

/// A worksheet part around the given rows.
inline std::string sheetXml(const std::string& rows) {
    return kSheetHead + rows + kSheetTail;
}

/// A shared-strings part around the given items.
inline std::string sharedXml(const std::string& items) {
    return kSharedHead + items + kSharedTail;
}

/// Writes an .xlsx package with the worksheet and, when not empty, the shared strings; false
/// when the file cannot be written.
inline bool writeWorkbook(const QString& path, const std::string& sheet,
                          const std::string& shared = std::string()) {
    static const char rootRels[] =
        "<?xml version=\"1.0\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
        "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    static const char workbook[] =
        "<?xml version=\"1.0\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    static const char workbookRels[] =
        "<?xml version=\"1.0\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
        "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        return false;
    auto add = [z](const char* name, const char* data, std::size_t size) {
        zip_source_t* source = zip_source_buffer(z, data, size, 0);
        if (!source)
            return false;
        if (zip_file_add(z, name, source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            return false;
        }
        return true;
    };
    bool ok = add("_rels/.rels", rootRels, std::strlen(rootRels)) &&
              add("xl/workbook.xml", workbook, std::strlen(workbook)) &&
              add("xl/_rels/workbook.xml.rels", workbookRels, std::strlen(workbookRels)) &&
              add("xl/worksheets/sheet1.xml", sheet.data(), sheet.size());
    if (ok && !shared.empty())
        ok = add("xl/sharedStrings.xml", shared.data(), shared.size());
    if (!ok || zip_close(z) != 0) {
        zip_discard(z);
        return false;
    }
    return true;
}

} // namespace vortane::test
