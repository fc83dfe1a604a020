#include "icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace curve_maker {

namespace {

// Every picture is drawn on a 32-unit grid and scaled to its size, so the 16-pixel menu images
// and the 32-pixel toolbar images are the same drawings.
using Drawing = void (*)(QPainter&);

const QColor ink(40, 52, 70);
const QColor curveRed(220, 30, 30);

void drawFolderPicture(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1.2));
    p.setBrush(QColor(250, 205, 90));
    QPainterPath folder;
    folder.moveTo(2, 8);
    folder.lineTo(11, 8);
    folder.lineTo(14, 11);
    folder.lineTo(28, 11);
    folder.lineTo(28, 27);
    folder.lineTo(2, 27);
    folder.closeSubpath();
    p.drawPath(folder);
    // A small picture in the folder: sky, hill and sun.
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(QRectF(9, 14, 17, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 170, 80));
    QPainterPath hill;
    hill.moveTo(9.5, 24.5);
    hill.lineTo(15, 18);
    hill.lineTo(19, 21.5);
    hill.lineTo(22, 19);
    hill.lineTo(25.5, 24.5);
    hill.closeSubpath();
    p.drawPath(hill);
    p.setBrush(QColor(255, 190, 40));
    p.drawEllipse(QPointF(22, 16.8), 1.6, 1.6);
}

void drawFloppy(QPainter& p) {
    p.setPen(QPen(QColor(20, 50, 110), 1.2));
    p.setBrush(QColor(60, 110, 200));
    QPainterPath body;
    body.moveTo(4, 4);
    body.lineTo(24, 4);
    body.lineTo(28, 8);
    body.lineTo(28, 28);
    body.lineTo(4, 28);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 230, 240));
    p.drawRect(QRectF(9, 5, 13, 8));
    p.setBrush(QColor(60, 110, 200));
    p.drawRect(QRectF(17, 6, 3, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 17, 16, 10));
    p.setPen(QPen(QColor(150, 160, 180), 1));
    p.drawLine(QPointF(10, 20.5), QPointF(22, 20.5));
    p.drawLine(QPointF(10, 23.5), QPointF(22, 23.5));
}

void drawDigitize(QPainter& p) {
    // Axes, a curve, and the sample marks taken from it.
    p.setPen(QPen(ink, 1.5));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    p.drawLine(QPointF(4, 28), QPointF(4, 3));
    QPainterPath curve;
    curve.moveTo(5, 24);
    for (int i = 0; i <= 24; ++i) {
        const double x = 5 + i;
        curve.lineTo(x, 16 - 9 * qSin(i / 24.0 * 2 * M_PI));
    }
    p.setPen(QPen(curveRed, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(QPen(QColor(20, 120, 60), 1));
    p.setBrush(QColor(80, 200, 120));
    for (int i = 2; i <= 22; i += 5) {
        const double x = 5 + i;
        p.drawRect(QRectF(x - 1.5, 16 - 9 * qSin(i / 24.0 * 2 * M_PI) - 1.5, 3, 3));
    }
}

void drawEraser(QPainter& p) {
    p.save();
    p.translate(16, 17);
    p.rotate(-35);
    p.setPen(QPen(QColor(120, 40, 60), 1.2));
    p.setBrush(QColor(240, 120, 140));
    p.drawRoundedRect(QRectF(-4, -6, 16, 12), 2, 2);
    p.setBrush(QColor(230, 230, 240));
    p.drawRoundedRect(QRectF(-13, -6, 9, 12), 2, 2);
    p.restore();
    p.setPen(QPen(QColor(150, 160, 180), 1.2, Qt::DashLine));
    p.drawLine(QPointF(3, 29), QPointF(20, 29));
}

void drawInfo(QPainter& p) {
    p.setPen(QPen(QColor(20, 70, 150), 1.5));
    p.setBrush(QColor(70, 140, 230));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.5), 2.4, 2.4);
    p.drawRoundedRect(QRectF(13.8, 13.5, 4.4, 12), 1.5, 1.5);
}

void drawClose(QPainter& p) {
    // A door left ajar with an arrow leaving through it.
    p.setPen(QPen(ink, 1.2));
    p.setBrush(QColor(200, 160, 110));
    p.drawRect(QRectF(5, 3, 14, 26));
    p.setBrush(QColor(150, 100, 55));
    QPolygonF leaf;
    leaf << QPointF(5, 3) << QPointF(13, 6) << QPointF(13, 29) << QPointF(5, 29);
    p.drawPolygon(leaf);
    p.setPen(QPen(curveRed, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(17, 16), QPointF(28, 16));
    p.drawLine(QPointF(24, 12), QPointF(28, 16));
    p.drawLine(QPointF(24, 20), QPointF(28, 16));
}

QPixmap render(Drawing drawing, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    drawing(p);
    return pixmap;
}

} // namespace

QPixmap imageList1(int index) {
    switch (index) {
    case 1:
        return render(drawInfo, 16);
    case 2:
        return render(drawClose, 16);
    case 3:
        return render(drawEraser, 16);
    default:
        return render(drawFolderPicture, 16);
    }
}

QPixmap imageList2(int index) {
    switch (index) {
    case 1:
        return render(drawFloppy, 32);
    case 2:
        return render(drawDigitize, 32);
    case 3:
        return render(drawEraser, 32);
    default:
        return render(drawFolderPicture, 32);
    }
}

QPixmap aboutPicture() {
    QPixmap pixmap(128, 128);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A sheet of graph paper with a curve on it and a pen that draws it.
    p.setPen(QPen(QColor(90, 110, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 10, 104, 104), 6, 6);
    p.setPen(QPen(QColor(200, 220, 240), 1));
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
        const double y = 62 - 30 * qSin(i / 80.0 * 2 * M_PI) * qExp(-i / 120.0);
        if (i == 0)
            curve.moveTo(x, y);
        else
            curve.lineTo(x, y);
    }
    p.setPen(QPen(curveRed, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    // The pen, its tip at the end of the curve.
    p.save();
    p.translate(100, 62);
    p.rotate(-50);
    p.setPen(QPen(QColor(60, 40, 20), 1.2));
    p.setBrush(QColor(250, 200, 60));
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

} // namespace curve_maker
