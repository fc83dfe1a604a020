// Saving the picture of `vortane plot`: BMP and PNG take the picture as the page shows it, SVG and
// PDF the same charts as vector drawings.
#pragma once

#include "common/chart/chart_export.h"

#include <QImage>
#include <QString>

#include <functional>

namespace vortane::plots {

/// Where the picture goes, in which format.
struct PictureOut {
    QString path;
    PictureFormat format = PictureFormat::Png;

    /// Whether the format keeps vector drawings (SVG, PDF).
    bool vector() const { return format == PictureFormat::Svg || format == PictureFormat::Pdf; }
    /// Saves a picture already drawn (a vector format holds it as one image). Throws
    /// vortane::Error.
    void save(const QImage& image) const;
    /// Saves the drawing, or in a raster format the picture raster() draws. Throws
    /// vortane::Error.
    void save(const Drawing& drawing, const std::function<QImage()>& raster) const;
};

} // namespace vortane::plots
