// One rule for every writer of the suite: a read-only target is refused with one message, a link
// is followed and the file it names replaced in its own folder (not another user's link in a
// shared folder), the target keeps its permissions,
// owner and group, a cancelled or killed write leaves the target as it was and, at the next write
// of the same target, no temporary file.
#include "common/atomic_file.h"
#include "common/cancellation.h"
#include "common/table_formats.h"
#include "common/text_file.h"
#include "common/vortane_error.h"
#include "common/workbook/workbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vortane;

namespace {

// One column of two cells, header h over 1. The expected beginnings in writers() are spelled out
// for this table: the data base output starts with 1, 2, h, 1. A change here has to be carried
// over there.
TableStore smallTable() {
    TableStore t;
    t.setCell(0, 0, u"h");
    t.setCell(0, 1, u"1");
    return t;
}

/// A writer of the suite, the extension of its files and how its output begins.
struct Writer {
    const char* name;
    const char* extension;
    // Each entry's function holds its own content and takes just the target path, so a test varies
    // the path and nothing else.
    std::function<void(const QString&)> write;
    // Compared with startsWith, never as the whole file. For the workbook that means the four
    // bytes that open a zip archive are enough.
    QByteArray begins;
};

// Every test below loops over this list, so a writer added here is held to all the rules at once.
// No entry's beginning matches "old", the content the tests put in a target beforehand, so a
// startsWith check tells a replaced file from an untouched one.
const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"text lines", ".txt", [](const QString& p) { writeTextLines(p, {"new"}); }, "new\r\n"},
        {"data base", ".vsdb", [](const QString& p) { writeDataBase(p, smallTable()); },
         "1\r\n2\r\nh\r\n1\r\n"},
        {"one-column table", ".txt", [](const QString& p) { writeOneColumnText(p, "h", {"1"}); },
         "h\r\n1\r\n"},
        {"workbook", ".xlsx", [](const QString& p) { SaveGridToWorkbook(smallTable(), p); },
         "PK\x03\x04"},
    };
    return all;
}

// A file that cannot be opened gives a marker text instead of stopping the test. It equals no
// expected content, so the comparison in the caller fails and shows it.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "(unreadable)";
    return f.readAll();
}

// Opening for writing empties an existing file, so the same path can be reset to "old" again and
// again. The ASSERT inside leaves just this helper when it fails; the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Hidden and System are asked for so that dot files, pipes and links naming nothing are listed
// too; without them a leftover temporary file or the named pipe could go uncounted. Sorting by
// name lets the tests compare with a list in fixed order.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Catches Error alone; an exception of an unrelated type passes through and fails the test. "no
// error" is also an expected value, where the shared folder cases require the write to succeed.
QString messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

// Makes the path absolute but does not resolve links, so an expected message names the link that
// was written to and not the file behind it.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// stat follows links, so this is the mode of the file finally named. The mask drops the file type
// and keeps the permission, set-ID and sticky bits. If stat fails, the zeroed struct gives 0
// besides the recorded failure.
mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

} // namespace

TEST(FileWriters, ReadOnlyTargetIsRefusedByEveryWriterWithOneMessage) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target") + w.extension);
        writeBytes(path, "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        // Refused also where the system would let it through (the superuser can write anything).
        EXPECT_EQ(messageOf([&] { w.write(path); }),
                  QStringLiteral("Cannot write \"%1\": it is read-only").arg(shown(path)));
        EXPECT_EQ(bytesOf(path), "old");
        EXPECT_EQ(modeOf(path), 0444u);
        // The target is the sole entry, so the refusal leaves no temporary file beside it.
        EXPECT_EQ(entries(dir.path()), QStringList{QFileInfo(path).fileName()});
    }
}

