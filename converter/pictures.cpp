#include "pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace vortane::converter {

namespace {

const QColor outline(0x33, 0x44, 0x55);
const QColor blue(0x2f, 0x6f, 0xb5);
const QColor lightBlue(0xd6, 0xe6, 0xf7);
const QColor green(0x2e, 0x9d, 0x5b);
const QColor amber(0xe8, 0xa8, 0x3a);
const QColor paleAmber(0xf6, 0xcd, 0x6e);

// Draws fn on a 24 x 24 design scaled to each size, so the icon stays crisp in menus and tool bars.
QIcon iconFrom(const std::function<void(QPainter&)>& fn) {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 24.0, size / 24.0);
        fn(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A small table: a header row in blue, white cells, thin grid lines.
void drawTable(QPainter& p, const QRectF& r, int columns, int rows, qreal line) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(r);
    const qreal cw = r.width() / columns;
    const qreal rh = r.height() / rows;
    p.setBrush(blue);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), rh));
    p.setPen(QPen(outline, line));
    p.setBrush(Qt::NoBrush);
    for (int c = 1; c < columns; ++c)
        p.drawLine(QPointF(r.left() + c * cw, r.top()), QPointF(r.left() + c * cw, r.bottom()));
    for (int k = 1; k < rows; ++k)
        p.drawLine(QPointF(r.left(), r.top() + k * rh), QPointF(r.right(), r.top() + k * rh));
    p.drawRect(r);
    p.restore();
}

// A sheet of paper with a folded corner and a few text lines.
void drawDocument(QPainter& p, const QRectF& r, qreal line, const QColor& accent) {
    p.save();
    const qreal fold = r.width() * 0.3;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(outline, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(lightBlue);
    p.drawPath(corner);
    p.setPen(QPen(accent, line * 1.2, Qt::SolidLine, Qt::RoundCap));
    const qreal x0 = r.left() + r.width() * 0.2;
    const qreal x1 = r.right() - r.width() * 0.2;
    for (int k = 0; k < 3; ++k) {
        const qreal y = r.top() + r.height() * (0.45 + 0.17 * k);
        p.drawLine(QPointF(x0, y), QPointF(k == 2 ? (x0 + x1) / 2 : x1, y));
    }
    p.restore();
}

// A thick arrow pointing right, from the middle of the left edge of r to its right edge.
void drawArrow(QPainter& p, const QRectF& r, const QColor& colour) {
    p.save();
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

// One half of the circular "convert" arrows: an arc ending in a head.
void drawTurnArrow(QPainter& p, const QPointF& centre, qreal radius, qreal startDeg,
                   const QColor& colour) {
    p.save();
    const qreal span = 150;
    QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.arcMoveTo(box, startDeg);
    arc.arcTo(box, startDeg, span);
    p.drawPath(arc);
    // The head sits at the end of the arc and points along it.
    const QPointF tip = arc.currentPosition();
    const qreal angle = arc.angleAtPercent(1.0);
    p.translate(tip);
    p.rotate(-angle);
    QPainterPath head;
    head.moveTo(3.4, 0);
    head.lineTo(-1.6, -3.6);
    head.lineTo(-1.6, 3.6);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
    p.restore();
}

} // namespace

QIcon openIcon() {
    return iconFrom([](QPainter& p) {
        p.setPen(QPen(outline, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Back of the folder with its tab.
        QPainterPath back;
        back.moveTo(2.5, 5);
        back.lineTo(9, 5);
        back.lineTo(11, 7);
        back.lineTo(19.5, 7);
        back.lineTo(19.5, 19.5);
        back.lineTo(2.5, 19.5);
        back.closeSubpath();
        p.setBrush(amber);
        p.drawPath(back);
        // A sheet sticking out of it.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 8.5, 11, 7));
        // The front flap, opened towards the viewer.
        QPainterPath front;
        front.moveTo(2.5, 19.5);
        front.lineTo(6, 11);
        front.lineTo(22.5, 11);
        front.lineTo(19.5, 19.5);
        front.closeSubpath();
        p.setBrush(paleAmber);
        p.drawPath(front);
    });
}

QIcon saveAsIcon() {
    return iconFrom([](QPainter& p) {
        p.setPen(QPen(outline, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The disk body.
        QPainterPath body;
        body.moveTo(2.5, 3.5);
        body.lineTo(15, 3.5);
        body.lineTo(18.5, 7);
        body.lineTo(18.5, 18.5);
        body.lineTo(2.5, 18.5);
        body.closeSubpath();
        p.setBrush(blue);
        p.drawPath(body);
        // Shutter and label.
        p.setBrush(QColor(0xdd, 0xe3, 0xea));
        p.drawRect(QRectF(6, 3.5, 8, 5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 11.5, 11, 7));
        // A pen across the lower right corner: "save under another name".
        p.save();
        p.translate(17.5, 17.5);
        p.rotate(-45);
        p.setBrush(paleAmber);
        p.drawRect(QRectF(-1.8, -8.5, 3.6, 11));
        p.setBrush(outline);
        QPainterPath tip;
        tip.moveTo(-1.8, 2.5);
        tip.lineTo(1.8, 2.5);
        tip.lineTo(0, 6);
        tip.closeSubpath();
        p.drawPath(tip);
        p.restore();
    });
}

QIcon convertIcon() {
    return iconFrom([](QPainter& p) {
        const QPointF centre(12, 12);
        drawTurnArrow(p, centre, 8, 20, blue);
        drawTurnArrow(p, centre, 8, 200, green);
        // A small table in the middle: what is being converted.
        drawTable(p, QRectF(8.5, 9, 7, 6), 2, 3, 0.6);
    });
}

QPixmap aboutPicture() {
    QPixmap pixmap(128, 128);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 128);
    bg.setColorAt(0, QColor(0x3b, 0x7d, 0xc4));
    bg.setColorAt(1, QColor(0x1f, 0x4e, 0x79));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, 124, 124), 18, 18);
    drawTable(p, QRectF(14, 26, 42, 42), 3, 5, 1.2);
    drawArrow(p, QRectF(60, 38, 18, 18), QColor(0xff, 0xd2, 0x5c));
    drawDocument(p, QRectF(82, 22, 34, 48), 1.4, green);
    QFont font("DejaVu Sans");
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 80, 128, 36), Qt::AlignCenter, "VORTANE");
    p.end();
    return pixmap;
}

