// vortane_system: splash window, start-up pause, main window, message loop.
#include "workstation/main_window/main_form.h"
#include "workstation/parts/splash_form.h"

#include <QApplication>
#include <QThread>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vortane_system"));

    auto* splash = new vortane::workstation::TForm2;
    splash->show();
    splash->repaint();
    QApplication::processEvents(); // paint the splash picture before the pause
    QThread::msleep(3000);

    vortane::workstation::TForm1 form(QApplication::arguments().mid(1));
    delete splash;
    form.showMaximized();
    return QApplication::exec();
}
