/*
 * Refuses a path that names something other than a regular file before it is opened: the check
 * asks stat for the mode and throws with the text the message function builds from that mode.
 */
#include "common/file_checks.h"

#include "common/vortane_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace vortane {

QString notRegularFileMessage(const QString& path, unsigned mode) {
    const QString shown = QDir::toNativeSeparators(path);
    if (S_ISDIR(mode))
        return QCoreApplication::translate("FileChecks", "Cannot open \"%1\": it is a folder")
            .arg(shown);
    QString kind;
    if (S_ISFIFO(mode))
        kind = QCoreApplication::translate("FileChecks", "a named pipe");
    else if (S_ISSOCK(mode))
        kind = QCoreApplication::translate("FileChecks", "a socket");
    else if (S_ISCHR(mode))
        kind = QCoreApplication::translate("FileChecks", "a character device");
    else if (S_ISBLK(mode))
        kind = QCoreApplication::translate("FileChecks", "a block device");
    else
        kind = QCoreApplication::translate("FileChecks", "a special file");
    // One arg call fills both places, so a "%2" in the path itself is not replaced by the kind.
    return QCoreApplication::translate("FileChecks",
                                       "Cannot open \"%1\": it is not a regular file (%2)")
        .arg(shown, kind);
}

void checkRegularFile(const QString& path) {
    struct stat st;
    // Every failure of stat returns here, not just a missing name, and the later open is left to
    // report it.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return;
    if (!S_ISREG(st.st_mode))
        throw Error(notRegularFileMessage(path, st.st_mode));
}

} // namespace vortane
