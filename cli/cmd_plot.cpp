// vortane plot: draws the chart that the workstation's "Schedule" (or, with --phase, "Phase
// portrait") page draws for a column, offscreen, and saves it as a .png or .bmp picture. The
// workstation's own page does the work on a session of its own: the column is constructed through
// the page's controls, so the picture is what a user sees on that page. With --window the whole
// main window is drawn.
#include "cli/cli_common.h"

#include "common/chart/chart.h"
#include "common/ui/message_box.h"
#include "common/ui/up_down.h"
#include "common/vortane_error.h"
#include "workstation/action_list.h"
#include "workstation/main_form.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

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

/// The choices of a page's Construct, as the options give them.
struct Construction {
    int column = 0;
    Smoothing smoothing;
    bool phase = false;
};

/// Sets a page's controls as a user would and presses its Construct button; returns the chart.
vortane::Chart* construct(workstation::SchedulePage& schedule, workstation::PhasePage& phase,
                          const Construction& c) {
    const Smoothing& s = c.smoothing;
    if (c.phase) {
        phase.ComboBox2->setCurrentIndex(c.column);
        (s.lsm ? phase.RadioButton4 : phase.RadioButton5)->setChecked(true);
        phase.UpDown3->setPosition(s.degree);
        phase.CheckBox2->setChecked(false);
        phase.Button5->click();
        return phase.Chart2;
    }
    schedule.ComboBox1->setCurrentIndex(c.column);
    (s.lsm      ? schedule.RadioButton1
     : s.spline ? schedule.RadioButton2
                : schedule.RadioButton3)
        ->setChecked(true);
    schedule.UpDown2->setPosition(s.degree);
    schedule.CheckBox5->setChecked(s.derivative);
    schedule.CheckBox1->setChecked(false);
    schedule.consGraph->click();
    return schedule.Chart1;
}

void checkColumn(int column, const TableStore& table) {
    if (column >= table.columnCount())
        throw Error(QStringLiteral("column %1 is out of range: the table has %2 column(s), from 0")
                        .arg(column)
                        .arg(table.columnCount()));
}

/// The picture of the whole main window, as a user sees it at the given size.
QImage windowPicture(const QString& file, TableKind kind, const Construction& c, QSize size) {
    MessageCapture capture;
    workstation::TForm1 form;
    form.show();
    if (!form.openDataBase(file, static_cast<int>(kind))) {
        capture.throwIfAny();
        throw Error(QStringLiteral("Cannot read \"%1\"").arg(QDir::toNativeSeparators(file)));
    }
    checkColumn(c.column, form.session().table());
    form.PageControl1->setCurrentIndex(c.phase ? 2 : 1);
    construct(*form.TabSheet2, *form.TabSheet3, c);
    capture.throwIfAny();
    if (size.isValid())
        form.resize(size);
    // Lays the window out and runs the chart's queued redraw, which the window's picture shows.
    QCoreApplication::processEvents();
    return form.grab().toImage();
}

/// The picture of the page's chart alone, drawn by the page on a session of its own.
QImage chartPicture(const QString& file, TableKind kind, const Construction& c, QSize size) {
    workstation::Session session;
    TableStore table;
    readTable(kind, file, table);
    checkColumn(c.column, table);
    session.replaceTable(std::move(table));
    session.BaseLoaded = true;

    QWidget host; // owns the actions the pages mirror; its font is the main window's
    host.setFont(workstation::TForm1::designFont());
    const workstation::ActionList actions = workstation::createActionList(&host);
    workstation::SchedulePage schedule(session, actions, &host);
    workstation::PhasePage phase(session, actions, &host);
    // The size the pages have in the main window at its design size.
    for (workstation::PlotPage* page : {static_cast<workstation::PlotPage*>(&schedule),
                                        static_cast<workstation::PlotPage*>(&phase)}) {
        page->resize(934, 576);
        page->layOut();
    }
    QStringList headers;
    for (int col = 0; col < session.table().columnCount(); ++col)
        headers << session.table().Cells(col, 0);
    schedule.ComboBox1->addItems(headers);
    phase.ComboBox2->addItems(headers);
    schedule.consGraph->setEnabled(true);
    phase.Button5->setEnabled(true);

    MessageCapture capture;
    vortane::Chart* chart = construct(schedule, phase, c);
    capture.throwIfAny();
    if (size.isValid())
        chart->resize(size);
    return chart->picture();
}

} // namespace

int runPlot(const QStringList& arguments, Io&) {
    QStringList args = arguments;
    const QString kind = takeAsOption(args);
    const Smoothing smoothing = takeSmoothingOptions(args);
    const bool lsm = smoothing.lsm, useSpline = smoothing.spline;
    const bool derivative = smoothing.derivative;
    bool phase = false, window = false;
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
    if (positional.size() != 2)
        throw UsageError{QStringLiteral("plot needs a FILE and a COLUMN")};
    if (out.isEmpty())
        throw UsageError{QStringLiteral("plot needs --out PICTURE (.png or .bmp)")};
    const QString outSuffix = QFileInfo(out).suffix().toLower();
    if (outSuffix != u"png" && outSuffix != u"bmp")
        throw UsageError{
            QStringLiteral("the picture must be a .png or .bmp file, not '%1'").arg(out)};
    if (phase && !lsm && !useSpline)
        throw UsageError{QStringLiteral("--phase needs --lsm or --spline")};
    if (phase && derivative)
        throw UsageError{QStringLiteral("a phase portrait always shows the derivative: leave out "
                                        "--derivative")};
    const int column = takeInteger(positional.at(1), "COLUMN");
    if (column < 0)
        throw UsageError{QStringLiteral("COLUMN must not be negative")};
    const QString file = positional.at(0);
    const TableKind tableKind = tableKindFor(kind, file);
    if (!QFileInfo(file).isFile())
        throw Error(QStringLiteral("Cannot open file \"%1\". No such file")
                        .arg(QDir::toNativeSeparators(file)));

    const Construction c{column, smoothing, phase};
    savePicture(window ? windowPicture(file, tableKind, c, size)
                       : chartPicture(file, tableKind, c, size),
                out);
    return 0;
}

} // namespace vortane::cli
