#include "workstation/project/project_file.h"

#include "common/cancellation.h"
#include "common/number_text.h"
#include "common/table_formats.h"
#include "common/text_file.h"
#include "common/vortane_error.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <string>

namespace vortane::workstation::project {

namespace {

/// Lines between two looks at the cancel flag: often enough to stop at once, rare enough to cost
/// nothing.
constexpr qsizetype CancelCheckLines = 1 << 16;

/// The cell as one line: a line break inside it would start a new cell when read back.
std::string_view cellLine(std::string_view cell, std::string& scratch) {
    // The explicit length 3 is needed because the NUL would otherwise end the search set after two
    // characters. A cell without such characters is returned as it is, with no copy.
    if (cell.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos)
        return cell;
    scratch.assign(cell);
    std::replace_if(
        scratch.begin(), scratch.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; },
        ' ');
    // The result points into scratch, so it holds until scratch is next changed; writeProject
    // writes the line out before it asks for another. A CR LF pair becomes two blanks, which keeps
    // the length.
    return scratch;
}

QString lineError(int number, const QString& what) {
    return QCoreApplication::translate("ProjectFile", "Line %1 of the project file: %2")
        .arg(number)
        .arg(what);
}

/// Reads the numbered lines of a header as integers, the first damage thrown as its message.
class HeaderNumbers {
public:
    HeaderNumbers(const QStringList& header, int columnCount)
        : header_(header), columnCount_(columnCount) {}

    int integer(int number) const {
        const QString& text = header_.at(number - 1);
        const std::optional<int> value = tryStrToInt(text);
        if (!value)
            throw Error(lineError(number, QCoreApplication::translate(
                                              "ProjectFile", "'%1' is not a valid integer value")
                                              .arg(text)));
        return *value;
    }
    int column(int number) const {
        const int value = integer(number);
        if (value >= columnCount_)
            throw Error(lineError(
                number,
                QCoreApplication::translate("ProjectFile", "the table has no column %1 (it has %n)",
                                            nullptr, columnCount_)
                    .arg(value)));
        return value;
    }
    /// A least-squares degree: any integer; the page's up-down clamps it into 1..10.
    int degree(int number) const { return integer(number); }
    /// A schedule record's smoothing: a code the writer never writes is damage.
    analysis::Smoothing scheduleSmoothing(int number) const {
        const int code = integer(number);
        const std::optional<analysis::Smoothing> smoothing = scheduleSmoothingOfCode(code);
        if (!smoothing)
            throw Error(lineError(
                number,
                QCoreApplication::translate("ProjectFile", "the smoothing code %1 is none of 1 "
                                                           "(none), 2 (least squares), 3 (spline)")
                    .arg(code)));
        return *smoothing;
    }
    /// A portrait's smoothing: least squares or the spline, nothing else.
    analysis::Smoothing portraitSmoothing(int number) const {
        const int code = integer(number);
        const std::optional<analysis::Smoothing> smoothing = portraitSmoothingOfCode(code);
        if (!smoothing)
            throw Error(lineError(number, QCoreApplication::translate(
                                              "ProjectFile", "the smoothing code %1 is none of 1 "
                                                             "(least squares), 2 (spline)")
                                              .arg(code)));
        return *smoothing;
    }

private:
    // A reference, not a copy: the header list must outlive this object.
    const QStringList& header_;
    int columnCount_;
};

} // namespace

int scheduleSmoothingCode(analysis::Smoothing smoothing) {
    switch (smoothing) {
    case analysis::Smoothing::None:
        return 1;
    case analysis::Smoothing::Lsm:
        return 2;
    case analysis::Smoothing::Spline:
        return 3;
    }
    return 1;
}

std::optional<analysis::Smoothing> scheduleSmoothingOfCode(int code) {
    switch (code) {
    case 1:
        return analysis::Smoothing::None;
    case 2:
        return analysis::Smoothing::Lsm;
    case 3:
        return analysis::Smoothing::Spline;
    default:
        return std::nullopt;
    }
}

