// The converter's pictures, drawn in code: tool bar icons, the splash picture, the About picture.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vortane::converter {

/// "Open data base": a folder with a table in it (the suite's own).
QIcon openIcon();
/// "Save as...": a disk with a pencil (the suite's own).
QIcon saveAsIcon();
/// "Convert": a table between two turning arrows (the suite's own).
QIcon convertIcon();

/// The splash window's picture, 837 x 269.
QPixmap splashPicture();
/// The About box's picture, 128 x 128.
QPixmap aboutPicture();

} // namespace vortane::converter
