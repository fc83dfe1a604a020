/*
 * Builds file names and paths from strings alone, without looking at the disk. An empty result
 * means the page has no picture in that format, so callers must test for it. The BMP endings are
 * spelled once, in pictureFileName, and pictureFileNameAs reuses them for the other formats.
 */
#include "workstation/main_window/auxiliary_files.h"

#include <QDir>
#include <QFileInfo>

namespace vortane::workstation {

QString pictureFileName(const QString& chosen, Page page) {
    switch (page) {
    case Page::Schedule:
        return chosen + QStringLiteral(".bmp");
    case Page::Phase:
        return chosen + QStringLiteral("-Phase portait.bmp");
    case Page::PseudoPhase:
        return chosen + QStringLiteral("-Pseudo-phase portait.bmp");
    case Page::DataBase:
    case Page::FiveSchedules:
        break;
    }
    return {};
}

QString pictureFileNameAs(const QString& chosen, Page page, const QString& suffix) {
    if (suffix.compare(u"bmp", Qt::CaseInsensitive) == 0)
        return pictureFileName(chosen, page);
    if (page == Page::DataBase)
        return {};
    QString stem = chosen;
    const QString dotted = QLatin1Char('.') + suffix;
    // An extension goes only when it matches the requested format: for "png", "run.PNG" becomes
    // "run" but "run.v2" stays whole.
    if (stem.endsWith(dotted, Qt::CaseInsensitive))
        stem.chop(dotted.size());
    if (page == Page::FiveSchedules)
        return stem + QStringLiteral("-5 Schedules") + dotted;
    // An empty name returns the bare ending, "-Phase portait.bmp" or just ".bmp" on the Schedule
    // page. The next line cuts its last four characters, so every ending must keep a
    // four-character extension.
    const QString ending = pictureFileName(QString(), page);
    return stem + ending.left(ending.size() - 4) + dotted;
}

QString pictureSuffixFor(const QString& chosen, const QString& filterSuffix) {
    const QString typed = QFileInfo(chosen).suffix().toLower();
    for (const char* known : {"png", "svg", "pdf"})
        if (typed == QLatin1String(known))
            return typed;
    return filterSuffix;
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
