// Live measurements in the main window: File → "Live measurements…" and --live start a source;
// its rows show in the grid as they arrive, the column choosers take the stream's names, and the
// live tool bar follows the stream on the page shown (the chosen column on the Schedule page, its
// portrait on the Phase portrait and Pseudo-phase pages), pauses the view and stops the stream.
// Stop makes what arrived the session's table, as if a file of it had been opened, and offers to
// save it.
#include "workstation/main_window/main_form.h"

#include "common/live/live_recording.h"
#include "common/live/live_source.h"
#include "common/live/ring_table.h"
#include "common/live/source_description.h"
#include "common/table_store.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "workstation/live/live_dialog.h"
#include "workstation/live/live_follow.h"
#include "workstation/live/live_grid_model.h"
#include "workstation/live/live_portrait.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/page_id.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>

namespace vortane::workstation {

// Runs once, after the menus and pages exist, because it sets the text of LiveMeasurements1 and
// connects to PageControl1. The bar stays hidden until startLive shows it. The handlers outlive
// any one stream, so they test the stream's pointers before using them.
void TForm1::createLiveBar() {
    LiveBar = new QToolBar(this);
    LiveBar->setObjectName(QStringLiteral("LiveBar"));
    LiveBar->setMovable(false);
    LiveBar->setFloatable(false);
    LiveBar->setContextMenuPolicy(Qt::PreventContextMenu);
    FollowLiveAction = LiveBar->addAction(QString());
    FollowLiveAction->setObjectName(QStringLiteral("FollowLiveAction"));
    FollowLiveAction->setCheckable(true);
    LiveWindow = new QSpinBox(LiveBar);
    LiveWindow->setObjectName(QStringLiteral("LiveWindow"));
    LiveWindow->setRange(2, 1'000'000);
    // Set before valueChanged is connected, so the starting value reaches no handler; startLive
    // passes the current value to each new view itself.
    LiveWindow->setValue(static_cast<int>(LiveFollow::kDefaultWindow));
    LiveBar->addWidget(LiveWindow);
    PauseLiveAction = LiveBar->addAction(QString());
    PauseLiveAction->setObjectName(QStringLiteral("PauseLiveAction"));
    PauseLiveAction->setCheckable(true);
    ReconnectLiveAction = LiveBar->addAction(QString());
    ReconnectLiveAction->setObjectName(QStringLiteral("ReconnectLiveAction"));
    ReconnectLiveAction->setEnabled(false);
    StopLiveAction = LiveBar->addAction(QString());
    StopLiveAction->setObjectName(QStringLiteral("StopLiveAction"));
    LiveStatus = new QLabel(LiveBar);
    LiveStatus->setObjectName(QStringLiteral("LiveStatus"));
    // Plain text keeps a "<" in a status message from being read as markup.
    LiveStatus->setTextFormat(Qt::PlainText);
    LiveStatus->setContentsMargins(8, 0, 8, 0);
    LiveBar->addWidget(LiveStatus);
    addToolBarBreak();
    addToolBar(LiveBar);
    LiveBar->hide();
    retranslateLive();

    connect(FollowLiveAction, &QAction::toggled, this, &TForm1::followLiveToggled);
    // Pausing reaches the views and not the source, so rows go on collecting meanwhile.
    // retranslateLive is called because the button's caption depends on its checked state.
    connect(PauseLiveAction, &QAction::toggled, this, [this](bool paused) {
        if (liveFollow_)
            liveFollow_->setPaused(paused);
        for (LivePortrait* portrait : {livePhase_, livePseudo_})
            if (portrait)
                portrait->setPaused(paused);
        retranslateLive();
    });
    connect(LiveWindow, &QSpinBox::valueChanged, this, [this](int values) {
        if (liveFollow_)
            liveFollow_->setWindow(values);
        for (LivePortrait* portrait : {livePhase_, livePseudo_})
            if (portrait)
                portrait->setWindow(values);
        // The Stop button doubles as the running flag: startLive enables it and stopLive disables
        // it. After a stop, a new window value therefore leaves the range stopLive has set alone.
        if (StopLiveAction->isEnabled()) // the stream runs: its window bounds the shift
            TabSheet4->setShiftRangeForRows(values);
    });
    connect(ReconnectLiveAction, &QAction::triggered, this, [this] {
        // The button goes grey only when reconnect reports success; after a refusal it stays
        // available for another try. Later changes of state set it again through
        // liveStatusChanged.
        if (live_ && live_->reconnect())
            ReconnectLiveAction->setEnabled(false);
    });
    connect(StopLiveAction, &QAction::triggered, this, [this] { stopLive(true); });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::followShownPage);
}

