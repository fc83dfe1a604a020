// The "Recent files" submenu of the workstation and the converter: the last files opened, newest
// first, kept in the settings key as one text value (one path a line).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

namespace vortane::workstation {

/// The recent files of one program, kept under valueName in the settings key.
class RecentFiles {
public:
    /// How many files the list keeps.
    static constexpr int limit = 8;

    /// The list stored under valueName ("Recent files", "Converter recent files").
    explicit RecentFiles(QString valueName);

    /// The stored list, newest first; empty when the key has none or cannot be read.
    QStringList files() const;
    /// Puts fileName (made absolute) first, drops an older entry of it and keeps the newest
    /// limit; saves the key. Nothing is stored while the key does not exist (installing creates
    /// it whole), nor when it cannot be written.
    void add(const QString& fileName);
    /// Refills menu with one item per file ("&1 path"): a missing file's item is disabled with
    /// its path still shown; choosing an item calls open with its path.
    void fillMenu(QMenu& menu, const std::function<void(const QString&)>& open) const;

private:
    QString valueName_;
};

} // namespace vortane::workstation
