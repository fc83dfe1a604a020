// The "5 Schedules" page: up to five columns on five stacked charts, animated together (Timer4 one
// value per tick, Timer5 one spline interval per tick), each chart with its column's name and
// largest value beside it.
#pragma once

#include "analysis/smoothing.h"
#include "plots/plot_construction.h"
#include "common/ui/fitted_label.h" // the property labels are used as the QLabels they are
#include "vtnum/vtnum.h"
#include "workstation/pages/animation_controls.h"
#include "workstation/pages/plot_page.h"

#include <array>
#include <cstddef>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

namespace vortane {
class Chart;
class LineSeries;
class UpDown;
} // namespace vortane

namespace vortane::workstation {

class PageAnimation;
class SchedulePage;

/// The 5 Schedules page (TabSheet5).
class FiveSchedulesPage : public PlotPage {
    Q_OBJECT

public:
    FiveSchedulesPage(Session& session, const ActionList& actions, QWidget* parent = nullptr);
    ~FiveSchedulesPage() override;

    void layOut() override;

    /// Left edge of the five charts: 204 leaves the property labels visible, 139 covers them.
    int FiveChartsLeft = 204;

private:
    // Controls.
    /// The column choosers of charts 1 to 5 (item 0 = no column).
    QComboBox* ComboBox5 = nullptr;
    QComboBox* ComboBox6 = nullptr;
    QComboBox* ComboBox7 = nullptr;
    QComboBox* ComboBox8 = nullptr;
    QComboBox* ComboBox9 = nullptr;
    QGroupBox* GroupBox8 = nullptr;        ///< "Smoothing"
    QRadioButton* RadioButton8 = nullptr;  ///< "No"
    QRadioButton* RadioButton9 = nullptr;  ///< "LSM"
    QRadioButton* RadioButton10 = nullptr; ///< "Spline"
    /// Degree, Construct and the animation.
    AnimationControls* GroupBox9 = nullptr;
    QLabel* Label17 = nullptr;             ///< "LSM degree"
    vortane::UpDown* UpDown4 = nullptr;    ///< least-squares degree, 1 to 10
    QLabel* Label19 = nullptr;             ///< shows UpDown4's position
    QPushButton* Button9 = nullptr;        ///< Construct
    QPushButton* Button10 = nullptr;       ///< "Stop"
    QPushButton* Button11 = nullptr;       ///< "Abort"
    QLabel* Label18 = nullptr;             ///< "Animate"
    QSlider* TrackBar4 = nullptr;          ///< milliseconds per tick, 1 to 100
    QLabel* Label21 = nullptr;             ///< "50 ms/p"
    QProgressBar* ProgressBar4 = nullptr;
    QLabel* Label20 = nullptr; ///< the elapsed time, "T= 0 s."
    /// Property label pairs beside the five charts: Label6/7, 24/25, 26/27, 28/29, 30/31; the
    /// first of a pair names the column, the second gives its largest value.
    /// A text too wide for its label is shown in a smaller font, or shortened with the whole text
    /// as its tool tip.
    vortane::FittedLabel* Label6 = nullptr;
    vortane::FittedLabel* Label7 = nullptr;
    vortane::FittedLabel* Label24 = nullptr;
    vortane::FittedLabel* Label25 = nullptr;
    vortane::FittedLabel* Label26 = nullptr;
    vortane::FittedLabel* Label27 = nullptr;
    vortane::FittedLabel* Label28 = nullptr;
    vortane::FittedLabel* Label29 = nullptr;
    vortane::FittedLabel* Label30 = nullptr;
    vortane::FittedLabel* Label31 = nullptr;
    /// The five stacked charts, each with six series of which chart k draws into series k.
    vortane::Chart* Chart4 = nullptr;
    vortane::Chart* Chart5 = nullptr;
    vortane::Chart* Chart6 = nullptr;
    vortane::Chart* Chart7 = nullptr;
    vortane::Chart* Chart8 = nullptr;
    QTimer* Timer4 = nullptr; ///< the point animation ("No", "LSM")
    QTimer* Timer5 = nullptr; ///< the spline animation

public:
    // The page's own state.
    /// The values each chart is drawn from: the column, its least-squares fit or its spline
    /// sub-points, computed from its coefficients.
    std::array<plots::SmoothedCurve, 5> FiveCurves;
    /// The running animation is the spline one (Timer5).
    bool FiveSplineMode = false;

