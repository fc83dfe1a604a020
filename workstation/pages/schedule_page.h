// The "Schedule" page: up to six time plots of columns on Chart1, drawn at once or animated by
// Timer1, with Stop/Start, Abort and Clear.
#pragma once

#include "analysis/smoothing.h"
#include "common/chart/series_points.h"
#include "common/ui/fitted_label.h" // the members are used as the QLabels they are
#include "vtnum/vtnum.h"
#include "workstation/pages/animation_controls.h"
#include "workstation/pages/plot_page.h"

#include <array>
#include <cstddef>
#include <memory>

class QCheckBox;
class QMenu;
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
class PointReadout;
class UpDown;
} // namespace vortane

namespace vortane::workstation {

namespace project {
struct ScheduleStep;
}

class PageAnimation;

/// The Schedule page (TabSheet2).
class SchedulePage : public PlotPage {
    Q_OBJECT

public:
    SchedulePage(Session& session, const ActionList& actions, QWidget* parent = nullptr);
    ~SchedulePage() override;

    void layOut() override;

private:
    // Controls.
    QComboBox* ComboBox1 = nullptr;       ///< the column
    QPushButton* consGraph = nullptr;     ///< Construct
    QPushButton* BClear = nullptr;        ///< bound to ClearAction
    QGroupBox* GroupBox5 = nullptr;       ///< "Smoothing"
    QRadioButton* RadioButton1 = nullptr; ///< "LSM"
    QRadioButton* RadioButton2 = nullptr; ///< "Spline"
    QRadioButton* RadioButton3 = nullptr; ///< "No"
    vortane::UpDown* UpDown2 = nullptr;   ///< least-squares degree, 1 to 10
    QLabel* Label11 = nullptr;            ///< shows UpDown2's position
    QCheckBox* CheckBox5 = nullptr;       ///< "Derivative"
    /// Animation group: 84 or 125 pixels high.
    AnimationControls* GroupBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;       ///< "Animate:"
    QPushButton* BStartStop = nullptr;    ///< bound to SSAction
    QPushButton* Button1 = nullptr;       ///< bound to AbortAction
    QSlider* TrackBar1 = nullptr;         ///< milliseconds per step, 1 to 100
    QLabel* Label12 = nullptr;            ///< "50 ms/p"
    QProgressBar* ProgressBar1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;         ///< "Schedule info"
    vortane::FittedLabel* Label4 = nullptr; ///< column maximum (a long name shortened)
    QLabel* Label5 = nullptr;               ///< duration
    /// Where the column stopped when cells below its first empty one were left unread; empty
    /// otherwise.
    vortane::FittedLabel* ColumnStopLabel = nullptr;
    vortane::Chart* Chart1 = nullptr;
    /// The six curve slots of Chart1, in slot order: red, orange, green, black, blue, fuchsia.
    vortane::LineSeries* Series1 = nullptr;
    vortane::LineSeries* Series7 = nullptr;
    vortane::LineSeries* Series2 = nullptr;
    vortane::LineSeries* Series3 = nullptr;
    vortane::LineSeries* Series4 = nullptr;
    vortane::LineSeries* Series5 = nullptr;
    QTimer* Timer1 = nullptr; ///< the animation clock (precise, 1 ms resolution)

public:
    /// The animation of Timer1, TrackBar1, Label12, ProgressBar1 and SSAction.
    PageAnimation* animation() const { return animation_; }
    /// The Chart1 series of a slot (0..5).
    vortane::LineSeries* scheduleSeries(int slot) const;
    /// The cursor read-out of Chart1.
    vortane::PointReadout* readout() const { return readout_; }

    // Handlers.
    /// Construct: reads the chosen column, smooths it, and draws it or starts its animation.
    void consGraphClick();
    /// Draws the curve at once or starts Timer1 (called by consGraphClick).
    void graph();
    /// Adds point i of mass to the current series at x = i / (n - 1) (0 for n = 1).
    void postroenie(const TArray& mass, double obmax, std::size_t i, std::size_t n);
    /// A Timer1 tick: runs the animation steps that are due, at least one.
    void Timer1Timer();
    /// Ends the animation (also used by Abort).
    void timerend();
    /// Stop/Start of the animation.
    void SSActionExecute();
    /// Abandons the animated curve.
    void AbortActionExecute();
    /// Removes every curve.
    void ClearActionExecute();
    /// Removes the newest complete curve and its record; Redo may bring back the last one.
    void UndoActionExecute();
    /// Draws the schedule constructed last again, at once, into the next free slot (once).
    void RedoActionExecute();
    void TrackBar1Change();
    void UpDown2MouseDown();
    void CheckBox1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    /// Zooming Chart1 (or a chart of another page connected to it) hides Chart1's horizontal
    /// axis.
    void Chart1Zoom();
    /// Undoing the zoom shows Chart1's horizontal axis again.
    void Chart1UndoZoom();