TEST(FileWriters, TargetsThatCannotBeReplacedSayWhy) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("folder") + w.extension);
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString pipe = dir.filePath(QStringLiteral("pipe") + w.extension);
        // An ordinary open for writing waits while nobody reads the pipe, so a writer that opened
        // it before looking at its kind would hang here instead of reporting.
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        // The folder "none" is never created, so the parent of the target is what is missing.
        const QString nowhere = dir.filePath(QStringLiteral("none/x") + w.extension);
        EXPECT_EQ(messageOf([&] { w.write(folder); }),
                  QStringLiteral("Cannot write \"%1\": it is a folder").arg(shown(folder)));
        EXPECT_EQ(messageOf([&] { w.write(pipe); }),
                  QStringLiteral("Cannot write \"%1\": it is not a regular file (a named pipe)")
                      .arg(shown(pipe)));
        EXPECT_EQ(messageOf([&] { w.write(nowhere); }),
                  QStringLiteral("Cannot write \"%1\": the folder \"%2\" does not exist")
                      .arg(shown(nowhere), QDir::toNativeSeparators(dir.filePath("none"))));
        EXPECT_TRUE(QDir(folder).isEmpty());
        // The two entries are the folder and the pipe: neither was replaced, "none" was not made,
        // and no temporary file stayed behind.
        EXPECT_EQ(entries(dir.path()).size(), 2);
    }
}

TEST(FileWriters, LinkIsFollowedAndTheFileItNamesIsReplacedInItsOwnFolder) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir("data"));
        const QString name = QStringLiteral("real") + w.extension;
        const QString real = dir.filePath("data/" + name);
        writeBytes(real, "old");
        // A chain: link -> data/link2 -> real, each relative to its own folder.
        const QString link = dir.filePath(QStringLiteral("link") + w.extension);
        const QString link2 = dir.filePath("data/link2") + w.extension;
        // The link stores the bare file name, which counts from data/. A writer that resolved it
        // from the folder of the first link would create a second file beside that link and leave
        // the real one old.
        ASSERT_EQ(
            ::symlink(QFile::encodeName(name).constData(), QFile::encodeName(link2).constData()),
            0);
        ASSERT_EQ(::symlink(("data/link2" + QByteArray(w.extension)).constData(),
                            QFile::encodeName(link).constData()),
                  0);

        w.write(link);
        EXPECT_TRUE(bytesOf(real).startsWith(w.begins)) << bytesOf(real).left(20).toStdString();
        // Renaming a finished file onto the path as given would put a regular file in place of the
        // link; both links of the chain must survive.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo(link2).isSymLink());
        EXPECT_EQ(QFileInfo(link).canonicalFilePath().toStdString(),
                  QFileInfo(real).canonicalFilePath().toStdString());
        // Exact lists for both folders: a temporary file forgotten next to the real file or next
        // to the first link would show up as an extra entry.
        EXPECT_EQ(entries(dir.filePath("data")), QStringList({QFileInfo(link2).fileName(), name}));
        EXPECT_EQ(entries(dir.path()), QStringList({"data", QFileInfo(link).fileName()}));

        // A link naming nothing yet: the file it names is created.
        const QString dangling = dir.filePath(QStringLiteral("dangling") + w.extension);
        // The folder data exists but the file in it does not, so the writer has to find the target
        // from the link's text, without an existing file to resolve to.
        ASSERT_EQ(::symlink((QByteArray("data/new") + w.extension).constData(),
                            QFile::encodeName(dangling).constData()),
                  0);
        w.write(dangling);
        EXPECT_TRUE(QFileInfo(dangling).isSymLink());
        EXPECT_TRUE(bytesOf(dir.filePath("data/new") + w.extension).startsWith(w.begins));
    }
}

