#include "workstation/pages/phase_page.h"

#include "common/chart/chart.h"
#include "common/number_text.h"
#include "common/ui/busy_work.h"
#include "common/ui/fitted_label.h"
#include "common/ui/up_down.h"
#include "plots/plot_construction.h"
#include "plots/plot_look.h"
#include "workstation/parts/action_list.h"
#include "analysis/column_values.h"
#include "workstation/pages/animation_controls.h"
#include "workstation/parts/language_text.h"
#include "workstation/parts/page_animation.h"
#include "workstation/pages/page_readout.h"
#include "workstation/parts/page_widgets.h"
#include "workstation/parts/session.h"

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
#include <tuple>

namespace vortane::workstation {

namespace an = vortane::analysis;

namespace {

/// The animation group: without its speed and progress row 84 pixels high, 125 with it.
AnimationDesign animationDesign() {
    AnimationDesign d{};
    d.group = {"GroupBox1", 4, 141, 129, 84};
    d.tallHeight = 125;
    d.animate = {"CheckBox2", 8, 12, 113, 17};
    d.animateText = "Animate:";
    d.animateIsLabel = false;
    d.pause = {"Button3", 8, 31, 113, 23};
    d.abort = {"Button4", 8, 56, 113, 23};
    d.trackBar = {"TrackBar2", 6, 86, 64, 20};
    d.speedLabel = {"Label14", 72, 87, 50, 17};
    d.progress = {"ProgressBar2", 8, 109, 113, 12};
    return d;
}

/// A 19-pixel caption that shows what fits its width: a long column name is shortened in its
/// middle.
vortane::FittedLabel* bigFittedLabel(QWidget* parent, const char* name, QColor color,
                                     const QRect& place) {
    auto* label = new vortane::FittedLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    plots::setBigCaptionLook(*label, color);
    return label;
}

} // namespace

// Chart2 right of its control column, Chart9 along the bottom (hidden until the Options dialog
// shows it), the curve captions and line widths beside them.
PhasePage::PhasePage(Session& session, const ActionList& actions, QWidget* parent)
    : PlotPage(session, actions, "TabSheet3", parent) {
    createColumn();
    createCharts();
    createCaptions();
    createAnimation();

    session.Guard.add(Button5);

    CheckBox2Click();
    connectHandlers();
    explainGreyedConstruct();
}

void PhasePage::createColumn() {
    // placeColumn() stacks the column from the top; at the window's minimum size, with the
    // animation controls shown, it ends above the second chart.
    ComboBox2 = named(new QComboBox(this), "ComboBox2", 4, 3, 129, 22);

    Button5 = named(new QPushButton(QStringLiteral("Construct"), this), "Button5", 4, 28, 129, 23);
    Button5->setEnabled(false);

    GroupBox6 =
        named(new QGroupBox(QStringLiteral("Smoothing"), this), "GroupBox6", 4, 54, 129, 58);
    RadioButton4 =
        named(new QRadioButton(QStringLiteral("LSM"), GroupBox6), "RadioButton4", 8, 19, 80, 17);
    RadioButton4->setChecked(true);
    RadioButton5 =
        named(new QRadioButton(QStringLiteral("Spline"), GroupBox6), "RadioButton5", 8, 38, 80, 17);

    Label3 = named(new QLabel(QStringLiteral("LSM degree"), this), "Label3", 8, 118, 89, 17);
    UpDown3 = named(new vortane::UpDown(this), "UpDown3", 99, 117, 17, 19);
    UpDown3->setRange(1, 10);
    UpDown3->setPosition(7);
    Label13 = named(new QLabel(QStringLiteral("7"), this), "Label13", 118, 118, 16, 17);

    GroupBox1 = new AnimationControls(animationDesign(), this);
    CheckBox2 = GroupBox1->animateBox();
    Button3 = GroupBox1->pauseButton();
    Button4 = GroupBox1->abortButton();
    TrackBar2 = GroupBox1->trackBar();
    Label14 = GroupBox1->speedLabel();
    ProgressBar2 = GroupBox1->progressBar();
}

void PhasePage::createCharts() {
    Chart2 = new vortane::Chart(this);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    Chart2->setGeometry(plots::portraitChartPlace);
    // `vortane plot --phase` draws the same chart with the same captions.
    Series6 = plots::setUpPortraitChart(*Chart2, QColor(0x80, 0x00, 0x00));
    // The axis captions sit inside the chart: the derivative's top right of the vertical axis,
    // the value's above the horizontal axis on the left.
    Label1 = bigFittedLabel(Chart2, "Label1", Qt::black, plots::verticalCaptionPlace);
    Label2 = bigFittedLabel(Chart2, "Label2", Qt::black, plots::horizontalCaptionPlace);

    Chart9 = new vortane::Chart(this);
    Chart9->setObjectName(QStringLiteral("Chart9"));
    Chart9->setGeometry(0, 340, 740, 160);
    const auto secondCurves = plots::setUpSecondChart(*Chart9, false);
    LineSeries32 = secondCurves[0];
    LineSeries36 = secondCurves[1];
    Chart9->hide();
}

void PhasePage::createCaptions() {
    Label32 = bigFittedLabel(this, "Label32", QColor(0xFF, 0x00, 0x00), QRect(760, 10, 300, 24));
    Label33 = bigFittedLabel(this, "Label33", QColor(0x00, 0x00, 0xFF), QRect(760, 40, 300, 24));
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

    ColumnStopLabel = named(new vortane::FittedLabel(this), "ColumnStopLabel", 6, 232, 127, 13);
    ColumnStopLabel->setMaximumLines(3);
    ColumnStopLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ColumnStopLabel->hide();
}

void PhasePage::createAnimation() {
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setTimerType(Qt::PreciseTimer);
    animation_ = GroupBox1->addAnimation(Timer2);
    animation_->setStep([this] { phaseStep(); });
    // A point a millisecond: the charts paint the new segments once a display frame.
    animation_->setFrame([this] {
        Chart2->paintGathered();
        Chart9->paintGathered();
    });
    for (vortane::Chart* chart : {Chart2, Chart9})
        connect(animation_, &PageAnimation::runningChanged, chart,
                &vortane::Chart::setGatheringSegments);
    readout_ =
        attachReadout(Chart2, animation_, [this](int, std::size_t k) { return readoutText(k); });
}

void PhasePage::connectHandlers() {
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
    connect(CheckBox4, &QCheckBox::toggled, this, &PhasePage::portraitFatToggled);
    connect(CheckBox6, &QCheckBox::toggled, this, &PhasePage::CheckBox6Click);
    connect(CheckBox7, &QCheckBox::toggled, this, &PhasePage::CheckBox7Click);
    connect(Chart2, &vortane::Chart::zoomed, this, &PhasePage::Chart2Zoom);
    connect(Chart2, &vortane::Chart::zoomUndone, this, &PhasePage::Chart2UndoZoom);
}

PhasePage::~PhasePage() = default;

void PhasePage::relabel(const LanguageText& t) {
    t.toReceiver(CheckBox2, Line::Animate);
    t.toCopy(Button5, Line::Construct);
    t.toCopy(GroupBox6, Line::Smoothing);
    t.toReceiver(Button4, Line::Abort);
    t.toReceiver(Button3, Line::Stop);
    t.toCopy(RadioButton4, Line::Lsm);
    t.toCopy(RadioButton5, Line::Spline);
    t.toReceiver(Label3, Line::LsmDegree);
    t.toReceiver(GroupBox10, Line::Properties);
    t.toReceiver(CheckBox4, Line::FatPortrait);
    t.toReceiver(CheckBox6, Line::FatRedSchedule);
    t.toReceiver(CheckBox7, Line::FatBlueSchedule);
    // No file holds the column's info: it follows the translations installed.
    const bool infoShown = !Label32->text().isEmpty() || !ColumnStopLabel->text().isEmpty();
    reshowColumnInfo(Label32, ColumnStopLabel);
    // A short file read by the language switch stops at the receivers, before the column is
    // stacked for the new texts.
    if (t.reachesCopies() || infoShown)
        placeColumn();
    if (infoShown)
        fitCaptions();
}

// The order matters: fitCaptions() reads the chart's new width and the labels' new positions, and
// placeColumn() may put the stop note under GroupBox10, which layOutPortrait() is given to place.
void PhasePage::layOut() {
    layOutPortrait({Chart2, Chart9, Label32, Label33, GroupBox10, Label1, Label2});
    fitCaptions();
    placeColumn();
}

void PhasePage::fitCaptions() {
    // The axis captions as wide as their texts but short of the plot frame, which sits about
    // 15 pixels inside the chart's right edge; the curve captions up to the page's edge.
    const int captionRight = Chart2->width() - plots::captionFrameInset;
    const std::pair<vortane::FittedLabel*, int> captions[] = {{Label1, captionRight},
                                                              {Label2, captionRight},
                                                              {Label32, width() - 4},
                                                              {Label33, width() - 4}};
    for (const auto& [label, right] : captions)
        plots::fitCaption(*label, right);
}

void PhasePage::placeColumn() {
    // Fonts and texts can change after construction (the window's font, a language), and
    // styles draw group titles at different heights: the column is stacked anew each time.
    const int top6 = GroupBox6->contentsRect().top();
    RadioButton4->move(RadioButton4->x(), top6);
    RadioButton5->move(RadioButton5->x(), top6 + 19);
    GroupBox6->resize(GroupBox6->width(), top6 + 19 + 17 + 3);
    const int degreeRow = GroupBox6->y() + GroupBox6->height() + 6;
    Label3->setGeometry(Label3->x(), degreeRow, UpDown3->x() - 2 - Label3->x(), Label3->height());
    UpDown3->move(UpDown3->x(), degreeRow - 1);
    Label13->move(Label13->x(), degreeRow);
    GroupBox1->setGeometry(GroupBox1->x(), degreeRow + 23, GroupBox1->width(),
                           GroupBox1->shownHeight());
    GroupBox1->fitSpeedRow();

    // The stop note goes under the column; while the second chart takes the bottom of the page
    // it goes beside the portrait, under the line widths, with the other captions of the column.
    if (Chart9->isHidden())
        ColumnStopLabel->setGeometry(6, GroupBox1->y() + GroupBox1->height() + 6, 127, 1);
    else
        ColumnStopLabel->setGeometry(GroupBox10->x() + 2,
                                     GroupBox10->y() + GroupBox10->height() + 8,
                                     std::max(0, width() - GroupBox10->x() - 6), 1);
    ColumnStopLabel->resize(ColumnStopLabel->width(), ColumnStopLabel->shownHeight());
    ColumnStopLabel->setVisible(!ColumnStopLabel->text().isEmpty());
}

// Decides whether Button5 may be enabled again when a run ends or is aborted.
bool PhasePage::haveColumns() const {
    return ComboBox2->count() > 0;
}

void PhasePage::drawPhasePoint(std::size_t i) {
    const an::AnalysisState& A = session_.Analysis;
    const bool lsm = phaseSmoothing_ == an::Smoothing::Lsm;
    const auto draw = [&](const auto& values, const auto& derivatives, double valueScale,
                          double derivativeScale) {
        Series6->addPoint(Normir(values, i, valueScale), Normir(derivatives, i, derivativeScale));
        if (!Chart9->isHidden()) {
            LineSeries32->addPoint(static_cast<double>(LineSeries32->count()),
                                   NormirMM(values, i, A.RangeMax[0], A.RangeMin[0]));
            LineSeries36->addPoint(static_cast<double>(LineSeries36->count()),
                                   NormirMM(derivatives, i, A.RangeMax[1], A.RangeMin[1]));
        }
    };
    if (lsm)
        draw(A.LsmValues.get(), A.LsmDerivatives.get(), A.LsmMaxAbs, A.LsmDerivMaxAbs);
    else
        draw(A.SplineValues, A.SplineDerivatives, A.SplineMaxAbs, A.SplineDerivMaxAbs);
}

void PhasePage::Button5Click() {
    const BusyCursor busy; // a long column takes a while to read, smooth and draw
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
    phaseSmoothing_ = lsm ? an::Smoothing::Lsm : an::Smoothing::Spline;
    const std::size_t n = A.ValueCount;
    const std::size_t points = lsm ? n : A.SplinePointCount;
    ProgressBar2->setMaximum(static_cast<int>(std::min<std::size_t>(points, INT_MAX)));

    Series6->clear();
    const QString title = session_.table().Cells(column, 0);
    showColumnInfo({title, vortane::FloatToStr(Maxm(A.ColumnValues, n)), column, n}, Label32,
                   ColumnStopLabel);
    Label33->setText(QStringLiteral("d(") + title + QStringLiteral(")"));
    placeColumn();
    Chart9->setFixedRange(Qt::Horizontal, 0.0, static_cast<double>(points));
    // The portrait, its captions and the second chart's bounds, as `vortane plot --phase` has them.
    const plots::PhasePlot plot = plots::phasePlot(A, title, lsm);
    Series6->setTitle(plot.title);
    Label1->setText(plot.derivativeTitle);
    Label2->setText(plot.title);
    fitCaptions();
    LineSeries32->clear();
    LineSeries36->clear();
    shown_ = {plot.values, plot.derivatives, plot.valueSource, plot.derivativeSource, plot.spline,
              CheckBox2->isChecked()};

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
        Series6->setFadingTrail(trail_);
        animation_->start();
    } else {
        // The curves read the session's arrays in place; the next Construct writes new ones.
        plots::drawPhase(*Series6, plot);
        if (!Chart9->isHidden())
            plots::drawPhaseSchedules(*LineSeries32, *LineSeries36, plot, A);
        A.PointIndex = points;
        setLanguageGroupEnabled(true);
        RadioButton4->setEnabled(true);
        RadioButton5->setEnabled(true);
    }

