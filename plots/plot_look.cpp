/*
 * Prepares the plot charts and their captions before any data is drawn: fonts, colours, fixed
 * ranges, axes and empty series. Each chart function settles the look first and then adds its
 * series in a set order, since a curve is known by its position. The vertical ranges reach
 * slightly past 1 either way, which leaves a margin round curves scaled to lie between -1 and 1.
 */
#include "plots/plot_look.h"

#include "common/chart/chart.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPalette>

#include <algorithm>

namespace vortane::plots {

namespace {

/// The colours of the Schedule chart's curves and of the five charts' series, in order.
const std::array<QColor, 6> curveColours = {QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0x80, 0x00),
                                            QColor(0x00, 0x80, 0x00), QColor(0x00, 0x00, 0x00),
                                            QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0x00, 0xFF)};

} // namespace

QFont designFont() {
    QFont font;
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        font = QFont(QStringLiteral("Tahoma"));
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A size in pixels, not points, keeps the text the same height whatever the screen's dots per
    // inch.
    font.setPixelSize(11);
    return font;
}

void setBigCaptionLook(QLabel& label, const QColor& color) {
    label.setTextFormat(Qt::PlainText); // a column's name is shown as it is, never as markup
    QFont f = label.font();
    f.setPixelSize(19);
    label.setFont(f);
    QPalette pal = label.palette();
    pal.setColor(QPalette::WindowText, color);
    label.setPalette(pal);
}

void fitCaption(QLabel& label, int right) {
    // Measured with the label's present font and text, so both must be set before this call; 4
    // pixels are spare room.
    const int natural = label.fontMetrics().horizontalAdvance(label.text()) + 4;
    // With x = 320 and right = 584 there are 264 pixels: text measuring 300 is cut to 264, text
    // measuring 100 gets 104. A label that starts past right gets width 0 instead of a negative
    // one.
    label.resize(std::max(0, std::min(natural, right - label.x())), label.height());
}

std::array<LineSeries*, 6> setUpScheduleChart(Chart& chart) {
    chart.setTitleVisible(false);
    chart.setLegendVisible(true);
    chart.setView3D(false);
    chart.setFixedRange(Qt::Vertical, -1.01, 1.01);
    chart.setFixedRange(Qt::Horizontal, 0.0, 1.0);
    chart.setAxisLabelsVisible(Qt::Horizontal, false);
    std::array<LineSeries*, 6> curves{};
    for (std::size_t k = 0; k < curves.size(); ++k) {
        curves[k] = chart.addSeries(curveColours[k]);
        curves[k]->setTitle(QStringLiteral(" "));
    }
    return curves;
}

LineSeries* setUpPortraitChart(Chart& chart, const QColor& curveColor) {
    chart.setTitleVisible(false);
    chart.setLegendVisible(false);
    chart.setView3D(false);
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        chart.setFixedRange(o, -1.01, 1.01);
        chart.setAxisThroughMiddle(o, true);
        chart.setAxisLabelsVisible(o, false);
    }
    // A portrait is not a function of x: its points stay in the order they come.
    LineSeries* curve = chart.addSeries(curveColor, PointOrder::Insertion);
    curve->setTitle(QStringLiteral(" "));
    return curve;
}

std::array<LineSeries*, 2> setUpSecondChart(Chart& chart, bool timeNumbers) {
    chart.setTitleVisible(false);
    chart.setLegendVisible(false);
    chart.setFixedRange(Qt::Vertical, -1.01, 1.01);
    chart.setFixedRange(Qt::Horizontal, 0.0, 1.0);
    if (!timeNumbers)
        chart.setAxisLabelsVisible(Qt::Horizontal, false);
    // A braced list is evaluated left to right, so red is added first and is element 0, blue
    // element 1.
    return {chart.addSeries(QColor(0xFF, 0x00, 0x00)), chart.addSeries(QColor(0x00, 0x00, 0xFF))};
}

void setUpFiveChart(Chart& chart) {
    chart.setTitleVisible(false);
    chart.setLegendVisible(false);
    chart.setZoomAllowed(false);
    chart.setFixedRange(Qt::Vertical, -1.02, 1.02);
    // Holds until showFiveFrame gives the chart the time range of its curve.
    chart.setFixedRange(Qt::Horizontal, 0, 1);
    chart.setAxisLabelsVisible(Qt::Vertical, false);
    chart.setAxisLabelsVisible(Qt::Horizontal, false);
    chart.setAxisThroughMiddle(Qt::Horizontal, true);
    // The time grid appears with the first curves.
    chart.setGridVisible(Qt::Horizontal, false);
    for (const QColor& c : curveColours)
        chart.addSeries(c)->setTitle(QStringLiteral(" "));
}

} // namespace vortane::plots
