// The "Schedule" page: up to six time plots of columns on Chart1, drawn at once or animated by
// Timer1, with Stop/Start, Abort and Clear; and the guard that lets one construction at a time use
// the shared analysis state.
#include "workstation/main_form.h"

#include "common/chart/chart.h"
#include "common/number_text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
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

namespace an = vortane::analysis;

namespace {

// pauseToggled() and pauseReset() compare these four texts for equality, so the caption of
// SSAction itself holds both the language and whether the next press pauses or resumes. A caption
// set elsewhere must match one of them exactly to be swapped.
const QString stopCaption = QStringLiteral("Stop");
const QString startCaption = QStringLiteral("Start");
const QString stopCaptionRu = QString::fromUtf8("Пауза");
const QString startCaptionRu = QString::fromUtf8("Возобн.");

void setTextColor(QLabel* label, QColor color) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

} // namespace

// Swaps the caption within its own language, "Stop" for "Start" and back. A text that is none of
// the four comes back unchanged.
QString TForm1::pauseToggled(const QString& caption) {
    if (caption == stopCaption)
        return startCaption;
    if (caption == startCaption)
        return stopCaption;
    if (caption == stopCaptionRu)
        return startCaptionRu;
    if (caption == startCaptionRu)
        return stopCaptionRu;
    return caption;
}

// Gives the caption of a running animation in the language of the present one. A text that is
// neither of the two Russian captions yields the English "Stop".
QString TForm1::pauseReset(const QString& caption) {
    return caption == stopCaptionRu || caption == startCaptionRu ? stopCaptionRu : stopCaption;
}

// Slots are numbered in drawing order, not by the names of the series: slot 1 is Series7 and slot
// 2 is Series2. Once six curves are drawn SeriesSlot is 6, and the clamp then yields Series5
// instead of reading past the array.
vortane::LineSeries* TForm1::scheduleSeries(int slot) const {
    vortane::LineSeries* const curveSlots[6] = {Series1, Series7, Series2,
                                                Series3, Series4, Series5};
    return curveSlots[std::clamp(slot, 0, 5)];
}

// ---- the guard -----------------------------------------------------------------------------

void TForm1::beginAnimationGuard(QPushButton* owner) {
    // The state of each control is stored before the control is switched off. While an owner is
    // set, setConstructEnabled() changes the stored state of a listed control, so the last state
    // asked for takes effect when the guard ends.
    animationOwner_ = owner;
    guarded_.clear();
    for (QObject* o :
         std::initializer_list<QObject*>{consGraph, Button5, Button6, Button9, RedoAction}) {
        if (!o)
            continue;
        // RedoAction is an action and not a widget, so the cast to QWidget must not be reached for
        // it.
        const bool enabled =
            o == RedoAction ? RedoAction->isEnabled() : static_cast<QWidget*>(o)->isEnabled();
        guarded_.emplace_back(o, enabled);
        if (o == RedoAction)
            RedoAction->setEnabled(false);
        else
            static_cast<QWidget*>(o)->setEnabled(false);
    }
}

// The owner is cleared first, or setConstructEnabled() would not act on the controls directly. The
// list is moved to a local and guarded_ emptied, so the loop does not depend on the member while
// it restores.
void TForm1::endAnimationGuard() {
    animationOwner_ = nullptr;
    const auto restore = std::move(guarded_);
    guarded_.clear();
    for (const auto& [o, enabled] : restore)
        setConstructEnabled(o, enabled);
}

// Enables or disables a control that the guard may hold. During an animation the wish is only
// noted for a guarded control, which stays disabled until endAnimationGuard(); a control outside
// the list changes at once.
void TForm1::setConstructEnabled(QObject* button, bool enabled) {
    if (animationOwner_) {
        for (auto& entry : guarded_)
            if (entry.first == button) {
                entry.second = enabled;
                return;
            }
    }
    if (button == RedoAction)
        RedoAction->setEnabled(enabled);
    else if (auto* w = qobject_cast<QWidget*>(button))
        w->setEnabled(enabled);
}

// ---- Construct -----------------------------------------------------------------------------

