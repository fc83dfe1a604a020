// The converter's main window: opens a data base into the grid and writes it as a .vsdb data base
// or as a workbook.
#pragma once

#include "common/table_kind.h"
#include "common/table_model.h"
#include "common/table_store.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QFileDialog;
class QMenu;
class QMenuBar;
class QTableView;
class QToolBar;
class QToolButton;

namespace vortane::converter {

class TAboutBox;

/// Main window Form1 of the converter.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    /// Save dialog filters, in order: 1 .vsdb data base, 2 workbook.
    enum SaveFilter { SaveDataBaseFile = 1, SaveWorkbook = 2 };

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    /// Clears BaseLoaded; run once while the window is created.
    void FormCreate();

    /// "Open data base": shows OpenDialog1 and opens the chosen file with the chosen filter.
    void OpenActionExecute();
    /// Opens fileName into the grid with the reader of kind. A failure is shown in the error box
    /// and leaves "Save as..." as it was; a file that holds no table changes nothing. Returns
    /// true when the file was read.
    bool openDataBase(const QString& fileName, TableKind kind);

    /// Opens a dropped table, the reader told by its content and extension (tableKindOfFile);
    /// false when the file is not a table the converter reads or did not open.
    bool openDropped(const QString& fileName);
    /// Opens a file of Recent files as a drop opens it, a name of no known extension by its
    /// text (a file of no kind read is shown in the error box); false when it did not open.
    bool openRecentFile(const QString& fileName);
    /// Fills Recent files from the settings (done each time the File menu opens).
    void refreshRecentFilesMenu();

    /// "Save as...": shows SaveDialog1 and takes the chosen name as the target.
    void SaveActionExecute();
    /// Takes fileName as the target, as the dialog returned it; the format chooser follows the
    /// filter index (1 "vsdb", 2 "xls, xlsx"), and Convert becomes possible.
    void chooseTarget(const QString& fileName, int filterIndex);

    /// "Convert": works out the target name of this conversion and writes the format chosen in
    /// ComboBox1.
    void ConvertActionExecute();
    /// Writes the grid as a .vsdb data base to the conversion's target name followed by ".vsdb".
    void ConvVSDBActionExecute();
    /// Writes the grid as a new workbook under the conversion's target name.
    void ConvXLSActionExecute();

    /// "Hide toolbar": toggles the tool bar and the item's check mark.
    void Hidetoolbar1Click();
    /// "Exit": closes the window, which ends the program.
    void Exit1Click();
    /// "VORTANE converter help" (F1): the converter's help page in the help window.
    void Converterhelp1Click();
    /// "About": shows the About box modally.
    void About1Click();

    /// The folder the help pages are found in: the program's own unless set.
    QString programFolder() const;
    /// Makes folder the one the help pages are looked for in (tests use a folder of their own).
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    /// None: the tool bar is switched by "Hide toolbar" only, not by a pop-up menu of the window.
    QMenu* createPopupMenu() override;

    /// The table behind the grid.
    TableStore& table() { return table_; }
    /// The name the last Convert wrote to (before ".vsdb" for a data base).
    const QString& conversionTarget() const { return conversionTarget_; }
    /// The default extension Convert gave the save dialog ("vsdb" or "xls, xlsx"; empty before).
    const QString& saveDefaultExtension() const { return saveDefaultExt_; }

    // Unit state.
    /// A data base has been opened.
    bool BaseLoaded = false;
    /// The target chosen with "Save as...", as the dialog returned it.
    QString TargetFileName;
    /// The filter chosen at the last "Save as..." (1 data base, 2 workbook).
    int SaveFilterIndex = SaveDataBaseFile;

private:
    // Components, named as designed.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QToolButton* ToolButton6 = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    /// File → Recent files: the last 8 tables opened, missing ones greyed with their path shown.
    QMenu* RecentFiles1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Browse1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* ools1 = nullptr;
    QAction* Conver1 = nullptr;
    QMenu* Service1 = nullptr;
    QAction* Hidetoolbar1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Converterhelp1 = nullptr;
    QAction* About1 = nullptr;

    QObject* ActionList1 = nullptr;
    QAction* OpenAction = nullptr;
    QAction* SaveAction = nullptr;
    QAction* ConvertAction = nullptr;
    QAction* ConvVSDBAction = nullptr;
    QAction* ConvXLSAction = nullptr;

    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    QTableView* StringGrid1 = nullptr;
    TAboutBox* AboutBox = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createRecentFilesMenu();
    void rememberRecentFile(const QString& fileName);
    void createActions();
    void createMenus();
    void createToolBar();
    void createGrid();
    void createDialogs();

    TableStore table_;
    TableModel* model_ = nullptr;
    void updateSaveSuffix();

    QString conversionTarget_;
    QString programFolder_;
    QString saveDefaultExt_;
};

/// The extension a save dialog appends for a name filter: its first pattern's ("xls" from
/// "Excel files (*.xls *.xlsx)"); empty when it has none.
QString filterExtension(const QString& nameFilter);

} // namespace vortane::converter
