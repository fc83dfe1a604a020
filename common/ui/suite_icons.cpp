/*
 * Draws the shared icons as vector shapes on a 24-unit grid and turns them into pixmaps.
 * suitePixmap() and suiteIcon() wrap paintSuiteIcon() in a Drawing, and renderIcon() runs it on a
 * painter scaled from the grid to the pixel size. paintSuiteIcon() builds the pictures from the
 * draw functions and a few shapes of its own; later shapes cover earlier ones, so the order of
 * calls matters.
 */
#include "common/ui/suite_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace vortane::icons {

using namespace palette;

QPen outline(qreal width) {
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPixmap renderIcon(const Drawing& drawing, int side) {
    QPixmap pixmap(side, side);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // designGrid is a qreal, so the division keeps its fraction: 16 pixels give a scale of about
    // 0.667, 48 give 2.
    p.scale(side / designGrid, side / designGrid);
    drawing(p);
    p.end();
    return pixmap;
}

QIcon iconFrom(const Drawing& drawing, std::initializer_list<int> sides) {
    QIcon icon;
    // The drawing runs again for each side instead of one picture being scaled, so it must give
    // the same result however often it is called.
    for (int side : sides)
        icon.addPixmap(renderIcon(drawing, side));
    return icon;
}

// Leaves its pen and brush set in the painter, as drawFolderFront(), drawSheet() and
// drawSignDisc() do, so the next shape has to set its own.
void drawFolderBack(QPainter& p) {
    QPainterPath back;
    back.moveTo(2.5, 5.5);
    back.lineTo(9, 5.5);
    back.lineTo(11, 7.5);
    back.lineTo(20.5, 7.5);
    back.lineTo(20.5, 19.5);
    back.lineTo(2.5, 19.5);
    back.closeSubpath();
    p.setPen(outline());
    p.setBrush(amberDark);
    p.drawPath(back);
}

void drawFolderFront(QPainter& p) {
    QPainterPath front;
    front.moveTo(2.5, 19.5);
    front.lineTo(5.5, 11.5);
    front.lineTo(23, 11.5);
    front.lineTo(20.5, 19.5);
    front.closeSubpath();
    p.setPen(outline());
    p.setBrush(amber);
    p.drawPath(front);
}

void drawSheet(QPainter& p, const QRectF& r) {
    p.setPen(outline());
    p.setBrush(paper);
    p.drawRoundedRect(r, 1.2, 1.2);
}

void drawDocument(QPainter& p, const QRectF& r, qreal line, const QColor& lines) {
    p.save();
    const qreal fold = r.width() * 0.3;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(ink, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(paper);
    p.drawPath(sheet);
    // The corner stays an open path: the fill closes it by itself, and the slanted edge already
    // has its stroke from the sheet.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(accentPale);
    p.drawPath(corner);
    p.setPen(QPen(lines, line * 1.2, Qt::SolidLine, Qt::RoundCap));
    const qreal x0 = r.left() + r.width() * 0.2;
    const qreal x1 = r.right() - r.width() * 0.2;
    for (int k = 0; k < 3; ++k) {
        // The lines lie at 0.45, 0.62 and 0.79 of the height, and the third ends halfway across.
        const qreal y = r.top() + r.height() * (0.45 + 0.17 * k);
        p.drawLine(QPointF(x0, y), QPointF(k == 2 ? (x0 + x1) / 2 : x1, y));
    }
    p.restore();
}

void drawTable(QPainter& p, const QRectF& r, int columns, int rows, qreal line) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRect(r);
    // columns and rows must be at least 1. A table of 12 by 10.5 with 3 columns and 4 rows gets
    // cells of 4 by 2.625.
    const qreal cw = r.width() / columns;
    const qreal rh = r.height() / rows;
    p.setBrush(accent);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), rh));
    p.setPen(QPen(ink, line));
    // Without this the closing drawRect() would fill the whole table with the header's colour.
    p.setBrush(Qt::NoBrush);
    for (int c = 1; c < columns; ++c)
        p.drawLine(QPointF(r.left() + c * cw, r.top()), QPointF(r.left() + c * cw, r.bottom()));
    for (int k = 1; k < rows; ++k)
        p.drawLine(QPointF(r.left(), r.top() + k * rh), QPointF(r.right(), r.top() + k * rh));
    p.drawRect(r);
    p.restore();
}