void TForm1::consGraphClick() {
    an::AnalysisState& A = Analysis;
    A.NoNumberFlag = false;
    Chart1->undoZoom();
    Timer1->setInterval(TrackBar1->value());

    // The settings stay locked while a curve is built. graph() unlocks them after drawing at once,
    // timerend() after an animation, and giveBack when the column is refused, so a new early
    // return must call giveBack too.
    ClearAction->setEnabled(false);
    UpDown2->setEnabled(false);
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    RadioButton3->setEnabled(false);
    CheckBox5->setEnabled(false);

    const int smoothing = RadioButton1->isChecked()   ? an::SmoothingLsm
                          : RadioButton2->isChecked() ? an::SmoothingSpline
                                                      : an::SmoothingNone;
    auto giveBack = [&] {
        setLanguageGroupEnabled(true);
        // With no curve drawn there is nothing to clear.
        ClearAction->setEnabled(A.SeriesSlot > 0);
        RadioButton1->setEnabled(true);
        RadioButton2->setEnabled(true);
        RadioButton3->setEnabled(true);
        // The degree matters to LSM alone and the derivative to a smoothed curve, so these two
        // come back only with the matching smoothing.
        UpDown2->setEnabled(smoothing == an::SmoothingLsm);
        CheckBox5->setEnabled(smoothing != an::SmoothingNone);
    };

    const int column = ComboBox1->currentIndex();
    if (!CM(column)) {
        giveBack();
        return;
    }
    // Columns too short for the smoothing are refused (with their message) like a column
    // without numbers.
    if ((smoothing == an::SmoothingLsm && !mnk(UpDown2->value())) ||
        (smoothing == an::SmoothingSpline && !spline())) {
        giveBack();
        return;
    }

    // Taken before graph(), which replaces ValueCount by the number of spline points when a spline
    // is animated. The progress bar needs the number of column values.
    const std::size_t n = A.ValueCount;
    ProgressBar1->setMaximum(static_cast<int>(std::min<std::size_t>(n, INT_MAX)));
    // Two values make one second, counted from the first: 101 values give 100 / 2 = 50 s, and 100
    // values give 49 s, as the division drops the remainder.
    Label5->setText(QStringLiteral("T= ") + QString::number((n - 1) / 2) + QStringLiteral(" s."));
    const QString header = table().Cells(column, 0);
    Label4->setText(header + QStringLiteral(" max= ") +
                    vortane::FloatToStr(Maxm(A.ColumnValues, n)));

    A.LastSchedColumn = column;
    A.LastSchedDegree = UpDown2->value();
    A.LastSchedSmoothing = smoothing;
    A.LastSchedDerivative = CheckBox5->isChecked();
    // graph() and the timer steps read these copies and not the buttons. Without smoothing the
    // derivative flag is forced off, as there is no derivative curve to take.
    scheduleSmoothing_ = smoothing;
    scheduleDerivative_ = smoothing != an::SmoothingNone && CheckBox5->isChecked();

    graph();

    if (BaseLoaded) {
        // The project record codes the smoothing differently from LastSchedSmoothing.
        const char* code = smoothing == an::SmoothingNone  ? "1"
                           : smoothing == an::SmoothingLsm ? "2"
                                                           : "3";
        // One curve adds four entries: column 3 with LSM, no derivative and degree 7 gives "3",
        // "2", "0", "7". AbortActionExecute() relies on this length when it cuts the log.
        ScheduleLog << QString::number(column) << QLatin1String(code)
                    << QLatin1String(CheckBox5->isChecked() ? "1" : "0") << Label11->text();
    }
    SaveProjectAction->setEnabled(true);
    // While the curve is being animated it is not complete: Undo would split it over two series.
    UndoAction->setEnabled(!Timer1->isActive() && A.SeriesSlot > 0);
}

