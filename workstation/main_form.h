// The workstation's main window: menus, tool bar and the five pages, and the commands that span
// pages (opening a data base, emptying the portraits). Each page is its own class owning its
// controls; the shared state lives in the session every page receives.
#pragma once

#include "workstation/action_list.h"
#include "workstation/session.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class QComboBox;
class QFileDialog;
class QMenu;
class QTabWidget;
class QToolBar;

namespace vortane::workstation {

class DataBasePage;
class FiveSchedulesPage;
class PhasePage;
class PseudoPhasePage;
class SchedulePage;
class TForm4;

/// The main window of vortane_system (Form1).
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    /// Builds the window and runs FormCreate with the given command-line arguments (without the
    /// program name; only the first is used).
    explicit TForm1(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    /// The state the pages share: the table, BaseLoaded, the analysis state, the project
    /// records and the construction guard.
    Session& session() { return session_; }

    /// Opens a data base with the reader of the open dialog's filter index (1 workbook, 2 .vsdb,
    /// 3 .txt): steps 2 to 12 of the Open command. Returns false when reading failed (the error
    /// box was shown).
    bool openDataBase(const QString& fileName, int filterIndex);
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

    /// Interface language code from the settings ("Eng", "Rus" or empty).
    QString InterfaceLanguage;

    /// The window's commands.
    ActionList ActionList1;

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// The steps of window creation that follow building the form (command-line open).
    void FormCreate(const QStringList& arguments);
    /// Enables or disables the Language group of the Options dialog (once that dialog exists).
    void setLanguageGroupEnabled(bool enabled);

private:
    void createMenus();
    void createToolBar();
    void createPages();
    /// The links between pages: zooming any chart but Chart2 and Chart3 hides Chart1's
    /// horizontal axis; Chart1's pop-up menu is the window's.
    void connectPages();
    /// Reads a file into the table, shows a failure in the error box; false when it failed.
    bool readIntoTableReporting(const QString& fileName, int filterIndex);
    /// The nine column choosers in the order ZapolnenieComboboxov appends to them.
    QList<QComboBox*> columnChoosers() const;
    void setOpenedCaption(const QString& fileName);
    /// After a failed read: the design caption, the Construct buttons, Redo, "Save project" and
    /// "Save project as" disabled, no project file.
    void showNothingOpened();

    Session session_;
    bool shownOnce_ = false;
};

} // namespace vortane::workstation
