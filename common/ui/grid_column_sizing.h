// Column widths for a grid whose header row is an ordinary row of cells (no header view shown):
// the user drags a column's edge in that row as in a header, and a name the column cuts shows
// whole as its tool tip.
#pragma once

class QTableView;

namespace vortane {

/// Lets the user size grid's columns by dragging a column's right edge in the first row (or the
/// top row shown, once the grid is scrolled down); double-clicking the edge fits the column to
/// its contents. A cell whose text its column cuts shows the whole text as its tool tip. The
/// grid's horizontal header keeps Interactive sections, which these widths are set on.
void enableColumnSizing(QTableView* grid);

} // namespace vortane
