/*
 * Gathers the count and the earliest position of uncalculated formula cells and words them for the
 * user. Parts of a sheet each fill their own notes, add() merges them, and the two text functions
 * turn the merged result into a warning and a message box text.
 */
#include "common/read_notes.h"

#include "common/workbook/format_damage.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <tuple>

namespace vortane {

void ReadNotes::noteUncalculatedFormulas(qsizetype row, int column, qsizetype count) {
    // A zero count must stop here: notes of a part that found nothing hold the default place (0,
    // 0), which would otherwise win as the earliest cell.
    if (count <= 0)
        return;
    // Parts of a sheet may be read out of order: the first is the first in the sheet.
    if (uncalculatedFormulas == 0 ||
        std::tie(row, column) < std::tie(firstUncalculatedRow, firstUncalculatedColumn)) {
        firstUncalculatedRow = row;
        firstUncalculatedColumn = column;
    }
    uncalculatedFormulas += count;
}

// Merging works in whichever order the parts arrive: 2 cells from (7, 1) joined with 3 from (4, 5)
// give 5 cells, the first at (4, 5).
void ReadNotes::add(const ReadNotes& other) {
    noteUncalculatedFormulas(other.firstUncalculatedRow, other.firstUncalculatedColumn,
                             other.uncalculatedFormulas);
}

QString readNotesWarning(const ReadNotes& notes) {
    if (notes.uncalculatedFormulas == 0)
        return {};
    const QString cell =
        workbook::cellName(notes.firstUncalculatedRow, notes.firstUncalculatedColumn);
    if (notes.uncalculatedFormulas == 1)
        return QCoreApplication::translate(
                   "ReadNotes", "1 formula cell has no stored result and reads as empty (%1); open "
                                "and save the file in a spreadsheet program to calculate it")
            .arg(cell);
    const int cells = static_cast<int>(notes.uncalculatedFormulas);
    // translate() fills %n from the last argument and picks the plural form by it; %1 is left for
    // arg().
    return QCoreApplication::translate("ReadNotes",
                                       "%n formula cells have no stored result and read as empty "
                                       "(the first: %1); open and save the file in a spreadsheet "
                                       "program to calculate them",
                                       nullptr, cells)
        .arg(cell);
}

QString readNotesMessage(const QString& fileName, const ReadNotes& notes) {
    if (notes.empty())
        return {};
    return QCoreApplication::translate("ReadNotes", "\"%1\" is open, but %2.")
        .arg(QFileInfo(fileName).fileName(), readNotesWarning(notes));
}

} // namespace vortane
