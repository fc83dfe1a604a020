/*
 * Supplies the converter's icons and paints its two larger pictures at run time, so no image files
 * are loaded here. The icon functions pass on the shared suite icons, while each picture function
 * paints a new pixmap from back to front: gradient, table, arrow and documents, then text.
 * Coordinates are fixed pixels, so a change of size means moving the parts by hand. Nothing is
 * cached, and QPixmap needs a running QGuiApplication before either picture is made.
 */
#include "converter/pictures.h"

#include "common/ui/suite_icons.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace vortane::converter {

using namespace vortane::icons;
using namespace vortane::icons::palette;

QIcon openIcon() {
    return suiteIcon(SuiteIcon::OpenDataBase);
}

QIcon saveAsIcon() {
    return suiteIcon(SuiteIcon::SaveAs);
}

QIcon convertIcon() {
    return suiteIcon(SuiteIcon::Convert);
}

QPixmap aboutPicture() {
    QPixmap pixmap(128, 128);
    // A new pixmap's content is undefined, and the rounded background leaves the corners and a
    // 2-pixel margin uncovered (2 + 124 = 126 of 128).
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
    drawBlockArrow(p, QRectF(60, 38, 18, 18), highlight);
    drawDocument(p, QRectF(82, 22, 34, 48), 1.4, green);
    QFont font("DejaVu Sans");
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    // Text is painted with the pen, which was switched off for the background.
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 80, 128, 36), Qt::AlignCenter, "VORTANE");
    // Painting has to finish before the pixmap is handed out.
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
    bg.setColorAt(1, accent);
    // Covers the whole pixmap, so no earlier fill is needed.
    p.fillRect(QRect(0, 0, w, h), bg);

    // The conversion, left to right: a table, an arrow, the two kinds of target file.
    drawTable(p, QRectF(36, 58, 130, 150), 4, 7, 1.5);
    drawBlockArrow(p, QRectF(186, 112, 56, 44), highlight);
    drawDocument(p, QRectF(262, 40, 80, 100), 2, accent);
    // Ten pixels below the first sheet, which ends at 40 + 100 = 140.
    drawDocument(p, QRectF(262, 150, 80, 100), 2, green);
    QFont tag("DejaVu Sans");
    tag.setPixelSize(15);
    tag.setBold(true);
    p.setFont(tag);
    p.setPen(ink);
    // Each label starts 12 pixels below its sheet's top: 52 - 40 and 162 - 150.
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
    // The width is 837 - 430 = 407, so the text area ends at 817, 20 pixels from the right edge.
    p.drawText(QRectF(410, 58, w - 430, 64), Qt::AlignLeft | Qt::AlignVCenter, "\"VORTANE\"");
    QFont subtitle("DejaVu Sans");
    subtitle.setPixelSize(34);
    p.setFont(subtitle);
    // Translated at each call, so the translator must be installed before the picture is made.
    p.drawText(QRectF(410, 120, w - 430, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("ConverterSplash", "Converter"));
    QFont body("DejaVu Sans");
    body.setPixelSize(15);
    p.setFont(body);
    p.setPen(accentPale);
    p.drawText(QRectF(412, 176, w - 430, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("ConverterSplash",
                                           "Workbooks, .vsdb data bases and text tables"));
    p.end();
    return pixmap;
}

} // namespace vortane::converter