    // What the main window and the Options dialog ask of the page.
    /// The Options dialog's "3D": inverts the 3D view of Chart1.
    void toggleView3D();
    /// The Options dialog's "Legend": inverts the legend of Chart1.
    void toggleLegend();
    /// The "Thin"/"Fat" line type: the six series of Chart1 width pixels wide.
    void setLineWidth(int width);
    /// The caption of Construct (it tells the interface language).
    QString constructCaption() const;
    /// "Animate:" checked or unchecked (its handler runs on a change).
    void setAnimated(bool animated);
    /// "Derivative" checked or unchecked.
    void setDerivative(bool derivative);
    /// Chart1's context menu is menu.
    void setChartMenu(QMenu* menu);
    /// The chart that pictures and printing take from this page: Chart1.
    vortane::Chart* chart() const { return Chart1; }
    /// Sets the page as a project's record says and presses Construct; false when the page
    /// refused the column (its box was shown).
    bool replay(const project::ScheduleStep& step);
    /// Chooses column and the smoothing (least squares of degree, the spline, or none), with or
    /// without the derivative, unanimated, as a user would, and presses Construct.
    void constructAtOnce(int column, analysis::Smoothing smoothing, int degree, bool derivative);
    /// What the page's controls choose now, for a curve drawn without Construct (following live
    /// measurements): the column, the smoothing and the least-squares degree.
    struct Choice {
        int column = -1;
        analysis::Smoothing smoothing = analysis::Smoothing::None;
        int degree = 7;
        bool operator==(const Choice&) const = default;
    };
    Choice choice() const;
    /// The series of the first curve slot, which "Follow live" draws on.
    vortane::LineSeries* firstSeries() const { return Series1; }

protected:
    void relabel(const LanguageText& text) override;
    QPushButton* constructButton() const override;
    QList<QComboBox*> columnChoosers() const override;
    /// Six curves fill Chart1.
    bool constructionsFull() const override;

private:
    // The construction's steps.
    void createColumn();
    void createChart();
    /// Timer1 and its animation over the animation group, and the read-out.
    void createAnimation();
    void connectHandlers();
    /// The Language group, the smoothing buttons and what depends on them come back.
    void giveBackChoices();
    /// One step of the animation: one point (49 of a spline), the labels, the end.
    void scheduleStep();
    /// What the animation's steps did since its last frame, shown: the time label, the segments.
    void showAnimationFrame();
    /// Stacks the left column's controls from the top (the animation group as CheckBox1 wants
    /// it), then "Schedule info" below the room the animation group takes at its tallest.
    void placeColumn();
    /// Stacks the lines of "Schedule info" as their texts need them.
    void placeInfoLines();
    /// Construct needs a column to choose: after a failed open there is none.
    bool haveColumns() const;

    /// The read-out's text for point k of the curve in slot.
    QString readoutText(int slot, std::size_t k) const;

    PageAnimation* animation_ = nullptr;
    vortane::PointReadout* readout_ = nullptr;
    /// What the curve of each slot was drawn from: the array, and the count that x = index /
    /// count places its elements by (n - 1 values apart, or the spline's sub-points).
    struct ShownCurve {
        std::shared_ptr<const TArray> values;
        vortane::SharedSource source; ///< the spline's sub-points, computed
        double spacing = 0.0;
        bool spline = false;
    };
    std::array<ShownCurve, 6> shown_;
    /// The choices of the running curve (read by every tick).
    analysis::Smoothing scheduleSmoothing_ = analysis::Smoothing::None;
    bool scheduleDerivative_ = false;
    /// The seconds the time label is to show at the animation's next frame (-1: none new).
    long long frameSeconds_ = -1;
};

} // namespace vortane::workstation