void drawFloppy(QPainter& p) {
    p.save();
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
    // The paper patches go over the body, and the lines and the dark bar go over the patches, so
    // this order has to stay.
    p.setBrush(paper);
    p.drawRect(QRectF(7, 3.5, 9, 5.5));
    p.drawRoundedRect(QRectF(6, 12.5, 12, 8), 1, 1);
    p.setPen(QPen(accentLight, 1.2));
    p.drawLine(QPointF(8, 15), QPointF(16, 15));
    p.drawLine(QPointF(8, 17.5), QPointF(16, 17.5));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(13, 4.5, 2, 3.5));
    p.restore();
}

void drawPen(QPainter& p, const QPointF& tip, qreal angle, qreal length, qreal width) {
    p.save();
    // With the origin on the tip, the body runs up the negative y axis and rotate() swings it
    // about the tip. length has to exceed the head's 1.1 times width: width 3.4 and length 13
    // leave a body of 9.26 above a head of 3.74.
    p.translate(tip);
    p.rotate(angle);
    const qreal half = width / 2;
    const qreal point = width * 1.1;
    p.setPen(outline(std::min<qreal>(1.1, width * 0.35)));
    p.setBrush(amber);
    p.drawRect(QRectF(-half, -length, width, length - point));
    p.setBrush(ink);
    QPainterPath head;
    head.moveTo(-half, -point);
    head.lineTo(half, -point);
    head.lineTo(0, 0);
    head.closeSubpath();
    p.drawPath(head);
    p.restore();
}

void drawLandscape(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(accentLight);
    p.drawRect(r);
    p.setBrush(amber);
    // Both radii come from the width, so the sun stays round when r is not square.
    p.drawEllipse(QPointF(r.left() + 0.78 * r.width(), r.top() + 0.29 * r.height()),
                  0.11 * r.width(), 0.11 * r.width());
    QPainterPath hills;
    hills.moveTo(r.bottomLeft());
    hills.lineTo(r.left() + 0.31 * r.width(), r.top() + 0.42 * r.height());
    hills.lineTo(r.left() + 0.56 * r.width(), r.top() + 0.79 * r.height());
    hills.lineTo(r.left() + 0.69 * r.width(), r.top() + 0.63 * r.height());
    hills.lineTo(r.bottomRight());
    hills.closeSubpath();
    p.setBrush(green);
    p.drawPath(hills);
    p.restore();
}

void drawCurve(QPainter& p, const QRectF& r, const QColor& colour, qreal width) {
    QPainterPath wave;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        // y grows downwards, so the sine is subtracted to make the wave rise first. With top 7 and
        // height 10, the crest at t = 0.25 lies at 12 - 4.2 = 7.8.
        const QPointF pt(r.left() + t * r.width(),
                         r.center().y() - 0.42 * r.height() * std::sin(2 * std::numbers::pi * t));
        if (i == 0)
            wave.moveTo(pt);
        else
            wave.lineTo(pt);
    }
    p.save();
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    p.restore();
}

void drawBlockArrow(QPainter& p, const QRectF& r, const QColor& colour) {
    p.save();
    // The shaft takes 0.36 of the height, and the head the last 0.42 of the width at full height.
    const qreal shaft = r.height() * 0.36;
    const qreal head = r.width() * 0.42;
    QPainterPath arrow;
    arrow.moveTo(r.left(), r.center().y() - shaft / 2);
    arrow.lineTo(r.right() - head, r.center().y() - shaft / 2);
    arrow.lineTo(r.right() - head, r.top());
    arrow.lineTo(r.right(), r.center().y());
    arrow.lineTo(r.right() - head, r.bottom());
    arrow.lineTo(r.right() - head, r.center().y() + shaft / 2);
    arrow.lineTo(r.left(), r.center().y() + shaft / 2);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(arrow);
    p.restore();
}

