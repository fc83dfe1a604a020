// The look of the plot pages' charts and of the captions laid on them, shared by the pages and
// by `vortane plot`, which draws the same charts without the pages.
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <array>

class QLabel;

namespace vortane {
class Chart;
class LineSeries;
} // namespace vortane

namespace vortane::plots {

/// The size a plot page has in the main window at the window's design size.
inline constexpr QSize designPageSize{934, 576};
/// Where the Schedule chart (Chart1) lies on its page at first, right of the controls.
inline constexpr QRect scheduleChartPlace{140, 0, 600, 500};
/// Where a portrait chart (Chart2, Chart3) lies on its page at first, right of the controls.
inline constexpr QRect portraitChartPlace{139, 0, 600, 500};
/// The caption of a portrait's vertical axis, inside the chart, top right of the axis.
inline constexpr QRect verticalCaptionPlace{320, 6, 260, 24};
/// The caption of a portrait's horizontal axis, inside the chart, above the axis on the left.
inline constexpr QRect horizontalCaptionPlace{40, 220, 260, 24};
/// How far inside a portrait chart's right edge its axis captions end: short of the plot frame,
/// which sits about 15 pixels inside.
inline constexpr int captionFrameInset = 16;
/// The left edge of the "5 Schedules" property labels (the picture of the five charts starts
/// there).
inline constexpr int fiveLabelsLeft = 142;
/// The width of a "5 Schedules" property label.
inline constexpr int fiveLabelWidth = 62;
/// The smallest text (pixels high) a "5 Schedules" property label shrinks a long name or maximum
/// to before it shortens it: the size of the window's own texts.
inline constexpr int fiveLabelSmallestPixelSize = 11;
/// The room a "5 Schedules" property label keeps free inside it: a few pixels before the chart.
inline constexpr QMargins fiveLabelMargins{0, 0, 3, 0};
/// The left edge of the five charts beside their property labels.
inline constexpr int fiveChartsLeftWithProperties = 204;

/// The main window's font, which every page and chart inherits: Tahoma where it is installed,
/// otherwise the system's sans font, 11 pixels high.
QFont designFont();

/// Gives a label the look of a page's big captions: 19-pixel text in color.
void setBigCaptionLook(QLabel& label, const QColor& color);
/// A caption as wide as its text, but ending no further right than right (its parent's x).
void fitCaption(QLabel& label, int right);

/// Gives the Schedule chart (Chart1) its look and adds its six curve slots, returned in slot
/// order: red, orange, green, black, blue, fuchsia, each with a blank title (out of the legend).
std::array<LineSeries*, 6> setUpScheduleChart(Chart& chart);
/// Gives a portrait chart (Chart2, Chart3) its look, both axes through the middle without
/// numbers, and adds the portrait curve of that colour (in insertion order, a blank title).
LineSeries* setUpPortraitChart(Chart& chart, const QColor& curveColor);
/// Gives a portrait page's second chart (Chart9, Chart10) its look and adds its red (values)
/// and blue (derivatives or Y) curves; timeNumbers shows the numbers along the time axis.
std::array<LineSeries*, 2> setUpSecondChart(Chart& chart, bool timeNumbers);
/// Gives one of the five charts of "5 Schedules" its look and adds the six coloured series of
/// which chart k draws series k; the time grid stays hidden until a curve is constructed.
void setUpFiveChart(Chart& chart);

} // namespace vortane::plots
