#include "converter/main_form.h"

#include "common/table_formats.h"
#include "common/table_kind.h"
#include "common/ui/action_binding.h"
#include "common/ui/busy_work.h"
#include "common/ui/help_window.h"
#include "common/ui/message_box.h"
#include "common/workbook/workbook.h"
#include "converter/about_box.h"
#include "converter/pictures.h"
#include "common/ui/recent_files.h"
#include "common/ui/suite_icons.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace vortane::converter {

namespace {

// The converter's boxes carry the program's title ("VORTANE converter") as their caption.
void showBox(QWidget* parent, MessageKind kind, const QString& text) {
    showMessage(parent, kind, applicationTitle(), text);
}

// A tool button bound to an action, with a hint of its own (a default action would impose the
// action's hint on the button).
void bindToolButton(QToolButton* button, QAction* action, const QString& hint) {
    button->setIcon(action->icon());
    button->setToolTip(hint);
    bindButton(button, action, ButtonMirror::EnabledOnly);
}

// Cell sizes of the grid, in pixels.
constexpr int GridColumnWidth = 64;
constexpr int GridRowHeight = 24;

// The 1-based index of the filter the user left selected in a file dialog.
int filterIndexOf(const QFileDialog* dialog) {
    // The position in the list becomes the index, so "Txt files (*.txt)", third in the open
    // dialog, gives 3, the value of OpenTextTable. A selected filter missing from the list gives
    // -1 + 1 = 0, which matches no filter.
    return static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) + 1;
}

} // namespace

QString filterExtension(const QString& nameFilter) {
    // The expression is static, so it is compiled on the first call and reused. It needs word
    // characters right after "*.", so a filter such as "All files (*.*)" has no match and yields
    // an empty string.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    setWindowTitle(tr("\"VORTANE\" Converter"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);

    createActions();
    createMenus();
    createToolBar();
    createGrid();
    createDialogs();
    AboutBox = new TAboutBox(this);

    // The designed client area lies below the menu bar.
    resize(489, 295 + MainMenu1->sizeHint().height());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
    // Tables dropped on the window open as Open data base opens them.
    setAcceptDrops(true);
}

TForm1::~TForm1() = default;

void TForm1::createActions() {
    ActionList1 = new QObject(this);
    ActionList1->setObjectName("ActionList1");
    auto make = [this](const char* name, const QString& caption) {
        auto* action = new QAction(caption, ActionList1);
        action->setObjectName(name);
        return action;
    };
    OpenAction = make("OpenAction", tr("Open data base", "command"));
    OpenAction->setIcon(openIcon());
    SaveAction = make("SaveAction", tr("Save as...", "command"));
    SaveAction->setIcon(saveAsIcon());
    SaveAction->setEnabled(false);
    ConvertAction = make("ConvertAction", tr("Convert"));
    ConvertAction->setIcon(convertIcon());
    ConvertAction->setToolTip(tr("Conver"));
    ConvertAction->setStatusTip(tr("Conver"));
    ConvertAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    ConvertAction->setEnabled(false);
    ConvVSDBAction = make("ConvVSDBAction", tr("Convert To *.vsdb"));
    ConvXLSAction = make("ConvXLSAction", tr("Convert To *.xls"));

    connect(OpenAction, &QAction::triggered, this, &TForm1::OpenActionExecute);
    connect(SaveAction, &QAction::triggered, this, &TForm1::SaveActionExecute);
    connect(ConvertAction, &QAction::triggered, this, &TForm1::ConvertActionExecute);
    connect(ConvVSDBAction, &QAction::triggered, this, &TForm1::ConvVSDBActionExecute);
    connect(ConvXLSAction, &QAction::triggered, this, &TForm1::ConvXLSActionExecute);
}

