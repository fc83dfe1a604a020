/*
 * Builds the splash window: the picture is drawn first, the window takes its size, and only then
 * is it centred, because the centring reads that size.
 */
#include "converter/splash_form.h"

#include "converter/pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace vortane::converter {

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("Form2");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(splashPicture());
    Image1->resize(Image1->sizeHint());
    Image1->move(0, 0);
    setFixedSize(837, 269);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        // An 837 x 269 window on a 1920 x 1080 screen goes to (541, 405).
        move(area.center() - rect().center());
    }
}

} // namespace vortane::converter
