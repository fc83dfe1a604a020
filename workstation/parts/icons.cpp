/*
 * Paints the workstation's icons and its splash picture with QPainter, without image files.
 * drawnIcon wraps paintIcon in a function for iconFrom, and paintIcon either delegates to the
 * suite's shared pictures or draws its own from shapes on the small design grid. splashPicture is
 * independent of that path: it paints straight into an image of the requested size and derives its
 * layout from the width and height.
 */
#include "workstation/parts/icons.h"

#include "common/ui/suite_icons.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace vortane::workstation {

namespace {

using namespace vortane::icons;
using namespace vortane::icons::palette;

// Draws the forward arrow; the backward one is the same drawing mirrored. The translation and the
// negative scale together map x to designGrid - x, so the arc that starts at x = 5 starts at
// designGrid - 5. save and restore keep the mirroring from affecting later drawing.
void drawArrow(QPainter& p, bool forward) {
    p.save();
    if (!forward) {
        p.translate(designGrid, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(5, 17);
    arc.cubicTo(5, 9, 12, 6.5, 17.5, 9.5);
    p.setPen(QPen(accent, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arc is an open path; with a brush set, the area between it and its chord would be
    // filled.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(20.5, 5);
    head.lineTo(21, 13.5);
    head.lineTo(13.5, 11);
    head.closeSubpath();
    p.setPen(QPen(accent, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(accent);
    p.drawPath(head);
    p.restore();
}

// Walks round the centre in 16 steps of 22.5 degrees, even steps at radius 10 (teeth) and odd ones
// at 7.5 (gaps). Step 0 spans -11.25 to 11.25 degrees and step 1 spans 11.25 to 33.75, so the line
// from one step's end to the next one's start is a radial tooth flank.
void drawGear(QPainter& p) {
    QPainterPath gear;
    const int teeth = 8;
    const QPointF c(12, 12);
    for (int i = 0; i < teeth * 2; ++i) {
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
    gear.closeSubpath();
    // The circle lies inside the outline of the same path, so the odd-even rule leaves it unfilled
    // as the hub's hole.
    gear.addEllipse(c, 3.2, 3.2);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(outline(1.2));
    p.setBrush(metal);
    p.drawPath(gear);
}

// Paints from back to front: the body covers the lower edge of the feeding sheet, and the printed
// sheet then overlaps the body.
void drawPrinter(QPainter& p) {
    drawSheet(p, QRectF(6.5, 2.5, 11, 7));
    p.setPen(outline());
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    drawSheet(p, QRectF(6.5, 14, 11, 7.5));
    p.setPen(QPen(accent, 1.2));
    p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
    p.drawLine(QPointF(8.5, 19.3), QPointF(13.5, 19.3));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(QPointF(18.5, 11.5), 1.1, 1.1);
}

// The switch has no default, so a compiler can warn about an enumerator without a case; such a
// value would paint nothing. Cases set the pen and brush they need before drawing their own
// shapes.
void paintIcon(QPainter& p, DrawnIcon which) {
    switch (which) {
    case DrawnIcon::OpenDataBase:
        paintSuiteIcon(p, SuiteIcon::OpenDataBase);
        break;
    case DrawnIcon::OpenProject:
        drawFolderBack(p);
        drawFolderFront(p);
        drawCurve(p, QRectF(8.5, 12.5, 11, 6), accent, 1.8);
        break;
    case DrawnIcon::SaveProject:
        paintSuiteIcon(p, SuiteIcon::Save);
        break;
    case DrawnIcon::SaveProjectAs:
        paintSuiteIcon(p, SuiteIcon::SaveAs);
        break;
    case DrawnIcon::SavePicture:
        p.setPen(outline());
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 1.5, 1.5);
        drawLandscape(p, QRectF(4, 6, 16, 12));
        p.setPen(Qt::NoPen);
        // A round badge over the picture's lower right corner, with an arrow whose shaft and two
        // barbs meet at its tip (18.5, 21).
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
    case DrawnIcon::Exit:
        paintSuiteIcon(p, SuiteIcon::Exit);
        break;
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
        paintSuiteIcon(p, SuiteIcon::Help);
        break;
    case DrawnIcon::About:
        paintSuiteIcon(p, SuiteIcon::About);
        break;
    case DrawnIcon::Clear:
        paintSuiteIcon(p, SuiteIcon::Clear);
        break;
    case DrawnIcon::Abort:
        p.setPen(QPen(alert.darker(120), 1.2));
        p.setBrush(alert);
        p.drawRoundedRect(QRectF(5, 5, 14, 14), 2.5, 2.5);
        break;
    case DrawnIcon::Pause:
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // The bars span x 6 to 10.5 and 13.5 to 18, symmetrical about x = 12.
        p.drawRoundedRect(QRectF(6, 5, 4.5, 14), 1.2, 1.2);
        p.drawRoundedRect(QRectF(13.5, 5, 4.5, 14), 1.2, 1.2);
        break;
    case DrawnIcon::Converter:
        // The converter's own "Convert" picture: the menu item starts that program.
        paintSuiteIcon(p, SuiteIcon::Convert);
        break;
    case DrawnIcon::CurveMaker:
        p.setPen(outline());
        p.setBrush(paper);
        p.drawRect(QRectF(2.5, 3.5, 19, 17));
        drawCurve(p, QRectF(4, 6, 16, 12), accent, 1.8);
        break;
    }
}

} // namespace

QIcon drawnIcon(DrawnIcon which) {
    // which is captured by value, so the function does not depend on this call's parameter still
    // existing.
    return iconFrom([which](QPainter& p) { paintIcon(p, which); });
}

QImage splashPicture(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(accentLight);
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
    // The centre lies 0.55 h from the right edge and the radius is 0.4 h, which leaves 0.15 h
    // beside the portrait. For 600 x 300 the centre is (435, 150) and the radius 120, so the curve
    // stays within x 315 to 555.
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
        const double t = 6 * std::numbers::pi * i / n;
        const double damp = std::exp(-0.09 * t);
        const double x = damp * std::cos(t);
        // The derivative of x, so 0.09 must change together with the rate in damp. Over the three
        // turns damp falls to about 0.18.
        const double v = -damp * (std::sin(t) + 0.09 * std::cos(t));
        const QPointF pp(centre.x() + radius * x, centre.y() - radius * v);
        // The wave runs from 0.06 w to 0.62 w and swings at most 0.13 h about the height 0.78 h;
        // it starts at its highest point, 0.65 h.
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
    p.setPen(QPen(accent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wave);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    // The largest size at which the name fits left of the portrait.
    const QString name = QStringLiteral("\"VORTANE\" system");
    // Tries sizes downwards from 0.2 h, 60 for a height of 300, and stops at the first whose text
    // is at most 0.58 w wide, a little less than the 0.6 w rectangle it is drawn in. If none fits,
    // the last size tried, 9, remains.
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
    // This line is sized by the height alone, without a fitting loop. Its rectangle starts at 0.38
    // h, exactly where the title's ends (0.12 h + 0.26 h).
    sub.setPixelSize(qRound(h * 0.075));
    p.setFont(sub);
    p.setPen(QColor(36, 62, 110));
    p.drawText(QRectF(0.06 * w, h * 0.38, 0.6 * w, h * 0.12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Time series, smoothing and phase portraits"));
    return img;
}

} // namespace vortane::workstation
