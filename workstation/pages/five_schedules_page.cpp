/*
 * Draws up to five chosen table columns as curves in stacked charts, point by point. Construct
 * computes each curve, keeps its values in FiveCurves and its bounds in the session's analysis
 * state, then starts one of two timer-driven animations: single points, or blocks of spline
 * points. Each step appends the next points to the charts and moves the shared PointIndex on until
 * the longest curve has ended. Every run, whether finished, aborted or refused, ends in t45e,
 * which gives back the controls that Construct disabled.
 */
#include "workstation/pages/five_schedules_page.h"

#include "common/chart/chart.h"
#include "common/number_text.h"
#include "common/ui/busy_work.h"
#include "common/ui/fitted_label.h"
#include "common/ui/message_box.h"
#include "common/ui/up_down.h"
#include "common/vortane_error.h"
#include "plots/plot_construction.h"
#include "plots/plot_look.h"
#include "plots/layout_rules.h"
#include "workstation/pages/animation_controls.h"
#include "workstation/parts/language_text.h"
#include "workstation/parts/page_animation.h"
#include "workstation/parts/page_widgets.h"
#include "workstation/parts/session.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace vortane::workstation {

namespace an = vortane::analysis;

namespace {

// QProgressBar takes int, so a count above INT_MAX is held at INT_MAX instead of wrapping to a
// negative value.
int progressValue(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

/// Degree, Construct and the animation: Animate is a label, the speed row always shows.
AnimationDesign animationDesign() {
    AnimationDesign d{};
    d.group = {"GroupBox9", 4, 208, 133, 133};
    d.tallHeight = 0;
    d.animate = {"Label18", 8, 91, 70, 15};
    d.animateText = "Animate";
    d.animateIsLabel = true;
    d.pause = {"Button10", 8, 62, 57, 25};
    d.abort = {"Button11", 68, 62, 57, 25};
    d.trackBar = {"TrackBar4", 4, 106, 125, 18};
    d.speedLabel = {"Label21", 84, 91, 44, 15};
    d.progress = {"ProgressBar4", 8, 124, 117, 6};
    return d;
}

QString timeText(const WindowTexts& texts, std::size_t seconds) {
    return QString(texts.time).arg(static_cast<qulonglong>(seconds));
}

} // namespace

// Five column choosers, the smoothing and the control group on the left, the time label below
// them, the property labels at x = 142 and the five stacked charts from FiveChartsLeft to the
// right edge.
FiveSchedulesPage::FiveSchedulesPage(Session& session, const ActionList& actions, QWidget* parent)
    : PlotPage(session, actions, "TabSheet5", parent) {
    // The order counts: createAnimations needs GroupBox9 from createColumn and the charts from
    // createCharts. connectHandlers follows them all, so the first values set during creation run
    // no handler.
    createColumn();
    createPropertyLabels();
    createCharts();
    createAnimations();

    session.Guard.add(Button9);

    connectHandlers();
    explainGreyedConstruct();
}

void FiveSchedulesPage::createColumn() {
    // Addresses of the members, so that the loop can fill them by index: k = 0 is ComboBox5 and k
    // = 4 is ComboBox9, for the charts from the top down.
    QComboBox** boxes[5] = {&ComboBox5, &ComboBox6, &ComboBox7, &ComboBox8, &ComboBox9};
    for (int k = 0; k < 5; ++k) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("ComboBox%1").arg(5 + k));
        // A typed text that matches no column means no curve for that chart.
        box->setEditable(true);
        // An item's index stands for a column (item - 1 in Button9Click), so a typed text must not
        // become an item of its own.
        box->setInsertPolicy(QComboBox::NoInsert);
        // The last box sits at y = 6 + 26 * 4 = 110 and ends at 131, just above the smoothing
        // group at 134.
        box->setGeometry(4, 6 + 26 * k, 133, 21);
        *boxes[k] = box;
    }

    GroupBox8 =
        named(new QGroupBox(QStringLiteral("Smoothing"), this), "GroupBox8", 4, 134, 133, 70);
    RadioButton8 =
        named(new QRadioButton(QStringLiteral("No"), GroupBox8), "RadioButton8", 8, 16, 80, 17);
    RadioButton9 =
        named(new QRadioButton(QStringLiteral("LSM"), GroupBox8), "RadioButton9", 8, 33, 80, 17);
    // No handler is connected yet, so RadioButton9Click does not run here; the degree controls
    // already start in the enabled look that belongs to LSM.
    RadioButton9->setChecked(true);
    RadioButton10 = named(new QRadioButton(QStringLiteral("Spline"), GroupBox8), "RadioButton10", 8,
                          50, 80, 17);

    // The degree and Construct come first in the animation group.
    GroupBox9 = new AnimationControls(animationDesign(), this, [this](QGroupBox* group) {
        Label17 = named(new QLabel(QStringLiteral("LSM degree"), group), "Label17", 8, 14, 64, 17);
        UpDown4 = named(new vortane::UpDown(group), "UpDown4", 99, 12, 17, 20);
        UpDown4->setRange(1, 10);
        UpDown4->setPosition(7);
        // UpDown4MouseDown keeps this text equal to the position later on. Here it is written by
        // hand and must match the 7 set above.
        Label19 = named(new QLabel(QStringLiteral("7"), group), "Label19", 118, 14, 12, 17);
        Button9 =
            named(new QPushButton(QStringLiteral("Construct"), group), "Button9", 8, 34, 117, 25);
        Button9->setEnabled(false);
    });
    // From here on these are second names for controls that the group made and holds as its
    // children.
    Button10 = GroupBox9->pauseButton();
    Button11 = GroupBox9->abortButton();
    Label18 = GroupBox9->animateLabel();
    Label21 = GroupBox9->speedLabel();
    TrackBar4 = GroupBox9->trackBar();
    ProgressBar4 = GroupBox9->progressBar();

    Label20 = bigLabel(this, "Label20", Qt::black, 8, 348, 129);
    Label20->setText(timeText(windowTexts_, 0));
}