// Besides a change of language, the Pause button's toggling calls this. It also works before the
// first stream, when the status label is simply left as it is.
void TForm1::retranslateLive() {
    LiveMeasurements1->setText(tr("&Live measurements…"));
    LiveMeasurements1->setStatusTip(tr("Takes rows from a serial line, a UDP port, a program or a "
                                       "growing file as they arrive"));
    FollowLiveAction->setText(tr("Follow live"));
    FollowLiveAction->setToolTip(tr("The page shown draws the newest values as they arrive: the "
                                    "Schedule page the chosen column, the Phase portrait and "
                                    "Pseudo-phase pages their portraits, smoothed as the page "
                                    "chooses"));
    LiveWindow->setSuffix(tr(" values"));
    LiveWindow->setToolTip(tr("How many of the newest values are drawn and smoothed"));
    PauseLiveAction->setText(PauseLiveAction->isChecked() ? tr("Resume") : tr("Pause"));
    PauseLiveAction->setToolTip(tr("Freezes the view; rows keep arriving"));
    ReconnectLiveAction->setText(tr("Reconnect"));
    ReconnectLiveAction->setToolTip(tr("Opens the serial line again"));
    StopLiveAction->setText(tr("Stop"));
    StopLiveAction->setToolTip(tr("Ends the stream; what arrived becomes the table"));
    if (live_)
        LiveStatus->setText(live_->statusText());
}

// Offers the last source text that parsed. startLive stores the text after parsing it, so a
// rejected one is not kept and the earlier one comes back.
void TForm1::LiveMeasurementsClick() {
    LiveDialog dialog(this);
    if (!liveSourceText_.isEmpty())
        dialog.setSourceText(liveSourceText_);
    if (dialog.exec() == QDialog::Accepted)
        startLive(dialog.sourceText(), dialog.rowLimit());
}

// Replaces the session's table with a new stream. Text that does not parse returns false before
// anything is touched, so a running stream and the current table stay as they were. Otherwise the
// result is false only if the source is already in the Failed state when start returns; a later
// failure shows through the status signals.
bool TForm1::startLive(const QString& sourceText, qsizetype rowLimit) {
    live::SourceDescription description;
    try {
        description = live::parseSourceDescription(sourceText);
    } catch (const Error& e) {
        showError(this, e.message());
        return false;
    }
    // Must come before the clearing below, while the old rows still exist and can be offered for
    // saving.
    if (live_ && live_->status().state == live::SourceState::Running)
        stopLive(true);
    liveSourceText_ = sourceText;

    // Nothing of an earlier table or its curves stays: the stream brings its own columns.
    if (ActionList1.ClearAction->isEnabled())
        ActionList1.ClearAction->trigger();
    ClearC2C3();
    // Unchecked while the old views still exist: the toggled signal runs followShownPage, which
    // switches them off before they are deleted.
    FollowLiveAction->setChecked(false);
    PauseLiveAction->setChecked(false);
    // The views read the rows of the source, so they go before live_ is replaced. Null pointers
    // make the tool bar's handlers skip them until the new ones are made.
    delete liveFollow_;
    liveFollow_ = nullptr;
    delete livePhase_;
    livePhase_ = nullptr;
    delete livePseudo_;
    livePseudo_ = nullptr;
    // The page lets go of the grid model before the model is destroyed, and the model goes before
    // the source whose table it was built on.
    TabSheet1->showModel(nullptr);
    liveGrid_.reset();
    session_.replaceTable(TableStore());
    clearColumnChoosers();
    // The session holds no measured rows while a stream runs, so there is nothing to construct
    // from. stopLive enables the buttons again once the rows are in the session's table.
    for (PlotPage* page : plotPages())
        page->setConstructEnabled(false);

    // Created before the grid model and the three views, which all take its table. Assigning here
    // also destroys the previous source.
    live_ = std::make_unique<live::LiveSource>(description, rowLimit);
    liveGrid_ = std::make_unique<LiveGridModel>(live_->table());
    TabSheet1->showModel(liveGrid_.get());
    liveFollow_ = new LiveFollow(live_->table(), *TabSheet2->chart(), *TabSheet2->firstSeries(),
                                 this);
    liveFollow_->setWindow(LiveWindow->value());
    livePhase_ = new LivePortrait(LivePortrait::Kind::Phase, live_->table(),
                                  *TabSheet3->portraitSeries(), this);
    livePseudo_ = new LivePortrait(LivePortrait::Kind::Pseudo, live_->table(),
                                   *TabSheet4->portraitSeries(), this);
    for (LivePortrait* portrait : {livePhase_, livePseudo_})
        portrait->setWindow(LiveWindow->value());
    // The Pseudo-phase shift pairs rows of the followed window, which the table does not hold.
    TabSheet4->setShiftRangeForRows(LiveWindow->value());
    // Connected before start, so that signals given during the start are not missed. The
    // connections belong to this source object and vanish with it.
    connect(live_.get(), &live::LiveSource::columnsKnown, this, &TForm1::liveColumnsKnown);
    connect(live_.get(), &live::LiveSource::rowsArrived, this, &TForm1::liveRowsArrived);
    connect(live_.get(), &live::LiveSource::statusChanged, this, &TForm1::liveStatusChanged);
    connect(live_.get(), &live::LiveSource::ended, this, &TForm1::liveStatusChanged);
    // The page's choice is taken at each frame: a column or smoothing chosen meanwhile shows
    // at once, without waiting for rows.
    liveFollow_->setBeforeFrame([this] {
        const SchedulePage::Choice c = TabSheet2->choice();
        liveFollow_->setColumn(c.column);
        liveFollow_->setSmoothing(c.smoothing, c.degree);
    });
    // The portraits' captions change with the choice, not with every frame.
    livePhase_->setBeforeFrame([this] {
        const PhasePage::Choice c = TabSheet3->choice();
        const LivePortrait::Choice before = livePhase_->choice();
        // The -1 and the 0 fill the places where the pseudo-phase portrait gets its second column
        // and its shift, which this page's choice does not supply.
        livePhase_->setChoice({c.column, -1, c.smoothing, c.degree, 0, TabSheet3->trail()});
        if (!(livePhase_->choice() == before))
            TabSheet3->showLiveCaptions();
    });
    livePseudo_->setBeforeFrame([this] {
        const PseudoPhasePage::Choice c = TabSheet4->choice();
        const LivePortrait::Choice before = livePseudo_->choice();
        livePseudo_->setChoice(
            {c.xColumn, c.yColumn, c.smoothing, c.degree, c.shift, TabSheet4->trail()});
        if (!(livePseudo_->choice() == before))
            TabSheet4->showLiveCaptions();
    });
    setWindowTitle(tr("\"VORTANE\" system - live: %1").arg(live::describeSource(description)));
    LiveBar->show();
    StopLiveAction->setEnabled(true);
    ReconnectLiveAction->setEnabled(false);
    live_->start();
    // Called directly so that the label and the Reconnect button match the state even if start
    // gave no signal.
    liveStatusChanged();
    return live_->status().state != live::SourceState::Failed;
}

