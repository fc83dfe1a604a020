// The converter's pictures, drawn in code: tool bar icons, the splash picture, the About picture.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vortane::converter {

/// "Open data base": an opening folder.
QIcon openIcon();
/// "Save as...": a disk with a pen.
QIcon saveAsIcon();
/// "Convert": a table turning into a file.
QIcon convertIcon();

/// The splash window's picture, 837 x 269.
QPixmap splashPicture();
/// The About box's picture, 128 x 128.
QPixmap aboutPicture();

} // namespace vortane::converter