int portraitSmoothingCode(analysis::Smoothing smoothing) {
    switch (smoothing) {
    case analysis::Smoothing::Lsm:
        return 1;
    case analysis::Smoothing::Spline:
        return 2;
    case analysis::Smoothing::None:
        return 3;
    }
    return 3;
}

std::optional<analysis::Smoothing> portraitSmoothingOfCode(int code) {
    switch (code) {
    case 1:
        return analysis::Smoothing::Lsm;
    case 2:
        return analysis::Smoothing::Spline;
    default:
        return std::nullopt;
    }
}

QStringList scheduleRecordLines(int column, analysis::Smoothing smoothing, bool derivative,
                                int degree) {
    return {QString::number(column), QString::number(scheduleSmoothingCode(smoothing)),
            QLatin1String(derivative ? "1" : "0"), QString::number(degree)};
}

QStringList projectHeader(const TableStore& table, const ProjectRecords& records) {
    QStringList lines;
    lines.reserve(HeaderLineCount);
    lines << QString::number(table.columnCount()) << QString::number(table.rowCount());
    for (int i = 2; i < HeaderLineCount; ++i)
        lines << QStringLiteral("-1");

    // The log never holds more than six records; were it longer, the portrait lines still win.
    const QStringList& log = records.ScheduleLog;
    const qsizetype copied =
        std::min<qsizetype>(log.size(), qsizetype{ScheduleSlotCount} * ScheduleRecordLines);
    for (qsizetype j = 0; j < copied && !log[j].isEmpty(); ++j)
        lines[2 + j] = log[j];

    // Only a portrait the open can rebuild is written. One made from an earlier data base may
    // name a column this table lacks (and an unsmoothed one would have no code the open takes):
    // written as none, the project reopens without it instead of stopping at its line.
    const auto has = [&](int column) { return column >= 0 && column < table.columnCount(); };
    const auto smoothed = [](analysis::Smoothing s) { return s != analysis::Smoothing::None; };
    if (records.PhaseDone && has(records.PhaseColumn) && smoothed(records.PhaseSmoothing)) {
        lines[26] = QString::number(records.PhaseColumn);
        lines[27] = QString::number(portraitSmoothingCode(records.PhaseSmoothing));
        lines[28] = QString::number(records.PhaseDegree);
    }
    if (records.PseudoDone && has(records.PseudoXColumn) && has(records.PseudoYColumn) &&
        smoothed(records.PseudoSmoothing)) {
        lines[29] = QString::number(records.PseudoXColumn);
        lines[30] = QString::number(records.PseudoYColumn);
        lines[31] = QString::number(portraitSmoothingCode(records.PseudoSmoothing));
        lines[32] = QString::number(records.PseudoDegree);
    }
    return lines;
}

void writeProject(const QString& path, const TableStore& table, const ProjectRecords& records) {
    TextFileWriter writer(path);
    for (const QString& line : projectHeader(table, records))
        writer.writeLine(line);
    std::string scratch;
    // Only the stored rows: every row below a column's last stored cell is empty.
    for (int c = 0; c < table.columnCount(); ++c)
        for (qsizetype r = 0, used = table.usedRowCount(c); r < used; ++r) {
            // The mask works because CancelCheckLines is a power of two: the test holds at rows 0,
            // 65536, 131072 and so on, and starts again with each column.
            if ((r & (CancelCheckLines - 1)) == 0)
                throwIfCancelled(); // the earlier file stays: nothing is committed
            const std::string_view cell = table.cellUtf8(c, r);
            if (!cell.empty())
                writer.writeLine(cellLine(cell, scratch));
        }
    writer.commit();
}