void FiveSchedulesPage::createPropertyLabels() {
    // The labels come before the charts, so that charts moved over them cover them.
    vortane::FittedLabel** labels[10] = {&Label6,  &Label7,  &Label24, &Label25, &Label26,
                           &Label27, &Label28, &Label29, &Label30, &Label31};
    // Names and pointers run in parallel, two per chart: entries 2k and 2k + 1 are the name and
    // the maximum of chart k, the same pairs that propertyLabels returns. Entries 6 and 7, for
    // example, are Label28 and Label29 of chart 3.
    static const char* const labelNames[10] = {"Label6",  "Label7",  "Label24", "Label25",
                                               "Label26", "Label27", "Label28", "Label29",
                                               "Label30", "Label31"};
    for (int i = 0; i < 10; ++i) {
        // A long name or maximum is shown smaller, or shortened with its whole text as tool tip,
        // rather than cut at the chart's edge.
        auto* l = named(new vortane::FittedLabel(this), labelNames[i], plots::fiveLabelsLeft,
                        i % 2 == 0 ? -1 : 24, plots::fiveLabelWidth, 24);
        plots::setBigCaptionLook(*l, Qt::black);
        l->setSmallestPixelSize(plots::fiveLabelSmallestPixelSize);
        l->setContentsMargins(plots::fiveLabelMargins);
        // A QLabel has no clicked signal; eventFilter turns a mouse release on it into a click.
        l->installEventFilter(this);
        *labels[i] = l;
    }
}