// Another user's link in a shared folder (sticky and writable by all, as /tmp) is not followed:
// the system keeps that rule for the links it follows, and the writers keep it for theirs. The
// user's own link and the folder owner's are followed there, and any link in another folder.
TEST(FileWriters, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a link to another user";
    // me is 0 because the test goes on only for the superuser. The other two are plain numbers;
    // chown needs no accounts behind them.
    constexpr uid_t me = 0, other = 4242, folderOwner = 4343;
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderUid;
        uid_t linkUid;
        bool viaOwnLink; // reached through a link of the user's in a private folder
        bool refused;
    };
    // Refusal needs all of it together: a sticky folder, writable by others, and a link owned by
    // neither the writer nor the folder's owner. With 01777, folder owner 4343 and link owner
    // 4242, user 0 is refused. Link owner 4343 passes, and so do 0777 (not sticky) and 01755
    // (others cannot write).
    const Case cases[] = {
        {"another user's link in a shared folder", 01777, me, other, false, true},
        {"another user's link reached through the user's own", 01777, me, other, true, true},
        {"another user's link in another user's shared folder", 01777, folderOwner, other, false,
         true},
        {"the user's own link in another user's shared folder", 01777, folderOwner, me, false,
         false},
        {"the folder owner's link in a shared folder", 01777, folderOwner, folderOwner, false,
         false},
        {"another user's link in a folder writable by all but not sticky", 0777, me, other, false,
         false},
        {"another user's link in a sticky folder only its owner writes", 01755, me, other, false,
         false},
    };
    for (const Writer& w : writers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.what);
            QTemporaryDir dir;
            ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
            ASSERT_TRUE(QDir(dir.path()).mkdir("private"));
            const QString shared = dir.filePath("shared");
            const QString victim = dir.filePath(QStringLiteral("victim") + w.extension);
            writeBytes(victim, "old");
            const QString link = shared + QStringLiteral("/result") + w.extension;
            ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                                QFile::encodeName(link).constData()),
                      0);
            // lchown changes the link itself. chown would follow it and give away the victim file,
            // leaving the link with the user.
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), c.linkUid, c.linkUid), 0);
            ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), c.folderUid, c.folderUid), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), c.folderMode), 0);
            QString written = link;
            // Adds a first hop that is allowed by itself, so the rule has to be applied to each
            // link of the chain and not just to the path handed to the writer.
            if (c.viaOwnLink) {
                written = dir.filePath(QStringLiteral("private/mine") + w.extension);
                ASSERT_EQ(::symlink(QFile::encodeName(link).constData(),
                                    QFile::encodeName(written).constData()),
                          0);
            }

            const QString message = messageOf([&] { w.write(written); });
            if (c.refused) {
                // The message names the path asked for and the link that stopped it. They differ
                // when the user's own link came first and are the same path otherwise.
                EXPECT_EQ(message, QStringLiteral(
                                       "Cannot write \"%1\": the link \"%2\" in the shared folder "
                                       "\"%3\" belongs to another user and is not followed; "
                                       "remove the link or choose another name")
                                       .arg(shown(written), shown(link), shown(shared)));
                EXPECT_EQ(bytesOf(victim), "old");
            } else {
                EXPECT_EQ(message, QStringLiteral("no error"));
                EXPECT_TRUE(bytesOf(victim).startsWith(w.begins));
            }
            // The link stays a link, and nothing else is left in either folder.
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_EQ(entries(shared), QStringList{QFileInfo(link).fileName()});
            EXPECT_EQ(entries(dir.path()),
                      QStringList({"private", "shared", QFileInfo(victim).fileName()}));
        }
    }
}

