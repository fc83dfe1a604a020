// vortane_converter: the splash window for three seconds, then the main window.
#include "common/ui/message_box.h"
#include "common/ui/suite_translations.h"
#include "converter/main_form.h"
#include "converter/splash_form.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("vortane_converter");
    // The workstation's interface language, read at every start: the windows are made in it.
    vortane::followStoredLanguage({QStringLiteral("vortane_converter")});
    // The boxes are captioned with the name the desktop shows, not the program file's.
    vortane::setApplicationTitle(QString::fromUtf8(vortane::converterDisplayName));

    auto* splash = new vortane::converter::TForm2;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    vortane::converter::TForm1 form;
    // The splash stays for 3000 ms; the event loop keeps it painted meanwhile.
    QTimer::singleShot(3000, &form, [splash, &form] {
        splash->hide();
        delete splash;
        form.show();
    });
    return app.exec();
}