// Puts the names alone into the session's table: for "t" and "P", row 0 gets "t" in column 0 and
// "P" in column 1. The measured rows stay in the source's table and show through liveGrid_ until
// stopLive copies them over.
void TForm1::liveColumnsKnown(const QStringList& names) {
    TableStore header;
    for (int c = 0; c < names.size(); ++c)
        header.setCell(c, 0, names.at(c));
    session_.replaceTable(std::move(header));
    liveGrid_->refresh();
    ZapolnenieComboboxov();
    session_.BaseLoaded = true;
}

void TForm1::liveRowsArrived() {
    // Asked before the refresh, because the row that was last stops being last once new ones are
    // added. A user who has scrolled up to read older rows is thus not pulled down.
    const bool atEnd = TabSheet1->atLastRow();
    liveGrid_->refresh();
    // The status line counts the rows: it changes with every batch, not only with the state.
    LiveStatus->setText(live_->statusText());
    TabSheet1->followLastRow(atEnd);
    if (liveFollow_)
        liveFollow_->rowsArrived();
    for (LivePortrait* portrait : {livePhase_, livePseudo_})
        if (portrait)
            portrait->rowsArrived();
}

// Serves both statusChanged and ended, and is called directly after a start and a stop. Reconnect
// is offered only for a serial source that is Disconnected or Failed; a UDP source in the same
// state leaves it disabled.
void TForm1::liveStatusChanged() {
    if (!live_)
        return;
    LiveStatus->setText(live_->statusText());
    const live::SourceState state = live_->status().state;
    ReconnectLiveAction->setEnabled(live_->description().kind == live::SourceKind::Serial &&
                                    (state == live::SourceState::Disconnected ||
                                     state == live::SourceState::Failed));
}

