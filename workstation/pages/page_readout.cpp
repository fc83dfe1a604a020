/*
 * Makes the text that a chart shows beside the cursor and keeps it off while points are being
 * added. A page gives attachReadout a function that turns a point number into text: readoutIndex
 * writes the position, readoutValue one part for each array, readoutLine joins them. An index past
 * an array's end gives an empty part, and one empty part empties the whole line, so a point
 * without data shows nothing instead of half a text.
 */
#include "workstation/pages/page_readout.h"

#include "common/chart/chart.h"
#include "common/number_text.h"
#include "analysis/analysis_state.h"
#include "workstation/parts/page_animation.h"

#include <QByteArray>
#include <cmath>
#include <cstdlib>

namespace vortane::workstation {

vortane::PointReadout* attachReadout(vortane::Chart* chart, PageAnimation* animation,
                                     vortane::PointReadout::TextFor text) {
    auto* readout = new vortane::PointReadout(chart, std::move(text));
    // While points are being added the read-out would search a curve that changes under it.
    readout->setActiveWhen([animation] { return !animation->isActive(); });
    QObject::connect(animation, &PageAnimation::runningChanged, readout,
                     [readout](bool running) { readout->setEnabled(!running); });
    return readout;
}

QString readoutIndex(std::size_t index, bool spline) {
    if (!spline)
        return QStringLiteral("i = ") + QString::number(index);
    return QStringLiteral("i = ") +
           vortane::FloatToStr(static_cast<long double>(index) / analysis::SplineSubPoints);
}

// Rounds by printing to 7 digits and reading the result back: 0.123456789 becomes 0.1234568.
// Infinities and NaN skip that step.
QString readoutNumber(double value) {
    // A label beside the cursor is read at a glance: the fifteen digits a table keeps would only
    // widen it.
    if (std::isfinite(value))
        value = std::strtod(QByteArray::number(value, 'g', 7).constData(), nullptr);
    return vortane::FloatToStr(value);
}

QString readoutValue(const QString& title, const TArray& values, std::size_t index) {
    if (index >= values.size())
        return {};
    return title + QStringLiteral(" = ") + readoutNumber(values[index]);
}

QString readoutValue(const QString& title, const vortane::ValueSource& values, std::size_t index) {
    if (index >= values.size())
        return {};
    return title + QStringLiteral(" = ") + readoutNumber(values.at(index));
}

QString readoutLine(std::initializer_list<QString> parts) {
    QString line;
    for (const QString& part : parts) {
        if (part.isEmpty())
            return {};
        if (!line.isEmpty())
            line += QStringLiteral("   ");
        line += part;
    }
    return line;
}

std::size_t animatedSplineSubPoint(std::size_t k) {
    // Each tick draws sub-points 0 to 48 of an interval and steps over the last one. So k = 48
    // gives 48, but k = 49 gives 49 / 49 * 50 + 0 = 50, the start of the next row.
    const std::size_t drawn = analysis::SplineSubPoints - 1;
    return k / drawn * analysis::SplineSubPoints + k % drawn;
}

} // namespace vortane::workstation
