#include "workstation/pages/pseudo_phase_page.h"

#include "common/chart/chart.h"
#include "common/number_text.h"
#include "common/ui/busy_work.h"
#include "common/ui/message_box.h"
#include "common/ui/up_down.h"
#include "common/vortane_error.h"
#include "analysis/column_values.h"
#include "analysis/delay_embedding.h"
#include "plots/plot_construction.h"
#include "plots/plot_look.h"
#include "workstation/pages/animation_controls.h"
#include "workstation/parts/action_list.h"
#include "workstation/parts/language_text.h"
#include "workstation/parts/page_animation.h"
#include "workstation/pages/page_readout.h"
#include "workstation/parts/page_widgets.h"
#include "workstation/parts/session.h"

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
#include <algorithm>
#include <climits>

namespace vortane::workstation {

namespace an = vortane::analysis;

namespace {

/// The group of Construct and the animation: 93 pixels high without the speed and progress row,
/// 138 with it.
AnimationDesign animationDesign() {
    AnimationDesign d{};
    d.group = {"GroupBox4", 4, 154, 129, 93};
    d.tallHeight = 138;
    d.animate = {"CheckBox3", 8, 42, 113, 17};
    d.animateText = "Animate";
    d.animateIsLabel = false;
    d.pause = {"Button8", 8, 62, 55, 25};
    d.abort = {"Button7", 66, 62, 55, 25};
    d.trackBar = {"TrackBar3", 4, 94, 78, 22};
    d.speedLabel = {"Label16", 84, 96, 44, 17};
    d.progress = {"ProgressBar3", 8, 118, 113, 16};
    return d;
}

} // namespace

// The X and Y column choosers, the smoothing and the Construct group on the left, Chart3 beside
// them, Chart10 with the curve captions and its "Properties" group along the bottom (hidden until
// the Options dialog shows them).
PseudoPhasePage::PseudoPhasePage(Session& session, const ActionList& actions, QWidget* parent)
    : PlotPage(session, actions, "TabSheet4", parent) {
    createColumn();
    createCharts();
    createCaptions();
    createAnimation();
    createShift();

    session.Guard.add(Button6);

    CheckBox3Click();
    connectHandlers();
    explainGreyedConstruct();
}

void PseudoPhasePage::createColumn() {
    Label9 = named(new QLabel(QStringLiteral("X - "), this), "Label9", 4, 8, 20, 17);
    ComboBox3 = named(new QComboBox(this), "ComboBox3", 24, 6, 109, 21);
    Label10 = named(new QLabel(QStringLiteral("Y - "), this), "Label10", 4, 34, 20, 17);
    ComboBox4 = named(new QComboBox(this), "ComboBox4", 24, 32, 109, 21);

    GroupBox7 =
        named(new QGroupBox(QStringLiteral("Smoothing"), this), "GroupBox7", 4, 60, 129, 62);
    RadioButton6 =
        named(new QRadioButton(QStringLiteral("LSM"), GroupBox7), "RadioButton6", 8, 18, 80, 17);
    RadioButton6->setChecked(true);
    RadioButton7 =
        named(new QRadioButton(QStringLiteral("Spline"), GroupBox7), "RadioButton7", 8, 38, 80, 17);

    Label8 = named(new QLabel(QStringLiteral("LSM degree"), this), "Label8", 8, 130, 64, 17);
    UpDown1 = named(new vortane::UpDown(this), "UpDown1", 99, 128, 17, 20);
    UpDown1->setRange(1, 10);
    UpDown1->setPosition(7);
    Label15 = named(new QLabel(QStringLiteral("7"), this), "Label15", 118, 130, 16, 17);

    // Construct comes first in the animation group.
    GroupBox4 = new AnimationControls(animationDesign(), this, [this](QGroupBox* group) {
        Button6 =
            named(new QPushButton(QStringLiteral("Construct"), group), "Button6", 8, 12, 113, 25);
        Button6->setEnabled(false);
    });
    CheckBox3 = GroupBox4->animateBox();
    Button8 = GroupBox4->pauseButton();
    Button7 = GroupBox4->abortButton();
    TrackBar3 = GroupBox4->trackBar();
    Label16 = GroupBox4->speedLabel();
    ProgressBar3 = GroupBox4->progressBar();
}

void PseudoPhasePage::createCharts() {
    Chart3 = new vortane::Chart(this);
    Chart3->setObjectName(QStringLiteral("Chart3"));
    Chart3->setGeometry(plots::portraitChartPlace);
    // `vortane plot --pseudo` draws the same chart with the same captions.
    LineSeries1 = plots::setUpPortraitChart(*Chart3, QColor(64, 0, 0));
    // The axis captions sit on the chart: the Y column's near the top of the vertical axis, the X
    // column's above the horizontal axis on the left.
    const QRect yPlace = plots::verticalCaptionPlace, xPlace = plots::horizontalCaptionPlace;
    Label22 = bigLabel(Chart3, "Label22", Qt::black, yPlace.x(), yPlace.y(), yPlace.width());
    Label23 = bigLabel(Chart3, "Label23", Qt::black, xPlace.x(), xPlace.y(), xPlace.width());

    Chart10 = new vortane::Chart(this);
    Chart10->setObjectName(QStringLiteral("Chart10"));
    Chart10->setGeometry(0, 400, 800, 259);
    const auto secondCurves = plots::setUpSecondChart(*Chart10, true);
    LineSeries33 = secondCurves[0];
    LineSeries34 = secondCurves[1];
    Chart10->hide();
}

void PseudoPhasePage::createCaptions() {
    Label34 = bigLabel(this, "Label34", QColor(0xFF, 0x00, 0x00), 760, 10, 300);
    Label35 = bigLabel(this, "Label35", QColor(0x00, 0x00, 0xFF), 760, 40, 300);
    GroupBox11 =
        named(new QGroupBox(QStringLiteral("Properties"), this), "GroupBox11", 750, 80, 160, 86);
    CheckBox8 = named(new QCheckBox(QStringLiteral("Fat portait"), GroupBox11), "CheckBox8", 8, 18,
                      144, 17);
    CheckBox9 = named(new QCheckBox(QStringLiteral("Fat red schedule"), GroupBox11), "CheckBox9", 8,
                      40, 144, 17);
    CheckBox10 = named(new QCheckBox(QStringLiteral("Fat blue schedule"), GroupBox11), "CheckBox10",
                       8, 62, 144, 17);
    Label34->hide();
    Label35->hide();
    GroupBox11->hide();
}

void PseudoPhasePage::createAnimation() {
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    // The track bar goes down to 1 ms per tick; a coarse timer would round that up.
    Timer3->setTimerType(Qt::PreciseTimer);
    Timer3->setInterval(1);
    animation_ = GroupBox4->addAnimation(Timer3);
    animation_->setStep([this] { pseudoStep(); });
    // A point a millisecond: the charts paint the new segments once a display frame.
    animation_->setFrame([this] {
        Chart3->paintGathered();
        Chart10->paintGathered();
    });
    for (vortane::Chart* chart : {Chart3, Chart10})
        connect(animation_, &PageAnimation::runningChanged, chart,
                &vortane::Chart::setGatheringSegments);
    readout_ =
        attachReadout(Chart3, animation_, [this](int, std::size_t k) { return readoutText(k); });
}

void PseudoPhasePage::createShift() {
    // Below the animation group at its tallest, so that showing the speed row moves nothing.
    ShiftLabel = named(new QLabel(this), "ShiftLabel", 8, 298, 50, 17);
    ShiftUpDown = named(new QSpinBox(this), "ShiftUpDown", 60, 296, 73, 21);
    ShiftUpDown->setRange(0, 0);
    SuggestButton = named(new QPushButton(this), "SuggestButton", 8, 322, 125, 25);
    SuggestButton->setEnabled(false);
    ShiftRuleLabel = named(new QLabel(this), "ShiftRuleLabel", 8, 350, 125, 48);
    ShiftRuleLabel->setWordWrap(true);
    ShiftRuleLabel->setTextFormat(Qt::PlainText);
    ShiftRuleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    retranslateShift();
}

void PseudoPhasePage::retranslateShift() {
    ShiftLabel->setText(tr("Shift"));
    ShiftUpDown->setToolTip(tr("Draws X(i) against Y(i + shift): with the same column as X and "
                               "Y, its delay portrait. 0 draws the values of one index."));
    SuggestButton->setText(tr("Suggest"));
    SuggestButton->setToolTip(tr("Sets the shift from the Y column: the first minimum of its "
                                 "mutual information with itself, or else the first zero of its "
                                 "autocorrelation."));
    ShiftRuleLabel->clear();
}

void PseudoPhasePage::updateShiftRange() {
    const int column = ComboBox4->currentIndex();
    const TableStore& table = session_.table();
    // A followed stream's rows are not in the table: its window bounds the shift then.
    const qsizetype rows = liveRows_ > 0 ? liveRows_
                           : column >= 0 && column < table.columnCount()
                               ? table.usedRowCount(column) - 1
                               : 0;
    ShiftUpDown->setMaximum(static_cast<int>(std::clamp<qsizetype>(rows / 2, 0, INT_MAX)));
    // Suggest reads the table's Y column, which holds no rows while a stream is followed.
    SuggestButton->setEnabled(liveRows_ == 0 && rows >= 4);
    ShiftRuleLabel->clear();
}

void PseudoPhasePage::suggestShift() {
    const BusyCursor busy;
    const int column = ComboBox4->currentIndex();
    an::SuggestedShift suggested;
    std::size_t values = 0;
    try {
        computeAway([&] {
            const an::ColumnRead read =
                an::readColumnValues(session_.table(), column, vortane::decimalSeparator());
            values = read.values.size();
            suggested = an::suggestShift(
                read.values, std::min(an::suggestionRange(values), values / 2));
        });
    } catch (const Error& e) {
        showMessage(this, MessageKind::Error, e.message());
        return;
    }
    if (values < 4) {
        ShiftRuleLabel->setText(tr("The Y column has too few numbers for a shift"));
        return;
    }
    switch (suggested.rule) {
    case an::ShiftRule::InformationMinimum:
        ShiftUpDown->setValue(static_cast<int>(suggested.shift));
        ShiftRuleLabel->setText(tr("First minimum of the mutual information"));
        break;
    case an::ShiftRule::AutocorrelationZero:
        ShiftUpDown->setValue(static_cast<int>(suggested.shift));
        ShiftRuleLabel->setText(tr("First zero of the autocorrelation (the information has no "
                                   "minimum)"));
        break;
    case an::ShiftRule::None:
        ShiftRuleLabel->setText(tr("No shift found: the information has no minimum and the "
                                   "autocorrelation no zero up to %1").arg(qulonglong(
                                       std::min(an::suggestionRange(values), values / 2))));
        break;
    }
}

void PseudoPhasePage::connectHandlers() {
    connect(SuggestButton, &QPushButton::clicked, this, &PseudoPhasePage::suggestShift);
    connect(ComboBox4, &QComboBox::currentIndexChanged, this,
            &PseudoPhasePage::updateShiftRange);
    connect(Button6, &QPushButton::clicked, this, &PseudoPhasePage::Button6Click);
    connect(Timer3, &QTimer::timeout, this, &PseudoPhasePage::Timer3Timer);
    connect(Button8, &QPushButton::clicked, this, &PseudoPhasePage::Button8Click);
    connect(Button7, &QPushButton::clicked, this, &PseudoPhasePage::Button7Click);
    connect(TrackBar3, &QSlider::valueChanged, this, &PseudoPhasePage::TrackBar3Change);
    connect(UpDown1, &vortane::UpDown::positionChanged, this, &PseudoPhasePage::UpDown1MouseDown);
    connect(CheckBox3, &QCheckBox::toggled, this, &PseudoPhasePage::CheckBox3Click);
    connect(RadioButton6, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton6Click();
    });
    connect(RadioButton7, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton7Click();
    });
    connect(CheckBox8, &QCheckBox::toggled, this, &PseudoPhasePage::CheckBox8Click);
    connect(CheckBox8, &QCheckBox::toggled, this, &PseudoPhasePage::portraitFatToggled);
    connect(CheckBox9, &QCheckBox::toggled, this, &PseudoPhasePage::CheckBox9Click);
    connect(CheckBox10, &QCheckBox::toggled, this, &PseudoPhasePage::CheckBox10Click);
    connect(Chart3, &vortane::Chart::zoomed, this, &PseudoPhasePage::Chart3Zoom);
    connect(Chart3, &vortane::Chart::zoomUndone, this, &PseudoPhasePage::Chart3UndoZoom);
}

