// Pictures a report can use: each page's picture in BMP, PNG, SVG and PDF read back by an
// independent reader (QImage, Qt SVG, poppler's pdfinfo and pdftoppm), the 5 Schedules page as one
// picture of its charts and labels, Copy chart on the clipboard, and vortane plot's vector output.
#include "common/chart/chart.h"
#include "common/table_formats.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_vortane.h"
#include "tests/support/window_access.h"
#include "tests/support/dialog_answer.h"
#include "workstation/main_window/auxiliary_files.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using vortane::TableKind;
using vortane::testing::control;
using vortane::testing::dataBasePage;
using vortane::testing::fiveSchedulesPage;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;
using vortane::testing::schedulePage;

using namespace vortane::workstation;

namespace {

// Counts the pixels close to a colour, so that a test can tell a drawn curve from an empty frame.
// The differences of the three channels are added and must stay below 60, which lets in slightly
// blended edge pixels. Against pure red, (240, 20, 20) differs by 15 + 20 + 20 = 55 and counts,
// while (235, 20, 20) differs by 60 and does not. A picture that could not be read has no pixels
// and gives 0.
int countNear(const QImage& picture, QColor colour) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The sum is formed before the comparison, whose result adds 1 or 0.
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                     std::abs(c.blue() - colour.blue()) <
                 60;
        }
    return n;
}

/// pdfinfo's page count and page size in points.
struct PdfInfo {
    // Zero pages and an empty size are what a test sees when pdfinfo gives nothing to read, so its
    // own checks fail as well.
    int pages = 0;
    QSizeF size;
};

PdfInfo pdfInfo(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    // The output is complete only once the process has ended. A failure here is recorded but does
    // not stop the function, which then goes on with what output there is.
    EXPECT_TRUE(p.waitForFinished()) << "pdfinfo (poppler-utils) reads the PDF";
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    PdfInfo info;
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    // Without a match the captured text is empty and converts to 0, so unexpected output shows up
    // as a wrong page count.
    info.pages = pages.captured(1).toInt();
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
    info.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}

/// The PDF's page as pixels at 72 dots per inch (one pixel a point).
QImage renderedPdf(const QString& pdf) {
    // With -singlefile, pdftoppm adds no page number to the name, so the picture is found under
    // exactly this prefix plus ".png".
    const QString prefix = pdf + QStringLiteral("-page");
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {"-r", "72", "-png", "-singlefile", pdf, prefix}),
              0);
    return QImage(prefix + QStringLiteral(".png"));
}

QImage renderedSvg(const QString& svg, QSize* defaultSize) {
    QSvgRenderer renderer(svg);
    // An invalid drawing is recorded with its path, and the function continues.
    EXPECT_TRUE(renderer.isValid()) << svg.toStdString();
    // The drawing's own coordinates are the chart's pixels; its size in millimetres rounds.
    *defaultSize = renderer.viewBox().size();
    EXPECT_LE(std::abs(renderer.defaultSize().width() - defaultSize->width()), 1);
    // The image takes the size of the view box, so one unit of the drawing falls on one pixel and
    // the colours can be counted as in the chart itself.
    QImage image(*defaultSize, QImage::Format_RGB32);
    // A new QImage has undefined contents. Without the white ground, leftover memory could be
    // counted as ink wherever the drawing paints nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

/// Opens the picture with the reader of its format and gives its size and pixels.
QImage openedBack(const QString& path, QSize* size) {
    // The suffix is compared in lower case only. A caller with a name such as "chart.PDF" has to
    // rename the file first, or it would go to the image reader below.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == u"svg")
        return renderedSvg(path, size);
    if (suffix == u"pdf") {
        const PdfInfo info = pdfInfo(path);
        // The size comes from the page in points. At 72 dots per inch a point is a pixel, so it
        // can be compared directly with the chart's size.
        EXPECT_EQ(info.pages, 1) << path.toStdString();
        *size = info.size.toSize();
        return renderedPdf(path);
    }
    QImageReader reader(path);
    // The format found must agree with the name, so a bitmap saved under a .png name does not
    // pass.
    EXPECT_EQ(reader.format(), suffix.toLatin1());
    QImage image = reader.read();
    *size = image.size();
    return image;
}

class PictureExportTest : public ::testing::Test {
protected:
    /// A window with a curve on each of the Schedule, Phase and Pseudo-phase charts.
    std::unique_ptr<TForm1> startDrawn() {
        // The table has a single column: row 0 holds its name and rows 1 to 40 the values. The
        // samples run from sin(0.25) to sin(10), a little over one and a half periods, which gives
        // each chart a curve with some length.
        vortane::TableStore t;
        t.setCell(0, 0, u"Wave");
        for (int i = 1; i <= 40; ++i)
            t.setCell(0, i, QString::number(std::sin(i / 4.0), 'g', 8));
        const QString path = dir.filePath("wave.vsdb");
        vortane::writeDataBase(path, t);
        // The steps build on each other. The window is shown so that its charts get their sizes,
        // the data base is opened before anything is drawn from it, and the radio button is set
        // before the click that draws the schedule.
        auto f = std::make_unique<TForm1>();
        f->resize(1000, 700);
        f->show();
        EXPECT_TRUE(f->openDataBase(path, TableKind::DataBase));
        control<QRadioButton>(schedulePage(f), "RadioButton3")->setChecked(true);
        control<QPushButton>(schedulePage(f), "consGraph")->click();
        control<QPushButton>(phasePage(f), "Button5")->click();
        control<QPushButton>(pseudoPhasePage(f), "Button6")->click();
        // Pending layout and paint events are handled here, so the tests start from a settled
        // window.
        QCoreApplication::processEvents();
        return f;
    }

    // The folder and all pictures in it are removed with the fixture. Each test holds its window
    // in a local variable, so the window is gone before the folder and the message capture are.
    QTemporaryDir dir;
    vortane::testing::MessageCapture boxes;
};

} // namespace

