// Curve_maker: makes one-column test curves for the workstation from a formula, a freehand
// drawing or a picture of a graph.
#include "curve_maker/about_box.h"
#include "curve_maker/main_form.h"

#include <QApplication>

using vortane::curve_maker::AboutBox;
using vortane::curve_maker::TAboutBox;
using vortane::curve_maker::TForm1;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TForm1 form1;
    TAboutBox aboutBox;
    AboutBox = &aboutBox;
    form1.show();
    const int rc = app.exec();
    AboutBox = nullptr;
    return rc;
}
