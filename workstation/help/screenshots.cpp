// help_screenshots: renders the pictures of the help pages with the programs themselves, offscreen,
// on the bundled sample data base: the workstation's pages, its About box, the curve maker's tabs
// and the converter.
//
// Usage: help_screenshots SAMPLE.vsdb OUTPUT_FOLDER
#include "common/ui/message_box.h"
#include "common/ui/up_down.h"
#include "converter/main_form.h"
#include "curve_maker/main_form.h"
#include "workstation/about_box.h"
#include "workstation/main_form.h"
#include "workstation/page_animation.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>
#include <cstdio>

namespace {

QString outputFolder;
bool failed = false;

void save(QWidget& widget, const char* name) {
    QCoreApplication::processEvents();
    const QString path = QDir(outputFolder).filePath(QLatin1String(name));
    if (!widget.grab().save(path, "PNG")) {
        std::fprintf(stderr, "help_screenshots: cannot write %s\n", qPrintable(path));
        failed = true;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

using vortane::workstation::TForm1;

void construct(TForm1& f, int column, QRadioButton* smoothing, int degree) {
    f.TabSheet2->ComboBox1->setCurrentIndex(column);
    smoothing->setChecked(true);
    f.TabSheet2->UpDown2->setPosition(degree);
    f.TabSheet2->consGraph->click();
}

void workstation(const QString& sample) {
    TForm1 f;
    f.resize(1040, 660);
    f.show();
    f.openDataBase(sample, 2);
    f.PageControl1->setCurrentIndex(0);
    save(f, "data_base.png");

    // Sunspots as they are and smoothed by least squares, CO2 smoothed by the spline.
    f.PageControl1->setCurrentIndex(1);
    vortane::workstation::SchedulePage& s = *f.TabSheet2;
    construct(f, 1, s.RadioButton3, 7);
    construct(f, 1, s.RadioButton1, 10);
    construct(f, 3, s.RadioButton2, 7);
    save(f, "schedule.png");

    // An animation under way: the animation controls, the time and the progress.
    f.ActionList1.ClearAction->trigger();
    s.CheckBox1->setChecked(true);
    construct(f, 1, s.RadioButton1, 9);
    for (int i = 0; i < 150; ++i)
        s.Timer1Timer();
    f.ActionList1.SSAction->trigger(); // paused: the button offers "Start"
    save(f, "schedule_animation.png");
    f.ActionList1.AbortAction->trigger();

    // The phase portrait of the sunspots smoothed by the spline, with its two time plots.
    f.PageControl1->setCurrentIndex(2);
    vortane::workstation::PhasePage& p = *f.TabSheet3;
    p.setSecondChartVisible(true);
    p.ComboBox2->setCurrentIndex(1);
    p.RadioButton5->setChecked(true);
    p.Button5->click();
    save(f, "phase_portrait.png");

    f.AboutBox->show();
    save(*f.AboutBox, "about.png");
    f.AboutBox->hide();
}

void curveMaker() {
    vortane::curve_maker::TForm1 c;
    c.show();
    c.PageControl1->setCurrentIndex(2);
    c.Edit2->setText(QStringLiteral("x*sin x"));
    c.Edit3->setText(QStringLiteral("-10"));
    c.Edit4->setText(QStringLiteral("10"));
    c.Edit5->setText(QStringLiteral("0.1"));
    c.Button1Click();
    save(c, "curve_maker_creation.png");

    // A freehand stroke: a wave drawn from left to right.
    c.PageControl1->setCurrentIndex(0);
    QCoreApplication::processEvents();
    c.PaintBox1MouseDown(QPoint(30, 200));
    for (int x = 30; x <= 700; x += 4)
        c.PaintBox1MouseMove(QPoint(
            x, 200 - static_cast<int>(120 * std::sin((x - 30) / 90.0) * std::exp(-x / 900.0))));
    c.PaintBox1MouseUp(QPoint(700, 200));
    save(c, "curve_maker_drawing.png");
}

void converter(const QString& sample) {
    vortane::converter::TForm1 c;
    c.resize(640, 400);
    c.show();
    c.openDataBase(sample, 2);
    save(c, "converter.png");
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: help_screenshots SAMPLE.vsdb OUTPUT_FOLDER\n");
        return 2;
    }
    outputFolder = args[1];
    QDir().mkpath(outputFolder);
    vortane::setMessagePresenter([](vortane::MessageKind, const QString&, const QString& text) {
        std::fprintf(stderr, "help_screenshots: message: %s\n", qPrintable(text));
        failed = true;
    });
    workstation(args[0]);
    curveMaker();
    converter(args[0]);
    return failed ? 1 : 0;
}
