// What a read of a table file noticed that the table itself cannot show, for the programs to
// tell the user once the table is read.
#pragma once

#include <QString>

namespace vortane {

/// Notes of one read. Formula cells for which the file holds no result (programs that generate
/// workbooks often leave the calculation to the spreadsheet program) read as empty, as they
/// would show before anything calculated them; the user is told how many there are and where.
struct ReadNotes {
    /// How many formula cells hold no stored result.
    qsizetype uncalculatedFormulas = 0;
    /// The row (0-based) of the first of them in the sheet's order, row by row.
    qsizetype firstUncalculatedRow = 0;
    /// The column (0-based) of that cell.
    int firstUncalculatedColumn = 0;

    /// Notes `count` such cells, the first of them at (row, column).
    void noteUncalculatedFormulas(qsizetype row, int column, qsizetype count = 1);
    /// Adds the notes of another part of the same sheet.
    void add(const ReadNotes& other);
    /// Whether the read noticed nothing to tell.
    bool empty() const { return uncalculatedFormulas == 0; }
};

/// The warning the notes give (without a program's prefix), e.g. "12 formula cells have no
/// stored result and read as empty (the first: B3); open and save the file in a spreadsheet
/// program to calculate them"; empty when there is nothing to tell.
QString readNotesWarning(const ReadNotes& notes);

/// The message box text the windows show once the file's table is shown: the file's name and
/// the warning; empty when there is nothing to tell.
QString readNotesMessage(const QString& fileName, const ReadNotes& notes);

} // namespace vortane
