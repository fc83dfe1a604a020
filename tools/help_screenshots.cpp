// help_screenshots: renders the pictures of the help pages with the programs themselves, offscreen,
// on the bundled sample data base: the workstation's pages, its Options dialog and About box in the
// English and in the Russian interface, the curve maker's tabs and the converter (which have no
// language of their own).
//
// Usage: help_screenshots SAMPLE.vsdb HELP_FOLDER   (pictures go to HELP_FOLDER/Eng/images and
//        HELP_FOLDER/Rus/images)
#include "common/number_text.h"
#include "common/settings/settings_key.h"
#include "common/table_formats.h"
#include "common/ui/message_box.h"
#include "common/ui/suite_translations.h"
#include "common/ui/up_down.h"
#include "converter/main_form.h"
#include "curve_maker/main_form.h"
#include "tests/support/window_access.h"
#include "common/live/live_source.h"
#include "common/live/ring_table.h"
#include "workstation/main_window/main_form.h"
#include "workstation/options/options_form.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/about_box.h"
#include "workstation/parts/page_animation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <exception>

using vortane::TableKind;
using vortane::testing::aboutBox;
using vortane::testing::control;
using vortane::testing::fiveSchedulesPage;
using vortane::testing::optionsDialog;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;
using vortane::testing::schedulePage;

