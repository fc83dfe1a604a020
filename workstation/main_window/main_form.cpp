#include "workstation/main_window/main_form.h"

#include "common/chart/chart.h"
#include "common/ui/action_binding.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "plots/plot_look.h"
#include "workstation/parts/about_box.h"
#include "workstation/parts/icons.h"
#include "workstation/options/options_form.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/live/live_follow.h"
#include "workstation/live/live_grid_model.h"
#include "common/live/live_source.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QHelpEvent>
#include <QKeySequence>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <utility>

namespace vortane::workstation {

namespace {

/// A menu entry mirroring an action. Its shortcut is shown in the menu only: active while the
/// menu has focus, never competing with the window-wide shortcut of the action.
QAction* menuItem(const char* name, QAction* action, QObject* parent,
                  const QString& ownCaption = {}) {
    auto* item = new QAction(parent);
    item->setObjectName(QLatin1String(name));
    bindMenuItem(item, action, ownCaption, Qt::WidgetShortcut);
    return item;
}

/// Shows a tool button's hint with the keys of its command ("Open data base (Ctrl+O)"), so that
/// the tool bar teaches the shortcuts. The hint itself stays the design's, which the language
/// files set.
class ShortcutToolTip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* button = qobject_cast<QToolButton*>(watched);
        QAction* action = button ? button->defaultAction() : nullptr;
        if (!action)
            return false;
        const QString tip = toolTipWithShortcut(action->toolTip(), action->shortcut());
        if (tip.trimmed().isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, button);
        return true;
    }
};

/// Swallows tool tips: the "Save project" tool button shows none.
class NoToolTip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

} // namespace

QString toolTipWithShortcut(const QString& hint, const QKeySequence& keys) {
    if (keys.isEmpty() || hint.trimmed().isEmpty())
        return hint;
    return hint + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
           QLatin1Char(')');
}

QString withoutMnemonic(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // "&&" stands for one ampersand
        shown += caption.at(i);
    }
    return shown;
}

void TForm1::giveMenusMnemonics() {
    // The design's captions have none; a marker before a letter changes nothing shown. Each menu
    // takes the first letter of its caption that no menu before it took.
    QString taken;
    for (QAction* item : menuBar()->actions()) {
        QString title = item->text();
        if (title.isEmpty())
            continue;
        if (withoutMnemonic(title) != title) { // a language file gave one already
            const qsizetype at = title.indexOf(QLatin1Char('&'));
            if (at + 1 < title.size())
                taken += title.at(at + 1).toLower();
            continue;
        }
        for (qsizetype i = 0; i < title.size(); ++i) {
            const QChar c = title.at(i).toLower();
            if (c.isLetterOrNumber() && !taken.contains(c)) {
                taken += c;
                title.insert(i, QLatin1Char('&'));
                item->setText(title);
                break;
            }
        }
    }
}

TForm1::TForm1(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(designCaption());
    setFont(designFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    ActionList1 = createActionList(this);
    connect(ActionList1.OpenAction, &QAction::triggered, this, &TForm1::OpenActionExecute);
    connect(ActionList1.ExitAction, &QAction::triggered, this, &TForm1::ExitActionExecute);
    connect(ActionList1.OptionsAction, &QAction::triggered, this, &TForm1::OptionsActionExecute);
    createMenus();
    createToolBar();
    createPages();
    connectPages();
    createCommands();
    createLiveBar();

    setMinimumSize(800, 500);
    resize(934, 657);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }

    FormCreate(arguments);
}

TForm1::~TForm1() {
    // The Options dialog acts on the pages, and the pages hold the session by reference: they
    // go first.
    Form4.reset();
    // Following live draws on the Schedule page and reads the source's rows.
    delete liveFollow_;
    liveFollow_ = nullptr;
    delete PageControl1;
    liveGrid_.reset();
    live_.reset();
    delete AboutBox;
}

QFont TForm1::designFont() {
    // `vortane plot` draws its charts in the same font without the window.
    return plots::designFont();
}

QString TForm1::designCaption() {
    return QStringLiteral("\"VORTANE\" system");
}

