/*
 * Builds a dialog of fixed size whose children sit at absolute pixel positions, so a change to one
 * size or text means checking its neighbours by hand. The dialog is the Qt parent of its labels
 * and button and deletes them with itself. The global pointer does not own the box: main points it
 * at a box on its stack and sets it back to null after the event loop, so it is null outside that
 * span.
 */
#include "curve_maker/about_box.h"

#include "curve_maker/icons.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace vortane::curve_maker {

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The geometry below depends on this size: the 75 pixel wide button is centred by (331 - 75) /
    // 2 = 128.
    setFixedSize(331, 182);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(209, 254, 197));
    setPalette(pal);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 128, 128);
    ProgramIcon->setPixmap(curve_maker::aboutPicture());

    ProductName = new QLabel(QStringLiteral("Curve maker"), this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(21);
    title.setBold(true);
    ProductName->setFont(title);
    ProductName->setGeometry(144, 10, 180, 28);

    Comments = new QLabel(this);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setText(tr("Version 1.0\n"
                        "Test curves for the VORTANE\n"
                        "analysis workstation:\n"
                        "from a formula, a drawing\n"
                        "or a picture of a graph.\n"
                        "Built with Qt and QCustomPlot"));
    Comments->setGeometry(144, 44, 184, 96);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(128, 148, 75, 25);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // The size is fixed above, so rect() is already final before the box is shown. Its centre is
    // (165, 90); with an available area of 1920 x 1040 at the origin, centred on (959, 519), the
    // box moves to (794, 429). Without a primary screen the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace vortane::curve_maker
