/*
 * Builds the main window in code and reacts to its size and show events. The constructor first
 * fills a set of shared actions, then presents them through menus and a tool bar, then creates
 * five tab pages, and hands the command-line arguments to FormCreate once everything stands. That
 * order matters: the menus and buttons read the action pointers, and the chart hooks search pages
 * that must already exist. Later, size changes of the window or of a page lead to FormResize,
 * while table changes are bracketed by a counted begin and end pair so that the grid model resets
 * once.
 */
#include "workstation/main_form.h"

#include "common/table_model.h"
#include "common/ui/message_box.h"
#include "workstation/icons.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using vortane::ws::DrawnIcon;
using vortane::ws::drawnIcon;

namespace {

/// A menu entry bound to an action: shows the action's caption (or its own), icon, shortcut
/// and enabled state, and runs the action. The shortcut itself stays with the action.
class MenuItem : public QAction {
public:
    MenuItem(const char* name, QAction* target, QObject* parent, const QString& ownCaption = {})
        : QAction(parent), target_(target), ownCaption_(ownCaption) {
        setObjectName(QLatin1String(name));
        // Copies the state before the connection exists, so the item is right from the start and
        // not only after the action's first change.
        sync();
        // Whoever enables, renames or hides the action needs to touch only the action: its changed
        // signal runs sync again and the entry follows.
        connect(target_, &QAction::changed, this, &MenuItem::sync);
        // Goes through trigger() on the action, so the slots connected to it run the same way for
        // menu, button and shortcut, and a disabled action stays inert.
        connect(this, &QAction::triggered, target_, &QAction::trigger);
    }

private:
    void sync() {
        // An empty own caption means the entry follows the action's text. Save1 passes "&Save as a
        // picture" and keeps it, although its action reads "&Save to file".
        setText(ownCaption_.isEmpty() ? target_->text() : ownCaption_);
        setIcon(target_->icon());
        setEnabled(target_->isEnabled());
        setVisible(target_->isVisible());
        setStatusTip(target_->statusTip());
        // Shown in the menu only: active while the menu has focus, never competing with the
        // window-wide shortcut of the action.
        setShortcut(target_->shortcut());
        setShortcutContext(Qt::WidgetShortcut);
    }

    // Not owned. It is read in the constructor and whenever the action reports a change, so it
    // must never be null.
    QAction* target_;
    QString ownCaption_;
};

/// Swallows tool tips: the "Save project" tool button shows none.
class NoToolTip : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the delivery of the event, so the button never sees the tool tip
    // request; other event types return false and pass through untouched.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

QFont designFont() {
    // Tahoma where it is installed; otherwise the system's sans font at the same pixel height.
    QFont font;
    // The family list is asked first because QFont accepts an unknown name silently and
    // substitutes some other font, which would bypass the system font chosen below.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        font = QFont(QStringLiteral("Tahoma"));
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Set after both branches, and in pixels rather than points, so the text height does not
    // depend on the screen's logical resolution.
    font.setPixelSize(11);
    return font;
}

} // namespace

TForm1::TForm1(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(designCaption());
    setFont(designFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    createActions();
    createMenus();
    createToolBar();
    createPages();
    attachChartPopup();
    attachScheduleZoomHandlers(); // the charts of every page exist now

    setMinimumSize(800, 500);
    resize(934, 657);
    // Without a primary screen the placing is skipped and the window system decides the position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Before the first show the frame adds no margins, so this is the plain 934 by 657
        // rectangle. With an available area of 1920 by 1040 at the origin, the centre is (959,
        // 519) and the window lands at (493, 191).
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }

    // Must stay last: by now the actions, menus, pages and grid model that opening a file may
    // touch have been created.
    FormCreate(arguments);
}

TForm1::~TForm1() = default;

// The quotation marks are part of the title. This is also the prefix that setOpenedCaption
// extends.
QString TForm1::designCaption() {
    return QStringLiteral("\"VORTANE\" system");
}