namespace {

QString outputFolder;
bool failed = false;
const QStringList languages = {QStringLiteral("Eng"), QStringLiteral("Rus")};

/// Saves the widget as it is shown into the pictures of the language's page.
void save(QWidget& widget, const QString& language, const char* name) {
    QCoreApplication::processEvents();
    const QString folder = QDir(outputFolder).filePath(language + QStringLiteral("/images"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QLatin1String(name));
    if (!widget.grab().save(path, "PNG")) {
        std::fprintf(stderr, "help_screenshots: cannot write %s\n", qPrintable(path));
        failed = true;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

using vortane::workstation::TForm1;

QTemporaryDir scratch;

/// Pressure and flow of a slowly swelling oscillation, the flow a quarter period behind: a data
/// base whose pseudo-phase portrait is a loop.
QString demoTable() {
    QString path = scratch.filePath(QStringLiteral("pressure_flow.vsdb"));
    if (QFile::exists(path))
        return path;
    vortane::TableStore table;
    table.setCell(0, 0, u"Pressure");
    table.setCell(1, 0, u"Flow");
    for (int i = 0; i < 240; ++i) {
        const double t = i / 8.0;
        const double swell = 1.0 + 0.35 * std::sin(t / 5.0);
        table.setCell(0, i + 1, vortane::FloatToStr(swell * std::sin(t)));
        table.setCell(1, i + 1, vortane::FloatToStr(0.8 * swell * std::sin(t - 1.3)));
    }
    vortane::writeDataBase(path, table);
    return path;
}

void construct(TForm1& f, int column, QRadioButton* smoothing, int degree) {
    control<QComboBox>(schedulePage(f), "ComboBox1")->setCurrentIndex(column);
    smoothing->setChecked(true);
    control<vortane::UpDown>(schedulePage(f), "UpDown2")->setPosition(degree);
    control<QPushButton>(schedulePage(f), "consGraph")->click();
}

/// A settings key as the installation leaves it, with this interface language.
void installSettings(const QString& language) {
    vortane::workstation::SettingsKey key;
    vortane::workstation::writeInstalledValues(key, language);
}

void workstation(const QString& sample, const QString& language) {
    installSettings(language);
    TForm1 f;
    f.resize(1040, 660);
    f.show(); // the stored settings and the language are applied when the window first shows
    f.openDataBase(sample, vortane::TableKind::DataBase);
    f.showPage(vortane::workstation::Page::DataBase);
    save(f, language, "data_base.png");

    // Sunspots as they are and smoothed by least squares, CO2 smoothed by the spline.
    f.showPage(vortane::workstation::Page::Schedule);
    vortane::workstation::SchedulePage& s = *schedulePage(f);
    construct(f, 1, control<QRadioButton>(s, "RadioButton3"), 7);
    construct(f, 1, control<QRadioButton>(s, "RadioButton1"), 10);
    construct(f, 3, control<QRadioButton>(s, "RadioButton2"), 7);
    save(f, language, "schedule.png");

    // An animation under way: the animation controls, the time and the progress.
    f.ActionList1.ClearAction->trigger();
    control<QCheckBox>(s, "CheckBox1")->setChecked(true);
    construct(f, 1, control<QRadioButton>(s, "RadioButton1"), 9);
    for (int i = 0; i < 150; ++i)
        s.Timer1Timer();
    f.ActionList1.SSAction->trigger(); // paused: the button offers "Start"
    save(f, language, "schedule_animation.png");
    f.ActionList1.AbortAction->trigger();

    // The phase portrait of the sunspots smoothed by the spline, with its two time plots.
    f.showPage(vortane::workstation::Page::Phase);
    vortane::workstation::PhasePage& p = *phasePage(f);
    control<QCheckBox>(optionsDialog(f), "CheckBox8")->setChecked(true); // "Show 2 schedules"
    control<QComboBox>(p, "ComboBox2")->setCurrentIndex(1);
    control<QRadioButton>(p, "RadioButton5")->setChecked(true);
    control<QPushButton>(p, "Button5")->click();
    save(f, language, "phase_portrait.png");

    // Two signals of one oscillation, the second lagging behind the first, against each other.
    f.openDataBase(demoTable(), vortane::TableKind::DataBase);
    f.showPage(vortane::workstation::Page::PseudoPhase);
    vortane::workstation::PseudoPhasePage& q = *pseudoPhasePage(f);
    control<QComboBox>(q, "ComboBox3")->setCurrentIndex(0);
    control<QComboBox>(q, "ComboBox4")->setCurrentIndex(1);
    control<QRadioButton>(q, "RadioButton7")->setChecked(true);
    control<QPushButton>(q, "Button6")->click();
    save(f, language, "pseudo_phase_portrait.png");
    f.openDataBase(sample, TableKind::DataBase);

    // The sunspot numbers against themselves, shifted by what Suggest finds.
    control<QComboBox>(q, "ComboBox3")->setCurrentIndex(1);
    control<QComboBox>(q, "ComboBox4")->setCurrentIndex(1);
    control<QRadioButton>(q, "RadioButton7")->setChecked(true);
    control<QPushButton>(q, "SuggestButton")->click();
    control<QPushButton>(q, "Button6")->click();
    save(f, language, "delay_portrait.png");

    // Four columns on the five charts, drawn to the end.
    f.showPage(vortane::workstation::Page::FiveSchedules);
    vortane::workstation::FiveSchedulesPage& v = *fiveSchedulesPage(f);
    control<QComboBox>(v, "ComboBox5")->setCurrentIndex(2);
    control<QComboBox>(v, "ComboBox6")->setCurrentIndex(4);
    control<QComboBox>(v, "ComboBox7")->setCurrentIndex(1);
    control<QComboBox>(v, "ComboBox8")->setCurrentIndex(3);
    control<QRadioButton>(v, "RadioButton8")->setChecked(true);
    control<QPushButton>(v, "Button9")->click();
    for (int guard = 0; control<QTimer>(v, "Timer4")->isActive() && guard < 100000; ++guard)
        v.Timer4Timer();
    save(f, language, "five_schedules.png");

    // Live measurements: a logger's file growing while it is followed, the Schedule page
    // following its newest 120 values smoothed by the spline.
    {
        const QString log = scratch.filePath(QStringLiteral("logger_%1.csv").arg(language));
        QFile out(log);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write("Time;Pressure;Flow\n");
        for (int i = 0; i < 400; ++i) {
            const double t = i / 8.0;
            out.write(QStringLiteral("%1;%2;%3\n")
                          .arg(t)
                          .arg((1.0 + 0.35 * std::sin(t / 5.0)) * std::sin(t), 0, 'f', 4)
                          .arg(0.8 * std::sin(t - 1.3), 0, 'f', 4)
                          .toUtf8());
        }
        out.close();
        // Named from the scratch folder, so the tool bar shows the same source at every run.
        const QString before = QDir::currentPath();
        QDir::setCurrent(scratch.path());
        f.startLive(QStringLiteral("follow:") + QFileInfo(log).fileName());
        QElapsedTimer waited;
        waited.start();
        while (f.liveSource()->table().rowCount() < 400 && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        control<QComboBox>(schedulePage(f), "ComboBox1")->setCurrentIndex(1);
        control<QRadioButton>(schedulePage(f), "RadioButton2")->setChecked(true);
        control<QSpinBox>(&f, "LiveWindow")->setValue(120);
        f.findChild<QAction*>(QStringLiteral("FollowLiveAction"))->setChecked(true);
        waited.restart();
        while (waited.elapsed() < 300)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        save(f, language, "live.png");
        f.stopLive(false);
        QDir::setCurrent(before);
        f.findChild<QAction*>(QStringLiteral("FollowLiveAction"))->setChecked(false);
    }

    optionsDialog(f)->show();
    save(*optionsDialog(f), language, "options.png");
    optionsDialog(f)->hide();
    aboutBox(f)->show();
    save(*aboutBox(f), language, "about.png");
    aboutBox(f)->hide();
}

void curveMaker(const QString& language) {
    // The language the settings key names, followed as the program follows it at start.
    vortane::followStoredLanguage({QStringLiteral("Curve_maker")});
    vortane::curve_maker::TForm1 c;
    c.show();
    control<QTabWidget>(c, "PageControl1")->setCurrentIndex(2);
    control<QLineEdit>(c, "Edit2")->setText(QStringLiteral("x*sin x"));
    control<QLineEdit>(c, "Edit3")->setText(QStringLiteral("-10"));
    control<QLineEdit>(c, "Edit4")->setText(QStringLiteral("10"));
    control<QLineEdit>(c, "Edit5")
        ->setText(QStringLiteral("0") + vortane::decimalSeparator() + QStringLiteral("1"));
    c.Button1Click();
    save(c, language, "curve_maker_creation.png");

    // A freehand stroke: a wave drawn from left to right.
    control<QTabWidget>(c, "PageControl1")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    c.PaintBox1MouseDown(QPoint(30, 200));
    for (int x = 30; x <= 700; x += 4)
        c.PaintBox1MouseMove(QPoint(
            x, 200 - static_cast<int>(120 * std::sin((x - 30) / 90.0) * std::exp(-x / 900.0))));
    c.PaintBox1MouseUp(QPoint(700, 200));
    save(c, language, "curve_maker_drawing.png");
}

void converter(const QString& sample, const QString& language) {
    vortane::followStoredLanguage({QStringLiteral("vortane_converter")});
    vortane::converter::TForm1 c;
    c.resize(640, 400);
    c.show();
    c.openDataBase(sample, TableKind::DataBase);
    save(c, language, "converter.png");
}

} // namespace

int main(int argc, char* argv[]) try {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings key of these pictures lives and goes with the scratch folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.path()));
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: help_screenshots SAMPLE.vsdb HELP_FOLDER\n");
        return 2;
    }
    outputFolder = args[1];
    QDir().mkpath(outputFolder);
    vortane::setMessagePresenter([](vortane::MessageKind, const QString&, const QString& text) {
        std::fprintf(stderr, "help_screenshots: message: %s\n", qPrintable(text));
        failed = true;
    });
    for (const QString& language : languages) {
        // Each interface as its users see it: Russian regional settings write the decimal comma.
        vortane::setDecimalSeparator(language == u"Rus" ? u',' : u'.');
        workstation(args[0], language);
        curveMaker(language);
        converter(args[0], language);
    }
    return failed ? 1 : 0;
} catch (const std::exception& e) {
    // A failure (no memory, a file that cannot be read) ends the program with its message,
    // not with an abort.
    std::fprintf(stderr, "%s: %s\n", "help_screenshots", e.what());
    return 1;
}
