#include "workstation/pages/schedule_page.h"

#include "common/chart/chart.h"
#include "common/number_text.h"
#include "common/ui/action_binding.h"
#include "common/ui/fitted_label.h"
#include "common/ui/busy_work.h"
#include "common/ui/message_box.h"
#include "common/ui/up_down.h"
#include "common/vortane_error.h"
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
#include "workstation/project/project_file.h"

#include <QAction>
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

/// The animation group: without its speed and progress row 84 pixels high, 125 with it. Its
/// buttons mirror the window's Stop/Start and Abort actions.
AnimationDesign animationDesign(const ActionList& actions) {
    AnimationDesign d{};
    d.group = {"GroupBox2", 4, 160, 129, 84};
    d.tallHeight = 125;
    d.animate = {"CheckBox1", 8, 12, 113, 17};
    d.animateText = "Animate:";
    d.animateIsLabel = false;
    d.pause = {"BStartStop", 8, 31, 113, 23};
    d.abort = {"Button1", 8, 56, 113, 23};
    d.trackBar = {"TrackBar1", 6, 86, 64, 20};
    d.speedLabel = {"Label12", 72, 87, 50, 17};
    d.progress = {"ProgressBar1", 8, 109, 113, 12};
    d.pauseAction = actions.SSAction;
    d.abortAction = actions.AbortAction;
    return d;
}

/// A push button that mirrors an action: caption, enabled state, and triggering it.
QPushButton* actionButton(QAction* action, QWidget* parent) {
    auto* button = new QPushButton(parent);
    bindButton(button, action);
    return button;
}

} // namespace

// A 137-pixel column of controls on the left, Chart1 to its right.
SchedulePage::SchedulePage(Session& session, const ActionList& actions, QWidget* parent)
    : PlotPage(session, actions, "TabSheet2", parent) {
    createColumn();
    createChart();
    createAnimation();

    session.Guard.add(consGraph);
    // Redo clicks Construct.
    session.Guard.add(actions.RedoAction);

    CheckBox1Click();
    connectHandlers();
    explainGreyedConstruct();
}

