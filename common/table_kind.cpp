#include "common/table_kind.h"

#include "common/csv_reader.h"
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/ods_reader.h"
#include "common/workbook/workbook.h"

#include <QFileInfo>

namespace vortane {

void readTable(TableKind kind, const QString& fileName, TableStore& table) {
    switch (kind) {
    case TableKind::Workbook:
        LoadWorkbookToGrid(table, fileName);
        return;
    case TableKind::DataBase:
        readDataBase(fileName, table);
        return;
    case TableKind::Text:
        readTextTable(fileName, table);
        return;
    case TableKind::Csv:
        readCsv(fileName, table);
        return;
    case TableKind::Ods:
        readOdsSheet(fileName, table);
        return;
    }
    throw Error(QStringLiteral("Unknown kind of data base file"));
}

std::optional<TableKind> tableKindOfOpenFilter(int filterIndex) {
    if (filterIndex < 1 || filterIndex > static_cast<int>(TableKinds.size()))
        return std::nullopt;
    return TableKinds[static_cast<std::size_t>(filterIndex - 1)];
}

int openFilterIndex(TableKind kind) {
    for (std::size_t i = 0; i < TableKinds.size(); ++i)
        if (TableKinds[i] == kind)
            return static_cast<int>(i) + 1;
    return 0;
}

std::optional<TableKind> tableKindNamed(const QString& word) {
    if (word == u"workbook")
        return TableKind::Workbook;
    if (word == u"vsdb")
        return TableKind::DataBase;
    if (word == u"txt")
        return TableKind::Text;
    if (word == u"csv")
        return TableKind::Csv;
    if (word == u"ods")
        return TableKind::Ods;
    return std::nullopt;
}

std::optional<TableKind> tableKindOfExtension(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"xlsx" || suffix == u"xls")
        return TableKind::Workbook;
    if (suffix == u"vsdb")
        return TableKind::DataBase;
    if (suffix == u"txt")
        return TableKind::Text;
    if (suffix == u"csv")
        return TableKind::Csv;
    if (suffix == u"ods")
        return TableKind::Ods;
    return std::nullopt;
}

} // namespace vortane