void TForm1::createMenus() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    auto item = [](QMenu* menu, const char* name) {
        auto* action = new QAction(menu);
        action->setObjectName(name);
        menu->addAction(action);
        return action;
    };

    File1 = MainMenu1->addMenu(tr("File"));
    File1->setObjectName("File1");
    Open1 = item(File1, "Open1");
    bindMenuItem(Open1, OpenAction);
    Browse1 = item(File1, "Browse1");
    bindMenuItem(Browse1, SaveAction);
    createRecentFilesMenu();
    Exit1 = item(File1, "Exit1");
    Exit1->setText(tr("Exit"));
    Exit1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);

    ools1 = MainMenu1->addMenu(tr("Tools"));
    ools1->setObjectName("ools1");
    Conver1 = item(ools1, "Conver1");
    bindMenuItem(Conver1, ConvertAction);

    Service1 = MainMenu1->addMenu(tr("Service"));
    Service1->setObjectName("Service1");
    Hidetoolbar1 = item(Service1, "Hidetoolbar1");
    Hidetoolbar1->setText(tr("Hide toolbar"));
    Hidetoolbar1->setCheckable(true);
    connect(Hidetoolbar1, &QAction::triggered, this, &TForm1::Hidetoolbar1Click);

    Help1 = MainMenu1->addMenu(tr("Help"));
    Help1->setObjectName("Help1");
    Converterhelp1 = item(Help1, "Converterhelp1");
    Converterhelp1->setText(tr("VORTANE converter help"));
    Converterhelp1->setIcon(icons::suiteIcon(icons::SuiteIcon::Help));
    Converterhelp1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(Converterhelp1, &QAction::triggered, this, &TForm1::Converterhelp1Click);
    About1 = item(Help1, "About1");
    About1->setText(tr("About"));
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
}

void TForm1::createToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setStyleSheet("QToolBar#ToolBar1 { background: white; border: none; spacing: 3px; "
                            "padding: 2px; }");
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    auto button = [this](const char* name, QAction* action, const QString& hint) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(name);
        b->setAutoRaise(true);
        bindToolButton(b, action, hint);
        ToolBar1->addWidget(b);
        return b;
    };
    ToolButton1 = button("ToolButton1", OpenAction, tr("Open data base"));
    ToolButton2 = button("ToolButton2", SaveAction, tr("Save as..."));
    ToolBar1->addSeparator();
    ComboBox1 = new QComboBox(ToolBar1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->addItems({"vsdb", "xls, xlsx"});
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setMinimumContentsLength(9);
    ToolBar1->addWidget(ComboBox1);
    ToolButton6 = button("ToolButton6", ConvertAction, tr("Convert"));
}

