// vortane plot: draws the chart that one of the workstation's plot pages draws, offscreen, and
// saves it as a .png, .bmp, .svg or .pdf picture: "Schedule" for a column, "Phase portrait"
// (--phase), "Pseudo-phase portait" of the column against another (--pseudo XCOLUMN), or "5
// Schedules" of up to five columns animated to their end (--five). The charts are built and
// drawn here by the functions the pages construct with (plots/), at the size they have on their
// page. A picture that shows a page's controls or the whole main window (--two-schedules,
// --window) is drawn by the workstation program beside this one, which has the pages.
#include "cli/cli_common.h"

#include "analysis/analysis_state.h"
#include "analysis/smoothing.h"
#include "common/cancellation.h"
#include "common/chart/chart.h"
#include "common/chart/chart_export.h"
#include "common/ui/fitted_label.h"
#include "common/vortane_error.h"
#include "plots/layout_rules.h"
#include "plots/plot_construction.h"
#include "plots/plot_look.h"
#include "plots/plot_picture.h"
#include "plots/plot_request.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <array>
#include <memory>

namespace vortane::cli {

namespace {

namespace an = vortane::analysis;
using plots::Page;
using plots::PlotRequest;

/// A big caption laid on a chart or a page, as the pages place theirs.
template <class Label> Label* caption(QWidget* parent, const QRect& place) {
    auto* label = new Label(parent);
    label->setGeometry(place);
    plots::setBigCaptionLook(*label, Qt::black);
    return label;
}

/// The page as it shows itself from x = left to its right edge: its captions and charts.
QImage pagePicture(QWidget& page, int left) {
    QImage image(std::max(1, page.width() - left), std::max(1, page.height()),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // In stacking order: charts laid over labels cover them, as on the page.
    for (QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        const QPoint at = child->pos() - QPoint(left, 0);
        if (auto* chart = qobject_cast<Chart*>(child))
            painter.drawImage(at, chart->picture());
        else
            child->render(&painter, at, QRegion(), QWidget::DrawChildren);
    }
    return image;
}

void saveChart(Chart& chart, const plots::PictureOut& out) {
    out.save(chartDrawing(chart), [&chart] { return chart.picture(); });
}

/// Schedule: the curve in the first slot of Chart1, at the size the page gives it (or --size).
void saveSchedule(QWidget& page, const TableStore& table, const PlotRequest& c,
                  const plots::PictureOut& out) {
    auto* chart = new Chart(&page);
    chart->setGeometry(plots::scheduleChartPlace);
    const auto curves = plots::setUpScheduleChart(*chart);
    page.resize(plots::designPageSize);
    chart->resize(page.width() - plots::scheduleChartPlace.x(), page.height());

    an::AnalysisState state;
    const an::Smoothing smoothing = c.smoothing.smoothing;
    plots::readSmoothed(state, table, c.column, smoothing, c.smoothing.degree);
    plots::drawSchedule(*curves[0], plots::schedulePlot(state, table.Cells(c.column, 0), smoothing,
                                                        c.smoothing.derivative));
    if (c.size.isValid())
        chart->resize(c.size);
    saveChart(*chart, out);
}

/// A portrait page's chart with its two axis captions, placed by the portrait pages' rules on a
/// page of pageSize (without its second chart).
template <class Label> struct PortraitOnPage {
    Chart* chart;
    LineSeries* curve;
    Label* vertical;
    Label* horizontal;
};
template <class Label>
PortraitOnPage<Label> portraitOnPage(QWidget& page, const QColor& color, const QSize& pageSize) {
    auto* chart = new Chart(&page);
    chart->setGeometry(plots::portraitChartPlace);
    LineSeries* curve = plots::setUpPortraitChart(*chart, color);
    auto* vertical = caption<Label>(chart, plots::verticalCaptionPlace);
    auto* horizontal = caption<Label>(chart, plots::horizontalCaptionPlace);
    page.resize(pageSize);
    const plots::PortraitLayout l =
        plots::portraitLayout(page.width(), page.height(), chart->x(), false);
    chart->resize(l.chartWidth, l.chartHeight);
    vertical->move(l.axisLabelLeft, vertical->y());
    horizontal->move(horizontal->x(), l.axisLabelTop);
    return {chart, curve, vertical, horizontal};
}

/// Phase portrait: Chart2 with its axis captions, laid out on the page at its design size.
void savePhase(QWidget& page, const TableStore& table, const PlotRequest& c,
               const plots::PictureOut& out) {
    const auto [chart, curve, vertical, horizontal] =
        portraitOnPage<FittedLabel>(page, QColor(0x80, 0x00, 0x00), plots::designPageSize);

    an::AnalysisState state;
    const bool lsm = c.smoothing.smoothing == an::Smoothing::Lsm;
    plots::readSmoothed(state, table, c.column, c.smoothing.smoothing, c.smoothing.degree);
    const plots::PhasePlot plot = plots::phasePlot(state, table.Cells(c.column, 0), lsm);
    curve->setTitle(plot.title);
    vertical->setText(plot.derivativeTitle);
    horizontal->setText(plot.title);
    for (QLabel* label : {static_cast<QLabel*>(vertical), static_cast<QLabel*>(horizontal)})
        plots::fitCaption(*label, chart->width() - plots::captionFrameInset);
    plots::drawPhase(*curve, plot);
    if (c.size.isValid())
        chart->resize(c.size);
    saveChart(*chart, out);
}

/// Pseudo-phase portrait: Chart3 with its axis captions, the page taking --size beside its
/// controls.
void savePseudo(QWidget& page, const TableStore& table, const PlotRequest& c,
                const plots::PictureOut& out) {
    const QSize pageSize =
        c.size.isValid()
            ? QSize(c.size.width() + plots::portraitChartPlace.x(), c.size.height())
            : plots::designPageSize;
    const auto [chart, curve, vertical, horizontal] =
        portraitOnPage<QLabel>(page, QColor(64, 0, 0), pageSize);

    an::AnalysisState state;
    plots::PseudoCurves curves;
    const plots::PseudoPlot plot = plots::constructPseudo(
        state, table, c.xColumn, c.column, table.Cells(c.xColumn, 0), table.Cells(c.column, 0),
        c.smoothing.smoothing == an::Smoothing::Lsm, c.smoothing.degree, curves);
    const bool lsm = c.smoothing.smoothing == an::Smoothing::Lsm;
    const auto shift = static_cast<std::size_t>(c.shift);
    plots::checkPseudoShift(shift, plots::pseudoValueCount(curves.y, lsm));
    plots::PseudoPlot named = plot;
    plots::nameShift(named, shift);
    curve->setTitle(named.title);
    horizontal->setText(named.xCaption);
    vertical->setText(named.yCaption);
    vertical->adjustSize();
    horizontal->adjustSize();
    plots::drawPseudo(*curve, curves.x, curves.xMaxAbs, curves.y, curves.yMaxAbs,
                      plots::pseudoPointShift(shift, lsm));
    saveChart(*chart, out);
}

/// 5 Schedules: the five charts with their property labels, each curve drawn whole as its
/// animation ends; the picture starts at the labels.
void saveFive(QWidget& page, const TableStore& table, const PlotRequest& c,
              const plots::PictureOut& out) {
    // The labels come before the charts, so that charts moved over them cover them.
    std::array<FittedLabel*, 10> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i] = caption<FittedLabel>(
            &page, QRect(plots::fiveLabelsLeft, i % 2 == 0 ? -1 : 24, plots::fiveLabelWidth, 24));
        labels[i]->setSmallestPixelSize(plots::fiveLabelSmallestPixelSize);
        labels[i]->setContentsMargins(plots::fiveLabelMargins);
    }
    std::array<Chart*, 5> charts{};
    for (int k = 0; k < 5; ++k) {
        auto* chart = new Chart(&page);
        chart->setGeometry(plots::fiveChartsLeftWithProperties, -1 + 100 * k, 600, 100);
        plots::setUpFiveChart(*chart);
        charts[static_cast<std::size_t>(k)] = chart;
    }
    if (c.size.isValid())
        page.resize(c.size.width() + plots::fiveLabelsLeft, c.size.height());
    else
        page.resize(plots::designPageSize);
    const auto places =
        plots::fiveChartsLayout(page.width(), page.height(), plots::fiveChartsLeftWithProperties);
    for (std::size_t k = 0; k < 5; ++k) {
        Chart* chart = charts[k];
        // The first chart keeps its design top.
        chart->setGeometry(places[k].left, k == 0 ? chart->y() : places[k].top, places[k].width,
                           places[k].height);
        labels[2 * k]->move(labels[2 * k]->x(), chart->y());
        labels[2 * k + 1]->move(labels[2 * k + 1]->x(), chart->y() + 25);
    }

