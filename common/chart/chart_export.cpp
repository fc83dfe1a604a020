/*
 * Renders charts, or groups of widgets, as pictures and delivers them to a file or the clipboard.
 * A Drawing pairs a size with a paint function; drawingImage plays it onto a raster image, while
 * saveDrawing reuses that image for BMP and PNG and plays the function onto a vector device for
 * SVG and PDF. The paint functions hold references to their widgets, so those must outlive the
 * Drawing, and they expect a QCPPainter because Chart::drawOn draws through one.
 */
#include "common/chart/chart_export.h"

#include "common/atomic_file.h"
#include "common/chart/chart.h"
#include "common/interface_language.h"
#include "common/vortane_error.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace vortane {

namespace {

Error cannotWrite(const QString& path, const QString& why) {
    // Passing both texts to one arg() call fills them in a single pass, so a "%2" inside a path
    // stays as it is.
    return Error(QCoreApplication::translate("Chart", "Cannot write file \"%1\". %2")
                     .arg(QDir::toNativeSeparators(path), why));
}

} // namespace

// Compares against pictureSuffix, so both directions share one spelling. The suffix comes without
// its dot: "PNG" matches, ".png" gives nullopt. A new format must be added to this list as well as
// to the switch below.
std::optional<PictureFormat> pictureFormatForSuffix(const QString& suffix) {
    for (PictureFormat f :
         {PictureFormat::Bmp, PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf})
        if (suffix.compare(pictureSuffix(f), Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

QString pictureSuffix(PictureFormat format) {
    switch (format) {
    case PictureFormat::Bmp:
        return QStringLiteral("bmp");
    case PictureFormat::Png:
        return QStringLiteral("png");
    case PictureFormat::Svg:
        return QStringLiteral("svg");
    case PictureFormat::Pdf:
        break;
    }
    return QStringLiteral("pdf");
}

Drawing chartDrawing(Chart& chart) {
    // The size is taken now but painting happens later. At least 1 by 1 keeps the image from being
    // null.
    return {QSize(std::max(1, chart.width()), std::max(1, chart.height())),
            [&chart](QPainter& painter) { chart.drawOn(painter, QPoint()); }};
}

Drawing widgetsDrawing(QWidget& parent, int left) {
    const QSize size(std::max(1, parent.width() - left), std::max(1, parent.height()));
    return {size, [&parent, left, size](QPainter& painter) {
                painter.fillRect(QRect(QPoint(), size), Qt::white);
                for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    // right() is the last pixel column inside the child: with left = 200, a child
                    // at x = 100 and 100 wide ends at 199 and is skipped, while one 101 wide is
                    // drawn from x = -100 and cut at the edge. isHidden() lets children through
                    // even when the parent itself is not on screen.
                    if (child->isHidden() || child->geometry().right() < left)
                        continue;
                    const QPoint at = child->pos() - QPoint(left, 0);
                    if (auto* chart = qobject_cast<Chart*>(child))
                        chart->drawOn(painter, at);
                    else
                        child->render(&painter, at, QRegion(), QWidget::DrawChildren);
                }
            }};
}

QImage drawingImage(const Drawing& drawing) {
    QImage image(drawing.size, QImage::Format_RGB32);
    // A new QImage has undefined pixels.
    image.fill(Qt::white);
    QCPPainter painter(&image);
    drawing.paint(painter);
    return image;
}

void saveDrawing(const Drawing& drawing, const QString& path, PictureFormat format) {
    // The whole picture is made in memory first: a failed export leaves an earlier file whole.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool made = true;
    switch (format) {
    case PictureFormat::Bmp:
    case PictureFormat::Png:
        made = drawingImage(drawing)
                   .convertToFormat(QImage::Format_RGB888)
                   .save(&buffer, format == PictureFormat::Bmp ? "BMP" : "PNG");
        break;
    case PictureFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // Qt SVG reads millimetres at 90 dots per inch: the picture opens at the chart's size.
        svg.setResolution(90);
        svg.setSize(drawing.size);
        svg.setViewBox(QRect(QPoint(), drawing.size));
        svg.setTitle(QStringLiteral("VORTANE chart"));
        QCPPainter painter;
        made = painter.begin(&svg);
        // setMode switches on one flag and keeps the others, so both modes hold.
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        if (made) {
            drawing.paint(painter);
            // Ending the painter completes the document in the buffer, so it must come before the
            // bytes are used.
            made = painter.end();
        }
        break;
    }
    case PictureFormat::Pdf: {
        QPdfWriter pdf(&buffer);
        // One pixel of the chart is one point of the page, which is the chart's size.
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(drawing.size), QPageSize::Point));
        // A margin would move the painter's origin away from the page corner.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setCreator(QStringLiteral("VORTANE"));
        QCPPainter painter;
        made = painter.begin(&pdf);
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        if (made) {
            drawing.paint(painter);
            made = painter.end();
        }
        break;
    }
    }
    buffer.close();
    if (!made || bytes.isEmpty())
        throw cannotWrite(path,
                          QCoreApplication::translate("Chart", "The picture could not be drawn."));
    refuseForeignLinks(path); // QSaveFile follows links by itself, past the system's rule
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QCoreApplication::translate("Chart", "Cannot create file \"%1\". %2")
                        .arg(QDir::toNativeSeparators(path), fileErrorText(file)));
    // Only commit() replaces the target; after a short write it is not reached, and QSaveFile
    // drops its temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw cannotWrite(path, fileErrorText(file));
}

void copyDrawing(const Drawing& drawing) {
    QGuiApplication::clipboard()->setImage(drawingImage(drawing));
}

} // namespace vortane
