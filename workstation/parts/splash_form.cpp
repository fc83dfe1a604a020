/*
 * Builds a fixed-size splash window around a picture drawn for the display's pixel density.
 */
#include "workstation/parts/splash_form.h"

#include "workstation/parts/icons.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace vortane::workstation {

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form2"));
    const QSize client(831, 263);
    setFixedSize(client);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(153, 191, 237));
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(0, 0), client));
    // At a ratio of 2 the picture is drawn at 1662 by 526 pixels, and marking it with the ratio
    // keeps it 831 by 263 on screen.
    const qreal dpr = devicePixelRatioF();
    QPixmap picture = QPixmap::fromImage(splashPicture(client * dpr));
    picture.setDevicePixelRatio(dpr);
    Image1->setPixmap(picture);

    // Without a screen the window is not moved.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace vortane::workstation
