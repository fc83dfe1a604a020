// The integer layout rules of the plot pages, as plain arithmetic so that they can be checked
// without a window. All divisions are integer divisions.
#pragma once

#include <array>

namespace vortane::plots {

/// Where the portrait chart, its optional second chart and their captions go on a portrait page.
struct PortraitLayout {
    int chartWidth = 0; ///< Chart2 / Chart3
    int chartHeight = 0;
    int secondHeight = 0;   ///< Chart9 / Chart10 (only meaningful when shown)
    int curveLabelLeft = 0; ///< Label32 and Label33 / Label34 and Label35
    int groupLeft = 0;      ///< GroupBox10 / GroupBox11
    int axisLabelLeft = 0;  ///< Label1 / Label22, inside the chart
    int axisLabelTop = 0;   ///< Label2 / Label23, inside the chart
};

/// The portrait page rules: with the second chart shown the portrait takes two thirds of the page
/// height and is 100 pixels wider than high; otherwise it fills the page beside the controls.
PortraitLayout portraitLayout(int pageWidth, int pageHeight, int chartLeft, bool secondShown);

/// One chart of the "5 Schedules" page with its two property labels.
struct FiveChartPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int firstLabelTop = 0;
    int secondLabelTop = 0;
};

/// The five stacked charts: each a fifth of the page high, from chartsLeft to the right edge.
/// The first keeps its design top designTop; the others are placed one pixel apart.
std::array<FiveChartPlace, 5> fiveChartsLayout(int pageWidth, int pageHeight, int chartsLeft,
                                               int designTop = -1);

} // namespace vortane::plots
