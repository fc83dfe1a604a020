// The .xls reader: BIFF records in an OLE2 compound file, through FreeXL.
#include "common/workbook/workbook_readers.h"

#include "common/vortane_error.h"

#include <QFile>
#include <QFileInfo>
#include <freexl.h>

#include <cstring>
#include <memory>

namespace vortane::workbook {

namespace {

QString shownName(const QString& path) {
    return QFileInfo(path).fileName();
}

QString reasonOf(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("the file cannot be opened");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("not enough memory");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("the document holds no workbook (it may be password protected, or "
                              "another kind of Office document)");
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("its code page is not supported");
    case FREEXL_INVALID_CHARACTER:
        return QStringLiteral("a text does not match its code page");
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("its structure is broken beyond repair");
    default:
        return QStringLiteral("its structure is broken (FreeXL error %1)").arg(code);
    }
}

struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h)
            freexl_close(h);
    }
};

} // namespace

void readXls(const QString& path, SheetBuilder& sheet, const Progress& progress) {
    Handle handle;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle.h);
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_INSUFFICIENT_MEMORY)
            throw Error(QStringLiteral("Not enough memory to read the workbook \"%1\"")
                            .arg(shownName(path)));
        throw Error(QStringLiteral("The workbook \"%1\" is damaged: %2")
                        .arg(shownName(path), reasonOf(opened)));
    }
    unsigned int info = 0;
    if (freexl_get_info(handle.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        throw Error(
            QStringLiteral("The workbook \"%1\" is password protected").arg(shownName(path)));
    unsigned int sheets = 0;
    if (freexl_get_info(handle.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw Error(QStringLiteral("The workbook \"%1\" holds no worksheet").arg(shownName(path)));
    // FreeXL lists worksheets only, in the workbook's order: index 0 is the first worksheet.
    int rc = freexl_select_active_worksheet(handle.h, 0);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(handle.h, &rows, &columns);
    if (rc != FREEXL_OK)
        throw Error(QStringLiteral("The workbook \"%1\" is damaged: %2")
                        .arg(shownName(path), reasonOf(rc)));

    int lastPercent = -1;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            rc = freexl_get_cell_value(handle.h, r, c, &cell);
            if (rc != FREEXL_OK)
                throw Error(QStringLiteral("The workbook \"%1\" is damaged: %2")
                                .arg(shownName(path), reasonOf(rc)));
            const auto row = static_cast<qsizetype>(r);
            switch (cell.type) {
            case FREEXL_CELL_INT:
                sheet.setNumberCell(row, c, static_cast<double>(cell.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                sheet.setNumberCell(row, c, cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (cell.value.text_value)
                    sheet.setCell(row, c, cell.value.text_value);
                break;
            default:
                break;
            }
        }
        if (progress) {
            const int percent =
                static_cast<int>(static_cast<unsigned long long>(r + 1) * 100 / rows);
            if (percent != lastPercent) {
                lastPercent = percent;
                if (!progress(percent))
                    throw Error(QStringLiteral("Reading the workbook was cancelled"));
            }
        }
    }
}

} // namespace vortane::workbook
