/*
 * Computes pixel places on the plot pages from the sizes and offsets passed in, with integer
 * arithmetic and no state.
 */
#include "plots/layout_rules.h"

namespace vortane::plots {

PortraitLayout portraitLayout(int pageWidth, int pageHeight, int chartLeft, bool secondShown) {
    PortraitLayout l;
    if (secondShown) {
        // Dividing first keeps the height even, so the second chart is exactly half of it: a page
        // 800 high gives 266 * 2 = 532, a second chart of 266 and a width of 632.
        l.chartHeight = (pageHeight / 3) * 2;
        l.secondHeight = l.chartHeight / 2;
        l.chartWidth = l.chartHeight + 100;
        const int right = chartLeft + l.chartWidth;
        l.curveLabelLeft = right + 20;
        l.groupLeft = right + 10;
    } else {
        // secondHeight, curveLabelLeft and groupLeft stay 0 in this case.
        l.chartHeight = pageHeight;
        l.chartWidth = pageWidth - 139;
    }
    l.axisLabelLeft = l.chartWidth / 2 + 20;
    l.axisLabelTop = l.chartHeight / 2 - 30;
    return l;
}

std::array<FiveChartPlace, 5> fiveChartsLayout(int pageWidth, int pageHeight, int chartsLeft,
                                               int designTop) {
    const int h = pageHeight / 5;
    std::array<FiveChartPlace, 5> places;
    for (int k = 0; k < 5; ++k) {
        FiveChartPlace& p = places[k];
        p.left = chartsLeft;
        p.width = pageWidth - chartsLeft;
        p.height = h;
        // A page 500 high gives h = 100 and the tops designTop, 100, 201, 302 and 403.
        p.top = k == 0 ? designTop : k * h + (k - 1);
        p.firstLabelTop = p.top;
        p.secondLabelTop = p.top + 25;
    }
    return places;
}

} // namespace vortane::plots
