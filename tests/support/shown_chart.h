// Charts the tests look at: shown offscreen with their layout and buffers up to date, and the
// pixels of one tone in a picture of them.
#pragma once

#include "common/chart/chart.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace vortane::testing {

/// A shown chart of that size whose layout and buffers are up to date.
inline std::unique_ptr<Chart> shownChart(int w, int h) {
    auto chart = std::make_unique<Chart>();
    chart->resize(w, h);
    chart->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    chart->replot();
    QCoreApplication::processEvents();
    return chart;
}

/// The number of pixels of exactly that tone.
inline int pixelsOf(const QImage& image, const QColor& tone) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, y)) == tone)
                ++n;
    return n;
}

} // namespace vortane::testing