PseudoPhasePage::~PseudoPhasePage() = default;

void PseudoPhasePage::relabel(const LanguageText& t) {
    t.toCopy(CheckBox3, Line::Animate);
    t.toCopy(Button6, Line::Construct);
    t.toCopy(GroupBox7, Line::Smoothing);
    t.toCopy(Button7, Line::Abort);
    t.toCopy(Button8, Line::Stop);
    t.toCopy(RadioButton6, Line::Lsm);
    t.toCopy(RadioButton7, Line::Spline);
    t.toCopy(Label8, Line::LsmDegree);
    t.toCopy(GroupBox11, Line::Properties);
    t.toCopy(CheckBox8, Line::FatPortrait);
    t.toCopy(CheckBox9, Line::FatRedSchedule);
    t.toCopy(CheckBox10, Line::FatBlueSchedule);
    // The shift's texts come from the translations, which follow the same language.
    retranslateShift();
}

// The order is that of PortraitParts. Label22 captions the Y column but goes in as axisLabelX,
// because that field means the caption that is moved across; Label23 is the one moved up and down.
void PseudoPhasePage::layOut() {
    layOutPortrait({Chart3, Chart10, Label34, Label35, GroupBox11, Label22, Label23});
}

namespace {

// The read-out of a curve's point: the spline's computed from its coefficients.
QString curveValue(const QString& title, const plots::SmoothedCurve& curve, std::size_t index) {
    return curve.spline() ? readoutValue(title, *curve.source(), index)
                          : readoutValue(title, curve.values(), index);
}

} // namespace