void drawTurnArrow(QPainter& p, const QPointF& centre, qreal radius, qreal startDeg,
                   const QColor& colour) {
    p.save();
    const qreal span = 150;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    // Without this, arcTo() would add a line from the path's origin to the start of the arc.
    arc.arcMoveTo(box, startDeg);
    arc.arcTo(box, startDeg, span);
    p.drawPath(arc);
    // The head sits at the end of the arc and points along it.
    const QPointF tip = arc.currentPosition();
    const qreal angle = arc.angleAtPercent(1.0);
    p.translate(tip);
    // Path angles count counter-clockwise while rotate() turns clockwise, hence the minus sign.
    p.rotate(-angle);
    QPainterPath head;
    // The head reaches 3.4 past the arc's end and 1.6 back over it, which covers the flat end of
    // the stroke.
    head.moveTo(3.4, 0);
    head.lineTo(-1.6, -3.6);
    head.lineTo(-1.6, 3.6);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
    p.restore();
}

void drawSignDisc(QPainter& p) {
    p.setPen(QPen(accent.darker(115), 1.4));
    p.setBrush(accent);
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
}

void drawExitArrow(QPainter& p, qreal x0, qreal x1, qreal y) {
    p.save();
    p.setPen(QPen(alert, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    // The barbs are set 3.5 to the left of x1 whatever x0 is, so x1 has to be the right end.
    p.drawLine(QPointF(x1 - 3.5, y - 3.5), QPointF(x1, y));
    p.drawLine(QPointF(x1 - 3.5, y + 3.5), QPointF(x1, y));
    p.restore();
}

// Does not restore the painter's pen, brush or font. renderIcon() uses a new painter for each
// drawing; a caller with a painter of its own should save and restore around the call.
void paintSuiteIcon(QPainter& p, SuiteIcon which) {
    switch (which) {
    case SuiteIcon::OpenDataBase:
        // The table goes between the two folder parts: it ends at y 14 and the front starts at
        // 11.5, which hides its lowest 2.5 units.
        drawFolderBack(p);
        drawTable(p, QRectF(6, 3.5, 12, 10.5), 3, 4, 0.8);
        drawFolderFront(p);
        break;
    case SuiteIcon::Save:
        drawFloppy(p);
        break;
    case SuiteIcon::SaveAs:
        drawFloppy(p);
        drawPen(p, QPointF(13.5, 20.5), 45, 13, 3.4);
        break;
    case SuiteIcon::Exit: {
        // A door left ajar, the arrow leaving through it.
        p.setPen(outline());
        p.setBrush(wood);
        p.drawRect(QRectF(3.5, 2.5, 10.5, 19));
        QPolygonF leaf;
        leaf << QPointF(3.5, 2.5) << QPointF(9.5, 4.5) << QPointF(9.5, 21.5) << QPointF(3.5, 21.5);
        p.setBrush(wood.darker(135));
        p.drawPolygon(leaf);
        drawExitArrow(p, 12, 21.5, 12);
        break;
    }
    case SuiteIcon::About:
        drawSignDisc(p);
        // Drawn rather than typed, so that it does not depend on the fonts installed.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 7.4), 1.8, 1.8);
        p.drawRoundedRect(QRectF(10.4, 10.3, 3.2, 8.6), 1.1, 1.1);
        break;
    case SuiteIcon::Help: {
        drawSignDisc(p);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // The size is in design units, as the painter's scale applies to text too: 14 becomes 28
        // pixels in a 48-pixel icon.
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2.5, 2.5, 19, 19.5), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case SuiteIcon::Clear:
        p.setPen(outline());
        p.setBrush(paper);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        drawCurve(p, QRectF(5, 7, 14, 10), accentLight, 1.6);
        // Needed after drawCurve(), which puts the outline pen back.
        p.setPen(QPen(alert, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
        break;
    case SuiteIcon::Convert: {
        const QPointF centre(12, 12);
        // The starts are half a turn apart: the arcs cover 20 to 170 and 200 to 350 degrees,
        // leaving 30 degrees after each end for the arrow head.
        drawTurnArrow(p, centre, 8, 20, accent);
        drawTurnArrow(p, centre, 8, 200, green);
        // A small table in the middle: what is being converted.
        drawTable(p, QRectF(8.5, 9, 7, 6), 2, 3, 0.6);
        break;
    }
    }
}

QPixmap suitePixmap(SuiteIcon which, int side) {
    return renderIcon([which](QPainter& p) { paintSuiteIcon(p, which); }, side);
}

QIcon suiteIcon(SuiteIcon which) {
    // No sides are passed, so the default list of iconFrom() sets the sizes.
    return iconFrom([which](QPainter& p) { paintSuiteIcon(p, which); });
}

} // namespace vortane::icons
