// The converter's help: F1 and the Help menu show its own page in the program's help window,
// which needs no browser.
#include "tests/converter/converter_test_support.h"

#include "common/ui/help_window.h"
#include "common/ui/message_box.h"
#include "tests/support/help_links.h"
#include "tests/support/window_access.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using vortane::testing::control;
using namespace vortane::converter::testing;

namespace {

class ConverterHelpTest : public ConverterTest {
protected:
    // The help window is reached through a global function and not through the form, so destroying
    // the form is not relied on to close it. It goes first, while the form and the recorded boxes
    // still exist.
    void TearDown() override {
        vortane::testing::closeHelpWindow();
        ConverterTest::TearDown();
    }
};

// File name of the page on show, without its folder or section; a null string when no help window
// is open, so a comparison then fails instead of crashing.
QString shownPage() {
    const vortane::HelpWindow* w = vortane::helpWindow();
    return w ? QFileInfo(w->source().toLocalFile()).fileName() : QString();
}

} // namespace

TEST_F(ConverterHelpTest, F1ShowsTheConvertersPageWithItsPictureAndLinks) {
    auto* help = control<QAction>(form, "Converterhelp1");
    EXPECT_EQ(help->text(), "VORTANE converter help");
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(control<QMenu>(form, "Help1")->actions(),
              (QList<QAction*>{help, control<QAction>(form, "About1")}));

    form->show();
    form->activateWindow();
    // A shortcut is matched only in the active window, so F1 must wait until the form has become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F1);
    vortane::HelpWindow* window = vortane::helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownPage(), "VORTANE converter help eng.htm");
    EXPECT_EQ(window->windowTitle(), "VORTANE converter help");
    EXPECT_TRUE(boxes.errors().isEmpty());

    QTextBrowser* browser = vortane::testing::helpBrowser(window);
    const QStringList pictures = vortane::testing::pagePictures(browser);
    ASSERT_EQ(pictures, QStringList{"images/converter.png"});
    const QImage picture =
        browser->document()->resource(QTextDocument::ImageResource, pictures[0]).value<QImage>();
    // The size the page's own loading gives is compared with the picture file read directly beside
    // the page, so no pixel size is fixed here.
    EXPECT_EQ(picture.size(),
              QImage(QFileInfo(window->source().toLocalFile()).dir().filePath(pictures[0])).size());

    // From the converter's page to the curve maker's, and back with Back.
    ASSERT_TRUE(vortane::testing::clickLink(browser, "Curve%20maker%20help%20eng.htm"));
    EXPECT_EQ(shownPage(), "Curve maker help eng.htm");
    EXPECT_EQ(window->windowTitle(), "Curve maker help");
    control<QAction>(window, "BackAction")->trigger();
    EXPECT_EQ(shownPage(), "VORTANE converter help eng.htm");
    // Contents returns to the page F1 opened after a section was followed.
    ASSERT_TRUE(vortane::testing::clickLink(browser, "#menu"));
    // A section link keeps the page and changes only the fragment of its address.
    EXPECT_EQ(window->source().fragment(), "menu");
    control<QAction>(window, "ContentsAction")->trigger();
    EXPECT_EQ(window->source().fragment(), QString());
    // Esc closes the window.
    QTest::keyClick(browser, Qt::Key_Escape);
    // An object given to deleteLater() goes only when its event is delivered, and no event loop
    // runs here; this call delivers the pending deletions, so helpWindow() can be asked right
    // after.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(vortane::helpWindow(), nullptr);
}

TEST_F(ConverterHelpTest, AMissingPageIsNamedInAnErrorBox) {
    QTemporaryDir empty;
    // With an empty folder as the program's, the page's path leads to no file. The message has to
    // give that full path, in the platform's separators.
    form->setProgramFolder(empty.path());
    control<QAction>(form, "Converterhelp1")->trigger();
    // No empty window may be left behind when the page cannot be found.
    EXPECT_EQ(vortane::helpWindow(), nullptr);
    EXPECT_EQ(boxes.captions(), QStringList{vortane::applicationTitle()});
    EXPECT_EQ(boxes.errors(),
              QStringList{QStringLiteral("The help page %1 is missing. Reinstall the program to "
                                         "restore it.")
                              .arg(QDir::toNativeSeparators(
                                  empty.filePath("Help/Eng/VORTANE converter help eng.htm")))});
}
