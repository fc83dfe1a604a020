// The windows as a user sees them: splash, About box, the tool bar switch, a large grid.
// With VORTANE_SHOTS_DIR set, the windows are also saved there as PNG pictures.
#include "tests/converter/converter_test_support.h"

#include "common/ui/busy_work.h"
#include "common/vortane_error.h"
#include "converter/about_box.h"
#include "converter/splash_form.h"
#include "tests/support/window_access.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <chrono>
#include <future>

using vortane::TableKind;
using vortane::testing::control;

using namespace vortane::converter;
using vortane::runBusyWork;
using namespace vortane::converter::testing;

namespace {

// Saves a picture of the widget when pictures are asked for.
void shoot(QWidget& widget, const char* name) {
    const QByteArray folder = qgetenv("VORTANE_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    widget.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// True when some pixel of the picture differs from its first one: something was drawn.
bool hasContent(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

using ConverterWindowsTest = ConverterTest;

} // namespace

TEST_F(ConverterWindowsTest, SplashShowsItsPictureOnly) {
    TForm2 splash;
    EXPECT_EQ(splash.objectName(), "Form2");
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.size(), QSize(837, 269));
    ASSERT_NE(splash.Image1, nullptr);
    EXPECT_EQ(splash.Image1->size(), QSize(837, 269));
    EXPECT_TRUE(hasContent(splash.Image1->pixmap()));
    shoot(splash, "converter_splash");
}

TEST_F(ConverterWindowsTest, AboutBoxShowsTheProductAndClosesWithOk) {
    TAboutBox& about = *control<vortane::converter::TAboutBox>(form, "AboutBox");
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(control<QLabel>(about, "ProductName")->text(), "\"VORTANE\"  Converter");
    EXPECT_EQ(control<QLabel>(about, "ProgramIcon")->pixmap().size(), QSize(128, 128));
    EXPECT_TRUE(control<QPushButton>(about, "OKButton")->isDefault());
    EXPECT_EQ(about.minimumSize(), about.maximumSize()); // a fixed dialog
    shoot(about, "converter_about");

    // About runs the box modally until OK is pressed.
    QTimer::singleShot(0, control<QPushButton>(about, "OKButton"), &QPushButton::click);
    control<QAction>(form, "About1")->trigger();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(ConverterWindowsTest, HideToolbarTogglesTheBarAndItsCheckMark) {
    form->show();
    ASSERT_TRUE(control<QToolBar>(form, "ToolBar1")->isVisible());
    control<QAction>(form, "Hidetoolbar1")->trigger();
    EXPECT_FALSE(control<QToolBar>(form, "ToolBar1")->isVisible());
    EXPECT_TRUE(control<QAction>(form, "Hidetoolbar1")->isChecked());
    control<QAction>(form, "Hidetoolbar1")->trigger();
    EXPECT_TRUE(control<QToolBar>(form, "ToolBar1")->isVisible());
    EXPECT_FALSE(control<QAction>(form, "Hidetoolbar1")->isChecked());
    // The handler called directly keeps the mark in step too.
    form->Hidetoolbar1Click();
    EXPECT_FALSE(control<QToolBar>(form, "ToolBar1")->isVisible());
    EXPECT_TRUE(control<QAction>(form, "Hidetoolbar1")->isChecked());
    // No pop-up menu of the window can switch the bar behind the item's back.
    EXPECT_EQ(form->createPopupMenu(), nullptr);
}

TEST_F(ConverterWindowsTest, ExitClosesTheWindow) {
    form->show();
    ASSERT_TRUE(form->isVisible());
    control<QAction>(form, "Exit1")->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ConverterWindowsTest, MainWindowShowsALargeTable) {
    form->show();
    shoot(*form, "converter_main_empty");

    QByteArray text = "time\r\n";
    text.reserve(qsizetype{9} * 1000000);
    for (int i = 0; i < 1000000; ++i)
        text += QByteArray::number(i) + "\r\n";
    ASSERT_TRUE(form->openDataBase(writeFile("million.txt", text), TableKind::Text));
    EXPECT_EQ(control<QTableView>(form, "StringGrid1")->model()->rowCount(), 1000001);
    control<QTableView>(form, "StringGrid1")->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(control<QTableView>(form, "StringGrid1")->verticalScrollBar()->value(),
              control<QTableView>(form, "StringGrid1")->verticalScrollBar()->maximum());
    const QModelIndex last = control<QTableView>(form, "StringGrid1")->model()->index(1000000, 0);
    EXPECT_EQ(last.data().toString(), "999999");
    EXPECT_TRUE(control<QTableView>(form, "StringGrid1")->visualRect(last).isValid());
    control<QTableView>(form, "StringGrid1")->scrollToTop();
    shoot(*form, "converter_main_loaded");
}

TEST_F(ConverterWindowsTest, ADataBaseDeclaringTheLargestRowCountIsShownAndConverted) {
    // 2^31 - 1 rows measure more pixels than a header can count; shown unbounded, they crash the
    // grid at its first paint.
    form->show();
    ASSERT_TRUE(form->openDataBase(writeFile("huge.vsdb", "1\r\n2147483647\r\nh\r\n1\r\n"),
                                   TableKind::DataBase));
    EXPECT_EQ(form->table().rowCount(), 2147483647);
    control<QTableView>(form, "StringGrid1")->scrollToBottom();
    QApplication::processEvents();
    EXPECT_TRUE(hasContent(control<QTableView>(form, "StringGrid1")->grab()));
    control<QTableView>(form, "StringGrid1")->scrollToTop();
    QApplication::processEvents();
    EXPECT_EQ(control<QTableView>(form, "StringGrid1")->model()->index(1, 0).data().toString(),
              "1");

    form->chooseTarget(path("huge"), 1);
    control<QAction>(form, "ConvertAction")->trigger();
    EXPECT_EQ(linesOf(path("huge.vsdb")), QStringList({"1", "2147483647", "h", "1"}));
}

TEST_F(ConverterWindowsTest, LongWorkKeepsTheWindowAliveAndSaysWhatItDoes) {
    form->show();
    std::promise<void> seen;
    std::future<void> dialogSeen = seen.get_future();
    bool found = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, form.get(), [&] {
        auto* busy = form->findChild<QProgressDialog*>("BusyDialog");
        if (!found && busy && busy->isVisible() && busy->labelText() == "Reading big.txt...") {
            found = true;
            seen.set_value();
        }
    });
    watch.start();
    // The work ends only when the window's thread has shown the busy dialog: a window that
    // stood still would time the work out instead.
    const QString failure = runBusyWork(
        form.get(), "Reading big.txt...",
        [&] {
            if (dialogSeen.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
                throw vortane::Error("the window stood still");
            throw vortane::Error("the file ends early");
        },
        0);
    watch.stop();
    EXPECT_EQ(failure, "the file ends early");
    EXPECT_EQ(form->findChild<QProgressDialog*>("BusyDialog"), nullptr);

    // Whatever the work throws comes back as a message.
    EXPECT_EQ(runBusyWork(form.get(), "x", [] { throw std::bad_alloc(); }), "Out of memory");
    EXPECT_EQ(runBusyWork(form.get(), "x", [] {}), "");
}
