// A spline curve drawn from its coefficients is the curve drawn from its stored sub-points: the
// same polylines, the same dense coverage, the same points read back, at every zoom.
#include "analysis/spline.h"
#include "common/chart/series_geometry.h"
#include "plots/spline_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vortane;
namespace an = vortane::analysis;

namespace {

// Compares two SeriesPoints built from one spline: one reads through splineSource, the other from
// an array made by toArray. A smoothed test signal supplies the values, the derivatives and the
// largest magnitudes used to scale them. Both series then go through the same drawing and reading
// functions for a shared table of views, and the results must agree. The last test checks that a
// source still gives the old curve after its state has been splined again.
an::AnalysisState splined(std::size_t n) {
    an::AnalysisState A;
    TArray y(n);
    // The fast sine turns about every 7 values and the slow cosine about every 126, so the curve
    // has many sharp bends and no two periods line up exactly.
    for (std::size_t i = 0; i < n; ++i)
        y[i] = std::sin(static_cast<double>(i) * 0.9) * 30 + std::cos(static_cast<double>(i) * 0.05);
    A.ColumnValues = y;
    A.ValueCount = n;
    // The spline is computed from ColumnValues and ValueCount, so both must be set before this
    // call.
    an::spline(A);
    return A;
}

// Keeps one inner vector per polygon, so a comparison also notices a line broken at a different
// place.
std::vector<std::vector<QPointF>> runs(const std::vector<QPolygonF>& polygons) {
    std::vector<std::vector<QPointF>> out;
    out.reserve(polygons.size());
    for (const QPolygonF& p : polygons)
        out.emplace_back(p.begin(), p.end());
    return out;
}

// The chart's maps: the whole curve in a page-sized plot, zoomed in on a few intervals, a
// vertical flip and one far off to the side.
const struct {
    const char* name;
    // Read as x offset, x scale, y offset and y scale: "whole" puts keys 0 to 1 at pixels 40 to
    // 786, and "zoomed" spreads keys 0.5 to 0.51 over pixels 0 to 600.
    LinearMap map;
    // The key range on show, used by the time plot only; the portrait's x values are not times.
    double keyLower, keyUpper;
} views[] = {{"whole", {40, 746, 300, -250}, 0.0, 1.0},
             {"zoomed", {-30000, 60000, 300, -900}, 0.5, 0.51},
             {"between points", {-3e6, 6e6, 300, -250}, 0.5, 0.5001},
             {"flipped", {40, 746, 50, 250}, 0.0, 1.0},
             {"aside", {5000, 746, 300, -250}, 0.0, 1.0}};

} // namespace

TEST(SplineSource, TimePlotFromTheCoefficientsIsTheTimePlotOfTheArray) {
    const an::AnalysisState A = splined(3000);
    for (const an::SplineSamples* samples : {&A.SplineValues, &A.SplineDerivatives}) {
        const std::size_t count = samples->size();
        // Spreads the samples over keys from 0 to just below 1, the range the views are written
        // for.
        const double step = 1.0 / static_cast<double>(count);
        // Values and derivatives have different magnitudes, so each is divided by its own maximum
        // to fit -1 to 1.
        const ValueScale scale = ValueScale::dividedBy(samples->derivative() ? A.SplineDerivMaxAbs
                                                                            : A.SplineMaxAbs);
        SeriesPoints computed(true), stored(true);
        computed.showEvenlySpaced(plots::splineSource(*samples), count, step, scale);
        stored.showEvenlySpaced(std::make_shared<const TArray>(samples->toArray()), count, step,
                                scale);
        ASSERT_EQ(computed.size(), stored.size());
        for (const auto& v : views) {
            const QRect clip(40, 50, 746, 500);
            EXPECT_EQ(runs(seriesPolylines(computed, v.map, v.keyLower, v.keyUpper, clip, 1.0)),
                      runs(seriesPolylines(stored, v.map, v.keyLower, v.keyUpper, clip, 1.0)))
                << v.name;
            EXPECT_EQ(visibleRange(computed, v.keyLower, v.keyUpper),
                      visibleRange(stored, v.keyLower, v.keyUpper))
                << v.name;
        }
        // Reads single points at both ends and inside the curve, where an error in finding the
        // interval would show.
        for (const std::size_t k : {std::size_t(0), count / 3, count - 1})
            EXPECT_EQ(computed.at(k), stored.at(k)) << k;
    }
}

