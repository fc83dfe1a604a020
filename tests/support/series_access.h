// The series of the plot pages by their design names, for tests, benchmarks and tools: a series is
// no QObject, so it is found through its chart (which is) and its place there. Apart from
// window_access.h so that only its users depend on the chart's header.
#pragma once

#include "common/chart/chart.h"
#include "tests/support/window_access.h"

#include <string_view>

namespace vortane::testing {

namespace detail {

/// Where each series of the plot pages is: the design name, its chart's and its index there.
struct SeriesPlace {
    const char* series;
    const char* chart;
    int index;
};
// clang-format off
inline constexpr SeriesPlace seriesPlaces[] = {
    // Chart1's six curve slots, in slot order.
    {"Series1", "Chart1", 0},
    {"Series7", "Chart1", 1},
    {"Series2", "Chart1", 2},
    {"Series3", "Chart1", 3},
    {"Series4", "Chart1", 4},
    {"Series5", "Chart1", 5},
    {"Series6", "Chart2", 0},
    {"LineSeries32", "Chart9", 0},
    {"LineSeries36", "Chart9", 1},
    {"LineSeries1", "Chart3", 0},
    {"LineSeries33", "Chart10", 0},
    {"LineSeries34", "Chart10", 1},
};
// clang-format on

} // namespace detail

/// The series of that design name on a plot page (or in a window holding it).
template <class H> vortane::LineSeries* lineSeries(const H& holder, const char* name) {
    for (const detail::SeriesPlace& place : detail::seriesPlaces) {
        if (std::string_view(place.series) != name)
            continue;
        auto* chart = control<vortane::Chart>(holder, place.chart);
        if (place.index >= chart->seriesCount())
            detail::fail("no series", chart, name);
        return chart->series(place.index);
    }
    detail::fail("no series of the design name", detail::holderObject(holder), name);
}

} // namespace vortane::testing
