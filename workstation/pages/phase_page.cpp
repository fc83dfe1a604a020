#include "workstation/pages/phase_page.h"

#include "common/chart/chart.h"
#include "common/number_text.h"
#include "common/ui/up_down.h"
#include "workstation/action_list.h"
#include "workstation/page_animation.h"
#include "workstation/pages/page_widgets.h"
#include "workstation/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

namespace vortane::workstation {

namespace an = vortane::analysis;

namespace {

// Bounds of a curve that is constant up to rounding (the derivative of a straight line) are made
// equal: scaled between them, the rounding noise would fill the whole -1..1 band.
void settleBounds(double& upper, double& lower) {
    const double size = std::max(std::abs(upper), std::abs(lower));
    if (upper - lower <= 1e-10 * size)
        lower = upper;
}

} // namespace

// Chart2 right of its control column, Chart9 along the bottom (hidden until the Options dialog
// shows it), the curve captions and line widths beside them.
PhasePage::PhasePage(Session& session, const ActionList& actions, QWidget* parent)
    : PlotPage(session, actions, "TabSheet3", parent) {
    ComboBox2 = named(new QComboBox(this), "ComboBox2", 4, 6, 129, 21);

    Button5 = named(new QPushButton(QStringLiteral("Construct"), this), "Button5", 4, 34, 129, 25);
    Button5->setEnabled(false);

    GroupBox6 =
        named(new QGroupBox(QStringLiteral("Smoothing"), this), "GroupBox6", 4, 64, 129, 62);
    RadioButton4 =
        named(new QRadioButton(QStringLiteral("LSM"), GroupBox6), "RadioButton4", 8, 18, 80, 17);
    RadioButton4->setChecked(true);
    RadioButton5 =
        named(new QRadioButton(QStringLiteral("Spline"), GroupBox6), "RadioButton5", 8, 38, 80, 17);

    Label3 = named(new QLabel(QStringLiteral("LSM degree"), this), "Label3", 8, 134, 64, 17);
    UpDown3 = named(new vortane::UpDown(this), "UpDown3", 99, 132, 17, 20);
    UpDown3->setRange(1, 10);
    UpDown3->setPosition(7);
    Label13 = named(new QLabel(QStringLiteral("7"), this), "Label13", 118, 134, 16, 17);

    GroupBox1 = named(new QGroupBox(this), "GroupBox1", 4, 158, 129, 94);
    CheckBox2 =
        named(new QCheckBox(QStringLiteral("Animate:"), GroupBox1), "CheckBox2", 8, 14, 113, 17);
    Button3 = named(new QPushButton(QStringLiteral("Stop"), GroupBox1), "Button3", 8, 36, 113, 25);
    Button3->setEnabled(false);
    Button4 = named(new QPushButton(QStringLiteral("Abort"), GroupBox1), "Button4", 8, 64, 113, 25);
    Button4->setEnabled(false);
    TrackBar2 = named(new QSlider(Qt::Horizontal, GroupBox1), "TrackBar2", 4, 94, 78, 22);
    TrackBar2->setRange(1, 100);
    TrackBar2->setValue(50);
    TrackBar2->setTickPosition(QSlider::NoTicks);
    Label14 = named(new QLabel(QStringLiteral("50 ms/p"), GroupBox1), "Label14", 84, 96, 44, 17);
    ProgressBar2 = named(new QProgressBar(GroupBox1), "ProgressBar2", 8, 120, 113, 16);
    ProgressBar2->setRange(0, 100);
    ProgressBar2->setValue(0);
    ProgressBar2->setTextVisible(false);

    Chart2 = new vortane::Chart(this);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    Chart2->setGeometry(139, 0, 600, 500);
    Chart2->setTitleVisible(false);
    Chart2->setLegendVisible(false);
    Chart2->setView3D(false);
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        Chart2->setFixedRange(o, -1.01, 1.01);
        Chart2->setAxisThroughMiddle(o, true);
        Chart2->setAxisLabelsVisible(o, false);
    }
    Series6 = Chart2->addSeries(QColor(0x80, 0x00, 0x00), vortane::PointOrder::Insertion);
    Series6->setTitle(QStringLiteral(" "));
    // The axis captions sit inside the chart: the derivative's top right of the vertical axis,
    // the value's above the horizontal axis on the left.
    Label1 = bigLabel(Chart2, "Label1", Qt::black, 320, 6, 260);
    Label2 = bigLabel(Chart2, "Label2", Qt::black, 40, 220, 260);