void SchedulePage::createColumn() {
    // placeColumn() stacks the column from the top; at the window's minimum size, with the
    // animation controls shown, "Schedule info" keeps room for its longest texts.
    ComboBox1 = named(new QComboBox(this), "ComboBox1", 4, 3, 129, 22);

    consGraph =
        named(new QPushButton(QStringLiteral("Construct"), this), "consGraph", 4, 28, 129, 23);
    consGraph->setEnabled(false);
    BClear = named(actionButton(actions_.ClearAction, this), "BClear", 4, 54, 129, 23);

    // "Spline" and "No" share the second row.
    GroupBox5 =
        named(new QGroupBox(QStringLiteral("Smoothing"), this), "GroupBox5", 4, 80, 129, 57);
    RadioButton1 =
        named(new QRadioButton(QStringLiteral("LSM"), GroupBox5), "RadioButton1", 8, 19, 50, 17);
    RadioButton1->setChecked(true);
    UpDown2 = named(new vortane::UpDown(GroupBox5), "UpDown2", 87, 17, 17, 20);
    UpDown2->setRange(1, 10);
    UpDown2->setPosition(7);
    Label11 = named(new QLabel(QStringLiteral("7"), GroupBox5), "Label11", 106, 19, 18, 17);
    RadioButton2 =
        named(new QRadioButton(QStringLiteral("Spline"), GroupBox5), "RadioButton2", 8, 37, 60, 17);
    RadioButton3 =
        named(new QRadioButton(QStringLiteral("No"), GroupBox5), "RadioButton3", 70, 37, 50, 17);

    CheckBox5 =
        named(new QCheckBox(QStringLiteral("Derivative"), this), "CheckBox5", 8, 140, 121, 17);

    GroupBox2 = new AnimationControls(animationDesign(actions_), this);
    CheckBox1 = GroupBox2->animateBox();
    BStartStop = GroupBox2->pauseButton();
    Button1 = GroupBox2->abortButton();
    TrackBar1 = GroupBox2->trackBar();
    Label12 = GroupBox2->speedLabel();
    ProgressBar1 = GroupBox2->progressBar();

    GroupBox3 =
        named(new QGroupBox(QStringLiteral("Schedule info"), this), "GroupBox3", 4, 248, 129, 40);
    // A long name is shortened in its middle; the maximum after it stays whole.
    Label4 = named(new vortane::FittedLabel(GroupBox3), "Label4", 5, 19, 119, 13);
    Label4->setMaximumLines(3);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5 = named(new QLabel(GroupBox3), "Label5", 5, 32, 119, 13);
    ColumnStopLabel = named(new vortane::FittedLabel(GroupBox3), "ColumnStopLabel", 5, 45, 119, 13);
    ColumnStopLabel->setMaximumLines(3);
    ColumnStopLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SchedulePage::createChart() {
    Chart1 = new vortane::Chart(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(plots::scheduleChartPlace);
    // `vortane plot` draws the same chart: the look and the six slots are shared with it.
    const auto curveSlots = plots::setUpScheduleChart(*Chart1);
    Series1 = curveSlots[0];
    Series7 = curveSlots[1];
    Series2 = curveSlots[2];
    Series3 = curveSlots[3];
    Series4 = curveSlots[4];
    Series5 = curveSlots[5];
}

void SchedulePage::createAnimation() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The track bar goes down to 1 ms per point; a coarse timer would round that up.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(0);
    animation_ = GroupBox2->addAnimation(Timer1);
    animation_->setStep([this] { scheduleStep(); });
    animation_->setFrame([this] { showAnimationFrame(); });
    // A point a millisecond: the chart paints the new segments once a display frame.
    connect(animation_, &PageAnimation::runningChanged, Chart1,
            &vortane::Chart::setGatheringSegments);
    // Chart1's series are the slots in order.
    readout_ = attachReadout(Chart1, animation_,
                             [this](int slot, std::size_t k) { return readoutText(slot, k); });
}

void SchedulePage::connectHandlers() {
    const ActionList& actions = actions_;
    connect(consGraph, &QPushButton::clicked, this, &SchedulePage::consGraphClick);
    connect(Timer1, &QTimer::timeout, this, &SchedulePage::Timer1Timer);
    connect(actions.SSAction, &QAction::triggered, this, &SchedulePage::SSActionExecute);
    connect(actions.AbortAction, &QAction::triggered, this, &SchedulePage::AbortActionExecute);
    connect(actions.ClearAction, &QAction::triggered, this, &SchedulePage::ClearActionExecute);
    connect(actions.UndoAction, &QAction::triggered, this, &SchedulePage::UndoActionExecute);
    connect(actions.RedoAction, &QAction::triggered, this, &SchedulePage::RedoActionExecute);
    connect(TrackBar1, &QSlider::valueChanged, this, &SchedulePage::TrackBar1Change);
    connect(UpDown2, &vortane::UpDown::positionChanged, this, &SchedulePage::UpDown2MouseDown);
    connect(CheckBox1, &QCheckBox::toggled, this, &SchedulePage::CheckBox1Click);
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
    connect(Chart1, &vortane::Chart::zoomed, this, &SchedulePage::Chart1Zoom);
    connect(Chart1, &vortane::Chart::zoomUndone, this, &SchedulePage::Chart1UndoZoom);
}

SchedulePage::~SchedulePage() = default;

void SchedulePage::relabel(const LanguageText& t) {
    t.toReceiver(GroupBox3, Line::ScheduleInfo);
    t.toCopy(CheckBox1, Line::Animate);
    t.toReceiver(consGraph, Line::Construct);
    t.toReceiver(GroupBox5, Line::Smoothing);
    t.toReceiver(RadioButton1, Line::Lsm);
    t.toReceiver(RadioButton2, Line::Spline);
    t.toReceiver(RadioButton3, Line::NoSmoothing);
    t.toReceiver(CheckBox5, Line::Derivative);
    // No file holds the column's info: it follows the translations installed.
    reshowColumnInfo(Label4, ColumnStopLabel);
    // A short file read by the language switch stops at the receivers, before the column is
    // stacked for the new texts.
    if (t.reachesCopies())
        placeColumn();
    else
        placeInfoLines();
}

void SchedulePage::layOut() {
    Chart1->resize(width() - plots::scheduleChartPlace.x(), height());
    placeColumn();
}

namespace {

/// The top of a widget gap pixels below another.
int below(const QWidget* w, int gap) {
    return w->y() + w->height() + gap;
}

} // namespace

void SchedulePage::placeColumn() {
    // Fonts and texts can change after construction (the window's font, a language), and
    // styles draw group titles at different heights: the column is stacked anew each time.
    const int top5 = GroupBox5->contentsRect().top();
    RadioButton1->move(RadioButton1->x(), top5);
    UpDown2->setGeometry(UpDown2->x(), top5, UpDown2->width(), 18);
    Label11->move(Label11->x(), top5);
    RadioButton2->setGeometry(8, top5 + 19, RadioButton2->sizeHint().width(), 17);
    RadioButton3->setGeometry(RadioButton2->x() + RadioButton2->width() + 8, top5 + 19,
                              RadioButton3->sizeHint().width(), 17);
    GroupBox5->resize(GroupBox5->width(), top5 + 19 + 17 + 3);
    CheckBox5->move(CheckBox5->x(), below(GroupBox5, 3));

    GroupBox2->setGeometry(GroupBox2->x(), below(CheckBox5, 3), GroupBox2->width(),
                           GroupBox2->shownHeight());
    GroupBox2->fitSpeedRow();

    // "Schedule info" stays below the room of the speed row, shown or not: checking Animate
    // does not move it.
    GroupBox3->move(GroupBox3->x(), GroupBox2->y() + GroupBox2->tallestHeight() + 4);
    placeInfoLines();
}

void SchedulePage::placeInfoLines() {
    // Each label as many lines high as its text needs, one at least (the stop note none when
    // empty); the group's height follows. With the longest texts, three lines of name and
    // maximum and three of the column's stop, the column still fits a page of the window's
    // minimum size.
    const int lineHeight = Label5->fontMetrics().lineSpacing();
    int y = GroupBox3->contentsRect().top();
    for (QLabel* label : std::initializer_list<QLabel*>{Label4, Label5, ColumnStopLabel}) {
        int h = lineHeight;
        if (label == ColumnStopLabel && label->text().isEmpty())
            h = 0;
        else if (auto* fitted = qobject_cast<vortane::FittedLabel*>(label))
            h = fitted->shownHeight();
        label->setGeometry(label->x(), y, label->width(), std::max(h, 1));
        label->setVisible(h > 0);
        y += h;
    }
    GroupBox3->resize(GroupBox3->width(), y + 4);
}

bool SchedulePage::haveColumns() const {
    return ComboBox1->count() > 0;
}

bool SchedulePage::constructionsFull() const {
    return session_.Analysis.SeriesSlot >= 6;
}

vortane::LineSeries* SchedulePage::scheduleSeries(int slot) const {
    vortane::LineSeries* const curveSlots[6] = {Series1, Series7, Series2,
                                                Series3, Series4, Series5};
    return curveSlots[std::clamp(slot, 0, 5)];
}

// ---- Construct -----------------------------------------------------------------------------

void SchedulePage::consGraphClick() {
    const BusyCursor busy; // a long column takes a while to read, smooth and draw
    an::AnalysisState& A = session_.Analysis;
    ProjectRecords& R = session_.Records;
    A.NoNumberFlag = false;
    Chart1->undoZoom();
    Timer1->setInterval(TrackBar1->value());

    actions_.ClearAction->setEnabled(false);
    UpDown2->setEnabled(false);
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    RadioButton3->setEnabled(false);
    CheckBox5->setEnabled(false);

    const an::Smoothing smoothing = RadioButton1->isChecked()   ? an::Smoothing::Lsm
                                    : RadioButton2->isChecked() ? an::Smoothing::Spline
                                                                : an::Smoothing::None;
    auto giveBack = [&] {
        setLanguageGroupEnabled(true);
        // With no curve drawn there is nothing to clear.
        actions_.ClearAction->setEnabled(A.SeriesSlot > 0);
        RadioButton1->setEnabled(true);
        RadioButton2->setEnabled(true);
        RadioButton3->setEnabled(true);
        UpDown2->setEnabled(smoothing == an::Smoothing::Lsm);
        CheckBox5->setEnabled(smoothing != an::Smoothing::None);
    };

    const int column = ComboBox1->currentIndex();
    // Columns too short for the smoothing are refused (with their message) like a column
    // without numbers.
    setLanguageGroupEnabled(false);
    try {
        const int degree = UpDown2->position();
        computeAway([&] { plots::readSmoothed(A, session_.table(), column, smoothing, degree); });
    } catch (const Error& e) {
        showMessage(this, MessageKind::Error, e.message());
        giveBack();
        return;
    }

    const std::size_t n = A.ValueCount;
    ProgressBar1->setMaximum(static_cast<int>(std::min<std::size_t>(n, INT_MAX)));
    Label5->setText(QStringLiteral("T= ") + QString::number((n - 1) / 2) + QStringLiteral(" s."));
    showColumnInfo({session_.table().Cells(column, 0), vortane::FloatToStr(Maxm(A.ColumnValues, n)),
                    column, n},
                   Label4, ColumnStopLabel);
    placeInfoLines();

    R.LastSchedColumn = column;
    R.LastSchedDegree = UpDown2->position();
    R.LastSchedSmoothing = smoothing;
    R.LastSchedDerivative = CheckBox5->isChecked();
    scheduleSmoothing_ = smoothing;
    scheduleDerivative_ = smoothing != an::Smoothing::None && CheckBox5->isChecked();

    graph();

    if (session_.BaseLoaded) {
        R.ScheduleLog << project::scheduleRecordLines(column, smoothing, CheckBox5->isChecked(),
                                                      UpDown2->position());
    }
    actions_.SaveProjectAction->setEnabled(true);
    // While the curve is being animated it is not complete: Undo would split it over two series.
    actions_.UndoAction->setEnabled(!Timer1->isActive() && A.SeriesSlot > 0);
}

void SchedulePage::graph() {
    an::AnalysisState& A = session_.Analysis;
    vortane::LineSeries* series = scheduleSeries(A.SeriesSlot);
    // The curve the construction draws, at once or point by point.
    const plots::SchedulePlot plot =
        plots::schedulePlot(A, session_.table().Cells(session_.Records.LastSchedColumn, 0),
                            scheduleSmoothing_, scheduleDerivative_);
    series->setTitle(plot.title);
    shown_[static_cast<std::size_t>(std::clamp(A.SeriesSlot, 0, 5))] = {plot.values, plot.source,
                                                                         plot.spacing, plot.spline};

    if (CheckBox1->isChecked()) {
        A.PointIndex = 0;
        session_.Guard.begin(consGraph);
        CheckBox1->setEnabled(false);
        actions_.SSAction->setEnabled(true);
        actions_.AbortAction->setEnabled(true);
        if (scheduleSmoothing_ == an::Smoothing::Spline)
            A.ValueCount = A.SplinePointCount;
        animation_->start();
        return;
    }

    // The curve reads the session's array in place; the next Construct writes a new one.
    plots::drawSchedule(*series, plot);
    if (plot.drawable)
        A.PointIndex = plot.count;

    A.SeriesSlot += 1;
    if (A.SeriesSlot > 5) {
        session_.Guard.setEnabled(consGraph, false);
        // A full chart has no slot for the curve Redo would draw.
        session_.Guard.setEnabled(actions_.RedoAction, false);
    }
    actions_.ClearAction->setEnabled(true);
    giveBackChoices();
}

void SchedulePage::giveBackChoices() {
    setLanguageGroupEnabled(true);
    RadioButton1->setEnabled(true);
    RadioButton2->setEnabled(true);
    RadioButton3->setEnabled(true);
    UpDown2->setEnabled(RadioButton1->isChecked());
    CheckBox5->setEnabled(!RadioButton3->isChecked());
}

void SchedulePage::postroenie(const TArray& mass, double obmax, std::size_t i, std::size_t n) {
    const double x = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    scheduleSeries(session_.Analysis.SeriesSlot)->addPoint(x, Normir(mass, i, obmax));
}

QString SchedulePage::readoutText(int slot, std::size_t k) const {
    const vortane::LineSeries* series = scheduleSeries(slot);
    const ShownCurve& curve = shown_[static_cast<std::size_t>(slot)];
    if ((!curve.values && !curve.source) || k >= series->count())
        return {};
    // Every way the page draws a curve puts element j at x = j / spacing.
    const double j = std::round(series->point(k).x() * curve.spacing);
    if (!(j >= 0))
        return {};
    const auto index = static_cast<std::size_t>(j);
    return readoutLine({readoutIndex(index, curve.spline),
                        curve.source ? readoutValue(series->title(), *curve.source, index)
                                     : readoutValue(series->title(), *curve.values, index)});
}

// ---- animation -----------------------------------------------------------------------------

void SchedulePage::Timer1Timer() {
    animation_->tick();
}

void SchedulePage::scheduleStep() {
    an::AnalysisState& A = session_.Analysis;
    if (scheduleSmoothing_ != an::Smoothing::Spline) {
        frameSeconds_ = static_cast<long long>(A.PointIndex / 2);
        const bool lsm = scheduleSmoothing_ == an::Smoothing::Lsm;
        const TArray& mass = !lsm                  ? A.ColumnValues
                             : scheduleDerivative_ ? A.LsmDerivatives
                                                   : A.LsmValues;
        const double scale = !lsm                  ? A.ValueMaxAbs
                             : scheduleDerivative_ ? A.LsmDerivMaxAbs
                                                   : A.LsmMaxAbs;
        postroenie(mass, scale, A.PointIndex, A.ValueCount);
    } else {
        frameSeconds_ = static_cast<long long>(A.PointIndex / 100);
        const an::SplineSamples& mass =
            scheduleDerivative_ ? A.SplineDerivatives : A.SplineValues;
        const double scale = scheduleDerivative_ ? A.SplineDerivMaxAbs : A.SplineMaxAbs;
        vortane::LineSeries* series = scheduleSeries(A.SeriesSlot);
        const double count = static_cast<double>(A.SplinePointCount);
        // The 50th sub-point of each interval is skipped: the counter moves on by 50 per tick.
        for (int k = 0; k < an::SplineSubPoints - 1 && A.PointIndex < A.SplinePointCount; ++k) {
            series->addPoint(static_cast<double>(A.PointIndex) / count,
                             Normir(mass, A.PointIndex, scale));
            A.PointIndex += 1;
        }
    }
    animation_->setProgress(animation_->progress() + 1);
    if (static_cast<long long>(A.PointIndex) >= static_cast<long long>(A.ValueCount) - 1) {
        A.SeriesSlot += 1;
        timerend();
        if (A.SeriesSlot == 6)
            session_.Guard.setEnabled(consGraph, false);
    }
    A.PointIndex += 1;
}

void SchedulePage::showAnimationFrame() {
    if (frameSeconds_ >= 0) {
        setTextIfChanged(Label5, QStringLiteral("T= ") + QString::number(frameSeconds_) +
                                     QStringLiteral(" s."));
        frameSeconds_ = -1;
    }
    Chart1->paintGathered();
}

void SchedulePage::timerend() {
    animation_->finish();
    // Every Construct button (and Redo) gets back the state it had, or was given meanwhile.
    session_.Guard.end();
    CheckBox1->setEnabled(true);
    // A data base that failed to open meanwhile left no column to construct from.
    session_.Guard.setEnabled(consGraph, haveColumns());
    actions_.ClearAction->setEnabled(true);
    giveBackChoices();
    actions_.SSAction->setEnabled(false);
    actions_.AbortAction->setEnabled(false);
    session_.Guard.setEnabled(actions_.RedoAction,
                              haveColumns() && session_.Analysis.SeriesSlot != 6);
    // The curve is complete now: Undo may remove it.
    actions_.UndoAction->setEnabled(session_.Analysis.SeriesSlot > 0);
}

void SchedulePage::SSActionExecute() {
    animation_->pauseOrResume();
}

void SchedulePage::AbortActionExecute() {
    an::AnalysisState& A = session_.Analysis;
    timerend();
    Label4->clear();
    Label5->clear();
    ColumnStopLabel->clear();
    placeInfoLines();
    vortane::LineSeries* series = scheduleSeries(A.SeriesSlot);
    series->clear();
    series->setTitle(QStringLiteral(" "));
    shown_[static_cast<std::size_t>(std::clamp(A.SeriesSlot, 0, 5))] = {};
    animation_->resetPauseCaption();
    if (A.SeriesSlot == 0) {
        actions_.ClearAction->setEnabled(false);
        actions_.UndoAction->setEnabled(false);
    } else {
        actions_.UndoAction->setEnabled(true);
    }
    if (session_.BaseLoaded) {
        // The aborted curve's record is the last one: record k keeps describing slot k.
        QStringList& log = session_.Records.ScheduleLog;
        const qsizetype first = 4 * static_cast<qsizetype>(A.SeriesSlot);
        while (log.size() > first)
            log.removeLast();
    }
}

void SchedulePage::ClearActionExecute() {
    an::AnalysisState& A = session_.Analysis;
    for (int slot = A.SeriesSlot - 1; slot >= 0; --slot) {
        scheduleSeries(slot)->clear();
        scheduleSeries(slot)->setTitle(QStringLiteral(" "));
        shown_[static_cast<std::size_t>(slot)] = {};
    }
    A.SeriesSlot = 0;
    session_.Guard.setEnabled(consGraph, haveColumns());
    actions_.ClearAction->setEnabled(false);
    session_.Records.ScheduleLog.clear();
    Label4->clear();
    Label5->clear();
    ColumnStopLabel->clear();
    placeInfoLines();
    actions_.SaveProjectAction->setEnabled(false);
    actions_.UndoAction->setEnabled(false);
    session_.Guard.setEnabled(actions_.RedoAction, false);
}

// ---- Undo and Redo -------------------------------------------------------------------------

void SchedulePage::UndoActionExecute() {
    an::AnalysisState& A = session_.Analysis;
    // No complete curve (the first one may still be drawing): nothing to remove.
    if (A.SeriesSlot == 0)
        return;
    A.SeriesSlot -= 1;
    vortane::LineSeries* series = scheduleSeries(A.SeriesSlot);
    series->clear();
    series->setTitle(QStringLiteral(" "));
    shown_[static_cast<std::size_t>(A.SeriesSlot)] = {};
    // Record k describes slot k: a project saved now no longer holds the removed curve.
    QStringList& log = session_.Records.ScheduleLog;
    const qsizetype first = 4 * static_cast<qsizetype>(A.SeriesSlot);
    if (first < log.size())
        log.remove(first, std::min<qsizetype>(4, log.size() - first));
    session_.Guard.setEnabled(consGraph, true);
    if (A.SeriesSlot == 0) {
        actions_.UndoAction->setEnabled(false);
        actions_.ClearAction->setEnabled(false);
    }
    session_.Guard.setEnabled(actions_.RedoAction, true);
}

void SchedulePage::RedoActionExecute() {
    const ProjectRecords& R = session_.Records;
    CheckBox1->setChecked(false);
    (R.LastSchedSmoothing == an::Smoothing::Lsm      ? RadioButton1
     : R.LastSchedSmoothing == an::Smoothing::Spline ? RadioButton2
                                                     : RadioButton3)
        ->setChecked(true);
    CheckBox5->setChecked(R.LastSchedDerivative);
    ComboBox1->setCurrentIndex(R.LastSchedColumn);
    UpDown2->setPosition(R.LastSchedDegree);
    consGraph->click();
    session_.Guard.setEnabled(actions_.RedoAction, false);
}

// ---- small handlers ------------------------------------------------------------------------

void SchedulePage::TrackBar1Change() {
    GroupBox2->speedChanged();
}

void SchedulePage::UpDown2MouseDown() {
    Label11->setText(QString::number(UpDown2->position()));
}

void SchedulePage::CheckBox1Click() {
    GroupBox2->setSpeedRowShown(CheckBox1->isChecked());
    // The animation group grows by its speed and progress row into the room kept for it.
    placeColumn();
}

void SchedulePage::RadioButton1Click() {
    CheckBox5->setEnabled(true);
    UpDown2->setEnabled(true);
    setTextColor(Label11, Qt::black);
}

void SchedulePage::RadioButton2Click() {
    CheckBox5->setEnabled(true);
    UpDown2->setEnabled(false);
    setTextColor(Label11, QColor(0x80, 0x80, 0x80));
}

void SchedulePage::RadioButton3Click() {
    CheckBox5->setEnabled(false);
    CheckBox5->setChecked(false);
    UpDown2->setEnabled(false);
    setTextColor(Label11, QColor(0x80, 0x80, 0x80));
}

void SchedulePage::Chart1Zoom() {
    Chart1->setAxisVisible(Qt::Horizontal, false);
}

void SchedulePage::Chart1UndoZoom() {
    Chart1->setAxisVisible(Qt::Horizontal, true);
}

} // namespace vortane::workstation
