// The "Phase portrait" page: a column's smoothed derivative against its smoothed values on Chart2,
// optionally the two as time plots on Chart9, drawn at once or animated by Timer2.
#include "workstation/main_form.h"

#include "common/chart/chart.h"
#include "common/number_text.h"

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
#include <cmath>

namespace an = vortane::analysis;

namespace {

// Changes a copy of the label's own palette, so its other colours stay as they are. setColor
// without a colour group sets the role for the active, inactive and disabled states alike.
void setTextColor(QLabel* label, QColor color) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

// Bounds of a curve that is constant up to rounding (the derivative of a straight line) are made
// equal: scaled between them, the rounding noise would fill the whole -1..1 band.
void settleBounds(double& upper, double& lower) {
    // The limit is relative to the larger bound, so a curve of tiny values with a real spread is
    // kept: bounds 2e-12 and 1e-12 differ by far more than 2e-22. Bounds of 2.0000000000001 and 2
    // differ by about 1e-13, under 2e-10, and become equal.
    const double size = std::max(std::abs(upper), std::abs(lower));
    if (upper - lower <= 1e-10 * size)
        lower = upper;
}

} // namespace

// Draws one point from the arrays that phaseSmoothing_ selects, not from the radio buttons.
// Button5Click must have filled those arrays and RangeMax/RangeMin first.
void TForm1::drawPhasePoint(std::size_t i) {
    const an::AnalysisState& A = Analysis;
    const bool lsm = phaseSmoothing_ == an::SmoothingLsm;
    const TArray& values = lsm ? A.LsmValues : A.SplineValues;
    const TArray& derivatives = lsm ? A.LsmDerivatives : A.SplineDerivatives;
    Series6->addPoint(Normir(values, i, lsm ? A.LsmMaxAbs : A.SplineMaxAbs),
                      Normir(derivatives, i, lsm ? A.LsmDerivMaxAbs : A.SplineDerivMaxAbs));
    // isHidden() tests only whether the chart itself was switched off. isVisible() would also be
    // false while a parent widget is not shown, and points would be lost then.
    if (!Chart9->isHidden()) {
        // The x position is the number of points already in the series, not i, so the curve stays
        // evenly spaced when phaseStep skips an index.
        LineSeries32->addPoint(static_cast<double>(LineSeries32->count()),
                               NormirMM(values, i, A.RangeMax[0], A.RangeMin[0]));
        LineSeries36->addPoint(static_cast<double>(LineSeries36->count()),
                               NormirMM(derivatives, i, A.RangeMax[1], A.RangeMin[1]));
    }
}

