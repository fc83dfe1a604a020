// A request of `vortane plot`: which page draws which columns with which smoothing, and where the
// picture goes. Read once here, by the command line and by the workstation program, which draws
// the pictures that show a whole window or page for it.
#pragma once

#include "common/chart/chart_export.h"
#include "common/table_kind.h"
#include "common/table_store.h"
#include "plots/command_options.h"
#include "plots/page.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace vortane::plots {

/// What `vortane plot` was asked to draw.
struct PlotRequest {
    QString file;                         ///< the table
    TableKind kind = TableKind::DataBase; ///< its reader
    Page page = Page::Schedule;           ///< the page that draws the picture (never the data base)
    /// The column of Schedule and Phase portrait; the Y column of the pseudo-phase portrait.
    int column = 0;
    /// The X column of the pseudo-phase portrait.
    int xColumn = 0;
    /// The pseudo-phase portrait's shift: X(i) against Y(i + shift).
    int shift = 0;
    /// The column of each of the five charts, -1 for none.
    std::array<int, 5> five{-1, -1, -1, -1, -1};
    /// The portrait pages show their second chart ("Show 2 schedules").
    bool twoSchedules = false;
    SmoothingOptions smoothing;
    QString out;                               ///< the picture file
    PictureFormat format = PictureFormat::Png; ///< by its suffix
    QSize size;                                ///< --size, invalid when not given
    bool window = false;                       ///< the whole main window is drawn
};

/// Reads the arguments of `vortane plot` (after the command's name). Throws UsageError for wrong
/// usage and vortane::Error when the table file does not exist.
PlotRequest parsePlotRequest(const QStringList& arguments);

/// Throws vortane::Error naming the table's columns when column lies outside it.
void checkColumn(int column, const TableStore& table);

/// Throws vortane::Error when a column of the request lies outside the table.
void checkColumns(const PlotRequest& request, const TableStore& table);

/// Whether the picture shows a page's or the window's controls, which only the workstation
/// program has: the whole window, or a portrait page with its second chart.
bool drawnByWorkstation(const PlotRequest& request);

} // namespace vortane::plots