    an::AnalysisState state;
    for (std::size_t k = 0; k < 5; ++k) {
        const int column = c.five[k];
        if (column < 0)
            continue;
        const plots::FiveCurve curve =
            plots::fiveCurve(state, table, column, table.Cells(column, 0), c.smoothing.smoothing,
                             c.smoothing.degree);
        labels[2 * k]->setText(curve.name);
        labels[2 * k + 1]->setText(curve.maximum);
        plots::showFiveFrame(*charts[k], curve);
        plots::drawFiveCurve(*charts[k]->series(static_cast<int>(k)), curve);
    }
    out.save(widgetsDrawing(page, plots::fiveLabelsLeft),
             [&page] { return pagePicture(page, plots::fiveLabelsLeft); });
}

/// The picture of the page's chart (the five charts) alone.
void saveChartPicture(const PlotRequest& c, QTextStream& err) {
    TableStore table;
    readTableOfKind(c.kind, c.file, table, err);
    plots::checkColumns(c, table);
    const plots::PictureOut out{c.out, c.format};

    QWidget host; // stands for the main window: its font is the one the pages inherit
    host.setFont(plots::designFont());
    auto* page = new QWidget(&host);
    switch (c.page) {
    case Page::Phase:
        return savePhase(*page, table, c, out);
    case Page::PseudoPhase:
        return savePseudo(*page, table, c, out);
    case Page::FiveSchedules:
        return saveFive(*page, table, c, out);
    case Page::Schedule:
    case Page::DataBase: // a request never names the grid
        break;
    }
    saveSchedule(*page, table, c, out);
}

/// Has the workstation program beside this one draw the picture and waits for it: its messages
/// go to standard error as they are, its exit status is the command's.
int drawByWorkstation(const QStringList& arguments) {
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vortane_system"));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, QStringList{QStringLiteral("--render-plot")} + arguments);
    if (!process.waitForStarted(-1))
        throw Error(QCoreApplication::translate("Cli", "Cannot run \"%1\". %2")
                        .arg(QDir::toNativeSeparators(program), process.errorString()));
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit) {
        // Stopped with this command by Ctrl+C or SIGTERM: the command ends by the signal.
        if (cancelRequested())
            return 1;
        throw Error(QStringLiteral("\"%1\" ended without drawing the picture")
                        .arg(QDir::toNativeSeparators(program)));
    }
    return process.exitCode();
}

} // namespace

int runPlot(const QStringList& arguments, Io& io) {
    const PlotRequest request = plots::parsePlotRequest(arguments);
    if (plots::drawnByWorkstation(request))
        return drawByWorkstation(arguments);
    saveChartPicture(request, io.err);
    return 0;
}

} // namespace vortane::cli
