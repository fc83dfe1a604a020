// The "Pseudo-phase portait" page: one column against another on Chart3, value by value at the
// same index, both smoothed alike; optionally the two as time series on Chart10 below it. Drawn at
// once or animated by Timer3.
#pragma once

#include "analysis/smoothing.h"
#include "plots/plot_construction.h"
#include "vtnum/vtnum.h"
#include "workstation/pages/animation_controls.h"
#include "workstation/pages/plot_page.h"

#include <cstddef>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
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
struct PseudoStep;
}

class PageAnimation;
class SchedulePage;

/// The Pseudo-phase portrait page (TabSheet4).
class PseudoPhasePage : public PlotPage {
    Q_OBJECT

public:
    PseudoPhasePage(Session& session, const ActionList& actions, QWidget* parent = nullptr);
    ~PseudoPhasePage() override;

    void layOut() override;

private:
    // Controls.
    QLabel* Label9 = nullptr;             ///< "X - "
    QComboBox* ComboBox3 = nullptr;       ///< X column
    QLabel* Label10 = nullptr;            ///< "Y - "
    QComboBox* ComboBox4 = nullptr;       ///< Y column
    QGroupBox* GroupBox7 = nullptr;       ///< "Smoothing"
    QRadioButton* RadioButton6 = nullptr; ///< "LSM"
    QRadioButton* RadioButton7 = nullptr; ///< "Spline"
    QLabel* Label8 = nullptr;             ///< "LSM degree"
    vortane::UpDown* UpDown1 = nullptr;   ///< least-squares degree, 1 to 10
    QLabel* Label15 = nullptr;            ///< shows UpDown1's position
    /// Construct and the animation: 93 or 138 pixels high.
    AnimationControls* GroupBox4 = nullptr;
    QPushButton* Button6 = nullptr;       ///< Construct
    QCheckBox* CheckBox3 = nullptr;       ///< "Animate"
    QPushButton* Button8 = nullptr;       ///< "Stop"
    QPushButton* Button7 = nullptr;       ///< "Abort"
    QSlider* TrackBar3 = nullptr;         ///< milliseconds per tick, 1 to 100
    QLabel* Label16 = nullptr;            ///< "50 ms/p"
    QProgressBar* ProgressBar3 = nullptr;
    vortane::Chart* Chart3 = nullptr;            ///< the pseudo-phase portrait
    vortane::LineSeries* LineSeries1 = nullptr;  ///< the portrait curve (insertion order)
    QLabel* Label22 = nullptr;                   ///< caption of the vertical (Y) axis, on Chart3
    QLabel* Label23 = nullptr;                   ///< caption of the horizontal (X) axis, on Chart3
    QLabel* Label34 = nullptr;                   ///< the X column and its largest value (red)
    QLabel* Label35 = nullptr;                   ///< the Y column and its largest value (blue)
    vortane::Chart* Chart10 = nullptr;           ///< the two time series, hidden at start
    vortane::LineSeries* LineSeries33 = nullptr; ///< red: the X column
    vortane::LineSeries* LineSeries34 = nullptr; ///< blue: the Y column
    QGroupBox* GroupBox11 = nullptr;             ///< "Properties", shown with Chart10
    QCheckBox* CheckBox8 = nullptr;              ///< "Fat portait"
    QCheckBox* CheckBox9 = nullptr;              ///< "Fat red schedule"
    QCheckBox* CheckBox10 = nullptr;             ///< "Fat blue schedule"
    QTimer* Timer3 = nullptr;                    ///< the animation clock (precise)
    // The delay portrait: X(i) against Y(i + shift).
    QLabel* ShiftLabel = nullptr;          ///< "Shift"
    QSpinBox* ShiftUpDown = nullptr;       ///< the shift in values, 0 to half the Y column
    QPushButton* SuggestButton = nullptr;  ///< sets the shift from the Y column's information
    QLabel* ShiftRuleLabel = nullptr;      ///< which rule gave the suggested shift

public:
    // The page's own state.
    /// The smoothed X column: one value per point of the portrait (the spline's sub-points are
    /// computed from its coefficients).
    plots::SmoothedCurve PseudoX;
    /// The smoothed Y column, as long as PseudoX.
    plots::SmoothedCurve PseudoY;
    /// Maxa of PseudoX: the scale of the horizontal coordinate.
    double PseudoXMaxAbs = 0.0;
    /// Maxa of PseudoY: the scale of the vertical coordinate.
    double PseudoYMaxAbs = 0.0;

    /// The animation of Timer3, TrackBar3, Label16, ProgressBar3 and Button8.
    PageAnimation* animation() const { return animation_; }

    // Handlers.
    /// Construct: reads and smooths both columns, then draws the portrait or starts Timer3.
    void Button6Click();
    /// A Timer3 tick: runs the animation steps that are due, at least one.
    void Timer3Timer();
    /// Stop/Start of the animation.
    void Button8Click();
    /// Abandons the animation: the portrait, both time series and the four captions go.
    void Button7Click();
    /// Ends a drawing: gives back the page's controls and the other pages' Construct buttons.
    void timerend2();
    void RadioButton6Click();
    void RadioButton7Click();
    void UpDown1MouseDown();
    void TrackBar3Change();
    void CheckBox3Click();
    /// "Fat portait": the portrait two pixels wide (one when unchecked).
    void CheckBox8Click();
    /// "Fat red schedule": the pen of LineSeries33.
    void CheckBox9Click();
    /// "Fat blue schedule": the pen of LineSeries34.
    void CheckBox10Click();
    /// Zooming Chart3 hides its axes and their captions.
    void Chart3Zoom();
    /// Undoing the zoom shows them again.
    void Chart3UndoZoom();

