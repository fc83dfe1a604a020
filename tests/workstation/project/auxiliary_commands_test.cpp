// The workstation's smaller commands on the main window: the chart as a picture, printing (the
// printed page through Qt's PDF output, rendered back to pixels), the help page of the interface
// language, the About box and the sibling programs of the Tools menu.
#include "common/chart/chart.h"
#include "common/table_formats.h"
#include "common/text_file.h"
#include "common/ui/help_window.h"
#include "tests/support/help_links.h"
#include "tests/support/message_capture.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "tests/support/dialog_answer.h"
#include "workstation/main_window/auxiliary_files.h"
#include "workstation/main_window/main_form.h"
#include "workstation/options/options_form.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/about_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using vortane::TableKind;
using vortane::testing::aboutBox;
using vortane::testing::control;
using vortane::testing::lineSeries;
using vortane::testing::optionsDialog;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;
using vortane::testing::schedulePage;

using namespace vortane::workstation;

/// Receives the files the desktop would open, instead of starting a viewer.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Qt keeps one handler per URL scheme for the whole process and calls it by the slot's name,
    // here "open". That lookup goes through the meta-object, which is why the class needs
    // Q_OBJECT, the public slots section and the .moc include at the end of the file.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler must be taken back while the object still exists; otherwise a later file URL
    // would be sent to a destroyed receiver.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

namespace {

// GoogleTest builds a new fixture for each test, so every test gets its own folder and its own
// list of message boxes. The window is a local of the test body: it is destroyed before TearDown
// runs and before dir removes the folder its data base was read from.
class AuxiliaryCommandsTest : public ::testing::Test {
protected:
    /// A window with a curve on each of the Schedule, Phase and Pseudo-phase charts.
    std::unique_ptr<TForm1> startDrawn() {
        vortane::TableStore t;
        t.setCell(0, 0, u"Wave");
        // Forty samples of a sine, from sin(0.25) to sin(10), go a little past one and a half
        // periods, so the curve swings both ways. Eight significant digits are kept in the text of
        // each cell.
        for (int i = 1; i <= 40; ++i)
            t.setCell(0, i, QString::number(std::sin(i / 4.0), 'g', 8));
        const QString path = dir.filePath("wave.vsdb");
        vortane::writeDataBase(path, t);
        auto f = std::make_unique<TForm1>();
        f->resize(1000, 700);
        f->show(); // pictures are taken at the size on screen
        // EXPECT is used here and below because ASSERT returns without a value, which a function
        // returning a window cannot do. A failure is reported but the remaining steps still run.
        EXPECT_TRUE(f->openDataBase(path, TableKind::DataBase));
        control<QRadioButton>(schedulePage(f), "RadioButton3")->setChecked(true);
        control<QPushButton>(schedulePage(f), "consGraph")->click();
        control<QPushButton>(phasePage(f), "Button5")->click();
        control<QPushButton>(pseudoPhasePage(f), "Button6")->click();
        // An empty series would make the later picture and print checks meaningless, so the last
        // chart built is checked for points before the window is handed out.
        EXPECT_GT(lineSeries(pseudoPhasePage(f), "LineSeries1")->count(), 0u);
        return f;
    }

    /// The lines of a language file the build puts beside the programs.
    static QStringList languageLines(const char* name) {
        // The list is counted from zero: value(34) is the 35th line of the file.
        return vortane::readTextLines(QDir(QCoreApplication::applicationDirPath())
                                          .filePath("Languages/" + QLatin1String(name)));
    }

    QString pdfPath(const char* name) const { return dir.filePath(QLatin1String(name)); }

    /// The PDF's first page as pixels (50 dots per inch).
    QImage rendered(const QString& pdf) {
        const QString prefix = pdf + QStringLiteral("-page");
        // execute() waits for the tool to finish, so the picture is complete when it is read
        // below. With -singlefile the output name is the prefix plus ".png" without a page number:
        // page.pdf gives page.pdf-page.png. At 50 dots per inch an A4 page in landscape is about
        // 585 by 413 pixels.
        const int code = QProcess::execute(QStringLiteral("pdftoppm"),
                                           {"-r", "50", "-png", "-singlefile", pdf, prefix});
        EXPECT_EQ(code, 0) << "pdftoppm (poppler-utils) renders the printed page";
        return QImage(prefix + QStringLiteral(".png"));
    }

