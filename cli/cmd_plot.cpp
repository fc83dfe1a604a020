// vortane plot: draws the chart that one of the workstation's plot pages draws, offscreen, and
// saves it as a .png, .bmp, .svg or .pdf picture: "Schedule" for a column, "Phase portrait"
// (--phase), "Pseudo-phase portait" of the column against another (--pseudo XCOLUMN), or "5
// Schedules" of up to five columns animated to their end (--five). The workstation's own page does
// the work on a session of its own: the columns are constructed through the page's controls, so the
// picture is what a user sees on that page. With --window the whole main window is drawn.
#include "cli/cli_common.h"

#include "common/chart/chart.h"
#include "common/chart/chart_export.h"
#include "common/ui/message_box.h"
#include "common/ui/up_down.h"
#include "common/vortane_error.h"
#include "workstation/parts/action_list.h"
#include "workstation/main_window/main_form.h"
#include "workstation/parts/page_animation.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

namespace vortane::cli {

namespace {

QSize takeSize(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okW = false, okH = false;
    const int w = parts.size() == 2 ? parts[0].toInt(&okW) : 0;
    const int h = parts.size() == 2 ? parts[1].toInt(&okH) : 0;
    if (!okW || !okH || w < 50 || h < 50 || w > 10000 || h > 10000)
        throw UsageError{QStringLiteral("--size must be WIDTHxHEIGHT, 50 to 10000 pixels each, "
                                        "not '%1'")
                             .arg(text)};
    return {w, h};
}

void savePicture(const QImage& image, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QImage out = image.convertToFormat(QImage::Format_RGB888);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot create file \"%1\". %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    if (!out.save(&file, suffix == u"bmp" ? "BMP" : "PNG") || !file.commit())
        throw Error(QStringLiteral("Cannot write file \"%1\". %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

/// Where the picture goes: BMP and PNG take the picture as the page shows it; SVG and PDF take
/// the same charts as vector drawings.
struct PictureOut {
    QString path;
    PictureFormat format;

    bool vector() const { return format == PictureFormat::Svg || format == PictureFormat::Pdf; }
    void save(const QImage& image) const {
        if (!vector())
            return savePicture(image, path);
        saveDrawing(
            {image.size(), [image](QCPPainter& painter) { painter.drawImage(0, 0, image); }}, path,
            format);
    }
    void save(const Drawing& drawing, const std::function<QImage()>& raster) const {
        if (!vector())
            return savePicture(raster(), path);
        saveDrawing(drawing, path, format);
    }
};

/// Restores the workstation's message boxes when the command ends.
struct MessageCapture {
    QStringList messages;
    vortane::MessagePresenter previous;
    MessageCapture() {
        previous = vortane::setMessagePresenter([this](vortane::MessageKind, const QString&,
                                                       const QString& text) { messages << text; });
    }
    ~MessageCapture() { vortane::setMessagePresenter(previous); }
    void throwIfAny() const {
        if (!messages.isEmpty())
            throw Error(messages.last());
    }
};

using workstation::Page;

/// The choices of a page's Construct, as the options give them.
struct Construction {
    /// The page the picture shows (never the data base).
    Page page = Page::Schedule;
    /// The column of Schedule and Phase portrait; the Y column of the pseudo-phase portrait.
    int column = 0;
    /// The X column of the pseudo-phase portrait.
    int xColumn = 0;
    /// The column of each of the five charts, -1 for none.
    std::array<int, 5> five{-1, -1, -1, -1, -1};
    /// The portrait pages show their second chart ("Show 2 schedules").
    bool twoSchedules = false;
    SmoothingOptions smoothing;
};

/// The four plot pages, as the main window or a session of the command's own holds them.
struct Pages {
    workstation::SchedulePage& schedule;
    workstation::PhasePage& phase;
    workstation::PseudoPhasePage& pseudo;
    workstation::FiveSchedulesPage& five;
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
void construct(const Pages& p, const Construction& c) {
    const SmoothingOptions& s = c.smoothing;
    const bool lsm = s.smoothing == analysis::Smoothing::Lsm;
    const bool spline = s.smoothing == analysis::Smoothing::Spline;
    switch (c.page) {
    case Page::Phase:
        p.phase.setSecondChartVisible(c.twoSchedules);
        p.phase.ComboBox2->setCurrentIndex(c.column);
        (lsm ? p.phase.RadioButton4 : p.phase.RadioButton5)->setChecked(true);
        p.phase.UpDown3->setPosition(s.degree);
        p.phase.CheckBox2->setChecked(false);
        p.phase.Button5->click();
        return;
    case Page::PseudoPhase:
        p.pseudo.setSecondChartVisible(c.twoSchedules);
        p.pseudo.ComboBox3->setCurrentIndex(c.xColumn);
        p.pseudo.ComboBox4->setCurrentIndex(c.column);
        (lsm ? p.pseudo.RadioButton6 : p.pseudo.RadioButton7)->setChecked(true);
        p.pseudo.UpDown1->setPosition(s.degree);
        p.pseudo.CheckBox3->setChecked(false);
        p.pseudo.Button6->click();
        return;
    case Page::FiveSchedules: {
        workstation::FiveSchedulesPage& f = p.five;
        for (int k = 0; k < 5; ++k)
            f.chooser(k)->setCurrentIndex(c.five[static_cast<std::size_t>(k)] + 1);
        (lsm ? f.RadioButton9 : spline ? f.RadioButton10 : f.RadioButton8)->setChecked(true);
        f.UpDown4->setPosition(s.degree);
        f.pointAnimation()->setClock(runningClock);
        f.splineAnimation()->setClock(runningClock);
        f.Button9->click();
        while (f.Timer4->isActive())
            f.Timer4Timer();
        while (f.Timer5->isActive())
            f.Timer5Timer();
        return;
    }
    case Page::Schedule:
    case Page::DataBase: // the command draws no picture of the grid
        break;
    }
    p.schedule.ComboBox1->setCurrentIndex(c.column);
    (lsm      ? p.schedule.RadioButton1
     : spline ? p.schedule.RadioButton2
              : p.schedule.RadioButton3)
        ->setChecked(true);
    p.schedule.UpDown2->setPosition(s.degree);
    p.schedule.CheckBox5->setChecked(s.derivative);
    p.schedule.CheckBox1->setChecked(false);
    p.schedule.consGraph->click();
}

void checkColumn(int column, const TableStore& table) {
    if (column >= table.columnCount())
        throw Error(QStringLiteral("column %1 is out of range: the table has %2 column(s), from 0")
                        .arg(column)
                        .arg(table.columnCount()));
}

void checkColumns(const Construction& c, const TableStore& table) {
    if (c.page == Page::FiveSchedules) {
        for (int column : c.five)
            checkColumn(column, table);
        return;
    }
    checkColumn(c.column, table);
    if (c.page == Page::PseudoPhase)
        checkColumn(c.xColumn, table);
}

/// The page as it shows itself from x = left to its right edge: its controls, captions and charts.
QImage pagePicture(QWidget& page, int left) {
    QImage image(std::max(1, page.width() - left), std::max(1, page.height()),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // In stacking order: charts laid over labels cover them, as on the page.
    for (QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        const QPoint at = child->pos() - QPoint(left, 0);
        if (auto* chart = qobject_cast<vortane::Chart*>(child))
            painter.drawImage(at, chart->picture());
        else
            child->render(&painter, at, QRegion(), QWidget::DrawChildren);
    }
    return image;
}

/// The picture of the whole main window, as a user sees it at the given size.
QImage windowPicture(const QString& file, TableKind kind, const Construction& c, QSize size) {
    MessageCapture capture;
    workstation::TForm1 form;
    form.show();
    if (!form.openDataBase(file, kind)) {
        capture.throwIfAny();
        throw Error(QStringLiteral("Cannot read \"%1\"").arg(QDir::toNativeSeparators(file)));
    }
    checkColumns(c, form.session().table());
    form.showPage(c.page);
    if (size.isValid())
        form.resize(size);
    QCoreApplication::processEvents();
    construct({*form.TabSheet2, *form.TabSheet3, *form.TabSheet4, *form.TabSheet5}, c);
    capture.throwIfAny();
    // Lays the window out and runs the charts' queued redraws, which the window's picture shows.
    QCoreApplication::processEvents();
    return form.grab().toImage();
}

/// The picture of the page's chart (the five charts) alone, drawn by the page on a session of its
/// own.
void saveChartPicture(const QString& file, TableKind kind, const Construction& c, QSize size,
                      const PictureOut& out) {
    workstation::Session session;
    TableStore table;
    readTable(kind, file, table);
    checkColumns(c, table);
    session.replaceTable(std::move(table));
    session.BaseLoaded = true;

    QWidget host; // owns the actions the pages mirror; its font is the main window's
    host.setFont(workstation::TForm1::designFont());
    const workstation::ActionList actions = workstation::createActionList(&host);
    workstation::SchedulePage schedule(session, actions, &host);
    workstation::PhasePage phase(session, actions, &host);
    workstation::PseudoPhasePage pseudo(session, actions, &host);
    workstation::FiveSchedulesPage five(session, actions, &host);
    const std::array<workstation::PlotPage*, 4> pages = {&schedule, &phase, &pseudo, &five};
    // The size the pages have in the main window at its design size; the portrait and the five
    // charts take the size asked for through their page, so that their captions follow.
    for (workstation::PlotPage* page : pages)
        page->resize(934, 576);
    if (size.isValid() && c.twoSchedules)
        (c.page == Page::Phase ? static_cast<QWidget&>(phase) : pseudo).resize(size);
    else if (size.isValid() && c.page == Page::PseudoPhase)
        pseudo.resize(size.width() + pseudo.Chart3->x(), size.height());
    else if (size.isValid() && c.page == Page::FiveSchedules)
        five.resize(size.width() + five.Label6->x(), size.height());
    for (workstation::PlotPage* page : pages)
        page->layOut();

    QStringList headers;
    for (int col = 0; col < session.table().columnCount(); ++col)
        headers << session.table().Cells(col, 0);
    for (QComboBox* box : {schedule.ComboBox1, phase.ComboBox2, pseudo.ComboBox3, pseudo.ComboBox4})
        box->addItems(headers);
    for (int k = 0; k < 5; ++k) {
        five.chooser(k)->addItem(QString());
        five.chooser(k)->addItems(headers);
    }
    for (QPushButton* button : {schedule.consGraph, phase.Button5, pseudo.Button6, five.Button9})
        button->setEnabled(true);

    MessageCapture capture;
    construct({schedule, phase, pseudo, five}, c);
    capture.throwIfAny();
    // With its second chart a portrait page is shown whole; the five charts with their labels.
    auto savePage = [&out](QWidget& page, int left) {
        out.save(widgetsDrawing(page, left), [&page, left] { return pagePicture(page, left); });
    };
    auto saveChart = [&out](vortane::Chart& chart) {
        out.save(chartDrawing(chart), [&chart] { return chart.picture(); });
    };
    if (c.twoSchedules)
        return savePage(c.page == Page::Phase ? static_cast<QWidget&>(phase) : pseudo, 0);
    if (c.page == Page::FiveSchedules)
        return savePage(five, five.Label6->x());
    if (c.page == Page::PseudoPhase)
        return saveChart(*pseudo.Chart3);
    vortane::Chart* chart = c.page == Page::Phase ? phase.Chart2 : schedule.Chart1;
    if (size.isValid())
        chart->resize(size);
    saveChart(*chart);
}

/// The columns of --five: up to five column numbers or "-" for none, separated by commas.
std::array<int, 5> takeFiveColumns(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > 5)
        throw UsageError{
            QStringLiteral("--five takes at most five columns, not %1").arg(parts.size())};
    std::array<int, 5> columns{-1, -1, -1, -1, -1};
    bool any = false;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString part = parts.at(k).trimmed();
        if (part == u"-")
            continue;
        const int column = takeInteger(part, "COLUMN");
        if (column < 0)
            throw UsageError{QStringLiteral("COLUMN must not be negative")};
        columns[static_cast<std::size_t>(k)] = column;
        any = true;
    }
    if (!any)
        throw UsageError{QStringLiteral("--five needs at least one COLUMN (\"-\" is none)")};
    return columns;
}

} // namespace

int runPlot(const QStringList& arguments, Io&) {
    QStringList args = arguments;
    const QString kind = takeAsOption(args);
    Construction c;
    c.smoothing = takeSmoothingOptions(args);
    const SmoothingOptions& smoothing = c.smoothing;
    bool phase = false, window = false, pseudo = false, five = false;
    QString out;
    QSize size;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        auto value = [&](const char* what) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("%1 needs a %2").arg(a, QLatin1String(what))};
            return args.at(++i);
        };
        if (a == u"--phase") {
            phase = true;
        } else if (a == u"--pseudo") {
            pseudo = true;
            c.xColumn = takeInteger(value("XCOLUMN"), "XCOLUMN");
            if (c.xColumn < 0)
                throw UsageError{QStringLiteral("XCOLUMN must not be negative")};
        } else if (a == u"--five") {
            five = true;
            c.five = takeFiveColumns(value("list of COLUMNs"));
        } else if (a == u"--two-schedules") {
            c.twoSchedules = true;
        } else if (a == u"--window") {
            window = true;
        } else if (a == u"--out") {
            out = value("PICTURE");
        } else if (a == u"--size") {
            size = takeSize(value("WxH"));
        } else if (a.startsWith(u"--")) {
            throw UsageError{QStringLiteral("unknown option '%1'").arg(a)};
        } else {
            positional << a;
        }
    }
    if (int(phase) + int(pseudo) + int(five) > 1)
        throw UsageError{QStringLiteral("give one of --phase, --pseudo and --five")};
    if (five && positional.size() != 1)
        throw UsageError{QStringLiteral("plot --five needs a FILE and no COLUMN")};
    if (!five && positional.size() != 2)
        throw UsageError{QStringLiteral("plot needs a FILE and a COLUMN")};
    if (out.isEmpty())
        throw UsageError{QStringLiteral("plot needs --out PICTURE (.png, .bmp, .svg or .pdf)")};
    const std::optional<PictureFormat> outFormat = pictureFormatForSuffix(QFileInfo(out).suffix());
    if (!outFormat)
        throw UsageError{
            QStringLiteral("the picture must be a .png, .bmp, .svg or .pdf file, not '%1'")
                .arg(out)};
    const QString portrait = phase ? QStringLiteral("--phase") : QStringLiteral("--pseudo");
    if ((phase || pseudo) && smoothing.smoothing == analysis::Smoothing::None)
        throw UsageError{QStringLiteral("%1 needs --lsm or --spline").arg(portrait)};
    if (c.twoSchedules && !phase && !pseudo)
        throw UsageError{QStringLiteral("--two-schedules needs --phase or --pseudo")};
    if (phase && smoothing.derivative)
        throw UsageError{QStringLiteral("a phase portrait always shows the derivative: leave out "
                                        "--derivative")};
    if ((pseudo || five) && smoothing.derivative)
        throw UsageError{QStringLiteral("%1 draws no derivative: leave out --derivative")
                             .arg(pseudo ? QStringLiteral("--pseudo") : QStringLiteral("--five"))};
    if (!five) {
        c.column = takeInteger(positional.at(1), "COLUMN");
        if (c.column < 0)
            throw UsageError{QStringLiteral("COLUMN must not be negative")};
    }
    c.page = phase    ? Page::Phase
             : pseudo ? Page::PseudoPhase
             : five   ? Page::FiveSchedules
                      : Page::Schedule;
    const QString file = positional.at(0);
    const TableKind tableKind = tableKindFor(kind, file);
    if (!QFileInfo(file).isFile())
        throw Error(QStringLiteral("Cannot open file \"%1\". No such file")
                        .arg(QDir::toNativeSeparators(file)));

    const PictureOut picture{out, *outFormat};
    if (window)
        picture.save(windowPicture(file, tableKind, c, size));
    else
        saveChartPicture(file, tableKind, c, size, picture);
    return 0;
}

} // namespace vortane::cli
