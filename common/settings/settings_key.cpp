/*
 * Reads and writes the workstation's options through QSettings, matching names in any letter case
 * but holding values to their type. readBool and readString first check the store's status, then
 * find the stored spelling in an index built on demand, then convert the value or throw. A write
 * removes other spellings of the name, sets the value and drops the index; save() syncs and turns
 * a failed status into an Error. The free functions at the end apply the settings table to a key.
 */
#include "common/settings/settings_key.h"

#include "common/vortane_error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaType>
#include <QSettings>
#include <QVariant>

namespace vortane::workstation {

namespace {

#ifdef Q_OS_WIN
constexpr char parentKey[] = "HKEY_CURRENT_USER\\SoftWare";
#else
constexpr char organization[] = "SoftWare";
#endif
constexpr char application[] = "Vortane System";

QString failedToGet(const QString& name) {
    return QCoreApplication::translate("SettingsKey", "Failed to get data for '%1'").arg(name);
}

QString invalidType(const QString& name) {
    return QCoreApplication::translate("SettingsKey", "Invalid data type for '%1'").arg(name);
}

} // namespace

SettingsKey::SettingsKey() {
#ifdef Q_OS_WIN
    settings_ = std::make_unique<QSettings>(QString::fromLatin1(parentKey) + QLatin1Char('\\') +
                                                QLatin1String(application),
                                            QSettings::NativeFormat);
#else
    settings_ =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QLatin1String(organization), QLatin1String(application));
#endif
    // The key alone holds the settings: values of the organisation's file or of the system's
    // folder would otherwise stand in for missing ones, and a repair at close would never come.
    settings_->setFallbacksEnabled(false);
}

SettingsKey::~SettingsKey() = default;

QString SettingsKey::location() const {
    return settings_->fileName();
}

bool SettingsKey::exists() const {
#ifdef Q_OS_WIN
    // The parent is asked for its subkeys, because the path held in settings_ names the key
    // whether or not it is there.
    QSettings parent(QLatin1String(parentKey), QSettings::NativeFormat);
    return parent.childGroups().contains(QLatin1String(application), Qt::CaseInsensitive);
#else
    return QFileInfo(settings_->fileName()).isFile();
#endif
}

QStringList SettingsKey::names() const {
    return settings_->childKeys();
}

// Builds the index at the first lookup and keeps it until a write or save() resets spellings_. The
// returned reference points into that optional, so it must not be held across either of them.
const SettingsKey::Spellings& SettingsKey::spellings() const {
    if (!spellings_) {
        Spellings names;
        const QStringList stored = settings_->childKeys();
        names.exact.reserve(stored.size());
        names.byFolded.reserve(stored.size());
        for (const QString& s : stored) {
            names.exact.insert(s);
            const QString folded = s.toCaseFolded();
            // The first spelling stays: with "Trail" and "TRAIL" both stored, the folded name
            // leads to whichever childKeys() lists first, while each exact spelling still finds
            // itself.
            if (!names.byFolded.contains(folded))
                names.byFolded.insert(folded, s);
        }
        spellings_ = std::move(names);
    }
    return *spellings_;
}

QString SettingsKey::storedName(const QString& name) const {
    const Spellings& names = spellings();
    // The exact spelling first: of two spellings of one name, the one asked for is read.
    if (names.exact.contains(name))
        return name;
    // A name that is not stored yields an empty string, which the readers take as "missing".
    return names.byFolded.value(name.toCaseFolded());
}

// The value readers call this before looking anything up: a store that could not be read would
// otherwise look like one whose values are missing, and readString would return an empty text for
// it.
void SettingsKey::checkReadable() const {
    switch (settings_->status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw Error(QCoreApplication::translate("SettingsKey",
                                                "Cannot read the settings \"%1\": access denied")
                        .arg(settings_->fileName()));
    case QSettings::FormatError:
        throw Error(QCoreApplication::translate(
                        "SettingsKey", "Cannot read the settings \"%1\": the file is damaged")
                        .arg(settings_->fileName()));
    }
}

