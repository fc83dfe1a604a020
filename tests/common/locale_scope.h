// Pins the locale variables of the environment for one test and restores them afterwards.
#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <utility>

/// Sets LC_ALL to the given locale (and clears LC_MESSAGES, LC_CTYPE and LANG unless given too)
/// for the life of the object.
class LocaleScope {
public:
    explicit LocaleScope(const char* all, const char* messages = nullptr,
                         const char* ctype = nullptr, const char* lang = nullptr) {
        const std::pair<const char*, const char*> values[] = {
            {"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LC_CTYPE", ctype}, {"LANG", lang}};
        for (auto [name, value] : values) {
            saved_.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    ~LocaleScope() {
        for (const auto& [name, value] : saved_) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QList<std::pair<const char*, QByteArray>> saved_;
};