// ---- drawing -------------------------------------------------------------------------------

void PseudoPhasePage::drawPseudoPoint(std::size_t i) {
    const an::AnalysisState& A = session_.Analysis;
    const std::size_t j = i + pointShift_; // the Y point paired with X's point i
    LineSeries1->addPoint(Normir(PseudoX, i, PseudoXMaxAbs), Normir(PseudoY, j, PseudoYMaxAbs));
    if (!Chart10->isHidden()) {
        LineSeries33->addPoint(static_cast<double>(LineSeries33->count()),
                               NormirMM(PseudoX, i, A.RangeMax[0], A.RangeMin[0]));
        LineSeries34->addPoint(static_cast<double>(LineSeries34->count()),
                               NormirMM(PseudoY, j, A.RangeMax[1], A.RangeMin[1]));
    }
}

void PseudoPhasePage::drawPseudoPortrait() {
    plots::drawPseudo(*LineSeries1, PseudoX, PseudoXMaxAbs, PseudoY, PseudoYMaxAbs, pointShift_);
    if (!Chart10->isHidden())
        plots::drawPseudoSchedules(*LineSeries33, *LineSeries34, PseudoX, PseudoY,
                                   session_.Analysis, pointShift_);
    session_.Analysis.PointIndex = plots::pseudoPointCount(PseudoX, PseudoY, pointShift_);
}

