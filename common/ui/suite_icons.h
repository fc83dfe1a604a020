// The suite's pictures share one palette and one 24-unit design grid, so that the three programs'
// menus and tool bars look like parts of one system. Each program draws only its own specific
// pictures (splash, About picture, its own tool icons), from these primitives where they fit.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPen>
#include <QPixmap>
#include <QRectF>

#include <functional>
#include <initializer_list>

class QPainter;

namespace vortane::icons {

/// The side of the design grid every icon is drawn on, in drawing units.
inline constexpr qreal designGrid = 24;

/// The suite's colours.
namespace palette {
/// Outlines and dark details.
inline const QColor ink(0x33, 0x3d, 0x4a);
/// The blue accent: disks, signs, curves, table headers.
inline const QColor accent(0x2f, 0x6d, 0xb5);
/// A light blue: sky, folded corners, faint curves.
inline const QColor accentLight(0x99, 0xbf, 0xed);
/// The palest blue: subtitles and backgrounds of small parts.
inline const QColor accentPale(0xd6, 0xe6, 0xf7);
/// Paper and cells.
inline const QColor paper(0xfb, 0xfc, 0xfe);
/// The front of a folder; pens and suns.
inline const QColor amber(0xf2, 0xc1, 0x4e);
/// The back of a folder.
inline const QColor amberDark(0xdc, 0xa6, 0x3a);
/// Stop, exit, clear.
inline const QColor alert(0xc8, 0x3a, 0x32);
/// The second colour of a conversion; hills and sample marks.
inline const QColor green(0x2e, 0x9d, 0x5b);
/// Machines: gears, printers, disk shutters.
inline const QColor metal(0x8a, 0x96, 0xa6);
/// Doors.
inline const QColor wood(0xb9, 0x8a, 0x5a);
/// The yellow of a big arrow on a dark background.
inline const QColor highlight(0xff, 0xd2, 0x5c);
} // namespace palette

/// Paints one icon on the design grid (the painter is already scaled to it).
using Drawing = std::function<void(QPainter&)>;

/// The outline pen of the suite's icons, in drawing units.
QPen outline(qreal width = 1.4);

/// The drawing rendered at side x side pixels, antialiased, on a transparent background.
QPixmap renderIcon(const Drawing& drawing, int side);
/// The drawing rendered at each side (16, 24, 32 and 48 pixels by default), crisp at every size.
QIcon iconFrom(const Drawing& drawing, std::initializer_list<int> sides = {16, 24, 32, 48});

/// The back of a folder with its tab (what sticks out of the folder goes on top of it).
void drawFolderBack(QPainter& p);
/// The folder's front flap, opened towards the viewer.
void drawFolderFront(QPainter& p);
/// A sheet of paper with rounded corners.
void drawSheet(QPainter& p, const QRectF& r);
/// A sheet with a folded corner and three text lines in the colour lines.
void drawDocument(QPainter& p, const QRectF& r, qreal line, const QColor& lines);
/// A table: a blue header row, paper cells, grid lines of the given width.
void drawTable(QPainter& p, const QRectF& r, int columns, int rows, qreal line);
/// A floppy disk filling most of the grid.
void drawFloppy(QPainter& p);
/// A pencil lying at angle degrees (0 points up) with its tip at tip; length along its body.
void drawPen(QPainter& p, const QPointF& tip, qreal angle, qreal length, qreal width);
/// A small landscape (sky, sun, hills) filling r.
void drawLandscape(QPainter& p, const QRectF& r);
/// One period of a sine wave across r.
void drawCurve(QPainter& p, const QRectF& r, const QColor& colour, qreal width);
/// A thick arrow pointing right across r.
void drawBlockArrow(QPainter& p, const QRectF& r, const QColor& colour);
/// An arc of 150 degrees around centre starting at startDeg, ending in an arrow head.
void drawTurnArrow(QPainter& p, const QPointF& centre, qreal radius, qreal startDeg,
                   const QColor& colour);
/// A filled blue disc over the whole grid, for signs drawn on it.
void drawSignDisc(QPainter& p);
/// A red stroke arrow pointing right from (x0, y) to (x1, y).
void drawExitArrow(QPainter& p, qreal x0, qreal x1, qreal y);

/// The icons used by more than one program.
enum class SuiteIcon {
    OpenDataBase, ///< a folder with a table in it
    Save,         ///< a floppy disk
    SaveAs,       ///< a floppy disk with a pencil
    Exit,         ///< a door with an arrow leaving it
    About,        ///< "i" on a blue disc
    Help,         ///< "?" on a blue disc
    Clear,        ///< a chart crossed out in red
    Convert,      ///< a table between two turning arrows
};

/// Paints a shared icon on the design grid.
void paintSuiteIcon(QPainter& p, SuiteIcon which);
/// The shared icon at side x side pixels.
QPixmap suitePixmap(SuiteIcon which, int side);
/// The shared icon at 16, 24, 32 and 48 pixels.
QIcon suiteIcon(SuiteIcon which);

} // namespace vortane::icons
