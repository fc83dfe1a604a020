// The workstation's main window: tool bar, menus, the five pages, the data base grid and the
// commands that open a data base. The pages' own work lives in their own files (see the sections
// below); every component keeps its design name as member name and Qt object name.
#pragma once

#include "analysis_state.h"
#include "table_store.h"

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
} // namespace vortane
namespace vortane::ws {
class TableModel;
}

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
    vortane::ws::TableModel* gridModel() const { return gridModel_; }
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
    QGroupBox* GroupBox11 = nullptr; ///< "Properties", shown with Chart10
    QCheckBox* CheckBox8 = nullptr;  ///< "Fat portait"
    QCheckBox* CheckBox9 = nullptr;  ///< "Fat red schedule"
    QCheckBox* CheckBox10 = nullptr; ///< "Fat blue schedule"
    vortane::Chart* Chart3 = nullptr;  ///< the pseudo-phase portrait
    vortane::Chart* Chart10 = nullptr; ///< the two time series below it, hidden at start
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
    // (controls, Chart1, Timer1 and the page's handlers)

    // ==== end of Schedule section ====

    // ==== Phase portrait page (phase_page.cpp) ====
    // (controls, Chart2, Chart9, Timer2 and the page's handlers)
    /// Empties the phase and pseudo-phase portrait curves and their axis captions.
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
    /// Reads the file into the table with the reader of the given kind; throws vortane::Error.
    void readIntoTable(const QString& fileName, int filterIndex);
    /// Reads a file into the table, shows a failure in the error box; false when it failed.
    bool readIntoTableReporting(const QString& fileName, int filterIndex);
    /// The nine column choosers in the order ZapolnenieComboboxov appends to them.
    QList<QComboBox*> columnChoosers() const;
    void setOpenedCaption(const QString& fileName);

    vortane::TableStore table_;
    vortane::ws::TableModel* gridModel_ = nullptr;
    bool shownOnce_ = false;
    int tableChangeDepth_ = 0;
};
