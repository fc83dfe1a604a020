/*
 * Builds the converter's about dialog at fixed pixel positions, without a layout: picture at the
 * left, title and four text lines in a column beside it, and a button below that closes it.
 */
#include "converter/about_box.h"

#include "converter/pictures.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace vortane::converter {

namespace {
// The parent owns the label. Nothing wraps or grows here, so a translation wider than 272 pixels
// is cut off.
QLabel* creditLine(QWidget* parent, const char* name, const QString& text, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(148, y, 272, 18);
    return label;
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle(tr("About"));
    setFixedSize(428, 181);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setPixmap(aboutPicture());
    ProgramIcon->setGeometry(8, 8, 128, 128);

    ProductName = new QLabel(tr("\"VORTANE\"  Converter"), this);
    ProductName->setObjectName("ProductName");
    QFont big = ProductName->font();
    // Sized in pixels, like the 30-pixel-high label that has to hold it.
    big.setPixelSize(21);
    big.setBold(true);
    ProductName->setFont(big);
    ProductName->setGeometry(148, 12, 272, 30);

    Label1 = creditLine(this, "Label1", tr("Data base converter of the VORTANE suite"), 52);
    Label2 = creditLine(this, "Label2", tr("Workbooks, .vsdb data bases, text tables"), 72);
    Label3 = creditLine(this, "Label3", tr("Version %1").arg(QStringLiteral(VORTANE_VERSION)), 92);
    Label4 = creditLine(this, "Label4", tr("Built with Qt %1").arg(QStringLiteral(QT_VERSION_STR)), 112);

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    // Centred across the width: 174 + 80 / 2 = 214, half of 428.
    OKButton->setGeometry(174, 146, 80, 27);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // Relies on the size fixed above: on a 1920x1080 screen at the origin, (959, 539) - (213, 90)
    // gives (746, 449). Without a screen the position is left to the system.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TAboutBox::OKButtonClick() {
    accept();
}

} // namespace vortane::converter