    Chart9 = new vortane::Chart(this);
    Chart9->setObjectName(QStringLiteral("Chart9"));
    Chart9->setGeometry(0, 340, 740, 160);
    Chart9->setTitleVisible(false);
    Chart9->setLegendVisible(false);
    Chart9->setFixedRange(Qt::Vertical, -1.01, 1.01);
    Chart9->setFixedRange(Qt::Horizontal, 0.0, 1.0);
    Chart9->setAxisLabelsVisible(Qt::Horizontal, false);
    LineSeries32 = Chart9->addSeries(QColor(0xFF, 0x00, 0x00));
    LineSeries36 = Chart9->addSeries(QColor(0x00, 0x00, 0xFF));
    Chart9->hide();

    Label32 = bigLabel(this, "Label32", QColor(0xFF, 0x00, 0x00), 760, 10, 300);
    Label33 = bigLabel(this, "Label33", QColor(0x00, 0x00, 0xFF), 760, 40, 300);
    GroupBox10 =
        named(new QGroupBox(QStringLiteral("Properties"), this), "GroupBox10", 750, 80, 160, 86);
    CheckBox4 = named(new QCheckBox(QStringLiteral("Fat portait"), GroupBox10), "CheckBox4", 8, 18,
                      144, 17);
    CheckBox6 = named(new QCheckBox(QStringLiteral("Fat red schedule"), GroupBox10), "CheckBox6", 8,
                      40, 144, 17);
    CheckBox7 = named(new QCheckBox(QStringLiteral("Fat blue schedule"), GroupBox10), "CheckBox7",
                      8, 62, 144, 17);
    Label32->hide();
    Label33->hide();
    GroupBox10->hide();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setTimerType(Qt::PreciseTimer);
    animation_ = new PageAnimation(Timer2, TrackBar2, Label14, ProgressBar2, Button3, this);
    animation_->setStep([this] { phaseStep(); });

    session.Guard.add(Button5);

    CheckBox2Click();
    connect(Button5, &QPushButton::clicked, this, &PhasePage::Button5Click);
    connect(Timer2, &QTimer::timeout, this, &PhasePage::Timer2Timer);
    connect(Button3, &QPushButton::clicked, this, &PhasePage::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &PhasePage::Button4Click);
    connect(TrackBar2, &QSlider::valueChanged, this, &PhasePage::TrackBar2Change);
    connect(UpDown3, &vortane::UpDown::positionChanged, this, &PhasePage::UpDown3MouseDown);
    connect(CheckBox2, &QCheckBox::toggled, this, &PhasePage::CheckBox2Click);
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton4Click();
    });
    connect(RadioButton5, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton5Click();
    });
    connect(CheckBox4, &QCheckBox::toggled, this, &PhasePage::CheckBox4Click);
    connect(CheckBox6, &QCheckBox::toggled, this, &PhasePage::CheckBox6Click);
    connect(CheckBox7, &QCheckBox::toggled, this, &PhasePage::CheckBox7Click);
    connect(Chart2, &vortane::Chart::zoomed, this, &PhasePage::Chart2Zoom);
    connect(Chart2, &vortane::Chart::zoomUndone, this, &PhasePage::Chart2UndoZoom);
}

PhasePage::~PhasePage() = default;

void PhasePage::setLanguageTexts(const QStringList& lines) {
    const LanguageLines set(lines);
    set(4, CheckBox2);
    set(5, Button5);
    set(6, GroupBox6);
    set(7, Button4);
    set(8, Button3);
    set(14, RadioButton4);
    set(16, RadioButton5);
    set(18, Label3);
    set(56, GroupBox10);
    set(57, CheckBox4);
    set(58, CheckBox6);
    set(59, CheckBox7);
}

void PhasePage::layOut() {
    layOutPortrait({Chart2, Chart9, Label32, Label33, GroupBox10, Label1, Label2});
}

void PhasePage::drawPhasePoint(std::size_t i) {
    const an::AnalysisState& A = session_.Analysis;
    const bool lsm = phaseSmoothing_ == an::SmoothingLsm;
    const TArray& values = lsm ? A.LsmValues : A.SplineValues;
    const TArray& derivatives = lsm ? A.LsmDerivatives : A.SplineDerivatives;
    Series6->addPoint(Normir(values, i, lsm ? A.LsmMaxAbs : A.SplineMaxAbs),
                      Normir(derivatives, i, lsm ? A.LsmDerivMaxAbs : A.SplineDerivMaxAbs));
    if (!Chart9->isHidden()) {
        LineSeries32->addPoint(static_cast<double>(LineSeries32->count()),
                               NormirMM(values, i, A.RangeMax[0], A.RangeMin[0]));
        LineSeries36->addPoint(static_cast<double>(LineSeries36->count()),
                               NormirMM(derivatives, i, A.RangeMax[1], A.RangeMin[1]));
    }
}