TEST(FileWriters, TargetKeepsItsPermissionsOwnerAndGroup) {
    const bool superuser = ::geteuid() == 0;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target") + w.extension);
        // Each of these modes has the owner's write bit; a mode without it would be refused as
        // read-only before anything could be kept.
        for (mode_t mode : {mode_t(0640), mode_t(0600), mode_t(0664), mode_t(0755)}) {
            SCOPED_TRACE(mode);
            writeBytes(path, "old");
            const QByteArray name = QFile::encodeName(path);
            ASSERT_EQ(::chmod(name.constData(), mode), 0);
            // Another owner and group than the writer's, where the test may give the file away.
            const uid_t owner = superuser ? 4321 : ::geteuid();
            const gid_t group = superuser ? 4322 : ::getegid();
            ASSERT_EQ(::chown(name.constData(), owner, group), 0);
            // Set again after the owner, since chown may clear the set-user-ID and set-group-ID
            // bits; a mode with such bits added to the list would depend on this order.
            ASSERT_EQ(::chmod(name.constData(), mode), 0);
            w.write(path);
            EXPECT_TRUE(bytesOf(path).startsWith(w.begins));
            struct stat st {};
            ASSERT_EQ(::stat(name.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode);
            EXPECT_EQ(st.st_uid, owner);
            EXPECT_EQ(st.st_gid, group);
        }
        // A new file is created as any new file is: under the user's umask.
        for (mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
            SCOPED_TRACE(mask);
            // The mask in the name, printed in decimal (022 gives fresh18), makes a new file for
            // each pass. A file left by an earlier pass would keep its old mode and hide the
            // effect of the umask.
            const QString fresh = dir.filePath(QStringLiteral("fresh%1").arg(mask) + w.extension);
            // The umask belongs to the whole process, so it is put back right after the write,
            // before anything else creates files.
            const mode_t previous = ::umask(mask);
            w.write(fresh);
            ::umask(previous);
            // 0666 without the masked bits: 022 gives 0644, 077 gives 0600 and 002 gives 0664.
            EXPECT_EQ(modeOf(fresh), 0666u & ~mask);
        }
    }
}

TEST(FileWriters, CancelledWriteLeavesTheTargetAndNoTemporaryFile) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target") + w.extension);
        writeBytes(path, "old");
        // Already set before the write starts, so the writer has to notice it before it replaces
        // the target. It is declared outside the block so that it outlives the scope holding its
        // address.
        std::atomic<bool> cancel{true};
        {
            CancelScope scope(&cancel);
            EXPECT_THROW(w.write(path), Cancelled);
        }
        EXPECT_EQ(bytesOf(path), "old");
        EXPECT_EQ(entries(dir.path()), QStringList{QFileInfo(path).fileName()});
    }
}

TEST(FileWriters, NextWriteRemovesTheTemporaryFileOfAKilledOneAndLeavesALiveOne) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target") + w.extension);
        writeBytes(path, "old");
        // A writer killed half way: its process ends without removing its file.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit on both paths: no destructor removes the half-written
        // file, and no exception carries the child on into the rest of the tests. Status 1 tells
        // the parent that the file could not be set up.
        if (child == 0) {
            try {
                AtomicFile half(path);
                half.write("half", 4);
                ::_exit(0);
            } catch (...) {
                ::_exit(1);
            }
        }
        int status = 0;
        // The child has ended and been reaped before the next write begins, so its temporary file
        // no longer belongs to a running process.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The target and the file the child abandoned. Without this check the test could pass with
        // nothing there to clean up.
        ASSERT_EQ(entries(dir.path()).size(), 2) << entries(dir.path()).join(' ').toStdString();

        // A write still going on in this process keeps its file.
        AtomicFile live(path);
        live.write("live", 4);
        w.write(path);
        EXPECT_TRUE(bytesOf(path).startsWith(w.begins));
        EXPECT_TRUE(QFile::exists(live.temporaryPath()));
        // Still two entries, but now the target and the live file: the child's is gone, whether
        // opening the live one or the write after it removed it.
        EXPECT_EQ(entries(dir.path()).size(), 2) << entries(dir.path()).join(' ').toStdString();
        // The live file must still be usable after another write to the same target. Committed
        // last, it replaces that write's result, and its temporary name disappears.
        live.commit();
        EXPECT_EQ(bytesOf(path), "live");
        EXPECT_EQ(entries(dir.path()), QStringList{QFileInfo(path).fileName()});
    }
}
