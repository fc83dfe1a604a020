/*
 * Paints the icons and the splash picture in code with QPainter, so no image files are loaded
 * here. An icon request goes from drawnIcon to iconPixmap, which prepares a transparent, scaled
 * canvas, and on to paintIcon, which picks the shapes. The drawing helpers work in a 24 by 24 grid
 * whatever the pixel size. Most leave their pen and brush behind in the painter, so each shape has
 * to set its own before it draws. QPixmap and the font work need a running QGuiApplication.
 */
#include "icons.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace vortane::ws {

namespace {

// One palette for every icon: dark outlines, a blue accent, light fills.
const QColor ink(0x33, 0x3d, 0x4a);
const QColor accent(0x2f, 0x6d, 0xb5);
const QColor accentLight(0x99, 0xbf, 0xed);
const QColor paper(0xfb, 0xfc, 0xfe);
// Also fills the pencil of SaveProjectAs, so a change here recolours both. The sun in drawPicture
// repeats the value as a literal and does not follow.
const QColor folder(0xf2, 0xc1, 0x4e);
const QColor alert(0xc8, 0x3a, 0x32);

// The width is in grid units and scales with the icon: 1.4 gives 2.8 pixels in the 48 pixel
// pixmap.
QPen outline(qreal width = 1.4) {
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawFolder(QPainter& p) {
    QPainterPath back;
    back.moveTo(2.5, 6);
    back.lineTo(9, 6);
    back.lineTo(11, 8);
    back.lineTo(21.5, 8);
    back.lineTo(21.5, 19.5);
    back.lineTo(2.5, 19.5);
    back.closeSubpath();
    p.setPen(outline());
    p.setBrush(folder.darker(110));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(2.5, 19.5);
    front.lineTo(5, 11);
    front.lineTo(23, 11);
    front.lineTo(21.5, 19.5);
    front.closeSubpath();
    // Only the brush changes, so the front flap keeps the outline pen set for the back. It is
    // painted second to cover the lower part of the back.
    p.setBrush(folder);
    p.drawPath(front);
}

void drawSheet(QPainter& p, const QRectF& r) {
    p.setPen(outline());
    p.setBrush(paper);
    p.drawRoundedRect(r, 1.2, 1.2);
}

void drawFloppy(QPainter& p) {
    p.setPen(outline());
    p.setBrush(accent);
    QPainterPath body;
    body.moveTo(3.5, 3.5);
    body.lineTo(17.5, 3.5);
    body.lineTo(20.5, 6.5);
    body.lineTo(20.5, 20.5);
    body.lineTo(3.5, 20.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(paper);
    p.drawRect(QRectF(7, 3.5, 9, 5.5));
    p.drawRoundedRect(QRectF(6, 12.5, 12, 8), 1, 1);
    p.setPen(QPen(accentLight, 1.2));
    p.drawLine(QPointF(8, 15), QPointF(16, 15));
    p.drawLine(QPointF(8, 17.5), QPointF(16, 17.5));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Has to come after the paper rectangle at the top, which would otherwise hide this dark slot.
    p.drawRect(QRectF(13, 4.5, 2, 3.5));
}

void drawArrow(QPainter& p, bool forward) {
    p.save();
    if (!forward) {
        // Together these two calls map x to 24 - x, a mirror image inside the same grid: the
        // head's corner at x = 20.5 lands at 3.5. Scaling alone would throw the arrow off the
        // canvas to the left.
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(5, 17);
    arc.cubicTo(5, 9, 12, 6.5, 17.5, 9.5);
    p.setPen(QPen(accent, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(20.5, 5);
    head.lineTo(21, 13.5);
    head.lineTo(13.5, 11);
    head.closeSubpath();
    // The thin round-joined pen in the fill colour softens the corners of the triangle.
    p.setPen(QPen(accent, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(accent);
    p.drawPath(head);
    // Undoes the mirroring, and also the pen and brush, for whatever is drawn next.
    p.restore();
}

void drawCircleSign(QPainter& p, const QString& sign) {
    p.setPen(QPen(accent.darker(115), 1.4));
    p.setBrush(accent);
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // A pixel size counts in grid units too, since the painter is scaled: 14 becomes 28 pixels in
    // the 48 pixel pixmap.
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(Qt::white);
    // The box is half a unit taller than the circle, which puts the sign's centre at 12.25 instead
    // of 12, a touch lower.
    p.drawText(QRectF(2.5, 2.5, 19, 19.5), Qt::AlignCenter, sign);
}

void drawGear(QPainter& p) {
    QPainterPath gear;
    const int teeth = 8;
    const QPointF c(12, 12);
    for (int i = 0; i < teeth * 2; ++i) {
        // Sixteen sectors of 22.5 degrees alternate between tooth (even i, radius 10) and gap (odd
        // i, radius 7.5). Sector 0 runs from -11.25 to 11.25 degrees. One sector ends at the angle
        // where the next begins, so the line joining their different radii forms the side of a
        // tooth.
        const double a0 = (i - 0.5) * std::numbers::pi / teeth;
        const double a1 = (i + 0.5) * std::numbers::pi / teeth;
        const double r = i % 2 == 0 ? 10 : 7.5;
        QPointF p0 = c + QPointF(r * std::cos(a0), r * std::sin(a0));
        QPointF p1 = c + QPointF(r * std::cos(a1), r * std::sin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    // Draws the last tooth side, from the end of sector 15 back to the start of sector 0.
    gear.closeSubpath();
    gear.addEllipse(c, 3.2, 3.2);
    // With the odd-even rule the inner circle becomes a hole that shows the background.
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(outline(1.2));
    p.setBrush(QColor(0x8a, 0x96, 0xa6));
    p.drawPath(gear);
}

void drawPrinter(QPainter& p) {
    // The order stacks the parts: the body covers the lower edge of this sheet, and the second
    // sheet then lies over the body.
    drawSheet(p, QRectF(6.5, 2.5, 11, 7));
    p.setPen(outline());
    p.setBrush(QColor(0x8a, 0x96, 0xa6));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    drawSheet(p, QRectF(6.5, 14, 11, 7.5));
    p.setPen(QPen(accent, 1.2));
    p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
    p.drawLine(QPointF(8.5, 19.3), QPointF(13.5, 19.3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5c, 0xd0, 0x6a));
    p.drawEllipse(QPointF(18.5, 11.5), 1.1, 1.1);
}

void drawPicture(QPainter& p) {
    p.setPen(outline());
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(accentLight);
    p.drawRect(QRectF(4, 6, 16, 12));
    p.setBrush(QColor(0xf2, 0xc1, 0x4e));
    p.drawEllipse(QPointF(16.5, 9.5), 1.8, 1.8);
    QPainterPath hills;
    hills.moveTo(4, 18);
    hills.lineTo(9, 11);
    hills.lineTo(13, 15.5);
    hills.lineTo(15, 13.5);
    hills.lineTo(20, 18);
    hills.closeSubpath();
    p.setBrush(QColor(0x3f, 0x8f, 0x4e));
    p.drawPath(hills);
}

// One full sine period across r, sampled at 41 points. Pixel y grows downwards, so the minus sign
// makes the wave rise first. The swing is 0.42 of the height each way, 2.52 units for a height of
// 6, which leaves room at the edges for the stroke.
void drawCurve(QPainter& p, const QRectF& r, const QColor& color, qreal width) {
    QPainterPath wave;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const QPointF pt(r.left() + t * r.width(),
                         r.center().y() - 0.42 * r.height() * std::sin(2 * std::numbers::pi * t));
        if (i == 0)
            wave.moveTo(pt);
        else
            wave.lineTo(pt);
    }
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

// There is no default branch: a value without a case paints nothing and its icon stays
// transparent.
void paintIcon(QPainter& p, DrawnIcon which) {
    switch (which) {
    case DrawnIcon::OpenDataBase:
        drawFolder(p);
        p.setPen(QPen(ink, 1.1));
        p.setBrush(paper);
        p.drawRect(QRectF(11, 13, 9, 5));
        p.drawLine(QPointF(14, 13), QPointF(14, 18));
        p.drawLine(QPointF(17, 13), QPointF(17, 18));
        p.drawLine(QPointF(11, 15.5), QPointF(20, 15.5));
        break;
    case DrawnIcon::OpenProject:
        drawFolder(p);
        drawCurve(p, QRectF(9, 12.5, 11, 6), accent, 1.8);
        break;
    case DrawnIcon::SaveProject:
        drawFloppy(p);
        break;
    case DrawnIcon::SaveProjectAs: {
        drawFloppy(p);
        p.save();
        // Moves the origin to the pencil's pivot, then turns it 45 degrees clockwise. The point at
        // (0, 5) ends near (13.5, 19.5), so the pencil writes towards the lower left.
        p.translate(17, 16);
        p.rotate(45);
        p.setPen(outline(1.1));
        p.setBrush(folder);
        p.drawRect(QRectF(-1.6, -8, 3.2, 10));
        p.setBrush(ink);
        QPainterPath tip;
        tip.moveTo(-1.6, 2);
        tip.lineTo(1.6, 2);
        tip.lineTo(0, 5);
        tip.closeSubpath();
        p.drawPath(tip);
        p.restore();
        break;
    }
    case DrawnIcon::SavePicture:
        drawPicture(p);
        // The badge is painted over the finished picture and hides its lower right corner.
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(QPointF(18.5, 18.5), 4.5, 4.5);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(18.5, 15.8), QPointF(18.5, 21));
        p.drawLine(QPointF(16.3, 18.8), QPointF(18.5, 21));
        p.drawLine(QPointF(20.7, 18.8), QPointF(18.5, 21));
        break;
    case DrawnIcon::Print:
        drawPrinter(p);
        break;
    case DrawnIcon::Exit: {
        p.setPen(outline());
        p.setBrush(QColor(0xb9, 0x8a, 0x5a));
        p.drawRect(QRectF(4.5, 3, 10, 18));
        p.setPen(QPen(alert, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The arrow starts inside the door, whose right edge is at 14.5, and points out of it.
        p.drawLine(QPointF(11, 12), QPointF(21, 12));
        p.drawLine(QPointF(17.5, 8.5), QPointF(21, 12));
        p.drawLine(QPointF(17.5, 15.5), QPointF(21, 12));
        break;
    }
    case DrawnIcon::Undo:
        drawArrow(p, false);
        break;
    case DrawnIcon::Redo:
        drawArrow(p, true);
        break;
    case DrawnIcon::Options:
        drawGear(p);
        break;
    case DrawnIcon::Help:
        drawCircleSign(p, QStringLiteral("?"));
        break;
    case DrawnIcon::About:
        drawCircleSign(p, QStringLiteral("i"));
        break;
    case DrawnIcon::Clear:
        p.setPen(outline());
        p.setBrush(paper);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        drawCurve(p, QRectF(5, 7, 14, 10), accentLight, 1.6);
        p.setPen(QPen(alert, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
        break;
    case DrawnIcon::Abort:
        p.setPen(QPen(alert.darker(120), 1.2));
        p.setBrush(alert);
        p.drawRoundedRect(QRectF(5, 5, 14, 14), 2.5, 2.5);
        break;
    case DrawnIcon::Pause:
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(6, 5, 4.5, 14), 1.2, 1.2);
        p.drawRoundedRect(QRectF(13.5, 5, 4.5, 14), 1.2, 1.2);
        break;
    case DrawnIcon::Converter:
        drawSheet(p, QRectF(2.5, 2.5, 9, 12));
        drawSheet(p, QRectF(12.5, 9.5, 9, 12));
        // The two arrows occupy the corners that the diagonally placed sheets leave free.
        p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(8, 18), QPointF(4, 18));
        p.drawLine(QPointF(4, 18), QPointF(5.8, 16.2));
        p.drawLine(QPointF(16, 6), QPointF(20, 6));
        p.drawLine(QPointF(20, 6), QPointF(18.2, 7.8));
        break;
    case DrawnIcon::CurveMaker:
        p.setPen(outline());
        p.setBrush(paper);
        p.drawRect(QRectF(2.5, 3.5, 19, 17));
        drawCurve(p, QRectF(4, 6, 16, 12), accent, 1.8);
        break;
    }
}

QPixmap iconPixmap(DrawnIcon which, int side) {
    QPixmap pm(side, side);
    // A new QPixmap has undefined contents, so it must be cleared before anything is painted.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on the grid fills the pixmap: side 48 gives a factor of 2.
    p.scale(side / 24.0, side / 24.0);
    paintIcon(p, which);
    return pm;
}

} // namespace

// QIcon chooses between the two pixmaps by the size asked for. Each is drawn afresh at its own
// size, so strokes stay sharp instead of being enlarged.
QIcon drawnIcon(DrawnIcon which) {
    QIcon icon;
    icon.addPixmap(iconPixmap(which, 24));
    icon.addPixmap(iconPixmap(which, 48));
    return icon;
}

QImage splashPicture(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(153, 191, 237));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    QLinearGradient glow(0, 0, 0, h);
    glow.setColorAt(0, QColor(176, 207, 243));
    glow.setColorAt(1, QColor(133, 175, 228));
    p.fillRect(img.rect(), glow);

    // A damped oscillation as a phase portrait (right) and as a time plot (bottom).
    const QPointF centre(w - h * 0.55, h * 0.5);
    // Radius and centre depend on the height alone. At h = 300 the centre lies 165 pixels from the
    // right edge and the axis reaches 128, leaving 37 free.
    const qreal radius = h * 0.4;
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.drawLine(QPointF(centre.x() - radius - 8, centre.y()),
               QPointF(centre.x() + radius + 8, centre.y()));
    p.drawLine(QPointF(centre.x(), centre.y() - radius - 8),
               QPointF(centre.x(), centre.y() + radius + 8));
    QPainterPath spiral;
    QPainterPath wave;
    const int n = 600;
    for (int i = 0; i <= n; ++i) {
        // t covers three full turns, and the damping shrinks the swing to about 18 percent by the
        // end.
        const double t = 6 * std::numbers::pi * i / n;
        const double damp = std::exp(-0.09 * t);
        const double x = damp * std::cos(t);
        // The exact derivative of x, so the spiral is a true portrait of position against
        // velocity. At t = 0 it is -0.09, and the curve starts just below the horizontal axis.
        const double v = -damp * (std::sin(t) + 0.09 * std::cos(t));
        const QPointF pp(centre.x() + radius * x, centre.y() - radius * v);
        // The same x drives the time plot, which runs from 0.06 w to 0.62 w and swings 0.13 h
        // about the line at 0.78 h.
        const QPointF pw(0.06 * w + (0.56 * w) * i / n, h * 0.78 - h * 0.13 * x);
        if (i == 0) {
            spiral.moveTo(pp);
            wave.moveTo(pw);
        } else {
            spiral.lineTo(pp);
            wave.lineTo(pw);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(128, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(spiral);
    p.setPen(QPen(QColor(47, 109, 181), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wave);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    // The largest size at which the name fits left of the portrait.
    const QString name = QStringLiteral("\"VORTANE\" system");
    // Tries sizes downwards from a fifth of the height, 60 for h = 300, and stops at the first
    // that fits. If none does, 9 remains set; a start of 8 or less skips the loop and leaves the
    // font's own size.
    int px = qRound(h * 0.2);
    for (; px > 8; --px) {
        title.setPixelSize(px);
        if (QFontMetricsF(title).horizontalAdvance(name) <= 0.58 * w)
            break;
    }
    p.setFont(title);
    p.setPen(QColor(24, 44, 84));
    p.drawText(QRectF(0.06 * w, h * 0.12, 0.6 * w, h * 0.26), Qt::AlignLeft | Qt::AlignVCenter,
               name);
    QFont sub(QStringLiteral("DejaVu Sans"));
    // This line is not measured against the width; its size follows the height only.
    sub.setPixelSize(qRound(h * 0.075));
    p.setFont(sub);
    p.setPen(QColor(36, 62, 110));
    p.drawText(QRectF(0.06 * w, h * 0.38, 0.6 * w, h * 0.12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Time series, smoothing and phase portraits"));
    return img;
}

} // namespace vortane::ws
