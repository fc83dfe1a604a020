// Curve_maker: makes one-column test curves for the workstation from a formula, a freehand
// drawing or a picture of a graph.
#include "common/ui/message_box.h"
#include "common/ui/suite_translations.h"
#include "curve_maker/about_box.h"
#include "curve_maker/main_form.h"

#include <QApplication>

using vortane::curve_maker::AboutBox;
using vortane::curve_maker::TAboutBox;
using vortane::curve_maker::TForm1;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The workstation's interface language, read at every start: the windows are made in it.
    vortane::followStoredLanguage({QStringLiteral("Curve_maker")});
    // The boxes are captioned with the name the desktop shows, not the program file's.
    vortane::setApplicationTitle(QString::fromUtf8(vortane::curveMakerDisplayName));
    TForm1 form1;
    TAboutBox aboutBox;
    AboutBox = &aboutBox;
    form1.show();
    const int rc = app.exec();
    AboutBox = nullptr;
    return rc;
}
