#include "common/atomic_file.h"

#include "common/interface_language.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortane {

namespace {

QString systemReason(int code) {
    return systemErrorText(code);
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// What a file that is not a regular one is, for a message.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QCoreApplication::translate("AtomicFile", "it is a folder");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("AtomicFile", "it is not a regular file (a named pipe)");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("AtomicFile", "it is not a regular file (a socket)");
    if (S_ISCHR(mode))
        return QCoreApplication::translate("AtomicFile",
                                           "it is not a regular file (a character device)");
    if (S_ISBLK(mode))
        return QCoreApplication::translate("AtomicFile",
                                           "it is not a regular file (a block device)");
    return QCoreApplication::translate("AtomicFile", "it is not a regular file (a special file)");
}

// The system follows a link in a shared folder (sticky and writable by all, as /tmp) only when
// the link is the user's own or the folder owner's, so that another user cannot aim a write at a
// file of the user's choosing (fs.protected_symlinks). Links followed here are read, not opened
// through, so the system's rule never applies to them: the same rule is kept here.
void refuseForeignLink(const QByteArray& link, const struct stat& linkStat, const QString& shown) {
    if (linkStat.st_uid == ::geteuid())
        return;
    const qsizetype slash = link.lastIndexOf('/');
    const QByteArray folder =
        slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : link.left(slash));
    struct stat dir;
    if (::stat(folder.constData(), &dir) != 0)
        throw Error(cannotWriteText(shown, systemReason(errno)));
    const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    if (!shared || linkStat.st_uid == dir.st_uid)
        return;
    throw Error(cannotWriteText(
        shown,
        QCoreApplication::translate(
            "AtomicFile", "the link \"%1\" in the shared folder \"%2\" belongs to another user and "
                          "is not followed; remove the link or choose another name")
            .arg(QDir::toNativeSeparators(QFile::decodeName(link)),
                 QDir::toNativeSeparators(QFile::decodeName(folder)))));
}

// The file a path names once its symbolic links are followed; a link naming nothing gives the
// name it points at, where the new file is then created. Relative targets count from the link's
// own folder, as the system counts them.
// Only the shared-folder rule is kept when lenient: a path that cannot be looked at ends the walk
// there, for the caller's own open to name the fault.
QByteArray followLinks(const QByteArray& path, const QString& shown, bool lenient = false) {
    QByteArray current = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(current.constData(), &st) != 0) {
            if (errno == ENOENT || lenient)
                return current;
            throw Error(cannotWriteText(shown, systemReason(errno)));
        }
        if (!S_ISLNK(st.st_mode))
            return current;
        if (hops >= 40) {
            if (lenient)
                return current;
            throw Error(cannotWriteText(shown, systemReason(ELOOP)));
        }
        refuseForeignLink(current, st, shown);
        QByteArray link(static_cast<qsizetype>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n =
            ::readlink(current.constData(), link.data(), static_cast<std::size_t>(link.size()));
        if (n < 0) {
            if (lenient)
                return current;
            throw Error(cannotWriteText(shown, systemReason(errno)));
        }
        if (n >= link.size()) // the link changed while it was read: read it again
            continue;
        link.truncate(n);
        if (link.startsWith('/')) {
            current = link;
        } else {
            const qsizetype slash = current.lastIndexOf('/');
            current = (slash < 0 ? QByteArray() : current.left(slash + 1)) + link;
        }
    }
}

// The part of a temporary file's name that stands for its target. Long names are shortened
// with a digest of the whole name, so that the temporary name stays within what a folder holds.
QByteArray stemOf(const QByteArray& name) {
    if (name.size() <= 200)
        return name;
    return name.left(150) + '~' +
           QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(16);
}

constexpr int randomLength = 6;
constexpr char suffix[] = ".part";

bool isTemporaryOf(const char* entry, const QByteArray& prefix) {
    const std::size_t length = std::strlen(entry);
    const std::size_t expected =
        static_cast<std::size_t>(prefix.size()) + randomLength + sizeof suffix - 1;
    return length == expected && std::strncmp(entry, prefix.constData(), prefix.size()) == 0 &&
           std::strcmp(entry + length - (sizeof suffix - 1), suffix) == 0;
}

// Removes the temporary files of earlier writes of the same target that nobody writes any
// more: a writer holds a lock on its file until it is done, and a killed program's lock went
// with it.
void removeStaleTemporaries(const QByteArray& folder, const QByteArray& prefix) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, prefix))
            continue;
        const int fd =
            ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

QByteArray randomPart() {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray part(randomLength, '\0');
    for (char& c : part)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return part;
}

} // namespace

QString cannotWriteText(const QString& path, const QString& reason) {
    return QCoreApplication::translate("AtomicFile", "Cannot write \"%1\": %2").arg(path, reason);
}

