// vortane_render_icons: renders the suite's drawn program and file icons as the PNG files of the
// desktop's icon theme, so the menus and file managers show the pictures the programs draw.
//   vortane_render_icons OUTPUT_FOLDER
// writes OUTPUT_FOLDER/hicolor/<side>x<side>/{apps,mimetypes}/<name>.png
#include "common/ui/suite_icons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

using namespace vortane::icons;
using namespace vortane::icons::palette;

/// A phase portrait: a spiral winding in towards its centre.
void drawSpiral(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour) {
    QPainterPath spiral;
    const int steps = 160;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double a = t * 2.6 * 2 * std::numbers::pi;
        const double r = radius * (1 - 0.8 * t);
        const QPointF at = centre + QPointF(r * std::cos(a), 0.8 * r * std::sin(a));
        if (i == 0)
            spiral.moveTo(at);
        else
            spiral.lineTo(at);
    }
    p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(spiral);
}

/// The workstation: a chart with a phase portrait above a time plot.
void paintWorkstation(QPainter& p) {
    p.setPen(outline());
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(1.5, 2.5, 21, 19), 2, 2);
    p.setPen(QPen(accentLight, 0.8));
    p.drawLine(QPointF(3, 11), QPointF(21, 11));
    p.drawLine(QPointF(12, 4), QPointF(12, 20));
    drawSpiral(p, QPointF(12, 10.5), 7.5, accent);
    drawCurve(p, QRectF(3.5, 15, 17, 5), green, 1.4);
}

/// The curve maker: a sheet with a curve and the pencil that drew it.
void paintCurveMaker(QPainter& p) {
    p.setPen(outline());
    p.setBrush(paper);
    p.drawRect(QRectF(2.5, 3.5, 17, 17));
    drawCurve(p, QRectF(4, 7, 14, 10), accent, 1.8);
    drawPen(p, QPointF(12, 14), 35, 11, 3.2);
}

/// A data base file: a document holding a table.
void paintDataBaseFile(QPainter& p) {
    drawDocument(p, QRectF(3.5, 1.5, 17, 21), 1, accentLight);
    drawTable(p, QRectF(6, 9, 12, 10), 3, 4, 0.8);
}

/// A project file: a document holding a time plot.
void paintProjectFile(QPainter& p) {
    drawDocument(p, QRectF(3.5, 1.5, 17, 21), 1, accentLight);
    drawCurve(p, QRectF(6, 10, 12, 9), accent, 1.8);
}

struct Icon {
    const char* kind; // the theme's folder: apps or mimetypes
    const char* name;
    std::function<void(QPainter&)> paint;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // a build machine has no display
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vortane_render_icons OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const Icon icons[] = {
        {"apps", "vortane-system", paintWorkstation},
        {"apps", "vortane-converter", [](QPainter& p) { paintSuiteIcon(p, SuiteIcon::Convert); }},
        {"apps", "vortane-curve-maker", paintCurveMaker},
        {"mimetypes", "application-x-vortane-database", paintDataBaseFile},
        {"mimetypes", "application-x-vortane-project", paintProjectFile},
    };
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        for (const Icon& icon : icons) {
            const QString folder = QStringLiteral("%1/hicolor/%2x%2/%3")
                                       .arg(out)
                                       .arg(side)
                                       .arg(QString::fromLatin1(icon.kind));
            const QString file =
                QStringLiteral("%1/%2.png").arg(folder, QString::fromLatin1(icon.name));
            if (!QDir().mkpath(folder) || !renderIcon(icon.paint, side).save(file, "PNG")) {
                std::fprintf(stderr, "vortane_render_icons: cannot write %s\n",
                             file.toLocal8Bit().constData());
                return 1;
            }
        }
    }
    return 0;
}
