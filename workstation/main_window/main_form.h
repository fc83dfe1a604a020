// The workstation's main window: menus, tool bar and the five pages, and the commands that span
// pages (opening a data base, emptying the portraits). Each page is its own class owning its
// controls; the shared state lives in the session every page receives.
#pragma once

#include "common/table_kind.h"
#include "workstation/options/options_target.h"
#include "workstation/parts/action_list.h"
#include "workstation/parts/added_texts.h"
#include "workstation/parts/page_id.h"
#include "workstation/parts/session.h"
#include "workstation/parts/window_texts.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>

class QAction;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QFileDialog;
class QKeySequence;
class QMenu;
class QPrinter;
class QTabWidget;
class QToolBar;
class QLabel;
class QSpinBox;

namespace vortane {
class Chart;
}

namespace vortane::live {
class LiveSource;
}

namespace vortane::workstation {

namespace project {
struct ProjectFile;
}

class DataBasePage;
class FiveSchedulesPage;
class LiveFollow;
class LivePortrait;
class LiveGridModel;
class LanguageText;
class PhasePage;
class PlotPage;
class PseudoPhasePage;
class SchedulePage;
class TAboutBox;
class TForm4;

/// A command's tool tip: its hint followed by its keys in brackets ("Open data base (Ctrl+O)");
/// the hint alone when the command has no keys or no hint.
QString toolTipWithShortcut(const QString& hint, const QKeySequence& keys);

/// A caption as a menu shows it: without its mnemonic marker ("&File" shows "File").
QString withoutMnemonic(const QString& caption);

/// The main window of vortane_system (Form1).
class TForm1 : public QMainWindow, public OptionsTarget {
    Q_OBJECT

public:
    /// Builds the window and runs FormCreate with the given command-line arguments (without the
    /// program name; only the first is used).
    explicit TForm1(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    /// The state the pages share: the table, BaseLoaded, the analysis state, the project
    /// records and the construction guard.
    Session& session() { return session_; }

    /// Opens a data base with the reader of kind: steps 2 to 12 of the Open command. Returns false
    /// when reading failed (the error box was shown).
    bool openDataBase(const QString& fileName, TableKind kind);
    /// Opens a data base with the reader its content and extension tell (tableKindOfFile, its
    /// text told too), as the open dialog's two last filters do; a file of no kind it reads is
    /// shown in the error box. False when it did not open.
    bool openFileOfItsKind(const QString& fileName);
    /// Appends the header row to the nine column combo boxes and selects item 0 in each.
    void ZapolnenieComboboxov();
    /// Runs the layout rules of the plot pages (also called after toggling charts/tool bar).
    void FormResize();
    /// The first-show steps: the stored settings (razm), then the stored language when it is
    /// Russian. A damaged key is shown in the error box and leaves the language as designed.
    void FormShow();
    /// The close handler: writes the settings when the key exists; a key that cannot be
    /// written is shown in the error box.
    void FormClose();
    /// Empties the phase and pseudo-phase portraits and their axis captions (a running portrait
    /// animation is abandoned first: its curve is gone).
    void ClearC2C3();

    /// The window caption before anything is opened.
    static QString designCaption();
    /// The window's font, which its pages inherit: Tahoma (or the system's sans font) at 11
    /// pixels.
    static QFont designFont();

    // Project files.
    /// Steps 2 to 9 of Open project for the chosen file: reads the project, then empties the
    /// table and the plots and rebuilds it. Returns false when the file could not be read or is
    /// damaged (its box was shown; the table, the curves and the current project stay as they
    /// were). A refused curve shows its box and leaves the others drawn; the open succeeds.
    bool openProject(const QString& fileName);
    /// Writes the project (table and records) to fileName, replacing it only once completely
    /// written. A failure is shown in the error box and gives false.
    bool saveProject(const QString& fileName);
    /// Rebuilds the table and the plots from a project file as read: the table, the column
    /// choosers, then the Construct buttons pressed with the stored settings, nothing animated.
    /// A refused construction shows its box and the rebuild goes on; returns false when it
    /// stopped at damage (its box was shown).
    bool OpenProjPostr(project::ProjectFile& file);

    /// The page PageControl1 shows.
    Page currentPage() const;
    /// Shows page in PageControl1.
    void showPage(Page page);
    /// The page's widget, TabSheet1 to TabSheet5.
    QWidget* pageWidget(Page page) const;

    // Pictures, printing and the files beside the program.
    /// The chart of the page shown: Chart1, Chart2 or Chart3; null on the data base and the five
    /// schedules.
    vortane::Chart* shownChart() const;
    /// Saves the chart of the page shown as a bitmap named after chosen by the page's rule;
    /// nothing on pages without a chart of their own. A failure is shown in the error box.
    void saveChartPicture(const QString& chosen);
    /// Prints the chart of the page shown on printer in landscape (throws vortane::Error).
    void printShownChart(QPrinter& printer);
    /// Saves the picture of the page shown in the format of the suffix ("bmp", "png", "svg",
    /// "pdf"): the chart, or on the 5 Schedules page the five charts with their labels. The file
    /// name follows pictureFileNameAs.
    void savePictureAs(const QString& chosen, const QString& suffix);
    /// Puts the picture of the page shown on the clipboard (Copy chart, Ctrl+C on a plot page).
    void copyShownPicture();
    /// Whether a dropped file would open: an existing project (.vsp) or a data base whose
    /// content or extension tells its kind (tableKindOfFile), while the command that opens it is
    /// available.
    bool canOpenDropped(const QString& fileName) const;
    /// Opens a dropped file as Open project or Open data base would; false when it did not open.
    bool openDropped(const QString& fileName);
    /// Opens a file of Recent files as a drop opens it, a data base of no known extension by its
    /// text; false when it did not open.
    bool openRecentFile(const QString& fileName);
    /// Fills Recent files from the settings (done each time the File menu opens).
    void refreshRecentFilesMenu();
    /// Relabels the window's menus, actions, tabs and file dialogs and its pages with the lines
    /// of a language file (its receivers and copies; a short file read by the language switch
    /// reaches the receivers only), and takes the language's other texts.
    void retranslate(const LanguageText& text) override;
    /// Gives the file dialog of that design name its title: now when it exists, otherwise when
    /// it first shows.
    void setDialogTitle(const char* name, const QString& title);
    /// Gives the added commands and filters the texts of the interface language.
    void setAddedTexts(const AddedTexts& texts);
    /// The added commands' and filters' texts in use.
    const AddedTexts& addedTexts() const { return addedTexts_; }
    /// The folder the help pages and the sibling programs are found in: the program's own.
    QString programFolder() const;
    /// Looks for the files beside the program in folder instead (empty: the program's own).
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    /// Interface language code from the settings ("Eng", "Rus" or empty).
    QString InterfaceLanguage;

    /// The window's commands.
    ActionList ActionList1;

    // The pages and the dialogs, for the commands that span windows and for the tests.
    /// The "Data Base" page.
    DataBasePage* dataBasePage() const { return TabSheet1; }
    /// The "Schedule" page.
    SchedulePage* schedulePage() const { return TabSheet2; }
    /// The "Phase portrait" page.
    PhasePage* phasePage() const { return TabSheet3; }
    /// The "Pseudo-phase portait" page.
    PseudoPhasePage* pseudoPhasePage() const { return TabSheet4; }
    /// The "5 Schedules" page.
    FiveSchedulesPage* fiveSchedulesPage() const { return TabSheet5; }
    /// The Options dialog (it has no owner: it is no child of the window).
    TForm4* optionsDialog() const { return Form4.get(); }
    /// The About box (it has no owner either).
    TAboutBox* aboutBox() const { return AboutBox; }

    // What the Options dialog acts on.
    QWidget* targetWindow() override { return this; }
    ConstructionGuard& constructionGuard() override { return session_.Guard; }
    QString interfaceLanguage() const override { return InterfaceLanguage; }
    void setInterfaceLanguage(const QString& code) override { InterfaceLanguage = code; }
    void toggleToolBar() override;
    void relayout() override { FormResize(); }
    void toggleScheduleView3D() override;
    void toggleScheduleLegend() override;
    void setScheduleLineWidth(int width) override;
    void togglePhaseLegend() override;
    void setPhasePortraitFat(bool fat) override;
    void checkPhaseFatPortrait(bool fat) override;
    void setPhaseSecondChartVisible(bool visible) override;
    void togglePseudoLegend() override;
    void setPseudoPortraitFat(bool fat) override;
    void setPseudoSecondChartVisible(bool visible) override;
    void setFiveLineWidth(int width) override;
    void setFivePropertiesShown(bool shown) override;
    void setFiveTimeShown(bool shown) override;
    void setTrail(bool on) override;

    // Live measurements.
    /// File → "Live measurements…": the dialog, then startLive with its choice.
    void LiveMeasurementsClick();
    /// Takes rows from the source the text describes (as --live and the dialog write it),
    /// keeping up to rowLimit: the grid shows them as they arrive, the choosers take the
    /// stream's column names, and the live tool bar offers Follow live, Pause and Stop. A text
    /// that does not parse is shown in the error box and gives false. A stream already running
    /// is stopped first, as Stop does.
    bool startLive(const QString& sourceText, qsizetype rowLimit = 1'000'000);
    /// Stop: ends the stream, makes what arrived the session's table (every page works on it as
    /// on a file), and, when offerSave and rows arrived, offers to save them.
    void stopLive(bool offerSave = true);
    /// The running (or stopped, until the next start) source; nullptr before the first.
    live::LiveSource* liveSource() const { return live_.get(); }
    /// "Follow live" of the Schedule page; nullptr before the first stream.
    LiveFollow* liveFollow() const { return liveFollow_; }
    /// "Follow live" of the Phase portrait page; nullptr before the first stream.
    LivePortrait* livePhase() const { return livePhase_; }
    /// "Follow live" of the Pseudo-phase page; nullptr before the first stream.
    LivePortrait* livePseudo() const { return livePseudo_; }

private:
    /// File → Recent files: the last 8 files opened, missing ones greyed with their path shown.
    QMenu* RecentFiles1 = nullptr;
    /// "Copy chart": Ctrl+C on the plot pages, also in Chart1's pop-up menu.
    QAction* CopyChartAction = nullptr;

    /// The Options dialog: created with the window, without an owner, shown modally.
    std::unique_ptr<TForm4> Form4;

    // Menus, tool bar, pop-up menu, dialogs.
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
    QFileDialog* OpenDialog2 = nullptr; ///< "Open project"
    QFileDialog* SaveDialog2 = nullptr; ///< "Save project as", default extension "vsp"
    QFileDialog* SaveDialog1 = nullptr; ///< "Save": the chart picture
    TAboutBox* AboutBox = nullptr;      ///< created with the window, without an owner

    // Pages.
    QTabWidget* PageControl1 = nullptr;
    DataBasePage* TabSheet1 = nullptr;      ///< "Data Base"
    SchedulePage* TabSheet2 = nullptr;      ///< "Schedule"
    PhasePage* TabSheet3 = nullptr;         ///< "Phase portrait"
    PseudoPhasePage* TabSheet4 = nullptr;   ///< "Pseudo-phase portait"
    FiveSchedulesPage* TabSheet5 = nullptr; ///< "5 Schedules"

public slots:
    /// Shows the open dialog and opens the chosen file with the chosen filter.
    void OpenActionExecute();
    /// Closes the main window (and with it the program).
    void ExitActionExecute();
    /// Shows the Options dialog.
    void OptionsActionExecute();
    /// Shows OpenDialog2 and opens the chosen project.
    void OpenProjectActionExecute();
    /// Writes the current project file, or runs Save project as when there is none.
    void SaveProjectActionExecute();
    /// Shows SaveDialog2 and writes the project to the chosen file, which becomes the current one.
    void SaveProjectasActionExecute();
    /// Shows SaveDialog1 and saves the chart of the page shown as a picture.
    void SaveToBitmapActionExecute();
    /// Prints the chart of the page shown on the default printer, landscape, without a dialog;
    /// without a default printer the print dialog offers the others and printing to a PDF file.
    void PrintActionExecute();
    /// Opens the help page of the interface language in the program's help window, when it exists.
    void HelpActionExecute();
    /// Shows the About box modally.
    void AboutActionExecute();
    /// Starts the converter found beside the program, when it is there.
    void Converter1Click();
    /// Starts the curve maker found beside the program, when it is there.
    void Curvemaker1Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    /// The steps of window creation that follow building the form (command-line open).
    void FormCreate(const QStringList& arguments);
    /// Enables or disables the Language group of the Options dialog (once that dialog exists).
    void setLanguageGroupEnabled(bool enabled);

private:
    void createMenus();
    /// Gives the menu bar's titles a mnemonic each, where their captions do not have one.
    void giveMenusMnemonics();
    void createToolBar();
    void createPages();
    /// The links between pages: zooming any chart but Chart2 and Chart3 hides Chart1's
    /// horizontal axis; Chart1's pop-up menu is the window's.
    void connectPages();
    /// The dialogs of the project and picture commands, and the commands' connections.
    void createCommands();
    /// The picture filters after the design's, and Copy chart on the plot pages.
    void createPictureCommands();
    /// File → Recent files, before the separator above Exit.
    void createRecentFilesMenu();
    /// The open dialog's filters: the design's, then the added kinds.
    QStringList openFilters() const;
    /// The picture dialog's filters: the design's bitmap filter, then the added formats.
    QStringList pictureFilters() const;
    /// Puts a file that opened first in Recent files.
    void rememberRecentFile(const QString& fileName);
    /// The .vsp case of FormCreate: reads and rebuilds the project; false when that failed.
    bool openProjectAtStart(const QString& fileName);
    /// Reads a project on a worker thread and checks its header for damage; a failure is shown
    /// and gives false, the window left as it was (also when the user cancelled, without a box).
    bool readProjectReporting(const QString& fileName, project::ProjectFile& file);
    /// Starts a sibling program beside the workstation, detached; nothing when it is missing.
    void startSibling(const QString& name);
    /// Reads a file into the table, shows a failure in the error box; false when it failed.
    bool readIntoTableReporting(const QString& fileName, TableKind kind);
    /// Empties the nine column choosers.
    void clearColumnChoosers();
    /// The four plot pages in tab order.
    std::array<PlotPage*, 4> plotPages() const;
    void setOpenedCaption(const QString& fileName);
    /// After a failed read: the design caption, the Construct buttons, Redo, "Save project" and
    /// "Save project as" disabled, no project file.
    void showNothingOpened();

    /// Shows what the read of fileName noticed beside its cells, once, as a warning box.
    void showReadNotes(const QString& fileName, const ReadNotes& notes);

    /// The live tool bar: status, Follow live with its window of values, Pause, Reconnect, Stop.
    void createLiveBar();
    /// The live commands' texts in the interface language.
    void retranslateLive();
    void liveColumnsKnown(const QStringList& names);
    void liveRowsArrived();
    void liveStatusChanged();
    void followLiveToggled(bool on);
    /// While following, the page shown decides which follower draws: its portrait on a portrait
    /// page, the Schedule curve otherwise.
    void followShownPage();
    std::unique_ptr<live::LiveSource> live_;
    std::unique_ptr<LiveGridModel> liveGrid_;
    LiveFollow* liveFollow_ = nullptr;
    LivePortrait* livePhase_ = nullptr;
    LivePortrait* livePseudo_ = nullptr;
    QToolBar* LiveBar = nullptr;
    QLabel* LiveStatus = nullptr;
    QAction* FollowLiveAction = nullptr;
    QAction* PauseLiveAction = nullptr;
    QAction* ReconnectLiveAction = nullptr;
    QAction* StopLiveAction = nullptr;
    QSpinBox* LiveWindow = nullptr;
    QAction* LiveMeasurements1 = nullptr;
    QString liveSourceText_;

    Session session_;
    bool shownOnce_ = false;
    /// What the read of the file named at start noticed, shown once the window is up.
    QString startNotes_;
    QString programFolder_;
    AddedTexts addedTexts_;
    /// The texts of the busy dialog and the window's own messages in the interface language.
    WindowTexts windowTexts_;
    /// The titles the language gave the file dialogs, by design name.
    QHash<QString, QString> dialogTitles_;
};

} // namespace vortane::workstation
