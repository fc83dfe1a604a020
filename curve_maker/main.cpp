// Curve_maker: makes one-column test curves for the workstation from a formula, a freehand
// drawing or a picture of a graph.
#include "about.h"
#include "unit1.h"

#include <QApplication>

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
