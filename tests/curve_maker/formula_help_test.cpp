// The curve maker's help for a new user, offscreen: the formula syntax beside the formula field,
// the error that names a word the evaluator cannot read, and the help page in the program's own
// help window (F1).
#include "common/settings/settings_key.h"
#include "common/ui/help_window.h"
#include "common/ui/message_box.h"
#include "curve_maker/creation.h"
#include "curve_maker/creation_chart.h"
#include "curve_maker/main_form.h"
#include "tests/support/help_links.h"
#include "tests/support/message_capture.h"
#include "tests/support/qstring_print.h"
#include "tests/support/separator_scope.h"
#include "tests/support/window_access.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using vortane::HelpWindow;
using vortane::testing::control;
using vortane::curve_maker::TForm1;

namespace {

struct Window {
    vortane::testing::MessageCapture boxes;
    TForm1 form;

    Window() {
        form.show();
        QApplication::processEvents();
    }
    ~Window() { vortane::testing::closeHelpWindow(); }
};

// The page of the help window: its file name, without the folder.
QString shownPage(const HelpWindow* w) {
    return QFileInfo(w->source().toLocalFile()).fileName();
}

QString plain(QString text) {
    return text.replace(QChar(0xA0), u' ');
}

} // namespace

// A desktop whose browser takes file addresses.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// ---- the syntax beside the field
// ---------------------------------------------------------------------

TEST(FormulaSyntax, TheHintAndTheToolTipNameTheFunctionsBesideTheField) {
    vortane::testing::SeparatorScope comma(u',');
    Window w;
    control<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(2);
    QApplication::processEvents();
    const auto* hint = control<QLabel>(w.form, "FormulaHint");
    const QString hintText = plain(hint->text());
    const QString tip = control<QLineEdit>(w.form, "Edit2")->toolTip();
    for (const QString& function : vortane::curve_maker::formulaFunctions()) {
        EXPECT_TRUE(hintText.contains(function)) << function.toStdString();
        EXPECT_TRUE(tip.contains(QRegularExpression("\\b" + function + "\\b")))
            << function.toStdString();
    }
    // Two examples, the second a power, and both as the evaluator reads them.
    EXPECT_TRUE(hintText.contains("Examples: 2sin x+1, (x+1)^2/3"));
    for (const char* example : {"2sin x+1", "(x+1)^2/3"})
        EXPECT_NO_THROW((void)vortane::curve_maker::evaluateAt(QString::fromUtf8(example), 2))
            << example;
    // The tool tip: the blank after a name, the operators, the regional separator.
    for (const char* part : {"blank", "sin(x)", "^", "\\", "x + 1", "','"})
        EXPECT_TRUE(tip.contains(QString::fromUtf8(part))) << part;
    EXPECT_EQ(control<QLabel>(w.form, "Label1")->toolTip(), tip);
    EXPECT_EQ(hint->toolTip(), tip);

    // The hint is shown whole in the left column, below the buttons and clear of the chart.
    EXPECT_TRUE(hint->isVisible());
    const QRect area = hint->geometry();
    EXPECT_GE(area.height(), hint->heightForWidth(area.width()));
    EXPECT_LE(area.right(), control<QGroupBox>(w.form, "GroupBox1")->geometry().right());
    for (const char* name : {"Button1", "Button2", "Button3"})
        EXPECT_FALSE(area.intersects(control<QPushButton>(w.form, name)->geometry())) << name;
    EXPECT_FALSE(area.intersects(
        control<vortane::curve_maker::CreationChart>(w.form, "Chart1")->geometry()));
    EXPECT_LE(area.bottom(), hint->parentWidget()->height());
}

// ---- the error names the word
// ------------------------------------------------------------------------

