/*
 * Draws the program's pictures with QPainter or takes them from the suite's shared icons. The
 * numbered lists choose between the two for each image, and the render overloads hide the
 * difference. The toolbar drawings use small icon coordinates and leave the scaling to renderIcon,
 * whereas the About picture is painted directly in its own 128 x 128 pixels.
 */
#include "curve_maker/icons.h"

#include "common/ui/suite_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <numbers>

namespace vortane::curve_maker {

namespace {

using namespace vortane::icons;
using namespace vortane::icons::palette;

// The red of the curves the program draws and digitizes.
const QColor curveRed(220, 30, 30);

void drawFolderPicture(QPainter& p) {
    drawFolderBack(p);
    drawFolderFront(p);
    // The picture to be opened, lying on the folder.
    p.setPen(outline(1.1));
    p.setBrush(paper);
    p.drawRect(QRectF(7.5, 12.5, 12, 8));
    drawLandscape(p, QRectF(8.5, 13.5, 10, 6));
}

void drawDigitize(QPainter& p) {
    // Axes, a curve, and the sample marks taken from it.
    p.setPen(outline(1.3));
    p.drawLine(QPointF(3, 21), QPointF(22, 21));
    p.drawLine(QPointF(3, 21), QPointF(3, 2.5));
    const QRectF curve(4, 4, 18, 15.5);
    drawCurve(p, curve, alert, 1.6);
    p.setPen(QPen(ink, 0.8));
    p.setBrush(green);
    // Takes t = 0.1, 0.3, 0.5, 0.7 and 0.9. At t = 0.5 the sine is 0 and the mark sits at (13,
    // 11.75). The heights are worked out here, apart from drawCurve, so a change to one does not
    // move the other.
    for (int i = 1; i <= 9; i += 2) {
        const double t = i / 10.0;
        const QPointF at(curve.left() + t * curve.width(),
                         curve.center().y() -
                             0.42 * curve.height() * std::sin(2 * std::numbers::pi * t));
        p.drawRect(QRectF(at.x() - 1.3, at.y() - 1.3, 2.6, 2.6));
    }
}

QPixmap render(SuiteIcon which, int size) {
    return suitePixmap(which, size);
}

QPixmap render(void (*drawing)(QPainter&), int size) {
    return renderIcon(drawing, size);
}

} // namespace

QPixmap imageList1(int index) {
    switch (index) {
    case 1:
        return render(SuiteIcon::About, 16);
    case 2:
        return render(SuiteIcon::Exit, 16);
    case 3:
        return render(SuiteIcon::Clear, 16);
    // Index 0 and any number not listed give the folder.
    default:
        return render(drawFolderPicture, 16);
    }
}

QPixmap imageList2(int index) {
    switch (index) {
    case 1:
        return render(SuiteIcon::Save, 32);
    case 2:
        return render(drawDigitize, 32);
    case 3:
        return render(SuiteIcon::Clear, 32);
    default:
        return render(drawFolderPicture, 32);
    }
}

QPixmap aboutPicture() {
    QPixmap pixmap(128, 128);
    // A new pixmap has undefined contents until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A sheet of graph paper with a curve on it and a pen that draws it.
    p.setPen(QPen(QColor(90, 110, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 10, 104, 104), 6, 6);
    p.setPen(QPen(accentPale, 1));
    // The sheet is 104 wide, eight cells of 13, so seven lines each way divide it.
    for (int k = 1; k < 8; ++k) {
        p.drawLine(QPointF(8 + 13 * k, 12), QPointF(8 + 13 * k, 112));
        p.drawLine(QPointF(10, 10 + 13 * k), QPointF(110, 10 + 13 * k));
    }
    p.setPen(QPen(ink, 2));
    p.drawLine(QPointF(16, 62), QPointF(106, 62));
    p.drawLine(QPointF(20, 104), QPointF(20, 18));
    QPainterPath curve;
    for (int i = 0; i <= 80; ++i) {
        const double x = 20 + i;
        // One sine period that fades to the right: it starts at y = 62, rises to about 36.6 at i =
        // 20, dips to about 80.2 at i = 60 and ends on the axis at (100, 62).
        const double y = 62 - 30 * qSin(i / 80.0 * 2 * M_PI) * qExp(-i / 120.0);
        if (i == 0)
            curve.moveTo(x, y);
        else
            curve.lineTo(x, y);
    }
    p.setPen(QPen(curveRed, 3.5, Qt::SolidLine, Qt::RoundCap));
    // Without this the white brush of the sheet would fill the area under the curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    // The pen, its tip at the end of the curve.
    p.save();
    // Puts the origin at the curve's last point, so the pen is drawn along the x axis from its tip
    // at (0, 0). Moving the end of the curve means moving this too.
    p.translate(100, 62);
    // A negative angle turns the pen up and to the right.
    p.rotate(-50);
    p.setPen(QPen(QColor(60, 40, 20), 1.2));
    p.setBrush(amber);
    p.drawRect(QRectF(7, -4.5, 24, 9));
    p.setBrush(QColor(240, 210, 170));
    QPolygonF tip;
    tip << QPointF(0, 0) << QPointF(7, -4.5) << QPointF(7, 4.5);
    p.drawPolygon(tip);
    p.setBrush(curveRed);
    p.drawRect(QRectF(31, -4.5, 5, 9));
    p.restore();
    return pixmap;
}

} // namespace vortane::curve_maker
