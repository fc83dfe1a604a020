// The pictures of `vortane plot` that show the workstation's own controls: the whole main window
// on a plot page (--window), or a portrait page with its second chart (--two-schedules). The
// vortane program runs this program with --render-plot and the plot arguments for them.
#pragma once

#include <QStringList>

namespace vortane::workstation {

/// Draws the picture the plot arguments ask for offscreen and saves it, showing nothing. Returns
/// the exit status: 0, or 1 after writing "vortane: " and the message to standard error.
int drawPlotPicture(const QStringList& plotArguments);

} // namespace vortane::workstation