    // What the Options dialog sets.
    /// "Show 2 schedules": shows or hides Chart10 with GroupBox11 and the curve captions, then
    /// lays the page out again.
    void setSecondChartVisible(bool visible);
    /// The "Thin"/"Fat" line type of the pseudo-phase portrait: the portrait's pen 1 or 2 pixels
    /// wide, and "Fat portait" checked to match.
    void setPortraitFat(bool fat);

    /// Empties the portrait and its axis captions (a running animation is abandoned first: its
    /// curve is gone).
    void clearPortrait();
    /// The Options dialog's "Trail": animated portraits show a fading trail while they grow
    /// (from now on in a running animation too); the finished portrait is drawn as always.
    void setTrail(bool on);
    /// Whether animated portraits show a fading trail.
    bool trail() const { return trail_; }
    /// The cursor read-out of Chart3.
    vortane::PointReadout* readout() const { return readout_; }

    // What the main window and the Options dialog ask of the page.
    /// The Options dialog's "Legend": inverts the legend of Chart3.
    void toggleLegend();
    /// "Animate" checked or unchecked (its handler runs on a change).
    void setAnimated(bool animated);
    /// Zooming Chart10 acts on the Schedule chart as its own zoom does.
    void linkZoomsTo(SchedulePage& schedule);
    /// The chart that pictures and printing take from this page: Chart3.
    vortane::Chart* chart() const { return Chart3; }
    /// Sets the page as a project's record says and presses Construct; false when the page
    /// refused the columns (its box was shown).
    bool replay(const project::PseudoStep& step);
    /// Chooses the X and Y columns and the smoothing (least squares of degree, otherwise the
    /// spline), unanimated, as a user would, and presses Construct.
    void constructAtOnce(int xColumn, int yColumn, analysis::Smoothing smoothing, int degree,
                         int shift = 0);
    /// What the page's controls choose now, for a portrait drawn without Construct (following
    /// live measurements): the X and Y columns, the smoothing (Lsm or Spline), the least-squares
    /// degree and the shift in values.
    struct Choice {
        int xColumn = -1;
        int yColumn = -1;
        analysis::Smoothing smoothing = analysis::Smoothing::Lsm;
        int degree = 7;
        int shift = 0;
    };
    Choice choice() const;
    /// The portrait's series, which "Follow live" draws on.
    vortane::LineSeries* portraitSeries() const { return LineSeries1; }
    /// Titles the portrait and its axes as Construct would for the columns, smoothing and shift
    /// chosen now ("Follow live" draws without Construct).
    void showLiveCaptions();
    /// Bounds the shift by half of a followed window of rows, which the table does not hold;
    /// 0 bounds it by the table's Y column again.
    void setShiftRangeForRows(qsizetype rows);
    /// Suggest: sets the shift from the first minimum of the Y column's mutual information with
    /// itself, or the first zero of its autocorrelation, and says which rule gave it.
    void suggestShift();

signals:
    /// "Fat portait" was checked or unchecked (after the page set the pen).
    void portraitFatToggled(bool fat);

protected:
    void relabel(const LanguageText& text) override;
    QPushButton* constructButton() const override;
    QList<QComboBox*> columnChoosers() const override;

private:
    // The construction's steps.
    /// The column choosers, the smoothing and the group of Construct and the animation.
    void createColumn();
    /// Chart3 with its axis captions, Chart10.
    void createCharts();
    /// The curve captions and the line widths ("Properties").
    void createCaptions();
    /// Timer3 and its animation over the animation group, and the read-out.
    void createAnimation();
    /// The shift, Suggest and the rule's label, below the animation group.
    void createShift();
    /// The shift's texts in the interface language.
    void retranslateShift();
    /// Bounds the shift by half the rows the Y column has.
    void updateShiftRange();
    void connectHandlers();
    /// Draws point i of the portrait (Chart3, and Chart10 while it is shown).
    void drawPseudoPoint(std::size_t i);
    /// Draws the whole portrait at once.
    void drawPseudoPortrait();
    /// One step of the animation.
    void pseudoStep();

    /// The read-out's text for point k of the portrait.
    QString readoutText(std::size_t k) const;

    PageAnimation* animation_ = nullptr;
    vortane::PointReadout* readout_ = nullptr;
    /// How the portrait in PseudoX and PseudoY was drawn, with the names of its coordinates.
    struct ShownPortrait {
        QString xTitle, yTitle;
        bool spline = false;
        bool animated = false;
    } shown_;
    /// The smoothing of the running portrait.
    analysis::Smoothing pseudoSmoothing_ = analysis::Smoothing::Lsm;
    /// How far the drawn portrait pairs Y ahead of X, in points of the curves (see
    /// plots::pseudoPointShift).
    std::size_t pointShift_ = 0;
    /// The rows of a followed window bounding the shift, or 0 (see setShiftRangeForRows).
    qsizetype liveRows_ = 0;
    bool trail_ = false;
};

} // namespace vortane::workstation