    // Counts the pixels whose red, green and blue differences from colour add up to less than
    // tolerance. For pure red, a pixel of (255, 40, 40) is 80 away: it counts with a tolerance of
    // 90 but not with the default 60. The slack takes in curve pixels that smoothing has blended
    // with the background.
    static int countNear(const QImage& image, QColor colour, int tolerance = 60) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    tolerance)
                    ++n;
            }
        return n;
    }

    // A help window a test opened goes with it, also when the test stopped early.
    void TearDown() override { vortane::testing::closeHelpWindow(); }

    QTemporaryDir dir;
    vortane::testing::MessageCapture boxes;
};

} // namespace

// ---- pictures ----------------------------------------------------------------------------------

TEST(PictureFileName, FollowsThePage) {
    using P = vortane::workstation::Page;
    EXPECT_EQ(pictureFileName("run", P::Schedule), QStringLiteral("run.bmp"));
    // The ending is added to whatever was typed and never replaces one already there, so a typed
    // "run.bmp" ends up with two.
    EXPECT_EQ(pictureFileName("run.bmp", P::Schedule), QStringLiteral("run.bmp.bmp"));
    EXPECT_EQ(pictureFileName("run", P::Phase), QStringLiteral("run-Phase portait.bmp"));
    EXPECT_EQ(pictureFileName("run", P::PseudoPhase),
              QStringLiteral("run-Pseudo-phase portait.bmp"));
    // An empty name stands for a page that has no chart picture to save.
    EXPECT_TRUE(pictureFileName("run", P::DataBase).isEmpty());
    EXPECT_TRUE(pictureFileName("run", P::FiveSchedules).isEmpty());
}