void TForm1::createActions() {
    struct Spec {
        // Address of the window's own pointer field, through which the loop below stores the new
        // action. A new action needs a row here and a field to receive it.
        QAction** member;
        const char* name;
        const char* caption;
        const char* hint;
        QKeySequence shortcut;
        bool enabled;
        DrawnIcon icon;
    };
    const Spec specs[] = {
        {&OpenAction, "OpenAction", "&Open data base", "Open data base",
         QKeySequence(QStringLiteral("Ctrl+O")), true, DrawnIcon::OpenDataBase},
        {&OpenProjectAction, "OpenProjectAction", "Open project", "Open project",
         QKeySequence(QStringLiteral("Ctrl+F11")), true, DrawnIcon::OpenProject},
        {&SaveProjectAction, "SaveProjectAction", "Save project", "Save project",
         QKeySequence(QStringLiteral("Ctrl+S")), false, DrawnIcon::SaveProject},
        {&SaveProjectasAction, "SaveProjectasAction", "Save project as", "Save project as",
         QKeySequence(QStringLiteral("Ctrl+Alt+S")), false, DrawnIcon::SaveProjectAs},
        {&SaveToBitmapAction, "SaveToBitmapAction", "&Save to file", "Save as a picture",
         QKeySequence(QStringLiteral("Ctrl+Shift+S")), true, DrawnIcon::SavePicture},
        {&PrintAction, "PrintAction", "&Print", "Print", QKeySequence(QStringLiteral("Ctrl+P")),
         true, DrawnIcon::Print},
        {&ExitAction, "ExitAction", "E&xit", "Exit", QKeySequence(QStringLiteral("Alt+F4")), true,
         DrawnIcon::Exit},
        {&UndoAction, "UndoAction", "Undo", "", QKeySequence(QStringLiteral("Ctrl+Z")), false,
         DrawnIcon::Undo},
        {&RedoAction, "RedoAction", "Redo", "", QKeySequence(QStringLiteral("Ctrl+Shift+Z")), false,
         DrawnIcon::Redo},
        {&OptionsAction, "OptionsAction", "Options", "Options",
         QKeySequence(QStringLiteral("Shift+F1")), true, DrawnIcon::Options},
        {&HelpAction, "HelpAction", "VORTANE system help", "Help",
         QKeySequence(QStringLiteral("F1")), true, DrawnIcon::Help},
        {&AboutAction, "AboutAction", "&About", "About", QKeySequence(QStringLiteral("Ctrl+A")),
         true, DrawnIcon::About},
        {&ClearAction, "ClearAction", "Clear", "", QKeySequence(), false, DrawnIcon::Clear},
        {&AbortAction, "AbortAction", "Abort", "", QKeySequence(), false, DrawnIcon::Abort},
        {&SSAction, "SSAction", "Stop", "", QKeySequence(), false, DrawnIcon::Pause},
    };
    // Parenting to the window gives it ownership of the actions; the pointer fields only refer to
    // them.
    for (const Spec& s : specs) {
        auto* a = new QAction(QString::fromUtf8(s.caption), this);
        a->setObjectName(QLatin1String(s.name));
        const QString hint = QString::fromUtf8(s.hint);
        // An action without a hint shows no tool tip (QAction would fall back to its caption).
        a->setToolTip(hint.isEmpty() ? QStringLiteral(" ") : hint);
        // Takes the hint as it is, so an action without one has an empty status tip, while its
        // tool tip is a single space.
        a->setStatusTip(hint);
        a->setShortcut(s.shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(s.enabled);
        a->setIcon(drawnIcon(s.icon));
        addAction(a); // window-wide shortcuts also where no menu or button shows the action
        *s.member = a;
    }
    // Connecting has to wait until the loop has filled the pointer fields that serve as senders
    // here.
    connect(OpenAction, &QAction::triggered, this, &TForm1::OpenActionExecute);
    connect(ExitAction, &QAction::triggered, this, &TForm1::ExitActionExecute);
    connect(OptionsAction, &QAction::triggered, this, &TForm1::OptionsActionExecute);
}

// Entries of the menu bar that share a command are MenuItem wrappers, which lets each have its own
// object name and caption. The pop-up menu holds the actions themselves, so its entries look and
// behave exactly as they do. Needs createActions to have run, since each wrapper reads its target
// at once.
void TForm1::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [&](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QLatin1String(name));
        return m;
    };
    File1 = menu("File1", "File");
    File1->addAction(new MenuItem("Open1", OpenAction, File1));
    File1->addAction(new MenuItem("Openproject1", OpenProjectAction, File1));
    File1->addAction(new MenuItem("Saveproject2", SaveProjectAction, File1));
    File1->addAction(new MenuItem("Saveproject1", SaveProjectasAction, File1));
    File1->addAction(
        new MenuItem("Save1", SaveToBitmapAction, File1, QStringLiteral("&Save as a picture")));
    File1->addAction(new MenuItem("Print1", PrintAction, File1));
    File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    File1->addAction(new MenuItem("Exit1", ExitAction, File1));

    Edit7 = menu("Edit7", "Edit");
    Edit7->addAction(new MenuItem("Undo1", UndoAction, Edit7));
    Edit7->addAction(new MenuItem("re1", RedoAction, Edit7));

    ools1 = menu("ools1", "Tools");
    // The two tools have no shared action behind them: the menu creates and owns these entries,
    // and the fields are the handles for connecting or changing them.
    Converter1 =
        ools1->addAction(drawnIcon(DrawnIcon::Converter), QStringLiteral("VORTANE converter"));
    Converter1->setObjectName(QStringLiteral("Converter1"));
    Curvemaker1 = ools1->addAction(drawnIcon(DrawnIcon::CurveMaker), QStringLiteral("Curve maker"));
    Curvemaker1->setObjectName(QStringLiteral("Curvemaker1"));

    Servise1 = menu("Servise1", "Service");
    Servise1->addAction(new MenuItem("Options1", OptionsAction, Servise1));

    Help2 = menu("Help2", "Help");
    Help2->addAction(new MenuItem("VORTANEsystemhelp1", HelpAction, Help2));
    Help2->addAction(new MenuItem("Help1", AboutAction, Help2));

    // Belongs to no menu in the bar; attachChartPopup opens it at the mouse position over the
    // chart.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(UndoAction);
    PopupMenu1->addAction(RedoAction);
    PopupMenu1->addAction(ClearAction);
    PopupMenu1->addAction(AbortAction);
    PopupMenu1->addAction(SSAction);
}