// Accepts stored integers and, for text files, text that is an integer once trimmed: " 1 " and "2"
// are true, "0" is false, while "yes" or an empty text throws the type error. The messages carry
// the name as the caller spelled it, not as it is stored.
bool SettingsKey::readBool(const QString& name) const {
    checkReadable();
    const QString stored = storedName(name);
    const QVariant value = stored.isEmpty() ? QVariant() : settings_->value(stored);
    if (!value.isValid())
        throw Error(failedToGet(name));
    bool ok = false;
    qlonglong number = 0;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        number = value.toLongLong();
        ok = true;
        break;
    case QMetaType::QString:
        // A text file keeps no types: the integer is the text of one.
        number = value.toString().trimmed().toLongLong(&ok);
        break;
    default:
        break;
    }
    // Text where a number belongs is the wrong type, never a silent false.
    if (!ok)
        throw Error(invalidType(name));
    return number != 0;
}

QString SettingsKey::readString(const QString& name) const {
    checkReadable();
    const QString stored = storedName(name);
    const QVariant value = stored.isEmpty() ? QVariant() : settings_->value(stored);
    if (!value.isValid())
        return {};
    // In a text file an unquoted value with commas comes back from QSettings as a list, so it is
    // refused here; rawText still shows it.
    if (value.metaType().id() != QMetaType::QString)
        throw Error(invalidType(name));
    return value.toString();
}

QString SettingsKey::rawText(const QString& name) const {
    const QString stored = storedName(name);
    return stored.isEmpty() ? QString() : rawTextStoredAs(stored);
}

// Takes the spelling as given, without the index, so that each of two spellings of one name can be
// shown with its own value. Neither this nor rawText checks the store's status.
QString SettingsKey::rawTextStoredAs(const QString& stored) const {
    const QVariant value = settings_->value(stored);
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// Leaves at most the spelling about to be written, so that a later lookup in another letter case
// cannot land on an older value. childKeys() returns a list of its own, which removing values does
// not disturb.
void SettingsKey::removeOtherSpellings(const QString& name) {
    spellings_.reset();
    for (const QString& s : settings_->childKeys())
        if (s != name && s.compare(name, Qt::CaseInsensitive) == 0)
            settings_->remove(s);
}

void SettingsKey::writeBool(const QString& name, bool value) {
    removeOtherSpellings(name);
    settings_->setValue(name, value ? 1 : 0);
    // Dropped again after setValue: a name written for the first time has to appear in the next
    // index.
    spellings_.reset();
}

void SettingsKey::writeString(const QString& name, const QString& value) {
    removeOtherSpellings(name);
    settings_->setValue(name, value);
    spellings_.reset();
}

// The write methods do not look at the status, so a failed write is reported here; a caller that
// skips save() gets no error.
void SettingsKey::save() {
    settings_->sync();
    spellings_.reset(); // syncing reads in what others wrote meanwhile
    switch (settings_->status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw Error(QCoreApplication::translate(
                        "SettingsKey", "Cannot save the settings to \"%1\": the file or its folder "
                                       "cannot be written")
                        .arg(settings_->fileName()));
    case QSettings::FormatError:
        throw Error(QCoreApplication::translate(
                        "SettingsKey",
                        "Cannot save the settings to \"%1\": the file is damaged and "
                        "is left as it is")
                        .arg(settings_->fileName()));
    }
}

// The table's read spelling goes through the same lookup, so "PPlegend" finds a value stored as
// "PPLegend". A key without "Trail", which is not required, gives its design state, false; a
// missing "HT" goes on to readBool, which throws.
bool readStoredBoolean(const SettingsKey& key, const StoredSetting& setting) {
    const QString name = QLatin1String(setting.readName);
    if (!setting.required && key.storedName(name).isEmpty())
        return setting.design;
    return key.readBool(name);
}

// The language is the key's only text value: installing gives it the chosen language.
static_assert(storedSettings.size() - storedBooleanCount == 1 &&
              storedSettings.front().type == StoredType::Text);

void writeInstalledValues(SettingsKey& key, const QString& language) {
    // Every value, not only the language: the first start then reads a whole key instead of
    // stopping at the first missing value.
    for (const StoredSetting& s : storedSettings) {
        // The single text row takes the language, as the assertion above guarantees; a second text
        // value would need a case of its own here.
        if (s.type == StoredType::Text)
            key.writeString(QLatin1String(s.name), language);
        else
            key.writeBool(QLatin1String(s.name), s.design);
    }
    key.save();
}

} // namespace vortane::workstation