// Switching on prepares the Schedule page and picks the page to show; switching off needs no
// branch, as followShownPage reads the button's state. If showPage changes the tab,
// followShownPage runs from that signal too, and the second call finds nothing left to change.
void TForm1::followLiveToggled(bool on) {
    if (!liveFollow_)
        return;
    if (on) {
        // The live curve takes the Schedule chart: the constructed curves go, as Clear does.
        if (ActionList1.ClearAction->isEnabled())
            ActionList1.ClearAction->trigger();
        const SchedulePage::Choice c = TabSheet2->choice();
        liveFollow_->setColumn(c.column);
        liveFollow_->setSmoothing(c.smoothing, c.degree);
        // A portrait page shown follows with its portrait; from any other page the Schedule does.
        const Page page = currentPage();
        if (page != Page::Phase && page != Page::PseudoPhase)
            showPage(Page::Schedule);
    }
    followShownPage();
}

// Keeps at most one of the three views active, and may be called repeatedly since it acts only on
// differences. With following on and the Phase page shown, livePseudo_ and liveFollow_ are off and
// livePhase_ is on. On the Data Base page no portrait is chosen, so the Schedule curve is the
// active one.
void TForm1::followShownPage() {
    // startLive makes the three views together, so this one test also covers the portraits used
    // below without a test of their own.
    if (!liveFollow_)
        return;
    const bool on = FollowLiveAction->isChecked();
    const Page page = currentPage();
    LivePortrait* portrait = page == Page::Phase         ? livePhase_
                             : page == Page::PseudoPhase ? livePseudo_
                                                         : nullptr;
    for (LivePortrait* other : {livePhase_, livePseudo_})
        if (other != portrait && other->isActive())
            other->setActive(false);
    // The isActive test matters: without it, every call would clear a portrait that is already
    // being drawn live.
    if (on && portrait && !portrait->isActive()) {
        // The live portrait takes the page's chart: a constructed portrait and its captions go.
        if (portrait == livePhase_) {
            TabSheet3->clearPortrait();
            TabSheet3->showLiveCaptions();
        } else {
            TabSheet4->clearPortrait();
            TabSheet4->showLiveCaptions();
        }
        portrait->setActive(true);
    }
    const bool schedule = on && !portrait;
    if (liveFollow_->isActive() != schedule)
        liveFollow_->setActive(schedule);
}

// Ends the stream and hands its rows to the session; offerSave set to false skips the questions.
// The source object stays alive afterwards, so its table can still be copied and saved here, and
// it remains until the next startLive replaces it.
void TForm1::stopLive(bool offerSave) {
    if (!live_)
        return;
    live_->stop();
    if (liveFollow_) {
        // The views are switched off before the button is unchecked, so the followShownPage call
        // this sets off finds nothing active.
        liveFollow_->setActive(false);
        livePhase_->setActive(false);
        livePseudo_->setActive(false);
        FollowLiveAction->setChecked(false);
    }
    StopLiveAction->setEnabled(false);
    ReconnectLiveAction->setEnabled(false);
    liveStatusChanged();

    // What arrived becomes the table every page constructs from, as an opened file would.
    const live::RingTable& rows = live_->table();
    TableStore table;
    // A stream stopped before its columns were known leaves an empty table, and the Construct
    // buttons then stay disabled.
    if (rows.columnCount() > 0)
        rows.fillTable(table);
    TabSheet1->showModel(nullptr);
    session_.replaceTable(std::move(table));
    // The followed window set this range during the stream; it no longer applies now that the rows
    // are in the session's table.
    TabSheet4->setShiftRangeForRows(0);
    clearColumnChoosers();
    if (rows.columnCount() > 0) {
        ZapolnenieComboboxov();
        for (PlotPage* page : plotPages())
            page->setConstructEnabled(true);
        session_.BaseLoaded = true;
        ActionList1.SaveProjectasAction->setEnabled(true);
    }
    // The rows are already in the session by now, so Discard or a cancelled file dialog gives up
    // only the file, and the pages can still construct from them.
    if (!offerSave || rows.rowCount() == 0)
        return;
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        tr("Save the %n rows that arrived?", nullptr, static_cast<int>(rows.rowCount())),
        QMessageBox::Save | QMessageBox::Discard, QMessageBox::Save);
    if (answer != QMessageBox::Save)
        return;
    const QString name = QFileDialog::getSaveFileName(
        this, tr("Save the measurements"), QDir::homePath(),
        tr("VORTANE system data base (*.vsdb);;CSV text (*.csv);;Excel workbook (*.xlsx);;"
           "Excel 97-2003 workbook (*.xls)"));
    if (name.isEmpty())
        return;
    try {
        // Writes from the source's own table, not the session's copy. If writing fails, the
        // message is shown and the session keeps its table.
        live::saveRecording(rows, name);
    } catch (const Error& e) {
        showError(this, e.message());
    }
}

} // namespace vortane::workstation