QString PseudoPhasePage::readoutText(std::size_t k) const {
    if (k >= LineSeries1->count())
        return {};
    // X's index; Y's value is the one the shift pairs with it.
    const std::size_t j = shown_.animated && shown_.spline ? animatedSplineSubPoint(k) : k;
    return readoutLine({readoutIndex(j, shown_.spline), curveValue(shown_.xTitle, PseudoX, j),
                        curveValue(shown_.yTitle, PseudoY, j + pointShift_)});
}

// ---- Construct -----------------------------------------------------------------------------

void PseudoPhasePage::Button6Click() {
    const BusyCursor busy; // long columns take a while to read, smooth and draw
    an::AnalysisState& A = session_.Analysis;
    const int xItem = ComboBox3->currentIndex();
    const int yItem = ComboBox4->currentIndex();
    const QString xText = ComboBox3->currentText();
    const QString yText = ComboBox4->currentText();
    LineSeries1->setTitle(yText + QStringLiteral(" (") + xText + QStringLiteral(")"));

    RadioButton6->setEnabled(false);
    RadioButton7->setEnabled(false);
    UpDown1->setEnabled(false);
    // Every Construct button waits, the 5 Schedules one too: a construction there would rebuild
    // the shared counter under this page's animation.
    session_.Guard.begin(Button6);
    CheckBox3->setEnabled(false);

    LineSeries33->clear();
    LineSeries34->clear();
    LineSeries1->clear();
    Chart3->undoZoom();

    // A refused construction leaves no captions of a portrait that is not drawn.
    auto refuse = [this] {
        Label22->clear();
        Label23->clear();
        Label34->clear();
        Label35->clear();
        timerend2();
    };

    // The curves and captions, as `vortane plot --pseudo` has them; the page keeps the curves
    // as far as the construction got.
    setLanguageGroupEnabled(false);
    plots::PseudoCurves curves{std::move(PseudoX), std::move(PseudoY), PseudoXMaxAbs,
                               PseudoYMaxAbs};
    auto keepCurves = [&] {
        PseudoX = std::move(curves.x);
        PseudoY = std::move(curves.y);
        PseudoXMaxAbs = curves.xMaxAbs;
        PseudoYMaxAbs = curves.yMaxAbs;
    };
    const bool lsm = RadioButton6->isChecked();
    plots::PseudoPlot plot;
    try {
        const int degree = UpDown1->position();
        computeAway([&] {
            plot = plots::constructPseudo(A, session_.table(), xItem, yItem, xText, yText, lsm,
                                          degree, curves);
        });
    } catch (const Error& e) {
        keepCurves();
        showMessage(this, MessageKind::Error, e.message());
        refuse();
        return;
    }
    keepCurves();
    const auto shift = static_cast<std::size_t>(ShiftUpDown->value());
    try {
        plots::checkPseudoShift(shift, plots::pseudoValueCount(PseudoY, lsm));
    } catch (const Error& e) {
        showMessage(this, MessageKind::Error, e.message());
        refuse();
        return;
    }
    pointShift_ = plots::pseudoPointShift(shift, lsm);
    plots::nameShift(plot, shift);
    LineSeries1->setTitle(plot.title);
    Label34->setText(plot.xLegend);
    Label35->setText(plot.yLegend);
    Label23->setText(plot.xCaption);
    Label22->setText(plot.yCaption);
    Label22->adjustSize();
    Label23->adjustSize();
    Chart10->setFixedRange(Qt::Horizontal, 0.0,
                           static_cast<double>(PseudoY.size() - std::min(pointShift_, PseudoY.size())));
    ProgressBar3->setMaximum(static_cast<int>(
        std::min<std::size_t>(A.ValueCount - std::min(shift, A.ValueCount), INT_MAX)));
    pseudoSmoothing_ = lsm ? an::Smoothing::Lsm : an::Smoothing::Spline;
    shown_ = {Label23->text(), Label22->text(), !lsm, CheckBox3->isChecked()};

    if (CheckBox3->isChecked()) {
        if (!lsm)
            A.ValueCount = A.SplinePointCount;
        // The shifted portrait ends where Y's points run out.
        A.ValueCount -= std::min(pointShift_, A.ValueCount);
        Button7->setEnabled(true);
        Button8->setEnabled(true);
        A.PointIndex = 0;
        Timer3->setInterval(TrackBar3->value());
        LineSeries1->setFadingTrail(trail_);
        animation_->start();
    } else {
        drawPseudoPortrait();
        timerend2();
    }

    ProjectRecords& R = session_.Records;
    R.PseudoDone = true;
    R.PseudoXColumn = xItem;
    R.PseudoYColumn = yItem;
    R.PseudoSmoothing = pseudoSmoothing_;
    R.PseudoDegree = UpDown1->position();
    actions_.SaveProjectAction->setEnabled(true);
}