void FiveSchedulesPage::createCharts() {
    // Chart k draws only into its series k: red, orange, green, black and blue from the top.
    vortane::Chart** charts[5] = {&Chart4, &Chart5, &Chart6, &Chart7, &Chart8};
    for (int k = 0; k < 5; ++k) {
        auto* chart = new vortane::Chart(this);
        chart->setObjectName(QStringLiteral("Chart%1").arg(4 + k));
        // Only a first placing: layOut later sets every chart anew, except that the top chart
        // keeps the y = -1 given here.
        chart->setGeometry(FiveChartsLeft, -1 + 100 * k, 600, 100);
        // `vortane plot --five` draws the same charts.
        plots::setUpFiveChart(*chart);
        *charts[k] = chart;
    }
}

void FiveSchedulesPage::createAnimations() {
    auto makeTimer = [this](const char* name) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QLatin1String(name));
        // The track bar goes down to 1 ms per tick; a coarse timer would round that up.
        timer->setTimerType(Qt::PreciseTimer);
        // A starting value only. Button9Click sets the interval from the track bar before each
        // run.
        timer->setInterval(1);
        return timer;
    };
    Timer4 = makeTimer("Timer4");
    Timer5 = makeTimer("Timer5");
    // Both animations run over the same controls and the same Button10. Button9Click starts just
    // one of them for a run and records the choice in FiveSplineMode.
    pointAnimation_ = GroupBox9->addAnimation(Timer4);
    pointAnimation_->setStep([this] { pointStep(); });
    splineAnimation_ = GroupBox9->addAnimation(Timer5);
    splineAnimation_->setStep([this] { splineStep(); });
    // Ticks a millisecond apart: the time label and the charts' new segments are shown once a
    // display frame.
    for (PageAnimation* animation : {pointAnimation_, splineAnimation_}) {
        // The steps leave the time in frameSeconds_ and points in the series; this callback brings
        // both to the screen. The charts gather segments while an animation runs, so without its
        // paintGathered calls the gathered ones would wait.
        animation->setFrame([this] { showAnimationFrame(); });
        for (vortane::Chart* chart : charts())
            connect(animation, &PageAnimation::runningChanged, chart,
                    &vortane::Chart::setGatheringSegments);
    }
}

void FiveSchedulesPage::connectHandlers() {
    connect(Button9, &QPushButton::clicked, this, &FiveSchedulesPage::Button9Click);
    connect(Timer4, &QTimer::timeout, this, &FiveSchedulesPage::Timer4Timer);
    connect(Timer5, &QTimer::timeout, this, &FiveSchedulesPage::Timer5Timer);
    connect(Button10, &QPushButton::clicked, this, &FiveSchedulesPage::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &FiveSchedulesPage::Button11Click);
    connect(TrackBar4, &QSlider::valueChanged, this, &FiveSchedulesPage::TrackBar4Change);
    connect(UpDown4, &vortane::UpDown::positionChanged, this, &FiveSchedulesPage::UpDown4MouseDown);
    const std::pair<QRadioButton*, void (FiveSchedulesPage::*)()> radios[] = {
        {RadioButton8, &FiveSchedulesPage::RadioButton8Click},
        {RadioButton9, &FiveSchedulesPage::RadioButton9Click},
        {RadioButton10, &FiveSchedulesPage::RadioButton10Click}};
    for (const auto& [button, handler] : radios)
        // Captured by copy under its own name: clang 14 cannot capture a structured binding.
        connect(button, &QRadioButton::toggled, this, [this, handler = handler](bool on) {
            // A change of choice emits toggled twice, so only the button switched on may act.
            // Going from LSM to Spline sends false from RadioButton9 and true from RadioButton10,
            // and only RadioButton10Click runs.
            if (on)
                (this->*handler)();
        });
}

FiveSchedulesPage::~FiveSchedulesPage() = default;

void FiveSchedulesPage::relabel(const LanguageText& t) {
    t.toCopy(Label18, Line::Animate);
    t.toCopy(Button9, Line::Construct);
    t.toCopy(GroupBox8, Line::Smoothing);
    t.toCopy(Button11, Line::Abort);
    t.toCopy(Button10, Line::Stop);
    t.toCopy(RadioButton9, Line::Lsm);
    t.toCopy(RadioButton10, Line::Spline);
    t.toCopy(RadioButton8, Line::NoSmoothing);
    t.toCopy(Label17, Line::LsmDegree);
}

