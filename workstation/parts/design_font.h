// The workstation's font, which its windows and their pages inherit.
#pragma once

#include <QFont>

namespace vortane::workstation {

/// Tahoma (or the system's sans font) at 11 pixels.
QFont designFont();

} // namespace vortane::workstation