void TForm1::createMenus() {
    const ActionList& a = ActionList1;
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [&](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QLatin1String(name));
        return m;
    };
    File1 = menu("File1", "File");
    File1->addAction(menuItem("Open1", a.OpenAction, File1));
    File1->addAction(menuItem("Openproject1", a.OpenProjectAction, File1));
    File1->addAction(menuItem("Saveproject2", a.SaveProjectAction, File1));
    File1->addAction(menuItem("Saveproject1", a.SaveProjectasAction, File1));
    File1->addAction(
        menuItem("Save1", a.SaveToBitmapAction, File1, QStringLiteral("&Save as a picture")));
    File1->addAction(menuItem("Print1", a.PrintAction, File1));
    // After the design's commands, before Recent files and the separator above Exit.
    LiveMeasurements1 = File1->addAction(tr("&Live measurements…"));
    LiveMeasurements1->setObjectName(QStringLiteral("LiveMeasurements1"));
    connect(LiveMeasurements1, &QAction::triggered, this, &TForm1::LiveMeasurementsClick);
    File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    File1->addAction(menuItem("Exit1", a.ExitAction, File1));

    Edit7 = menu("Edit7", "Edit");
    Edit7->addAction(menuItem("Undo1", a.UndoAction, Edit7));
    Edit7->addAction(menuItem("re1", a.RedoAction, Edit7));

    ools1 = menu("ools1", "Tools");
    Converter1 =
        ools1->addAction(drawnIcon(DrawnIcon::Converter), QStringLiteral("VORTANE converter"));
    Converter1->setObjectName(QStringLiteral("Converter1"));
    Curvemaker1 = ools1->addAction(drawnIcon(DrawnIcon::CurveMaker), QStringLiteral("Curve maker"));
    Curvemaker1->setObjectName(QStringLiteral("Curvemaker1"));

    Servise1 = menu("Servise1", "Service");
    Servise1->addAction(menuItem("Options1", a.OptionsAction, Servise1));

    Help2 = menu("Help2", "Help");
    Help2->addAction(menuItem("VORTANEsystemhelp1", a.HelpAction, Help2));
    Help2->addAction(menuItem("Help1", a.AboutAction, Help2));
    giveMenusMnemonics();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(a.UndoAction);
    PopupMenu1->addAction(a.RedoAction);
    PopupMenu1->addAction(a.ClearAction);
    PopupMenu1->addAction(a.AbortAction);
    PopupMenu1->addAction(a.SSAction);
}

void TForm1::createToolBar() {
    const ActionList& a = ActionList1;
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setStyleSheet(QStringLiteral(
        "QToolBar { background: white; border: none; border-bottom: 1px solid #d8d8d8; spacing: "
        "0px; }"
        "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 0px; }"
        "QToolButton:hover { background: #e8f0fb; border-color: #99bfed; }"
        "QToolButton:pressed { background: #cfe0f7; }"));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    auto* shortcutTips = new ShortcutToolTip(ToolBar1);
    auto button = [&](QAction* action, const char* name) {
        ToolBar1->addAction(action);
        QWidget* w = ToolBar1->widgetForAction(action);
        w->setObjectName(QLatin1String(name));
        w->setFixedSize(39, 38);
        w->installEventFilter(shortcutTips);
        return w;
    };
    button(a.OpenAction, "ToolButton1");
    button(a.OpenProjectAction, "ToolButton2");
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));
    QWidget* save = button(a.SaveProjectAction, "ToolButton4");
    save->installEventFilter(new NoToolTip(save));
    button(a.SaveToBitmapAction, "ToolButton5");
    button(a.PrintAction, "ToolButton6");
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton7"));
    button(a.OptionsAction, "ToolButton8");
    button(a.HelpAction, "ToolButton9");
}

void TForm1::createPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    setCentralWidget(PageControl1);

    TabSheet1 = new DataBasePage(session_);
    TabSheet2 = new SchedulePage(session_, ActionList1);
    TabSheet3 = new PhasePage(session_, ActionList1);
    TabSheet4 = new PseudoPhasePage(session_, ActionList1);
    TabSheet5 = new FiveSchedulesPage(session_, ActionList1);
    const std::pair<QWidget*, const char*> pages[] = {{TabSheet1, "Data Base"},
                                                      {TabSheet2, "Schedule"},
                                                      {TabSheet3, "Phase portrait"},
                                                      {TabSheet4, "Pseudo-phase portait"},
                                                      {TabSheet5, "5 Schedules"}};
    for (const auto& [page, caption] : pages) {
        PageControl1->addTab(page, QString::fromUtf8(caption));
        page->installEventFilter(this); // the layout rules follow every page size change
    }
    showPage(Page::Schedule);
}

QWidget* TForm1::pageWidget(Page page) const {
    switch (page) {
    case Page::DataBase:
        return TabSheet1;
    case Page::Schedule:
        return TabSheet2;
    case Page::Phase:
        return TabSheet3;
    case Page::PseudoPhase:
        return TabSheet4;
    case Page::FiveSchedules:
        break;
    }
    return TabSheet5;
}

Page TForm1::currentPage() const {
    const QWidget* shown = PageControl1->currentWidget();
    for (Page page : PagesInTabOrder)
        if (pageWidget(page) == shown)
            return page;
    return Page::DataBase;
}

void TForm1::showPage(Page page) {
    PageControl1->setCurrentWidget(pageWidget(page));
}

std::array<PlotPage*, 4> TForm1::plotPages() const {
    return {TabSheet2, TabSheet3, TabSheet4, TabSheet5};
}

