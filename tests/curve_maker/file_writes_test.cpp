// The files the curve maker's three tabs write follow the suite's one rule for targets: a
// read-only file is refused (and "Ready" not said), a link is followed and the file it names
// replaced, the target keeps its permissions.
#include "curve_maker/main_form.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using vortane::testing::control;

using vortane::curve_maker::TForm1;

namespace {

/// A tab's way of writing a file, as the user starts it.
struct TabWrite {
    // Goes into SCOPED_TRACE, so that a failure inside a loop tells which tab it belongs to.
    const char* tab;
    std::function<void(TForm1&, const QString&)> write;
};

// The list is built on the first call and shared by both tests. The form and the path come in as
// arguments, so an entry keeps nothing from one run to the next.
const std::vector<TabWrite>& tabWrites() {
    static const std::vector<TabWrite> all = {
        {"Creation",
         [](TForm1& f, const QString& path) {
             // Button3 is enabled by a construction that succeeds, and click() on a disabled
             // button does nothing.
             control<QPushButton>(f, "Button1")->click(); // the default construction
             f.setFileChooser([path](QFileDialog&) { return path; });
             control<QPushButton>(f, "Button3")->click();
         }},
        {"Drawing",
         [](TForm1& f, const QString& path) {
             f.setFileChooser([path](QFileDialog&) { return path; });
             // Nothing has been drawn in this test, so the button is enabled by hand before the
             // click.
             control<QToolButton>(f, "save1")->setEnabled(true);
             control<QToolButton>(f, "save1")->click();
         }},
        {"Digitizing",
         [](TForm1& f, const QString& path) {
             f.chooseDigitFile(path);
             control<QToolButton>(f, "ToolButton4")->click();
         }},
    };
    return all;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    // The substitute text differs from "old\r\n" and lacks its line end, so an unreadable file
    // cannot pass for an unchanged or a rewritten one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// ASSERT_TRUE needs a function returning void, and it leaves only this helper: the calling test
// records the failure and goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(CurveMakerFiles, ReadOnlyTargetIsRefusedAndNothingIsReady) {
    for (const TabWrite& t : tabWrites()) {
        SCOPED_TRACE(t.tab);
        vortane::testing::MessageCapture boxes;
        TForm1 f;
        QTemporaryDir dir;
        const QString path = dir.filePath("curve.txt");
        writeBytes(path, "old\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        t.write(f, path);
        EXPECT_TRUE(boxes.lastIsError());
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Cannot write \"%1\": it is read-only.")
                                        .arg(QDir::toNativeSeparators(path)));
        EXPECT_EQ(bytesOf(path), "old\r\n");
        // Hidden files are listed too, so a temporary file left behind by the refused write would
        // show up.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"curve.txt"});
    }
}

TEST(CurveMakerFiles, LinkIsFollowedAndPermissionsAreKept) {
    for (const TabWrite& t : tabWrites()) {
        SCOPED_TRACE(t.tab);
        vortane::testing::MessageCapture boxes;
        TForm1 f;
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir("curves"));
        const QString real = dir.filePath("curves/curve.txt");
        writeBytes(real, "old\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
        const QString link = dir.filePath("latest.txt");
        // The link's target is relative and is resolved from the link's own folder, not from the
        // working directory of the test.
        ASSERT_EQ(::symlink("curves/curve.txt", QFile::encodeName(link).constData()), 0);
        t.write(f, link);
        EXPECT_EQ(boxes.lastText(), "Ready");
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        // The tabs write different contents, so only the change itself and the final line end are
        // checked.
        EXPECT_NE(bytesOf(real), "old\r\n");
        EXPECT_TRUE(bytesOf(real).endsWith("\r\n"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
        // The mask drops the file type, which st_mode carries beside the permission bits.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(QDir(dir.filePath("curves")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"curve.txt"});
    }
}
