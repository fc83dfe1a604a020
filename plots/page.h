// The pages of the main window, named rather than numbered: the window turns them into its tabs
// and back, and a plot request names the page that draws its picture, so that nothing depends on
// the order of the tabs.
#pragma once

#include <array>

namespace vortane::plots {

/// A page of the main window (TabSheet1 to TabSheet5).
enum class Page {
    DataBase,      ///< the grid (TabSheet1)
    Schedule,      ///< up to six time plots (TabSheet2)
    Phase,         ///< the phase portrait (TabSheet3)
    PseudoPhase,   ///< the pseudo-phase portrait (TabSheet4)
    FiveSchedules, ///< five charts of five columns (TabSheet5)
};

/// Every page, in the order of the main window's tabs.
inline constexpr std::array<Page, 5> PagesInTabOrder = {Page::DataBase, Page::Schedule, Page::Phase,
                                                        Page::PseudoPhase, Page::FiveSchedules};

} // namespace vortane::plots