QPixmap splashPicture() {
    const int w = 837;
    const int h = 269;
    QPixmap pixmap(w, h);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    bg.setColorAt(1, QColor(0x2f, 0x6f, 0xb5));
    p.fillRect(QRect(0, 0, w, h), bg);

    // The conversion, left to right: a table, an arrow, the two kinds of target file.
    drawTable(p, QRectF(36, 58, 130, 150), 4, 7, 1.5);
    drawArrow(p, QRectF(186, 112, 56, 44), QColor(0xff, 0xd2, 0x5c));
    drawDocument(p, QRectF(262, 40, 80, 100), 2, blue);
    drawDocument(p, QRectF(262, 150, 80, 100), 2, green);
    QFont tag("DejaVu Sans");
    tag.setPixelSize(15);
    tag.setBold(true);
    p.setFont(tag);
    p.setPen(outline);
    p.drawText(QRectF(262, 52, 60, 22), Qt::AlignCenter, ".vsdb");
    p.drawText(QRectF(262, 162, 60, 22), Qt::AlignCenter, ".xlsx");

    // A thin rule between picture and text.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(QPointF(380, 44), QPointF(380, h - 44));

    QFont title("DejaVu Sans");
    title.setPixelSize(50);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(410, 58, w - 430, 64), Qt::AlignLeft | Qt::AlignVCenter, "\"VORTANE\"");
    QFont subtitle("DejaVu Sans");
    subtitle.setPixelSize(34);
    p.setFont(subtitle);
    p.drawText(QRectF(410, 120, w - 430, 44), Qt::AlignLeft | Qt::AlignVCenter, "Converter");
    QFont body("DejaVu Sans");
    body.setPixelSize(15);
    p.setFont(body);
    p.setPen(QColor(0xd6, 0xe6, 0xf7));
    p.drawText(QRectF(412, 176, w - 430, 24), Qt::AlignLeft | Qt::AlignVCenter,
               "Workbooks, .vsdb data bases and text tables");
    p.end();
    return pixmap;
}

} // namespace vortane::converter