void FiveSchedulesPage::layOut() {
    const auto places = plots::fiveChartsLayout(width(), height(), FiveChartsLeft);
    const auto all = charts();
    for (int k = 0; k < 5; ++k) {
        const plots::FiveChartPlace& p = places[k];
        vortane::Chart* chart = all[k];
        // The first chart keeps its design top.
        chart->setGeometry(p.left, k == 0 ? chart->y() : p.top, p.width, p.height);
        // The labels keep their x and follow their chart's top. With the first chart at y = -1
        // they land at -1 and 24, where createPropertyLabels put them.
        const auto labels = propertyLabels(k);
        labels[0]->move(labels[0]->x(), chart->y());
        labels[1]->move(labels[1]->x(), chart->y() + 25);
    }
}

vortane::LineSeries* FiveSchedulesPage::curve(int k) const {
    return charts()[static_cast<std::size_t>(k)]->series(k);
}

QComboBox* FiveSchedulesPage::chooser(int k) const {
    QComboBox* const boxes[5] = {ComboBox5, ComboBox6, ComboBox7, ComboBox8, ComboBox9};
    return boxes[k];
}

std::array<QLabel*, 2> FiveSchedulesPage::propertyLabels(int k) const {
    const std::array<QLabel*, 2> pairs[5] = {{Label6, Label7},
                                             {Label24, Label25},
                                             {Label26, Label27},
                                             {Label28, Label29},
                                             {Label30, Label31}};
    return pairs[k];
}

// Gives the index of the item whose text the box shows, or 0 for no column. In an editable box the
// current index can stay behind while another text is typed, so it counts only if its item still
// has that text. Asking it first also keeps the right one of two columns with equal names, where
// findText would give the first. An unmatched text gives -1 from findText, raised here to 0.
int FiveSchedulesPage::chosenItem(int k) const {
    const QComboBox* box = chooser(k);
    const QString text = box->currentText();
    const int index = box->currentIndex();
    if (index >= 0 && box->itemText(index) == text)
        return index;
    return std::max(0, box->findText(text, Qt::MatchExactly));
}

// ---- Construct -----------------------------------------------------------------------------

