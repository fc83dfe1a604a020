#include "workstation/main_window/plot_pictures.h"

#include "common/chart/chart.h"
#include "common/chart/chart_export.h"
#include "common/read_notes.h"
#include "common/ui/message_box.h"
#include "common/ui/up_down.h"
#include "common/vortane_error.h"
#include "plots/plot_look.h"
#include "plots/plot_picture.h"
#include "plots/plot_request.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/action_list.h"
#include "workstation/parts/page_animation.h"
#include "workstation/parts/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

#include <array>
#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

namespace vortane::workstation {

namespace {

using plots::PlotRequest;

/// Restores the message boxes when the picture is drawn; the last one is the error.
struct MessageCapture {
    QStringList messages;
    MessagePresenter previous;
    MessageCapture() {
        previous = setMessagePresenter(
            [this](MessageKind, const QString&, const QString& text) { messages << text; });
    }
    ~MessageCapture() { setMessagePresenter(previous); }
    void throwIfAny() const {
        if (!messages.isEmpty())
            throw Error(messages.last());
    }
    /// Passes the boxes shown so far to standard error as warnings and forgets them.
    void passOnAsWarnings() {
        for (const QString& text : std::as_const(messages))
            QTextStream(stderr) << "vortane: warning: " << text << "\n";
        messages.clear();
    }
};

/// Tells on standard error what the read noticed beside the cells, as vortane's own reads do.
void warnAbout(const ReadNotes& notes) {
    if (!notes.empty())
        QTextStream(stderr) << "vortane: warning: " << readNotesWarning(notes) << "\n";
}

/// The four plot pages, as the main window or a session of the picture's own holds them.
struct Pages {
    SchedulePage& schedule;
    PhasePage& phase;
    PseudoPhasePage& pseudo;
    FiveSchedulesPage& five;
};

/// Moves on by a hundred of any interval at every reading: each tick of an animation driven by it
/// runs as many steps as one tick may.
qint64 runningClock() {
    static qint64 now = 0;
    now += 100'000'000'000LL;
    return now;
}

/// Sets a page's controls as a user would and presses its Construct button; the five schedules
/// are animated to their end.
void construct(const Pages& p, const PlotRequest& c) {
    const plots::SmoothingOptions& s = c.smoothing;
    switch (c.page) {
    case Page::Phase:
        p.phase.setSecondChartVisible(c.twoSchedules);
        p.phase.constructAtOnce(c.column, s.smoothing, s.degree);
        return;
    case Page::PseudoPhase:
        p.pseudo.setSecondChartVisible(c.twoSchedules);
        p.pseudo.constructAtOnce(c.xColumn, c.column, s.smoothing, s.degree, c.shift);
        return;
    case Page::FiveSchedules: {
        FiveSchedulesPage& f = p.five;
        // Set before Construct: each tick of the animation runs as many steps as one tick may.
        f.pointAnimation()->setClock(runningClock);
        f.splineAnimation()->setClock(runningClock);
        f.constructWith(c.five, s.smoothing, s.degree);
        f.runAnimationToEnd();
        return;
    }
    case Page::Schedule:
    case Page::DataBase: // a request never names the grid
        break;
    }
    p.schedule.constructAtOnce(c.column, s.smoothing, s.degree, s.derivative);
}

/// The page as it shows itself: its controls, captions and charts.
QImage pagePicture(QWidget& page) {
    QImage image(std::max(1, page.width()), std::max(1, page.height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // In stacking order: charts laid over labels cover them, as on the page.
    for (QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        if (auto* chart = qobject_cast<vortane::Chart*>(child))
            painter.drawImage(child->pos(), chart->picture());
        else
            child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
    }
    return image;
}

/// The picture of the whole main window, as a user sees it at the given size, in the stored
/// language and options.
void saveWindowPicture(const PlotRequest& c, const plots::PictureOut& out) {
    MessageCapture capture;
    TForm1 form;
    form.show();
    if (!form.openDataBase(c.file, c.kind)) {
        capture.throwIfAny();
        throw Error(QCoreApplication::translate("PlotPictures", "Cannot read \"%1\"")
                        .arg(QDir::toNativeSeparators(c.file)));
    }
    // An open that succeeded shows no error, only what the read noticed: the picture is drawn.
    capture.passOnAsWarnings();
    plots::checkColumns(c, form.session().table());
    form.showPage(c.page);
    if (c.size.isValid())
        form.resize(c.size);
    QCoreApplication::processEvents();
    construct({*form.schedulePage(), *form.phasePage(), *form.pseudoPhasePage(),
               *form.fiveSchedulesPage()},
              c);
    capture.throwIfAny();
    // Lays the window out and runs the charts' queued redraws, which the window's picture shows.
    QCoreApplication::processEvents();
    out.save(form.grab().toImage());
}

/// The picture of a portrait page with its second chart, whole, drawn by the page on a session of
/// its own.
void savePagePicture(const PlotRequest& c, const plots::PictureOut& out) {
    Session session;
    TableStore table;
    warnAbout(readTable(c.kind, c.file, table));
    plots::checkColumns(c, table);
    session.replaceTable(std::move(table));
    session.BaseLoaded = true;

    QWidget host; // owns the actions the pages mirror; its font is the main window's
    host.setFont(TForm1::designFont());
    const ActionList actions = createActionList(&host);
    SchedulePage schedule(session, actions, &host);
    PhasePage phase(session, actions, &host);
    PseudoPhasePage pseudo(session, actions, &host);
    FiveSchedulesPage five(session, actions, &host);
    const std::array<PlotPage*, 4> pages = {&schedule, &phase, &pseudo, &five};
    QWidget& shown = c.page == Page::Phase ? static_cast<QWidget&>(phase) : pseudo;
    // The size the pages have in the main window at its design size; the portrait takes the size
    // asked for through its page, so that its captions follow.
    for (PlotPage* page : pages)
        page->resize(plots::designPageSize);
    if (c.size.isValid())
        shown.resize(c.size);
    for (PlotPage* page : pages)
        page->layOut();

    QStringList headers;
    for (int col = 0; col < session.table().columnCount(); ++col)
        headers << session.table().Cells(col, 0);
    for (PlotPage* page : pages) {
        page->setColumns(headers);
        page->setConstructEnabled(true);
    }

    MessageCapture capture;
    construct({schedule, phase, pseudo, five}, c);
    capture.throwIfAny();
    out.save(widgetsDrawing(shown, 0), [&shown] { return pagePicture(shown); });
}

} // namespace

int drawPlotPicture(const QStringList& plotArguments) {
    try {
        const PlotRequest request = plots::parsePlotRequest(plotArguments);
        const plots::PictureOut out{request.out, request.format};
        if (request.window)
            saveWindowPicture(request, out);
        else
            savePagePicture(request, out);
        return 0;
    } catch (const Error& e) {
        QTextStream(stderr) << "vortane: " << e.message() << "\n";
    } catch (const plots::UsageError& e) {
        QTextStream(stderr) << "vortane: " << e.message << "\n";
    } catch (const std::bad_alloc&) {
        QTextStream(stderr) << "vortane: out of memory\n";
    }
    return 1;
}

} // namespace vortane::workstation
