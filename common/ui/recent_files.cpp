#include "common/ui/recent_files.h"

#include "common/vortane_error.h"
#include "common/settings/settings_key.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace vortane::workstation {

RecentFiles::RecentFiles(QString valueName) : valueName_(std::move(valueName)) {}

QStringList RecentFiles::files() const {
    try {
        SettingsKey key;
        // A path may hold any character but a line break in practice; the list is one per line.
        QStringList list = key.readString(valueName_).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (list.size() > limit)
            list.resize(limit);
        return list;
    } catch (const Error&) {
        // A damaged or foreign value only costs the menu its items.
        return {};
    }
}

void RecentFiles::add(const QString& fileName) {
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QStringList list = files();
    list.removeAll(path);
    list.prepend(path);
    if (list.size() > limit)
        list.resize(limit);
    try {
        SettingsKey key;
        // Installing creates the key with all the program's settings: a key created here with
        // the list alone would stop the next start at its first missing value.
        if (!key.exists())
            return;
        key.writeString(valueName_, list.join(QLatin1Char('\n')));
        key.save();
    } catch (const Error&) {
        // The file opened all the same; only the menu does not learn of it.
    }
}

void RecentFiles::fillMenu(QMenu& menu, const std::function<void(const QString&)>& open) const {
    menu.clear();
    const QStringList list = files();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& path = list.at(i);
        QString shown = QDir::toNativeSeparators(path);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        item->setEnabled(QFileInfo(path).isFile());
        item->setToolTip(QDir::toNativeSeparators(path));
        QObject::connect(item, &QAction::triggered, item, [open, path] { open(path); });
    }
    menu.setEnabled(!list.isEmpty());
}

} // namespace vortane::workstation
