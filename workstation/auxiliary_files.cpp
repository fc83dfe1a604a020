/*
 * Builds names and paths purely as text from what the caller passes in; nothing here looks at the
 * disk.
 */
#include "workstation/auxiliary_files.h"

#include <QDir>

namespace vortane::workstation {

QString pictureFileName(const QString& chosen, int pageIndex) {
    switch (pageIndex) {
    case 1:
        return chosen + QStringLiteral(".bmp");
    case 2:
        return chosen + QStringLiteral("-Phase portait.bmp");
    case 3:
        return chosen + QStringLiteral("-Pseudo-phase portait.bmp");
    // An index outside 1 to 3 yields a null string, which the caller must tell apart from a name.
    default:
        return {};
    }
}

QString helpPagePath(const QString& programFolder, bool russian) {
    return QDir(programFolder)
        .filePath(russian ? QStringLiteral("Help/Rus/VORTANE system help rus.htm")
                          : QStringLiteral("Help/Eng/VORTANE system help eng.htm"));
}

// The bare name is the whole file name except on Windows.
QString siblingProgramPath(const QString& programFolder, const QString& name) {
#ifdef Q_OS_WIN
    return QDir(programFolder).filePath(name + QStringLiteral(".exe"));
#else
    return QDir(programFolder).filePath(name);
#endif
}

} // namespace vortane::workstation