void PhasePage::Button5Click() {
    an::AnalysisState& A = session_.Analysis;
    Chart2->undoZoom();
    Timer2->setInterval(TrackBar2->value());

    A.NoNumberFlag = false;
    const int column = ComboBox2->currentIndex();
    if (!CM(column)) {
        setLanguageGroupEnabled(true);
        return;
    }

    RadioButton4->setEnabled(false);
    RadioButton5->setEnabled(false);
    const bool lsm = RadioButton4->isChecked();
    // A column too short for the smoothing is refused with its message; the page comes back.
    if (lsm ? !mnk(UpDown3->position()) : !spline()) {
        RadioButton4->setEnabled(true);
        RadioButton5->setEnabled(true);
        setLanguageGroupEnabled(true);
        return;
    }
    phaseSmoothing_ = lsm ? an::SmoothingLsm : an::SmoothingSpline;
    const std::size_t n = A.ValueCount;
    const std::size_t points = lsm ? n : A.SplinePointCount;
    ProgressBar2->setMaximum(static_cast<int>(std::min<std::size_t>(points, INT_MAX)));

    Series6->clear();
    QString title = session_.table().Cells(column, 0);
    Label32->setText(title + QStringLiteral(" max= ") +
                     vortane::FloatToStr(Maxm(A.ColumnValues, n)));
    Label33->setText(QStringLiteral("d(") + title + QStringLiteral(")"));
    const TArray& values = lsm ? A.LsmValues : A.SplineValues;
    const TArray& derivatives = lsm ? A.LsmDerivatives : A.SplineDerivatives;
    title += lsm ? QStringLiteral("-LSM") : QStringLiteral("-Spline");
    Chart9->setFixedRange(Qt::Horizontal, 0.0, static_cast<double>(points));
    A.RangeMax[0] = Maxm(values, points);
    A.RangeMax[1] = Maxm(derivatives, points);
    A.RangeMin[0] = Mina(values, points);
    A.RangeMin[1] = Mina(derivatives, points);
    settleBounds(A.RangeMax[0], A.RangeMin[0]);
    settleBounds(A.RangeMax[1], A.RangeMin[1]);
    Series6->setTitle(title);
    Label1->setText(QStringLiteral("d(") + title + QStringLiteral(")"));
    Label2->setText(title);
    Label1->adjustSize();
    Label2->adjustSize();
    LineSeries32->clear();
    LineSeries36->clear();

    if (CheckBox2->isChecked()) {
        A.PointIndex = 0;
        setLanguageGroupEnabled(false);
        session_.Guard.begin(Button5);
        UpDown3->setEnabled(false);
        CheckBox2->setEnabled(false);
        Button3->setEnabled(true);
        Button4->setEnabled(true);
        if (!lsm)
            A.ValueCount = A.SplinePointCount;
        animation_->start();
    } else {
        // The curves read the session's arrays in place; the next Construct writes new ones.
        const bool second = !Chart9->isHidden();
        const an::SharedArray& shownValues = lsm ? A.LsmValues : A.SplineValues;
        const an::SharedArray& shownDerivatives = lsm ? A.LsmDerivatives : A.SplineDerivatives;
        using vortane::ValueScale;
        Series6->showPairs(
            shownValues.share(), ValueScale::dividedBy(lsm ? A.LsmMaxAbs : A.SplineMaxAbs),
            shownDerivatives.share(),
            ValueScale::dividedBy(lsm ? A.LsmDerivMaxAbs : A.SplineDerivMaxAbs), points);
        if (second) {
            LineSeries32->showEvenlySpaced(shownValues.share(), points, 1.0,
                                           ValueScale::between(A.RangeMin[0], A.RangeMax[0]));
            LineSeries36->showEvenlySpaced(shownDerivatives.share(), points, 1.0,
                                           ValueScale::between(A.RangeMin[1], A.RangeMax[1]));
        }
        A.PointIndex = points;
        setLanguageGroupEnabled(true);
        RadioButton4->setEnabled(true);
        RadioButton5->setEnabled(true);
    }

    ProjectRecords& R = session_.Records;
    R.PhaseDone = true;
    R.PhaseColumn = column;
    R.PhaseSmoothing = phaseSmoothing_;
    R.PhaseDegree = Label13->text().toInt();
    actions_.SaveProjectAction->setEnabled(true);
}

