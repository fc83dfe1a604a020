// File → Recent files on the workstation and the converter: the last 8 files opened, newest
// first, kept in the settings key across a restart, a file deleted meanwhile greyed with its path.
#include "common/settings/settings_key.h"
#include "common/table_formats.h"
#include "common/ui/recent_files.h"
#include "converter/main_form.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using vortane::TableKind;
using vortane::testing::control;

namespace {

// Drives the real main windows of both programs against temporary settings and ten small data
// files. A test opens files in one window, destroys it, and reads the menu of a second one, so
// what the second shows can only have come through the settings. Menu texts are compared whole,
// which checks order, numbering and path together.
class RecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // QSettings::setPath affects only objects created afterwards, so this comes before any
        // window or settings key is made.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        vortane::TableStore t;
        t.setCell(0, 0, u"Wave");
        t.setCell(0, 1, u"1");
        // Ten files are two more than the list holds, so the oldest must drop out. Names count
        // from 1 and indexes from 0: bases.at(8) is base9.vsdb.
        for (int i = 1; i <= 10; ++i) {
            const QString path = dir.filePath(QStringLiteral("base%1.vsdb").arg(i));
            vortane::writeDataBase(path, t);
            bases << path;
        }
    }

    /// The key as installing creates it (vortane settings init): every value.
    void createKey() {
        vortane::workstation::SettingsKey key;
        vortane::workstation::writeInstalledValues(key, QStringLiteral("Eng"));
        ASSERT_TRUE(vortane::workstation::SettingsKey().exists());
    }

    static QStringList texts(const QMenu& menu) {
        QStringList list;
        for (const QAction* item : menu.actions())
            list << item->text();
        return list;
    }

    // gtest builds a new fixture for each test, so no list carries over. The windows are locals of
    // the test bodies and are gone before these directories are removed.
    QTemporaryDir settings;
    QTemporaryDir dir;
    QStringList bases;
    vortane::testing::MessageCapture boxes;
};

// The text expected at place n, counted from 1, with n as the mnemonic: item(3, path) gives "&3 "
// and the path with native separators.
QString item(int n, const QString& path) {
    return QStringLiteral("&%1 %2").arg(n).arg(QDir::toNativeSeparators(path));
}

} // namespace

TEST_F(RecentFilesTest, TheWorkstationKeepsTheLastEightAcrossARestart) {
    createKey();
    {
        vortane::workstation::TForm1 f;
        f.show();
        for (const QString& base : bases)
            ASSERT_TRUE(f.openDataBase(base, TableKind::DataBase));
        // The list now holds base10 down to base3. Moving base4 up keeps base3 in eighth place; a
        // second entry for base4 would push it out.
        ASSERT_TRUE(
            f.openDataBase(bases.at(3), TableKind::DataBase)); // opened again: moves to the top
        f.close();
    }
    // Deleted between the two windows, base9 must keep its third place and only lose its enabled
    // state.
    QFile::remove(bases.at(8));

    vortane::workstation::TForm1 f;
    f.show();
    emit control<QMenu>(f, "File1")->aboutToShow(); // as when the user opens the File menu
    const QMenu& menu = *control<QMenu>(f, "RecentFiles1");
    const QStringList expected = {item(1, bases.at(3)), item(2, bases.at(9)), item(3, bases.at(8)),
                                  item(4, bases.at(7)), item(5, bases.at(6)), item(6, bases.at(5)),
                                  item(7, bases.at(4)), item(8, bases.at(2))};
    EXPECT_EQ(texts(menu), expected);
    for (const QAction* a : menu.actions())
        EXPECT_EQ(a->isEnabled(), !a->text().contains(QStringLiteral("base9.vsdb")))
            << a->text().toStdString();

    // Choosing an item opens its file; it comes first.
    menu.actions().at(1)->trigger();
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("base10.vsdb")));
    EXPECT_EQ(control<QMenu>(f, "RecentFiles1")->actions().at(0)->text(), item(1, bases.at(9)));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RecentFilesTest, NoKeyIsCreatedForTheListAlone) {
    {
        vortane::workstation::TForm1 f;
        f.show();
        ASSERT_TRUE(f.openDataBase(bases.at(0), TableKind::DataBase));
        // The file did open, yet without the key the menu stays empty and disabled even in the
        // running window.
        EXPECT_TRUE(control<QMenu>(f, "RecentFiles1")->actions().isEmpty());
        EXPECT_FALSE(control<QMenu>(f, "RecentFiles1")->isEnabled());
    }
    // A key holding the list alone would fail the next start's settings read.
    EXPECT_FALSE(vortane::workstation::SettingsKey().exists());
    vortane::workstation::TForm1 next;
    next.show();
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RecentFilesTest, TheConverterKeepsItsOwnList) {
    createKey();
    {
        vortane::converter::TForm1 c;
        c.show();
        ASSERT_TRUE(c.openDataBase(bases.at(0), TableKind::DataBase));
        ASSERT_TRUE(c.openDataBase(bases.at(1), TableKind::DataBase));
    }
    // The older of the two files goes, so the second item is greyed while the first can still be
    // chosen below.
    QFile::remove(bases.at(0));
    vortane::converter::TForm1 c;
    c.show();
    emit control<QMenu>(c, "File1")->aboutToShow();
    EXPECT_EQ(texts(*control<QMenu>(c, "RecentFiles1")),
              QStringList({item(1, bases.at(1)), item(2, bases.at(0))}));
    EXPECT_TRUE(control<QMenu>(c, "RecentFiles1")->actions().at(0)->isEnabled());
    EXPECT_FALSE(control<QMenu>(c, "RecentFiles1")->actions().at(1)->isEnabled());
    control<QMenu>(c, "RecentFiles1")->actions().at(0)->trigger();
    EXPECT_TRUE(c.BaseLoaded);
    // The workstation's list is apart from it.
    EXPECT_TRUE(
        vortane::workstation::RecentFiles(QStringLiteral("Recent files")).files().isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
}
