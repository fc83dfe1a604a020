// vortane settings: the workstation's settings key. "init" is the installation step that
// creates it (without it the workstation keeps nothing and cannot switch language); "show"
// prints what it holds.
#include "cli/cli_common.h"
#include "common/vortane_error.h"
#include "common/settings/settings_key.h"
#include "common/settings/settings_table.h"

#include <QCoreApplication>

namespace vortane::cli {

namespace {

using workstation::SettingsKey;

// Handles the two settings subcommands, starting in runSettings, which splits the arguments at
// "--", picks the subcommand and passes on what is left. Creation writes the key only when there
// is none, so it can be run again without harm. Listing goes through the table of known settings
// first, then through whatever other names the key holds. Wrong arguments leave as UsageError,
// other failures as Error; a known value that cannot be read is reported in its own line instead.
int initSettings(const QStringList& args, Io& io) {
    QString language = QStringLiteral("Eng");
    if (!args.isEmpty()) {
        // Exactly two arguments pass, so "--language" without a value, or given twice, is refused.
        if (args.size() != 2 || args.first() != QLatin1String("--language"))
            throw UsageError{QStringLiteral("settings init takes only --language Eng|Rus")};
        language = args.at(1);
    }
    // Checked before the key is touched, so a wrong language creates nothing. The comparison is
    // case-sensitive: "rus" is refused.
    if (language != QLatin1String("Eng") && language != QLatin1String("Rus"))
        throw UsageError{QStringLiteral("--language is Eng or Rus, not '%1'").arg(language)};

    SettingsKey key;
    if (key.exists()) {
        // A language given on the command line has no effect here, and the status is still 0.
        io.out << "settings: " << printable(key.location()) << " exists and is left as it is\n";
        return 0;
    }
    workstation::writeInstalledValues(key, language);
    io.out << "settings: created " << printable(key.location()) << " (Languages = " << language
           << ")\n";
    return 0;
}

/// One value as "Name = value", or what keeps the workstation from reading it.
void showValue(const SettingsKey& key, const workstation::StoredSetting& setting, Io& io) {
    const QString name = QLatin1String(setting.name);
    const bool boolean = setting.type == workstation::StoredType::Boolean;
    const QString stored = key.storedName(name);
    io.out << name;
    if (stored.isEmpty()) {
        // A missing text reads as empty; a missing Boolean stops the reading unless it may be.
        if (boolean && !setting.required)
            io.out << ": missing (reads as " << (setting.design ? 1 : 0) << ")\n";
        else
            io.out << ": missing\n";
        return;
    }
    // Caught for each value, so that one unreadable setting shows its raw text and the listing
    // goes on to the next.
    try {
        const QString value =
            boolean ? QString::number(key.readBool(name) ? 1 : 0) : key.readString(name);
        io.out << " = " << printable(value);
    } catch (const Error& e) {
        io.out << ": " << printable(e.message()) << " (\"" << printable(key.rawText(name)) << "\")";
    }
    if (stored != name)
        io.out << " (stored as " << printable(stored) << ")";
    io.out << "\n";
}

int showSettings(const QStringList& args, Io& io) {
    if (!args.isEmpty())
        throw UsageError{QStringLiteral("settings show takes no arguments")};
    SettingsKey key;
    if (!key.exists())
        throw Error(QCoreApplication::translate("Cli", "no settings: %1 does not exist (vortane "
                                                       "settings init creates it)")
                        .arg(printable(key.location())));
    key.checkReadable();
    io.out << "key: " << printable(key.location()) << "\n";
    QStringList known;
    // The names gathered here keep the second loop from listing a known setting again; it ignores
    // case because a setting may be stored in other letter case.
    for (const workstation::StoredSetting& setting : workstation::storedSettings) {
        known << QLatin1String(setting.name);
        showValue(key, setting, io);
    }
    for (const QString& name : key.names())
        if (!known.contains(name, Qt::CaseInsensitive))
            io.out << printable(name) << " = " << printable(key.rawTextStoredAs(name))
                   << " (not used)\n";
    return 0;
}

} // namespace

int runSettings(const QStringList& arguments, Io& io) {
    // After a "--" only operands come: the command's name may be one, no option is.
    const qsizetype end = plots::endOfOptions(arguments);
    QStringList args = arguments.first(end);
    // For "settings -- show" end is 0: args is empty and operands holds "show", which is then
    // taken as the subcommand.
    QStringList operands = arguments.mid(end + 1);
    const QString what = !args.isEmpty()       ? args.takeFirst()
                         : !operands.isEmpty() ? operands.takeFirst()
                                               : QString();
    // In "settings show -- x" the subcommand comes from args, so "x" is still here and is refused.
    if (!operands.isEmpty())
        throw UsageError{QStringLiteral("settings %1 takes no operand").arg(printable(what))};
    if (what == QLatin1String("init"))
        return initSettings(args, io);
    if (what == QLatin1String("show"))
        return showSettings(args, io);
    throw UsageError{QStringLiteral("settings needs init or show")};
}

} // namespace vortane::cli
