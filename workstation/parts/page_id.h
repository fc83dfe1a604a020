// The main window's pages, as the plots library names them.
#pragma once

#include "plots/page.h"

namespace vortane::workstation {

/// A page of the main window.
using plots::Page;
/// Every page, in the order of the main window's tabs.
using plots::PagesInTabOrder;

} // namespace vortane::workstation
