/*
 * Writes a picture as pixels or as a vector drawing, whichever the format asks for. Pixels go
 * through savePicture, vector formats through saveDrawing, where a ready image becomes a drawing
 * with one image in it.
 */
#include "plots/plot_picture.h"

#include "common/atomic_file.h"
#include "common/interface_language.h"
#include "common/vortane_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

namespace vortane::plots {

namespace {

void savePicture(const QImage& image, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // RGB888 has no alpha channel, so the written picture carries no transparency.
    const QImage out = image.convertToFormat(QImage::Format_RGB888);
    refuseForeignLinks(path); // QSaveFile follows links by itself, past the system's rule
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QCoreApplication::translate("Plots", "Cannot create file \"%1\". %2")
                        .arg(QDir::toNativeSeparators(path), fileErrorText(file)));
    // The data goes to a temporary file that commit() renames to path, so a failure before that
    // leaves an earlier picture as it was.
    if (!out.save(&file, suffix == u"bmp" ? "BMP" : "PNG") || !file.commit())
        throw Error(QCoreApplication::translate("Plots", "Cannot write file \"%1\". %2")
                        .arg(QDir::toNativeSeparators(path), fileErrorText(file)));
}

} // namespace

void PictureOut::save(const QImage& image) const {
    if (!vector())
        return savePicture(image, path);
    saveDrawing({image.size(), [image](QPainter& painter) { painter.drawImage(0, 0, image); }},
                path, format);
}

void PictureOut::save(const Drawing& drawing, const std::function<QImage()>& raster) const {
    // raster() is called only here, so a vector format skips the cost of drawing pixels.
    if (!vector())
        return savePicture(raster(), path);
    saveDrawing(drawing, path, format);
}

} // namespace vortane::plots