void TForm1::createToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    // Otherwise a right click would reach the main window's built-in menu, with which the user can
    // hide the tool bar.
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setStyleSheet(QStringLiteral(
        "QToolBar { background: white; border: none; border-bottom: 1px solid #d8d8d8; spacing: "
        "0px; }"
        "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 0px; }"
        "QToolButton:hover { background: #e8f0fb; border-color: #99bfed; }"
        "QToolButton:pressed { background: #cfe0f7; }"));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // The tool bar makes a button for the added action, and widgetForAction fetches it for naming
    // and sizing. Icon, tool tip and enabled state keep following the action. The fixed 39 by 38
    // pixels leave room around the 24 pixel icon.
    auto button = [&](QAction* a, const char* name) {
        ToolBar1->addAction(a);
        QWidget* w = ToolBar1->widgetForAction(a);
        w->setObjectName(QLatin1String(name));
        w->setFixedSize(39, 38);
        return w;
    };
    button(OpenAction, "ToolButton1");
    button(OpenProjectAction, "ToolButton2");
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));
    QWidget* save = button(SaveProjectAction, "ToolButton4");
    // Overrides the tool tip the button takes from its action. The filter is a child of the
    // button, so both are destroyed together.
    save->installEventFilter(new NoToolTip(save));
    button(SaveToBitmapAction, "ToolButton5");
    button(PrintAction, "ToolButton6");
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton7"));
    button(OptionsAction, "ToolButton8");
    button(HelpAction, "ToolButton9");
}

void TForm1::createPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    setCentralWidget(PageControl1);
    // Creates an empty page and adds it as the next tab, so the order of the calls below is the
    // tab order. The page has no parent until addTab hands it to the tab widget, which then owns
    // it.
    auto page = [&](const char* name, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(name));
        w->setAutoFillBackground(true);
        PageControl1->addTab(w, QString::fromUtf8(caption));
        w->installEventFilter(this); // the layout rules follow every page size change
        return w;
    };
    TabSheet1 = page("TabSheet1", "Data Base");
    TabSheet2 = page("TabSheet2", "Schedule");
    TabSheet3 = page("TabSheet3", "Phase portrait");
    TabSheet4 = page("TabSheet4", "Pseudo-phase portait");
    TabSheet5 = page("TabSheet5", "5 Schedules");

    // The builders place their controls on the TabSheet pointers, so they run after all five pages
    // have been made.
    buildDataBasePage();
    buildSchedulePage();
    buildPhasePage();
    buildPseudoPhasePage();
    buildFiveSchedulesPage();
    // Indexes start at 0, so 1 is "Schedule", the page the window opens with.
    PageControl1->setCurrentIndex(1);
}

