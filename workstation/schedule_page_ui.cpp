// The "Schedule" page's widgets: a 137-pixel column of controls on the left, Chart1 to its right.
#include "workstation/main_form.h"

#include "common/chart/chart.h"

#include <QAction>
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

// Returns the widget with its own type, so that creating, placing and assigning it fit in one
// expression. The position is relative to the parent, so the controls inside a group box count
// from that box.
template <class W> W* named(W* widget, const char* name, int x, int y, int w, int h) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

/// A push button that mirrors an action: caption, enabled state, and triggering it.
QPushButton* actionButton(QAction* action, QWidget* parent) {
    auto* button = new QPushButton(action->text(), parent);
    // The changed signal reports later changes only, so the first state is copied here. Enable or
    // rename the action and not the button, whose own state is overwritten at the action's next
    // change.
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    });
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

void TForm1::buildSchedulePage() {
    QWidget* page = TabSheet2;
    ComboBox1 = named(new QComboBox(page), "ComboBox1", 4, 6, 129, 21);

    consGraph =
        named(new QPushButton(QStringLiteral("Construct"), page), "consGraph", 4, 34, 129, 25);
    consGraph->setEnabled(false);
    // The action is read at once, so ClearAction must exist before the page is built; the same
    // holds for SSAction and AbortAction below.
    BClear = named(actionButton(ClearAction, page), "BClear", 4, 62, 129, 25);

    GroupBox3 =
        named(new QGroupBox(QStringLiteral("Smoothing"), page), "GroupBox3", 4, 92, 129, 84);
    RadioButton1 =
        named(new QRadioButton(QStringLiteral("LSM"), GroupBox3), "RadioButton1", 8, 18, 50, 17);
    // Set before the handlers are connected, so RadioButton1Click() does not run; the degree box
    // is enabled from the start, as LSM needs it.
    RadioButton1->setChecked(true);
    UpDown2 = named(new QSpinBox(GroupBox3), "UpDown2", 62, 16, 40, 20);
    UpDown2->setRange(1, 10);
    UpDown2->setValue(7);
    // Repeats the starting degree by hand, since UpDown2 is not yet connected to the handler that
    // copies its value here.
    Label11 = named(new QLabel(QStringLiteral("7"), GroupBox3), "Label11", 106, 18, 18, 17);
    RadioButton2 =
        named(new QRadioButton(QStringLiteral("Spline"), GroupBox3), "RadioButton2", 8, 40, 80, 17);
    RadioButton3 =
        named(new QRadioButton(QStringLiteral("No"), GroupBox3), "RadioButton3", 8, 62, 80, 17);

    CheckBox5 =
        named(new QCheckBox(QStringLiteral("Derivative"), page), "CheckBox5", 8, 180, 121, 17);

    GroupBox2 = named(new QGroupBox(page), "GroupBox2", 4, 200, 129, 102);
    CheckBox1 =
        named(new QCheckBox(QStringLiteral("Animate:"), GroupBox2), "CheckBox1", 8, 14, 113, 17);
    BStartStop = named(actionButton(SSAction, GroupBox2), "BStartStop", 8, 38, 113, 25);
    Button1 = named(actionButton(AbortAction, GroupBox2), "Button1", 8, 68, 113, 25);
    TrackBar1 = named(new QSlider(Qt::Horizontal, GroupBox2), "TrackBar1", 4, 100, 78, 22);
    // The lower end is 1, so the slider cannot ask for an interval of 0 ms. The label beside it
    // repeats the starting value of 50.
    TrackBar1->setRange(1, 100);
    TrackBar1->setValue(50);
    TrackBar1->setTickPosition(QSlider::NoTicks);
    Label12 = named(new QLabel(QStringLiteral("50 ms/p"), GroupBox2), "Label12", 84, 102, 44, 17);
    ProgressBar1 = named(new QProgressBar(GroupBox2), "ProgressBar1", 8, 126, 113, 16);
    // A provisional range: consGraphClick() sets the maximum to the number of values in the
    // column.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    // 308 is the top of GroupBox2 plus its low height and a gap, 200 + 102 + 6, the same sum that
    // CheckBox1Click() works out.
    GroupBox5 =
        named(new QGroupBox(QStringLiteral("Schedule info"), page), "GroupBox5", 4, 308, 129, 80);
    Label4 = named(new QLabel(GroupBox5), "Label4", 8, 16, 117, 34);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5 = named(new QLabel(GroupBox5), "Label5", 8, 54, 117, 17);

    Chart1 = new vortane::Chart(page);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(140, 0, 600, 500);
    Chart1->setTitleVisible(false);
    Chart1->setLegendVisible(true);
    Chart1->setView3D(false);
    // The small margin keeps a curve that reaches 1 or -1 off the very edge of the plot.
    Chart1->setFixedRange(Qt::Vertical, -1.01, 1.01);
    // graph() and the animation place their points between 0 and 1, whatever the length of the
    // column.
    Chart1->setFixedRange(Qt::Horizontal, 0.0, 1.0);
    Chart1->setAxisLabelsVisible(Qt::Horizontal, false);
    // The order must be that of scheduleSeries(), since it decides which colour each slot has: the
    // first curve is red, the second orange. The entries hold the addresses of the members, so the
    // loop fills the members themselves.
    const struct {
        vortane::LineSeries** member;
        QColor color;
    } curveSlots[] = {{&Series1, QColor(0xFF, 0x00, 0x00)}, {&Series7, QColor(0xFF, 0x80, 0x00)},
                      {&Series2, QColor(0x00, 0x80, 0x00)}, {&Series3, QColor(0x00, 0x00, 0x00)},
                      {&Series4, QColor(0x00, 0x00, 0xFF)}, {&Series5, QColor(0xFF, 0x00, 0xFF)}};
    for (const auto& s : curveSlots) {
        *s.member = Chart1->addSeries(s.color);
        (*s.member)->setTitle(QStringLiteral(" "));
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The track bar goes down to 1 ms per point; a coarse timer would round that up.
    Timer1->setTimerType(Qt::PreciseTimer);
    // No real speed yet; consGraphClick() takes it from the track bar before the timer is started.
    Timer1->setInterval(0);

    // Called once by hand to hide the animation controls, as setting up the unticked box sends no
    // signal. It uses GroupBox5, TrackBar1, Label12 and ProgressBar1, so they must have been
    // created by now.
    CheckBox1Click();
    connect(consGraph, &QPushButton::clicked, this, &TForm1::consGraphClick);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(SSAction, &QAction::triggered, this, &TForm1::SSActionExecute);
    connect(AbortAction, &QAction::triggered, this, &TForm1::AbortActionExecute);
    connect(ClearAction, &QAction::triggered, this, &TForm1::ClearActionExecute);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    // Follows the value and not the mouse, so a degree set by code also reaches Label11.
    connect(UpDown2, &QSpinBox::valueChanged, this, &TForm1::UpDown2MouseDown);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    // A radio button's handler runs when it becomes checked, also when code checks it (Redo).
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton3Click();
    });
    connect(Chart1, &vortane::Chart::zoomed, this, &TForm1::Chart1Zoom);
    connect(Chart1, &vortane::Chart::zoomUndone, this, &TForm1::Chart1UndoZoom);
}
