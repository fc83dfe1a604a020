// Pictures of charts for reports: one chart, or a group of widgets (charts with their captions)
// drawn as one picture, saved as BMP, PNG, SVG or PDF or put on the clipboard. SVG and PDF keep
// the charts as vector drawings.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace vortane {

class Chart;

/// The formats a picture can be saved in.
enum class PictureFormat { Bmp, Png, Svg, Pdf };

/// The format of a file suffix ("png", case-insensitive); empty for any other suffix.
std::optional<PictureFormat> pictureFormatForSuffix(const QString& suffix);
/// The suffix of a format without the dot ("bmp", "png", "svg", "pdf").
QString pictureSuffix(PictureFormat format);

/// Something that draws itself at its size onto any painter, raster or vector.
struct Drawing {
    QSize size;                             ///< the picture's size in pixels (points in a PDF)
    /// Draws the picture with its top left at (0, 0), on the painter drawingImage or saveDrawing
    /// gives it (charts draw through it as QCustomPlot draws).
    std::function<void(QPainter&)> paint;
};

/// The chart with the captions a page placed on it, as the user sees it.
Drawing chartDrawing(Chart& chart);
/// The shown children of parent from x = left to its right edge, in stacking order, on white:
/// charts drawn as charts, other widgets (labels) rendered as they look.
Drawing widgetsDrawing(QWidget& parent, int left);

/// The drawing as an image of its size.
QImage drawingImage(const Drawing& drawing);
/// Saves the drawing to path in that format, replacing the file; throws vortane::Error on failure.
void saveDrawing(const Drawing& drawing, const QString& path, PictureFormat format);
/// Puts the drawing on the clipboard as an image.
void copyDrawing(const Drawing& drawing);

} // namespace vortane
