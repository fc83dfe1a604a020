// The "Phase portrait" page's widgets: Chart2 right of its control column, Chart9 along the bottom
// (hidden until the Options dialog shows it), the curve captions and line widths beside them.
#include "workstation/main_form.h"

#include "common/chart/chart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

namespace {

// Returning the widget in its own type lets creation, naming and placement stand in one
// assignment. Ownership stays with the Qt parent given to the constructor, and the coordinates are
// relative to that parent.
template <class W> W* named(W* widget, const char* name, int x, int y, int w, int h) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// The text colour goes in through the palette's WindowText role, which a QLabel draws its text
// with. Font and palette are changed as copies and set back, because the getters return const
// references. The fixed height of 24 leaves room for the 19-pixel font.
QLabel* bigLabel(QWidget* parent, const char* name, QColor color, int x, int y, int w) {
    auto* label = named(new QLabel(parent), name, x, y, w, 24);
    QFont f = label->font();
    f.setPixelSize(19);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

} // namespace

// Needs TabSheet3 to exist. Widgets get their starting values first, then CheckBox2Click runs
// once, and the signals are connected last, so no setChecked or setValue in here reaches a
// handler. A new starting value therefore has to be matched by hand in whatever depends on it.
void TForm1::buildPhasePage() {
    QWidget* page = TabSheet3;
    ComboBox2 = named(new QComboBox(page), "ComboBox2", 4, 6, 129, 21);

    Button5 = named(new QPushButton(QStringLiteral("Construct"), page), "Button5", 4, 34, 129, 25);
    Button5->setEnabled(false);

    GroupBox6 =
        named(new QGroupBox(QStringLiteral("Smoothing"), page), "GroupBox6", 4, 64, 129, 62);
    // RadioButton4 and RadioButton5 share GroupBox6 as parent, which makes them exclusive:
    // checking one unchecks the other. A button placed directly on the page would not join that
    // pair.
    RadioButton4 =
        named(new QRadioButton(QStringLiteral("LSM"), GroupBox6), "RadioButton4", 8, 18, 80, 17);
    RadioButton4->setChecked(true);
    RadioButton5 =
        named(new QRadioButton(QStringLiteral("Spline"), GroupBox6), "RadioButton5", 8, 38, 80, 17);

    Label3 = named(new QLabel(QStringLiteral("LSM degree"), page), "Label3", 8, 134, 64, 17);
    UpDown3 = named(new QSpinBox(page), "UpDown3", 74, 132, 40, 20);
    // These are the same limits HeaderNumbers::degree puts on a stored degree; change both
    // together, or a saved project may be refused when it is opened.
    UpDown3->setRange(1, 10);
    UpDown3->setValue(7);
    // The literal has to match the value 7 set above, since UpDown3's valueChanged is not
    // connected yet and cannot fill it in.
    Label13 = named(new QLabel(QStringLiteral("7"), page), "Label13", 118, 134, 16, 17);

    GroupBox1 = named(new QGroupBox(page), "GroupBox1", 4, 158, 129, 94);
    CheckBox2 =
        named(new QCheckBox(QStringLiteral("Animate:"), GroupBox1), "CheckBox2", 8, 14, 113, 17);
    Button3 = named(new QPushButton(QStringLiteral("Stop"), GroupBox1), "Button3", 8, 36, 113, 25);
    Button3->setEnabled(false);
    Button4 = named(new QPushButton(QStringLiteral("Abort"), GroupBox1), "Button4", 8, 64, 113, 25);
    Button4->setEnabled(false);
    // From here on the children lie at y 94 or lower, while GroupBox1 is 94 high. Qt clips
    // children to their parent, so they show only while the box is taller than that.
    TrackBar2 = named(new QSlider(Qt::Horizontal, GroupBox1), "TrackBar2", 4, 94, 78, 22);
    TrackBar2->setRange(1, 100);
    TrackBar2->setValue(50);
    TrackBar2->setTickPosition(QSlider::NoTicks);
    // Repeats the slider's starting value of 50, because TrackBar2Change is not connected yet.
    Label14 = named(new QLabel(QStringLiteral("50 ms/p"), GroupBox1), "Label14", 84, 96, 44, 17);
    ProgressBar2 = named(new QProgressBar(GroupBox1), "ProgressBar2", 8, 120, 113, 16);
    ProgressBar2->setRange(0, 100);
    ProgressBar2->setValue(0);
    ProgressBar2->setTextVisible(false);

    Chart2 = new vortane::Chart(page);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    Chart2->setGeometry(139, 0, 600, 500);
    Chart2->setTitleVisible(false);
    Chart2->setLegendVisible(false);
    Chart2->setView3D(false);
    // The range is symmetric, so the middle where the axes are drawn is the value 0. The extra
    // 0.01 keeps points at exactly -1 or 1 off the chart's edge.
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        Chart2->setFixedRange(o, -1.01, 1.01);
        Chart2->setAxisThroughMiddle(o, true);
        Chart2->setAxisLabelsVisible(o, false);
    }
    // Insertion order joins the points as they were added; sorting them by x would destroy a curve
    // that turns back on itself.
    Series6 = Chart2->addSeries(QColor(0x80, 0x00, 0x00), vortane::PointOrder::Insertion);
    Series6->setTitle(QStringLiteral(" "));
    // The axis captions sit inside the chart: the derivative's top right of the vertical axis,
    // the value's above the horizontal axis on the left.
    Label1 = bigLabel(Chart2, "Label1", Qt::black, 320, 6, 260);
    // A child of Chart2, so it moves and hides with the chart. On the page it starts at x 139 + 40
    // = 179, and it ends at y 220 + 24 = 244, just above half the chart's height of 500.
    Label2 = bigLabel(Chart2, "Label2", Qt::black, 40, 220, 260);

