/*
 * Builds the About dialog entirely in code: the picture is painted when the constructor runs, and
 * the children are placed at fixed coordinates that suit the fixed window size. The constructor
 * fills in English texts, so the box is complete without a language file. retranslate may later
 * replace the window title and the six credit lines through the label pointers the constructor
 * stored; the product name and the OK caption stay as they are. The OK button ends the dialog
 * through OKButtonClick.
 */
#include "workstation/parts/about_box.h"

#include "common/ui/suite_icons.h"
#include "workstation/parts/language_text.h"
#include "workstation/parts/page_widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <numbers>

namespace vortane::workstation {

namespace {

// A damped oscillation drawn as its phase portrait over a time plot, on the suite's blue.
QPixmap aboutPicture() {
    using namespace vortane::icons::palette;
    // A new pixmap holds undefined pixels, so it is cleared first; the transparent fill also keeps
    // the corners outside the rounded square see-through.
    QPixmap pixmap(128, 128);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 128);
    bg.setColorAt(0, QColor(0x3b, 0x7d, 0xc4));
    bg.setColorAt(1, QColor(0x1f, 0x4e, 0x79));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, 124, 124), 18, 18);

    const QPointF centre(64, 50);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.drawLine(QPointF(22, centre.y()), QPointF(106, centre.y()));
    p.drawLine(QPointF(centre.x(), 12), QPointF(centre.x(), 88));
    QPainterPath spiral;
    QPainterPath wave;
    const int n = 400;
    for (int i = 0; i <= n; ++i) {
        // t runs from 0 to 6 pi, three full turns, while damp falls from 1 to exp(-1.885), about
        // 0.15.
        const double t = 6 * std::numbers::pi * i / n;
        const double damp = std::exp(-0.1 * t);
        const double x = damp * std::cos(t);
        // v is the exact time derivative of x, so the factor 0.1 must match the damping rate in
        // damp.
        const double v = -damp * (std::sin(t) + 0.1 * std::cos(t));
        // Screen y grows downwards, hence the minus signs. At i = 0, x = 1 and v = -0.1, which
        // puts the spiral's start at (102, 53.4) and the wave's at (14, 94).
        const QPointF pp(centre.x() + 38 * x, centre.y() - 34 * v);
        const QPointF pw(14 + 100.0 * i / n, 106 - 12 * x);
        if (i == 0) {
            spiral.moveTo(pp);
            wave.moveTo(pw);
        } else {
            spiral.lineTo(pp);
            wave.lineTo(pw);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(highlight, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(spiral);
    p.setPen(QPen(accentPale, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(wave);
    // Ends painting before the pixmap is returned, since p is otherwise still active on it at that
    // point.
    p.end();
    return pixmap;
}

// Credit lines share one column, 144 + 196 = 340, which leaves 8 pixels to the right edge of the
// 348 wide box; callers step y by 16, the line height.
QLabel* creditLine(QWidget* parent, const char* name, const QString& text, int y) {
    return named(new QLabel(text, parent), name, 144, y, 196, 16);
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(348, 181);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QPalette pal = palette();
    // The number packs the colour as blue * 65536 + green * 256 + red: 253 * 65536 + 244 * 256 +
    // 223 = 16643295.
    pal.setColor(QPalette::Window, QColor(223, 244, 253)); // 16643295
    setPalette(pal);
    setAutoFillBackground(true);

    ProgramIcon = named(new QLabel(this), "ProgramIcon", 8, 8, 128, 128);
    ProgramIcon->setPixmap(aboutPicture());

    ProductName =
        named(new QLabel(QStringLiteral("VORTANE system"), this), "ProductName", 144, 10, 196, 30);
    // Changes a copy of the label's own font, so the family is kept; the size is in pixels because
    // the label's height is fixed in pixels too.
    QFont big = ProductName->font();
    big.setPixelSize(19);
    big.setBold(true);
    ProductName->setFont(big);

    // The English interface's credit lines; retranslate gives them those of another language.
    Label5 = creditLine(this, "Label5", QStringLiteral("Analysis of measured time series"), 46);
    Lab10 = creditLine(this, "Lab10", QStringLiteral("Least squares and cubic splines"), 62);
    Label2 = creditLine(this, "Label2", QStringLiteral("Time plots and phase portraits"), 78);
    Label1 = creditLine(this, "Label1", QStringLiteral("Written in C++ with Qt"), 94);
    Label3 = creditLine(this, "Label3", QStringLiteral("Charts drawn with QCustomPlot"), 110);
    Label4 = creditLine(this, "Label4", QStringLiteral("\u00A9 The VORTANE developers"), 126);

    OKButton = named(new QPushButton(QStringLiteral("OK"), this), "OKButton", 260, 150, 80, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // Without a screen the box is not moved. rect().center() is the offset from the box's corner
    // to its middle, (173, 90) here, so an available area of 1920 x 1080 at the origin, with
    // centre (959, 539), gives the position (786, 449).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutBox::retranslate(const LanguageText& t) {
    t.toCopy(Label5, Line::CreditAnalysis);
    t.toCopy(Lab10, Line::CreditMethods);
    t.toCopy(Label2, Line::CreditPlots);
    t.toCopy(Label1, Line::CreditWritten);
    t.toCopy(Label3, Line::CreditCharts);
    t.toCopy(Label4, Line::CreditCopyright);
    // The line is the menu item's caption: a window title shows no mnemonic marker.
    if (const QString* caption = t.forCopy(Line::About))
        setWindowTitle(QString(*caption).remove(QLatin1Char('&')));
}

void TAboutBox::OKButtonClick() {
    accept();
}

} // namespace vortane::workstation