TEST(SplineSource, PortraitFromTheCoefficientsCoversThePixelsOfTheArrays) {
    const an::AnalysisState A = splined(2000);
    const std::size_t count = A.SplinePointCount;
    const ValueScale xs = ValueScale::dividedBy(A.SplineMaxAbs);
    const ValueScale ys = ValueScale::dividedBy(A.SplineDerivMaxAbs);
    // False keeps the pairs in curve order, which a portrait needs because its x values run back
    // and forth.
    SeriesPoints computed(false), stored(false);
    computed.showPairs(plots::splineSource(A.SplineValues), xs,
                       plots::splineSource(A.SplineDerivatives), ys, count);
    stored.showPairs(std::make_shared<const TArray>(A.SplineValues.toArray()), xs,
                     std::make_shared<const TArray>(A.SplineDerivatives.toArray()), ys, count);
    ASSERT_EQ(computed.size(), count);
    const QRect area(10, 10, 500, 400);
    for (const auto& v : views) {
        // A wider pen covers neighbouring pixels as well, so both widths are compared.
        for (const int pen : {1, 3}) {
            const QImage a = denseCoverage(computed, v.map, area, pen).image(Qt::blue);
            const QImage b = denseCoverage(stored, v.map, area, pen).image(Qt::blue);
            EXPECT_EQ(a, b) << v.name << " pen " << pen;
        }
        // The x values are scaled by their largest magnitude, so -1 to 1 takes in the whole
        // portrait.
        EXPECT_EQ(runs(seriesPolylines(computed, v.map, -1, 1, area, 1.0)),
                  runs(seriesPolylines(stored, v.map, -1, 1, area, 1.0)))
            << v.name;
        // Mapping a data point keeps the cursor at the same place on the curve's plane in each
        // view; in "whole" it lands at 189.2, 325.
        const QPointF cursor = v.map(0.2, -0.1);
        EXPECT_EQ(distanceToLine(computed, v.map, 0, count, cursor),
                  distanceToLine(stored, v.map, 0, count, cursor))
            << v.name;
    }
    // A time plot of the pairs (sorted by x) takes them as its own points, in the same order.
    SeriesPoints sortedComputed(true), sortedStored(true);
    sortedComputed.showPairs(plots::splineSource(A.SplineValues), xs,
                             plots::splineSource(A.SplineDerivatives), ys, count);
    sortedStored.showPairs(std::make_shared<const TArray>(A.SplineValues.toArray()), xs,
                           std::make_shared<const TArray>(A.SplineDerivatives.toArray()), ys,
                           count);
    EXPECT_EQ(sortedComputed.own(), sortedStored.own());
}

TEST(SplineSource, TheSourceKeepsItsSplineWhenTheStateMovesOn) {
    an::AnalysisState A = splined(40);
    // Taken before the state changes, as is the array it is compared with.
    const SharedSource source = plots::splineSource(A.SplineValues);
    const TArray before = A.SplineValues.toArray();
    // Four values in place of forty give a spline of another length and shape, so a source that
    // followed the state would be noticed.
    A.ColumnValues = TArray{1, 5, 2, 8};
    A.ValueCount = 4;
    an::spline(A);
    // Must hold before the fill below, which asks the source for as many samples as the old array
    // had.
    ASSERT_EQ(source->size(), before.size());
    TArray now(before.size());
    source->fill(0, now.size(), now.data());
    EXPECT_EQ(now, before);
    // Reads one sample by index as well, since fill reads a whole run.
    EXPECT_EQ(source->at(77), before[77]);
}