// Draws the prepared curve into the current slot, at once or by starting Timer1. SeriesSlot moves
// on here only for a curve drawn at once; for an animated one scheduleStep() moves it at the last
// point, so until then it names the unfinished curve.
void TForm1::graph() {
    an::AnalysisState& A = Analysis;
    vortane::LineSeries* series = scheduleSeries(A.SeriesSlot);
    QString title = table().Cells(A.LastSchedColumn, 0);
    if (scheduleSmoothing_ == an::SmoothingLsm)
        title += QStringLiteral("-L");
    else if (scheduleSmoothing_ == an::SmoothingSpline)
        title += QStringLiteral("-S");
    // A column headed "Temp" smoothed by LSM is titled "Temp-L", and its derivative "d(Temp-L)".
    if (scheduleDerivative_)
        title = QStringLiteral("d(") + title + QStringLiteral(")");
    series->setTitle(title);

    if (CheckBox1->isChecked()) {
        A.PointIndex = 0;
        beginAnimationGuard(consGraph);
        // The pacer counts from here, so the time spent on preparing the curve is not made up for
        // by extra steps.
        pacer1_.restart(Timer1->interval());
        CheckBox1->setEnabled(false);
        SSAction->setEnabled(true);
        AbortAction->setEnabled(true);
        // scheduleStep() finds the end by comparing PointIndex with ValueCount. For a spline
        // PointIndex runs over the spline points, so their number has to stand in ValueCount.
        if (scheduleSmoothing_ == an::SmoothingSpline)
            A.ValueCount = A.SplinePointCount;
        Timer1->start();
        return;
    }

    if (scheduleSmoothing_ == an::SmoothingSpline) {
        if (A.ValueCount > 1) {
            // Curve and scale are chosen as a pair; scheduleStep() makes the same choice, and both
            // must change together.
            const TArray& mass = scheduleDerivative_ ? A.SplineDerivatives : A.SplineValues;
            const double scale = scheduleDerivative_ ? A.SplineDerivMaxAbs : A.SplineMaxAbs;
            const std::size_t count = A.SplinePointCount;
            // Dividing by the count leaves the last spline point just short of the right edge: of
            // 100 points the last lies at 0.99. scheduleStep() places its points by the same rule.
            const double step = 1.0 / static_cast<double>(count);
            series->addPoints(count, [&](std::size_t i) {
                return QPointF(static_cast<double>(i) * step, Normir(mass, i, scale));
            });
            A.PointIndex = count;
        }
    } else {
        const TArray* mass = &A.ColumnValues;
        double scale = A.ValueMaxAbs;
        if (scheduleSmoothing_ == an::SmoothingLsm) {
            mass = scheduleDerivative_ ? &A.LsmDerivatives : &A.LsmValues;
            scale = scheduleDerivative_ ? A.LsmDerivMaxAbs : A.LsmMaxAbs;
        }
        const std::size_t n = A.ValueCount;
        // A single value is drawn at x = 0 rather than dividing by n - 1 = 0.
        const double step = n > 1 ? 1.0 / static_cast<double>(n - 1) : 0.0;
        // Here the last value reaches the right edge: five values lie at 0, 0.25, 0.5, 0.75 and 1.
        series->addPoints(n, [&](std::size_t i) {
            return QPointF(static_cast<double>(i) * step, Normir(*mass, i, scale));
        });
        A.PointIndex = n;
    }

    A.SeriesSlot += 1;
    // SeriesSlot 6 means that all six series are taken; Clear makes room again.
    if (A.SeriesSlot > 5)
        setConstructEnabled(consGraph, false);
    ClearAction->setEnabled(true);
    setLanguageGroupEnabled(true);
    RadioButton1->setEnabled(true);
    RadioButton2->setEnabled(true);
    RadioButton3->setEnabled(true);
    UpDown2->setEnabled(RadioButton1->isChecked());
    CheckBox5->setEnabled(!RadioButton3->isChecked());
}

// Adds value i of n to the current series at the x that graph() would give it, so an unsmoothed or
// LSM curve looks the same animated or drawn at once.
void TForm1::postroenie(const TArray& mass, double obmax, std::size_t i, std::size_t n) {
    const double x = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    scheduleSeries(Analysis.SeriesSlot)->addPoint(x, Normir(mass, i, obmax));
}

// ---- animation -----------------------------------------------------------------------------

namespace {

// Nanoseconds since the first call, which starts the timer. The pacer uses only the difference
// between two readings.
qint64 steadyClock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

} // namespace

// The pacer reads the time through this pointer, so another clock can take its place if it also
// counts in nanoseconds.
qint64 (*TForm1::animationClock)() = steadyClock;

void TForm1::AnimationPacer::restart(int intervalMs) {
    anchor = animationClock();
    done = 0;
    // Kept at 1 or more because due() divides by it.
    interval = std::max(1, intervalMs);
}

// Tells how many steps to run now: the whole intervals since the anchor, less the steps already
// handed out. At 10 ms per step, 35 ms after the anchor with one step done, 3 - 1 = 2 are due.
int TForm1::AnimationPacer::due() {
    const qint64 elapsed = animationClock() - anchor;
    const qint64 steps = elapsed / (static_cast<qint64>(interval) * 1'000'000) - done;
    // A tick that comes early still runs one step, and later ticks count it as done. A long delay
    // gives at most 100 steps at a time; the rest stay owed, since done grows only by the steps
    // handed out.
    const int n = static_cast<int>(std::clamp<qint64>(steps, 1, 100));
    done += n;
    return n;
}

