// The "Phase portrait" page: a column's smoothed derivative against its smoothed values on
// Chart2, optionally the two as time plots on Chart9, drawn at once or animated by Timer2.
#pragma once

#include "analysis/smoothing.h"
#include "common/chart/series_points.h"
#include "common/ui/fitted_label.h" // the members are used as the QLabels they are
#include "workstation/pages/animation_controls.h"
#include "workstation/pages/plot_page.h"

#include <cstddef>
#include <memory>
#include <vector>

class QCheckBox;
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
struct PhaseStep;
}

class PageAnimation;
class SchedulePage;

/// The Phase portrait page (TabSheet3).
class PhasePage : public PlotPage {
    Q_OBJECT

public:
    PhasePage(Session& session, const ActionList& actions, QWidget* parent = nullptr);
    ~PhasePage() override;

    void layOut() override;

private:
    // Controls.
    QComboBox* ComboBox2 = nullptr;       ///< the column
    QPushButton* Button5 = nullptr;       ///< Construct
    QGroupBox* GroupBox6 = nullptr;       ///< "Smoothing"
    QRadioButton* RadioButton4 = nullptr; ///< "LSM"
    QRadioButton* RadioButton5 = nullptr; ///< "Spline"
    vortane::UpDown* UpDown3 = nullptr;   ///< least-squares degree, 1 to 10
    QLabel* Label13 = nullptr;            ///< shows UpDown3's position
    QLabel* Label3 = nullptr;             ///< "LSM degree"
    /// Animation group: 84 or 125 pixels high.
    AnimationControls* GroupBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;       ///< "Animate:"
    QPushButton* Button3 = nullptr;       ///< "Stop"
    QPushButton* Button4 = nullptr;       ///< "Abort"
    QSlider* TrackBar2 = nullptr;         ///< milliseconds per step, 1 to 100
    QLabel* Label14 = nullptr;            ///< "50 ms/p"
    QProgressBar* ProgressBar2 = nullptr;
    vortane::Chart* Chart2 = nullptr;       ///< the portrait
    vortane::LineSeries* Series6 = nullptr; ///< the portrait curve (insertion order)
    /// Caption of the vertical (derivative) axis, inside Chart2 (shortened to the chart).
    vortane::FittedLabel* Label1 = nullptr;
    /// Caption of the horizontal (value) axis, inside Chart2 (shortened to the chart).
    vortane::FittedLabel* Label2 = nullptr;
    vortane::Chart* Chart9 = nullptr;            ///< "Show 2 schedules", hidden at start
    vortane::LineSeries* LineSeries32 = nullptr; ///< red: scaled values
    vortane::LineSeries* LineSeries36 = nullptr; ///< blue: scaled derivatives
    vortane::FittedLabel* Label32 = nullptr;     ///< caption of the red curve
    vortane::FittedLabel* Label33 = nullptr;     ///< caption of the blue curve
    QGroupBox* GroupBox10 = nullptr;             ///< "Properties", shown with Chart9
    QCheckBox* CheckBox4 = nullptr;              ///< "Fat portait"
    QCheckBox* CheckBox6 = nullptr;              ///< "Fat red schedule"
    QCheckBox* CheckBox7 = nullptr;              ///< "Fat blue schedule"
    /// Where the column stopped when cells below its first empty one were left unread; empty
    /// (and hidden) otherwise. Below the controls, or beside the portrait while Chart9 is shown.
    vortane::FittedLabel* ColumnStopLabel = nullptr;
    QTimer* Timer2 = nullptr; ///< the animation clock (precise)

public:
    /// The animation of Timer2, TrackBar2, Label14, ProgressBar2 and Button3.
    PageAnimation* animation() const { return animation_; }
    /// The cursor read-out of Chart2.
    vortane::PointReadout* readout() const { return readout_; }

