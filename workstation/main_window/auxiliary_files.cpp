#include "workstation/main_window/auxiliary_files.h"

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
    default:
        return {};
    }
}

QString pictureFileNameAs(const QString& chosen, int pageIndex, const QString& suffix) {
    if (suffix.compare(u"bmp", Qt::CaseInsensitive) == 0)
        return pictureFileName(chosen, pageIndex);
    if (pageIndex == 4)
        return chosen + QStringLiteral("-5 Schedules.") + suffix;
    if (pageIndex < 1 || pageIndex > 3)
        return {};
    QString stem = chosen;
    const QString dotted = QLatin1Char('.') + suffix;
    if (stem.endsWith(dotted, Qt::CaseInsensitive))
        stem.chop(dotted.size());
    const QString ending = pictureFileName(QString(), pageIndex);
    return stem + ending.left(ending.size() - 4) + dotted;
}

QString helpPagePath(const QString& programFolder, bool russian) {
    return QDir(programFolder)
        .filePath(russian ? QStringLiteral("Help/Rus/VORTANE system help rus.htm")
                          : QStringLiteral("Help/Eng/VORTANE system help eng.htm"));
}

QString siblingProgramPath(const QString& programFolder, const QString& name) {
#ifdef Q_OS_WIN
    return QDir(programFolder).filePath(name + QStringLiteral(".exe"));
#else
    return QDir(programFolder).filePath(name);
#endif
}

} // namespace vortane::workstation