void TForm1::Timer1Timer() {
    // Setting the interval restarts the timer: done only when the speed changed, or every tick
    // would last its interval plus its own work.
    if (Timer1->interval() != TrackBar1->value()) {
        // Steps already counted were measured in the old interval, so the pacer needs a new anchor
        // along with the new one.
        Timer1->setInterval(TrackBar1->value());
        pacer1_.restart(Timer1->interval());
    }
    // Timer events can come a fraction of a millisecond late; the steps that fell due meanwhile
    // are run now, so 1 ms per point stays 1 ms per point.
    for (int n = pacer1_.due(); n > 0 && Timer1->isActive(); --n)
        scheduleStep();
}

// One animation step: a single value of a raw or LSM curve, or one interval's stretch of a spline.
// The last step completes the curve and stops the timer, which also ends the catch-up loop in
// Timer1Timer().
void TForm1::scheduleStep() {
    an::AnalysisState& A = Analysis;
    if (scheduleSmoothing_ != an::SmoothingSpline) {
        Label5->setText(QStringLiteral("T= ") + QString::number(A.PointIndex / 2) +
                        QStringLiteral(" s."));
        const bool lsm = scheduleSmoothing_ == an::SmoothingLsm;
        const TArray& mass = !lsm                  ? A.ColumnValues
                             : scheduleDerivative_ ? A.LsmDerivatives
                                                   : A.LsmValues;
        const double scale = !lsm                  ? A.ValueMaxAbs
                             : scheduleDerivative_ ? A.LsmDerivMaxAbs
                                                   : A.LsmMaxAbs;
        postroenie(mass, scale, A.PointIndex, A.ValueCount);
    } else {
        // With 50 spline points to an interval and two intervals to a second, 100 points make one
        // second.
        Label5->setText(QStringLiteral("T= ") + QString::number(A.PointIndex / 100) +
                        QStringLiteral(" s."));
        const TArray& mass = scheduleDerivative_ ? A.SplineDerivatives : A.SplineValues;
        const double scale = scheduleDerivative_ ? A.SplineDerivMaxAbs : A.SplineMaxAbs;
        vortane::LineSeries* series = scheduleSeries(A.SeriesSlot);
        const double count = static_cast<double>(A.SplinePointCount);
        // The 50th sub-point of each interval is skipped: the counter moves on by 50 per tick.
        for (int k = 0; k < an::SplineSubPoints - 1 && A.PointIndex < A.SplinePointCount; ++k) {
            series->addPoint(static_cast<double>(A.PointIndex) / count,
                             Normir(mass, A.PointIndex, scale));
            // The first tick draws points 0 to 48 and leaves the index at 49. The increment at the
            // end of the method steps over 49, so the next tick starts at 50.
            A.PointIndex += 1;
        }
    }
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    // Compared as signed numbers: with a ValueCount of 0 an unsigned subtraction would wrap round
    // and the animation would not end here.
    if (static_cast<long long>(A.PointIndex) >= static_cast<long long>(A.ValueCount) - 1) {
        // The slot must move on before timerend(), which sets Undo and Redo by the number of
        // complete curves.
        A.SeriesSlot += 1;
        timerend();
        // timerend() has just enabled consGraph, so a full chart has to disable it afterwards.
        if (A.SeriesSlot == 6)
            setConstructEnabled(consGraph, false);
    }
    A.PointIndex += 1;
}

// Ends an animation that is complete or aborted. The guard is released before the buttons are set,
// so the calls below act on the controls themselves and override the restored states.
void TForm1::timerend() {
    Timer1->stop();
    ProgressBar1->setValue(0);
    endAnimationGuard();
    CheckBox1->setEnabled(true);
    setConstructEnabled(consGraph, true);
    setConstructEnabled(Button5, true);
    ClearAction->setEnabled(true);
    setLanguageGroupEnabled(true);
    RadioButton1->setEnabled(true);
    RadioButton2->setEnabled(true);
    RadioButton3->setEnabled(true);
    UpDown2->setEnabled(RadioButton1->isChecked());
    CheckBox5->setEnabled(!RadioButton3->isChecked());
    SSAction->setEnabled(false);
    AbortAction->setEnabled(false);
    setConstructEnabled(RedoAction, Analysis.SeriesSlot != 6);
    // The curve is complete now: Undo may remove it.
    UndoAction->setEnabled(Analysis.SeriesSlot > 0);
}

void TForm1::SSActionExecute() {
    if (Timer1->isActive()) {
        Timer1->stop();
    } else {
        // Without a new anchor the whole pause would count as time owed, and the curve would jump
        // ahead by up to 100 steps per tick. The guard stays in force during the pause.
        pacer1_.restart(Timer1->interval());
        Timer1->start();
    }
    SSAction->setText(pauseToggled(SSAction->text()));
}

