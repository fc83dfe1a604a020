// The cursor read-out of the plot pages' charts: what it says about a point (its index and the
// values of the arrays the page drew it from, in the columns' own units) and when it answers.
#pragma once

#include "common/chart/point_readout.h"
#include "common/chart/series_points.h"
#include "vtnum/vtnum.h"

#include <QString>
#include <cstddef>
#include <initializer_list>

namespace vortane {
class Chart;
}

namespace vortane::workstation {

class PageAnimation;

/// Attaches a read-out to chart that is off while the page's animation runs (on again when it
/// ends or is paused).
vortane::PointReadout* attachReadout(vortane::Chart* chart, PageAnimation* animation,
                                     vortane::PointReadout::TextFor text);
/// "i = 123" for value index 123; for a spline's sub-point the position in rows with its
/// fraction ("i = 12.34" for sub-point 617, 50 to a row).
QString readoutIndex(std::size_t index, bool spline);
/// A value as the read-out shows it: to 7 significant digits, written as the suite writes
/// numbers (the user's decimal separator).
QString readoutNumber(double value);
/// "title = value" for element index of values; empty when there is no such element.
QString readoutValue(const QString& title, const TArray& values, std::size_t index);
/// The same for values computed where they are read (a spline's sub-points).
QString readoutValue(const QString& title, const vortane::ValueSource& values, std::size_t index);
/// The texts joined as the read-out shows them; empty when any of them is.
QString readoutLine(std::initializer_list<QString> parts);
/// The spline sub-point that point k of an animated spline curve shows: the animation draws 49
/// of each 50 sub-points.
std::size_t animatedSplineSubPoint(std::size_t k);

} // namespace vortane::workstation