// A bitmap name gets ".bmp" added even when it already ends so, and gets no page name. The other
// formats first drop their own extension, in upper or lower case, then add the page's name except
// for the Schedule page, then the suffix. An extension of another format stays: "run.pdf" saved as
// SVG is "run.pdf.svg". An empty result means that the page has no picture in that format.
TEST(PictureFileNameAs, KeepsTheBitmapRulesAndNamesTheOthersOnce) {
    struct Case {
        const char* chosen;
        vortane::workstation::Page page;
        const char* suffix;
        const char* expected;
    };
    using P = vortane::workstation::Page;
    const Case cases[] = {
        {"run.bmp", P::Schedule, "bmp", "run.bmp.bmp"},
        {"run", P::FiveSchedules, "bmp", ""},
        {"run", P::Schedule, "png", "run.png"},
        {"run.PNG", P::Schedule, "png", "run.png"},
        {"run.svg", P::Phase, "svg", "run-Phase portait.svg"},
        {"run", P::PseudoPhase, "pdf", "run-Pseudo-phase portait.pdf"},
        {"run.pdf", P::Schedule, "svg", "run.pdf.svg"},
        {"run", P::FiveSchedules, "png", "run-5 Schedules.png"},
        {"run.png", P::FiveSchedules, "png", "run-5 Schedules.png"},
        {"run.PDF", P::FiveSchedules, "pdf", "run-5 Schedules.pdf"},
        {"run.png", P::FiveSchedules, "svg", "run.png-5 Schedules.svg"},
        {"run", P::DataBase, "png", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureFileNameAs(c.chosen, c.page, c.suffix), QString::fromUtf8(c.expected))
            << c.chosen << " " << static_cast<int>(c.page) << " " << c.suffix;
}

// Each chart is saved in three formats and compared with what the window shows, both in size and
// in the amount of curve colour. The curve colours differ from page to page, so a picture of the
// wrong chart would be noticed.
TEST_F(PictureExportTest, EveryFormatOfEveryChartPageOpensBackAtTheChartsSize) {
    auto f = startDrawn();
    struct Page {
        int index;
        vortane::Chart* chart;
        const char* written;
        QColor curve;
    };
    const Page pages[] = {
        {1, control<vortane::Chart>(schedulePage(f), "Chart1"), "run", QColor(255, 0, 0)},
        {2, control<vortane::Chart>(phasePage(f), "Chart2"), "run-Phase portait",
         QColor(0x80, 0, 0)},
        {3, control<vortane::Chart>(pseudoPhasePage(f), "Chart3"), "run-Pseudo-phase portait",
         QColor(64, 0, 0)}};
    const char* filters[][2] = {{"png", "PNG picture(*.png)"},
                                {"svg", "SVG picture(*.svg)"},
                                {"pdf", "PDF document(*.pdf)"}};
    for (const Page& p : pages) {
        control<QTabWidget>(f, "PageControl1")->setCurrentIndex(p.index);
        // The count on the chart's own picture is the measure for the files read back.
        const int drawn = countNear(p.chart->picture(), p.curve);
        // With hardly any curve pixels, drawn / 4 would shrink to almost nothing and the later
        // check would prove little.
        ASSERT_GT(drawn, 20) << p.index;
        for (const auto& filter : filters) {
            SCOPED_TRACE(std::to_string(p.index) + " " + filter[0]);
            // Through the dialog, as a user saves: the filter chosen, the name typed.
            control<QFileDialog>(f, "SaveDialog1")->selectNameFilter(QLatin1String(filter[1]));
            // The answer has to be prepared before the action is triggered, because the action
            // opens the dialog and returns only after the dialog has been answered.
            vortane::testing::answerFileDialog(*f, "SaveDialog1", dir.filePath("run"));
            f->ActionList1.SaveToBitmapAction->trigger();
            const QString path =
                dir.filePath(QLatin1String(p.written) + "." + QLatin1String(filter[0]));
            // Stops here when the file is missing, so the readers are not run on a path that does
            // not exist.
            ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
            QSize size;
            const QImage back = openedBack(path, &size);
            EXPECT_EQ(size, p.chart->size());
            // The curve is in the picture, not just a frame of the right size.
            EXPECT_GT(countNear(back, p.curve), drawn / 4);
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(PictureSuffixFor, ATypedPictureExtensionWinsOverTheFilter) {
    const char* const cases[][3] = {
        {"x.svg", "pdf", "svg"}, {"x.PDF", "png", "pdf"}, {"x.png", "bmp", "png"},
        {"x", "svg", "svg"},     {"x.bmp", "png", "png"}, {"x.txt", "pdf", "pdf"},
        {"x.bmp", "bmp", "bmp"}, {"dir.svg/x", "png", "png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictureSuffixFor(QString::fromUtf8(c[0]), QLatin1String(c[1])),
                  QLatin1String(c[2]))
            << c[0] << " " << c[1];
}

// Here the choice of format and the naming work together. For "h.PNG" on page 3 with the SVG
// filter, the typed extension makes it a PNG, is then dropped, and the page's name and ".png"
// follow, which gives "h-Pseudo-phase portait.png". Each row types a different name, because a
// file written over an older one would not show up as added.
TEST_F(PictureExportTest, TypedNamesAndFiltersGiveTheseFiles) {
    auto f = startDrawn();
    struct Case {
        int page;
        const char* typed;
        const char* filter;
        const char* written;
        const char* magic; ///< how the written file starts (or what an SVG holds)
    };
    const Case cases[] = {
        {1, "a.svg", "PDF document(*.pdf)", "a.svg", "<svg"},
        {1, "b.pdf", "PNG picture(*.png)", "b.pdf", "%PDF"},
        {1, "c.png", "bitmap file(*.bmp)", "c.png", "\x89PNG"},
        {1, "d", "SVG picture(*.svg)", "d.svg", "<svg"},
        {1, "e.bmp", "bitmap file(*.bmp)", "e.bmp.bmp", "BM"},
        {1, "f.txt", "PNG picture(*.png)", "f.txt.png", "\x89PNG"},
        {2, "g.svg", "PDF document(*.pdf)", "g-Phase portait.svg", "<svg"},
        {3, "h.PNG", "SVG picture(*.svg)", "h-Pseudo-phase portait.png", "\x89PNG"},
        {4, "run.png", "PNG picture(*.png)", "run-5 Schedules.png", "\x89PNG"},
        {4, "run2.svg", "PDF document(*.pdf)", "run2-5 Schedules.svg", "<svg"},
        {4, "run3.pdf", "bitmap file(*.bmp)", "run3-5 Schedules.pdf", "%PDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.filter);
        control<QTabWidget>(f, "PageControl1")->setCurrentIndex(c.page);
        // The files of earlier rows are still in the folder, so the listing before the save is
        // needed to single out the new one.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        vortane::testing::answerFileDialog(
            *f, "SaveDialog1", dir.filePath(QString::fromUtf8(c.typed)), nullptr,
            [&c](QFileDialog& d) { d.selectNameFilter(QLatin1String(c.filter)); });
        f->ActionList1.SaveToBitmapAction->trigger();
        QStringList added = QDir(dir.path()).entryList(QDir::Files);
        for (const QString& old : before)
            added.removeAll(old);
        // One file, under that name, in that format.
        ASSERT_EQ(added, QStringList({QString::fromUtf8(c.written)}));
        QFile file(dir.filePath(added.first()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // An SVG may begin with an XML declaration, so its tag is looked for anywhere in this
        // first part. The other formats must start with their mark.
        const QByteArray head = file.read(4096);
        const QByteArray magic(c.magic);
        if (magic == "<svg")
            EXPECT_TRUE(head.contains(magic));
        else
            EXPECT_TRUE(head.startsWith(magic)) << head.left(8).toHex().toStdString();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// With translated filter texts the format cannot be read from the English words. The two files
// must still come out as PNG and PDF, and no bitmap may appear beside them.
TEST_F(PictureExportTest, AFormatIsKnownByItsPlaceWhateverLanguageItsFilterIsIn) {
    auto f = startDrawn();
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
    vortane::workstation::AddedTexts russian;
    russian.pngFilter = QString::fromUtf8("Рисунок PNG(*.png)");
    russian.pdfFilter = QString::fromUtf8("Документ PDF(*.pdf)");
    // The dialog needs the new filter texts before one of them can be selected below.
    f->setAddedTexts(russian);
    const struct {
        QString filter;
        const char* written;
    } cases[] = {{russian.pngFilter, "png"}, {russian.pdfFilter, "pdf"}};
    for (const auto& c : cases) {
        control<QFileDialog>(f, "SaveDialog1")->selectNameFilter(c.filter);
        vortane::testing::answerFileDialog(*f, "SaveDialog1", dir.filePath("ru"));
        f->ActionList1.SaveToBitmapAction->trigger();
        const QString path = dir.filePath(QStringLiteral("ru.") + QLatin1String(c.written));
        ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        // Page 1 is showing, so the size is compared with the schedule's chart.
        QSize size;
        (void)openedBack(path, &size);
        EXPECT_EQ(size, control<vortane::Chart>(schedulePage(f), "Chart1")->size()) << c.written;
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ru.bmp")));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PictureExportTest, TheFiveSchedulesPageIsOnePictureOfItsChartsAndLabels) {
    auto f = startDrawn();
    FiveSchedulesPage& five = *fiveSchedulesPage(f);
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(4);
    // The page gets its final layout only once it is shown. Measured earlier, the width and the
    // label's position could still change.
    QCoreApplication::processEvents();
    // The picture begins at the left edge of Label6 and reaches to the page's right edge, over its
    // full height. With a page 900 wide and the label at 100, it would be 800 wide. What lies to
    // the left of the label is not part of it.
    const QSize expected(five.width() - control<QLabel>(five, "Label6")->x(), five.height());
    // The same rectangle is cut from the page on the screen, so both counts of dark pixels cover
    // the same area.
    const QImage page = five.grab().toImage().copy(
        QRect(QPoint(control<QLabel>(five, "Label6")->x(), 0), expected));
    for (const char* suffix : {"png", "svg", "pdf"}) {
        SCOPED_TRACE(suffix);
        // Saves directly, without the dialog; the page's name is still added to the file name.
        f->savePictureAs(dir.filePath("five"), QLatin1String(suffix));
        QSize size;
        const QImage back = openedBack(dir.filePath("five-5 Schedules.") + suffix, &size);
        EXPECT_EQ(size, expected);
        // The five charts' axes and the labels' text: as much dark ink as the page shows.
        const int ink = countNear(page, Qt::black);
        // Makes sure that the page itself shows enough dark ink for a third of it to mean
        // something.
        ASSERT_GT(ink, 100);
        EXPECT_GT(countNear(back, Qt::black), ink / 3);
    }
    // The bitmap keeps the design's rule for this page: nothing is written, nothing is said.
    f->savePictureAs(dir.filePath("five"), QStringLiteral("bmp"));
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.bmp"}, QDir::Files).isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
}

// The folder in the path does not exist, so the file cannot be created. The error box must name
// the file with the page's name added, as that is the one that failed.
TEST_F(PictureExportTest, APictureThatCannotBeWrittenIsAnErrorBox) {
    auto f = startDrawn();
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(2);
    f->savePictureAs(dir.filePath("no such folder/run"), QStringLiteral("svg"));
    // Asserted, because the checks below look at the last box shown.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastIsError());
    EXPECT_TRUE(boxes.lastText().contains("run-Phase portait.svg"))
        << boxes.lastText().toStdString();
}

TEST_F(PictureExportTest, CopyChartPutsThePagesPictureOnTheClipboard) {
    auto f = startDrawn();
    QAction* copy = control<QAction>(f, "CopyChartAction");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_TRUE(control<QMenu>(f, "PopupMenu1")->actions().contains(copy));
    EXPECT_TRUE(phasePage(f)->actions().contains(copy));
    EXPECT_FALSE(dataBasePage(f)->actions().contains(copy)); // the grid keeps its own Ctrl+C

    // The size functions in the table refer to this pointer and to the window, both of which live
    // until the test ends.
    FiveSchedulesPage* five = fiveSchedulesPage(f);
    struct Case {
        int page;
        std::function<QSize()> size; // once the page is shown and laid out
        QColor curve;
    };
    const Case cases[] = {
        {1, [&] { return control<vortane::Chart>(schedulePage(f), "Chart1")->size(); },
         QColor(255, 0, 0)},
        {2, [&] { return control<vortane::Chart>(phasePage(f), "Chart2")->size(); },
         QColor(0x80, 0, 0)},
        {4,
         [&] {
             return QSize(five->width() - control<QLabel>(five, "Label6")->x(), five->height());
         },
         QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Emptied for each page, so a picture copied by an earlier case cannot pass for this one.
        QGuiApplication::clipboard()->clear();
        control<QTabWidget>(f, "PageControl1")->setCurrentIndex(c.page);
        QCoreApplication::processEvents();
        copy->trigger();
        const QImage image = QGuiApplication::clipboard()->image();
        EXPECT_EQ(image.size(), c.size());
        // The 5 Schedules page has no single curve colour to look for. Its row holds an invalid
        // colour, and only the size is checked.
        if (c.curve.isValid()) {
            EXPECT_GT(countNear(image, c.curve), 20);
        }
    }
    // Ctrl+C pressed on the chart itself, as a user copies it.
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(2);
    f->activateWindow();
    // Qt delivers a shortcut only in the active window, so the key press would prove nothing
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QGuiApplication::clipboard()->clear();
    // The key goes to the chart that has the focus. The clipboard was emptied just before, so the
    // image found afterwards can only come from this key press.
    control<vortane::Chart>(phasePage(f), "Chart2")->setFocus();
    QTest::keyClick(control<vortane::Chart>(phasePage(f), "Chart2"), Qt::Key_C,
                    Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(),
              control<vortane::Chart>(phasePage(f), "Chart2")->size());

    // The data base page has no chart: the clipboard is left alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(0);
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

// Runs the command line program itself and opens its pictures with the same readers as the
// window's files. The upper-case name checks that the program accepts an extension in either case.
TEST(PlotCliVector, WritesSvgAndPdfOfTheChartsSize) {
    QTemporaryDir dir;
    QFile f(dir.filePath("m.vsdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file gives 2 columns and 8 rows, then the cells column by column. The first column is
    // its name and seven values; the second has only its name, and the file ends there.
    f.write("2\r\n8\r\nWave\r\n0\r\n3\r\n1\r\n4\r\n1\r\n5\r\n9\r\nEmpty\r\n");
    f.close();
    for (const char* name : {"chart.svg", "chart.PDF", "five.svg"}) {
        SCOPED_TRACE(name);
        const QString out = dir.filePath(QLatin1String(name));
        const bool five = QLatin1String(name).startsWith(u"five");
        // The five-chart picture and the single chart take their column, here 0, in different
        // places on the command line.
        const QStringList args = five ? QStringList{"plot", f.fileName(), "--five", "0"}
                                      : QStringList{"plot", f.fileName(), "0", "--lsm", "2"};
        const vortane::testing::CliRun r =
            vortane::testing::runVortane(args + QStringList{"--out", out, "--size", "420x300"});
        // A failed run stops the test with the program's error output, before a missing file is
        // opened.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QSize size;
        // openedBack() picks its reader by a lower-case suffix, so "chart.PDF" is renamed to
        // "chart.pdf" first. Only the file's name is changed to lower case, since changing the
        // folder's name could point to another place.
        const QString lower = dir.filePath(QLatin1String(name).toString().toLower());
        if (lower != out)
            QFile::rename(out, lower);
        const QImage back = openedBack(lower, &size);
        // The size asked for in pixels must come back as the SVG's view box and as the PDF's page
        // in points.
        EXPECT_EQ(size, QSize(420, 300));
        // The red curve is looked for only in the single chart's pictures.
        if (!five) {
            EXPECT_GT(countNear(back, QColor(255, 0, 0)), 20);
        }
    }
}
