// The curve maker's pictures, drawn in code: the menu images, the toolbar images and the About
// box picture.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vortane::curve_maker {

/// Image `index` of ImageList1 (16 x 16): 1 About, 2 Close, 3 Clear.
QPixmap imageList1(int index);
/// Image `index` of ImageList2 (32 x 32): 0 open picture, 1 save, 2 digitize, 3 clear.
QPixmap imageList2(int index);
/// The About box picture (128 x 128, transparent background).
QPixmap aboutPicture();

} // namespace vortane::curve_maker