TEST(FormulaSyntax, AFailingFormulaNamesTheWordItCannotRead) {
    vortane::testing::SeparatorScope point(u'.');
    Window w;
    const QString unknown = QStringLiteral(
        "is neither x nor a function. The functions are sin, cos, tan, ctg, log, sinh and cosh, "
        "each with a blank after its name, as in 2sin x+1.");
    const struct {
        const char* formula;
        QString message; // empty: the construction runs to its end
    } cases[] = {
        {"sin(x)*x", "'sin100' is not a valid floating point value.\n'sin' needs a blank after "
                     "its name: write sin x or sin (x+1)."},
        {"sqrt(x)", "'sqrt~10' is not a valid floating point value.\n'sqrt' " + unknown},
        {"foo+1", "'' is not a valid floating point value.\n'foo' " + unknown},
        {"2\u0445", "'2\u0445' is not a valid floating point value.\n'\u0445' is typed with a Cyrillic "
                    "letter: type the Latin x."},
        // No word to name: the design's message alone, with its full stop.
        {"x**2", "'' is not a valid floating point value."},
        {"x + 1", "'' is not a valid floating point value."},
        // The evaluator's syntax: with the blank the same formula works.
        {"sin (x)*x", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        w.boxes.shown.clear();
        control<QLineEdit>(w.form, "Edit2")->setText(QString::fromUtf8(c.formula));
        control<QPushButton>(w.form, "Button1")->click();
        auto* chart = control<vortane::curve_maker::CreationChart>(w.form, "Chart1");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.boxes.shown.empty());
            EXPECT_EQ(chart->pointCount(), 21);
            EXPECT_TRUE(control<QPushButton>(w.form, "Button3")->isEnabled());
            continue;
        }
        ASSERT_EQ(w.boxes.shown.size(), 1U);
        EXPECT_TRUE(w.boxes.lastIsError());
        EXPECT_EQ(w.boxes.lastText(), c.message);
        EXPECT_EQ(chart->pointCount(), 0);
        EXPECT_FALSE(control<QPushButton>(w.form, "Button3")->isEnabled());
    }
}

// ---- F1: the help window
// ----------------------------------------------------------------------------

TEST(CurveMakerHelp, F1OpensThePageInTheProgramsOwnWindow) {
    Window w;
    // No browser is asked: the offscreen desktop has none, and the page opens all the same.
    auto* help = control<QAction>(w.form, "Curvemakerhelp1");
    EXPECT_EQ(help->text(), "Curve maker help");
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(control<QMenu>(w.form, "Help1")->actions(),
              (QList<QAction*>{help, control<QAction>(w.form, "About1")}));
    w.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
    QTest::keyClick(&w.form, Qt::Key_F1);

    HelpWindow* window = vortane::helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(w.boxes.shown.empty());
    EXPECT_EQ(shownPage(window), "Curve maker help eng.htm");
    EXPECT_EQ(window->windowTitle(), "Curve maker help");
    QTextBrowser* browser = vortane::testing::helpBrowser(window);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("How formulas are written"));

    // The pictures are there, read from the pages' folder.
    const QStringList pictures = vortane::testing::pagePictures(browser);
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString& name : pictures) {
        const QVariant picture = browser->document()->resource(QTextDocument::ImageResource, name);
        ASSERT_EQ(picture.typeId(), QMetaType::QImage) << name.toStdString();
        const QImage file(QFileInfo(window->source().toLocalFile()).dir().filePath(name));
        EXPECT_EQ(picture.value<QImage>().size(), file.size()) << name.toStdString();
    }

    const QString snapshots = QString::fromLocal8Bit(qgetenv("VORTANE_SNAPSHOT_DIR"));
    if (!snapshots.isEmpty())
        window->grab().save(snapshots + "/curve_maker_help.png");

    ASSERT_TRUE(vortane::testing::clickLink(browser, "#creation"));
    if (!snapshots.isEmpty())
        window->grab().save(snapshots + "/curve_maker_help_picture.png");

    // A link to a section scrolls there; one to the Russian page opens it; Back returns.
    ASSERT_TRUE(vortane::testing::clickLink(browser, "#errors"));
    EXPECT_EQ(window->source().fragment(), "errors");
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(vortane::testing::clickLink(browser, "../Rus/Curve%20maker%20help%20rus.htm"));
    EXPECT_EQ(shownPage(window), "Curve maker help rus.htm");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Справка Curve maker"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Как записывать формулы")));
    if (!snapshots.isEmpty())
        window->grab().save(snapshots + "/curve_maker_help_rus.png");
    control<QAction>(window, "BackAction")->trigger();
    EXPECT_EQ(shownPage(window), "Curve maker help eng.htm");

    // F1 again brings the one window back with the page's start.
    help->trigger();
    EXPECT_EQ(vortane::helpWindow(), window);
    EXPECT_EQ(window->source().fragment(), QString());
}