void PhasePage::Timer2Timer() {
    animation_->tick();
}

void PhasePage::phaseStep() {
    an::AnalysisState& A = session_.Analysis;
    if (phaseSmoothing_ == an::SmoothingSpline) {
        for (int k = 0; k < an::SplineSubPoints - 1 && A.PointIndex < A.SplinePointCount; ++k) {
            drawPhasePoint(A.PointIndex);
            A.PointIndex += 1;
        }
    } else {
        drawPhasePoint(A.PointIndex);
    }
    ProgressBar2->setValue(static_cast<int>(std::min<std::size_t>(A.PointIndex, INT_MAX)));
    if (static_cast<long long>(A.PointIndex) >= static_cast<long long>(A.ValueCount) - 1) {
        animation_->finish();
        // Every Construct button gets back the state it had, or was given meanwhile.
        session_.Guard.end();
        Button3->setEnabled(false);
        Button4->setEnabled(false);
        UpDown3->setEnabled(RadioButton4->isChecked());
        session_.Guard.setEnabled(Button5, true);
        CheckBox2->setEnabled(true);
        setLanguageGroupEnabled(true);
        RadioButton4->setEnabled(true);
        RadioButton5->setEnabled(true);
    }
    A.PointIndex += 1;
}

void PhasePage::Button3Click() {
    animation_->pauseOrResume();
}

void PhasePage::Button4Click() {
    animation_->finish();
    session_.Guard.end();
    LineSeries32->clear();
    LineSeries36->clear();
    Series6->clear();
    Series6->setTitle(QStringLiteral(" "));
    Label1->clear();
    Label2->clear();
    Label32->clear();
    Label33->clear();
    animation_->resetPauseCaption();
    UpDown3->setEnabled(RadioButton4->isChecked());
    session_.Guard.setEnabled(Button5, true);
    setLanguageGroupEnabled(true);
    CheckBox2->setEnabled(true);
    RadioButton4->setEnabled(true);
    RadioButton5->setEnabled(true);
    Button3->setEnabled(false);
    Button4->setEnabled(false);
}

void PhasePage::TrackBar2Change() {
    animation_->speedChanged();
}

void PhasePage::UpDown3MouseDown() {
    Label13->setText(QString::number(UpDown3->position()));
}

void PhasePage::CheckBox2Click() {
    const bool on = CheckBox2->isChecked();
    GroupBox1->resize(GroupBox1->width(), on ? 142 : 94);
    TrackBar2->setVisible(on);
    Label14->setVisible(on);
    ProgressBar2->setVisible(on);
}

void PhasePage::RadioButton4Click() {
    setTextColor(Label13, Qt::black);
    setTextColor(Label3, Qt::black);
    UpDown3->setEnabled(true);
}

void PhasePage::RadioButton5Click() {
    setTextColor(Label13, QColor(0x80, 0x80, 0x80));
    setTextColor(Label3, QColor(0x80, 0x80, 0x80));
    UpDown3->setEnabled(false);
}

void PhasePage::CheckBox4Click() {
    // The Options dialog's Thin/Fat pair of the phase portrait sets this pen once it exists.
    Series6->setPenWidth(CheckBox4->isChecked() ? 2 : 1);
}

void PhasePage::CheckBox6Click() {
    LineSeries32->setPenWidth(CheckBox6->isChecked() ? 2 : 1);
}

void PhasePage::CheckBox7Click() {
    LineSeries36->setPenWidth(CheckBox7->isChecked() ? 2 : 1);
}

void PhasePage::Chart2Zoom() {
    Chart2->setAxisVisible(Qt::Horizontal, false);
    Chart2->setAxisVisible(Qt::Vertical, false);
    Label1->hide();
    Label2->hide();
}

void PhasePage::Chart2UndoZoom() {
    Chart2->setAxisVisible(Qt::Horizontal, true);
    Chart2->setAxisVisible(Qt::Vertical, true);
    Label1->show();
    Label2->show();
}

void PhasePage::setSecondChartVisible(bool visible) {
    Chart9->setVisible(visible);
    GroupBox10->setVisible(visible);
    Label32->setVisible(visible);
    Label33->setVisible(visible);
    layOut();
}

void PhasePage::clearPortrait() {
    // The portrait being animated is the one emptied here: the animation ends with it.
    if (Button4->isEnabled())
        Button4Click();
    Series6->clear();
    Series6->setTitle(QStringLiteral(" "));
    Label1->clear();
    Label2->clear();
}

} // namespace vortane::workstation
