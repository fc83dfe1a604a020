// Project files (.vsp): the data base table with the settings that rebuild the Schedule curves
// and the two portraits. Line 1 holds the column count, line 2 the row count, lines 3 to 26 six
// four-line schedule slots ("-1" on all four lines when empty), lines 27 to 29 the phase
// portrait, lines 30 to 33 the pseudo-phase portrait ("-1" when none), then the table's
// non-empty cells column by column, each text as it is.
#pragma once

#include "common/table_store.h"
#include "workstation/project/project_records.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace vortane::workstation::project {

/// Lines before the cell list: the two counts, six schedule slots, the two portraits.
inline constexpr int HeaderLineCount = 33;
/// Schedule slots of a project, one per curve slot of the Schedule chart.
inline constexpr int ScheduleSlotCount = 6;
/// Lines of one schedule record.
inline constexpr int ScheduleRecordLines = 4;

// The file codes the smoothing differently in a schedule record (1 none, 2 least squares,
// 3 spline) and on the portrait lines (1 least squares, 2 spline); only these functions know the
// codes.

/// The code of a schedule record's smoothing line.
int scheduleSmoothingCode(analysis::Smoothing smoothing);
/// The smoothing a schedule record's code stands for; nothing for a code the writer never writes.
std::optional<analysis::Smoothing> scheduleSmoothingOfCode(int code);
/// The code of a portrait's smoothing line. A portrait is never drawn unsmoothed; were it, None
/// would be 3, a code the open takes as damage, so projectHeader writes such a portrait as none.
int portraitSmoothingCode(analysis::Smoothing smoothing);
/// The smoothing a portrait's code stands for (Lsm or Spline); nothing for another code.
std::optional<analysis::Smoothing> portraitSmoothingOfCode(int code);

/// The four lines of a schedule record: the column (ComboBox1's item), the smoothing code, the
/// derivative ("1" or "0") and the least-squares degree.
QStringList scheduleRecordLines(int column, analysis::Smoothing smoothing, bool derivative,
                                int degree);

/// Lines 1 to 33 for the table and the records: at most six schedule records are copied, so the
/// portrait lines are never overwritten; a portrait naming a column the table lacks (made from
/// an earlier data base) or without smoothing is written as none, so that the project reopens.
QStringList projectHeader(const TableStore& table, const ProjectRecords& records);

/// Writes the project at path: the header, then every non-empty cell column by column. A cell's
/// line breaks (and NUL characters) are written as blanks, so that it stays one line. The file is
/// replaced only once completely written; a failure (or the user's cancel, vortane::Cancelled)
/// throws vortane::Error and leaves an existing file as it was.
void writeProject(const QString& path, const TableStore& table, const ProjectRecords& records);

/// A project file as read: its first 33 lines (fewer when the file is shorter) and the table
/// rebuilt from the counts of lines 1 and 2 and the cell list from line 34.
struct ProjectFile {
    QStringList header;
    TableStore table;
};

/// Reads a project file into file (the table is filled up to a failure). Throws vortane::Error
/// for an unreadable file, a count line that is not an integer, more columns or rows than a table
/// holds (kMaxTableColumns, kMaxTableRows, declared or begun) or a line of more than
/// kMaxTextCellCharacters characters, naming the line; vortane::Cancelled when the user stops it.
void readProject(const QString& path, ProjectFile& file);

/// Rebuild a Schedule curve: ComboBox1's item, the smoothing, the derivative, and for least
/// squares the degree.
struct ScheduleStep {
    int column = 0;
    /// Always set by replayPlan (another code is damage); nothing keeps the page's smoothing.
    std::optional<analysis::Smoothing> smoothing;
    bool derivative = false;
    int degree = 0; ///< read for least squares only, as written: the up-down clamps it
};

/// The phase portrait: ComboBox2's item and, when column is not negative, the portrait to build.
struct PhaseStep {
    int column = -1; ///< -1: none stored; the chooser shows the second column, nothing is built
    /// Least squares or the spline when a portrait is built (another code is damage).
    std::optional<analysis::Smoothing> smoothing;
    int degree = 0; ///< read for least squares only, as written: the up-down clamps it
};

/// The pseudo-phase portrait: ComboBox3's and ComboBox4's items and the portrait to build.
struct PseudoStep {
    int xColumn = -1; ///< -1 with yColumn -1: none stored; both choosers show the second column
    int yColumn = -1;
    /// As PhaseStep's.
    std::optional<analysis::Smoothing> smoothing;
    int degree = 0; ///< read for least squares only
};

/// Where the rebuild stops: what is wrong, naming the line.
struct ReplayFailure {
    QString message;
};

/// One step of rebuilding a project's plots.
using ReplayStep = std::variant<ScheduleStep, PhaseStep, PseudoStep, ReplayFailure>;

/// The rebuild of a project's plots from its header, in order: the schedules up to the first
/// empty slot, the phase portrait, the pseudo-phase portrait. The first damage found (fewer than
/// 33 lines, a line that is not an integer, a column the table of columnCount columns does not
/// have, a smoothing code the writer never writes) ends the list as a ReplayFailure naming its
/// line. A least-squares degree outside 1..10 is no damage: the page's up-down clamps it.
std::vector<ReplayStep> replayPlan(const QStringList& header, int columnCount);

/// The message of the damage that ends a plan; empty when every step of it can be rebuilt.
QString planDamage(const std::vector<ReplayStep>& plan);

} // namespace vortane::workstation::project