    // Created after Chart2 and therefore stacked above it: shown with this geometry, it covers the
    // page from y 340 to 500, where Chart2 also reaches.
    Chart9 = new vortane::Chart(page);
    Chart9->setObjectName(QStringLiteral("Chart9"));
    Chart9->setGeometry(0, 340, 740, 160);
    Chart9->setTitleVisible(false);
    Chart9->setLegendVisible(false);
    Chart9->setFixedRange(Qt::Vertical, -1.01, 1.01);
    Chart9->setFixedRange(Qt::Horizontal, 0.0, 1.0);
    Chart9->setAxisLabelsVisible(Qt::Horizontal, false);
    // Red and blue are repeated in Label32 and Label33 and in the captions of CheckBox6 and
    // CheckBox7, so they have to change together.
    LineSeries32 = Chart9->addSeries(QColor(0xFF, 0x00, 0x00));
    LineSeries36 = Chart9->addSeries(QColor(0x00, 0x00, 0xFF));
    Chart9->hide();

    Label32 = bigLabel(page, "Label32", QColor(0xFF, 0x00, 0x00), 760, 10, 300);
    Label33 = bigLabel(page, "Label33", QColor(0x00, 0x00, 0xFF), 760, 40, 300);
    GroupBox10 =
        named(new QGroupBox(QStringLiteral("Properties"), page), "GroupBox10", 750, 80, 160, 86);
    CheckBox4 = named(new QCheckBox(QStringLiteral("Fat portait"), GroupBox10), "CheckBox4", 8, 18,
                      144, 17);
    CheckBox6 = named(new QCheckBox(QStringLiteral("Fat red schedule"), GroupBox10), "CheckBox6", 8,
                      40, 144, 17);
    CheckBox7 = named(new QCheckBox(QStringLiteral("Fat blue schedule"), GroupBox10), "CheckBox7",
                      8, 62, 144, 17);
    // An explicit hide is needed: children that were not hidden themselves appear together with
    // their page.
    Label32->hide();
    Label33->hide();
    GroupBox10->hide();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Qt's default coarse timer may be off by five percent; the precise type aims at millisecond
    // accuracy.
    Timer2->setTimerType(Qt::PreciseTimer);

    // Called directly because CheckBox2 starts unchecked and so emits no toggled signal. It stands
    // after the creation of all the widgets, so the handler finds them in place.
    CheckBox2Click();
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(TrackBar2, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
    connect(UpDown3, &QSpinBox::valueChanged, this, &TForm1::UpDown3MouseDown);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    // Choosing the other button emits toggled twice, with false from the one released and true
    // from the one chosen. The test on the flag lets just the chosen button's handler run.
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton4Click();
    });
    connect(RadioButton5, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton5Click();
    });
    connect(CheckBox4, &QCheckBox::toggled, this, &TForm1::CheckBox4Click);
    connect(CheckBox6, &QCheckBox::toggled, this, &TForm1::CheckBox6Click);
    connect(CheckBox7, &QCheckBox::toggled, this, &TForm1::CheckBox7Click);
    connect(Chart2, &vortane::Chart::zoomed, this, &TForm1::Chart2Zoom);
    connect(Chart2, &vortane::Chart::zoomUndone, this, &TForm1::Chart2UndoZoom);
}