// ---- animation -----------------------------------------------------------------------------

void PseudoPhasePage::Timer3Timer() {
    animation_->tick();
}

void PseudoPhasePage::pseudoStep() {
    an::AnalysisState& A = session_.Analysis;
    animation_->setProgress(animation_->progress() + 1);
    if (pseudoSmoothing_ == an::Smoothing::Spline) {
        // The 50th sub-point of each interval is left out: the counter moves on by 50 per tick.
        // An X column longer than Y has sub-points beyond the portrait's: Y's count ends it.
        const std::size_t points = plots::pseudoPointCount(PseudoX, PseudoY, pointShift_);
        for (int k = 0; k < an::SplineSubPoints - 1 && A.PointIndex < points; ++k) {
            drawPseudoPoint(A.PointIndex);
            A.PointIndex += 1;
        }
    } else {
        drawPseudoPoint(A.PointIndex);
    }
    if (static_cast<long long>(A.PointIndex) >= static_cast<long long>(A.ValueCount) - 1) {
        animation_->finish();
        timerend2();
    }
    A.PointIndex += 1;
}

// Does not stop the timer itself, so pseudoStep and Button7Click call finish first. It also closes
// constructions that were refused or drawn at once, and so must work when no animation was
// started.
void PseudoPhasePage::timerend2() {
    // The finished (or abandoned) portrait is drawn as it always is.
    LineSeries1->setFadingTrail(false);
    // Every Construct button gets back the state it had, or was given meanwhile.
    session_.Guard.end();
    // Only least squares uses the degree, so the control stays off while Spline is chosen.
    UpDown1->setEnabled(RadioButton6->isChecked());
    setLanguageGroupEnabled(true);
    // After a failed open no column is listed: Construct stays off.
    session_.Guard.setEnabled(Button6, ComboBox3->count() > 0);
    CheckBox3->setEnabled(true);
    // A disabled Abort button is how setTrail and clearPortrait know that no animation is running.
    Button7->setEnabled(false);
    Button8->setEnabled(false);
    ProgressBar3->setValue(0);
    RadioButton6->setEnabled(true);
    RadioButton7->setEnabled(true);
}