void readProject(const QString& path, ProjectFile& file) {
    int index = 0;
    CellListReader cells(file.table, path, HeaderLineCount + 1);
    try {
        forEachTextLine(
            path,
            [&](std::string_view line) {
                if (index < HeaderLineCount) {
                    const QString text =
                        QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
                    file.header << text;
                    if (index < 2) {
                        const std::optional<int> count = tryStrToInt(text);
                        if (!count)
                            throw Error(lineError(
                                index + 1, QCoreApplication::translate(
                                               "ProjectFile", "'%1' is not a valid integer value")
                                               .arg(text)));
                        // Every column becomes an item of nine column choosers, and every row a
                        // row of the grid: counts beyond what a table holds are damage, refused
                        // before anything is made of them.
                        if (index == 0 && *count > kMaxTableColumns)
                            throw Error(lineError(
                                1, QCoreApplication::translate("ProjectFile",
                                                               "%n columns are more than a "
                                                               "table can hold (%1)",
                                                               nullptr, *count)
                                       .arg(kMaxTableColumns)));
                        if (index == 1 && *count > kMaxTableRows)
                            throw Error(lineError(
                                2, QCoreApplication::translate(
                                       "ProjectFile", "%n rows are more than a table can hold (%1)",
                                       nullptr, *count)
                                       .arg(kMaxTableRows)));
                        if (index == 0)
                            file.table.setColumnCount(*count);
                        else
                            file.table.setRowCount(*count);
                    }
                } else {
                    if ((index & (CancelCheckLines - 1)) == 0)
                        throwIfCancelled();
                    cells.add(line);
                }
                ++index;
                return true;
            },
            kMaxTextCellCharacters);
    } catch (const Cancelled&) {
        throw;
    } catch (const Error&) {
        cells.finish(); // a file that cannot be read further keeps what was read
        throw;
    }
    cells.finish();
}

std::vector<ReplayStep> replayPlan(const QStringList& header, int columnCount) {
    std::vector<ReplayStep> steps;
    if (header.size() < HeaderLineCount) {
        // Named as every other damage: by the first line that is not as it should be.
        steps.push_back(ReplayFailure{lineError(
            static_cast<int>(header.size()) + 1,
            QCoreApplication::translate("ProjectFile",
                                        "missing, the file is cut short (a project has at "
                                        "least %n lines)",
                                        nullptr, HeaderLineCount))});
        return steps;
    }
    const HeaderNumbers L(header, columnCount);
    try {
        // The first empty slot ends the schedules.
        for (int slot = 0, p = 3; slot < ScheduleSlotCount; ++slot, p += ScheduleRecordLines) {
            if (L.integer(p) < 0)
                break;
            ScheduleStep s;
            s.column = L.column(p);
            s.smoothing = L.scheduleSmoothing(p + 1);
            // In line order, so that the first damaged line is the one named.
            if (s.smoothing != analysis::Smoothing::None)
                s.derivative = L.integer(p + 2) == 1;
            if (s.smoothing == analysis::Smoothing::Lsm)
                s.degree = L.degree(p + 3);
            steps.push_back(s);
        }

        PhaseStep phase;
        if (L.integer(27) >= 0) {
            phase.column = L.column(27);
            phase.smoothing = L.portraitSmoothing(28);
            if (phase.smoothing == analysis::Smoothing::Lsm)
                phase.degree = L.degree(29);
        }
        steps.push_back(phase);

        PseudoStep pseudo;
        if (L.integer(30) >= 0 && L.integer(31) >= 0) {
            pseudo.xColumn = L.column(30);
            pseudo.yColumn = L.column(31);
            pseudo.smoothing = L.portraitSmoothing(32);
            if (pseudo.smoothing == analysis::Smoothing::Lsm)
                pseudo.degree = L.degree(33);
        }
        steps.push_back(pseudo);
    } catch (const Error& e) {
        steps.push_back(ReplayFailure{e.message()});
    }
    return steps;
}

QString planDamage(const std::vector<ReplayStep>& plan) {
    if (plan.empty())
        return {};
    const auto* failure = std::get_if<ReplayFailure>(&plan.back());
    return failure ? failure->message : QString();
}

} // namespace vortane::workstation::project
