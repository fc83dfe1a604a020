// Files dropped on the workstation's window open as the Open commands would open them: each data
// base kind by its extension, a project as a project; anything else is refused at the door.
#include "common/table_formats.h"
#include "tests/support/drop_files.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/schedule_page.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using vortane::TableKind;
using vortane::testing::control;
using vortane::testing::DropResult;
using vortane::testing::schedulePage;

using namespace vortane::workstation;

namespace {

DropResult drop(QWidget& window, const QStringList& files) {
    return vortane::testing::dropFiles(window, files);
}

class FileDropsTest : public ::testing::Test {
protected:
    // Builds the files to drop anew for each test. The table has headers in row 0 and 20 rows of
    // numbers: "Wave" runs from 0.5 to 10, "Other" from 1 to 20.
    void SetUp() override {
        vortane::TableStore t;
        t.setCell(0, 0, u"Wave");
        t.setCell(1, 0, u"Other");
        for (int i = 1; i <= 20; ++i) {
            t.setCell(0, i, QString::number(i * 0.5));
            t.setCell(1, i, QString::number(i));
        }
        vortane::writeDataBase(dir.filePath("wave.vsdb"), t);
        QFile text(dir.filePath("wave.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("Wave\r\n1\r\n2\r\n3\r\n");
        text.close();
        QFile::copy(QStringLiteral(VORTANE_TEST_DATA "/converter/station.xlsx"),
                    dir.filePath("station.xlsx"));
        // The picture really exists and has content, so its refusal can come only from the
        // extension and not from a missing file.
        QFile picture(dir.filePath("wave.jpg"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        // No close() is needed: the QFile destructor closes the file at the end of SetUp, so the
        // bytes are on disk before the test body runs.
        picture.write("not a table");
    }

    // Each call builds a new window owned by the caller. As a local of the test it is destroyed
    // before the fixture's folder and message capture.
    std::unique_ptr<TForm1> window() {
        auto f = std::make_unique<TForm1>();
        f->show();
        return f;
    }

    QTemporaryDir dir;
    vortane::testing::MessageCapture boxes;
};

} // namespace

TEST_F(FileDropsTest, EachDataBaseKindOpensWithTheReaderOfItsExtension) {
    struct Case {
        const char* file;
        const char* firstHeader;
    };
    // A null header means the first entry is not compared; for that file it is enough that the
    // chooser has entries.
    const Case cases[] = {{"wave.vsdb", "Wave"}, {"wave.txt", "Wave"}, {"station.xlsx", nullptr}};
    // One window takes all three files in turn, so each later drop must also replace the table
    // before it. Two files share the header "Wave"; the title tells them apart.
    auto f = window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QLatin1String(c.file));
        const DropResult r = drop(*f, {path});
        EXPECT_TRUE(r.entered);
        EXPECT_TRUE(r.dropped);
        EXPECT_TRUE(f->session().BaseLoaded);
        EXPECT_TRUE(f->windowTitle().endsWith(QLatin1String(c.file)))
            << f->windowTitle().toStdString();
        EXPECT_TRUE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
        // Stops the test on an empty chooser, since itemText(0) below needs an entry.
        ASSERT_GT(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 0);
        if (c.firstHeader) {
            EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->itemText(0),
                      QLatin1String(c.firstHeader));
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FileDropsTest, AProjectOpensAsAProject) {
    const QString project = dir.filePath("run.vsp");
    {
        // The inner block destroys this window before the next one is built, so the second window
        // gets the project from the saved file alone.
        auto first = window();
        ASSERT_TRUE(first->openDataBase(dir.filePath("wave.vsdb"), TableKind::DataBase));
        control<QPushButton>(schedulePage(first), "consGraph")->click();
        ASSERT_TRUE(first->saveProject(project));
    }
    auto f = window();
    const DropResult r = drop(*f, {project});
    EXPECT_TRUE(r.entered && r.dropped);
    EXPECT_EQ(f->session().Records.ProjectFileName, project);
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("run.vsp")));
    // Both columns, "Wave" and "Other", are back in the chooser: the project brought its data base
    // along.
    EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 2);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FileDropsTest, OtherDropsAreRefusedAndChangeNothing) {
    auto f = window();
    // A table is loaded first so that "nothing changed" has something to compare: the title and
    // the two chooser entries.
    ASSERT_TRUE(f->openDataBase(dir.filePath("wave.vsdb"), TableKind::DataBase));
    const QString title = f->windowTitle();
    const QStringList refused[] = {
        {dir.filePath("wave.jpg")},  // no reader for the extension
        {dir.filePath("gone.vsdb")}, // no such file
        {},                          // no file at all
    };
    for (const QStringList& files : refused) {
        SCOPED_TRACE(files.join(' ').toStdString());
        const DropResult r = drop(*f, files);
        // The refusal comes when the drag enters, so no drop follows. It is also silent: the check
        // after the loop finds no box.
        EXPECT_FALSE(r.entered);
        EXPECT_FALSE(r.dropped);
    }
    EXPECT_EQ(f->windowTitle(), title);
    EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 2);
    EXPECT_TRUE(boxes.shown.empty());

    // A file that claims a kind but cannot be read is shown as Open shows it.
    QFile bad(dir.filePath("bad.xlsx"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a workbook");
    // Closed before the drop, as the bytes could otherwise still sit in the QFile buffer and the
    // reader would find an empty file.
    bad.close();
    // The drop counts as taken although opening fails: the extension is a known one, and the bad
    // content shows only on reading, which then reports it in one error box.
    EXPECT_TRUE(drop(*f, {bad.fileName()}).dropped);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastIsError());
    // Unlike a refused drop, a failed read does change the window: Construct is disabled, although
    // wave.vsdb had been loaded before.
    EXPECT_FALSE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
}