    /// The five charts from the top.
    std::array<vortane::Chart*, 5> charts() const {
        return {Chart4, Chart5, Chart6, Chart7, Chart8};
    }
    /// The curve of chart k (0..4): its series k.
    vortane::LineSeries* curve(int k) const;
    /// The column chooser of chart k (0..4).
    QComboBox* chooser(int k) const;
    /// The property labels of chart k (0..4): the name's, then the value's.
    std::array<QLabel*, 2> propertyLabels(int k) const;
    /// The animation of Timer4 (one value per tick).
    PageAnimation* pointAnimation() const { return pointAnimation_; }
    /// The animation of Timer5 (one spline interval per tick).
    PageAnimation* splineAnimation() const { return splineAnimation_; }

    // Handlers.
    /// Construct: reads and smooths the chosen columns and starts Timer4 or Timer5.
    void Button9Click();
    /// A Timer4 tick: one value of every curve (the steps that are due, at least one).
    void Timer4Timer();
    /// A Timer5 tick: one spline interval, all 50 sub-points, of every curve.
    void Timer5Timer();
    /// Stop/Start of the running animation.
    void Button10Click();
    /// Abandons the animation: curves, property labels and time are emptied.
    void Button11Click();
    /// Stops timer and gives back the page's controls and the other pages' Construct buttons.
    void t45e(QTimer* timer);
    /// Empties the ten property labels.
    void g5abort();
    /// Clicks on the property labels of charts 1 to 5: the column's name and largest value in a
    /// message.
    void Label7Click();
    void Label25Click();
    void Label27Click();
    void Label29Click();
    void Label30Click();
    void RadioButton8Click();
    void RadioButton9Click();
    void RadioButton10Click();
    void UpDown4MouseDown();
    /// Both timers take the new speed at once.
    void TrackBar4Change();

    // What the Options dialog sets.
    /// The "Thin"/"Fat" line type: the curve of every chart 1 or 2 pixels wide.
    void setLineWidth(int width);
    /// "Show time": the time label shown or hidden.
    void setTimeShown(bool shown);
    /// "Schedules properties": the charts start at 204 (the property labels show) or at 139
    /// (they are covered); the page is laid out again.
    void setPropertiesShown(bool shown);

    // What the main window asks of the page.
    /// Zooming any of the five charts acts on the Schedule chart as its own zoom does.
    void linkZoomsTo(SchedulePage& schedule);
    /// Where the property labels begin: the left edge of the page's picture.
    int propertiesLeft() const;
    /// Chooses the columns of the five charts (-1: none) and the smoothing (least squares of
    /// degree, the spline, or none) as a user would, and presses Construct.
    void constructWith(const std::array<int, 5>& columns, analysis::Smoothing smoothing,
                       int degree);
    /// Ticks the running animation until it ends.
    void runAnimationToEnd();

protected:
    void relabel(const LanguageText& text) override;
    QPushButton* constructButton() const override;
    QList<QComboBox*> columnChoosers() const override;
    bool choosersOfferNoColumn() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The construction's steps.
    /// The column choosers, the smoothing, the animation group and the time label.
    void createColumn();
    /// The two labels of each chart: its curve's name and maximum.
    void createPropertyLabels();
    void createCharts();
    /// Timer4 and Timer5 and their animations over the animation group.
    void createAnimations();
    void connectHandlers();
    /// Draws points from .. from + count - 1 of chart k's curve (those its values reach).
    void drawFivePoints(int k, std::size_t from, std::size_t count);
    /// One step of the point animation.
    void pointStep();
    /// One step of the spline animation.
    void splineStep();
    /// What the animation's ticks did since its last frame, shown: the time label, the segments.
    void showAnimationFrame();
    /// Shows the message of a property label pair.
    void showProperties(int k);
    /// The chosen item of chooser k: a typed text that names no item means none (0).
    int chosenItem(int k) const;

    PageAnimation* pointAnimation_ = nullptr;
    PageAnimation* splineAnimation_ = nullptr;
    /// Which charts have a curve in the running animation (their choosers may change meanwhile).
    std::array<bool, 5> active_{};
    /// The length of the longest curve: the animation runs until it ends.
    std::size_t longest_ = 0;
    /// The seconds the time label is to show at the animation's next frame (-1: none new).
    long long frameSeconds_ = -1;
};

} // namespace vortane::workstation
