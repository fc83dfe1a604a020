#include "creation_chart.h"

namespace curve_maker {

CreationChart::CreationChart(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    legend->setVisible(false);
    xAxis->setTickLabels(true);
    yAxis->setTickLabels(true);
    Series1 = addGraph();
    Series1->setPen(QPen(QColor(255, 0, 0), 1));
    Series1->setLineStyle(QCPGraph::lsLine);
    Series1->setScatterStyle(QCPScatterStyle::ssNone);
    // Rectangle zoom with a dotted frame.
    setSelectionRectMode(QCP::srmZoom);
    selectionRect()->setPen(QPen(Qt::black, 1, Qt::DotLine));
    selectionRect()->setBrush(Qt::NoBrush);
    setNoAntialiasingOnDrag(true);
}

void CreationChart::clearPoints() {
    Series1->data()->clear();
    replot();
}

void CreationChart::showAll() {
    if (Series1->dataCount() > 0)
        rescaleAxes();
    replot();
}

void CreationChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        scrolling_ = true;
        scrollFrom_ = event->position().toPoint();
        return;
    }
    pressPos_ = event->position().toPoint();
    QCustomPlot::mousePressEvent(event);
}

void CreationChart::mouseMoveEvent(QMouseEvent* event) {
    if (scrolling_) {
        const QPoint to = event->position().toPoint();
        const double dx = xAxis->pixelToCoord(scrollFrom_.x()) - xAxis->pixelToCoord(to.x());
        const double dy = yAxis->pixelToCoord(scrollFrom_.y()) - yAxis->pixelToCoord(to.y());
        xAxis->moveRange(dx);
        yAxis->moveRange(dy);
        scrollFrom_ = to;
        replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    QCustomPlot::mouseMoveEvent(event);
}

void CreationChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        scrolling_ = false;
        return;
    }
    const QPoint to = event->position().toPoint();
    if (event->button() == Qt::LeftButton && to.x() < pressPos_.x() && to.y() < pressPos_.y()) {
        // Dragged up and to the left: back to the whole curve instead of zooming.
        if (selectionRect()->isActive())
            selectionRect()->cancel();
        QCustomPlot::mouseReleaseEvent(event);
        showAll();
        return;
    }
    QCustomPlot::mouseReleaseEvent(event);
}

} // namespace curve_maker