void TForm1::buildDataBasePage() {
    // The model presents table_ to the grid. Code that alters the table should do so between
    // beginTableChange and endTableChange, so that the view drops what it knew about the old
    // contents.
    gridModel_ = new vortane::TableModel(table_, this);
    StringGrid1 = new QTableView(TabSheet1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(gridModel_);
    // No fixed rows or columns: the header row is an ordinary row of cells.
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // Uniform sizes keep scrolling through a million rows cheap: nothing is measured per row.
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(80);
    StringGrid1->setWordWrap(false);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setShowGrid(true);
    auto* layout = new QVBoxLayout(TabSheet1);
    // Without margins the grid fills the page up to its edges and follows its size through the
    // layout.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid1);
}

// Looks the chart up by object name, so it has to run after the pages are built, and renaming
// Chart1 would quietly leave it without the menu. The request arrives in the chart's own
// coordinates, whereas popup expects screen coordinates, hence the mapping.
void TForm1::attachChartPopup() {
    // Chart1 belongs to the Schedule page; its context menu is the window's pop-up menu.
    if (auto* chart = findChild<QWidget*>(QStringLiteral("Chart1"))) {
        chart->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(chart, &QWidget::customContextMenuRequested, this,
                [this, chart](const QPoint& pos) { PopupMenu1->popup(chart->mapToGlobal(pos)); });
    }
}

// The list is put together anew on each call from the current pointers, so it is useful only once
// the pages have created the combo boxes.
QList<QComboBox*> TForm1::columnChoosers() const {
    return {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5,
            ComboBox6, ComboBox7, ComboBox8, ComboBox9};
}

// Calls may nest, and only the outermost pair reaches the model. With two nested changes the depth
// goes 0, 1, 2, 1, 0: the reset begins on the step from 0 to 1 and ends on the step from 1 to 0.
void TForm1::beginTableChange() {
    if (tableChangeDepth_++ == 0)
        gridModel_->beginTableReset();
}

void TForm1::endTableChange() {
    // The first test stops an end without a matching begin from driving the depth below zero,
    // which would make the next begin miss its reset.
    if (tableChangeDepth_ > 0 && --tableChangeDepth_ == 0)
        gridModel_->endTableReset();
}

void TForm1::setOpenedCaption(const QString& fileName) {
    // Starts from the design caption and not from the present title, so opening several files in
    // turn does not pile up names. For "data/run1.txt" the title becomes "VORTANE" system -
    // run1.txt, with the quotation marks kept.
    setWindowTitle(designCaption() + QStringLiteral(" - ") + QFileInfo(fileName).fileName());
}

void TForm1::setLanguageGroupEnabled(bool) {
    // The Options dialog's Language group arrives with the Options dialog.
}

void TForm1::FormShow() {
    // Stored settings and the interface language are applied here once the Options dialog and
    // the language files exist.
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and do not count as the first show. The flag is set before FormShow is called, so
    // a further show event raised from within it cannot start it again.
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        FormShow();
    }
}

// Covers the window's own size. A page can also change size by itself, and eventFilter catches
// that case.
void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The widget type is tested before the cast, which would be invalid for other objects. indexOf
    // gives -1 for a widget that is not a page, so controls inside the pages do not trigger the
    // layout rules.
    if (event->type() == QEvent::Resize && watched->parent() && watched->isWidgetType() &&
        PageControl1 && PageControl1->indexOf(static_cast<QWidget*>(watched)) >= 0)
        FormResize();
    // The event is passed on and not swallowed, so the page still handles its own resize after
    // FormResize has run.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::ExitActionExecute() {
    // Goes through the normal close event, so leaving by the menu takes the same path as closing
    // the window by its frame.
    close();
}

void TForm1::OptionsActionExecute() {
    // Shows the Options dialog modally once it exists.
}