// Reads the column, smooths it, then draws the portrait at once or leaves the drawing to Timer2.
// The old curves are cleared only after both the reading and the smoothing have succeeded.
void TForm1::Button5Click() {
    an::AnalysisState& A = Analysis;
    Chart2->undoZoom();
    Timer2->setInterval(TrackBar2->value());

    A.NoNumberFlag = false;
    const int column = ComboBox2->currentIndex();
    if (!CM(column)) {
        setLanguageGroupEnabled(true);
        return;
    }

    // Disabling a radio button keeps its checked state, so the choice can still be read below. For
    // an animation both stay disabled until phaseStep finishes or Button4Click aborts.
    RadioButton4->setEnabled(false);
    RadioButton5->setEnabled(false);
    const bool lsm = RadioButton4->isChecked();
    // A column too short for the smoothing is refused with its message; the page comes back.
    if (lsm ? !mnk(UpDown3->value()) : !spline()) {
        RadioButton4->setEnabled(true);
        RadioButton5->setEnabled(true);
        setLanguageGroupEnabled(true);
        return;
    }
    // Kept for the ticks, which must go on reading the arrays of this smoothing.
    phaseSmoothing_ = lsm ? an::SmoothingLsm : an::SmoothingSpline;
    // Taken before the animated branch may overwrite ValueCount. n counts the column's values,
    // points counts what is drawn, and the two differ for a spline.
    const std::size_t n = A.ValueCount;
    const std::size_t points = lsm ? n : A.SplinePointCount;
    ProgressBar2->setMaximum(static_cast<int>(std::min<std::size_t>(points, INT_MAX)));

    Series6->clear();
    QString title = table().Cells(column, 0);
    // This maximum is that of the unsmoothed column, while RangeMax[0] below is that of the
    // smoothed values.
    Label32->setText(title + QStringLiteral(" max= ") +
                     vortane::FloatToStr(Maxm(A.ColumnValues, n)));
    Label33->setText(QStringLiteral("d(") + title + QStringLiteral(")"));
    const TArray& values = lsm ? A.LsmValues : A.SplineValues;
    const TArray& derivatives = lsm ? A.LsmDerivatives : A.SplineDerivatives;
    // Extended only after Label32 and Label33 are set: for a column "T" they show "T" and "d(T)",
    // while Label2 and Label1 show "T-LSM" and "d(T-LSM)".
    title += lsm ? QStringLiteral("-LSM") : QStringLiteral("-Spline");
    Chart9->setFixedRange(Qt::Horizontal, 0.0, static_cast<double>(points));
    // Index 0 holds the bounds of the values and index 1 those of the derivative. Both drawing
    // paths scale Chart9's curves by them, so they must be final before the first point.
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
        beginAnimationGuard(Button5);
        UpDown3->setEnabled(false);
        CheckBox2->setEnabled(false);
        Button3->setEnabled(true);
        Button4->setEnabled(true);
        // phaseStep ends by comparing PointIndex with ValueCount, so for a spline ValueCount has
        // to count the spline's points instead of the column's values.
        if (!lsm)
            A.ValueCount = A.SplinePointCount;
        pacer2_.restart(Timer2->interval());
        Timer2->start();
    } else {
        const bool second = !Chart9->isHidden();
        // The same scales as in drawPhasePoint, so the portrait has the same proportions whether
        // it is animated or not.
        const double vScale = lsm ? A.LsmMaxAbs : A.SplineMaxAbs;
        const double dScale = lsm ? A.LsmDerivMaxAbs : A.SplineDerivMaxAbs;
        Series6->addPoints(points, [&](std::size_t i) {
            return QPointF(Normir(values, i, vScale), Normir(derivatives, i, dScale));
        });
        if (second) {
            LineSeries32->addPoints(points, [&](std::size_t i) {
                return QPointF(static_cast<double>(i),
                               NormirMM(values, i, A.RangeMax[0], A.RangeMin[0]));
            });
            LineSeries36->addPoints(points, [&](std::size_t i) {
                return QPointF(static_cast<double>(i),
                               NormirMM(derivatives, i, A.RangeMax[1], A.RangeMin[1]));
            });
        }
        A.PointIndex = points;
        setLanguageGroupEnabled(true);
        RadioButton4->setEnabled(true);
        RadioButton5->setEnabled(true);
    }

    // Recorded for an animation too, as soon as it has started. The degree is read back from
    // Label13, which UpDown3MouseDown fills, and is stored for a spline as well.
    A.PhaseDone = true;
    A.PhaseColumn = column;
    A.PhaseSmoothing = phaseSmoothing_;
    A.PhaseDegree = Label13->text().toInt();
    SaveProjectAction->setEnabled(true);
}

void TForm1::Timer2Timer() {
    // Setting the interval restarts the timer: only when the speed changed.
    if (Timer2->interval() != TrackBar2->value()) {
        Timer2->setInterval(TrackBar2->value());
        pacer2_.restart(Timer2->interval());
    }
    // phaseStep stops Timer2 at the last point, so the test drops the steps left over: if three
    // are due and the first one finishes the curve, the other two are not run.
    for (int n = pacer2_.due(); n > 0 && Timer2->isActive(); --n)
        phaseStep();
}

void TForm1::phaseStep() {
    an::AnalysisState& A = Analysis;
    if (phaseSmoothing_ == an::SmoothingSpline) {
        // Draws SplineSubPoints - 1 points, and the increment at the end of the method passes over
        // one more. With a SplineSubPoints of 50, a step from 0 draws 0 to 48 and leaves the index
        // at 50.
        for (int k = 0; k < an::SplineSubPoints - 1 && A.PointIndex < A.SplinePointCount; ++k) {
            drawPhasePoint(A.PointIndex);
            A.PointIndex += 1;
        }
    } else {
        drawPhasePoint(A.PointIndex);
    }
    ProgressBar2->setValue(static_cast<int>(std::min<std::size_t>(A.PointIndex, INT_MAX)));
    // For five least-squares values the step at index 4 draws the last point and ends the run. The
    // signed types matter: with a count of 0 an unsigned subtraction would wrap to a huge number
    // and the end would not be reached.
    if (static_cast<long long>(A.PointIndex) >= static_cast<long long>(A.ValueCount) - 1) {
        Timer2->stop();
        endAnimationGuard();
        // Chart1 has six curve slots, 0 to 5. A SeriesSlot of 6 means none is free, so the
        // schedule's Construct stays disabled.
        setConstructEnabled(consGraph, A.SeriesSlot != 6);
        Button3->setEnabled(false);
        Button4->setEnabled(false);
        // The degree applies to least squares only, so it comes back only if that smoothing is
        // chosen.
        UpDown3->setEnabled(RadioButton4->isChecked());
        setConstructEnabled(Button5, true);
        setConstructEnabled(Button6, true);
        CheckBox2->setEnabled(true);
        setLanguageGroupEnabled(true);
        RadioButton4->setEnabled(true);
        RadioButton5->setEnabled(true);
        ProgressBar2->setValue(0);
    }
    A.PointIndex += 1;
}