TEST(CurveMakerHelp, TheWorkstationsRussianInterfaceOpensTheRussianPage) {
    {
        vortane::workstation::SettingsKey key;
        vortane::workstation::writeInstalledValues(key, QStringLiteral("Rus"));
    }
    Window w;
    control<QAction>(w.form, "Curvemakerhelp1")->trigger();
    HelpWindow* window = vortane::helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shownPage(window), "Curve maker help rus.htm");
    // The window's own texts follow the language.
    EXPECT_EQ(control<QAction>(window, "BackAction")->text(), QStringLiteral("Назад"));
    EXPECT_EQ(control<QAction>(window, "BrowserAction")->text(),
              QStringLiteral("Открыть в браузере"));
    QFile::remove(vortane::workstation::SettingsKey().location());
    vortane::testing::closeHelpWindow();
    control<QAction>(w.form, "Curvemakerhelp1")->trigger();
    ASSERT_NE(vortane::helpWindow(), nullptr);
    EXPECT_EQ(shownPage(vortane::helpWindow()), "Curve maker help eng.htm");
    EXPECT_EQ(control<QAction>(vortane::helpWindow(), "BackAction")->text(), "Back");
}

TEST(CurveMakerHelp, OpenInBrowserSaysSoWhenNoBrowserStarts) {
    Window w;
    control<QAction>(w.form, "Curvemakerhelp1")->trigger();
    HelpWindow* window = vortane::helpWindow();
    ASSERT_NE(window, nullptr);
    const QString page = window->source().toLocalFile();

    // The offscreen desktop starts no browser: the box names the page, which stays shown.
    control<QAction>(window, "BrowserAction")->trigger();
    ASSERT_EQ(w.boxes.shown.size(), 1U);
    EXPECT_TRUE(w.boxes.lastIsError());
    EXPECT_EQ(w.boxes.shown.back().caption, w.form.title());
    EXPECT_TRUE(w.boxes.lastText().contains(QDir::toNativeSeparators(page)))
        << w.boxes.lastText().toStdString();
    EXPECT_TRUE(window->isVisible());

    // A desktop with a browser gets the page, without its section.
    ASSERT_TRUE(vortane::testing::clickLink(vortane::testing::helpBrowser(window), "#menu"));
    w.boxes.shown.clear();
    {
        Browser browser;
        control<QAction>(window, "BrowserAction")->trigger();
        ASSERT_EQ(browser.urls.size(), 1);
        EXPECT_EQ(browser.urls.front(), QUrl::fromLocalFile(page));
    }
    EXPECT_TRUE(w.boxes.shown.empty());
}

TEST(CurveMakerHelp, AMissingPageIsNamed) {
    QTemporaryDir empty;
    Window w;
    w.form.setProgramFolder(empty.path());
    control<QAction>(w.form, "Curvemakerhelp1")->trigger();
    EXPECT_EQ(vortane::helpWindow(), nullptr);
    ASSERT_EQ(w.boxes.shown.size(), 1U);
    EXPECT_TRUE(w.boxes.lastIsError());
    EXPECT_EQ(w.boxes.lastText(),
              QStringLiteral("The help page %1 is missing. Reinstall the program to restore it.")
                  .arg(QDir::toNativeSeparators(empty.filePath("Help/Eng/Curve maker help eng.htm"))));
    EXPECT_EQ(w.boxes.shown.back().caption, w.form.title());
}

#include "formula_help_test.moc"