void TForm1::AbortActionExecute() {
    an::AnalysisState& A = Analysis;
    // timerend() leaves SeriesSlot alone, so it still names the unfinished curve, which is cleared
    // below.
    timerend();
    Label4->clear();
    Label5->clear();
    vortane::LineSeries* series = scheduleSeries(A.SeriesSlot);
    series->clear();
    series->setTitle(QStringLiteral(" "));
    // After an abort during a pause the caption would still read "Start"; the next animation
    // begins running and needs "Stop".
    SSAction->setText(pauseReset(SSAction->text()));
    // timerend() enabled Clear, but aborting the first curve leaves nothing to clear or undo.
    if (A.SeriesSlot == 0) {
        ClearAction->setEnabled(false);
        UndoAction->setEnabled(false);
    } else {
        UndoAction->setEnabled(true);
    }
    if (BaseLoaded) {
        // The aborted curve's record is the last one: record k keeps describing slot k.
        const qsizetype first = 4 * static_cast<qsizetype>(A.SeriesSlot);
        // With two complete curves SeriesSlot is 2, so the first eight entries stay and the four
        // of the aborted curve go.
        while (ScheduleLog.size() > first)
            ScheduleLog.removeLast();
    }
}

void TForm1::ClearActionExecute() {
    an::AnalysisState& A = Analysis;
    // SeriesSlot counts the complete curves, so the filled slots are the ones below it.
    for (int slot = A.SeriesSlot - 1; slot >= 0; --slot) {
        scheduleSeries(slot)->clear();
        scheduleSeries(slot)->setTitle(QStringLiteral(" "));
    }
    A.SeriesSlot = 0;
    setConstructEnabled(consGraph, true);
    ClearAction->setEnabled(false);
    ScheduleLog.clear();
    Label4->clear();
    Label5->clear();
    SaveProjectAction->setEnabled(false);
    UndoAction->setEnabled(false);
    setConstructEnabled(RedoAction, false);
}

// ---- small handlers ------------------------------------------------------------------------

void TForm1::TrackBar1Change() {
    Timer1->setInterval(TrackBar1->value());
    // The steps are counted afresh at the new speed, as in Timer1Timer().
    pacer1_.restart(Timer1->interval());
    Label12->setText(QString::number(TrackBar1->value()) + QStringLiteral(" ms/p"));
}

void TForm1::UpDown2MouseDown() {
    Label11->setText(QString::number(UpDown2->value()));
}

void TForm1::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    // The speed slider and the progress bar lie below the 102-pixel height, so the box grows to
    // 149 to show them.
    GroupBox2->resize(GroupBox2->width(), on ? 149 : 102);
    TrackBar1->setVisible(on);
    Label12->setVisible(on);
    ProgressBar1->setVisible(on);
    // The info group sits 48 pixels lower while the animation controls show.
    const int top = GroupBox2->y() + 102 + 6;
    GroupBox5->move(GroupBox5->x(), on ? top + 48 : top);
}

void TForm1::RadioButton1Click() {
    CheckBox5->setEnabled(true);
    UpDown2->setEnabled(true);
    // Black marks the degree as in use; the other two choices grey it.
    setTextColor(Label11, Qt::black);
}

void TForm1::RadioButton2Click() {
    CheckBox5->setEnabled(true);
    UpDown2->setEnabled(false);
    setTextColor(Label11, QColor(0x80, 0x80, 0x80));
}

void TForm1::RadioButton3Click() {
    CheckBox5->setEnabled(false);
    // A derivative needs a smoothed curve, so the tick is removed as well as the box disabled.
    CheckBox5->setChecked(false);
    UpDown2->setEnabled(false);
    setTextColor(Label11, QColor(0x80, 0x80, 0x80));
}

void TForm1::Chart1Zoom() {
    Chart1->setAxisVisible(Qt::Horizontal, false);
}

void TForm1::Chart1UndoZoom() {
    Chart1->setAxisVisible(Qt::Horizontal, true);
}

// May be called again: a chart not found is skipped, and UniqueConnection keeps a second call from
// connecting a handler twice.
void TForm1::attachScheduleZoomHandlers() {
    for (const char* name : {"Chart9", "Chart10", "Chart4", "Chart5", "Chart6", "Chart7", "Chart8"})
        if (auto* chart = findChild<vortane::Chart*>(QLatin1String(name))) {
            connect(chart, &vortane::Chart::zoomed, this, &TForm1::Chart1Zoom,
                    Qt::UniqueConnection);
            connect(chart, &vortane::Chart::zoomUndone, this, &TForm1::Chart1UndoZoom,
                    Qt::UniqueConnection);
        }
}