// Pausing leaves PointIndex and the curves untouched, so the next click carries on from the same
// point. The pacer is restarted with the timer so that pacing begins anew after the pause.
void TForm1::Button3Click() {
    if (Timer2->isActive()) {
        Timer2->stop();
    } else {
        pacer2_.restart(Timer2->interval());
        Timer2->start();
    }
    Button3->setText(pauseToggled(Button3->text()));
}

// Works for a running and a paused animation, since stopping an inactive timer does nothing.
// PointIndex is left alone because Button5Click sets it to 0 for the next animation.
void TForm1::Button4Click() {
    Timer2->stop();
    endAnimationGuard();
    LineSeries32->clear();
    LineSeries36->clear();
    Series6->clear();
    Series6->setTitle(QStringLiteral(" "));
    Label1->clear();
    Label2->clear();
    Label32->clear();
    Label33->clear();
    // The abort may come during a pause, when Button3Click has already switched the caption.
    Button3->setText(pauseReset(Button3->text()));
    UpDown3->setEnabled(RadioButton4->isChecked());
    setConstructEnabled(Button5, true);
    setConstructEnabled(Button6, true);
    setLanguageGroupEnabled(true);
    CheckBox2->setEnabled(true);
    RadioButton4->setEnabled(true);
    RadioButton5->setEnabled(true);
    ProgressBar2->setValue(0);
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    setConstructEnabled(consGraph, Analysis.SeriesSlot != 6);
}

// Timer2 and the pacer must share one interval, so both are changed here.
void TForm1::TrackBar2Change() {
    Timer2->setInterval(TrackBar2->value());
    pacer2_.restart(Timer2->interval());
    Label14->setText(QString::number(TrackBar2->value()) + QStringLiteral(" ms/p"));
}

void TForm1::UpDown3MouseDown() {
    Label13->setText(QString::number(UpDown3->value()));
}

void TForm1::CheckBox2Click() {
    const bool on = CheckBox2->isChecked();
    GroupBox1->resize(GroupBox1->width(), on ? 142 : 94);
    TrackBar2->setVisible(on);
    Label14->setVisible(on);
    ProgressBar2->setVisible(on);
}

void TForm1::RadioButton4Click() {
    setTextColor(Label13, Qt::black);
    setTextColor(Label3, Qt::black);
    UpDown3->setEnabled(true);
}

void TForm1::RadioButton5Click() {
    setTextColor(Label13, QColor(0x80, 0x80, 0x80));
    setTextColor(Label3, QColor(0x80, 0x80, 0x80));
    UpDown3->setEnabled(false);
}

void TForm1::CheckBox4Click() {
    // The Options dialog's Thin/Fat pair of the phase portrait sets this pen once it exists.
    Series6->setPenWidth(CheckBox4->isChecked() ? 2 : 1);
}

void TForm1::CheckBox6Click() {
    LineSeries32->setPenWidth(CheckBox6->isChecked() ? 2 : 1);
}

void TForm1::CheckBox7Click() {
    LineSeries36->setPenWidth(CheckBox7->isChecked() ? 2 : 1);
}

void TForm1::Chart2Zoom() {
    Chart2->setAxisVisible(Qt::Horizontal, false);
    Chart2->setAxisVisible(Qt::Vertical, false);
    // The labels are hidden, not cleared, so Chart2UndoZoom can show them again with their texts.
    Label1->hide();
    Label2->hide();
}

void TForm1::Chart2UndoZoom() {
    Chart2->setAxisVisible(Qt::Horizontal, true);
    Chart2->setAxisVisible(Qt::Vertical, true);
    Label1->show();
    Label2->show();
}

// Chart9's hidden state is also the switch that drawPhasePoint and Button5Click test before adding
// to its two curves. The layout runs last, when the new visibility is in place.
void TForm1::setPhaseSecondChartVisible(bool visible) {
    Chart9->setVisible(visible);
    GroupBox10->setVisible(visible);
    Label32->setVisible(visible);
    Label33->setVisible(visible);
    FormResize();
}

// Button4 is enabled from the start of an animation to its end or abort, pauses included. Testing
// Timer2 instead would miss a paused one.
void TForm1::ClearC2C3() {
    // The portrait being animated is the one emptied here: the animation ends with it.
    if (Button4->isEnabled())
        Button4Click();
    Series6->clear();
    Series6->setTitle(QStringLiteral(" "));
    // Chart3 is looked up by name and may be absent or have no series, so both are checked before
    // series 0 is used.
    if (auto* chart3 = findChild<vortane::Chart*>(QStringLiteral("Chart3"));
        chart3 && chart3->seriesCount() > 0) {
        chart3->series(0)->clear();
        chart3->series(0)->setTitle(QStringLiteral(" "));
    }
    Label1->clear();
    Label2->clear();
    if (Label22)
        Label22->clear();
    if (Label23)
        Label23->clear();
}