    // Handlers.
    /// Construct: reads the chosen column, smooths it, and draws its portrait or starts Timer2.
    void Button5Click();
    /// A Timer2 tick: runs the animation steps that are due, at least one.
    void Timer2Timer();
    /// Stop/Start of the animation.
    void Button3Click();
    /// Abandons the animation.
    void Button4Click();
    void TrackBar2Change();
    void UpDown3MouseDown();
    void CheckBox2Click();
    void RadioButton4Click();
    void RadioButton5Click();
    /// "Fat portait": the pen of Series6 two pixels wide (one when unchecked).
    void CheckBox4Click();
    /// "Fat red schedule": the pen of LineSeries32.
    void CheckBox6Click();
    /// "Fat blue schedule": the pen of LineSeries36.
    void CheckBox7Click();
    /// Zooming Chart2 hides its axes and their captions.
    void Chart2Zoom();
    /// Undoing the zoom shows them again.
    void Chart2UndoZoom();
    /// Shows or hides Chart9 with its captions and GroupBox10 ("Show 2 schedules"), then lays
    /// the page out again.
    void setSecondChartVisible(bool visible);
    /// Empties the portrait and its axis captions (a running animation is abandoned first: its
    /// curve is gone).
    void clearPortrait();
    /// The Options dialog's "Trail": animated portraits show a fading trail while they grow
    /// (from now on in a running animation too); the finished portrait is drawn as always.
    void setTrail(bool on);
    /// Whether animated portraits show a fading trail.
    bool trail() const { return trail_; }

    // What the main window and the Options dialog ask of the page.
    /// The Options dialog's "Legend": inverts the legend of Chart2.
    void toggleLegend();
    /// The "Thin"/"Fat" line type of the phase portrait: Series6 1 or 2 pixels wide, and
    /// "Fat portait" checked to match.
    void setPortraitFat(bool fat);
    /// "Fat portait" checked or unchecked (its handler sets the pen on a change).
    void checkFatPortrait(bool fat);
    /// "Animate:" checked or unchecked (its handler runs on a change).
    void setAnimated(bool animated);
    /// Zooming Chart9 acts on the Schedule chart as its own zoom does.
    void linkZoomsTo(SchedulePage& schedule);
    /// The chart that pictures and printing take from this page: Chart2.
    vortane::Chart* chart() const { return Chart2; }
    /// Sets the page as a project's record says and presses Construct; false when the page
    /// refused the column (its box was shown).
    bool replay(const project::PhaseStep& step);
    /// Chooses column and the smoothing (least squares of degree, otherwise the spline),
    /// unanimated, as a user would, and presses Construct.
    void constructAtOnce(int column, analysis::Smoothing smoothing, int degree);
    /// What the page's controls choose now, for a portrait drawn without Construct (following
    /// live measurements): the column, the smoothing (Lsm or Spline) and the least-squares degree.
    struct Choice {
        int column = -1;
        analysis::Smoothing smoothing = analysis::Smoothing::Lsm;
        int degree = 7;
    };
    Choice choice() const;
    /// The portrait's series, which "Follow live" draws on.
    vortane::LineSeries* portraitSeries() const { return Series6; }
    /// Titles the portrait and its axes as Construct would for the column and smoothing chosen
    /// now ("Follow live" draws without Construct).
    void showLiveCaptions();

signals:
    /// "Fat portait" was checked or unchecked (after the page set the pen).
    void portraitFatToggled(bool fat);

protected:
    void relabel(const LanguageText& text) override;
    QPushButton* constructButton() const override;
    QList<QComboBox*> columnChoosers() const override;

private:
    // The construction's steps.
    void createColumn();
    /// Chart2 with its axis captions, Chart9.
    void createCharts();
    /// The curve captions, the line widths ("Properties") and the stop note.
    void createCaptions();
    /// Timer2 and its animation over the animation group, and the read-out.
    void createAnimation();
    void connectHandlers();
    /// Draws point i of the portrait (Chart2, and Chart9 while it is shown).
    void drawPhasePoint(std::size_t i);
    /// One step of the animation.
    void phaseStep();
    /// Stacks the left column's controls from the top; the stop note under them, or beside the
    /// portrait while Chart9 is shown.
    void placeColumn();
    /// The captions as wide as their texts, but no wider than the room left: the axis captions
    /// in Chart2, the curve captions on the page.
    void fitCaptions();
    /// Construct needs a column to choose: after a failed open there is none.
    bool haveColumns() const;

    /// The read-out's text for point k of the portrait.
    QString readoutText(std::size_t k) const;

    PageAnimation* animation_ = nullptr;
    vortane::PointReadout* readout_ = nullptr;
    /// What the portrait was drawn from: the smoothed values and derivatives, and how.
    struct ShownPortrait {
        std::shared_ptr<const std::vector<double>> values, derivatives;
        vortane::SharedSource valueSource, derivativeSource; ///< the spline's, computed
        bool spline = false;
        bool animated = false;
    } shown_;
    /// The choice of the running portrait.
    analysis::Smoothing phaseSmoothing_ = analysis::Smoothing::Lsm;
    bool trail_ = false;
};

} // namespace vortane::workstation
