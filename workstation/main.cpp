// vortane_system: splash window, start-up pause, main window, message loop. Run by `vortane plot`
// with --render-plot and the plot arguments, it draws that picture offscreen instead and exits
// without showing anything.
#include "common/ui/message_box.h"
#include "workstation/main_window/main_form.h"
#include "workstation/main_window/plot_pictures.h"
#include "workstation/main_window/workstation_application.h"
#include "workstation/parts/splash_form.h"

#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <QTimer>

#include <algorithm>

#include <memory>

int main(int argc, char* argv[]) {
    const bool plotPicture = argc > 1 && QByteArray(argv[1]) == "--render-plot";
    if (plotPicture && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vortane::workstation::WorkstationApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vortane_system"));
    // The boxes are captioned with the name the desktop shows, not the program file's.
    vortane::setApplicationTitle(QString::fromUtf8(vortane::workstationDisplayName));
    if (plotPicture)
        return vortane::workstation::drawPlotPicture(QApplication::arguments().mid(2));

    auto* splash = new vortane::workstation::TForm2;
    splash->show();
    splash->repaint();
    QApplication::processEvents(); // paint the splash picture before the pause

    // The splash stays for 3000 ms with the event loop running, so it keeps being painted (moved
    // over, exposed again); the main window is made only then, as a file named on the command
    // line opens with it and may show its messages.
    // --live SOURCE takes rows from a live source once the window shows; the file operand,
    // if any, still opens first.
    QStringList arguments = QApplication::arguments().mid(1);
    QString liveSource;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--live")); at >= 0) {
        liveSource = arguments.value(at + 1);
        arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
    }
    std::unique_ptr<vortane::workstation::TForm1> form;
    QTimer::singleShot(3000, &app, [splash, &form, arguments, liveSource] {
        form = std::make_unique<vortane::workstation::TForm1>(arguments);
        delete splash;
        form->showMaximized();
        if (!liveSource.isNull())
            form->startLive(liveSource);
    });
    return QApplication::exec();
}
