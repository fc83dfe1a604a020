// The workstation's stored settings: the key "Vortane System" under "SoftWare" of the current
// user. QSettings keeps it: the registry key itself on Windows, elsewhere the file
// "SoftWare/Vortane System.conf" in the user's configuration folder, its values in the top group.
// Value names are matched without regard to case, as the registry matches them; Booleans are
// stored as the integers 1 and 0.
#pragma once

#include "common/settings/settings_table.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

namespace vortane::workstation {

/// The key "Vortane System" of the current user. Nothing is created until a value is written
/// and saved.
class SettingsKey {
public:
    SettingsKey();
    ~SettingsKey();
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;

    /// Where the key is kept: the file's path, or the registry path on Windows.
    QString location() const;
    /// Whether the key exists (elsewhere than on Windows: whether its file exists).
    bool exists() const;

    /// Throws vortane::Error when the key exists but cannot be read (access denied, damaged).
    void checkReadable() const;
    /// The names of the values the key holds, as spelled there.
    QStringList names() const;
    /// The spelling under which a value of that name (in any letter case) is stored; empty when
    /// there is none.
    QString storedName(const QString& name) const;
    /// The Boolean value of name (an integer, true when not 0). Throws vortane::Error "Failed to
    /// get data for 'name'" when it is missing, "Invalid data type for 'name'" when it is no
    /// integer, and the reason when the key cannot be read.
    bool readBool(const QString& name) const;
    /// The text value of name, empty when it is missing. Throws vortane::Error "Invalid data
    /// type for 'name'" when it is not text, and the reason when the key cannot be read.
    QString readString(const QString& name) const;
    /// The stored value as text, for showing it (a list as its items joined by ", "); empty
    /// when it is missing.
    QString rawText(const QString& name) const;
    /// The value stored under exactly this spelling as text, as rawText shows it.
    QString rawTextStoredAs(const QString& stored) const;

    /// Stores a Boolean as 1 or 0 under this spelling (other spellings of the name go).
    void writeBool(const QString& name, bool value);
    /// Stores a text value under this spelling (other spellings of the name go).
    void writeString(const QString& name, const QString& value);
    /// Saves what was written, all or nothing (QSettings' own atomic save), creating the key
    /// when it is missing. Throws vortane::Error when the key cannot be written.
    void save();

private:
    void removeOtherSpellings(const QString& name);
    struct Spellings {
        QSet<QString> exact;
        QHash<QString, QString> byFolded;
    };
    const Spellings& spellings() const;

    std::unique_ptr<QSettings> settings_;
    // The names as spelled, and the stored spelling of each case-folded name (the first in the
    // key's order): built once,
    // so that looking up each of a key's names costs the same for a large key as for a small
    // one. Dropped whenever a value is written or removed.
    mutable std::optional<Spellings> spellings_;
};

/// The Boolean of a row as the Options dialog reads it, under the row's read spelling: a missing
/// value that is not required reads as the row's design state; otherwise as readBool (which
/// throws for a missing or damaged value).
bool readStoredBoolean(const SettingsKey& key, const StoredSetting& setting);

/// Writes and saves the values installing the program leaves in the key: the interface language
/// and every option at the state the Options dialog is designed in. Throws vortane::Error when
/// the key cannot be written.
void writeInstalledValues(SettingsKey& key, const QString& language);

} // namespace vortane::workstation