void FiveSchedulesPage::Button9Click() {
    const BusyCursor busy; // long columns take a while to read, smooth and draw
    an::AnalysisState& A = session_.Analysis;
    setLanguageGroupEnabled(false);
    for (int k = 0; k < 5; ++k)
        chooser(k)->setEnabled(false);
    // Pairs with Guard.end in t45e, so every way out of this method must either start an animation
    // or call t45e itself.
    session_.Guard.begin(Button9);
    RadioButton8->setEnabled(false);
    RadioButton9->setEnabled(false);
    RadioButton10->setEnabled(false);

    for (int k = 0; k < 5; ++k)
        curve(k)->clear();
    g5abort();
    // FiveCurves may still hold values from an earlier run. Only charts marked active below are
    // drawn, so a chart whose column is no longer chosen stays empty.
    active_.fill(false);
    longest_ = 0;

    const an::Smoothing smoothing = RadioButton8->isChecked()   ? an::Smoothing::None
                                    : RadioButton9->isChecked() ? an::Smoothing::Lsm
                                                                : an::Smoothing::Spline;
    // The longest column's number of values: the progress bar's measure.
    std::size_t values = 0;
    for (int k = 0; k < 5; ++k) {
        // Item 0 means no curve, and the table's columns start at item 1: item 3 is passed on as
        // column 2.
        const int item = chosenItem(k);
        if (item <= 0)
            continue;
        // The curve, its labels and its chart's frame, as `vortane plot --five` has them.
        setLanguageGroupEnabled(false);
        plots::FiveCurve curve;
        try {
            // The name and degree are read before computeAway, so the work inside it asks neither
            // the box nor UpDown4. It writes curve by reference, and curve is used as soon as the
            // call returns.
            const QString name = chooser(k)->itemText(item);
            const int degree = UpDown4->position();
            computeAway([&] {
                curve = plots::fiveCurve(A, session_.table(), item - 1, name, smoothing, degree);
            });
        } catch (const Error& e) {
            showMessage(this, MessageKind::Error, e.message());
            // A refused column draws nothing: the labels of the charts before it go too.
            g5abort();
            // No animation runs yet, but t45e is still needed here: it gives back the choosers,
            // the radio buttons and the guard taken above.
            t45e(Timer4);
            return;
        }
        // The bounds outlive this method: drawFivePoints scales each point by them for as long as
        // the animation runs.
        A.RangeMax[static_cast<std::size_t>(k)] = curve.upper;
        A.RangeMin[static_cast<std::size_t>(k)] = curve.lower;
        const auto labels = propertyLabels(k);
        labels[0]->setText(curve.name);
        labels[1]->setText(curve.maximum);
        plots::showFiveFrame(*charts()[static_cast<std::size_t>(k)], curve);
        plots::SmoothedCurve& curveValues = FiveCurves[static_cast<std::size_t>(k)];
        curveValues = std::move(curve.values);
        active_[static_cast<std::size_t>(k)] = true;
        // The size comes from curveValues, since curve.values has just been moved from. longest_
        // counts curve points and decides when the run ends, while values counts column values and
        // sets the progress bar's end.
        longest_ = std::max(longest_, curveValues.size());
        values = std::max(values, A.ValueCount);
    }
    // Either no column was chosen or the chosen ones gave empty curves. There is nothing to
    // animate, so the controls go back at once.
    if (longest_ == 0) {
        t45e(Timer4);
        return;
    }

    ProgressBar4->setMaximum(progressValue(values));
    A.PointIndex = 0;
    // Kept in a member because Button10Click and Button11Click need to know later which of the two
    // animations was started.
    FiveSplineMode = smoothing == an::Smoothing::Spline;
    if (FiveSplineMode) {
        Timer5->setInterval(TrackBar4->value());
        splineAnimation_->start();
    } else {
        Timer4->setInterval(TrackBar4->value());
        pointAnimation_->start();
    }
    // Pausing and aborting are offered only once a run has started; t45e takes both away again.
    Button10->setEnabled(true);
    Button11->setEnabled(true);
}

// ---- animation -----------------------------------------------------------------------------

void FiveSchedulesPage::drawFivePoints(int k, std::size_t from, std::size_t count) {
    // Appends the values from index from on to chart k. The series' own count serves as x, so the
    // points lie at 0, 1, 2 and so on, which relies on Button9Click having cleared the series and
    // on the steps passing over no index. With 120 values, from = 100 and count = 50, end is 120
    // and 20 points are added; the next call, from 150, adds none.
    const plots::SmoothedCurve& values = FiveCurves[static_cast<std::size_t>(k)];
    const double upper = session_.Analysis.RangeMax[static_cast<std::size_t>(k)];
    const double lower = session_.Analysis.RangeMin[static_cast<std::size_t>(k)];
    vortane::LineSeries* series = curve(k);
    // A shorter curve has ended: it stays as drawn while the longer ones go on.
    const std::size_t end = std::min(from + count, values.size());
    for (std::size_t i = from; i < end; ++i)
        series->addPoint(static_cast<double>(series->count()), NormirMM(values, i, upper, lower));
}

void FiveSchedulesPage::Timer4Timer() {
    pointAnimation_->tick();
}

void FiveSchedulesPage::Timer5Timer() {
    splineAnimation_->tick();
}