    ProjectRecords& R = session_.Records;
    R.PhaseDone = true;
    R.PhaseColumn = column;
    R.PhaseSmoothing = phaseSmoothing_;
    R.PhaseDegree = UpDown3->position();
    actions_.SaveProjectAction->setEnabled(true);
}

QString PhasePage::readoutText(std::size_t k) const {
    if ((!shown_.values && !shown_.valueSource) || k >= Series6->count())
        return {};
    const std::size_t j = shown_.animated && shown_.spline ? animatedSplineSubPoint(k) : k;
    const QString title = Series6->title();
    const QString dTitle = QStringLiteral("d(") + title + QStringLiteral(")");
    if (shown_.valueSource)
        return readoutLine({readoutIndex(j, shown_.spline),
                            readoutValue(title, *shown_.valueSource, j),
                            readoutValue(dTitle, *shown_.derivativeSource, j)});
    return readoutLine({readoutIndex(j, shown_.spline), readoutValue(title, *shown_.values, j),
                        readoutValue(dTitle, *shown_.derivatives, j)});
}

// The drawing isn't called from here directly: animation_ was given phaseStep() in the
// constructor.
void PhasePage::Timer2Timer() {
    animation_->tick();
}

void PhasePage::phaseStep() {
    an::AnalysisState& A = session_.Analysis;
    if (phaseSmoothing_ == an::Smoothing::Spline) {
        for (int k = 0; k < an::SplineSubPoints - 1 && A.PointIndex < A.SplinePointCount; ++k) {
            drawPhasePoint(A.PointIndex);
            A.PointIndex += 1;
        }
    } else {
        drawPhasePoint(A.PointIndex);
    }
    animation_->setProgress(static_cast<int>(std::min<std::size_t>(A.PointIndex, INT_MAX)));
    if (static_cast<long long>(A.PointIndex) >= static_cast<long long>(A.ValueCount) - 1) {
        animation_->finish();
        Series6->setFadingTrail(false);
        // Every Construct button gets back the state it had, or was given meanwhile.
        session_.Guard.end();
        Button3->setEnabled(false);
        Button4->setEnabled(false);
        UpDown3->setEnabled(RadioButton4->isChecked());
        // A data base that failed to open meanwhile left no column to construct from.
        session_.Guard.setEnabled(Button5, haveColumns());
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

// Ends the run before emptying anything, so that no later step adds points to the cleared series.
// clearPortrait() relies on this as well.
void PhasePage::Button4Click() {
    animation_->finish();
    Series6->setFadingTrail(false);
    session_.Guard.end();
    LineSeries32->clear();
    LineSeries36->clear();
    Series6->clear();
    Series6->setTitle(QStringLiteral(" "));
    // Lets go of the shared arrays and makes readoutText() return nothing.
    shown_ = {};
    Label1->clear();
    Label2->clear();
    Label32->clear();
    Label33->clear();
    ColumnStopLabel->clear();
    // Runs after the note is cleared, because it hides ColumnStopLabel when its text is empty.
    placeColumn();
    animation_->resetPauseCaption();
    UpDown3->setEnabled(RadioButton4->isChecked());
    session_.Guard.setEnabled(Button5, haveColumns());
    setLanguageGroupEnabled(true);
    CheckBox2->setEnabled(true);
    RadioButton4->setEnabled(true);
    RadioButton5->setEnabled(true);
    Button3->setEnabled(false);
    Button4->setEnabled(false);
}

void PhasePage::TrackBar2Change() {
    GroupBox1->speedChanged();
}

// This text is more than display: Button5Click stores it as the project's degree.
void PhasePage::UpDown3MouseDown() {
    Label13->setText(QString::number(UpDown3->position()));
}

void PhasePage::CheckBox2Click() {
    GroupBox1->setSpeedRowShown(CheckBox2->isChecked());
    // The animation group grows by its speed and progress row; the stop note follows.
    placeColumn();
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

// Label1 and Label2 name the axes through the middle, so they disappear together with them;
// Chart2UndoZoom() must bring back the same four items.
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

// The visibility is set before layOut(), whose placeColumn() asks whether Chart9 is hidden.
// Showing the chart doesn't fill it: its curves get points only from a construction or step made
// while it is shown.
void PhasePage::setSecondChartVisible(bool visible) {
    Chart9->setVisible(visible);
    GroupBox10->setVisible(visible);
    Label32->setVisible(visible);
    Label33->setVisible(visible);
    layOut();
}

// The choice is kept for the next run, since a finished portrait has its trail switched off and
// isn't altered here.
void PhasePage::setTrail(bool on) {
    trail_ = on;
    // Abort is enabled exactly while an animation runs (or is paused).
    if (Button4->isEnabled())
        Series6->setFadingTrail(on);
}

void PhasePage::clearPortrait() {
    // The portrait being animated is the one emptied here: the animation ends with it.
    if (Button4->isEnabled())
        Button4Click();
    // After an abort this repeats what Button4Click() did, without effect; it is needed for a
    // portrait that is not being animated.
    Series6->clear();
    Series6->setTitle(QStringLiteral(" "));
    shown_ = {};
    Label1->clear();
    Label2->clear();
    ColumnStopLabel->clear();
    placeColumn();
}

} // namespace vortane::workstation