void TForm1::connectPages() {
    // Zooming the second charts of the portrait pages or any of the five charts acts on the
    // Schedule chart as its own zoom does.
    TabSheet3->linkZoomsTo(*TabSheet2);
    TabSheet4->linkZoomsTo(*TabSheet2);
    TabSheet5->linkZoomsTo(*TabSheet2);
    connect(&session_.Guard, &ConstructionGuard::languageGroupEnabledChanged, this,
            &TForm1::setLanguageGroupEnabled);
    // A chooser is narrower than many column names: its tool tip shows the chosen one whole.
    for (PlotPage* page : plotPages())
        page->showChosenColumnTips();

    // Chart1's context menu is the window's pop-up menu.
    TabSheet2->setChartMenu(PopupMenu1);
}

void TForm1::setOpenedCaption(const QString& fileName) {
    // Every open that succeeded names its file here.
    rememberRecentFile(fileName);
    setWindowTitle(designCaption() + QStringLiteral(" - ") + QFileInfo(fileName).fileName());
}

void TForm1::setLanguageGroupEnabled(bool enabled) {
    // The pages ask from the start; the dialog exists once FormCreate has run.
    if (Form4)
        Form4->setLanguageGroupEnabled(enabled);
}

void TForm1::FormShow() {
    try {
        Form4->razm();
    } catch (const Error& e) {
        // The window opens with what was read; the next close writes every value again.
        showError(this, e.message());
        return;
    }
    if (InterfaceLanguage == QLatin1String("Rus"))
        Form4->landvibor(InterfaceLanguage);
}

void TForm1::FormClose() {
    try {
        Form4->writeSettings();
    } catch (const Error& e) {
        showError(this, e.message());
    }
}

void TForm1::FormResize() {
    // Resize events can arrive while the pages are still being built.
    if (!TabSheet5)
        return;
    for (PlotPage* page :
         std::initializer_list<PlotPage*>{TabSheet2, TabSheet3, TabSheet4, TabSheet5})
        page->layOut();
}

void TForm1::ClearC2C3() {
    TabSheet3->clearPortrait();
    TabSheet4->clearPortrait();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        FormShow();
        // The file named at start was read before the window showed its table.
        if (!startNotes_.isEmpty())
            QTimer::singleShot(0, this, [this] {
                showMessage(this, MessageKind::Warning, std::exchange(startNotes_, QString()));
            });
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched->isWidgetType() && PageControl1 &&
        PageControl1->indexOf(static_cast<QWidget*>(watched)) >= 0)
        FormResize();
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
            const auto title = dialogTitles_.constFind(dialog->objectName());
            if (title != dialogTitles_.constEnd())
                dialog->setWindowTitle(*title);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::childEvent(QChildEvent* event) {
    // A file dialog is polished while it is being made, before it has its design name: its
    // title is given when it shows.
    if (event->type() == QEvent::ChildPolished) {
        if (auto* dialog = qobject_cast<QFileDialog*>(event->child()))
            dialog->installEventFilter(this);
    }
    QMainWindow::childEvent(event);
}

void TForm1::ExitActionExecute() {
    close();
}

void TForm1::OptionsActionExecute() {
    Form4->exec();
}

// ---- what the Options dialog acts on ---------------------------------------------------------

void TForm1::toggleToolBar() {
    // isHidden, not isVisible: the window may not be shown yet when the settings are applied.
    ToolBar1->setHidden(!ToolBar1->isHidden());
}

void TForm1::toggleScheduleView3D() {
    TabSheet2->toggleView3D();
}

void TForm1::toggleScheduleLegend() {
    TabSheet2->toggleLegend();
}

void TForm1::setScheduleLineWidth(int width) {
    TabSheet2->setLineWidth(width);
}

void TForm1::togglePhaseLegend() {
    TabSheet3->toggleLegend();
}

void TForm1::setPhasePortraitFat(bool fat) {
    TabSheet3->setPortraitFat(fat);
}

void TForm1::checkPhaseFatPortrait(bool fat) {
    TabSheet3->checkFatPortrait(fat);
}

void TForm1::setPhaseSecondChartVisible(bool visible) {
    TabSheet3->setSecondChartVisible(visible);
}

void TForm1::togglePseudoLegend() {
    TabSheet4->toggleLegend();
}

void TForm1::setPseudoPortraitFat(bool fat) {
    TabSheet4->setPortraitFat(fat);
}

void TForm1::setPseudoSecondChartVisible(bool visible) {
    TabSheet4->setSecondChartVisible(visible);
}

void TForm1::setFiveLineWidth(int width) {
    TabSheet5->setLineWidth(width);
}

void TForm1::setFivePropertiesShown(bool shown) {
    TabSheet5->setPropertiesShown(shown);
}

void TForm1::setFiveTimeShown(bool shown) {
    TabSheet5->setTimeShown(shown);
}

void TForm1::setTrail(bool on) {
    TabSheet3->setTrail(on);
    TabSheet4->setTrail(on);
}

} // namespace vortane::workstation