void FiveSchedulesPage::pointStep() {
    an::AnalysisState& A = session_.Analysis;
    pointAnimation_->setProgress(progressValue(A.PointIndex));
    // Two points count as one second, so index 7 shows 3 seconds. The value only waits here for
    // showAnimationFrame.
    frameSeconds_ = static_cast<long long>(A.PointIndex / 2);
    for (int k = 0; k < 5; ++k)
        if (active_[static_cast<std::size_t>(k)])
            drawFivePoints(k, A.PointIndex, 1);
    // The point at PointIndex is already drawn at this test. With longest_ = 3 the run stops in
    // the step that draws index 2, not one empty step later.
    if (A.PointIndex + 1 >= longest_)
        t45e(Timer4);
    A.PointIndex += 1;
}

void FiveSchedulesPage::splineStep() {
    an::AnalysisState& A = session_.Analysis;
    // Dividing by SplineSubPoints turns curve points back into column values, the measure of the
    // progress bar's maximum.
    splineAnimation_->setProgress(progressValue(A.PointIndex / an::SplineSubPoints));
    // Spline curves are denser, so here a hundred points count as one second: index 250 shows 2
    // seconds.
    frameSeconds_ = static_cast<long long>(A.PointIndex / 100);
    for (int k = 0; k < 5; ++k)
        if (active_[static_cast<std::size_t>(k)])
            drawFivePoints(k, A.PointIndex, an::SplineSubPoints);
    // The index moves on before the test, unlike in pointStep, so it is compared as the first
    // point not yet drawn. A last block that is only partly filled is cut short by drawFivePoints.
    A.PointIndex += an::SplineSubPoints;
    if (A.PointIndex >= longest_)
        t45e(Timer5);
}

void FiveSchedulesPage::showAnimationFrame() {
    // -1 means that no step has set a time since the last frame. When several steps fall within
    // one frame, only the latest time is shown.
    if (frameSeconds_ >= 0) {
        setTextIfChanged(Label20, timeText(windowTexts_, static_cast<std::size_t>(frameSeconds_)));
        frameSeconds_ = -1;
    }
    for (vortane::Chart* chart : charts())
        chart->paintGathered();
}

// Ends a run and returns the page to its idle state. The timer passed in only selects the
// animation to finish: Timer5 means the spline one, any other the point one. Button9Click also
// calls it when no animation was started. Guard.end comes before Guard.setEnabled, so that the
// state given back does not overwrite the one set from the column list. That list needs more than
// one item, because item 0 is no column.
void FiveSchedulesPage::t45e(QTimer* timer) {
    // Stops the timer and empties the progress bar.
    (timer == Timer5 ? splineAnimation_ : pointAnimation_)->finish();
    // The segments drawn point by point pile up their antialiased edges a little: one full
    // redraw leaves the curves exactly as a saved or printed picture shows them.
    for (vortane::Chart* chart : charts())
        chart->requestReplot();
    // Every Construct button gets back the state it had, or was given meanwhile.
    session_.Guard.end();
    // After a failed open no column is listed: Construct stays off.
    session_.Guard.setEnabled(Button9, ComboBox5->count() > 1);
    Button10->setEnabled(false);
    Button11->setEnabled(false);
    RadioButton8->setEnabled(true);
    RadioButton9->setEnabled(true);
    RadioButton10->setEnabled(true);
    setLanguageGroupEnabled(true);
    for (int k = 0; k < 5; ++k)
        chooser(k)->setEnabled(true);
}

// Both animations share this button, so the mode of the last Construct tells which one to pause or
// resume.
void FiveSchedulesPage::Button10Click() {
    (FiveSplineMode ? splineAnimation_ : pointAnimation_)->pauseOrResume();
}

void FiveSchedulesPage::Button11Click() {
    // Ending the run comes first: with the timer stopped, no further step adds points to the
    // curves cleared below.
    t45e(FiveSplineMode ? Timer5 : Timer4);
    // The two animations were made over the same pause control, so resetting the caption through
    // one of them serves both.
    pointAnimation_->resetPauseCaption();
    ProgressBar4->setValue(0);
    for (int k = 0; k < 5; ++k)
        curve(k)->clear();
    Label20->setText(timeText(windowTexts_, 0));
    g5abort();
}