TEST_F(AuxiliaryCommandsTest, EachChartPageSavesItsChartUnderItsName) {
    auto f = startDrawn();
    struct Case {
        int page;
        const char* typed;
        const char* written; // empty: nothing is written
        vortane::Chart* chart;
    };
    // The page number is the tab index in PageControl1. Pages 0 and 4 have no chart pointer, which
    // is fine because the loop moves on before using it when written is empty.
    const Case cases[] = {
        {1, "run.bmp", "run.bmp.bmp", control<vortane::Chart>(schedulePage(f), "Chart1")},
        {2, "run", "run-Phase portait.bmp", control<vortane::Chart>(phasePage(f), "Chart2")},
        {3, "run", "run-Pseudo-phase portait.bmp",
         control<vortane::Chart>(pseudoPhasePage(f), "Chart3")},
        {0, "base", "", nullptr},
        {4, "five", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        control<QTabWidget>(f, "PageControl1")->setCurrentIndex(c.page);
        QString title;
        // The answer has to be arranged before the action is triggered, since the trigger returns
        // only once the dialog has been dealt with. The title is filled in along the way and can
        // be checked right after.
        vortane::testing::answerFileDialog(*f, "SaveDialog1", dir.filePath(c.typed), &title);
        f->ActionList1.SaveToBitmapAction->trigger();
        EXPECT_EQ(title, QStringLiteral("Save")); // the dialog shows on every page
        // Nothing is checked for these pages here; the folder listing after the loop shows that
        // they left no file.
        if (!*c.written)
            continue;
        QImageReader reader(dir.filePath(c.written));
        EXPECT_EQ(reader.format(), "bmp");
        // The picture is the chart at its size on screen, neither scaled nor cropped, so the
        // comparison is exact.
        EXPECT_EQ(reader.read().size(), c.chart->size());
    }
    // The listing must match in full, so a file written by page 0 or 4 would show up as an extra
    // entry. QDir sorts by name, and "-" comes before ".", which puts both portraits ahead of
    // run.bmp.bmp.
    EXPECT_EQ(
        QDir(dir.path()).entryList({"*.bmp"}, QDir::Files),
        QStringList({"run-Phase portait.bmp", "run-Pseudo-phase portait.bmp", "run.bmp.bmp"}));
    EXPECT_EQ(control<QFileDialog>(f, "SaveDialog1")->nameFilters(),
              QStringList({"bitmap file(*.bmp)", "PNG picture(*.png)", "SVG picture(*.svg)",
                           "PDF document(*.pdf)"}));
    // A default suffix would make the dialog add an ending of its own before the program adds the
    // page's ending.
    EXPECT_TRUE(control<QFileDialog>(f, "SaveDialog1")->defaultSuffix().isEmpty());
    EXPECT_TRUE(boxes.shown.empty());

    // Cancelling writes nothing.
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
    // A null name makes the helper cancel the dialog. The count must stay at the three files saved
    // above.
    vortane::testing::answerFileDialog(*f, "SaveDialog1", QString());
    f->ActionList1.SaveToBitmapAction->trigger();
    EXPECT_EQ(QDir(dir.path()).entryList({"*.bmp"}, QDir::Files).size(), 3);
}

TEST_F(AuxiliaryCommandsTest, APictureThatCannotBeWrittenIsAnErrorBox) {
    auto f = startDrawn();
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(2);
    // The folder does not exist, so the write has to fail. The call goes straight to the saving
    // step, past the dialog, with the bare name "run"; the box must still show the full name with
    // the page's ending, the one the user would look for.
    f->saveChartPicture(dir.filePath("no such folder/run"));
    // The checks below read the last box, so the test stops here if none was shown.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastIsError());
    EXPECT_TRUE(boxes.lastText().contains("run-Phase portait.bmp"))
        << boxes.lastText().toStdString();
}

// ---- printing ----------------------------------------------------------------------------------

TEST_F(AuxiliaryCommandsTest, ThePrintedPageIsThePagesChartInLandscape) {
    auto f = startDrawn();
    struct Case {
        int page;
        QColor curve;
    };
    const Case cases[] = {{1, QColor(255, 0, 0)}, {2, QColor(0x80, 0, 0)}, {3, QColor(64, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        control<QTabWidget>(f, "PageControl1")->setCurrentIndex(c.page);
        const QString pdf = pdfPath("page.pdf");
        // Each pass prints to the same name, so the previous page is removed first and cannot pass
        // for the new one.
        QFile::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The printer starts in portrait. The landscape page found below can therefore only come
        // from printShownChart turning it.
        ASSERT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
        f->printShownChart(printer);
        const QImage page = rendered(pdf);
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(page.width(), page.height()); // landscape
        // At this resolution a thin curve is mostly blended pixels. Red mixed with one sixth of
        // white is about (255, 43, 43), 86 away from pure red, and so still counts under 90.
        EXPECT_GT(countNear(page, c.curve, 90), 20);
    }
    // The Schedule page's curve is red, the portraits' are dark: each page printed its own chart.
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(2);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath("phase.pdf"));
    f->printShownChart(printer);
    // The phase curve (128, 0, 0) is 127 away from pure red, and blending it with white only takes
    // it further off. With a tolerance of 40 the count must be exactly zero, unless the Schedule
    // page's chart was printed by mistake.
    EXPECT_EQ(countNear(rendered(pdfPath("phase.pdf")), QColor(255, 0, 0), 40), 0);

    // Pages without a chart of their own print nothing.
    for (int page : {0, 4}) {
        control<QTabWidget>(f, "PageControl1")->setCurrentIndex(page);
        QPrinter none(QPrinter::HighResolution);
        none.setOutputFormat(QPrinter::PdfFormat);
        none.setOutputFileName(pdfPath("none.pdf"));
        f->printShownChart(none);
        // QPrinter creates its PDF file when painting begins, so a missing file shows that no
        // painting was started at all.
        EXPECT_FALSE(QFile::exists(pdfPath("none.pdf")));
    }
}

/// Answers the next print dialog: prints to the PDF file pdf, or cancels when pdf is empty.
/// seen tells whether a print dialog came.
void answerPrintDialog(QWidget& window, const QString& pdf, bool* seen) {
    // A zero timer fires as soon as an event loop runs, which is the loop the modal dialog starts
    // inside trigger(). Call this function before triggering the action, and keep the variable
    // behind seen alive until the trigger has returned.
    QTimer::singleShot(0, &window, [pdf, seen] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        // Some other modal window came up instead. It is closed so that its loop ends and
        // trigger() can return; seen stays false and the test reports it.
        if (!dialog) {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        if (pdf.isEmpty()) {
            dialog->reject();
            return;
        }
        // Printing to a file is offered first, under a name the user may change.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->isEnabled());
        EXPECT_TRUE(name->text().endsWith(QStringLiteral(".pdf"))) << name->text().toStdString();
        // The name must be set before accept(), which takes the output file from this field.
        name->setText(pdf);
        dialog->accept();
    });
}

TEST_F(AuxiliaryCommandsTest, PrintWithoutAPrinterOffersThePrintDialogWithPrintingToAPdfFile) {
    // With a default printer installed the action could print on real paper, and the case tested
    // here would not arise.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a default printer is installed";
    auto f = startDrawn();
    bool seen = false;
    // Nothing to print on the Data Base page: no dialog.
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(0);
    // No answer is queued for this trigger, so a print dialog coming up here would hold the test
    // instead of passing unnoticed.
    f->ActionList1.PrintAction->trigger();
    EXPECT_TRUE(boxes.shown.empty());

    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
    const QString pdf = pdfPath("printed.pdf");
    answerPrintDialog(*f, pdf, &seen);
    f->ActionList1.PrintAction->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    // Checked before rendering, so that a missing file is reported as such and not as a failure of
    // pdftoppm.
    ASSERT_TRUE(QFile::exists(pdf));
    const QImage page = rendered(pdf);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height()); // landscape
    EXPECT_GT(countNear(page, QColor(255, 0, 0), 90), 20);

    // Cancelled: nothing printed, nothing said.
    const QString cancelled = pdfPath("cancelled.pdf");
    // Still true from the first dialog; without the reset the check below would pass even if no
    // second dialog came.
    seen = false;
    answerPrintDialog(*f, QString(), &seen);
    f->ActionList1.PrintAction->trigger();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_TRUE(boxes.shown.empty());
}

// ---- help
// ----------------------------------------------------------------------------------------

TEST(HelpPagePath, ByLanguageBesideTheProgram) {
    // Only the path is put together: the folder need not exist, and the two languages differ in
    // both the folder and the file name.
    EXPECT_EQ(helpPagePath("/opt/vortane", false),
              QStringLiteral("/opt/vortane/Help/Eng/VORTANE system help eng.htm"));
    EXPECT_EQ(helpPagePath("/opt/vortane", true),
              QStringLiteral("/opt/vortane/Help/Rus/VORTANE system help rus.htm"));
}

TEST_F(AuxiliaryCommandsTest, HelpOpensThePageOfTheInterfaceLanguage) {
    // Writes a minimal page under the test's folder, creating the language folder first, and
    // returns its full path. The title "help" is what the window caption is compared with later.
    // The file is closed when the lambda returns, before any window reads it.
    auto put = [&](const char* relative) {
        QString path = dir.filePath(QLatin1String(relative));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE html><title>help</title>");
        return path;
    };
    const QString english = put("Help/Eng/VORTANE system help eng.htm");
    const QString russian = put("Help/Rus/VORTANE system help rus.htm");
    // A desktop with a browser: help needs none and asks none, it opens its own window.
    OpenedUrls opened;
    auto f = std::make_unique<TForm1>();
    // Points the window at the test's folder, so that the pages written above are opened and not
    // those of the build.
    f->setProgramFolder(dir.path());
    // Gives an empty URL both when there is no help window and when it is hidden, so one
    // comparison with the page's URL checks presence, visibility and source together.
    auto shown = [] {
        vortane::HelpWindow* w = vortane::helpWindow();
        return w && w->isVisible() ? w->source() : QUrl();
    };

    f->ActionList1.HelpAction->trigger();
    EXPECT_EQ(shown(), QUrl::fromLocalFile(english));
    ASSERT_NE(vortane::helpWindow(), nullptr);
    EXPECT_EQ(vortane::helpWindow()->windowTitle(), "help"); // the page's title
    EXPECT_EQ(control<QAction>(vortane::helpWindow(), "BackAction")->text(), "Back");

    // The Russian interface: Construct reads "Построить".
    optionsDialog(f)->landvibor(QStringLiteral("Rus"));
    // Confirms that the language really changed; otherwise the help check below would say nothing
    // about the Russian interface.
    ASSERT_EQ(control<QPushButton>(schedulePage(f), "consGraph")->text(),
              QStringLiteral("Построить"));
    f->ActionList1.HelpAction->trigger();
    EXPECT_EQ(shown(), QUrl::fromLocalFile(russian));
    EXPECT_EQ(control<QAction>(vortane::helpWindow(), "BackAction")->text(),
              QStringLiteral("Назад"));

    // Only the Russian page: the English interface looks for its own page alone.
    vortane::testing::closeHelpWindow();
    QFile::remove(english);
    optionsDialog(f)->landvibor(QStringLiteral("Eng"));
    ASSERT_EQ(control<QPushButton>(schedulePage(f), "consGraph")->text(),
              QStringLiteral("Construct"));
    f->ActionList1.HelpAction->trigger();
    EXPECT_EQ(vortane::helpWindow(), nullptr);
    QFile::remove(russian);
    // Now both pages are gone, and the Russian interface must stay just as silent as the English
    // one.
    optionsDialog(f)->landvibor(QStringLiteral("Rus"));
    f->ActionList1.HelpAction->trigger();
    EXPECT_EQ(vortane::helpWindow(), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(opened.urls.isEmpty());
}

TEST_F(AuxiliaryCommandsTest, HelpShowsTheBuiltPageWithItsPicturesWithoutABrowser) {
    // The offscreen desktop has no browser; the page, its pictures and its links work all the
    // same in the program's own window.
    auto f = std::make_unique<TForm1>();
    f->ActionList1.HelpAction->trigger();
    vortane::HelpWindow* window = vortane::helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "VORTANE system help");
    QTextBrowser* browser = vortane::testing::helpBrowser(window);
    const QStringList pictures = vortane::testing::pagePictures(browser);
    EXPECT_GE(pictures.size(), 5);
    for (const QString& name : pictures) {
        // Asks the document for the picture under the name the page uses, as the display does. A
        // picture that cannot be loaded gives a null image.
        const QImage picture =
            browser->document()->resource(QTextDocument::ImageResource, name).value<QImage>();
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
    }
    ASSERT_TRUE(vortane::testing::clickLink(browser, "#keys"));
    // Following a link within the page keeps the window and changes only the fragment of its
    // source.
    EXPECT_EQ(window->source().fragment(), "keys");
    EXPECT_TRUE(boxes.shown.empty());
    vortane::testing::closeHelpWindow();
}

TEST(HelpPages, TheBuildPutsBothPagesBesideTheProgram) {
    const QString folder = QCoreApplication::applicationDirPath();
    for (bool russian : {false, true}) {
        QFile page(helpPagePath(folder, russian));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
        const QString text = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(text.startsWith("<!DOCTYPE html>"));
        EXPECT_TRUE(text.contains(russian ? "lang=\"ru\"" : "lang=\"en\""));
        // Every picture the page shows is there.
        qsizetype at = 0;
        int pictures = 0;
        // A plain text search for src=" and the closing quote. The opening part is five characters
        // long: found at 10 in src="a.png", the name starts at 15, the closing quote is at 20 and
        // mid(15, 5) gives a.png. The next search starts from the name, so the loop always moves
        // forward.
        while ((at = text.indexOf("src=\"", at)) >= 0) {
            at += 5;
            const QString source = text.mid(at, text.indexOf('"', at) - at);
            // The names are relative to the page, so they are resolved against its language folder
            // and not the program's.
            EXPECT_TRUE(QFile::exists(QFileInfo(page).dir().filePath(source)))
                << source.toStdString();
            ++pictures;
        }
        // Without this a page with no pictures would pass, as the loop would have checked nothing.
        EXPECT_GT(pictures, 0);
    }
}

// ---- About
// ---------------------------------------------------------------------------------------

TEST_F(AuxiliaryCommandsTest, TheAboutBox) {
    auto f = std::make_unique<TForm1>();
    TAboutBox* box = aboutBox(f);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(box->size(), QSize(348, 181));
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(223, 244, 253));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(control<QLabel>(box, "ProgramIcon")->pixmap().size(), QSize(128, 128));
    EXPECT_EQ(control<QLabel>(box, "ProgramIcon")->geometry().topLeft(), QPoint(8, 8));
    EXPECT_EQ(control<QLabel>(box, "ProductName")->text(), QStringLiteral("VORTANE system"));
    // Compared with the main window's font instead of a fixed size, so the check holds whatever
    // base size is in use.
    EXPECT_GT(control<QLabel>(box, "ProductName")->font().pixelSize(), f->font().pixelSize());
    EXPECT_EQ(control<QPushButton>(box, "OKButton")->text(), QStringLiteral("OK"));
    EXPECT_TRUE(control<QPushButton>(box, "OKButton")->isDefault());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        EXPECT_EQ(box->geometry().center(), screen->availableGeometry().center());
    }

    // Shown modally; OK closes it with the result OK.
    bool shown = false;
    // Queued before the trigger, because showing the box modally blocks until it is closed. The
    // state is recorded before the click, which hides the box, and the locals captured by
    // reference outlive the call since trigger() returns only afterwards.
    QTimer::singleShot(0, box, [&] {
        shown = box->isVisible() && box->isModal();
        control<QPushButton>(box, "OKButton")->click();
    });
    f->ActionList1.AboutAction->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), QDialog::Accepted);

    // The credit lines and the caption follow the interface language.
    const QStringList english = languageLines("Eng.ln");
    EXPECT_EQ(control<QLabel>(box, "Label5")->text(),
              english.value(34)); // the design texts are the English file's
    EXPECT_EQ(control<QLabel>(box, "Label4")->text(), english.value(39));
    optionsDialog(f)->landvibor(QStringLiteral("Rus"));
    const QStringList russian = languageLines("Rus.ln");
    // The caption comes from the menu text at index 21, the 22nd line, where "&" marks the
    // shortcut letter; a window title would show that sign literally.
    EXPECT_EQ(box->windowTitle(), QString(russian.value(21)).remove('&'));
    // The array is in the order of the language file, not of the label numbers: Label5 takes index
    // 34, Lab10 35, Label2 36, and so on to Label4 at 39. Changing the order here would compare
    // labels with the wrong lines.
    const QLabel* credits[] = {control<QLabel>(box, "Label5"), control<QLabel>(box, "Lab10"),
                               control<QLabel>(box, "Label2"), control<QLabel>(box, "Label1"),
                               control<QLabel>(box, "Label3"), control<QLabel>(box, "Label4")};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(credits[k]->text(), russian.value(34 + k)) << k;
    optionsDialog(f)->landvibor(QStringLiteral("Eng"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About")); // line 22 without its marker
    // Label2 is third in the array above, hence index 34 + 2 = 36.
    EXPECT_EQ(control<QLabel>(box, "Label2")->text(), english.value(36));
    EXPECT_TRUE(boxes.shown.empty());
}

// ---- the sibling programs
// ------------------------------------------------------------------------

TEST_F(AuxiliaryCommandsTest, ToolsStartTheSiblingProgramsDetachedWithoutArguments) {
    // Stand-ins that take a moment, then write how many arguments they got.
    auto program = [&](const char* name) {
        const QString path = siblingProgramPath(dir.path(), QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // In the script $0 is its own path and $# the number of arguments, so the result lands
        // beside it as name.started. The one second of sleep leaves time to see that the caller
        // has already gone on.
        file.write(QByteArray("#!/bin/sh\nsleep 1\nprintf '%s' \"$#\" > \"$0.started\"\n"));
        // Closing writes the contents out and releases the file; a system may refuse to run a
        // program that is still open for writing.
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path + QStringLiteral(".started");
    };
    auto f = std::make_unique<TForm1>();
    f->setProgramFolder(dir.path());

    // Missing programs: nothing happens.
    control<QAction>(f, "Converter1")->trigger();
    control<QAction>(f, "Curvemaker1")->trigger();
    EXPECT_TRUE(boxes.shown.empty());

    const QString converter = program("vortane_converter");
    const QString curveMaker = program("Curve_maker");
    control<QAction>(f, "Converter1")->trigger();
    control<QAction>(f, "Curvemaker1")->trigger();
    // The workstation did not wait for them.
    EXPECT_FALSE(QFile::exists(converter));
    EXPECT_FALSE(QFile::exists(curveMaker));
    QElapsedTimer waited;
    waited.start();
    // Waits until both files exist, looking every 20 milliseconds and giving up after 30 seconds,
    // so a slow machine passes and a program that never starts cannot hang the test.
    while ((!QFile::exists(converter) || !QFile::exists(curveMaker)) && waited.elapsed() < 30000)
        QThread::msleep(20);
    for (const QString& started : {converter, curveMaker}) {
        QFile file(started);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << started.toStdString();
        // printf adds no line end, so a start without arguments leaves exactly the one character
        // "0".
        EXPECT_EQ(file.readAll(), "0");
    }
    EXPECT_TRUE(boxes.shown.empty());
}

#include "auxiliary_commands_test.moc"
