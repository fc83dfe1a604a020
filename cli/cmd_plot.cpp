// vortane plot: draws the chart that the workstation's "Schedule" (or, with --phase, "Phase
// portrait") page draws for a column, offscreen, and saves it as a .png or .bmp picture. The
// workstation's own window does the work: the column is opened and constructed through its
// controls, so the picture is what a user sees on that page.
#include "cli/cli_common.h"

#include "common/chart/chart.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "workstation/main_form.h"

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

/// The open dialog's filter index for a table kind, or for the file's extension.
int filterIndexFor(const QString& kind, const QString& path) {
    QString k = kind;
    if (k.isEmpty()) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == u"xlsx" || suffix == u"xls")
            k = QStringLiteral("workbook");
        else if (suffix == u"vsdb" || suffix == u"txt")
            k = suffix;
        else
            throw UsageError{QStringLiteral("cannot tell the kind of '%1' from its extension: "
                                            "give --as vsdb|txt|workbook")
                                 .arg(path)};
    }
    return k == u"workbook" ? 1 : k == u"vsdb" ? 2 : 3;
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

} // namespace

int runPlot(const QStringList& arguments, Io&) {
    QStringList args = arguments;
    const QString kind = takeAsOption(args);
    const Smoothing smoothing = takeSmoothingOptions(args);
    const bool lsm = smoothing.lsm, useSpline = smoothing.spline;
    const bool derivative = smoothing.derivative;
    const int degree = smoothing.degree;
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
    const int filterIndex = filterIndexFor(kind, file);
    if (!QFileInfo(file).isFile())
        throw Error(QStringLiteral("Cannot open file \"%1\". No such file")
                        .arg(QDir::toNativeSeparators(file)));

    MessageCapture capture;
    TForm1 form;
    form.show();
    if (!form.openDataBase(file, filterIndex)) {
        capture.throwIfAny();
        throw Error(QStringLiteral("Cannot read \"%1\"").arg(QDir::toNativeSeparators(file)));
    }
    if (column >= form.table().columnCount())
        throw Error(QStringLiteral("column %1 is out of range: the table has %2 column(s), from 0")
                        .arg(column)
                        .arg(form.table().columnCount()));

    vortane::Chart* chart = nullptr;
    if (phase) {
        form.PageControl1->setCurrentIndex(2);
        form.ComboBox2->setCurrentIndex(column);
        (lsm ? form.RadioButton4 : form.RadioButton5)->setChecked(true);
        form.UpDown3->setValue(degree);
        form.CheckBox2->setChecked(false);
        form.Button5->click();
        chart = form.Chart2;
    } else {
        form.PageControl1->setCurrentIndex(1);
        form.ComboBox1->setCurrentIndex(column);
        (lsm         ? form.RadioButton1
         : useSpline ? form.RadioButton2
                     : form.RadioButton3)
            ->setChecked(true);
        form.UpDown2->setValue(degree);
        form.CheckBox5->setChecked(derivative);
        form.CheckBox1->setChecked(false);
        form.consGraph->click();
        chart = form.Chart1;
    }
    capture.throwIfAny();

    if (window && size.isValid())
        form.resize(size);
    // Lays the window out and runs the chart's queued redraw, which the window's picture shows.
    QCoreApplication::processEvents();
    if (!window && size.isValid())
        chart->resize(size);
    savePicture(window ? form.grab().toImage() : chart->picture(), out);
    return 0;
}

} // namespace vortane::cli
