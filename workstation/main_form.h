// The workstation's main window: tool bar, menus, the five pages, the data base grid and the
// commands that open a data base. The pages' own work lives in their own files (see the sections
// below); every component keeps its design name as member name and Qt object name.
#pragma once

#include "common/table_store.h"
#include "workstation/analysis/analysis_state.h"

#include <QMainWindow>
#include <QStringList>
#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTimer;
class QToolBar;

namespace vortane {
class Chart;
class LineSeries;
class TableModel;
} // namespace vortane

/// The main window of vortane_system (Form1).
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    /// Builds the window and runs FormCreate with the given command-line arguments (without the
    /// program name; only the first is used).
    explicit TForm1(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    /// The table behind StringGrid1 (column, row from 0; row 0 holds the headers).
    vortane::TableStore& table() { return table_; }
    const vortane::TableStore& table() const { return table_; }
    /// The grid's model; wrap changes of table() in beginTableChange()/endTableChange().
    vortane::TableModel* gridModel() const { return gridModel_; }
    /// Announces a wholesale change of table() to the grid (pair with endTableChange()).
    void beginTableChange();
    /// Ends a change begun with beginTableChange(); the grid shows the new table.
    void endTableChange();

    /// Opens a data base with the reader of the open dialog's filter index (1 workbook, 2 .vsdb,
    /// 3 .txt): steps 2 to 12 of the Open command. Returns false when reading failed (the error
    /// box was shown).
    bool openDataBase(const QString& fileName, int filterIndex);
    /// Appends the header row to the nine column combo boxes and selects item 0 in each.
    void ZapolnenieComboboxov();
    /// Re-runs the layout rules of the plot pages (also called after toggling charts/tool bar).
    void FormResize();
    /// The first-show steps: stored settings and interface language.
    void FormShow();

    /// The window caption before anything is opened.
    static QString designCaption();

    // ---- Shared state of the window (start-up and data base import) ----
    /// A data base or project is loaded (also set by a file given on the command line).
    bool BaseLoaded = false;
    /// Schedule records kept for project files; replaced by a new list at every open.
    QStringList ScheduleLog;
    /// Full path of the current project file; empty when none.
    QString ProjectFileName;
    /// Interface language code from the settings ("Eng", "Rus" or empty).
    QString InterfaceLanguage;
    /// Left edge of the five charts of the "5 Schedules" page.
    int FiveChartsLeft = 204;

    // ---- Actions (ActionList1) ----
    QAction* OpenAction = nullptr;
    QAction* OpenProjectAction = nullptr;
    QAction* SaveProjectAction = nullptr;
    QAction* SaveProjectasAction = nullptr;
    QAction* SaveToBitmapAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* ExitAction = nullptr;
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    QAction* OptionsAction = nullptr;
    QAction* HelpAction = nullptr;
    QAction* AboutAction = nullptr;
    QAction* ClearAction = nullptr;
    QAction* AbortAction = nullptr;
    QAction* SSAction = nullptr;

    // ---- Menus, tool bar, pop-up menu ----
    QMenu* File1 = nullptr;
    QMenu* Edit7 = nullptr;
    QMenu* ools1 = nullptr;
    QMenu* Servise1 = nullptr;
    QMenu* Help2 = nullptr;
    QAction* Converter1 = nullptr;
    QAction* Curvemaker1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;

    // ---- Pages ----
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; ///< "Data Base"
    QWidget* TabSheet2 = nullptr; ///< "Schedule"
    QWidget* TabSheet3 = nullptr; ///< "Phase portrait"
    QWidget* TabSheet4 = nullptr; ///< "Pseudo-phase portait"
    QWidget* TabSheet5 = nullptr; ///< "5 Schedules"
    QTableView* StringGrid1 = nullptr;

    // ---- Column choosers and Construct buttons of the plot pages ----
    QComboBox* ComboBox1 = nullptr; ///< Schedule: the column
    QComboBox* ComboBox2 = nullptr; ///< Phase portrait: the column
    QComboBox* ComboBox3 = nullptr; ///< Pseudo-phase portrait: X column
    QComboBox* ComboBox4 = nullptr; ///< Pseudo-phase portrait: Y column
    QComboBox* ComboBox5 = nullptr; ///< 5 Schedules: chart 1 (item 0 = no column)
    QComboBox* ComboBox6 = nullptr;
    QComboBox* ComboBox7 = nullptr;
    QComboBox* ComboBox8 = nullptr;
    QComboBox* ComboBox9 = nullptr;
    QPushButton* consGraph = nullptr; ///< Construct on "Schedule"
    QPushButton* Button5 = nullptr;   ///< Construct on "Phase portrait"
    QPushButton* Button6 = nullptr;   ///< Construct on "Pseudo-phase portait"
    QPushButton* Button9 = nullptr;   ///< Construct on "5 Schedules"

    // ---- Pseudo-phase portrait page (pseudo_phase_page_ui.cpp) ----
    QLabel* Label9 = nullptr;  ///< "X - "
    QLabel* Label10 = nullptr; ///< "Y - "
    QLabel* Label22 = nullptr; ///< caption of the vertical axis
    QLabel* Label23 = nullptr; ///< caption of the horizontal axis
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QGroupBox* GroupBox11 = nullptr;             ///< "Properties", shown with Chart10
    QCheckBox* CheckBox8 = nullptr;              ///< "Fat portait"
    QCheckBox* CheckBox9 = nullptr;              ///< "Fat red schedule"
    QCheckBox* CheckBox10 = nullptr;             ///< "Fat blue schedule"
    vortane::Chart* Chart3 = nullptr;            ///< the pseudo-phase portrait
    vortane::Chart* Chart10 = nullptr;           ///< the two time series below it, hidden at start
    vortane::LineSeries* LineSeries1 = nullptr;  ///< the portrait curve (insertion order)
    vortane::LineSeries* LineSeries33 = nullptr; ///< red: the X column
    vortane::LineSeries* LineSeries34 = nullptr; ///< blue: the Y column

    // ---- 5 Schedules page (five_schedules_page_ui.cpp) ----
    QGroupBox* GroupBox9 = nullptr;
    /// Property label pairs beside the five charts: Label6/7, 24/25, 26/27, 28/29, 30/31.
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label31 = nullptr;
    /// The five stacked charts, each with six series of which chart k draws into series k.
    vortane::Chart* Chart4 = nullptr;
    vortane::Chart* Chart5 = nullptr;
    vortane::Chart* Chart6 = nullptr;
    vortane::Chart* Chart7 = nullptr;
    vortane::Chart* Chart8 = nullptr;

    // ==== Analysis state and routines (main_analysis.cpp) ====
    /// The state the plot pages share: the column read by CM, the smoothed curves and their
    /// scales, the spline coefficients, PointIndex, RangeMax/RangeMin and the page records.
    vortane::analysis::AnalysisState Analysis;
    /// Reads grid column Combo into Analysis (ColumnValues, ValueCount, ValueMaxAbs, PointIndex)
    /// after disabling the Options dialog's Language group (the calling page re-enables it).
    /// Returns true when the column has numbers. No number: shows "There is no number in
    /// column!" (error icon), sets NoNumberFlag and empties ColumnValues. A cell that is not a
    /// number: shows the conversion error and leaves Analysis as it was. Both return false.
    bool CM(int Combo);
    /// Smooths the column just read by CM with the least-squares polynomial of degree m (1..10):
    /// fills Coefs, LsmValues, LsmDerivatives, LsmMaxAbs, LsmDerivMaxAbs. A column with no more
    /// values than the degree is refused with a message box and false; Analysis is unchanged.
    bool mnk(int m);
    /// Replaces the column just read by CM with its natural cubic spline, 50 sub-points per
    /// interval: fills the coefficients, SplineValues, SplineDerivatives, SplinePointCount and
    /// their scales, PointIndex = N. Fewer than two values: a message box and false.
    bool spline();
    /// Builds and solves the spline system for the current column (SplineA, Coefs, SplineC,
    /// SplineD); spline() calls it.
    void SetSystem3D();
    /// The spline on interval i (1..N-1) at u (i - 1 <= u <= i).
    double F3(std::size_t i, double u) const;
    /// The spline's derivative per sample on interval i at u.
    double F3p(std::size_t i, double u) const;

    // ==== end of analysis section ====

    // ==== Schedule page (schedule_page.cpp) ====
    // Controls (built in schedule_page_ui.cpp).
    QPushButton* BClear = nullptr;        ///< bound to ClearAction
    QPushButton* BStartStop = nullptr;    ///< bound to SSAction
    QPushButton* Button1 = nullptr;       ///< bound to AbortAction
    QCheckBox* CheckBox1 = nullptr;       ///< "Animate:"
    QCheckBox* CheckBox5 = nullptr;       ///< "Derivative"
    QGroupBox* GroupBox3 = nullptr;       ///< "Smoothing"
    QRadioButton* RadioButton1 = nullptr; ///< "LSM"
    QRadioButton* RadioButton2 = nullptr; ///< "Spline"
    QRadioButton* RadioButton3 = nullptr; ///< "No"
    QSpinBox* UpDown2 = nullptr;          ///< least-squares degree, 1 to 10
    QLabel* Label11 = nullptr;            ///< shows UpDown2's position
    QGroupBox* GroupBox2 = nullptr;       ///< animation group: 102 or 149 pixels high
    QSlider* TrackBar1 = nullptr;         ///< milliseconds per step, 1 to 100
    QLabel* Label12 = nullptr;            ///< "50 ms/p"
    QProgressBar* ProgressBar1 = nullptr;
    QGroupBox* GroupBox5 = nullptr; ///< "Schedule info"
    QLabel* Label4 = nullptr;       ///< column maximum
    QLabel* Label5 = nullptr;       ///< duration
    vortane::Chart* Chart1 = nullptr;
    /// The six curve slots of Chart1, in slot order: red, orange, green, black, blue, fuchsia.
    vortane::LineSeries* Series1 = nullptr;
    vortane::LineSeries* Series7 = nullptr;
    vortane::LineSeries* Series2 = nullptr;
    vortane::LineSeries* Series3 = nullptr;
    vortane::LineSeries* Series4 = nullptr;
    vortane::LineSeries* Series5 = nullptr;
    QTimer* Timer1 = nullptr; ///< the Schedule animation clock (precise, 1 ms resolution)

    /// The Chart1 series of a slot (0..5).
    vortane::LineSeries* scheduleSeries(int slot) const;
    /// Construct: reads the chosen column, smooths it, and draws it or starts its animation.
    void consGraphClick();
    /// Draws the curve at once or starts Timer1 (called by consGraphClick).
    void graph();
    /// Adds point i of mass to the current Schedule series at x = i / (n - 1) (0 for n = 1).
    void postroenie(const TArray& mass, double obmax, std::size_t i, std::size_t n);
    /// A Schedule timer tick: runs the animation steps that are due, at least one.
    void Timer1Timer();
    /// Ends the Schedule animation (also used by Abort).
    void timerend();
    /// Stop/Start of the Schedule animation.
    void SSActionExecute();
    /// Abandons the animated Schedule curve.
    void AbortActionExecute();
    /// Removes every Schedule curve.
    void ClearActionExecute();
    void TrackBar1Change();
    void UpDown2MouseDown();
    void CheckBox1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    /// Zooming Chart1 (or Chart9, Chart10, Chart4..Chart8) hides Chart1's horizontal axis.
    void Chart1Zoom();
    /// Undoing the zoom shows Chart1's horizontal axis again.
    void Chart1UndoZoom();
    /// The pause button's next caption: "Stop" <-> "Start", "Пауза" <-> "Возобн.", others kept.
    static QString pauseToggled(const QString& caption);
    /// The pause button's caption after an abort: "Пауза" in Russian, otherwise "Stop".
    static QString pauseReset(const QString& caption);
    /// Attaches Chart1Zoom/Chart1UndoZoom to Chart9, Chart10 and Chart4..Chart8 where they exist;
    /// a page that creates one of them later calls it again (connections are made once).
    void attachScheduleZoomHandlers();

    // One construction at a time: while an animation uses the shared analysis state every
    // page's Construct (and Redo, which clicks Construct) stays disabled.
    /// The clock the animations are paced by, in nanoseconds; tests may put a clock of their own.
    static qint64 (*animationClock)();

    /// Whether a plot page's animation holds the shared state.
    bool animationRunning() const { return animationOwner_ != nullptr; }
    /// Starts the guard for the animation whose Construct button is owner.
    void beginAnimationGuard(QPushButton* owner);
    /// Ends the guard: the buttons it disabled get back the state they would have had.
    void endAnimationGuard();
    /// Enables or disables a Construct button (or Redo) respecting the guard: while an animation
    /// runs, the wish is kept and applied when it ends.
    void setConstructEnabled(QObject* button, bool enabled);

    // ==== end of Schedule section ====

    // ==== end of Schedule section ====

    // ==== Phase portrait page (phase_page.cpp) ====
    // Controls (built in phase_page_ui.cpp).
    QGroupBox* GroupBox6 = nullptr;       ///< "Smoothing"
    QRadioButton* RadioButton4 = nullptr; ///< "LSM"
    QRadioButton* RadioButton5 = nullptr; ///< "Spline"
    QSpinBox* UpDown3 = nullptr;          ///< least-squares degree, 1 to 10
    QLabel* Label13 = nullptr;            ///< shows UpDown3's position
    QLabel* Label3 = nullptr;             ///< "LSM degree"
    QGroupBox* GroupBox1 = nullptr;       ///< animation group: 94 or 142 pixels high
    QCheckBox* CheckBox2 = nullptr;       ///< "Animate:"
    QPushButton* Button3 = nullptr;       ///< "Stop"
    QPushButton* Button4 = nullptr;       ///< "Abort"
    QSlider* TrackBar2 = nullptr;         ///< milliseconds per step, 1 to 100
    QLabel* Label14 = nullptr;            ///< "50 ms/p"
    QProgressBar* ProgressBar2 = nullptr;
    vortane::Chart* Chart2 = nullptr;       ///< the portrait
    vortane::LineSeries* Series6 = nullptr; ///< the portrait curve (insertion order)
    QLabel* Label1 = nullptr;         ///< caption of the vertical (derivative) axis, inside Chart2
    QLabel* Label2 = nullptr;         ///< caption of the horizontal (value) axis, inside Chart2
    vortane::Chart* Chart9 = nullptr; ///< "Show 2 schedules", hidden at start
    vortane::LineSeries* LineSeries32 = nullptr; ///< red: scaled values
    vortane::LineSeries* LineSeries36 = nullptr; ///< blue: scaled derivatives
    QLabel* Label32 = nullptr;                   ///< caption of the red curve
    QLabel* Label33 = nullptr;                   ///< caption of the blue curve
    QGroupBox* GroupBox10 = nullptr;             ///< "Properties", shown with Chart9
    QCheckBox* CheckBox4 = nullptr;              ///< "Fat portait"
    QCheckBox* CheckBox6 = nullptr;              ///< "Fat red schedule"
    QCheckBox* CheckBox7 = nullptr;              ///< "Fat blue schedule"
    QTimer* Timer2 = nullptr;                    ///< the portrait animation clock (precise)

    /// Construct: reads the chosen column, smooths it, and draws its portrait or starts Timer2.
    void Button5Click();
    /// A portrait timer tick: runs the animation steps that are due, at least one.
    void Timer2Timer();
    /// Stop/Start of the portrait animation.
    void Button3Click();
    /// Abandons the portrait animation.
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
    void setPhaseSecondChartVisible(bool visible);
    /// Empties the phase and pseudo-phase portrait curves and their axis captions (a running
    /// portrait animation is abandoned first: its curve is gone).
    void ClearC2C3();

    // ==== end of Phase portrait section ====

public slots:
    /// Shows the open dialog and opens the chosen file with the chosen filter.
    void OpenActionExecute();
    /// Closes the main window (and with it the program).
    void ExitActionExecute();
    /// Shows the Options dialog.
    void OptionsActionExecute();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// The steps of window creation that follow building the form (command-line open).
    void FormCreate(const QStringList& arguments);
    /// Enables or disables the Language group of the Options dialog (once that dialog exists).
    void setLanguageGroupEnabled(bool enabled);

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createPages();
    void buildDataBasePage();
    void buildSchedulePage();
    void buildPhasePage();
    void buildPseudoPhasePage();
    void buildFiveSchedulesPage();
    void attachChartPopup();
    /// Reads a file into the table, shows a failure in the error box; false when it failed.
    bool readIntoTableReporting(const QString& fileName, int filterIndex);
    /// The nine column choosers in the order ZapolnenieComboboxov appends to them.
    QList<QComboBox*> columnChoosers() const;
    void setOpenedCaption(const QString& fileName);

    // Plot pages (schedule_page.cpp, phase_page.cpp).
    /// Draws point i of the portrait (Chart2, and Chart9 while it is shown).
    void drawPhasePoint(std::size_t i);
    /// One step of the Schedule animation: one point (49 of a spline), the labels, the end.
    void scheduleStep();
    /// One step of the portrait animation.
    void phaseStep();
    /// Paces an animation by the clock rather than by the count of timer events, which the
    /// event loop may deliver late: a tick runs every step that is due since the last restart.
    struct AnimationPacer {
        qint64 anchor = 0; ///< clock reading at the restart
        qint64 done = 0;   ///< steps run since then
        int interval = 1;  ///< milliseconds per step
        /// Starts counting from now at this interval.
        void restart(int intervalMs);
        /// The steps to run now: at least one, at most 100 (after a stall).
        int due();
    };
    AnimationPacer pacer1_, pacer2_;
    /// The Construct button whose animation holds the shared state; null when none runs.
    QPushButton* animationOwner_ = nullptr;
    /// What the guard disabled, with the state each is to get back.
    std::vector<std::pair<QObject*, bool>> guarded_;
    /// The choices of the running Schedule curve (read by every tick).
    int scheduleSmoothing_ = 0;
    bool scheduleDerivative_ = false;
    /// The choice of the running portrait.
    int phaseSmoothing_ = 0;

    vortane::TableStore table_;
    vortane::TableModel* gridModel_ = nullptr;
    bool shownOnce_ = false;
    int tableChangeDepth_ = 0;
};