void TForm1::createGrid() {
    // An empty 5 by 5 table gives the grid cells to show before anything is opened. It is sized
    // before the model is attached, so no view has to be told of the change.
    table_.setColumnCount(5);
    table_.setRowCount(5);
    model_ = new TableModel(table_, this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setModel(model_);
    // No fixed rows or columns: the header row is the table's row 0, shown as a cell.
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // Fixed section sizes keep a million rows as cheap as five: no row is measured.
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(GridColumnWidth);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    StringGrid1->setWordWrap(false);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    setCentralWidget(StringGrid1);
}

void TForm1::createDialogs() {
    OpenDialog1 = new QFileDialog(this, tr("Open data base", "dialog title"));
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setNameFilters(
        {tr("Excel files (%1)").arg(workbookFilePatterns()), tr("VORTANE system data base (*.vsdb)"),
         tr("Txt files (*.txt)"), tr("CSV files (*.csv)"), tr("OpenDocument spreadsheets (*.ods)"),
         tr("All supported files (%1)").arg(supportedFilePatterns()), tr("All files (*)")});

    SaveDialog1 = new QFileDialog(this, tr("Save as...", "dialog title"));
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilters(
        {tr("VORTANE system data base (*.vsdb)"), tr("Excel files (%1)").arg("*.xls *.xlsx")});
    SaveDialog1->setDefaultSuffix(QString());
    connect(SaveDialog1, &QFileDialog::filterSelected, this, &TForm1::updateSaveSuffix);
}

// QMainWindow's own version would list the tool bar with a toggle. Hiding the bar that way would
// bypass Hidetoolbar1Click and leave the menu's check mark out of step.
QMenu* TForm1::createPopupMenu() {
    return nullptr;
}

void TForm1::FormCreate() {
    BaseLoaded = false;
}

void TForm1::OpenActionExecute() {
    if (OpenDialog1->exec() != QDialog::Accepted)
        return;
    const QStringList files = OpenDialog1->selectedFiles();
    if (files.isEmpty())
        return;
    // The dialog always has one of its filters selected; were none, the first one reads.
    const int filterIndex = std::max(filterIndexOf(OpenDialog1), 1);
    const std::optional<TableKind> kind = tableKindForOpen(filterIndex, files.first());
    if (!kind) {
        // Only the two filters after the kinds' leave the kind to the file.
        showBox(this, MessageKind::Error, unknownTableKindMessage(files.first()));
        return;
    }
    openDataBase(files.first(), *kind);
}

bool TForm1::openDataBase(const QString& fileName, TableKind kind) {
    // The reader fills a table of its own away from the window's thread, and nothing of the
    // window changes until it is done: a cancelled read leaves the table, the grid and the
    // commands as they were. Otherwise the grid takes the table, complete or as far as it was
    // read.
    // A file that holds no table changes nothing either: the table shown stays.
    if (fileHoldsNoTable(kind, fileName)) {
        showBox(this, MessageKind::Error, noTableMessage(fileName));
        return false;
    }
    TableStore incoming;
    ReadNotes notes;
    const BusyResult read = runCancellableWork(
        this, tr("Reading %1...").arg(QFileInfo(fileName).fileName()),
        [&] { notes = readTable(kind, fileName, incoming); });
    if (read.cancelled)
        return false;
    if (read.failure.isEmpty() && tableHoldsNoText(incoming)) {
        showBox(this, MessageKind::Error, noTableMessage(fileName));
        return false;
    }
    {
        TableModel::Change change(*model_);
        if (BaseLoaded)
            ConvertAction->setEnabled(false);
        table_ = std::move(incoming);
    }
    StringGrid1->scrollToTop();
    if (!read.failure.isEmpty()) {
        showBox(this, MessageKind::Error, read.failure);
        return false;
    }
    BaseLoaded = true;
    SaveAction->setEnabled(true);
    rememberRecentFile(fileName);
    // Told once the grid shows the table, whose empty formula cells it explains.
    if (!notes.empty())
        showBox(this, MessageKind::Warning, readNotesMessage(fileName, notes));
    return true;
}

void TForm1::SaveActionExecute() {
    // Refreshed before showing, since a conversion may have set saveDefaultExt_ since the dialog
    // was last open.
    updateSaveSuffix();
    if (SaveDialog1->exec() != QDialog::Accepted)
        return;
    const QStringList files = SaveDialog1->selectedFiles();
    if (files.isEmpty())
        return;
    chooseTarget(files.first(), filterIndexOf(SaveDialog1));
}

void TForm1::chooseTarget(const QString& fileName, int filterIndex) {
    TargetFileName = fileName;
    SaveFilterIndex = filterIndex;
    // Filter 2 (workbook) selects entry 1, "xls, xlsx". An index of 0 would select entry -1,
    // meaning no format, and Convert would then write nothing.
    ComboBox1->setCurrentIndex(filterIndex - 1);
    ConvertAction->setEnabled(true);
}

// With a default extension set, a name typed without extension gets the extension of the filter
// the user leaves selected, as the desktop's own save dialogs do; a dialog appends only one
// extension, so "xls, xlsx" could not be appended as it stands.
void TForm1::updateSaveSuffix() {
    // Only whether saveDefaultExt_ is empty counts here; its text is not used. Once it is set, the
    // Excel filter gives "xls" and the data base filter gives "vsdb".
    SaveDialog1->setDefaultSuffix(
        saveDefaultExt_.isEmpty() ? QString() : filterExtension(SaveDialog1->selectedNameFilter()));
}

void TForm1::ConvertActionExecute() {
    // isHidden() is true only after an explicit hide, so a bar whose window is not yet on screen
    // still counts as showing. With the bar showing, the target is the chosen name unchanged. With
    // it hidden, a workbook target gets ".xls" added: "/d/base" with filter 2 becomes
    // "/d/base.xls".
    if (!ToolBar1->isHidden()) {
        saveDefaultExt_ = ComboBox1->currentText();
        updateSaveSuffix();
        conversionTarget_ = TargetFileName;
    } else {
        conversionTarget_ =
            SaveFilterIndex == SaveWorkbook ? TargetFileName + ".xls" : TargetFileName;
    }
    // The format comes from the combo box even while the tool bar is hidden. The triggered slots
    // run before trigger() returns and read conversionTarget_, so it must be set above.
    switch (ComboBox1->currentIndex()) {
    case 0:
        ConvVSDBAction->trigger();
        break;
    case 1:
        ConvXLSAction->trigger();
        break;
    default:
        break;
    }
}

void TForm1::ConvVSDBActionExecute() {
    if (conversionTarget_.isEmpty())
        return;
    const QString target = conversionTarget_ + ".vsdb";
    // The grid only reads the table meanwhile, as the writer does. A cancelled write leaves an
    // existing target as it was and says nothing: the user stopped it.
    const BusyResult written =
        runCancellableWork(this, tr("Writing %1...").arg(QFileInfo(target).fileName()),
                           [&] { writeDataBase(target, table_); });
    if (written.cancelled)
        return;
    if (!written.failure.isEmpty()) {
        showBox(this, MessageKind::Error, written.failure);
        return;
    }
    showBox(this, MessageKind::Plain, tr("Converting completed"));
}

void TForm1::ConvXLSActionExecute() {
    if (conversionTarget_.isEmpty())
        return;
    bool saved = false;
    const BusyResult written = runCancellableWork(
        this,
        tr("Writing the workbook %1...").arg(QFileInfo(conversionTarget_).fileName()),
        [&] { saved = SaveGridToWorkbook(table_, conversionTarget_); });
    if (written.cancelled)
        return;
    QString failure = written.failure;
    if (failure.isEmpty() && !saved)
        failure = tr("The workbook could not be saved as %1.").arg(conversionTarget_);
    if (!failure.isEmpty()) {
        showBox(this, MessageKind::Error, failure);
        return;
    }
    showBox(this, MessageKind::Plain, tr("Converting completed"));
}

void TForm1::Hidetoolbar1Click() {
    // The new state is read back from the bar for the check mark. Qt has already flipped the mark
    // of the checkable item by the time this runs, so setting it outright keeps both in agreement.
    ToolBar1->setVisible(ToolBar1->isHidden());
    Hidetoolbar1->setChecked(ToolBar1->isHidden());
}

void TForm1::Exit1Click() {
    close();
}

QString TForm1::programFolder() const {
    return programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder_;
}

void TForm1::Converterhelp1Click() {
    // The workstation's interface language when its settings name one; the pages link to each
    // other's language.
    const HelpLanguage language = storedHelpLanguage();
    showHelpPageOrSay(this, applicationTitle(),
                      helpPageFile(programFolder(), QStringLiteral("VORTANE converter help"),
                                   language),
                      language);
}

void TForm1::About1Click() {
    AboutBox->exec();
}

namespace {

/// The first local file a drop carries when it is a table whose content or extension tells its
/// kind.
QString droppedTable(const QMimeData* data) {
    if (!data)
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) {
            const QString file = url.toLocalFile();
            return QFileInfo(file).isFile() && tableKindOfFile(file, false) ? file : QString();
        }
    return {};
}

} // namespace