// Clears the names and maxima only. The curves are cleared separately by the callers that need it,
// since a refused column must also drop labels already set in the same run.
void FiveSchedulesPage::g5abort() {
    for (int k = 0; k < 5; ++k)
        for (QLabel* label : propertyLabels(k))
            label->clear();
}

// ---- property labels -----------------------------------------------------------------------

void FiveSchedulesPage::showProperties(int k) {
    // For a column named T1 with the maximum 42 the message shows T1, a line break, then T1 again,
    // the window's maximum text and 42.
    const auto labels = propertyLabels(k);
    const QString name = labels[0]->text();
    // A line feed, then a carriage return.
    showMessage(this, MessageKind::Plain,
                name + QStringLiteral("\n\r") + name + windowTexts_.maximum + labels[1]->text());
}

void FiveSchedulesPage::Label7Click() {
    showProperties(0);
}

void FiveSchedulesPage::Label25Click() {
    showProperties(1);
}

void FiveSchedulesPage::Label27Click() {
    showProperties(2);
}

void FiveSchedulesPage::Label29Click() {
    showProperties(3);
}

void FiveSchedulesPage::Label30Click() {
    showProperties(4);
}

bool FiveSchedulesPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Indexed by chart, in the same order as propertyLabels: a click on either label of pair k
        // runs handler k.
        void (FiveSchedulesPage::*const handlers[5])() = {
            &FiveSchedulesPage::Label7Click, &FiveSchedulesPage::Label25Click,
            &FiveSchedulesPage::Label27Click, &FiveSchedulesPage::Label29Click,
            &FiveSchedulesPage::Label30Click};
        for (int k = 0; k < 5; ++k)
            for (QLabel* label : propertyLabels(k))
                if (watched == label) {
                    (this->*handlers[k])();
                    // The release is used up here and does not reach the label; events that match
                    // nothing go on to PlotPage.
                    return true;
                }
    }
    return PlotPage::eventFilter(watched, event);
}

// ---- small handlers ------------------------------------------------------------------------

void FiveSchedulesPage::RadioButton8Click() {
    // The degree belongs to LSM alone, so the other two choices lock it. Its labels stay enabled
    // widgets and are greyed by colour, which RadioButton9Click turns back to black.
    UpDown4->setEnabled(false);
    setTextColor(Label17, QColor(128, 128, 128));
    setTextColor(Label19, QColor(128, 128, 128));
}

void FiveSchedulesPage::RadioButton9Click() {
    UpDown4->setEnabled(true);
    setTextColor(Label17, Qt::black);
    setTextColor(Label19, Qt::black);
}

void FiveSchedulesPage::RadioButton10Click() {
    RadioButton8Click();
}

void FiveSchedulesPage::UpDown4MouseDown() {
    Label19->setText(QString::number(UpDown4->position()));
}

void FiveSchedulesPage::TrackBar4Change() {
    GroupBox9->speedChanged();
}

// ---- Options ------------------------------------------------------------------------------

void FiveSchedulesPage::setLineWidth(int width) {
    for (int k = 0; k < 5; ++k)
        curve(k)->setPenWidth(width);
}

void FiveSchedulesPage::setTimeShown(bool shown) {
    Label20->setVisible(shown);
}

void FiveSchedulesPage::setPropertiesShown(bool shown) {
    // Without the property column the charts start at 139, just right of the choosers, which end
    // at 4 + 133 = 137. The labels at x = 142 then lie under the charts, which were created after
    // them, so they need no hiding.
    FiveChartsLeft = shown ? plots::fiveChartsLeftWithProperties : 139;
    for (vortane::Chart* chart : charts())
        chart->move(FiveChartsLeft, chart->y());
    layOut();
}

} // namespace vortane::workstation