void PseudoPhasePage::Button8Click() {
    animation_->pauseOrResume();
}

// Ends the animation before emptying the series, so that no further step adds points to them. The
// pause caption is reset because Abort can also be pressed while the animation is paused.
void PseudoPhasePage::Button7Click() {
    animation_->finish();
    LineSeries1->clear();
    LineSeries1->setTitle(QStringLiteral(" "));
    Label22->clear();
    Label23->clear();
    animation_->resetPauseCaption();
    timerend2();
    LineSeries33->clear();
    LineSeries34->clear();
    Label34->clear();
    Label35->clear();
}

// ---- small handlers ------------------------------------------------------------------------

void PseudoPhasePage::RadioButton6Click() {
    setTextColor(Label15, Qt::black);
    setTextColor(Label8, Qt::black);
    UpDown1->setEnabled(true);
}

void PseudoPhasePage::RadioButton7Click() {
    setTextColor(Label15, QColor(128, 128, 128));
    setTextColor(Label8, QColor(128, 128, 128));
    UpDown1->setEnabled(false);
}

void PseudoPhasePage::UpDown1MouseDown() {
    Label15->setText(QString::number(UpDown1->position()));
}

void PseudoPhasePage::TrackBar3Change() {
    GroupBox4->speedChanged();
}

void PseudoPhasePage::CheckBox3Click() {
    GroupBox4->setSpeedRowShown(CheckBox3->isChecked());
}

void PseudoPhasePage::CheckBox8Click() {
    // The Options dialog's Thin/Fat pair of the pseudo-phase portrait sets this pen once it
    // exists (through setPortraitFat).
    LineSeries1->setPenWidth(CheckBox8->isChecked() ? 2 : 1);
}

void PseudoPhasePage::CheckBox9Click() {
    LineSeries33->setPenWidth(CheckBox9->isChecked() ? 2 : 1);
}

void PseudoPhasePage::CheckBox10Click() {
    LineSeries34->setPenWidth(CheckBox10->isChecked() ? 2 : 1);
}

void PseudoPhasePage::Chart3Zoom() {
    Chart3->setAxisVisible(Qt::Horizontal, false);
    Chart3->setAxisVisible(Qt::Vertical, false);
    Label22->hide();
    Label23->hide();
}

void PseudoPhasePage::Chart3UndoZoom() {
    Chart3->setAxisVisible(Qt::Horizontal, true);
    Chart3->setAxisVisible(Qt::Vertical, true);
    Label22->show();
    Label23->show();
}

// layOut comes last because it looks at whether Chart10 is hidden to divide the page height.
void PseudoPhasePage::setSecondChartVisible(bool visible) {
    Chart10->setVisible(visible);
    GroupBox11->setVisible(visible);
    Label34->setVisible(visible);
    Label35->setVisible(visible);
    layOut();
}

// The pen is set directly because setChecked fires nothing when the box already has that state.
// When the state does change, CheckBox8Click sets the same width again.
void PseudoPhasePage::setPortraitFat(bool fat) {
    LineSeries1->setPenWidth(fat ? 2 : 1);
    // Setting the box to the state it has fires nothing, so the two never loop.
    CheckBox8->setChecked(fat);
}

// With no animation running only the choice is stored; Button6Click hands it to the series at the
// next animated start.
void PseudoPhasePage::setTrail(bool on) {
    trail_ = on;
    // Abort is enabled exactly while an animation runs (or is paused).
    if (Button7->isEnabled())
        LineSeries1->setFadingTrail(on);
}

// The curves and captions of Chart10 are emptied here only when an animation had to be aborted;
// otherwise they stay.
void PseudoPhasePage::clearPortrait() {
    // The portrait being animated is the one emptied here: the animation ends with it.
    if (Button7->isEnabled())
        Button7Click();
    LineSeries1->clear();
    LineSeries1->setTitle(QStringLiteral(" "));
    Label22->clear();
    Label23->clear();
}

} // namespace vortane::workstation