bool TForm1::openDropped(const QString& fileName) {
    if (!QFileInfo(fileName).isFile() || !OpenAction->isEnabled())
        return false;
    const std::optional<TableKind> kind = tableKindOfFile(fileName, false);
    return kind && openDataBase(fileName, *kind);
}

bool TForm1::openRecentFile(const QString& fileName) {
    if (!QFileInfo(fileName).isFile() || !OpenAction->isEnabled())
        return false;
    // Opened before, perhaps with "All files": a name of no known extension is told by its text.
    const std::optional<TableKind> kind = tableKindOfFile(fileName, true);
    if (!kind) {
        showBox(this, MessageKind::Error, unknownTableKindMessage(fileName));
        return false;
    }
    return openDataBase(fileName, *kind);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the drag was accepted on entry, so a file that cannot be opened
    // is turned away while still being dragged.
    if (!droppedTable(event->mimeData()).isEmpty() && OpenAction->isEnabled())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString file = droppedTable(event->mimeData());
    // Checked again at the drop, because the file or the state of OpenAction may have changed
    // since the drag entered.
    if (file.isEmpty() || !OpenAction->isEnabled()) {
        event->ignore();
        return;
    }
    // Accepted before reading, so the drop counts as taken even if the read is then cancelled or
    // fails.
    event->acceptProposedAction();
    openDropped(file);
}

namespace {

// Filling the menu and adding a file both get their list here, so they share one name; changing it
// in one place only would split them.
workstation::RecentFiles recentList() {
    return workstation::RecentFiles(QStringLiteral("Converter recent files"));
}

} // namespace

void TForm1::createRecentFilesMenu() {
    RecentFiles1 = File1->addMenu(tr("Recent files"));
    RecentFiles1->setObjectName(QStringLiteral("RecentFiles1"));
    RecentFiles1->menuAction()->setObjectName(QStringLiteral("RecentFiles1"));
    // Filled when the File menu opens: a file deleted meanwhile shows greyed.
    connect(File1, &QMenu::aboutToShow, this, &TForm1::refreshRecentFilesMenu);
    refreshRecentFilesMenu();
}

void TForm1::refreshRecentFilesMenu() {
    recentList().fillMenu(*RecentFiles1, [this](const QString& path) { openRecentFile(path); });
}

void TForm1::rememberRecentFile(const QString& fileName) {
    recentList().add(fileName);
    // The list is stored in any case; the menu is refreshed only once it has been created.
    if (RecentFiles1)
        refreshRecentFilesMenu();
}

} // namespace vortane::converter