void refuseForeignLinks(const QString& path) {
    (void)followLinks(QFile::encodeName(QFileInfo(path).absoluteFilePath()), shownPath(path), true);
}

Error AtomicFile::error(const QString& reason) const {
    return Error(cannotWriteText(shown_, reason));
}

AtomicFile::AtomicFile(const QString& path) : shown_(shownPath(path)) {
    const QByteArray target =
        followLinks(QFile::encodeName(QFileInfo(path).absoluteFilePath()), shown_);
    target_ = QFile::decodeName(target);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash <= 0 ? QByteArray("/") : target.left(slash);
    folder_ = QFile::decodeName(folder);

    struct stat st;
    if (::stat(target.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            throw error(kindOf(st.st_mode));
        // Refused also where the system would let the write through (the superuser, a file
        // whose folder is writable): a file without write permission is meant to stay as it is.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            ::access(target.constData(), W_OK) != 0)
            throw error(QCoreApplication::translate("AtomicFile", "it is read-only"));
        exists_ = true;
        mode_ = st.st_mode & 07777;
        owner_ = st.st_uid;
        group_ = st.st_gid;
    } else if (errno != ENOENT) {
        throw error(systemReason(errno));
    }
    if (::stat(folder.constData(), &st) != 0) {
        if (errno == ENOENT)
            throw error(
                QCoreApplication::translate("AtomicFile", "the folder \"%1\" does not exist")
                    .arg(QDir::toNativeSeparators(folder_)));
        throw error(systemReason(errno));
    }
    if (!S_ISDIR(st.st_mode))
        throw error(QCoreApplication::translate("AtomicFile", "\"%1\" is not a folder")
                        .arg(QDir::toNativeSeparators(folder_)));
    create();
}

void AtomicFile::create() {
    const QByteArray folder = QFile::encodeName(folder_);
    const QByteArray prefix = '.' + stemOf(QFile::encodeName(QFileInfo(target_).fileName())) + '.';
    removeStaleTemporaries(folder, prefix);
    // A file that replaces another is private until it has that file's permissions; a new one
    // is created as any new file is, under the user's umask.
    const mode_t createMode = exists_ ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = folder + '/' + prefix + randomPart() + suffix;
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            const int code = errno;
            if (code == EACCES || code == EPERM || code == EROFS)
                throw error(QCoreApplication::translate("AtomicFile",
                                                        "its folder \"%1\" takes no new file (%2)")
                                .arg(QDir::toNativeSeparators(folder_), systemReason(code)));
            throw error(systemReason(code));
        }
        // Locked for as long as this write lasts. A writer of the same target that took the
        // new file for a stale one before the lock was taken removes it: then another name is
        // tried. Where the file system has no locks, no writer removes what another left.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool withoutLocks = !locked && errno != EWOULDBLOCK;
        struct stat mine, named;
        const bool stillNamed = ::fstat(fd, &mine) == 0 && ::stat(name.constData(), &named) == 0 &&
                                mine.st_ino == named.st_ino && mine.st_dev == named.st_dev;
        if (withoutLocks || (locked && stillNamed)) {
            fd_ = fd;
            temporary_ = QFile::decodeName(name);
            return;
        }
        ::close(fd);
    }
    throw error(
        QCoreApplication::translate("AtomicFile", "no temporary file could be created beside it"));
}

AtomicFile::~AtomicFile() {
    if (fd_ < 0)
        return;
    // Removed while still locked, so that no other writer takes it for its own.
    if (!committed_)
        ::unlink(QFile::encodeName(temporary_).constData());
    ::close(fd_);
}

void AtomicFile::write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw error(systemReason(errno));
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void AtomicFile::commit() {
    const QByteArray temporary = QFile::encodeName(temporary_);
    // A disk that is full, or gone, may say so only now.
    if (::fsync(fd_) != 0)
        throw error(systemReason(errno));
    if (exists_) {
        // The owner and group first: changing them may clear the set-id bits the mode restores.
        // Only the superuser may give a file away; others keep at least the group when they
        // belong to it, and otherwise the file becomes theirs, as any file they write. A set-id
        // bit is kept only with the owner or group it was given for.
        mode_t mode = static_cast<mode_t>(mode_);
        if (::fchown(fd_, static_cast<uid_t>(owner_), static_cast<gid_t>(group_)) != 0) {
            mode &= ~S_ISUID;
            if (::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(group_)) != 0)
                mode &= ~S_ISGID;
        }
        if (::fchmod(fd_, mode) != 0)
            throw error(systemReason(errno));
    }
    if (::rename(temporary.constData(), QFile::encodeName(target_).constData()) != 0)
        throw error(systemReason(errno));
    committed_ = true;
    // The new name itself reaches the disk with the folder.
    const int dir = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

} // namespace vortane
